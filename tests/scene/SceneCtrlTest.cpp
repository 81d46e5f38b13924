// The scene controllers: the game maps' hero set-up and frame-rate watch, and the character
// creation's spinning model.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "SceneFixture.h"
#include "actor/ActorHelper.h"
#include "control/TouchSpin.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "foundation/PropertyAccessor.h"
#include "net/QVGameContext.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneCtrlGame.h"
#include "scene/SceneDataManager.h"

namespace {

using scenetest::FakeActor;
using scenetest::SceneFixture;
using scenetest::Trace;

// ---------------------------------------------------------------- frame-rate watch

struct Scripts : script::CSHelperImplement {
    Trace events;
    void BrocastEvent2Lua(const std::string& name, const script::ScriptArgs* args) override {
        events.push_back(name + scenetest::argsText(args));
    }
};

class FrameRateWatch : public ::testing::Test {
protected:
    void SetUp() override { script::CSHelper::Implement(scripts); }
    // Runs the watch for `seconds` of real time at `fps` frames a second.
    void run(scene::SceneCtrlGame& ctrl, double seconds, int fps) {
        const double dt = 1.0 / fps;
        for (double t = 0; t + 1e-9 < seconds; t += dt) {
            clock->advance(dt);
            ctrl.update(static_cast<float>(dt));
        }
    }
    std::unique_ptr<engine::ManualClock> owned = std::make_unique<engine::ManualClock>();
    engine::ManualClock* clock = owned.get();
    engine::Runtime runtime{std::move(owned)};
    std::shared_ptr<Scripts> scripts = std::make_shared<Scripts>();
    data::GameSetting& setting = data::GameSetting::Instance();
};

TEST_F(FrameRateWatch, ASlowGameSwitchesTheAutomaticGraphicsOffOnce) {
    setting.AutoSettingInterval = 5;
    scene::SceneCtrlGame ctrl;
    ctrl.start();
    run(ctrl, 5.05, 30);
    EXPECT_TRUE(scripts->events.empty()) << "30 a second is fast enough";
    EXPECT_EQ(ctrl.currentFps(), 30);
    run(ctrl, 5.2, 5);
    // The average of a window starts the next window's sum: (30 + 5 × 5) / 5.
    ASSERT_EQ(scripts->events.size(), 1u);
    EXPECT_EQ(scripts->events[0], "AutoSettingGl 11");
    EXPECT_LT(ctrl.currentFps(), setting.AutoSettingMinFps);
    EXPECT_FALSE(setting.AutoSettingGL);
    run(ctrl, 10, 5);
    EXPECT_EQ(scripts->events.size(), 1u) << "off stays off";
}

TEST_F(FrameRateWatch, LowGraphicsNeverLowerAnything) {
    setting.GraphicLevel = 1;
    scene::SceneCtrlGame ctrl;
    ctrl.start();
    run(ctrl, 30, 2);
    EXPECT_TRUE(scripts->events.empty());
    EXPECT_TRUE(setting.AutoSettingGL);
    EXPECT_EQ(ctrl.currentFps(), 0) << "the measuring period restarts every frame";
}

// An interval under a second counts as one second: the average is never a division by zero.
TEST_F(FrameRateWatch, AnIntervalUnderASecondDividesByOne) {
    setting.AutoSettingInterval = 0.5f;
    scene::SceneCtrlGame ctrl;
    ctrl.start();
    run(ctrl, 2.2, 8);
    ASSERT_FALSE(scripts->events.empty());
    EXPECT_EQ(scripts->events[0], "AutoSettingGl 0") << "no whole second measured yet";
    EXPECT_FALSE(setting.AutoSettingGL);
}

// ---------------------------------------------------------------- the hero

class HeroSetUp : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto field = row(1001, "Field");
        field->camera_distance = 12.5f;
        field->camera_point = 45;
        field->camera_mode = 1;
        row(1002, "Field");
        controls->withCamera = true;
        controls->controlPanel = &panel;
        actor::PlayerVo& vo = data::GlobalData::Instance().playerVo;
        vo.currentRoleName = "solo";
        vo.currentRoleProf = 3;
        vo.currentRoleLevel = 20;
        vo.currentRoleSex = 1;
        vo.equip = 7;
        vo.looks_ID = 5;
        vo.long_id = 900001;
        vo.skillList = {101, 102};
    }
    actor::AbstractActor* hero() { return net::QVGameContext::Instance()->getHero(); }
    glm::vec3 heroAt() { return hero()->gameObject()->transform().position(); }

    struct Panel : control::IControlPanel {
        explicit Panel(Trace& t) : trace(t) {}
        Trace& trace;
        void setEnablePan(bool, bool) override {}
        void SetCameraBtnState(bool value) override {
            trace.push_back(fmt::format("panel.SetCameraBtnState {}", value));
        }
        void initSkills(actor::AbstractActor*) override { trace.push_back("panel.initSkills"); }
    } panel{trace};
};

