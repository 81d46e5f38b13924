#include "scene/SceneModule.h"

#include <typeindex>

#include "engine/ComponentRegistry.h"
#include "engine/Shader.h"
#include "foundation/ObjectTypeUtils.h"
#include "scene/ActorHandle.h"
#include "scene/CutSceneDramaDirector.h"
#include "scene/EnvironmentKinds.h"
#include "scene/InteractGrassUtils.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneCtrl.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneCtrlGame.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneLoadingFactory.h"
#include "scene/SceneObjectRegistry.h"
#include "ui/ToolkitControlFactory.h"

namespace scene {

void SceneModule::install() {
    LevelManager::setSceneMaker([](engine::Object& object) -> AbstractScene& {
        SceneBase& scene = object.addBehaviour<SceneBase>();
        scene.setSceneData(SceneBase::SCENE_TYPE_NONE, 0);
        return scene;
    });
    SceneLoadingFactory::Implement(&SceneLoadingFactory::makeSceneLoading);
    // The drama component asks the service locator for its director.
    ui::ToolkitControlFactory::providers().dramaDirector = [] {
        return std::static_pointer_cast<IDramaDirector>(std::make_shared<CutSceneDramaDirector>());
    };
    if (!SceneObjectManager::Implement())
        SceneObjectManager::Implement(std::make_shared<SceneObjectRegistry>());
    SceneDataManager& data = SceneDataManager::Instance();
    data.setSceneCtrlClassType<SceneCtrlGame>("default");
    data.setSceneCtrlClassType<SceneCtrl>("ZP_login");
    data.setSceneCtrlClassType<SceneCtrlCreateChar>("ZP_map_xuanjue");
    registerEnvironmentKinds(engine::ComponentRegistry::shared());
    registerDramaKinds(engine::ComponentRegistry::shared());
    // The shader the grass fields make their material with.
    engine::Shader::Add(InteractGrassUtils::kShaderName);
    // Effect and hero code find the grass fields on the objects they hit by this token.
    auto& grass = foundation::ObjectTypeUtils::typeInteractGrassUtils();
    if (!grass) grass = std::type_index(typeid(InteractGrassUtils));
}

}  // namespace scene
