/*
 * Brings up a scene's lighting, trigger areas, effects, grass, weather and wind on entry, steps
 * them from update(), and lets go of them in endScene(). A light tone travels from a table row to
 * a cached record, then through changeLightTone into twelve lerp objects whose callback,
 * setLightTone, pushes each value to shader globals, render settings or the camera. setLightTone
 * also stores the base colours that the last phase of a lightning flash blends back to, so tones
 * and flashes share state. Timed work is split: routines on the parent scene wait and set targets,
 * while update() does the blending. initScene has to run before a tone change can take effect,
 * because it creates the lerp objects.
 */
#include "scene/QVSceneProxy3DComponent.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "data/GameSetting.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSceneLighting.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/Scenes.h"
#include "engine/Shader.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/MathUtils.h"
#include "foundation/StringUtils.h"
#include "fx/ICameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "fx/ShadowHelper.h"
#include "res/ResPaths.h"
#include "scene/InteractGrassUtils.h"
#include "scene/LitArea.h"
#include "scene/SceneChangeLightToneActionEvent.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneEditorLigtActionEvent.h"
#include "scene/SceneEventDefine.h"
#include "scene/SceneInitWeatherActionEvent.h"
#include "scene/SceneLightingData.h"
#include "scene/SceneLightningActionEvent.h"
#include "scene/SceneSetGlassVisibleActionEvent.h"
#include "ui/AbstractControlFactory.h"

namespace scene {
namespace {

using foundation::StringUtils;

// Looked up afresh at each use and null when there is no factory, so every caller tests the result
// and skips its camera work.
fx::ICameraCtrl* camera() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

// The seven environment events the proxy handles.
constexpr int16_t kEnvironmentEvents[] = {
    SceneEventDefine::SceneSetGlassVisibleActionEvent,
    SceneEventDefine::SceneSetEffectDetailLevelEvent,
    SceneEventDefine::SceneChangeLightToneActionEvent,
    SceneEventDefine::SceneRefreshFogPlaneActionEvent,
    SceneEventDefine::SceneEditorLigtActionEvent,
    SceneEventDefine::SceneInitWeatherActionEvent,
    SceneEventDefine::SceneLightningActionEvent,
};

// A colour times (its alpha + 1), all four channels.
glm::vec4 intensified(const glm::vec4& c) {
    // Alpha acts as extra brightness: (0.5, 0.4, 0.2, 1) becomes (1, 0.8, 0.4, 2), while alpha 0
    // leaves the colour as it was. Alpha is scaled too, so the result must not be passed through
    // here a second time.
    return c * (c.a + 1.0f);
}

// Active exactly when within `range` of the point (strictly closer).
void switchByDistance(engine::Object& object, const glm::vec3& point, float range) {
    // Comparing squares saves a square root, but squaring loses the sign, so range > 0 is tested
    // separately; otherwise -5 would act like 5. With range 10, an object 9 away is active (81 <
    // 100) and one exactly 10 away is not.
    const glm::vec3 d = object.transform().position() - point;
    object.setActive(range > 0 && glm::dot(d, d) < range * range);
}

// The key of a lighting record: the tone index in decimal, then the scene name.
std::string litKey(int index, const std::string& sceneName) {
    return std::to_string(index) + sceneName;
}

}  // namespace

QVSceneProxy3DComponent::QVSceneProxy3DComponent() = default;
QVSceneProxy3DComponent::~QVSceneProxy3DComponent() = default;

QVSceneProxy3DComponent::Statics& QVSceneProxy3DComponent::statics() {
    return engine::perRun<Statics>();
}

// Table text becomes part of an asset path only when it stays inside the catalogue.
bool QVSceneProxy3DComponent::refusedName(const std::string& sceneName) {
    // True means refused, and every caller then leaves before it builds or loads a path. The error
    // is logged here, so callers add no message of their own.
    if (ResPaths::IsCatalogueName(sceneName)) return false;
    engine::Log::error("QVSceneProxy3DComponent: refused the scene name {:?}", sceneName);
    return true;
}

std::shared_ptr<AssetBundleLoadOperation> QVSceneProxy3DComponent::getLoadSceneOperation(
    const std::string& sceneName, std::function<void(float)> onUpdateProgress,
    std::function<void(float, const std::string&)> onDownloadProgress) {
    // The result is null for a refused name, so it has to be checked before it is awaited.
    if (refusedName(sceneName)) return nullptr;
    ResourceManager::instance();  // its per-frame step drives the load
    return ResourceManager::LoadLevel(kLevelsPath + sceneName, false, std::move(onUpdateProgress));
}

void QVSceneProxy3DComponent::loadScene(const std::string& sceneName,
                                        ResourceManager::OnLoadLevelFinishCallBack callback) {
    // A refused name drops the callback without calling it; the log line is the only sign.
    if (refusedName(sceneName)) return;
    ResourceManager::LoadLevel(kLevelsPath + sceneName, false, std::move(callback));
}

// The name is taken by value because the routine outlives the call: a reference could dangle after
// the first co_await. For "Town" the path becomes "external_res/dramas/Town_DramaCtrl".
engine::Routine QVSceneProxy3DComponent::getLoadSceneDramaOperation(std::string sceneName) {
    if (refusedName(sceneName)) co_return;
    const std::string path = kDramasPath + sceneName + kDramaCtrlSuffix;
    ResourceManager::instance();
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Template);
    // Without an operation there is nothing to await or unload, so the routine gives up one frame
    // and ends.
    if (!op) {
        co_await engine::nextFrame();
        co_return;
    }
    co_await op;
    if (auto drama = op->GetAsset<engine::ObjectTemplate>())
        engine::instantiateTemplate(drama->root());
    // Unloading comes after the instance is made, since the template is read from the loaded
    // asset. It also runs when the template was null, so each awaited load is paired with one
    // unload.
    ResourceManager::UnLoadAsset(path);
}

