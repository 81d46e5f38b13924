#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/World.h"
#include "foundation/HandlerList.h"
#include "foundation/QVSimulationObject.h"

namespace data {
struct TplSceneData;
}

namespace scene {

// The scene's simulation object as the lower layers see it: the presenter drives its load,
// the game context offers it the action events the hero did not take. The scene subsystem's
// SceneBase is the one real kind; this base, used as it is, is an empty scene that needs no
// engine scene and loads nothing (what the lower layers' own tests get without the scene
// subsystem installed).
class AbstractScene : public foundation::QVSimulationObject {
public:
    using ProgressCallback = foundation::HandlerList<void(float, const std::string&)>;

    int type = 0;
    int sceneId = 0;
    // The scene's table row; none when the table has no row for its id.
    std::shared_ptr<const data::TplSceneData> sceneData;
    // True once the scene has been entered.
    bool isLoaded = false;
    // Load progress: the fraction done (0 to 1) and a message.
    ProgressCallback progressCallback;

    // The engine scene that the scene needs; empty for a scene without one.
    virtual std::string GetEngineSceneName() const { return {}; }
    // The scene's load steps, one after another, as one routine (`isLoading`: the engine scene
    // changes).
    virtual engine::Routine Load(bool isLoading) { return {}; }
    // Drops the projectile registered under the key with the scene's object component.
    virtual void removeSkillMagic(const std::string& key) {}
    // Tears the scene down; this behaviour is destroyed by it, so nothing may touch the scene
    // afterwards.
    virtual void PreDispose(bool isChangeScene) { world().destroy(this); }
};

}  // namespace scene
