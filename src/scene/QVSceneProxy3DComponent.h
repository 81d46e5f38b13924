#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "foundation/QVConcreteComponent.h"
#include "res/ResourceManager.h"
#include "scene/SceneBase.h"

namespace scene {

// The presentation component of the scene: it loads the engine scene, the scene's drama
// controller and the scene's reflection cube map, and sets the scene up when it is entered
// and clears it when it is left. The scene adds one under the tag "SceneProxy3D".
class QVSceneProxy3DComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    // The asset folders behind the scene names.
    static constexpr const char* kLevelsPath = "Scene/Levels/";
    static constexpr const char* kDramasPath = "external_res/dramas/";
    static constexpr const char* kDramaCtrlSuffix = "_DramaCtrl";

    // What outlives the scenes: the lit index and the reflection cube maps.
    struct Statics {
        int defaultLitIndex = 0;
        std::shared_ptr<const engine::Texture> defaultReflection;
        std::shared_ptr<const engine::Texture> reflection;
    };
    // This run's values.
    static Statics& statics();

    // The engine scene name given to initScene.
    std::string currentSceneName;

    void ready() override {}
    void suspend() override {}

    // The level load of "Scene/Levels/" + the scene name, replacing the loaded scenes, with
    // onUpdateProgress as its progress callback (onDownloadProgress is not called); none,
    // with an error line, for a name that may not become a path.
    std::shared_ptr<AssetBundleLoadOperation> getLoadSceneOperation(
        const std::string& sceneName, std::function<void(float)> onUpdateProgress,
        std::function<void(float, const std::string&)> onDownloadProgress);
    // The same level load in the callback form.
    void loadScene(const std::string& sceneName,
                   ResourceManager::OnLoadLevelFinishCallBack callback);
    // Loads the scene's drama controller and places an instance of it in the scene.
    engine::Routine getLoadSceneDramaOperation(std::string sceneName);
    // The drama controller asset in the callback form.
    void loadSceneDrama(
        const std::string& sceneName,
        ResourceManager::OnLoadAssetFinishCallBack<engine::ObjectTemplate> callback);
    // Sets the reflection for the scene: its lighting row's cube map, else the default one.
    static engine::Routine loadCubeMap(std::string sceneName);
    // Loads the cube map at the asset path and hands it to `take`; a path that may not be one
    // or a failed load is logged and hands nothing.
    using CubeMapTaker = std::function<void(std::shared_ptr<const engine::Texture>)>;
    static engine::Routine loadCubeMapAsset(std::string path, CubeMapTaker take);

    // Sets the scene up when it is entered (`name`: the engine's active scene).
    void initScene(int sceneId, const std::string& name, bool isLoading);
    // Clears the camera's post processing and waits one frame.
    engine::Routine initSceneFx(std::string sceneId);
    // The per-frame step, with the unscaled frame time.
    void update(float deltaTime) {}
    // Clears what the scene set up.
    void endScene();

private:
    static bool refusedName(const std::string& sceneName);

    // What the scene set up and endScene clears.
    engine::Ref<engine::Object> _litTriggerRoot;
    float _lightningIntervalTimer = 0;
    engine::Ref<engine::Object> _cameraFX;
    bool _windCircle = false;
    std::vector<engine::Ref<engine::Object>> _fxHighGoList;
    std::vector<engine::Ref<engine::Object>> _fxMediumGoList;
    std::vector<engine::Ref<engine::Object>> _fxBaseGoList;
};

}  // namespace scene
