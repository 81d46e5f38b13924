// The scene object: its components, the load sequence with its progress, what a switch inside
// one engine scene still does, the ready message of map scenes and the teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "SceneFixture.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "foundation/QVGameEventManager.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "peer/GameServer.h"
#include "scene/QVDramaComponent.h"
#include "scene/QVSceneObjectComponent.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/QVSceneTargetComponent.h"
#include "scene/SceneCtrl.h"
#include "scene/SceneDataManager.h"

namespace {

using namespace std::chrono_literals;
using scene::SceneBase;
using scenetest::SceneFixture;
using scenetest::Trace;

class SceneBaseTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        row(1001, "Field");
        row(1002, "Yard");
        row(1003, "Field", 1);
    }
    // Switches to the scene and runs the switch to its end.
    void enter(int type, int id) {
        ASSERT_TRUE(levels().LoadScene(type, id));
        ASSERT_TRUE(switchEnds());
    }
};

TEST_F(SceneBaseTest, MakesItsComponentsUnderTheirTags) {
    SceneBase& made = engine::Object::create("s").addBehaviour<SceneBase>();
    EXPECT_NE(made.getComponentT<scene::QVSceneProxy3DComponent>("SceneProxy3D"), nullptr);
    EXPECT_EQ(made.getComponentT<scenetest::FakeAOI>("AOIComponent"), lastAOI);
    EXPECT_NE(made.getComponentT<scene::QVSceneObjectComponent>("SceneObjectComponent"), nullptr);
    EXPECT_NE(made.getComponentT<scene::QVDramaComponent>("DramaComponent"), nullptr);
    EXPECT_NE(made.getComponentT<scene::QVSceneTargetComponent>("SceneTargetComponent"), nullptr);
    EXPECT_EQ(made.getComponent("BuffComponent"), nullptr) << "the skills supply none yet";
    EXPECT_EQ(made.getAOIComponent(), lastAOI);
    EXPECT_EQ(made.getSceneProxy3D(), made.getComponent("SceneProxy3D"));

    world().step(0.02);
    world().step(0.02);
    EXPECT_EQ(lastAOI->updates, 2) << "the scene steps its area-of-interest component";
}

// Another engine scene: the panel shows the weighted progress of the steps in their order
// (the level, then pre-enter, then the barrier of the pre-load, then the heroes' training).
TEST_F(SceneBaseTest, ALoadingSwitchReportsItsProgressWithTheFourTexts) {
    controls->withPanel = true;
    enter(4, 1001);
    Trace panel;
    for (const auto& line : trace)
        if (line.rfind("panel.", 0) == 0 || line.rfind("progress", 0) == 0) panel.push_back(line);
    // The level load is done in one step here, so its progress comes as 1 (0.05 + 0.85).
    EXPECT_EQ(
        panel,
        (Trace{"panel.PreLoad 1001", "panel.Show", "progress 0.9000 배경을 구축중…",
               "progress 0.9500 게임으로 들어가는 중…", "progress 0.0500 장벽을 구축중입니다…",
               "progress 1.0000 새로운 용사 교육 중... ", "panel.IsDone", "panel.Hide"}));
}

TEST_F(SceneBaseTest, ProgressIsWeightedByTheSteps) {
    SceneBase& s = engine::Object::create("s").addBehaviour<SceneBase>();
    std::vector<float> got;
    s.progressCallback.add(foundation::Delegate<void(float, const std::string&)>(
        foundation::OwnerToken{this, 1}, [&](float v, const std::string&) { got.push_back(v); }));
    for (const float p : {0.0f, 0.5f, 1.0f}) s.UpdateProgress(1, p * 0.5f + 0.5f, "x");
    s.UpdateProgress(0, 1, "x");
    s.UpdateProgress(2, 1, "x");
    s.UpdateProgress(3, 0.5f, "x");
    const std::vector<float> want = {
        0.05f + 0.85f * 0.5f, 0.05f + 0.85f * 0.75f, 0.90f, 0.05f, 0.95f, 0.975f};
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
}

