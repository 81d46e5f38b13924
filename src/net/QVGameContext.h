#pragma once

#include <memory>

#include "actor/AbstractActorManager.h"
#include "foundation/QVActionEvent.h"
#include "foundation/QVGamePresenter.h"
#include "foundation/QVSimulationObject.h"

class IPlatform;
namespace script {
class IScriptEngine;
}

namespace net {

// The root of the running game, a simulation object on the persistent engine object. Every
// received message with a native class is offered through lookupActionEvent to the hero,
// then the current scene, then the context itself; every outgoing message goes out through
// C2G. Owns the actor manager and the game presenter and holds the script engine. One per runtime.
// Main thread.
class QVGameContext : public foundation::QVSimulationObject {
public:
    // The context; a new one is attached to the persistent object when there is none (or it
    // was destroyed).
    static QVGameContext* Instance();

    actor::AbstractActor* getHero() const { return actorManager_->getHero(); }
    // The actor registry, made with the context: the actor subsystem's kind once its set-up
    // has run, else the base that only keeps the hero.
    actor::AbstractActorManager& getActorManager() { return *actorManager_; }
    // The scene-switch presenter, made with the context and living as long as it.
    foundation::QVGamePresenter& getGamePresenter() { return *gamePresenter_; }

    // The platform services of the run.
    static std::shared_ptr<IPlatform> Platform();
    static void Platform(std::shared_ptr<IPlatform> platform);
    const std::shared_ptr<script::IScriptEngine>& ScriptEngine() const { return scriptEngine_; }
    void ScriptEngine(std::shared_ptr<script::IScriptEngine> engine) {
        scriptEngine_ = std::move(engine);
    }

    // Offers the event to the live hero, then to the current scene (made when none is
    // alive), then to the context, stopping at the first that handles it. An event that no
    // one handles is dropped silently.
    void lookupActionEvent(foundation::QVActionEvent& event);

    // Packs the message's body into a fresh stream and sends exactly those bytes with its id.
    // A message sent while the connection is not established is lost silently; a body that
    // cannot be packed (a text too long for its count) is not sent at all.
    void C2G(foundation::QVActionEvent* message);
    template <class T>
    void C2G(T& message) {
        C2G(static_cast<foundation::QVActionEvent*>(&message));
    }

    QVGameContext();
    ~QVGameContext() override;

protected:
    void onDestroyed() override;

private:
    std::unique_ptr<actor::AbstractActorManager> actorManager_;
    std::unique_ptr<foundation::QVGamePresenter> gamePresenter_;
    std::shared_ptr<script::IScriptEngine> scriptEngine_;
};

}  // namespace net
