#pragma once

#include "foundation/QVSimulationObject.h"

namespace scene {

// The scene's simulation object: its handlers at the root take the action events that the
// game context offers to the scene.
class SceneBase : public foundation::QVSimulationObject {
public:
    int type = 0;
    int sceneId = 0;
};

}  // namespace scene
