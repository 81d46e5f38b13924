#include "control/ActorCtrl.h"

#include <algorithm>

#include "actor/Actor.h"
#include "data/GameSetting.h"

namespace control {

void ActorCtrl::initCtrl(actor::Actor* actor) {
    actor_ = actor;
    const int32_t speed = actor && actor->actorVo ? actor->actorVo->speed : 0;
    maxMoveSpeed_ = std::max(static_cast<float>(speed) / 1000.0f, 0.0f);
    gravity = data::GameSetting::Instance().gravity;
}

void ActorCtrl::updateMoveSpeed(float speed, bool updateAnim) {
    maxMoveSpeed_ = std::max(speed, 0.0f);
}

void ActorCtrl::refreshMoveAnim(int count) {
    moveAnimCount_ = count;
    moveAnimIndex_ = 0;
    moveAnimTimeMul_ = count > 0 ? 1.0f / static_cast<float>(2 * count - 1) : 1.0f;
}

void ActorCtrl::setMoveAnimIndex(int index) {
    if (index < moveAnimCount_) moveAnimIndex_ = index;
}

void ActorCtrl::stopMove(int animType, bool animImm, bool send) {
    moveState_ = 0;
}

void ActorCtrl::lockRoleActionImm() {
    stopMove(1, false, false);
    moveState_ = 0;
    lockAction = true;
}

void ActorCtrl::unlockRoleAction() {
    lockAction = false;
    moveState_ = 0;
}

}  // namespace control