void QVSceneProxy3DComponent::loadSceneDrama(
    const std::string& sceneName,
    ResourceManager::OnLoadAssetFinishCallBack<engine::ObjectTemplate> callback) {
    // Unlike the routine above, this places no instance and does not unload the path; both are
    // left to the receiver of the callback.
    if (refusedName(sceneName)) return;
    ResourceManager::LoadAsset<engine::ObjectTemplate>(kDramasPath + sceneName + kDramaCtrlSuffix,
                                                       std::move(callback), {});
}

engine::Routine QVSceneProxy3DComponent::loadCubeMap(std::string sceneName) {
    auto row = data::CTplSceneLightingDetail::GetTpl(0, sceneName);
    // A missing row and an empty cube map field are treated alike. The default reflection may
    // itself be null, and reflection is then null too.
    if (!row || row->cubemap_set.empty()) {
        statics().reflection = statics().defaultReflection;
        co_return;
    }
    std::string path = row->cubemap_set;
    // The taker captures nothing and writes to the per-run statics, so it does not depend on a
    // component still being alive when the load ends. As it is called only on success, a failed
    // load leaves the previous reflection in place.
    CubeMapTaker take = [](std::shared_ptr<const engine::Texture> cubeMap) {
        statics().reflection = std::move(cubeMap);
    };
    co_await loadCubeMapAsset(std::move(path), std::move(take));
}

engine::Routine QVSceneProxy3DComponent::loadCubeMapAsset(std::string path, CubeMapTaker take) {
    // The whole asset path is tested here, not a scene name, because it comes from table text.
    if (refusedName(path)) co_return;
    ResourceManager::instance();  // its per-frame step drives the load
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Texture);
    if (!op) {
        engine::Log::error("LoadAsset {} Error", path);
        co_return;
    }
    co_await op;
    // This shared pointer holds the texture object on its own, which lets the path be unloaded
    // before the texture is handed on.
    auto cubeMap = op->GetAsset<engine::Texture>();
    ResourceManager::UnLoadAsset(path);
    if (!cubeMap) {
        engine::Log::error("LoadAsset {} Error", path);
        co_return;
    }
    // Calling an empty std::function would throw, so a caller may pass none and the texture is
    // simply dropped.
    if (take) take(std::move(cubeMap));
}

void QVSceneProxy3DComponent::ready() {
    for (const int16_t id : kEnvironmentEvents)
        addActionEventListener(id, {this, &QVSceneProxy3DComponent::onEnvironmentEvent});
}

