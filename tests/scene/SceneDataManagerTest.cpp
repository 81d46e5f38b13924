// The scene data manager: the controller by engine scene name, the scene-loaded gate, the
// forbidden skills and the default reflection.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/SceneCtrl.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneCtrlGame.h"
#include "scene/SceneDataManager.h"

namespace {

using scene::SceneDataManager;
using scenetest::SceneFixture;
using scenetest::Trace;

struct NamedCtrl : scene::SceneCtrl {
    NamedCtrl(Trace& t, std::string n) : trace(t), name(std::move(n)) {}
    Trace& trace;
    std::string name;
    void init(int sceneId) override {
        SceneCtrl::init(sceneId);
        trace.push_back(fmt::format("{}.init {}", name, sceneId));
    }
    void start() override { trace.push_back(name + ".start"); }
    void update(float dt) override { trace.push_back(fmt::format("{}.update {:.4f}", name, dt)); }
    void dispose() override { trace.push_back(name + ".dispose"); }
};

class SceneDataManagerTest : public SceneFixture {
protected:
    SceneDataManager& data() { return SceneDataManager::Instance(); }
    SceneDataManager::CtrlMaker maker(std::string name) {
        return [this, name] { return std::make_unique<NamedCtrl>(trace, name); };
    }
};

TEST_F(SceneDataManagerTest, TheStartUpRegistrationsPickTheControllerByEngineSceneName) {
    struct Case {
        const char* name;
        bool game, createChar, plain;
    };
    for (const Case c :
         {Case{"ZP_login", false, false, true}, Case{"ZP_map_xuanjue", false, true, false},
          Case{"Field", true, false, false}}) {
        SCOPED_TRACE(c.name);
        data().initScene(1, c.name);
        scene::SceneCtrl* ctrl = data().getCtrl();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(dynamic_cast<scene::SceneCtrlGame*>(ctrl) != nullptr, c.game);
        EXPECT_EQ(dynamic_cast<scene::SceneCtrlCreateChar*>(ctrl) != nullptr, c.createChar);
        EXPECT_EQ(typeid(*ctrl) == typeid(scene::SceneCtrl), c.plain);
        data().endScene();
    }
}

TEST_F(SceneDataManagerTest, AControllerLivesFromInitToEndAndIsSteppedWithTheUnscaledTime) {
    data().setSceneCtrlClassType("Arena", maker("arena"));
    data().setSceneCtrlClassType("Arena", maker("second"));  // the first stays
    data().initScene(7, "Arena");
    EXPECT_TRUE(SceneDataManager::statics().sceneLoaded);
    EXPECT_EQ(data().getCurSceneId(), 7);
    data().campFireObjectDataList().push_back(std::make_shared<scene::SceneObjectData>());
    runtime_->time().setTimeScale(0);
    frame();
    data().endScene();
    EXPECT_TRUE(data().campFireObjectDataList().empty()) << "the scene's camp fires go with it";
    EXPECT_EQ(trace,
              (Trace{"arena.init 7", "arena.start", "arena.update 0.0333", "arena.dispose"}));
    EXPECT_FALSE(SceneDataManager::statics().sceneLoaded);
    EXPECT_EQ(data().getCtrl(), nullptr);
}

// Without a registration for the name nor a "default" one, a scene starts without a
// controller, and the gate opens all the same.
TEST_F(SceneDataManagerTest, NoControllerWithoutARegistrationOrADefault) {
    SceneDataManager& bare = engine::Object::create("bare").addBehaviour<SceneDataManager>();
    bare.initScene(3, "Unknown");
    EXPECT_EQ(bare.getCtrl(), nullptr);
    EXPECT_TRUE(SceneDataManager::statics().sceneLoaded);
    bare.endScene();
    EXPECT_FALSE(SceneDataManager::statics().sceneLoaded);
}

TEST_F(SceneDataManagerTest, ForbiddenSkillsComeFromTheRowAndGoAtEveryEnd) {
    row(1001, "Field")->forbidden = "101,205";
    row(1002, "Yard");
    levels().LoadScene(4, 1001);
    ASSERT_TRUE(switchEnds());
    EXPECT_TRUE(data().forbidSkill(101));
    EXPECT_TRUE(data().forbidSkill(205));
    EXPECT_FALSE(data().forbidSkill(102));
    levels().LoadScene(4, 1002);
    ASSERT_TRUE(switchEnds());
    EXPECT_FALSE(data().forbidSkill(101)) << "a row without forbidden skills adds nothing";
    data().endScene();
    EXPECT_FALSE(data().forbidSkill(205));
}

TEST_F(SceneDataManagerTest, ThePreloadTakesTheDefaultRowsCubeMapOrTheBuiltInPath) {
    auto& proxy = scene::QVSceneProxy3DComponent::statics();
    host().startRoutine(SceneDataManager::PreLoad());
    ASSERT_TRUE(frameUntil([&] { return proxy.reflection != nullptr; }));
    EXPECT_EQ(proxy.defaultReflection->name(), "Day_High_SummerSky");
    EXPECT_EQ(proxy.reflection, proxy.defaultReflection);

    lighting(0, "Default", "external_res/scenes/cubemap/cube_field");
    host().startRoutine(SceneDataManager::PreLoad());
    ASSERT_TRUE(frameUntil([&] { return proxy.defaultReflection->name() == "cube_field"; }));

    lighting(0, "Default", "external_res/scenes/cubemap/nothing_here");
    host().startRoutine(SceneDataManager::PreLoad());
    ASSERT_TRUE(frameUntil([&] { return log.contains("LoadAsset"); }));
    EXPECT_TRUE(log.contains("LoadAsset external_res/scenes/cubemap/nothing_here Error"));
    EXPECT_EQ(proxy.defaultReflection->name(), "cube_field");
}

}  // namespace
