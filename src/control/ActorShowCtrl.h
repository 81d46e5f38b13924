#pragma once

#include "control/ActorCtrl.h"

namespace control {

// The controller of show models in menus and show scenes: a show model never moves by
// itself.
class ActorShowCtrl : public ActorCtrl {
public:
    void onInitialize() override {}

protected:
    void moveOneStep(float) override {}
    void moveOneStep_detail(float) override {}
};

}  // namespace control