void QVSceneProxy3DComponent::onEnvironmentEvent(
    foundation::QVSimulationObject*,
    const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
    foundation::QVActionEvent* event = pack.Data();
    if (event == nullptr) return;
    // The id picks the case, but the cast decides: an event whose id matches while its type does
    // not is ignored instead of being read as the wrong class.
    switch (event->Id()) {
        case SceneEventDefine::SceneSetGlassVisibleActionEvent:
            if (auto* grass = dynamic_cast<SceneSetGlassVisibleActionEvent*>(event))
                setGrassVisiable(grass->isVisible);
            break;
        case SceneEventDefine::SceneSetEffectDetailLevelEvent:
            SetEffectDetailLevel();
            break;
        case SceneEventDefine::SceneChangeLightToneActionEvent:
            // The index is resolved against the scene last given to initScene, since the event
            // carries no scene name.
            if (auto* tone = dynamic_cast<SceneChangeLightToneActionEvent*>(event))
                changeLightTone(tone->index, tone->time, currentSceneName);
            break;
        case SceneEventDefine::SceneRefreshFogPlaneActionEvent:
            refreshFogPlane();
            break;
        case SceneEventDefine::SceneEditorLigtActionEvent:
            if (auto* editor = dynamic_cast<SceneEditorLigtActionEvent*>(event))
                if (editor->LightData) applyEditorLight(*editor->LightData);
            break;
        case SceneEventDefine::SceneInitWeatherActionEvent:
            if (auto* weather = dynamic_cast<SceneInitWeatherActionEvent*>(event)) {
                // Index 1 only draws a new wind direction and starts the wind, whereas 0 also
                // finds the weather object again and redraws the lightning delay. Other values do
                // nothing.
                if (weather->Index == 1) startWindCircle();
                if (weather->Index == 0) initWeather();
            }
            break;
        case SceneEventDefine::SceneLightningActionEvent:
            if (auto* flash = dynamic_cast<SceneLightningActionEvent*>(event))
                lightning(flash->ColorData);
            break;
        default:
            break;
    }
}

void QVSceneProxy3DComponent::initScene(int sceneId, const std::string& name, bool isLoading) {
    // The engine scene has to be loaded by now, because the steps below find its objects by name
    // and tag. The name is stored first so that tone events resolve against this scene.
    currentSceneName = name;
    fx::PostFXHelper::clearAllFX();
    if (fx::ICameraCtrl* cam = camera()) cam->setTarget(nullptr, true, true);
    initSceneLightTone(sceneId, name);
    initWeather();
    instSceneFX();
    SceneDataManager::Instance().initScene(sceneId, name);
}

engine::Routine QVSceneProxy3DComponent::initSceneFx(std::string sceneId) {
    if (fx::ICameraCtrl* cam = camera()) cam->setPostProcessing(nullptr, nullptr, false);
    co_await engine::nextFrame();
}

void QVSceneProxy3DComponent::update(float deltaTime) {
    _dynimicHideTimer += deltaTime;
    // The timer restarts from zero and drops any excess, so one long frame causes a single check.
    // At 60 frames a second that is roughly one check in 45 frames, which spares walking the lists
    // every frame.
    if (_dynimicHideTimer > kDynamicHideInterval) {
        _dynimicHideTimer = 0;
        UpdateFXActive();
        UpdateGrassShow();
    }
    // This timer is armed while above zero and off at zero, the reverse of the tone and flash
    // timers below, where a negative value means idle. With 0.01 left and a frame of 0.016 it
    // drops to -0.006, flashes once and is armed again for 10 to 20 seconds.
    if (_lightningIntervalTimer > 0) {
        _lightningIntervalTimer -= deltaTime;
        if (_lightningIntervalTimer <= 0) {
            lightning(kLightningColor);
            _lightningIntervalTimer = engine::Random::shared().range(10.0f, 20.0f);
        }
    }
    // The weather object follows the camera each frame: an axis point of (10, 0, 5) puts it at
    // (10, 5.5, 5).
    if (engine::Object* weather = _cameraFX.get()) {
        if (fx::ICameraCtrl* cam = camera())
            weather->transform().setPosition(cam->getAxisPos() + glm::vec3(0, kWeatherHeight, 0));
    }
    // A tone blend and a flash both write the light, scene and ambient colours. The flash runs
    // second, so it is what shows when both are active.
    if (_lightToneTimer >= 0) updateLightTone(deltaTime);
    if (_lightningTimer >= 0) updateLightning(deltaTime);
    updateWind(deltaTime);
}