// Inside one engine scene nothing loads and no progress is shown, but the scene objects, the
// proxy, the drama, the NPCs, the start callback and the events all run; with switch effect 1
// the water wave is shown and the switch ends one frame after the load, the wave running on.
TEST_F(SceneBaseTest, ASwitchInsideTheEngineSceneShowsTheWaterWaveAndEndsAFrameAfterTheLoad) {
    controls->withPanel = true;
    enter(4, 1001);
    scene::SceneObjectData npc;
    npc.id = 4001;
    scripts->npcs[1003] = {npc};
    std::vector<std::string> gameEvents;
    foundation::QVGameEventManager::Instance().addGameEventListener(
        "Scene_Pre_Enter_4",
        foundation::QVGameEventManager::Handler(
            foundation::OwnerToken{this, 2},
            [&](foundation::QVSimulationObject* sender,
                const foundation::QVEventPack<foundation::QVGameEvent>&) {
                gameEvents.push_back(sender == current() ? "from the scene" : "from elsewhere");
            }));
    trace.clear();
    levels().LoadScene(4, 1003);
    int64_t loaded = -1;
    int64_t entered = -1;
    for (int i = 0; i < 20 && entered < 0; ++i) {
        frame();
        if (loaded < 0 && current()->isLoaded) loaded = frameNo();
        if (!only("script Scene_Enter").empty()) entered = frameNo();
    }
    // The load ends with the frame that follows Enter; the wave adds one frame to it.
    EXPECT_EQ(entered, loaded + 2);
    EXPECT_FALSE(log.contains("WaterWaveSceneLoading Finish")) << "the wave runs on";
    EXPECT_TRUE(only("progress").empty());
    EXPECT_TRUE(only("panel").empty());
    EXPECT_EQ(only("postfx.postWaterWave"),
              (Trace{"postfx.postWaterWave 1 30 -30 10 0.15 1.2 true"}));
    EXPECT_EQ(only("factory.instNpc"), (Trace{"factory.instNpc 4001"}));
    EXPECT_EQ(only("aoi.enterScene"), (Trace{"aoi.enterScene"}));
    EXPECT_EQ(only("script Scene_Pre_Enter"), (Trace{"script Scene_Pre_Enter 4 1003"}));
    EXPECT_EQ(gameEvents, (std::vector<std::string>{"from the scene"}));
    EXPECT_EQ(only("sound"), (Trace{"sound bgm_1003 loop=true channel=0 source=false path=''"}));
    EXPECT_TRUE(scene::SceneDataManager::statics().sceneLoaded);
    EXPECT_EQ(scene::SceneDataManager::Instance().getCurSceneId(), 1003);
    const std::vector<std::string> lines = log.texts();
    for (const char* step : {"LoadScene", "PreEnter", "PreLoad", "Enter"}) {
        const std::string line = fmt::format("{} scene Type:4  ID:1003", step);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << step;
    }
    EXPECT_EQ(world().sceneName(), "Field");

    for (int i = 0; i < 120; ++i) step(1.0 / 30);
    EXPECT_EQ(log.count("WaterWaveSceneLoading Finish"), 1u);
}