// Offline the hero is built from the player record at the hidden "Respawn" point, the camera
// is set up from the row, and the game controller then moves it to the rebirth point (or the
// offline start) on the ground.
TEST_F(HeroSetUp, TheGameMapBuildsTheHeroFromThePlayerRecord) {
    levels().LoadScene(4, 1001);
    ASSERT_TRUE(switchEnds());
    ASSERT_NE(hero(), nullptr);
    const actor::ActorVo& vo = *hero()->actorVo;
    EXPECT_EQ(vo.name, "solo");
    EXPECT_EQ(vo.type, 1);
    EXPECT_EQ(vo.aiType, 3001);
    EXPECT_EQ(vo.hp, 10000000);
    EXPECT_EQ(vo.hp_max, 10000000);
    EXPECT_EQ(vo.long_id, 900001);
    EXPECT_EQ(vo.speed, 5000) << "offline";
    EXPECT_EQ(vo.pd.get(), &data::GlobalData::getHeroPD());
    EXPECT_EQ(only("vo."), (Trace{"vo.fillNativeData 3 20 1 1", "vo.updateWeapon 0 0"}))
        << "the weapon comes from the hero's properties (none here)";
    EXPECT_EQ(only("factory"), (Trace{"factory.instPlayer true true"}));
    EXPECT_EQ(only("camera.Set_cam_dis_multiple"), (Trace{"camera.Set_cam_dis_multiple 12.5"}));
    EXPECT_EQ(only("camera.horAngle 45"), (Trace{"camera.horAngle 45"}));
    EXPECT_EQ(only("camera.setParamsImm"), (Trace{"camera.setParamsImm"}));
    EXPECT_EQ(only("panel"), (Trace{"panel.SetCameraBtnState false", "panel.initSkills"}));
    EXPECT_EQ(only("actor."), (Trace{"actor.applyRootMotion false", "actor.updateLooksByLooksID",
                                     "actor.updateSkill 2"}));
    EXPECT_EQ(hero()->PropertyDictionary().get(), &data::GlobalData::getHeroPD())
        << "the hero shares the game data's dictionary";
    EXPECT_EQ(engine::Preferences::current().getInt("System_Setting_cameraModeSetting"), 1);
    EXPECT_FALSE(engine::Object::find("Respawn")->activeSelf());
    EXPECT_EQ(heroAt(), glm::vec3(104, 0, 60));

    scene::SceneObject& rebirth =
        engine::Object::create("rebirth").addBehaviour<scene::SceneObject>();
    rebirth.data = std::make_shared<scene::SceneObjectData>();
    rebirth.data->pos = {20, 5, 30};
    sceneObjects->rebirth = &rebirth;
    trace.clear();
    levels().LoadScene(4, 1002);
    ASSERT_TRUE(switchEnds());
    EXPECT_TRUE(only("factory").empty()) << "the hero is given the new record";
    EXPECT_EQ(heroAt(), glm::vec3(20, 0, 30)) << "placed on the ground below the rebirth point";
}