void QVSceneProxy3DComponent::endScene() {
    // The wind routine is not stopped here; it sees the flag on its next wake-up, sets one last
    // target and ends.
    _windCircle = false;
    if (engine::Object* root = _litTriggerRoot.get()) engine::Object::destroy(root);
    _litTriggerRoot = nullptr;
    // initSceneLightTone falls back to the default record only when this is null. Were it kept, a
    // next scene without a record of its own would show the old scene's tone. The cache in
    // litDataList stays.
    statics().currentLitData = nullptr;
    // With the list empty, a tone change returns early and a blend still running steps through
    // nothing.
    _lightToneLerps.clear();
    _lightningIntervalTimer = 0;
    _grassList.clear();
    _fxHighGoList.clear();
    _fxMediumGoList.clear();
    _fxBaseGoList.clear();
    _cameraFX = nullptr;
}

// ---------------------------------------------------------------- effect groups and grass

void QVSceneProxy3DComponent::instSceneFX() {
    // The lists filled below are appended to, not cleared, so endScene must run between two scenes
    // or the old entries remain. A scene without this object just has no effect groups.
    if (engine::Object* effects = engine::Object::find("Effects")) {
        _highNode = effects->findChild("H");
        _mediumNode = effects->findChild("M");
        const auto collect = [](engine::Object* node,
                                std::vector<engine::Ref<engine::Object>>& out) {
            // Any of the three group nodes may be absent; its list then gets no entries.
            if (node == nullptr) return;
            for (engine::Object* child : node->children()) out.emplace_back(child);
        };
        collect(_highNode.get(), _fxHighGoList);
        collect(_mediumNode.get(), _fxMediumGoList);
        collect(effects->findChild("D"), _fxBaseGoList);
        SetEffectDetailLevel();
    }
    const bool showGrass = data::GameSetting::Instance().showGrass;
    for (engine::Object* field : engine::Object::findAllWithTag(InteractGrassUtils::kTag)) {
        if (auto* grass = field->getBehaviour<InteractGrassUtils>()) _grassList.emplace_back(grass);
        // With grass switched off this hides the fields once, and UpdateGrassShow then returns
        // early and does not show them again.
        if (!showGrass) field->setActive(false);
    }
}

void QVSceneProxy3DComponent::SetEffectDetailLevel() {
    engine::Object* high = _highNode.get();
    engine::Object* medium = _mediumNode.get();
    // Both nodes are needed: if either is missing or gone, neither is switched.
    if (high == nullptr || medium == nullptr) return;
    const int level = data::GameSetting::Instance().effect_detail_level;
    high->setActive(level == 2);
    medium->setActive(level == 1 || level == 2);
}

void QVSceneProxy3DComponent::UpdateFXActive() {
    fx::ICameraCtrl* cam = camera();
    if (cam == nullptr) return;
    const glm::vec3 axis = cam->getAxisPos();
    const data::GameSetting& settings = data::GameSetting::Instance();
    const float range = settings.maxDisplayRange;
    const auto switchAll = [&](const std::vector<engine::Ref<engine::Object>>& list) {
        for (const auto& ref : list)
            if (engine::Object* o = ref.get()) switchByDistance(*o, axis, range);
    };
    // A group switched off by the detail level is skipped, as its parent node is inactive anyway.
    // Level 0 checks only the base list, level 1 adds the medium one and level 2 the high one.
    if (settings.effect_detail_level > 0) switchAll(_fxMediumGoList);
    if (settings.effect_detail_level > 1) switchAll(_fxHighGoList);
    switchAll(_fxBaseGoList);
}

void QVSceneProxy3DComponent::UpdateGrassShow() {
    if (!data::GameSetting::Instance().showGrass) return;
    fx::ICameraCtrl* cam = camera();
    if (cam == nullptr) return;
    const glm::vec3 axis = cam->getAxisPos();
    const float range = data::GameSetting::getGassRange();
    for (const auto& ref : _grassList) {
        InteractGrassUtils* grass = ref.get();
        if (grass == nullptr) continue;
        // Distance is measured from the field's centre, not from its object's position as for
        // effects.
        const glm::vec3 d = grass->getCenter() - axis;
        grass->object().setActive(glm::dot(d, d) < range * range);
    }
}

void QVSceneProxy3DComponent::setGrassVisiable(bool value) {
    // While the settings show grass, the next distance check decides each field's state again.
    for (const auto& ref : _grassList)
        if (InteractGrassUtils* grass = ref.get()) grass->object().setActive(value);
}

// ---------------------------------------------------------------- light tones

