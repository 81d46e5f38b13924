#pragma once

#include "foundation/QVConcreteComponent.h"
#include "scene/SceneBase.h"

namespace scene {

// The scene component that fills the scene-object registry from the scene's layout lists
// when a scene is entered and empties its own registries when the scene ends. Its ready
// step and its action-event listening do nothing.
class QVSceneObjectComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    void ready() override {}
    void suspend() override {}
    // Creates the scene's objects; nothing for scene id 0.
    virtual void instScene(int sceneId) {}
    virtual void endScene() {}
};

}  // namespace scene
