#include "scene/QVSceneProxy3DComponent.h"

#include <utility>

#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Scenes.h"
#include "fx/ICameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "res/ResPaths.h"
#include "scene/SceneDataManager.h"
#include "ui/AbstractControlFactory.h"

namespace scene {
namespace {

fx::ICameraCtrl* camera() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

}  // namespace

QVSceneProxy3DComponent::Statics& QVSceneProxy3DComponent::statics() {
    return engine::perRun<Statics>();
}

// Table text becomes part of an asset path only when it stays inside the catalogue.
bool QVSceneProxy3DComponent::refusedName(const std::string& sceneName) {
    if (ResPaths::IsCatalogueName(sceneName)) return false;
    engine::Log::error("QVSceneProxy3DComponent: refused the scene name {:?}", sceneName);
    return true;
}

std::shared_ptr<AssetBundleLoadOperation> QVSceneProxy3DComponent::getLoadSceneOperation(
    const std::string& sceneName, std::function<void(float)> onUpdateProgress,
    std::function<void(float, const std::string&)> onDownloadProgress) {
    if (refusedName(sceneName)) return nullptr;
    ResourceManager::instance();  // its per-frame step drives the load
    return ResourceManager::LoadLevel(kLevelsPath + sceneName, false, std::move(onUpdateProgress));
}

void QVSceneProxy3DComponent::loadScene(const std::string& sceneName,
                                        ResourceManager::OnLoadLevelFinishCallBack callback) {
    if (refusedName(sceneName)) return;
    ResourceManager::LoadLevel(kLevelsPath + sceneName, false, std::move(callback));
}

engine::Routine QVSceneProxy3DComponent::getLoadSceneDramaOperation(std::string sceneName) {
    if (refusedName(sceneName)) co_return;
    const std::string path = kDramasPath + sceneName + kDramaCtrlSuffix;
    ResourceManager::instance();
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Template);
    if (!op) {
        co_await engine::nextFrame();
        co_return;
    }
    co_await op;
    if (auto drama = op->GetAsset<engine::ObjectTemplate>())
        engine::instantiateTemplate(drama->root());
    ResourceManager::UnLoadAsset(path);
}

void QVSceneProxy3DComponent::loadSceneDrama(
    const std::string& sceneName,
    ResourceManager::OnLoadAssetFinishCallBack<engine::ObjectTemplate> callback) {
    if (refusedName(sceneName)) return;
    ResourceManager::LoadAsset<engine::ObjectTemplate>(kDramasPath + sceneName + kDramaCtrlSuffix,
                                                       std::move(callback), {});
}

engine::Routine QVSceneProxy3DComponent::loadCubeMap(std::string sceneName) {
    auto row = data::CTplSceneLightingDetail::GetTpl(0, sceneName);
    if (!row || row->cubemap_set.empty()) {
        statics().reflection = statics().defaultReflection;
        co_return;
    }
    std::string path = row->cubemap_set;
    CubeMapTaker take = [](std::shared_ptr<const engine::Texture> cubeMap) {
        statics().reflection = std::move(cubeMap);
    };
    co_await loadCubeMapAsset(std::move(path), std::move(take));
}

engine::Routine QVSceneProxy3DComponent::loadCubeMapAsset(std::string path, CubeMapTaker take) {
    if (refusedName(path)) co_return;
    ResourceManager::instance();  // its per-frame step drives the load
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Texture);
    if (!op) {
        engine::Log::error("LoadAsset {} Error", path);
        co_return;
    }
    co_await op;
    auto cubeMap = op->GetAsset<engine::Texture>();
    ResourceManager::UnLoadAsset(path);
    if (!cubeMap) {
        engine::Log::error("LoadAsset {} Error", path);
        co_return;
    }
    if (take) take(std::move(cubeMap));
}

void QVSceneProxy3DComponent::initScene(int sceneId, const std::string& name, bool isLoading) {
    currentSceneName = name;
    fx::PostFXHelper::clearAllFX();
    if (fx::ICameraCtrl* cam = camera()) cam->setTarget(nullptr, true, true);
    SceneDataManager::Instance().initScene(sceneId, name);
}

engine::Routine QVSceneProxy3DComponent::initSceneFx(std::string sceneId) {
    if (fx::ICameraCtrl* cam = camera()) cam->setPostProcessing(nullptr, nullptr, false);
    co_await engine::nextFrame();
}

void QVSceneProxy3DComponent::endScene() {
    _windCircle = false;
    if (engine::Object* root = _litTriggerRoot.get()) engine::Object::destroy(root);
    _litTriggerRoot = nullptr;
    _lightningIntervalTimer = 0;
    _fxHighGoList.clear();
    _fxMediumGoList.clear();
    _fxBaseGoList.clear();
    _cameraFX = nullptr;
}

}  // namespace scene