void QVSceneProxy3DComponent::initSceneLightTone(int sceneId, const std::string& sceneName) {
    _lightToneLerps.clear();
    // Capturing this is sound because the lerp objects holding the callback belong to this
    // component.
    const LerpTool::ApplyCall apply = [this](const LerpValue& value, const std::string& key) {
        setLightTone(value, key);
    };
    // The order is a contract with kLightToneKeys and changeLightTone: 0 to 6 are colours, 7 and 8
    // directions, 9 to 11 plain numbers. Moving one entry means changing all three places.
    for (int i = 0; i < 12; ++i) {
        const char* key = kLightToneKeys[i];
        if (i < 7)
            _lightToneLerps.push_back(std::make_unique<LerpColor>(key, apply));
        else if (i < 9)
            _lightToneLerps.push_back(std::make_unique<LerpVector3>(key, apply));
        else
            _lightToneLerps.push_back(std::make_unique<LerpFloat>(key, apply));
    }

    Statics& s = statics();
    if (auto row = data::CTplSceneLighting::GetTpl(0, sceneName)) {
        buildLitTriggers(row->lit_trigger);
        const auto tones = StringUtils::splitToInt(row->lighting, StringUtils::SEP_comma);
        // The scene's own row decides the default tone. Without one the first listed tone is used,
        // so "3,5" gives 3, and with an empty list the index from before stays.
        if (auto scene = data::CTplSceneData::GetTpl(sceneId))
            s.defaultLitIndex = scene->scene_light_id;
        else if (!tones.empty())
            s.defaultLitIndex = tones.front();
        loadSceneLightingConfig(s.defaultLitIndex, sceneName);
    }
    // Reached with no record when the scene has no lighting row or the chosen tone has no detail
    // row. The shared "Default" record is built once per run and reused by later scenes.
    if (!s.currentLitData) {
        if (!s._defaultLitData) {
            if (auto detail = data::CTplSceneLightingDetail::GetTpl(s.defaultLitIndex, "Default"))
                s._defaultLitData = std::make_shared<const SceneLightingData>(*detail);
        }
        s.currentLitData = s._defaultLitData;
    }
    if (s.currentLitData) {
        const auto tone = s.currentLitData;  // the apply may not drop it
        changeLightTone(*tone, 0);
    } else {
        engine::Log::warn("initSceneLightTone: no light tone for scene {} ({})", sceneId,
                          sceneName);
    }
}

void QVSceneProxy3DComponent::buildLitTriggers(const std::string& litTrigger) {
    engine::Object& root = engine::Object::create("LitTriggerRoot");
    // Kept so that endScene can destroy the areas' root.
    _litTriggerRoot = root.ref();
    const int layer = foundation::LayerTypeDefine::get().LIT_TRIGGER;
    for (const std::string& entry : StringUtils::splitToStr(litTrigger, StringUtils::SEP_line)) {
        const auto fields = StringUtils::splitToStr(entry, StringUtils::SEP_semicolon);
        // An entry reads tone; size x, y, z; position x, y, z; turn about y, all split by
        // semicolons. "3;4;2;6;10;0;5;90" makes a 4 by 2 by 6 box at (10, 0, 5), turned 90
        // degrees, for tone 3. A short entry is skipped alone and fields past the eighth are
        // ignored.
        if (fields.size() < 8) {
            engine::Log::warn("lit_trigger entry \"{}\": {} fields, 8 wanted", entry,
                              fields.size());
            continue;
        }
        // Field i + 1 lands in v[i], since field 0 is the tone. Text that is no number counts as 0
        // and does not discard the entry.
        float v[7];
        for (int i = 0; i < 7; ++i)
            if (!StringUtils::parseFloat(fields[static_cast<std::size_t>(i) + 1], v[i])) v[i] = 0;
        int32_t tone = 0;
        // An unreadable tone becomes 0, which loadSceneLightingConfig takes as the scene's
        // default.
        if (!StringUtils::parseInt32(fields[0], tone)) tone = 0;

        engine::Object& area = engine::Object::create(fields[0], &root);
        area.setLayer(layer);
        area.transform().setLocalPosition({v[3], v[4], v[5]});
        area.transform().setLocalEulerAngles({0, v[6], 0});
        auto& box = area.addBehaviour<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {v[0], v[1], v[2]};
        area.addBehaviour<LitArea>().litIndex = tone;
    }
}

