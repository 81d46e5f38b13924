#pragma once

#include <memory>
#include <string>

#include "actor/Actor.h"
#include "foundation/QVConcreteComponent.h"

namespace control {
class IAiManager;
}

namespace actor {

class Actor;

// The actor component that owns the actor's client AI (tag "AIComponent").
class QVActorAIComponent : public foundation::QVConcreteComponent<Actor> {
public:
    QVActorAIComponent();
    ~QVActorAIComponent() override;

    // Makes the AI manager for the actor.
    void init(Actor* actor);
    // Steps the AI manager; the actor calls it once a frame while its AI is active.
    void update(float deltaTime);
    void setTree(const std::string& path) {}
    void ready() override {}
    void suspend() override {}
    void destroy() override {}

    control::IAiManager* AiMgr() const { return aiMgr_.get(); }

private:
    std::unique_ptr<control::IAiManager> aiMgr_;
};

// The actor's area-of-interest hook; it does nothing.
class QVActorAOIComponent : public foundation::QVConcreteComponent<Actor> {
public:
    void enterAOI(int actorType, const std::string& actorId) {}
    void exitAOI(int actorType, const std::string& actorId) {}
    void clear() {}
    void ready() override {}
    void suspend() override {}
    void destroy() override {}
};

}  // namespace actor