// PreDispose in its exact order: the hero's record, the scene objects, the interpreter, the
// trails and traps, the scene's data and components, the actors, the pools, then this scene
// and the collections.
TEST_F(SceneBaseTest, PreDisposeTearsDownInItsOrder) {
    struct RecordingObjects : scene::QVSceneObjectComponent {
        explicit RecordingObjects(Trace& t) : trace(t) {}
        Trace& trace;
        void endScene() override { trace.push_back("sceneObjectComponent.endScene"); }
    };
    struct RecordingCtrl : scene::SceneCtrl {
        explicit RecordingCtrl(Trace& t) : trace(t) {}
        Trace& trace;
        void dispose() override { trace.push_back("ctrl.dispose"); }
    };
    scene::SceneDataManager::Instance().setSceneCtrlClassType(
        "Traced", [this] { return std::make_unique<RecordingCtrl>(trace); });
    scene::SceneDataManager::Instance().initScene(5, "Traced");
    SceneBase& s = engine::Object::create("s").addBehaviour<SceneBase>();
    s.removeComponent("SceneObjectComponent");
    s.addComponentWithTag(std::make_shared<RecordingObjects>(trace), "SceneObjectComponent");
    engine::Ref<SceneBase> alive(&s);
    ASSERT_NE(fx::Effect::getEffect(1, 0, 0, true, true, false), nullptr);
    ASSERT_NE(fx::Effect::poolObject(), nullptr);
    trace.clear();
    s.PreDispose(true);
    EXPECT_EQ(trace, (Trace{"registry.syncPlayerVo", "sceneObjects.ClearPool", "interpreter.mode 0",
                            "interpreter.clearCache", "tails.clear", "traps.clearAllTraps",
                            "ctrl.dispose", "sceneObjectComponent.endScene", "aoi.removeAll true",
                            "interpreter.ClearBhvCache", "models.clearPool",
                            "aoi.destroy (the scene is destroyed)", "scriptGC",
                            "unloadUnusedAssets", "freeUnusedMemory", "scriptGC"}));
    EXPECT_FALSE(alive);
    // The effect pool went with the scene.
    EXPECT_EQ(fx::Effect::poolObject(), nullptr);
    EXPECT_FALSE(scene::SceneDataManager::statics().sceneLoaded);
    EXPECT_EQ(scene::SceneDataManager::Instance().getCtrl(), nullptr);
}

// Map scenes (type 4) tell the server once they are entered: one frame with id 353 and an
// empty body; scenes the scripts load (type 3) never do.
TEST_F(SceneBaseTest, OnlyMapScenesSendOneEmptyReadyFrame) {
    peer::GameServer server;
    net::startNetwork();
    net::GameServerNetController::connectToGameServer(
        {std::string("127.0.0.1"), uint32_t{server.port()}});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!net::Client::Instance().isConnected() && std::chrono::steady_clock::now() < deadline) {
        step(0.02);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(net::Client::Instance().isConnected());
    ASSERT_TRUE(server.waitConnected());

    enter(3, 1002);
    enter(4, 1001);
    ASSERT_TRUE(server.waitFor(353));
    enter(3, 1002);
    std::this_thread::sleep_for(100ms);
    std::size_t ready = 0;
    for (const auto& m : server.received()) {
        if (m.id != 353) continue;
        ++ready;
        EXPECT_TRUE(m.body.empty());
    }
    EXPECT_EQ(ready, 1u);
    EXPECT_EQ(interpreter->mode, 1) << "online";
    EXPECT_EQ(only("interpreter.mode 1").size(), 3u) << "each scene entered online sets it";
}

