#pragma once

namespace control {

// An actor's controller, as far as the global game data reaches it.
class ActorCtrl {
public:
    virtual ~ActorCtrl() = default;
    // The movement speed and, with updateAnim, the speed of the movement animation.
    virtual void updateMoveSpeed(float speed, bool updateAnim) = 0;
};

}  // namespace control
