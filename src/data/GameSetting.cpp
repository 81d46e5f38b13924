#include "data/GameSetting.h"

#include <cmath>
#include <functional>

#include "actor/AbstractActor.h"
#include "actor/QVAOIComponent.h"
#include "control/IControlPanel.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "foundation/Global.h"
#include "foundation/LayerTypeDefine.h"
#include "fx/ICameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "fx/ShadowHelper.h"
#include "fx/SoundFxManager.h"
#include "net/QVGameContext.h"
#include "scene/IWaterReflect.h"
#include "scene/SceneRefreshFogPlaneActionEvent.h"
#include "scene/SceneSetEffectDetailLevel.h"
#include "scene/SceneSetGlassVisibleActionEvent.h"
#include "ui/AbstractControlFactory.h"

namespace data {

namespace {

fx::ICameraCtrl* camera() {
    auto* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}
control::IControlPanel* controlPanel() {
    auto* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetControlPanel() : nullptr;
}
void setWaterReflection(bool value) {
    auto* factory = ui::AbstractControlFactory::Instance();
    if (scene::IWaterReflect* water = factory ? factory->GetWaterReflect() : nullptr)
        water->SetActiveRT(value);
}
constexpr const char* kFancyStuff = "_FANCY_STUFF";
constexpr const char* kFancyStuffC = "_FANCY_STUFF_C";
void setKeyword(const char* keyword, bool enabled) {
    if (enabled)
        engine::Shader::EnableKeyword(keyword);
    else
        engine::Shader::DisableKeyword(keyword);
}
void setReflectCull(int mask) {
    if (fx::ICameraCtrl* cam = camera()) cam->setReflectCull(mask);
}
// Offers a local event to the hero, the current scene and the context in turn.
void offer(foundation::QVActionEvent& event) {
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(event);
}
void refreshFogPlane() {
    scene::SceneRefreshFogPlaneActionEvent event;
    offer(event);
}

// The frame clock's rate is the engine's target frame rate; it is set before the clock
// exists too.
void setTargetFrameRate(int rate) {
    engine::Runtime::current().time().setTargetFrameRate(rate);
}

// Every actor of the current scene's area-of-interest list.
void eachActorInView(const std::function<void(actor::AbstractActor&)>& call) {
    if (actor::QVAOIComponent* aoi = actor::QVAOIComponent::current()) aoi->lookupActors(call);
}

}  // namespace

// The mask a row gives to the camera's reflection cull.
enum class CullMask { WaterReflection, Scene, None };

struct GameSetting::QualityRow {
    int maxHitEffectNumber;
    int effect_detail_level;
    int actorVisualLevel;
    bool fancyStuff;   // keyword "_FANCY_STUFF"
    bool fancyStuffC;  // keyword "_FANCY_STUFF_C"
    bool grass;
    bool postFX;
    bool sceneInteract;
    bool waterReflection;
    CullMask cullMask;
    int fps;
};

GameSetting& GameSetting::Instance() {
    return engine::Runtime::current().singleton<GameSetting>();
}

int GameSetting::pref(const std::string& key, int defaultValue) {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    const engine::Preferences* prefs = runtime ? runtime->find<engine::Preferences>() : nullptr;
    return prefs ? prefs->getInt(key, defaultValue) : defaultValue;
}

void GameSetting::applyDefaultSetting() {
    GameSetting& s = Instance();
    s.effect_detail_level = 2;
    setActorVisualLevel(2);
    engine::Shader::EnableKeyword(kFancyStuff);
    engine::Shader::EnableKeyword(kFancyStuffC);
    setGameResolution(1);
    setGrass(true);
    setDynamicShadow(false, 0);
    fx::PostFXHelper::setEnablePostFX(true);
    s.sceneInteract = true;
    setWaterReflection(true);
    setReflectCull(foundation::LayerTypeDefine::get().waterRefLayerMask);
    refreshFogPlane();
    setTargetFrameRate(30);
    if (fx::ICameraCtrl* cam = camera()) {
        cam->setHDR(true);
        cam->setPostFX(true);
        cam->setAntiAliasing(true);
    }
}

void GameSetting::applyDeviceSetting() {
    engine::Screen::shared().sleepTimeout = engine::Screen::kNeverSleep;
}

void GameSetting::applyQualityRow(const QualityRow& row) {
    GameSetting& s = Instance();
    s.maxHitEffectNumber = row.maxHitEffectNumber;
    s.effect_detail_level = row.effect_detail_level;
    setActorVisualLevel(row.actorVisualLevel);
    setKeyword(kFancyStuff, row.fancyStuff);
    setKeyword(kFancyStuffC, row.fancyStuffC);
    setGameResolution(1);
    setGrass(row.grass);
    setDynamicShadow(false, 0);
    fx::PostFXHelper::setEnablePostFX(row.postFX);
    s.sceneInteract = row.sceneInteract;
    setWaterReflection(row.waterReflection);
    const auto& layers = foundation::LayerTypeDefine::get();
    switch (row.cullMask) {
        case CullMask::WaterReflection:
            setReflectCull(layers.waterRefLayerMask);
            break;
        case CullMask::Scene:
            setReflectCull(layers.sceneLayerMask);
            break;
        case CullMask::None:
            setReflectCull(0);
            break;
    }
    refreshFogPlane();
    s.fps = row.fps;
    setTargetFrameRate(row.fps);
}

void GameSetting::applyGameSetting(bool force) {
    GameSetting& s = Instance();
    s.AutoSettingGL = true;
    setCameraMode();

    static const QualityRow rows[] = {
        // level 1, 2, 3
        {0, 0, 0, false, false, false, false, false, false, CullMask::None, 30},
        {3, 1, 1, false, true, true, false, true, true, CullMask::Scene, 35},
        {5, 2, 2, true, true, true, true, true, true, CullMask::WaterReflection, 35},
    };
    const int level = pref("System_Setting_graphicSetting", 3);
    if (level != s.GraphicLevel || force) {
        s.GraphicLevel = level;
        if (level >= 1 && level <= 3) applyQualityRow(rows[level - 1]);
    }
    scene::SceneSetEffectDetailLevel detail;
    offer(detail);
    setMaxClip();

    s.max_player_display = pref("System_Setting_maxPlayerNum", 15);
    if (pref("System_Setting_maskOtherPlayer", 0) == 1) s.max_player_display = 0;
    s.othersEffectShow = pref("System_Setting_maskOthersEffect", 1) == 0;
    s.BossEffectShow = pref("System_Setting_maskBossEffect", 0) == 0;
    s.othersTitleShow = pref("System_Setting_maskOthersTitle", 0) == 0;
    s.monsterShow = pref("System_Setting_maskNormalMonster", 0) == 0;
    s.partnerShow = pref("System_Setting_maskOthersPartner", 0) == 0;
    s.wingShow = pref("System_Setting_maskOthersWing", 0) == 0;
    s.equipShow = pref("System_Setting_maskOthersShenqi", 0) == 0;

    const bool shake = pref("System_Setting_maskShakeScreen", 0) == 0;
    if (fx::ICameraCtrl* cam = camera()) cam->SetShake(shake);

    s.sound_music_vol = static_cast<float>(pref("System_Setting_enableMusic", 30)) / 100.0f;
    fx::SoundFxManager::setMusicVol(s.sound_music_vol);
    s.sound_fx_vol = static_cast<float>(pref("System_Setting_enableSound", 1));
    s.cameraHeight = pref("System_Setting_cameraHeight", 30);

    // The actors already present take the display settings just read.
    setMaxPlayerShow();
    setPartnerShow();
    setMonsterShow();
    setShenqiShow();

    const bool hdr = pref("System_Setting_HDR", 0) != 0;
    const bool bloom = pref("System_Setting_BLOOM", 0) != 0;
    const bool anti = pref("System_Setting_Anti", 0) != 0;
    if (fx::ICameraCtrl* cam = camera()) {
        cam->setHDR(hdr);
        cam->setPostFX(bloom);
        cam->setAntiAliasing(anti);
    }
}

void GameSetting::setCameraMode() {
    GameSetting& s = Instance();
    const int mode = pref("System_Setting_cameraModeSetting", 3);
    control::IControlPanel* panel = controlPanel();
    if (!panel || mode == s.CameraMode) return;
    s.CameraMode = mode;
    fx::ICameraCtrl* cam = camera();
    switch (mode) {
        case 3:
            panel->setEnablePan(true, true);
            break;
        case 2:
            panel->setEnablePan(true, false);
            break;
        case 1:
            panel->setEnablePan(false, true);
            if (cam) cam->horAngle(cam->cam_hor_angle());
            break;
        default:
            break;
    }
    if (cam) cam->angle(36);
}

float GameSetting::getGassRange() {
    const GameSetting& s = Instance();
    switch (s.CameraMode) {
        case 2:
            return s.maxDisplayGrassRange * 2;
        case 3:
            return s.maxDisplayGrassRange * 3;
        default:
            return s.maxDisplayGrassRange;
    }
}

float GameSetting::setMaxClip() {
    const GameSetting& s = Instance();
    fx::ICameraCtrl* cam = camera();
    if (!cam) return 0;  // no camera, no clip distance
    float farPlane = cam->cam_far_plane();
    if (s.GraphicLevel == 2) farPlane *= 0.75f;
    if (s.GraphicLevel == 1) farPlane *= 0.5f;
    if (farPlane < 0.1f) engine::Log::error("setMaxClip far_plane is too small ");
    cam->setClip(farPlane, false);
    return farPlane;
}

void GameSetting::setGameResolution(float scale) {
    GameSetting& s = Instance();
    engine::Screen& screen = engine::Screen::shared();
    if (s._originResX == 0) s._originResX = screen.width;
    if (s._originResY == 0) s._originResY = screen.height;
    if (scale == s._scale) return;
    s._scale = scale;
    screen.setResolution(static_cast<int>(static_cast<float>(s._originResX) * scale),
                         static_cast<int>(static_cast<float>(s._originResY) * scale));
}

void GameSetting::setGrass(bool value) {
    GameSetting& s = Instance();
    if (value != s.showGrass) {
        scene::SceneSetGlassVisibleActionEvent event;
        event.isVisible = value;
        offer(event);
    }
    s.showGrass = value;
}

void GameSetting::setActorVisualLevel(int level) {
    GameSetting& s = Instance();
    if (level == 0 ||
        foundation::Global::Instance().gameMode == foundation::Global::GameMode::Editor ||
        s.actor_shader_level == level)
        return;
    if (level != 1 && level != 2) return;
    s.actor_shader_level = level;
    eachActorInView([](actor::AbstractActor& a) { a.updateShaderFeature(0); });
}

void GameSetting::setDynamicShadow(bool value, int level) {
    if (value) {
        if (!fx::ShadowHelper::isEnableShadow()) {
            fx::ShadowHelper::simpleInit(8, 20);
            fx::ShadowHelper::setEnableShadow(true);
            eachActorInView([](actor::AbstractActor& a) { a.disposeShadow(); });
        }
        if (level == 2) {
            fx::ShadowHelper::changeRTSize(256);
            fx::ShadowHelper::setSoftShadow(false);
        } else if (level == 1) {
            fx::ShadowHelper::changeRTSize(1024);
            fx::ShadowHelper::setSoftShadow(true);
        }
        return;
    }
    if (!fx::ShadowHelper::isEnableShadow()) return;
    fx::ShadowHelper::disable();
    fx::ShadowHelper::setEnableShadow(false);
    eachActorInView([](actor::AbstractActor& a) { a.initQuadShadow(); });
}

void GameSetting::setTmpHideAllActor() {
    GameSetting& s = Instance();
    s.monsterShow = false;
    s.partnerShow = false;
    s.max_player_display = 0;
}

void GameSetting::restoreActorShowSetting() {
    GameSetting& s = Instance();
    s.monsterShow = pref("System_Setting_maskNormalMonster", 0) == 0;
    s.partnerShow = pref("System_Setting_maskOthersPartner", 0) == 0;
    s.max_player_display = pref("System_Setting_maxPlayerNum", 15);
    if (pref("System_Setting_maskOtherPlayer", 0) == 1) s.max_player_display = 0;
}

void GameSetting::setAutoGraphicSettingState(bool state) {
    Instance().AutoSettingGL = state;
}

void GameSetting::setAutoSettingConfig(float interval, short fpsValue) {
    GameSetting& s = Instance();
    s.AutoSettingInterval = interval;
    s.AutoSettingMinFps = fpsValue;
}

void GameSetting::SetHideOtherNamePadFlag(bool state) {
    Instance().HideOtherNamePad = state;
}

void GameSetting::setMaxPlayerShow() {
    if (actor::QVAOIComponent* aoi = actor::QVAOIComponent::current()) aoi->setMaxPlayerShow();
}

void GameSetting::setMonsterShow() {
    if (actor::QVAOIComponent* aoi = actor::QVAOIComponent::current()) aoi->setMonsterShow();
}

void GameSetting::setPartnerShow() {
    if (actor::QVAOIComponent* aoi = actor::QVAOIComponent::current()) aoi->setPartnerShow();
}

void GameSetting::setShenqiShow() {
    if (actor::QVAOIComponent* aoi = actor::QVAOIComponent::current()) aoi->setShenqiShow();
}

}  // namespace data
