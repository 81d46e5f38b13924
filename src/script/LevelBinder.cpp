#include "script/LevelBinder.h"

#include "scene/AbstractScene.h"
#include "scene/CameraLightFollow.h"
#include "scene/CameraLightStaticFollow.h"
#include "scene/CharLightFollow.h"
#include "scene/LevelManager.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneDataManager.h"
#include "script/lua/LuaBind.h"

namespace script {

namespace {

using scene::AbstractScene;
using scene::LevelManager;

LevelManager* levelManager() {
    return &LevelManager::Instance();
}
AbstractScene* currentScene(LevelManager& manager) {
    return &manager.curScene();
}
void setCurrentScene(LevelManager& manager, AbstractScene* scene) {
    if (scene == nullptr) throw lua::ArgError("curScene: a scene expected");
    manager.curScene(*scene);
}
std::string prevMapResName(LevelManager& manager) {
    return manager.PrevMapResName();
}
std::string engineSceneName(AbstractScene& scene) {
    return scene.GetEngineSceneName();
}

void setCreateCharCamera(engine::Object* go) {
    scene::SceneCtrl* ctrl = scene::SceneDataManager::Instance().getCtrl();
    if (auto* createChar = dynamic_cast<scene::SceneCtrlCreateChar*>(ctrl))
        createChar->setCamera(go);
}

template <class T>
T* behaviourOn(engine::Object* object) {
    return object ? object->getBehaviour<T>() : nullptr;
}

template <class T>
void bindLightFollow(lua_State* L, const char* name) {
    using F = lua::Of<T>;
    lua::defineObjects<T>(L, name, {},
                          {F::template field<&T::LightDir_1>("LightDir_1"),
                           F::template field<&T::LightDir_2>("LightDir_2")});
    lua::defineStatics(L, name, {lua::fn<&behaviourOn<T>>("Get")});
}

}  // namespace

void LevelBinder::Bind(lua_State* L) {
    using M = lua::Of<LevelManager>;
    lua::defineObjects<LevelManager>(
        L, "LevelManager",
        {M::method<&LevelManager::LoadScene>("LoadScene"),
         M::method<&LevelManager::UnloadScene>("UnloadScene"),
         M::method<&LevelManager::HasLoaded>("HasLoaded"),
         M::method<&LevelManager::CheckLoadSceneQueue>("CheckLoadSceneQueue")},
        {M::property<&currentScene, &setCurrentScene>("curScene"),
         M::property<&prevMapResName>("PrevMapResName"),
         M::readOnly<&LevelManager::doingLoadScene>("doingLoadScene")});
    lua::defineStatics(L, "LevelManager", {}, {lua::property<&levelManager>("Instance")});

    using S = lua::Of<AbstractScene>;
    lua::defineObjects<AbstractScene>(
        L, "SceneBase", {S::method<&engineSceneName>("GetEngineSceneName")},
        {S::readOnly<&AbstractScene::type>("type"), S::readOnly<&AbstractScene::sceneId>("sceneId"),
         S::readOnly<&AbstractScene::isLoaded>("isLoaded")});

    lua::defineStatics(L, "SceneCtrlCreateChar", {lua::fn<&setCreateCharCamera>("setCamera")});
    bindLightFollow<scene::CameraLightFollow>(L, "CameraLightFollow");
    bindLightFollow<scene::CameraLightStaticFollow>(L, "CameraLightStaticFollow");
    bindLightFollow<scene::CharLightFollow>(L, "CharLightFollow");
}

}  // namespace script
