#pragma once

namespace control {

class ManualCtrl;

// An actor's controller, as far as the global game data and the game utilities reach it.
class ActorCtrl {
public:
    virtual ~ActorCtrl() = default;
    // The hero's manual control; none for other actors.
    ManualCtrl* manual = nullptr;
    // The movement speed and, with updateAnim, the speed of the movement animation.
    virtual void updateMoveSpeed(float speed, bool updateAnim) = 0;
    // Takes the actor's current position as the last one sent to the server (the default
    // does nothing).
    virtual void resetSendSync() {}
};

}  // namespace control
