#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace actor {
class Actor;
}

namespace control {

// The collision probe an actor's controller can make: a box of 1.5 on each side, centred one
// unit up, on its own object that follows the actor each frame. It only looks at what it
// touches and changes no state, so in this client it is a trigger box that the physics
// queries find and that blocks nothing.
class CollisionCtrl : public engine::Behaviour {
public:
    void init(actor::Actor* actor);
    actor::Actor* actor() const;
    // -1 when made, counting up to 1 over the frames it follows a live actor.
    int active() const { return _active; }

protected:
    void onUpdate() override;

private:
    engine::Ref<actor::Actor> _actor;
    int _active = -1;
};

}  // namespace control