void QVSceneProxy3DComponent::loadSceneLightingConfig(int index, const std::string& sceneName) {
    Statics& s = statics();
    // Replaced before the key is built, so that 0 and the default index share one cache entry:
    // with default 3, both give "3Town" for the scene "Town".
    if (index == 0) index = s.defaultLitIndex;
    const std::string key = litKey(index, sceneName);
    auto it = s.litDataList.find(key);
    // Only records that were found are cached; a missing row is looked up again on the next
    // request.
    if (it == s.litDataList.end()) {
        if (auto detail = data::CTplSceneLightingDetail::GetTpl(index, sceneName))
            it = s.litDataList.emplace(key, std::make_shared<const SceneLightingData>(*detail))
                     .first;
    }
    if (it != s.litDataList.end()) s.currentLitData = it->second;
}

void QVSceneProxy3DComponent::changeLightTone(int index, float time, const std::string& sceneName) {
    loadSceneLightingConfig(index, sceneName);
    // When the index has no row, the record that was already current is applied again over the
    // given time.
    if (const auto tone = statics().currentLitData) changeLightTone(*tone, time);
}

void QVSceneProxy3DComponent::changeLightTone(const SceneLightingData& data, float time) {
    _lightToneTime = time;
    // Time 0 leaves the timer idle because the values are applied at once below; any other time
    // starts it at 0 for update() to advance.
    _lightToneTimer = time == 0 ? -1.0f : 0.0f;
    if (_lightToneLerps.size() != 12) return;  // no scene set up
    const bool now = time == 0;
    const auto init = [&](std::size_t i, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The value's own type selects the lerp class to cast to. A call below that disagrees with
        // the kind created at that position throws, so a mix-up between the two lists shows at
        // once.
        auto* lerp = dynamic_cast<LerpOf<T>*>(_lightToneLerps[i].get());
        if (lerp == nullptr) throw std::logic_error("changeLightTone: a value of the wrong kind");
        lerp->init(value, now);
    };
    init(0, data.lightColor);
    init(1, data.sideColor);
    init(2, data.ambineColor);
    init(3, data.sceneColor);
    init(4, data.skyColor);
    init(5, data.fogColor);
    init(6, data.shadowColor);
    init(7, data.lightDir);
    init(8, data.sideDir);
    init(9, data.fogStart);
    init(10, data.fogEnd);
    init(11, data.farClipPlane);
}

void QVSceneProxy3DComponent::updateLightTone(float deltaTime) {
    _lightToneTimer += deltaTime;
    // The end is tested before dividing, so below this point the blend time is greater than the
    // timer, and the scale stays under 1 with no division by zero. After 0.5 of 2 seconds the
    // scale is 0.25.
    if (_lightToneTime <= _lightToneTimer) {
        for (const auto& lerp : _lightToneLerps) lerp->apply();
        _lightToneTimer = -1;
        return;
    }
    const float scale = _lightToneTimer / _lightToneTime;
    for (const auto& lerp : _lightToneLerps) lerp->lerp(scale);
}

void QVSceneProxy3DComponent::setLightTone(const LerpValue& value, const std::string& key) {
    using engine::Shader;
    const auto colour = [&] { return std::get<glm::vec4>(value); };
    const auto number = [&] { return std::get<float>(value); };
    // A zero direction stays zero instead of turning into NaN through a division by 0. (0, 3, 4)
    // becomes (0, 0.6, 0.8).
    const auto normalised = [&] {
        const glm::vec3 d = std::get<glm::vec3>(value);
        const float length = glm::length(d);
        return length > 0 ? d / length : glm::vec3(0.0f);
    };
    try {
        if (key == "light_color") {
            // Stored as well as pushed, because a flash overwrites the shader global and needs
            // this colour to return to. The ambient and scene colours are kept for the same
            // reason.
            _dirLight = intensified(colour());
            Shader::SetGlobalColor("_g_LightColor", _dirLight);
        } else if (key == "light_dir") {
            const glm::vec3 n = normalised();
            Shader::SetGlobalVector("_g_LightDir", glm::vec4(n, 0.0f));
            statics().lightDir = n;
            if (fx::ShadowHelper::isEnableShadow()) fx::ShadowHelper::setLightDir(-n);
        } else if (key == "side_color") {
            Shader::SetGlobalColor("_g_BackLightColor", colour());
        } else if (key == "side_dir") {
            Shader::SetGlobalVector("_g_BackLightDir", glm::vec4(normalised(), 0.0f));
        } else if (key == "amb_color") {
            _amLight = colour();
            Shader::SetGlobalColor("_g_AmbientColor", _amLight);
        } else if (key == "scene_color") {
            _sceneLight = intensified(colour());
            Shader::SetGlobalColor("_g_SceneColor", _sceneLight);
        } else if (key == "sky_color") {
            _skyLight = intensified(colour());
            Shader::SetGlobalColor("_g_skyColor", _skyLight);
        } else if (key == "fog_color") {
            // The fog colour also goes to the skybox or, without one, to the main camera's
            // background, so the backdrop matches the fog.
            engine::RenderSettings& render = engine::RenderSettings::current();
            render.fogColor = colour();
            if (render.skybox)
                render.skybox->setColor("_FogColor", render.fogColor);
            else if (engine::Camera* main = engine::Camera::main())
                main->backgroundColor = render.fogColor;
        } else if (key == "fog_start") {
            engine::RenderSettings::current().fogStartDistance = number();
        } else if (key == "fog_end") {
            engine::RenderSettings::current().fogEndDistance = number();
        } else if (key == "far_clip_plane") {
            const float far = number();
            if (fx::ICameraCtrl* cam = camera()) cam->cam_far_plane(far);
            data::GameSetting::setMaxClip();
        } else if (key == "shadow_color") {
            // The shadow helper gets the inverse on all four channels: (0.2, 0.3, 0.4, 1) is
            // passed as (0.8, 0.7, 0.6, 0).
            if (fx::ShadowHelper::isEnableShadow())
                fx::ShadowHelper::setColor(glm::vec4(1.0f) - colour());
        }
    } catch (const std::bad_variant_access&) {
        throw std::logic_error("setLightTone: a value of the wrong kind for " + key);
    }
}

