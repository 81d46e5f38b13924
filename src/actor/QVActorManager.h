#pragma once

#include "engine/Ref.h"
#include "foundation/QVSimulationObject.h"

namespace actor {

class Actor;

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

private:
    Actor* hero_ = nullptr;
    engine::Ref<foundation::QVSimulationObject> heroObject_;
};

}  // namespace actor
