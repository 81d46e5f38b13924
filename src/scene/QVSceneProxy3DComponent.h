#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "foundation/QVConcreteComponent.h"
#include "res/ResourceManager.h"
#include "scene/LerpTool.h"
#include "scene/SceneBase.h"

namespace scene {

class InteractGrassUtils;
class SceneLightingData;

// The presentation component of the scene: it loads the engine scene, the scene's drama
// controller and the scene's reflection cube map; when the scene is entered it sets up its
// environment (light tone, lit trigger areas, weather object, wind, effect groups by detail
// level, grass), advances it every frame and clears it when the scene is left. Settings,
// scripts and the scene editor change the environment through seven local action events.
// The scene adds one under the tag "SceneProxy3D".
class QVSceneProxy3DComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    // The asset folders behind the scene names.
    static constexpr const char* kLevelsPath = "Scene/Levels/";
    static constexpr const char* kDramasPath = "external_res/dramas/";
    static constexpr const char* kDramaCtrlSuffix = "_DramaCtrl";

    // The flash colour of the automatic lightning and the dark colour between flashes.
    static constexpr glm::vec4 kLightningColor{0.9f, 0.95f, 1.0f, 1.0f};
    static constexpr glm::vec4 kLightningBlack{0.25f, 0.25f, 0.25f, 0.0f};
    // Seconds between two distance checks of the effects and the grass.
    static constexpr float kDynamicHideInterval = 0.75f;
    // The weather object's height above the camera's axis point.
    static constexpr float kWeatherHeight = 5.5f;
    // The keys of the twelve light-tone values, in list order.
    static constexpr const char* kLightToneKeys[12] = {
        "light_color",  "side_color", "amb_color", "scene_color", "sky_color", "fog_color",
        "shadow_color", "light_dir",  "side_dir",  "fog_start",   "fog_end",   "far_clip_plane"};

    // What outlives the scenes: the default tone index, the main light direction, every
    // lighting record built so far (keyed by the tone index in decimal followed by the scene
    // name), the current and the default record, and the reflection cube maps.
    struct Statics {
        int defaultLitIndex = 0;
        glm::vec3 lightDir{0.0f};
        std::map<std::string, std::shared_ptr<const SceneLightingData>, std::less<>> litDataList;
        std::shared_ptr<const SceneLightingData> currentLitData;
        std::shared_ptr<const SceneLightingData> _defaultLitData;
        std::shared_ptr<const engine::Texture> defaultReflection;
        std::shared_ptr<const engine::Texture> reflection;
    };
    // This run's values.
    static Statics& statics();

    // The engine scene name given to initScene.
    std::string currentSceneName;

    QVSceneProxy3DComponent();
    ~QVSceneProxy3DComponent() override;

    // Registers the handlers of the seven environment events.
    void ready() override;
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
    void update(float deltaTime);
    // Clears what the scene set up.
    void endScene();

    // --- effect groups and grass ---
    // Collects the scene's effect objects by detail group and its grass fields.
    void instSceneFX();
    // The "H" node is active at detail level 2, the "M" node at 1 and 2.
    void SetEffectDetailLevel();
    // Effects near the camera's axis point active, the others not (by detail group).
    void UpdateFXActive();
    // Grass fields near the camera's axis point active, the others not (with grass on).
    void UpdateGrassShow();
    void setGrassVisiable(bool value);

    // --- light tones ---
    void initSceneLightTone(int sceneId, const std::string& sceneName);
    // Makes the record of (index, scene) current, built from its detail row when not yet
    // cached; index 0 means the scene's default tone. Without a row the current one stays.
    void loadSceneLightingConfig(int index, const std::string& sceneName);
    // Applies the record (time 0) or blends to it over `time` seconds of unscaled time.
    void changeLightTone(const SceneLightingData& data, float time);
    void changeLightTone(int index, float time, const std::string& sceneName);
    // The apply callback of every light-tone value.
    void setLightTone(const LerpValue& value, const std::string& key);
    // Pushes the current fog end, never beyond the camera's far plane.
    void refreshFogPlane();
    // Takes the editor's colours as the ones lightning returns to.
    void applyEditorLight(const SceneLightingData& data);

    // --- lightning, weather and wind ---
    // Finds the weather object (arming the automatic lightning) and starts the wind.
    void initWeather();
    // Flashes the scene's light in timed steps.
    void lightning(glm::vec4 colour);
    void startWindCircle();
    void wind(glm::vec4 value, float damp);

    // --- read back ---
    const std::vector<std::unique_ptr<LerpTool>>& lightToneLerps() const { return _lightToneLerps; }
    bool lightToneRunning() const { return _lightToneTimer >= 0; }
    int lightingPhase() const { return _lightingPhase; }
    bool lightningRunning() const { return _lightningTimer >= 0; }
    float lightningIntervalTimer() const { return _lightningIntervalTimer; }
    engine::Object* cameraFX() const { return _cameraFX.get(); }
    engine::Object* litTriggerRoot() const { return _litTriggerRoot.get(); }
    glm::vec2 windDir() const { return _windDir; }
    glm::vec4 curWindValue() const { return _curWindValue; }
    glm::vec4 nextWindValue() const { return _nextWindValue; }
    bool windCircle() const { return _windCircle; }
    const std::vector<engine::Ref<InteractGrassUtils>>& grassList() const { return _grassList; }
    std::size_t effectCount() const {
        return _fxHighGoList.size() + _fxMediumGoList.size() + _fxBaseGoList.size();
    }

private:
    static bool refusedName(const std::string& sceneName);
    void onEnvironmentEvent(foundation::QVSimulationObject* sender,
                            const foundation::QVEventPack<foundation::QVActionEvent>& pack);
    void updateLightTone(float deltaTime);
    void updateLightning(float deltaTime);
    void showLightning(float scale);
    void updateWind(float deltaTime);
    void buildLitTriggers(const std::string& litTrigger);
    engine::Routine lightningStep(float delay, float power, float time, int phase,
                                  glm::vec4 colour);
    engine::Routine windCircleSteps();

    // Flash.
    float _lightningTime = 0;
    float _lightningTimer = -1;
    engine::Ref<engine::Object> _litTriggerRoot;
    // Light tone.
    float _lightToneTime = 0;
    float _lightToneTimer = -1;
    float _lightningIntervalTimer = 0;
    std::vector<std::unique_ptr<LerpTool>> _lightToneLerps;
    glm::vec4 _sceneLight{0.0f};
    glm::vec4 _amLight{0.0f};
    glm::vec4 _dirLight{0.0f};
    glm::vec4 _lightning{0.0f};
    glm::vec4 _skyLight{0.0f};
    glm::vec4 _lightningBlack = kLightningBlack;
    int _lightingPhase = 0;
    float _dynimicHideTimer = 0;
    // Weather and wind.
    engine::Ref<engine::Object> _cameraFX;
    glm::vec2 _windDir{0.0f};
    glm::vec4 _nextWindValue{0.0f};
    glm::vec4 _curWindValue{0.0f};
    float _windDamp = 0;
    bool _windCircle = false;
    // Effect groups and grass.
    std::vector<engine::Ref<engine::Object>> _fxHighGoList;
    std::vector<engine::Ref<engine::Object>> _fxMediumGoList;
    std::vector<engine::Ref<engine::Object>> _fxBaseGoList;
    std::vector<engine::Ref<InteractGrassUtils>> _grassList;
    engine::Ref<engine::Object> _highNode;
    engine::Ref<engine::Object> _mediumNode;
};

}  // namespace scene