void QVSceneProxy3DComponent::refreshFogPlane() {
    const auto tone = statics().currentLitData;
    if (!tone) return;
    float fogEnd = tone->fogEnd;
    // A record's fog end of 300 with a far plane of 200 pushes 200. The record itself is
    // unchanged, so a later refresh with a farther plane can go back up to 300.
    if (fx::ICameraCtrl* cam = camera()) fogEnd = std::min(cam->cam_far_plane(), fogEnd);
    setLightTone(fogEnd, "fog_end");
}

void QVSceneProxy3DComponent::applyEditorLight(const SceneLightingData& data) {
    // Nothing is pushed to the shaders here; the light, scene and ambient colours come into view
    // when the last phase of a flash blends back to them.
    _dirLight = intensified(data.lightColor);
    _sceneLight = intensified(data.sceneColor);
    _skyLight = intensified(data.skyColor);
    _amLight = data.ambineColor;
}

// ---------------------------------------------------------------- lightning, weather, wind

void QVSceneProxy3DComponent::initWeather() {
    _cameraFX = engine::Object::findWithTag("Weather");
    // Only a scene with a weather object gets automatic flashes.
    if (_cameraFX) _lightningIntervalTimer = engine::Random::shared().range(10.0f, 20.0f);
    startWindCircle();
}

void QVSceneProxy3DComponent::lightning(glm::vec4 colour) {
    SceneBase* host = ParentT();
    if (host == nullptr) return;
    // All steps are started together and each waits for its own delay, then overwrites the shared
    // flash fields. A flash is a pair: a jump to the peak (phase 0), then a fade to the dark
    // colour (phase 1).
    host->startRoutine(lightningStep(0.0f, 4, 0.0f, 0, colour));
    host->startRoutine(lightningStep(0.03f, 4, 0.08f, 1, colour));
    // d is the delay of the latest fade step, from which the following steps are timed. With no
    // extra flash the closing step starts at 0.13 seconds; with both, the third pair starts at
    // 0.28 and 0.33 and the closing step at 0.43.
    float d = 0.03f;
    if (foundation::MathUtils::getChance(0.5f)) {
        host->startRoutine(lightningStep(0.13f, 4, 0.0f, 0, colour));
        host->startRoutine(lightningStep(0.18f, 4, 0.09f, 1, colour));
        d = 0.18f;
    }
    if (foundation::MathUtils::getChance(0.5f)) {
        host->startRoutine(lightningStep(d + 0.1f, 4, 0.0f, 0, colour));
        host->startRoutine(lightningStep(d + 0.15f, 4, 0.08f, 1, colour));
        d += 0.15f;
    }
    // Power 0 makes the flash colour black, so this step raises the light from black back to the
    // stored tone over 0.2 seconds. Without it the scene would stay at the dark colour.
    host->startRoutine(lightningStep(d + 0.1f, 0, 0.2f, 2, colour));
}

