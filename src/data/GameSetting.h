#pragma once

#include <string>

namespace data {

// The graphics, display and sound settings as process-wide values (one set per runtime,
// reached through Instance). The player's choices live only in the engine's persisted
// integer preferences under the keys beginning "System_Setting_"; they are read with fixed
// defaults and never written here. Main thread only.
class GameSetting {
public:
    static GameSetting& Instance();

    float gravity = 20;
    int fps = 30;
    int max_player_display = 20;
    float sound_music_vol = 0.5f;
    float sound_fx_vol = 1;
    int cameraHeight = 30;
    float time_scale = 1;
    int actor_shader_level = 1;
    int effect_detail_level = 2;
    bool otherEffectDetail = true;
    bool sceneInteract = true;
    bool showGrass = true;
    float maxDisplayGrassRange = 16;
    float maxDisplayRange = 40;
    float maxDisplayRangeNpc = 30;
    int maxHitEffectNumber = 5;
    float quickCollectRange = 5;
    bool wingShow = true;
    bool equipShow = true;
    bool partnerShow = true;
    bool monsterShow = true;
    bool othersEffectShow = true;
    bool BossEffectShow = true;
    bool othersTitleShow = true;
    bool HideOtherNamePad = false;
    int GraphicLevel = 3;
    bool AutoSettingGL = true;
    int AutoSettingMinFps = 15;
    float AutoSettingInterval = 5;
    int _originResX = 0;
    int _originResY = 0;
    float _scale = 1;
    int CameraMode = 3;

    static void applyDefaultSetting();
    static void applyDeviceSetting();
    static void applyGameSetting(bool force);
    static void setCameraMode();
    static float getGassRange();
    static float setMaxClip();
    static void setGameResolution(float scale);
    static void setGrass(bool value);
    static void setActorVisualLevel(int level);
    static void setDynamicShadow(bool value, int level);
    static void setTmpHideAllActor();
    static void restoreActorShowSetting();
    static void setAutoGraphicSettingState(bool state);
    static void setAutoSettingConfig(float interval, short fpsValue);
    static void SetHideOtherNamePadFlag(bool state);
    // After a display flag changed: the actors in view of the current scene follow it (the
    // limit on shown other players, monsters, pets, companions).
    static void setMaxPlayerShow();
    static void setMonsterShow();
    static void setPartnerShow();
    static void setShenqiShow();

private:
    // One row of the quality table (levels 3, 2, 1).
    struct QualityRow;
    static void applyQualityRow(const QualityRow& row);
    // The stored integer preference, or `defaultValue` when absent (or without preferences).
    static int pref(const std::string& key, int defaultValue);
};

}  // namespace data
