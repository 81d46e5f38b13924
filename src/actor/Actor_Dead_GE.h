#pragma once

#include "actor/ActorGameEventDefine.h"
#include "foundation/QVGameEvent.h"

namespace actor {

// An actor died; isDispose tells whether it is being disposed.
class Actor_Dead_GE : public foundation::QVGameEvent {
public:
    Actor_Dead_GE() : QVGameEvent(ActorGameEventDefine::Actor_RoleDead_GE) {}

    bool isDispose() const { return isDispose_; }
    void isDispose(bool value) { isDispose_ = value; }

private:
    bool isDispose_ = false;
};

}  // namespace actor
