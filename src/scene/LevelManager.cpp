#include "scene/LevelManager.h"

#include <charconv>

#include "data/tpl/CTplSceneData.h"
#include "engine/Log.h"
#include "foundation/QVGamePresenter.h"
#include "fx/SoundFxManager.h"
#include "net/QVGameContext.h"
#include "scene/SceneBase.h"

namespace scene {
namespace {

constexpr const char* kLoginMusic = "cj_music1/bgm_login";

std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, value).ptr != end) return std::nullopt;
    return value;
}

}  // namespace

bool LevelManager::LoadScene(int type, int sceneId) {
    if (doingLoadScene) {
        loadSceneAsker_Type = std::to_string(type);
        loadSceneAsker_SceneId = std::to_string(sceneId);
        return false;
    }
    doingLoadScene = true;

    AbstractScene& current = curScene();
    std::shared_ptr<const data::TplSceneData> previous = current.sceneData;
    _prevMapResName = current.GetEngineSceneName();
    current.PreDispose(true);
    _curScene = nullptr;  // destroyed, perhaps only at the end of the frame's phase

    SceneBase* next = nullptr;
    switch (type) {
        case SceneBase::SCENE_TYPE_LOGIN:
            next = &foundation::Global::monoObject().addBehaviour<SceneBase>();
            next->setSceneData(SceneBase::SCENE_TYPE_LOGIN, 1);
            next->preEnterCallback.add({this, &LevelManager::playLoginMusic});
            break;
        case SceneBase::SCENE_TYPE_SELECT_CHAR:
            next = &foundation::Global::monoObject().addBehaviour<SceneBase>();
            next->setSceneData(SceneBase::SCENE_TYPE_SELECT_CHAR, 2);
            break;
        case SceneBase::SCENE_TYPE_MAIN:
        case SceneBase::SCENE_TYPE_TEST:
            next = &foundation::Global::monoObject().addBehaviour<SceneBase>();
            next->setSceneData(type, sceneId);
            next->preEnterCallback.add({this, &LevelManager::playSceneMusic});
            break;
        default:
            // No scene of that type exists: the switch runs over the empty scene the getter
            // makes, which loads nothing, and ends.
            engine::Log::warn("LoadScene: no scene of type {} (scene id {})", type, sceneId);
            break;
    }
    if (next != nullptr) _curScene = next;
    AbstractScene& target = curScene();
    startRoutine(runSwitch(std::move(previous), target, ++_switchSerial));
    return true;
}

engine::Routine LevelManager::runSwitch(std::shared_ptr<const data::TplSceneData> previous,
                                        AbstractScene& scene, std::uint64_t serial) {
    std::function<void()> finished = [this, serial] {
        _releasedSerial = serial;
        CheckLoadSceneQueue();
    };
    co_await net::QVGameContext::Instance()->getGamePresenter().switchSceneWithLoading(
        std::move(previous), scene, std::move(finished));
    if (_releasedSerial != serial && _switchSerial == serial) {
        _releasedSerial = serial;
        CheckLoadSceneQueue();
    }
}

void LevelManager::CheckLoadSceneQueue() {
    doingLoadScene = false;
    if (!loadSceneAsker_Type || !loadSceneAsker_SceneId) return;
    // The pending request is taken before it starts, so that a request parked while it
    // starts is kept for the end of its switch.
    const std::optional<int> type = parseInt(*loadSceneAsker_Type);
    const std::optional<int> sceneId = parseInt(*loadSceneAsker_SceneId);
    loadSceneAsker_Type.reset();
    loadSceneAsker_SceneId.reset();
    if (type && sceneId) LoadScene(*type, *sceneId);
}

bool LevelManager::UnloadScene() {
    if (HasLoaded()) {
        _curScene->PreDispose(true);
        _curScene = nullptr;
        return true;
    }
    loadSceneAsker_Type.reset();
    loadSceneAsker_SceneId.reset();
    return false;
}

void LevelManager::playLoginMusic(SceneBase& scene) {
    fx::SoundFxManager::doPlaySound(kLoginMusic, true, 0, nullptr, "");
}

void LevelManager::playSceneMusic(SceneBase& scene) {
    // A scene without music asks for no clip (an empty name would be a missing resource).
    if (scene.sceneData && !scene.sceneData->music.empty())
        fx::SoundFxManager::doPlaySound(scene.sceneData->music, true, 0, nullptr, "");
}

}  // namespace scene
