#include "foundation/QVGamePresenter.h"

#include "data/tpl/CTplSceneData.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "scene/AbstractScene.h"
#include "scene/SceneLoadingFactory.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"
#include "ui/ISceneLoading.h"

namespace foundation {
namespace {

ui::ISceneLoading* loadingPanel() {
    auto* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetUILoadingPanel() : nullptr;
}

}  // namespace

void QVGamePresenter::updateProgress(float value, const std::string& msg) {
    if (ui::ISceneLoading* panel = loadingPanel()) panel->UpdateProgress(value, msg);
}

engine::Routine QVGamePresenter::switchSceneWithLoading(
    std::shared_ptr<const data::TplSceneData> prevSceneData, scene::AbstractScene& currentScene,
    std::function<void()> finishCallBack) {
    engine::Ref<scene::AbstractScene> scene(&currentScene);
    const Delegate<void(float, const std::string&)> progress(this,
                                                             &QVGamePresenter::updateProgress);
    const bool isLoading =
        engine::Runtime::current().world().sceneName() != scene->GetEngineSceneName();
    if (isLoading) {
        scene->progressCallback.add(progress);
        if (ui::ISceneLoading* panel = loadingPanel()) co_await panel->PreLoad(scene->sceneId);
        if (!scene) co_return;
        if (ui::ISceneLoading* panel = loadingPanel()) panel->Show();
        co_await scene->Load(true);
        if (!scene) co_return;
        if (ui::ISceneLoading* panel = loadingPanel()) {
            co_await panel->IsDone();
            if (!scene) co_return;
            panel->Hide();
        }
    } else {
        if (scene->sceneData) {
            const int type = scene->sceneData->switchEffect_type;
            const int prevType = prevSceneData ? prevSceneData->switchEffect_type : 0;
            if (type == 1 || (type == 0 && prevType == 1)) {
                sceneLoading = scene::SceneLoadingFactory::getSceneLoading(1);
                if (sceneLoading) sceneLoading->Show();
            }
        }
        co_await scene->Load(false);
        if (!scene) co_return;
        if (std::shared_ptr<ui::ISceneLoading> effect = sceneLoading) {
            co_await effect->IsDone();
            sceneLoading = nullptr;
            if (!scene) co_return;
        }
    }
    script::CSHelper::BrocastEvent2Lua("Scene_Enter",
                                       script::ScriptArgs{static_cast<int64_t>(scene->type),
                                                          static_cast<int64_t>(scene->sceneId)});
    scene->progressCallback.remove(progress);
    if (finishCallBack) finishCallBack();
}

}  // namespace foundation
