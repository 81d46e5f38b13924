#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace data {
struct TplSceneData;
}
namespace scene {
class AbstractScene;
}
namespace ui {
class ISceneLoading;
}

namespace foundation {

// The visible part of a scene switch: a full loading screen when the new scene needs another
// engine scene, else a transition effect when the scenes' rows ask for one; it drives the new
// scene's load under it, forwards the load progress to the loading screen, waits until the
// screen or the effect is done, tells the scripts "Scene_Enter" (type, id) and calls the
// requester back. The game context owns one; the level manager runs one switch at a time.
// Main thread only.
class QVGamePresenter {
public:
    // The transition effect of the running switch, or none.
    std::shared_ptr<ui::ISceneLoading> sceneLoading;

    // The switch routine; nothing happens until it runs. A switch whose scene is destroyed
    // before it finishes ends at the next step without telling anyone.
    engine::Routine switchSceneWithLoading(std::shared_ptr<const data::TplSceneData> prevSceneData,
                                           scene::AbstractScene& currentScene,
                                           std::function<void()> finishCallBack);

private:
    void updateProgress(float value, const std::string& msg);
};

}  // namespace foundation
