#include "scene/SceneModule.h"

#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneCtrl.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneCtrlGame.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneLoadingFactory.h"

namespace scene {

void SceneModule::install() {
    LevelManager::setSceneMaker([](engine::Object& object) -> AbstractScene& {
        SceneBase& scene = object.addBehaviour<SceneBase>();
        scene.setSceneData(SceneBase::SCENE_TYPE_NONE, 0);
        return scene;
    });
    SceneLoadingFactory::Implement(&SceneLoadingFactory::makeSceneLoading);
    SceneDataManager& data = SceneDataManager::Instance();
    data.setSceneCtrlClassType<SceneCtrlGame>("default");
    data.setSceneCtrlClassType<SceneCtrl>("ZP_login");
    data.setSceneCtrlClassType<SceneCtrlCreateChar>("ZP_map_xuanjue");
}

}  // namespace scene
