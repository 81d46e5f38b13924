/*
 * Runs the static functions of GameSetting against fakes and checks what they store and whom they
 * call. The fixture installs a fake control factory, post effects and shadows, plus listeners on
 * the current scene, and they all write text lines into one shared Journal. A typical test writes
 * stored preferences through prefs, calls a setting function, then compares the settings object,
 * the engine state and the journal. The fixture has to be set up first, because the settings reach
 * their collaborators through global access points. Quality levels, camera modes and shadow
 * requests are tables of cases, one test per row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/IControlPanel.h"
#include "data/GameSetting.h"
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
#include "scene/AbstractScene.h"
#include "scene/IWaterReflect.h"
#include "scene/LevelManager.h"
#include "scene/SceneRefreshFogPlaneActionEvent.h"
#include "scene/SceneSetEffectDetailLevel.h"
#include "scene/SceneSetGlassVisibleActionEvent.h"
#include "ui/AbstractControlFactory.h"

namespace {

using data::GameSetting;

// Records every call the settings make on the camera, the control panel, the water
// reflection, the post effects and the shadows, as "name(args)".
struct Journal {
    // Lines stand in call order across all the fakes, so comparing the whole vector checks the
    // order and also that no further call was made.
    std::vector<std::string> calls;
    // Matches the complete line, arguments included: has("setHDR(true)") is not satisfied by
    // "setHDR(false)".
    bool has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Counts the lines that start with the prefix. rfind with position 0 can match only at the
    // front, and the comparison adds 0 or 1. A bare name such as "setEnablePostFX" therefore
    // counts the call whatever its argument was.
    std::size_t count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

std::string b(bool v) {
    return v ? "true" : "false";
}

// Setters write a journal line, while the two getters answer from fixed or preset values and leave
// no trace, so reading the camera never disturbs an expected call list.
struct FakeCamera : fx::ICameraCtrl {
    explicit FakeCamera(Journal& j) : journal(j) {}
    void angle(float value) override { journal.calls.push_back("angle(" + num(value) + ")"); }
    void horAngle(float value) override { journal.calls.push_back("horAngle(" + num(value) + ")"); }
    // The same 45 appears as "horAngle(4500)" in the expected calls of the Fixed camera mode.
    float cam_hor_angle() const override { return 45; }
    float cam_far_plane() const override { return farPlane; }
    void setClip(float dis, bool origin) override {
        journal.calls.push_back("setClip(" + num(dis) + "," + b(origin) + ")");
    }
    void setReflectCull(int mask) override {
        journal.calls.push_back("setReflectCull(" + std::to_string(mask) + ")");
    }
    void SetShake(bool shake) override { journal.calls.push_back("SetShake(" + b(shake) + ")"); }
    void setHDR(bool v) override { journal.calls.push_back("setHDR(" + b(v) + ")"); }
    void setPostFX(bool v) override { journal.calls.push_back("setPostFX(" + b(v) + ")"); }
    void setAntiAliasing(bool v) override {
        journal.calls.push_back("setAntiAliasing(" + b(v) + ")");
    }
    // Writes a float as whole hundredths, which keeps the expected strings free of decimals: 36
    // becomes "3600" and 0.05 becomes "5". The cast cuts off toward zero, so digits beyond the
    // second decimal are lost.
    static std::string num(float v) { return std::to_string(static_cast<int>(v * 100)); }
    Journal& journal;
    // Base of the clip distances expected below: 200 recorded in hundredths is 20000, three
    // quarters of it 15000 and half of it 10000. A test may change it before the call.
    float farPlane = 200;
};

struct FakePanel : control::IControlPanel {
    explicit FakePanel(Journal& j) : journal(j) {}
    void setEnablePan(bool value, bool rotate) override {
        journal.calls.push_back("setEnablePan(" + b(value) + "," + b(rotate) + ")");
    }
    Journal& journal;
};

struct FakeWater : scene::IWaterReflect {
    explicit FakeWater(Journal& j) : journal(j) {}
    void SetActiveRT(bool value) override {
        journal.calls.push_back("SetActiveRT(" + b(value) + ")");
    }
    Journal& journal;
};

// Owns the camera, panel and water fakes by value and hands out plain pointers to them, which stay
// valid only as long as the factory does. The two flags are read at each request, so a test can
// take the panel or camera away and give it back between two calls.
struct FakeFactory : ui::AbstractControlFactory {
    explicit FakeFactory(Journal& j) : camera(j), panel(j), water(j) {}
    control::IControlPanel* GetControlPanel() override { return withPanel ? &panel : nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return withCamera ? &camera : nullptr; }
    scene::IWaterReflect* GetWaterReflect() override { return &water; }
    FakeCamera camera;
    FakePanel panel;
    FakeWater water;
    bool withPanel = true;
    bool withCamera = true;
};

struct FakePostFX : fx::PostFXImplement {
    explicit FakePostFX(Journal& j) : journal(j) {}
    void setEnablePostFX(bool value) override {
        journal.calls.push_back("setEnablePostFX(" + b(value) + ")");
    }
    Journal& journal;
};

// The one fake with state that steers the code under test: the enabled flag answers
// isEnableShadow, and a test presets it to choose between starting, resizing and stopping.
struct FakeShadow : fx::ShadowImplement {
    explicit FakeShadow(Journal& j) : journal(j) {}
    void simpleInit(float size, float height) override {
        journal.calls.push_back("simpleInit(" + std::to_string(static_cast<int>(size)) + "," +
                                std::to_string(static_cast<int>(height)) + ")");
    }
    // Only records the call; the enabled flag changes in setEnableShadow alone, so the expected
    // lists need both lines when shadows stop.
    void disable() override { journal.calls.push_back("disable()"); }
    void changeRTSize(int size) override {
        journal.calls.push_back("changeRTSize(" + std::to_string(size) + ")");
    }
    bool isEnableShadow() override { return enabled; }
    void setEnableShadow(bool value) override {
        enabled = value;
        journal.calls.push_back("setEnableShadow(" + b(value) + ")");
    }
    void setSoftShadow(bool value) override {
        journal.calls.push_back("setSoftShadow(" + b(value) + ")");
    }
    Journal& journal;
    bool enabled = false;
};

class GameSettingTest : public ::testing::Test {
protected:
    // Builds the whole environment before the test body runs. The fakes are handed over as shared
    // pointers, and the factory and shadow are also kept as members so that tests can change their
    // flags later.
    GameSettingTest() {
        // The seed and the test name keep the directories of different tests apart. For a
        // parameterised test the name contains a slash, as in "StartStopAndResize/Stop", which
        // adds a level to the path; that is why create_directories is used below.
        dir = std::filesystem::temp_directory_path() /
              ("gamesetting-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left by an earlier run is deleted first, since a leftover preference would
        // break the tests that expect defaults for absent keys.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The runtime owns the Preferences object and prefs only points to it, so the pointer must
        // not be used once a test has called runtime.reset for that type.
        prefs = &runtime.emplace<engine::Preferences>(dir.string());
        factory = std::make_shared<FakeFactory>(journal);
        ui::AbstractControlFactory::setInstance(factory);
        fx::PostFXHelper::Implement(std::make_shared<FakePostFX>(journal));
        shadow = std::make_shared<FakeShadow>(journal);
        fx::ShadowHelper::Implemenet(shadow);
        // A copy of the shared screen state, which the destructor writes back because some tests
        // change the resolution or the sleep timeout.
        screen = engine::Screen::shared();
        // The current scene takes the local events that the settings offer.
        using Handler = foundation::QVSimulationObject::ActionHandler;
        using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
        auto& scene = scene::LevelManager::Instance().curScene();
        // The handlers capture this and write to the same journal as the fakes, so scene events
        // and direct calls can be compared in one ordered list. An event of an unexpected type
        // makes the cast return null and is recorded as false.
        scene.addActionEventListener(
            scene::SceneSetGlassVisibleActionEvent::kId,
            Handler::fromCallable([this](foundation::QVSimulationObject*, const Pack& pack) {
                auto* e = dynamic_cast<scene::SceneSetGlassVisibleActionEvent*>(pack.Data());
                journal.calls.push_back("SceneSetGlassVisible(" + b(e && e->isVisible) + ")");
            }));
        scene.addActionEventListener(
            scene::SceneRefreshFogPlaneActionEvent::kId,
            Handler::fromCallable([this](foundation::QVSimulationObject*, const Pack&) {
                journal.calls.push_back("SceneRefreshFogPlane()");
            }));
        scene.addActionEventListener(
            scene::SceneSetEffectDetailLevel::kId,
            Handler::fromCallable([this](foundation::QVSimulationObject*, const Pack&) {
                journal.calls.push_back("SceneSetEffectDetailLevel()");
            }));
    }
    // Preferences is released before its directory is deleted, so no live object is left pointing
    // at a removed path. The error_code overload reports a failed deletion without throwing; an
    // exception leaving a destructor would end the whole test program.
    ~GameSettingTest() override {
        engine::Screen::shared() = screen;
        runtime.reset<engine::Preferences>();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    GameSetting& s() { return GameSetting::Instance(); }

    // Declared first so that it is constructed before the other members and destroyed after them;
    // the constructor body needs it for the preferences and for the singletons it sets up.
    engine::Runtime runtime;
    std::filesystem::path dir;
    engine::Preferences* prefs = nullptr;
    Journal journal;
    std::shared_ptr<FakeFactory> factory;
    std::shared_ptr<FakeShadow> shadow;
    engine::Screen screen;
};

TEST_F(GameSettingTest, FieldsStartAtTheirProgramStartValues) {
    const GameSetting& g = s();
    EXPECT_EQ(g.gravity, 20);
    EXPECT_EQ(g.fps, 30);
    EXPECT_EQ(g.max_player_display, 20);
    EXPECT_EQ(g.sound_music_vol, 0.5f);
    EXPECT_EQ(g.GraphicLevel, 3);
    EXPECT_EQ(g.CameraMode, 3);
    EXPECT_EQ(g.effect_detail_level, 2);
    EXPECT_EQ(g.maxHitEffectNumber, 5);
    EXPECT_TRUE(g.AutoSettingGL);
    EXPECT_FALSE(g.HideOtherNamePad);
}

TEST_F(GameSettingTest, WithoutStoredPreferencesOnlyOthersEffectsAreHidden) {
    // Set to false first, so that the true expected below can only have come from
    // applyGameSetting.
    s().AutoSettingGL = false;
    GameSetting::applyGameSetting(false);
    const GameSetting& g = s();
    EXPECT_TRUE(g.AutoSettingGL);
    EXPECT_EQ(g.max_player_display, 15);
    EXPECT_FALSE(g.othersEffectShow);
    EXPECT_TRUE(g.BossEffectShow);
    EXPECT_TRUE(g.othersTitleShow);
    EXPECT_TRUE(g.monsterShow);
    EXPECT_TRUE(g.partnerShow);
    EXPECT_TRUE(g.wingShow);
    EXPECT_TRUE(g.equipShow);
    EXPECT_FLOAT_EQ(g.sound_music_vol, 0.3f);
    EXPECT_EQ(g.sound_fx_vol, 1);
    EXPECT_EQ(g.cameraHeight, 30);
    // The stored level defaults to the level already in force: no quality row.
    EXPECT_EQ(g.GraphicLevel, 3);
    EXPECT_EQ(journal.count("setEnablePostFX"), 0u);
    EXPECT_EQ(journal.count("SetActiveRT"), 0u);
    EXPECT_EQ(g.fps, 30);
    // The full list also proves absences: no panning or angle call, because the default camera
    // mode equals the current one, and no glass or fog event, because no quality row ran. The clip
    // is the full far plane, 200 in hundredths.
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"SceneSetEffectDetailLevel()", "setClip(20000,false)",
                                        "SetShake(true)", "setHDR(false)", "setPostFX(false)",
                                        "setAntiAliasing(false)"}));
}

// Covers the absence of the store itself, not just of its keys: applying must neither fail nor
// give values other than the defaults for missing keys. The destructor later resets the same type
// a second time.
TEST_F(GameSettingTest, WithoutAnyPreferencesObjectTheDefaultsHoldToo) {
    runtime.reset<engine::Preferences>();
    GameSetting::applyGameSetting(false);
    EXPECT_EQ(s().max_player_display, 15);
    EXPECT_FLOAT_EQ(s().sound_music_vol, 0.3f);
}

struct QualityCase {
    const char* name;
    int stored;
    // Applies the row even when the stored level equals the one in force. The High row needs it,
    // since the settings already start at level 3.
    bool force;
    int maxHitEffectNumber, effectDetail, actorShader;
    bool grass, sceneInteract;
    std::string postFX, water;  // the calls made
    int cullMask;               // -2: the water-reflection mask, -3: the scene mask
    int fps;
    // With the fake far plane of 200, the factors 1, 0.75 and 0.5 for levels 3, 2 and 1 give
    // 20000, 15000 and 10000.
    int clip;                      // far plane after the level's factor, times 100
    bool fancyStuff, fancyStuffC;  // the two global shader keywords afterwards
};

class QualityRows : public GameSettingTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityRows, ApplyTheirValuesInOrder) {
    const QualityCase& c = GetParam();
    // Each keyword starts the other way round, so the row must set it.
    for (const auto& [keyword, on] :
         {std::pair{"_FANCY_STUFF", c.fancyStuff}, std::pair{"_FANCY_STUFF_C", c.fancyStuffC}}) {
        if (on)
            engine::Shader::DisableKeyword(keyword);
        else
            engine::Shader::EnableKeyword(keyword);
    }
    prefs->setInt("System_Setting_graphicSetting", c.stored);
    GameSetting::applyGameSetting(c.force);
    EXPECT_EQ(engine::Shader::IsKeywordEnabled("_FANCY_STUFF"), c.fancyStuff);
    EXPECT_EQ(engine::Shader::IsKeywordEnabled("_FANCY_STUFF_C"), c.fancyStuffC);
    const GameSetting& g = s();
    EXPECT_EQ(g.GraphicLevel, c.stored);
    EXPECT_EQ(g.maxHitEffectNumber, c.maxHitEffectNumber);
    EXPECT_EQ(g.effect_detail_level, c.effectDetail);
    EXPECT_EQ(g.actor_shader_level, c.actorShader);
    EXPECT_EQ(g.showGrass, c.grass);
    EXPECT_EQ(g.sceneInteract, c.sceneInteract);
    EXPECT_TRUE(journal.has(c.postFX));
    EXPECT_TRUE(journal.has(c.water));
    const auto& layers = foundation::LayerTypeDefine::get();
    // The negative numbers are markers that are swapped for the real masks here, because the
    // parameter table is built before a fixture, and with it a runtime, exists. Other values, such
    // as 0 for Low, are used as the mask itself.
    const int mask = c.cullMask == -2   ? layers.waterRefLayerMask
                     : c.cullMask == -3 ? layers.sceneLayerMask
                                        : c.cullMask;
    EXPECT_TRUE(journal.has("setReflectCull(" + std::to_string(mask) + ")"));
    EXPECT_EQ(g.fps, c.fps);
    // The stored number and the engine's actual target are separate, so a level that updated just
    // one of them would fail on one of these two lines.
    EXPECT_EQ(runtime.time().targetFrameRate(), c.fps);
    EXPECT_TRUE(journal.has("setClip(" + std::to_string(c.clip) + ",false)"));
    EXPECT_EQ(journal.count("simpleInit"), 0u);  // the rows keep dynamic shadows off
    EXPECT_EQ(journal.count("SceneRefreshFogPlane()"), 1u);
    EXPECT_EQ(journal.count("SceneSetGlassVisible"), c.grass ? 0u : 1u);  // only on a change
}

// Medium and Low differ from the starting level 3, so they apply without force. The last argument
// turns each row's name into the test's suffix, which must be unique and made of letters, digits
// or underscores for the framework to accept it.
INSTANTIATE_TEST_SUITE_P(
    Levels, QualityRows,
    ::testing::Values(QualityCase{"High", 3, true, 5, 2, 2, true, true, "setEnablePostFX(true)",
                                  "SetActiveRT(true)", -2, 35, 20000, true, true},
                      QualityCase{"Medium", 2, false, 3, 1, 1, true, true, "setEnablePostFX(false)",
                                  "SetActiveRT(true)", -3, 35, 15000, false, true},
                      QualityCase{"Low", 1, false, 0, 0, 1, false, false, "setEnablePostFX(false)",
                                  "SetActiveRT(false)", 0, 30, 10000, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Levels just below and just above the table are kept as GraphicLevel, yet no row runs: the hit
// effect limit stays at its starting 5 and the far plane keeps its full 200. The second pass
// continues from level 0, not from a fresh object.
TEST_F(GameSettingTest, ALevelOutsideTheTableIsStoredWithoutARow) {
    for (int level : {0, 4}) {
        SCOPED_TRACE(level);
        journal.calls.clear();
        prefs->setInt("System_Setting_graphicSetting", level);
        GameSetting::applyGameSetting(false);
        EXPECT_EQ(s().GraphicLevel, level);
        EXPECT_EQ(s().maxHitEffectNumber, 5);
        EXPECT_EQ(journal.count("setEnablePostFX"), 0u);
        EXPECT_TRUE(journal.has("setClip(20000,false)"));
    }
}

TEST_F(GameSettingTest, AnUnchangedLevelStillAppliesTheDisplayAndSoundSettings) {
    prefs->setInt("System_Setting_graphicSetting", 2);
    GameSetting::applyGameSetting(false);
    // No row contains 99, so finding it again after the second apply shows that the row for level
    // 2 was not run a second time.
    s().maxHitEffectNumber = 99;
    prefs->setInt("System_Setting_maskOthersEffect", 0);
    prefs->setInt("System_Setting_enableMusic", 80);
    prefs->setInt("System_Setting_HDR", 1);
    // Drops the lines of the first apply; otherwise its setClip(15000,false) would satisfy the
    // last check on its own.
    journal.calls.clear();
    GameSetting::applyGameSetting(false);
    EXPECT_EQ(s().maxHitEffectNumber, 99);
    EXPECT_TRUE(s().othersEffectShow);
    EXPECT_FLOAT_EQ(s().sound_music_vol, 0.8f);
    EXPECT_TRUE(journal.has("setHDR(true)"));
    // The clip is set on each apply, row or no row, and still uses level 2: 200 times 0.75 is 150,
    // recorded as 15000.
    EXPECT_TRUE(journal.has("setClip(15000,false)"));
}

TEST_F(GameSettingTest, OnlyMaskOtherPlayerOneHidesTheOtherPlayers) {
    const std::pair<int, int> rows[] = {{0, 15}, {1, 0}, {2, 15}};
    for (auto [mask, shown] : rows) {
        prefs->setInt("System_Setting_maskOtherPlayer", mask);
        GameSetting::applyGameSetting(false);
        EXPECT_EQ(s().max_player_display, shown) << mask;
    }
    // Hiding changes the fields but not the stored preferences, which is what lets
    // restoreActorShowSetting rebuild them. Monsters stay hidden afterwards because their mask is
    // now stored as 1, while partners return and the limit becomes the stored 7.
    GameSetting::setTmpHideAllActor();
    EXPECT_FALSE(s().monsterShow);
    EXPECT_FALSE(s().partnerShow);
    EXPECT_EQ(s().max_player_display, 0);
    prefs->setInt("System_Setting_maskOtherPlayer", 0);
    prefs->setInt("System_Setting_maxPlayerNum", 7);
    prefs->setInt("System_Setting_maskNormalMonster", 1);
    GameSetting::restoreActorShowSetting();
    EXPECT_FALSE(s().monsterShow);
    EXPECT_TRUE(s().partnerShow);
    EXPECT_EQ(s().max_player_display, 7);
}

struct CameraModeCase {
    const char* name;
    // Empty means the key is never written, which is different from storing 0 and makes the code
    // fall back to its default.
    std::optional<int> stored;
    int current;
    std::vector<std::string> calls;
    int modeAfter;
};

class CameraModes : public GameSettingTest, public ::testing::WithParamInterface<CameraModeCase> {};

// Presets the mode in force, then compares the complete list of calls, so a row with an empty list
// proves that nothing at all was touched.
TEST_P(CameraModes, SetThePanningAndTheAngle) {
    const CameraModeCase& c = GetParam();
    if (c.stored) prefs->setInt("System_Setting_cameraModeSetting", *c.stored);
    s().CameraMode = c.current;
    GameSetting::setCameraMode();
    EXPECT_EQ(journal.calls, c.calls);
    EXPECT_EQ(s().CameraMode, c.modeAfter);
}

// Free starts from mode 1 because an equal mode would do nothing. Just the Fixed row sets the
// horizontal angle, and each real change sets the angle to 36. The unknown mode 5 skips the
// panning call but is still stored as the current mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraModes,
    ::testing::Values(
        CameraModeCase{"Free", 3, 1, {"setEnablePan(true,true)", "angle(3600)"}, 3},
        CameraModeCase{"PanOnly", 2, 3, {"setEnablePan(true,false)", "angle(3600)"}, 2},
        CameraModeCase{
            "Fixed", 1, 3, {"setEnablePan(false,true)", "horAngle(4500)", "angle(3600)"}, 1},
        CameraModeCase{"Other", 5, 3, {"angle(3600)"}, 5},
        CameraModeCase{"UnchangedDoesNothing", 3, 3, {}, 3},
        CameraModeCase{"AbsentMeansFree", std::nullopt, 3, {}, 3}),
    [](const auto& p) { return std::string(p.param.name); });

// The mode must not be stored while the panel is absent. If it were, the second call would find
// stored and current equal, do nothing, and the panel would never be set.
TEST_F(GameSettingTest, WithoutAControlPanelTheModeWaitsForALaterCall) {
    factory->withPanel = false;
    prefs->setInt("System_Setting_cameraModeSetting", 1);
    GameSetting::setCameraMode();
    EXPECT_EQ(s().CameraMode, 3);
    EXPECT_TRUE(journal.calls.empty());
    factory->withPanel = true;
    GameSetting::setCameraMode();
    EXPECT_EQ(s().CameraMode, 1);
}

TEST_F(GameSettingTest, GrassRangeFollowsTheCameraMode) {
    // Modes 1 to 3 give 16 times the mode, so 16, 32 and 48; values outside that range fall back
    // to 16.
    const std::pair<int, float> rows[] = {{3, 48}, {2, 32}, {1, 16}, {0, 16}, {9, 16}};
    for (auto [mode, range] : rows) {
        s().CameraMode = mode;
        EXPECT_EQ(GameSetting::getGassRange(), range) << mode;
    }
}

// Level 1 halves the far plane, so 0.1 becomes 0.05, recorded as "5". The error is a report only:
// the value is neither clamped nor withheld from the camera.
TEST_F(GameSettingTest, ATooSmallFarPlaneIsLoggedAndStillSet) {
    engine::LogCapture log;
    factory->camera.farPlane = 0.1f;
    s().GraphicLevel = 1;
    EXPECT_FLOAT_EQ(GameSetting::setMaxClip(), 0.05f);
    EXPECT_EQ(log.count("setMaxClip far_plane is too small ", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(journal.has("setClip(5,false)"));
}

TEST_F(GameSettingTest, WithoutACameraTheCameraStepsAreSkipped) {
    engine::LogCapture log;
    factory->withCamera = false;
    EXPECT_EQ(GameSetting::setMaxClip(), 0);
    prefs->setInt("System_Setting_graphicSetting", 1);
    prefs->setInt("System_Setting_cameraModeSetting", 1);
    GameSetting::applyGameSetting(false);
    EXPECT_EQ(s().GraphicLevel, 1);
    EXPECT_EQ(s().CameraMode, 1);
    // Same settings as the Fixed mode and the Low level, minus each line a camera would write: no
    // angles, cull mask, clip, shake or post processing switches. The rest keeps its order, with
    // the camera mode first, then the row, then the effect detail event. setMaxClip returns 0 and
    // logs nothing.
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"setEnablePan(false,true)", "SceneSetGlassVisible(false)",
                                        "setEnablePostFX(false)", "SetActiveRT(false)",
                                        "SceneRefreshFogPlane()", "SceneSetEffectDetailLevel()"}));
    EXPECT_FALSE(log.contains("setMaxClip"));
}

TEST_F(GameSettingTest, ResolutionScalesTheFirstCapturedScreenSize) {
    // Has to come before the first setGameResolution call, which captures the size that later
    // scales are taken from.
    engine::Screen::shared().setResolution(1280, 720);
    GameSetting::setGameResolution(1);
    EXPECT_EQ(s()._originResX, 1280);
    EXPECT_EQ(s()._originResY, 720);
    EXPECT_EQ(engine::Screen::shared().width, 1280);
    GameSetting::setGameResolution(0.75f);
    EXPECT_EQ(engine::Screen::shared().width, 960);
    EXPECT_EQ(engine::Screen::shared().height, 540);
    // Half of the captured 1280 is 640; half of the current 960 would have been 480.
    GameSetting::setGameResolution(0.5f);  // from the captured size, not the current one
    EXPECT_EQ(engine::Screen::shared().width, 640);
    EXPECT_EQ(s()._scale, 0.5f);
}

// on is whether shadows already run before the call, value is what the caller asks for, and level
// picks the map size and softness.
struct ShadowCase {
    const char* name;
    bool on;
    bool value;
    int level;
    std::vector<std::string> calls;
};

class DynamicShadows : public GameSettingTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(DynamicShadows, StartStopAndResize) {
    const ShadowCase& c = GetParam();
    // Written directly to the field instead of through setEnableShadow, so that the preset leaves
    // no line in the journal.
    shadow->enabled = c.on;
    GameSetting::setDynamicShadow(c.value, c.level);
    EXPECT_EQ(journal.calls, c.calls);
}

// Level 1 gives a 1024 map with soft shadows, level 2 a 256 map with hard ones, and level 0 makes
// no size call. Initialisation happens only when shadows were off; a running shadow is just
// resized. Asking for off when already off makes no call.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicShadows,
    ::testing::Values(
        ShadowCase{"StartHigh",
                   false,
                   true,
                   1,
                   {"simpleInit(8,20)", "setEnableShadow(true)", "changeRTSize(1024)",
                    "setSoftShadow(true)"}},
        ShadowCase{"StartOther", false, true, 0, {"simpleInit(8,20)", "setEnableShadow(true)"}},
        ShadowCase{"ResizeOnly", true, true, 1, {"changeRTSize(1024)", "setSoftShadow(true)"}},
        ShadowCase{"ResizeLow", true, true, 2, {"changeRTSize(256)", "setSoftShadow(false)"}},
        ShadowCase{"Stop", true, false, 0, {"disable()", "setEnableShadow(false)"}},
        ShadowCase{"AlreadyOff", false, false, 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameSettingTest, ActorVisualLevelTakesOnlyLevelsOneAndTwo) {
    // The order of the rows matters, as the settings object is kept between them: 0 and 3 leave
    // the 2 of the first row standing, and only then does 1 replace it.
    const std::pair<int, int> rows[] = {{2, 2}, {0, 2}, {3, 2}, {1, 1}};
    for (auto [level, after] : rows) {
        GameSetting::setActorVisualLevel(level);
        EXPECT_EQ(s().actor_shader_level, after) << level;
    }
    // In editor mode even a valid level is ignored, so the 1 from the last row remains.
    foundation::Global::Instance().gameMode = foundation::Global::GameMode::Editor;
    GameSetting::setActorVisualLevel(2);
    EXPECT_EQ(s().actor_shader_level, 1);
}

TEST_F(GameSettingTest, DefaultSettingTurnsTheHighQualityPiecesOn) {
    s().effect_detail_level = 0;
    GameSetting::applyDefaultSetting();
    EXPECT_EQ(s().effect_detail_level, 2);
    EXPECT_EQ(s().actor_shader_level, 2);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("_FANCY_STUFF"));
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("_FANCY_STUFF_C"));
    EXPECT_TRUE(s().showGrass);
    EXPECT_TRUE(s().sceneInteract);
    EXPECT_EQ(runtime.time().targetFrameRate(), 30);
    EXPECT_EQ(s().fps, 30);
    const int water = foundation::LayerTypeDefine::get().waterRefLayerMask;
    // The frame rate is 30 here, not the 35 of the High row, and HDR, post effects and
    // anti-aliasing are switched on, whereas an apply without stored preferences switches them
    // off. Grass was already shown, so no glass event is offered.
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"setEnablePostFX(true)", "SetActiveRT(true)",
                                        "setReflectCull(" + std::to_string(water) + ")",
                                        "SceneRefreshFogPlane()", "setHDR(true)", "setPostFX(true)",
                                        "setAntiAliasing(true)"}));
}

TEST_F(GameSettingTest, SmallSettersStoreTheirValues) {
    GameSetting::setAutoGraphicSettingState(false);
    EXPECT_FALSE(s().AutoSettingGL);
    GameSetting::setAutoSettingConfig(2.5f, 20);
    EXPECT_EQ(s().AutoSettingInterval, 2.5f);
    EXPECT_EQ(s().AutoSettingMinFps, 20);
    GameSetting::SetHideOtherNamePadFlag(true);
    EXPECT_TRUE(s().HideOtherNamePad);
    GameSetting::setGrass(false);
    EXPECT_FALSE(s().showGrass);
    GameSetting::setGrass(false);  // unchanged: nothing offered
    GameSetting::setGrass(true);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"SceneSetGlassVisible(false)",
                                                       "SceneSetGlassVisible(true)"}));
}

TEST_F(GameSettingTest, TheDeviceSettingKeepsTheScreenOn) {
    EXPECT_EQ(engine::Screen::shared().sleepTimeout, engine::Screen::kSystemSetting);
    GameSetting::applyDeviceSetting();
    EXPECT_EQ(engine::Screen::shared().sleepTimeout, engine::Screen::kNeverSleep);
}

// Uses no fixture because it needs two runtimes one after the other. The inner scope ends the
// first before the second is created, and the changed 35 must not survive into it.
TEST(GameSettingRuns, EachRunStartsFromTheProgramStartValues) {
    {
        engine::Runtime runtime;
        GameSetting::Instance().fps = 35;
    }
    engine::Runtime runtime;
    EXPECT_EQ(GameSetting::Instance().fps, 30);
}

}  // namespace