// Coming back into the same engine scene where the hero stood keeps the camera's angle.
TEST_F(HeroSetUp, TheCameraKeepsItsAngleForTheSameSceneAndPlace) {
    struct Case {
        glm::vec3 cached;
        bool turned;
    };
    levels().LoadScene(4, 1001);
    ASSERT_TRUE(switchEnds());
    for (const Case c : {Case{{3, 0.5f, 4}, false}, Case{{3, 2, 4}, true}, Case{{3.6f, 0, 4}, true},
                         Case{{3.4f, 0, 4}, false}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", c.cached.x, c.cached.y, c.cached.z));
        data::GlobalData::Instance().heroPos = c.cached;
        trace.clear();
        levels().LoadScene(4, 1002);  // the hero is set at "Respawn" (3, 0, 4) first
        ASSERT_TRUE(switchEnds());
        EXPECT_EQ(only("camera.horAngle").size(), c.turned ? 1u : 0u);
        EXPECT_EQ(only("camera.Reset").size(), 1u);
    }
}

// Online the hero appears where its properties place it, with its vitals from them.
TEST_F(HeroSetUp, OnlineTheHeroTakesItsPlaceAndVitalsFromItsProperties) {
    foundation::QVPropertyDictionary& pd = data::GlobalData::getHeroPD();
    foundation::PropertyAccessor::SetHp(pd, 5000);
    foundation::PropertyAccessor::SetHp_crt(pd, 4200);
    foundation::PropertyAccessor::SetMove_speed(pd, 6500);
    foundation::PropertyAccessor::SetPositionx(pd, 55);
    foundation::PropertyAccessor::SetPositiony(pd, 66);
    interpreter->online = true;
    levels().LoadScene(4, 1001);
    ASSERT_TRUE(switchEnds());
    const actor::ActorVo& vo = *hero()->actorVo;
    EXPECT_EQ(vo.hp_max, 5000);
    EXPECT_EQ(vo.hp, 4200);
    EXPECT_EQ(vo.speed, 6500);
    EXPECT_EQ(heroAt(), glm::vec3(55, 0, 66));
    EXPECT_EQ(only("actor.UpdateFollowers"), (Trace{"actor.UpdateFollowers false"}));
}

// ---------------------------------------------------------------- character creation

TEST_F(HeroSetUp, DraggingOnTheTouchObjectSpinsTheShownModel) {
    levels().LoadScene(2, 0);
    ASSERT_TRUE(switchEnds());
    auto* ctrl =
        dynamic_cast<scene::SceneCtrlCreateChar*>(scene::SceneDataManager::Instance().getCtrl());
    ASSERT_NE(ctrl, nullptr);
    engine::Object* model = engine::Object::find("Model");
    FakeActor& shown = model->addBehaviour<FakeActor>(trace);
    ctrl->setCamera(model);
    auto* spin = engine::Object::find("Touch")->getBehaviour<control::TouchSpin>();
    ASSERT_NE(spin, nullptr);
    spin->press({100, 50});
    spin->drag({140, 60});
    EXPECT_FLOAT_EQ(ctrl->camAngle(), 20);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(ctrl->curCamAngle(), 20, 0.01);
    EXPECT_NEAR(model->transform().eulerAngles().y, 340, 0.1);

    shown.animState = "Base Layer.attack0";
    frame();
    EXPECT_TRUE(ctrl->attackShowcase());
    EXPECT_TRUE(engine::Object::find("CameraShow")->activeSelf());
    spin->drag({200, 60});
    EXPECT_FLOAT_EQ(ctrl->camAngle(), 20) << "no spinning during the showcase";
    shown.animState.clear();
    frame();
    EXPECT_FALSE(ctrl->attackShowcase());
    EXPECT_FALSE(engine::Object::find("CameraShow")->activeSelf());

    ctrl->setCamera(nullptr);
    EXPECT_NEAR(model->transform().eulerAngles().y, 30, 0.01) << "its own rotation back";
}

}  // namespace
