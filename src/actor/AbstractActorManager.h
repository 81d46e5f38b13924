#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "actor/AbstractActor.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"

namespace actor {

// The actor registry as the layers below the actors see it: the game context owns one and
// offers action events to its hero first; the scene controllers make the hero active and keep
// its vitals before a scene goes. The actor subsystem's QVActorManager is the real kind, which
// the context makes once the subsystem's set-up has installed it; this base, used as it is,
// only keeps the hero (what the lower layers' tests get).
class AbstractActorManager {
public:
    using Slot =
        engine::InstalledMaker<AbstractActorManager, std::unique_ptr<AbstractActorManager>()>;
    using Maker = Slot::Maker;

    // The installed kind of registry, or this base.
    static std::unique_ptr<AbstractActorManager> create() {
        if (auto made = Slot::make()) return made;
        return std::make_unique<AbstractActorManager>();
    }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    AbstractActorManager() = default;
    AbstractActorManager(const AbstractActorManager&) = delete;
    AbstractActorManager& operator=(const AbstractActorManager&) = delete;
    virtual ~AbstractActorManager() = default;

    // The hero, or none (also once its engine object is destroyed).
    AbstractActor* getHero() const { return _hero.get(); }

    // Makes the actor the one hero (the real registry also registers it and points the camera
    // and the sound at it).
    virtual void activeHero(AbstractActor* hero) { _hero = hero; }
    virtual void deactiveHero() { _hero.reset(); }
    // Keeps the hero's vitals and automatic-play state in the player record before a scene
    // goes.
    virtual void syncPlayerVo() {}
    virtual void addActor(AbstractActor* actor) {}
    // The registered actor of that instance key, or none.
    virtual AbstractActor* findActor(const std::string& actorId) { return nullptr; }
    // Disposes every registered actor (the hero too with includeMain).
    virtual void removeAll(bool includeMain) {}
    // The actor resource (or weapon) the scripts put in that slot for a drama with the
    // players' own looks; "" for a slot they did not set.
    virtual std::string GetAnimPlayerResId(int32_t index) const { return {}; }

protected:
    engine::Ref<AbstractActor> _hero;
};

}  // namespace actor