engine::Routine QVSceneProxy3DComponent::lightningStep(float delay, float power, float time,
                                                       int phase, glm::vec4 colour) {
    co_await engine::waitSeconds(delay);
    _lightingPhase = phase;
    _lightning = colour * power;
    _lightningTime = time;
    // Setting the timer to 0 is what makes update() start drawing this step.
    _lightningTimer = 0;
}

void QVSceneProxy3DComponent::updateLightning(float deltaTime) {
    _lightningTimer += deltaTime;
    // A step of length 0 always ends here on its first frame, so it jumps straight to its final
    // colour and the division below is not reached with 0. The shaders keep that colour until the
    // next step begins.
    if (_lightningTime <= _lightningTimer) {
        _lightningTimer = -1;
        showLightning(1);
    } else {
        showLightning(_lightningTimer / _lightningTime);
    }
}

void QVSceneProxy3DComponent::showLightning(float scale) {
    const auto blend = [](const glm::vec4& from, const glm::vec4& to, float t) {
        return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    };
    glm::vec4 light, sceneColour, ambient;
    switch (_lightingPhase) {
        case 0:
            light = sceneColour = ambient = blend(_lightningBlack, _lightning, scale);
            break;
        case 1:
            // Runs from the flash down to the dark colour: with red at 3.6 and dark at 0.25,
            // halfway gives 1.925.
            light = sceneColour = ambient = blend(_lightningBlack, _lightning, 1 - scale);
            break;
        default:
            // Each global returns to its own stored base colour, unlike the first two phases,
            // which give all three the same one.
            light = blend(_dirLight, _lightning, 1 - scale);
            sceneColour = blend(_sceneLight, _lightning, 1 - scale);
            ambient = blend(_amLight, _lightning, 1 - scale);
            break;
    }
    engine::Shader::SetGlobalColor("_g_LightColor", light);
    engine::Shader::SetGlobalColor("_g_SceneColor", sceneColour);
    engine::Shader::SetGlobalColor("_g_AmbientColor", ambient);
}

void QVSceneProxy3DComponent::startWindCircle() {
    SceneBase* host = ParentT();
    if (host == nullptr) return;
    engine::Random& random = engine::Random::shared();
    const float x = random.range(-1.0f, 1.0f);
    const float y = random.range(-1.0f, 1.0f);
    _windDir = {x, y};
    // Set before the routine starts, since its loop ends as soon as it finds the flag false.
    _windCircle = true;
    host->startRoutine(windCircleSteps());
}

engine::Routine QVSceneProxy3DComponent::windCircleSteps() {
    float delay = 0;
    for (;;) {
        co_await engine::waitSeconds(delay);
        // The direction stays fixed while each gust draws a new strength: (0.6, -0.4) with 0.5
        // gives x 0.3 and z -0.2. The first gust comes without a delay, later ones after 1 to 10
        // seconds.
        const float r = engine::Random::shared().range(0.0f, 0.7f);
        wind(glm::vec4(_windDir.x * r, 1.0f, _windDir.y * r, 100.0f), 1.0f);
        if (!_windCircle) co_return;
        delay = engine::Random::shared().range(1.0f, 10.0f);
    }
}

void QVSceneProxy3DComponent::wind(glm::vec4 value, float damp) {
    // Only the target changes here; updateWind moves the current value towards it, so a new gust
    // does not jump.
    _nextWindValue = value;
    _windDamp = damp;
}

void QVSceneProxy3DComponent::updateWind(float deltaTime) {
    const glm::vec4 gap = _nextWindValue - _curWindValue;
    // The blend never lands exactly on the target: close enough counts as there, and a
    // step too small to move the value any further lands on it.
    if (glm::dot(gap, gap) < 1e-10f) return;
    // The damp is the share of the gap closed per second: 1 with a frame of 0.02 closes 2 percent.
    // The clamp keeps a long frame from overshooting the target.
    const float t = std::clamp(_windDamp * deltaTime, 0.0f, 1.0f);
    const glm::vec4 moved = _curWindValue + gap * t;
    _curWindValue = moved == _curWindValue && t > 0 ? _nextWindValue : moved;
    // The division works on a copy, because the next blend must start from the undivided value.
    // With x 0.3 and z 0.4 the flat length is 0.5, so a y of 1 is sent as 2; with no flat wind y
    // is sent as it is.
    glm::vec4 shown = _curWindValue;
    const float flat = std::sqrt(shown.x * shown.x + shown.z * shown.z);
    if (flat > 0) shown.y /= flat;
    engine::Shader::SetGlobalColor("_g_WindDir", shown);
}

}  // namespace scene