TEST_F(SceneBaseTest, EngineSceneNamesAndKindsFollowTheTypeAndTheRow) {
    SceneBase& s = engine::Object::create("s").addBehaviour<SceneBase>();
    auto special = row(2001, "Arena");
    struct Case {
        int type;
        int id;
        const char* engineScene;
    };
    for (const Case c :
         {Case{0, 2001, ""}, Case{1, 2001, "ZP_login"}, Case{2, 2001, "ZP_map_xuanjue"},
          Case{3, 2001, "Arena"}, Case{4, 2001, "Arena"}, Case{4, 42, ""}, Case{5, 2001, "empty"},
          Case{6, 2001, ""}}) {
        s.setSceneData(c.type, c.id);
        EXPECT_EQ(s.GetEngineSceneName(), c.engineScene) << c.type << "/" << c.id;
    }
    EXPECT_TRUE(log.contains("no found sceneData:42"));

    struct Kind {
        int type, sceneType, logic;
        bool copy, pvp, battle, crossBattle, showInfo;
    };
    for (const Kind k : {Kind{3, 2, 0, true, false, false, false, false},
                         Kind{3, 3, 4, true, false, false, false, false},
                         Kind{4, 2, 4, false, true, false, false, true},
                         Kind{4, 0, 22, false, false, true, false, false},
                         Kind{4, 0, 23, false, false, false, true, true},
                         Kind{4, 0, 14, false, false, false, false, false},
                         Kind{4, 0, 0, false, false, false, false, true}}) {
        special->scene_type = k.sceneType;
        special->speciallogic_type = k.logic;
        s.setSceneData(k.type, 2001);
        SCOPED_TRACE(fmt::format("type {} scene type {} logic {}", k.type, k.sceneType, k.logic));
        EXPECT_EQ(s.IsInCopy(), k.copy);
        EXPECT_EQ(s.IsInPVP(), k.pvp);
        EXPECT_EQ(s.IsInBattleScene(), k.battle);
        EXPECT_EQ(s.IsInCrossBattleScene(), k.crossBattle);
        EXPECT_EQ(s.IsNeedShowInfo(), k.showInfo);
    }
    s.setSceneData(4, 42);  // no row: no kind holds
    EXPECT_FALSE(s.IsInPVP() || s.IsNeedShowInfo() || s.IsInBattleScene());
}

// Names from the table become asset paths only when they stay inside the catalogue.
TEST_F(SceneBaseTest, SceneNamesThatWouldLeaveTheCatalogueAreRefused) {
    const std::string names[] = {"../Yard", "/Yard",  "Levels\\Yard", std::string("Ya\0rd", 5),
                                 "Ya\nrd",  "Yard/.."};
    int id = 3000;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        row(++id, name);
        log.clear();
        enter(4, id);
        EXPECT_TRUE(log.contains("refused the scene name"));
        EXPECT_EQ(engine::Object::find("YardRoot"), nullptr);
        EXPECT_TRUE(current()->isLoaded) << "the switch still ends";
    }
    row(++id, "Yard");
    enter(4, id);
    EXPECT_NE(engine::Object::find("YardRoot"), nullptr);
}

// The level brings the scene's drama controller along when it has one, and the reflection
// follows the scene's lighting row, else the default cube map.
TEST_F(SceneBaseTest, TheLoadPlacesTheDramaControllerPlaysTheOpeningAndPicksTheReflection) {
    auto& statics = scene::QVSceneProxy3DComponent::statics();
    host().startRoutine(scene::SceneDataManager::PreLoad());
    ASSERT_TRUE(frameUntil([&] { return statics.defaultReflection != nullptr; }));
    EXPECT_EQ(statics.defaultReflection->name(), "Day_High_SummerSky");

    lighting(0, "Field", "external_res/scenes/cubemap/cube_field");
    enter(4, 1001);
    ASSERT_NE(engine::Object::findWithTag("DramaCtrl"), nullptr);
    EXPECT_NE(engine::Object::find("Field_DramaCtrl/intro"), nullptr);
    ASSERT_TRUE(statics.reflection);
    EXPECT_EQ(statics.reflection->name(), "cube_field");

    auto* opening =
        engine::Object::findWithTag("BeginAnimation")->getBehaviour<engine::Animation>();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->playingClip(), "rise") << "the scene's opening plays when it is entered";

    enter(4, 1002);
    EXPECT_EQ(engine::Object::findWithTag("DramaCtrl"), nullptr) << "Yard has no drama controller";
    EXPECT_EQ(statics.reflection, statics.defaultReflection);

    lighting(0, "Field", "external_res/scenes/cubemap/missing");
    enter(4, 1001);
    EXPECT_EQ(statics.reflection, statics.defaultReflection) << "a failed load changes nothing";
    EXPECT_TRUE(log.contains("LoadAsset external_res/scenes/cubemap/missing Error"));
}

}  // namespace
