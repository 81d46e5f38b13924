#pragma once

#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "control/ActorCtrl.h"

namespace control {

// The controller of NPCs: an NPC without speed is never moved by its controller, not even by
// gravity.
class ActorNPCCtrl : public ActorCtrl {
public:
    void onInitialize() override {}

protected:
    void moveOneStep(float deltaTime) override {
        if (_actor != nullptr && _actor->actorVo && _actor->actorVo->speed > 0)
            ActorCtrl::moveOneStep(deltaTime);
    }
    void moveOneStep_detail(float) override {}
};

}  // namespace control
