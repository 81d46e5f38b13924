#pragma once

#include "foundation/QVConcreteComponent.h"
#include "scene/SceneBase.h"

namespace scene {

// The scene component that holds the actor the hero has locked as its target.
class QVSceneTargetComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    void ready() override {}
    void suspend() override {}
};

}  // namespace scene
