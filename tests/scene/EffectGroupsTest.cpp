// The scene's effect groups by detail level, the grass fields, their switching by distance
// from the camera and the settings' events.
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "data/GameSetting.h"
#include "engine/Preferences.h"
#include "scene/InteractGrassUtils.h"
#include "scene/SceneSetEffectDetailLevel.h"
#include "scene/SceneSetGlassVisibleActionEvent.h"

namespace {

using envtest::EnvironmentTest;

class EffectGroups : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        settings().maxDisplayRange = 40;
        auto& effects = engine::Object::create("Effects");
        for (const char* group : {"H", "M", "D"}) {
            auto& node = engine::Object::create(group, &effects);
            engine::Object::create(std::string(group) + "_near", &node)
                .transform()
                .setPosition({5, 0, 0});
            engine::Object::create(std::string(group) + "_far", &node)
                .transform()
                .setPosition({100, 0, 0});
        }
    }
    static data::GameSetting& settings() { return data::GameSetting::Instance(); }
    static bool active(const char* path) {
        engine::Object* o = engine::Object::find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
    // Near and far objects of the three groups, in H, M, D order.
    static std::vector<bool> states() {
        return {active("Effects/H/H_near"), active("Effects/H/H_far"),  active("Effects/M/M_near"),
                active("Effects/M/M_far"),  active("Effects/D/D_near"), active("Effects/D/D_far")};
    }
    // A grass field of 4 x 4 units whose middle is at (x + 2, 0, 2).
    scene::InteractGrassUtils& field(const char* name, float x) {
        auto& o = engine::Object::create(name);
        o.setTag("Grass");
        o.transform().setPosition({x, 0, 0});
        auto& g = o.addBehaviour<scene::InteractGrassUtils>();
        g.width = 4;
        g.height = 4;
        g.initProp();
        return g;
    }
};

TEST_F(EffectGroups, TheDetailLevelSetsTheHighAndMediumNodes) {
    struct Case {
        int level;
        bool high, medium;
    };
    proxy().instSceneFX();
    EXPECT_EQ(proxy().effectCount(), 6u);
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, true}}) {
        settings().effect_detail_level = c.level;
        scene::SceneSetEffectDetailLevel event;
        EXPECT_TRUE(sceneObject().RequestAction(event));
        EXPECT_EQ(active("Effects/H"), c.high) << c.level;
        EXPECT_EQ(active("Effects/M"), c.medium) << c.level;
        EXPECT_TRUE(active("Effects/D"));
    }
}

TEST_F(EffectGroups, WithoutBothNodesTheLevelSwitchesNothing) {
    engine::Object::destroyImmediate(engine::Object::find("Effects/M"));
    settings().effect_detail_level = 0;
    proxy().instSceneFX();
    EXPECT_TRUE(active("Effects/H"));
}

TEST_F(EffectGroups, DistanceSwitchingTakesOnlyTheGroupsTheLevelAllows) {
    struct Case {
        int level;
        std::vector<bool> states;  // H near, H far, M near, M far, D near, D far
    };
    const Case cases[] = {
        {0, {true, true, true, true, true, false}},
        {1, {true, true, true, false, true, false}},
        {2, {true, false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        for (const char* path : {"Effects/H/H_far", "Effects/M/M_far", "Effects/D/D_far"})
            engine::Object::find(path)->setActive(true);
        settings().effect_detail_level = c.level;
        proxy().instSceneFX();
        proxy().UpdateFXActive();
        EXPECT_EQ(states(), c.states) << c.level;
        proxy().endScene();
        EXPECT_EQ(proxy().effectCount(), 0u);
    }
}

TEST_F(EffectGroups, DistanceSwitchingRunsAtMostOncePer075Seconds) {
    settings().effect_detail_level = 2;
    proxy().instSceneFX();
    engine::Object* nearBase = engine::Object::find("Effects/D/D_near");
    run(0.5, 0.25);
    EXPECT_TRUE(active("Effects/D/D_far"));  // not yet checked
    step(0.3);                               // 0.8 s in all
    EXPECT_FALSE(active("Effects/D/D_far"));
    camera.axis = {200, 0, 0};  // now D_near is far away
    run(0.75, 0.25);            // 0.75 s is not more than 0.75 s
    EXPECT_TRUE(nearBase->activeSelf());
    step(0.25);
    EXPECT_FALSE(nearBase->activeSelf());
    // Scaled time does not count: the check runs on unscaled time.
    camera.axis = {0, 0, 0};
    runtime.time().setTimeScale(0);
    run(1.0, 0.25);
    EXPECT_TRUE(nearBase->activeSelf());
}

TEST_F(EffectGroups, GrassFieldsAreSwitchedByTheirCentresDistance) {
    settings().showGrass = true;
    settings().CameraMode = 1;  // the grass range is maxDisplayGrassRange itself
    settings().maxDisplayGrassRange = 16;
    auto& a = field("GrassA", 0);   // centre (2, 0, 2)
    auto& b = field("GrassB", 20);  // centre (22, 0, 2)
    proxy().instSceneFX();
    ASSERT_EQ(proxy().grassList().size(), 2u);
    EXPECT_TRUE(glm::all(glm::equal(b.getCenter(), glm::vec3(22, 0, 2))));
    proxy().UpdateGrassShow();
    EXPECT_TRUE(a.object().activeSelf());
    EXPECT_FALSE(b.object().activeSelf());
    camera.axis = {22, 0, 2};
    run(1.0, 0.25);
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_TRUE(b.object().activeSelf());
}

TEST_F(EffectGroups, WithGrassOffTheFieldsAreHiddenOnEntryAndNotSwitched) {
    settings().showGrass = false;
    auto& a = field("GrassA", 0);
    proxy().instSceneFX();
    EXPECT_FALSE(a.object().activeSelf());
    run(1.0, 0.25);
    EXPECT_FALSE(a.object().activeSelf());
}

TEST_F(EffectGroups, TheGrassEventShowsOrHidesEveryField) {
    auto& a = field("GrassA", 0);
    auto& b = field("GrassB", 100);
    proxy().instSceneFX();
    scene::SceneSetGlassVisibleActionEvent event;
    event.isVisible = false;
    EXPECT_TRUE(sceneObject().RequestAction(event));
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_FALSE(b.object().activeSelf());
    event.isVisible = true;
    sceneObject().RequestAction(event);
    EXPECT_TRUE(a.object().activeSelf());
    EXPECT_TRUE(b.object().activeSelf());
}

TEST_F(EffectGroups, TheSettingsReachTheCurrentSceneThroughTheGameContext) {
    auto& a = field("GrassA", 0);
    settings().showGrass = true;
    settings().effect_detail_level = 2;
    proxy().instSceneFX();
    data::GameSetting::setGrass(false);
    EXPECT_FALSE(a.object().activeSelf());
    data::GameSetting::setGrass(true);
    EXPECT_TRUE(a.object().activeSelf());
    // The game settings apply the stored graphic level: the lowest shows no effect groups.
    engine::Preferences::current().setInt("System_Setting_graphicSetting", 1);
    data::GameSetting::applyGameSetting(true);
    EXPECT_EQ(settings().effect_detail_level, 0);
    EXPECT_FALSE(active("Effects/H"));
    EXPECT_FALSE(active("Effects/M"));
}

}  // namespace
