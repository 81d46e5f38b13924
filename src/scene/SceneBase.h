#pragma once

#include <memory>
#include <string>

#include "data/tpl/CTplSceneData.h"
#include "engine/Routine.h"
#include "foundation/HandlerList.h"
#include "foundation/QVSimulationObject.h"

namespace scene {

// The scene's simulation object: its handlers at the root take the action events that the
// game context offers to the scene.
class SceneBase : public foundation::QVSimulationObject {
public:
    int type = 0;
    int sceneId = 0;
    // The scene's table row; none when the table has no row for its id.
    std::shared_ptr<const data::TplSceneData> sceneData;
    // Load progress: the fraction done (0 to 1) and a message.
    foundation::HandlerList<void(float, const std::string&)> onProgress;

    // The engine scene that the scene's type needs; empty for types without one.
    virtual std::string engineSceneName() const { return {}; }
    // The scene's load steps, one after another, as one routine; the scene types that load
    // something replace it.
    virtual engine::Routine Load(bool isLoading) { return {}; }
};

}  // namespace scene
