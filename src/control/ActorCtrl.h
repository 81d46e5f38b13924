#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "control/IActorCtrl.h"

namespace control {

// The movement controller of an actor. What this build has of it: the binding to the actor,
// the top speed, the movement-animation layout, the action lock and the move state that a
// stop clears. Motion, paths, drift, actions and the server messages are not built yet, so
// the per-frame steps move nothing.
class ActorCtrl : public IActorCtrl {
public:
    void initCtrl(actor::Actor* actor) override;
    void updateMoveSpeed(float speed, bool updateAnim) override;
    float maxMoveSpeedValue() const override { return maxMoveSpeed_; }
    void refreshMoveAnim(int count) override;
    void setMoveAnimIndex(int index) override;
    void stopMove(int animType, bool animImm, bool send) override;
    void lockRoleActionImm() override;
    void unlockRoleAction() override;

    actor::Actor* getRole() const { return actor_; }
    int moveAnimCount() const { return moveAnimCount_; }
    int moveAnimIndex() const { return moveAnimIndex_; }
    int moveState() const { return moveState_; }

    bool lockAction = false;

protected:
    actor::Actor* actor_ = nullptr;
    float maxMoveSpeed_ = 0;
    int moveAnimCount_ = 1;
    int moveAnimIndex_ = 0;
    float moveAnimTimeMul_ = 1;
    int moveState_ = 0;
};

// The controller of other players and server monsters: it follows the server's reports.
class ActorRemoteCtrl : public ActorCtrl {};

// The controller of show models in menus and show scenes: it never moves by itself.
class ActorShowCtrl : public ActorCtrl {};

// The controller of NPCs.
class ActorNPCCtrl : public ActorCtrl {};

}  // namespace control
