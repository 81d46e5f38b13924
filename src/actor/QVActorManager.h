#pragma once

#include <memory>
#include <utility>

#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "foundation/QVSimulationObject.h"

namespace actor {

class Actor;

// The registry's work on the hero that the actor subsystem does; its set-up installs it.
class QVActorManagerImplement {
public:
    virtual ~QVActorManagerImplement() = default;
    // Registers the hero, makes it the one hero and points the camera and the sound at it.
    virtual void activeHero(Actor* hero) = 0;
    // Keeps the hero's vitals and hang state in the player record before a scene goes.
    virtual void syncPlayerVo() = 0;
};

// Owns the actors and knows the hero. Made by the game context.
class QVActorManager {
public:
    // The hero as stored; none before a hero exists and once its simulation object is gone.
    Actor* getHero() const { return heroObject_ ? hero_ : nullptr; }
    // The hero's simulation object, to which the game context offers action events first.
    foundation::QVSimulationObject* getHeroObject() const { return heroObject_.get(); }
    // The hero and the simulation object that stands for it in the scene.
    void setHero(Actor* hero, foundation::QVSimulationObject* heroObject) {
        hero_ = hero;
        heroObject_ = heroObject;
    }

    // Without the actor subsystem's work installed, neither does anything.
    void activeHero(Actor* hero) {
        if (auto impl = Implement()) impl->activeHero(hero);
    }
    void syncPlayerVo() {
        if (auto impl = Implement()) impl->syncPlayerVo();
    }

    static void Implement(std::shared_ptr<QVActorManagerImplement> implementation) {
        engine::InstalledSlot<QVActorManagerImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<QVActorManagerImplement> Implement() {
        return engine::InstalledSlot<QVActorManagerImplement>::get();
    }

private:
    Actor* hero_ = nullptr;
    engine::Ref<foundation::QVSimulationObject> heroObject_;
};

}  // namespace actor
