#include "scene/SceneDataManager.h"

#include <algorithm>
#include <utility>

#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/Global.h"
#include "foundation/StringUtils.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneProxy3DComponent.h"

namespace scene {
namespace {
struct ManagerSlot {
    engine::Ref<SceneDataManager> instance;
};
}  // namespace

SceneDataManager::Statics& SceneDataManager::statics() {
    return engine::perRun<Statics>();
}

SceneDataManager& SceneDataManager::Instance() {
    ManagerSlot& slot = engine::Runtime::current().singleton<ManagerSlot>();
    if (SceneDataManager* live = slot.instance.get()) return *live;
    SceneDataManager& made = foundation::Global::monoObject().addBehaviour<SceneDataManager>();
    slot.instance = &made;
    return made;
}

void SceneDataManager::setSceneCtrlClassType(const std::string& sceneName, CtrlMaker maker) {
    sceneCtrlClassDict.emplace(sceneName, std::move(maker));
}

void SceneDataManager::initScene(int sceneId, const std::string& name) {
    _curSceneID = sceneId;
    statics().sceneLoaded = true;
    auto found = sceneCtrlClassDict.find(name);
    if (found == sceneCtrlClassDict.end()) found = sceneCtrlClassDict.find("default");
    _ctrl = found != sceneCtrlClassDict.end() && found->second ? found->second() : nullptr;
    if (const auto& row = LevelManager::Instance().curScene().sceneData) {
        const std::vector<int32_t> ids =
            foundation::StringUtils::splitToInt(row->forbidden, foundation::StringUtils::SEP_comma);
        _forbiddenSkill.insert(_forbiddenSkill.end(), ids.begin(), ids.end());
    }
    if (_ctrl) {
        _ctrl->init(sceneId);
        _ctrl->start();
    }
}

void SceneDataManager::endScene() {
    statics().sceneLoaded = false;
    _windCircle = false;
    _forbiddenSkill.clear();
    _campFireObjectDataList.clear();
    if (std::unique_ptr<SceneCtrl> ctrl = std::move(_ctrl)) ctrl->dispose();
}

bool SceneDataManager::forbidSkill(int id) const {
    return std::find(_forbiddenSkill.begin(), _forbiddenSkill.end(), id) != _forbiddenSkill.end();
}

void SceneDataManager::onUpdate() {
    if (_ctrl) _ctrl->update(world().time().unscaledDeltaTime());
}

engine::Routine SceneDataManager::PreLoad() {
    auto row = data::CTplSceneLightingDetail::GetTpl(statics().defaultLitIndex, "Default");
    std::string path = row && !row->cubemap_set.empty() ? row->cubemap_set : kDefaultCubeMap;
    QVSceneProxy3DComponent::CubeMapTaker take =
        [](std::shared_ptr<const engine::Texture> cubeMap) {
            QVSceneProxy3DComponent::statics().defaultReflection = cubeMap;
            QVSceneProxy3DComponent::statics().reflection = std::move(cubeMap);
        };
    co_await QVSceneProxy3DComponent::loadCubeMapAsset(std::move(path), std::move(take));
}

}  // namespace scene
