// Lighting records and the scene's light tones: building records from rows and editor text,
// applying and blending the twelve values, the lit trigger areas and the fog plane.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "EnvironmentFixture.h"
#include "engine/Camera.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/RenderSettings.h"
#include "engine/Shader.h"
#include "scene/LitArea.h"
#include "scene/SceneChangeLightToneActionEvent.h"
#include "scene/SceneEditorLigtActionEvent.h"
#include "scene/SceneLightingData.h"
#include "scene/SceneRefreshFogPlaneActionEvent.h"

namespace {

using engine::Shader;
using envtest::EnvironmentTest;
using envtest::near;
using scene::SceneLightingData;

TEST(SceneLightingDataTest, ARowGivesEveryValueWithFixedAlphasAndZeroBloom) {
    data::TplSceneLightingDetail row;
    row.id = 3;
    row.res = "Town";
    row.main_lit_dirPower = "0.5;-1;0.25;1.4";
    row.main_lit_color = "1;0.9;0.8;0.5";
    row.shadow_color = "0.1;0.2;0.3";
    row.ambient_color = "0.3;0.3;0.35;1";
    row.scene_color = "1;1;1;0";
    row.sky_color = ";0.6;;0.7;0.8;0.2";  // empty entries are dropped
    row.fog_color = "0.7;0.8;0.9;1";
    row.fog_start = "30";
    row.fog_end = "120.5";
    row.far_clip_plane = "180";
    row.rim_color = "1;0.5;0.25";
    row.rim_intensity = "0.75";
    row.rim_sharp = "x";  // not a number: 0
    row.side_lit_dir = "-1;0;0";
    row.side_lit_color = "0.8;0.8;1;1";
    row.bloom_set = "1;2;3";
    row.cubemap_set = "external_res/scenes/cubemap/cube_town";

    const SceneLightingData d(row);
    EXPECT_EQ(d.index, 3);
    EXPECT_TRUE(near(d.lightDir, {0.5f, -1, 0.25f}));
    EXPECT_TRUE(near(d.lightColor, {1, 0.9f, 0.8f, 0.5f}));
    EXPECT_TRUE(near(d.shadowColor, {0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(near(d.ambineColor, {0.3f, 0.3f, 0.35f, 1}));
    EXPECT_TRUE(near(d.sceneColor, {1, 1, 1, 0}));
    EXPECT_TRUE(near(d.skyColor, {0.6f, 0.7f, 0.8f, 0.2f}));
    EXPECT_TRUE(near(d.fogColor, {0.7f, 0.8f, 0.9f, 1}));
    EXPECT_FLOAT_EQ(d.fogStart, 30);
    EXPECT_FLOAT_EQ(d.fogEnd, 120.5f);
    EXPECT_FLOAT_EQ(d.farClipPlane, 180);
    EXPECT_TRUE(near(d.rimColor, {1, 0.5f, 0.25f, 0}));
    EXPECT_FLOAT_EQ(d.rimInten, 0.75f);
    EXPECT_FLOAT_EQ(d.rimSharp, 0);
    EXPECT_TRUE(near(d.sideDir, {-1, 0, 0}));
    EXPECT_TRUE(near(d.sideColor, {0.8f, 0.8f, 1, 1}));
    EXPECT_EQ(d.refPath, "external_res/scenes/cubemap/cube_town");
    EXPECT_EQ(d.bloomAmount, 0);
    EXPECT_EQ(d.shaftSize, 0);
}

TEST(SceneLightingDataTest, AShortListLeavesItsValueZeroAndIsReported) {
    engine::LogCapture log;
    data::TplSceneLightingDetail row;
    row.id = 1;
    row.res = "Forest";
    row.main_lit_color = "1;0.5";
    row.fog_color = "0.5;0.5;0.5;1";
    const SceneLightingData d(row);
    EXPECT_TRUE(near(d.lightColor, glm::vec4(0)));
    EXPECT_TRUE(near(d.fogColor, glm::vec4(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(log.contains("main_lit_color holds 2 numbers, 4 wanted"));
}

TEST(SceneLightingDataTest, TheEditorTextArrayReadsItsPositionsBloomAndShaft) {
    std::array<std::string, 21> t;
    t[0] = "4";
    t[1] = "ignored";
    t[2] = "0;-1;0";
    t[3] = "1;1;1;1";
    t[4] = "0.2;0.2;0.2";
    t[5] = "0.1;0.2;0.3;1";
    t[8] = "0.5;0.6;0.7;1";
    t[9] = "5";
    t[10] = "50";
    t[11] = "90";
    t[12] = "1;0;0";
    t[13] = "0.3";
    t[14] = "4";
    t[15] = "1;0;0";
    t[16] = "0;1;0;1";
    t[17] = "0.8;2.7;1;0.5;0.1;3;0.2;4.9;1;0.5;0.25";
    t[18] = "10;20;0.5;0.75;0.9;0.8;0.7";
    t[20] = "external_res/scenes/cubemap/x";
    const SceneLightingData d{std::span<const std::string>(t)};
    EXPECT_EQ(d.index, 4);
    EXPECT_TRUE(near(d.lightDir, {0, -1, 0}));
    EXPECT_TRUE(near(d.shadowColor, {0.2f, 0.2f, 0.2f, 1}));
    EXPECT_TRUE(near(d.ambineColor, {0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(near(d.sceneColor, glm::vec4(0)));  // empty
    EXPECT_FLOAT_EQ(d.fogEnd, 50);
    EXPECT_FLOAT_EQ(d.farClipPlane, 90);
    EXPECT_TRUE(near(d.rimColor, {1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(d.rimSharp, 4);
    EXPECT_FLOAT_EQ(d.bloomAmount, 0.8f);
    EXPECT_EQ(d.bloomMode, 2);  // truncated
    EXPECT_TRUE(d.bloomMask);
    EXPECT_FLOAT_EQ(d.bloomThreshold, 0.5f);
    EXPECT_FLOAT_EQ(d.bloomOrigin, 0.1f);
    EXPECT_FLOAT_EQ(d.bloomLen, 3);
    EXPECT_FLOAT_EQ(d.bloomLenSP, 0.2f);
    EXPECT_EQ(d.bloomInterTimes, 4);
    EXPECT_TRUE(near(d.bloomColor, {1, 0.5f, 0.25f, 1}));
    EXPECT_FLOAT_EQ(d.shaftSize, 10);
    EXPECT_FLOAT_EQ(d.shaftDistance, 20);
    EXPECT_FLOAT_EQ(d.shaftAmount, 0.5f);
    EXPECT_FLOAT_EQ(d.shaftBlend, 0.75f);
    EXPECT_TRUE(near(d.shaftColor, {0.9f, 0.8f, 0.7f, 1}));
    EXPECT_EQ(d.refPath, "external_res/scenes/cubemap/x");
}

TEST(SceneLightingDataTest, AShortTextArrayKeepsWhatItHasAndIsReported) {
    engine::LogCapture log;
    const std::vector<std::string> t = {"2", "",   "0;1;0", "1;0;0;1", "", "", "", "", "",
                                        "3", "30", "",      "",        "", "", "", "", "1;2"};
    const SceneLightingData d{std::span<const std::string>(t)};
    EXPECT_EQ(d.index, 2);
    EXPECT_TRUE(near(d.lightColor, {1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(d.fogEnd, 30);
    EXPECT_EQ(d.bloomAmount, 0);  // two numbers of eleven
    EXPECT_TRUE(d.refPath.empty());
    EXPECT_TRUE(log.contains("text array: 18 values, 21 wanted"));
    EXPECT_TRUE(log.contains("bloom holds 2 numbers, 11 wanted"));
}

class LightTone : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        day = detail(1, "Town", 0.1f);
        dusk = detail(2, "Town", 0.2f);
        lightingRow("Town", "1,2", "");
        sceneRow(1001, 1);
    }
    // The twelve values as the interpolators hold them.
    std::vector<scene::LerpValue> current() {
        std::vector<scene::LerpValue> out;
        for (const auto& l : proxy().lightToneLerps()) {
            if (auto* c = dynamic_cast<scene::LerpOf<glm::vec4>*>(l.get()))
                out.emplace_back(c->currentValue);
            if (auto* v = dynamic_cast<scene::LerpOf<glm::vec3>*>(l.get()))
                out.emplace_back(v->currentValue);
            if (auto* f = dynamic_cast<scene::LerpOf<float>*>(l.get()))
                out.emplace_back(f->currentValue);
        }
        return out;
    }
    static std::vector<scene::LerpValue> valuesOf(const SceneLightingData& d) {
        return {d.lightColor, d.sideColor, d.ambineColor, d.sceneColor,
                d.skyColor,   d.fogColor,  d.shadowColor, d.lightDir,
                d.sideDir,    d.fogStart,  d.fogEnd,      d.farClipPlane};
    }
    static scene::LerpValue halfway(const scene::LerpValue& a, const scene::LerpValue& b) {
        return std::visit(
            [&](const auto& x) -> scene::LerpValue {
                using T = std::decay_t<decltype(x)>;
                return (x + std::get<T>(b)) * 0.5f;
            },
            a);
    }
    static bool same(const scene::LerpValue& a, const scene::LerpValue& b) {
        if (a.index() != b.index()) return false;
        if (auto* f = std::get_if<float>(&a)) return std::abs(*f - std::get<float>(b)) < 1e-4f;
        if (auto* v = std::get_if<glm::vec3>(&a)) return near(*v, std::get<glm::vec3>(b), 1e-4f);
        return near(std::get<glm::vec4>(a), std::get<glm::vec4>(b), 1e-4f);
    }
    // The value every shader global and setting shows for a tone.
    void expectShown(const SceneLightingData& d) {
        EXPECT_TRUE(
            near(Shader::GetGlobalColor("_g_LightColor"), d.lightColor * (d.lightColor.a + 1)));
        EXPECT_TRUE(near(Shader::GetGlobalColor("_g_BackLightColor"), d.sideColor));
        EXPECT_TRUE(near(Shader::GetGlobalColor("_g_AmbientColor"), d.ambineColor));
        EXPECT_TRUE(
            near(Shader::GetGlobalColor("_g_SceneColor"), d.sceneColor * (d.sceneColor.a + 1)));
        EXPECT_TRUE(near(Shader::GetGlobalColor("_g_skyColor"), d.skyColor * (d.skyColor.a + 1)));
        EXPECT_TRUE(near(engine::RenderSettings::current().fogColor, d.fogColor));
        EXPECT_TRUE(near(shadows->colours.back(), glm::vec4(1) - d.shadowColor));
        EXPECT_TRUE(
            near(Shader::GetGlobalVector("_g_LightDir"), glm::vec4(glm::normalize(d.lightDir), 0)));
        EXPECT_TRUE(near(shadows->lightDirs.back(), -glm::normalize(d.lightDir)));
        EXPECT_TRUE(near(Shader::GetGlobalVector("_g_BackLightDir"),
                         glm::vec4(glm::normalize(d.sideDir), 0)));
        EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogStartDistance, d.fogStart);
        EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, d.fogEnd);
        EXPECT_FLOAT_EQ(camera.farPlane, d.farClipPlane);
    }
    std::shared_ptr<data::TplSceneLightingDetail> day, dusk;
};

TEST_F(LightTone, EnteringAppliesTheScenesDefaultToneAtOnce) {
    proxy().initSceneLightTone(1001, "Town");
    ASSERT_EQ(proxy().lightToneLerps().size(), 12u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(proxy().lightToneLerps()[i]->key,
                  scene::QVSceneProxy3DComponent::kLightToneKeys[i]);
    auto& s = scene::QVSceneProxy3DComponent::statics();
    EXPECT_EQ(s.defaultLitIndex, 1);  // the scene row's scene_light_id
    ASSERT_NE(s.currentLitData, nullptr);
    EXPECT_EQ(s.currentLitData->index, 1);
    EXPECT_EQ(s.litDataList.count("1Town"), 1u);
    EXPECT_FALSE(proxy().lightToneRunning());
    expectShown(*s.currentLitData);
    // The far plane goes to the camera, and the settings clip from it.
    ASSERT_FALSE(camera.clips.empty());
    EXPECT_FLOAT_EQ(camera.clips.back().first, 15);
}

TEST_F(LightTone, WithoutASceneRowTheFirstToneOfTheRowIsTheDefault) {
    data::CTplSceneData::mDictData.clear();
    lightingRow("Town", "2,1", "");
    proxy().initSceneLightTone(1001, "Town");
    EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().defaultLitIndex, 2);
    EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().currentLitData->index, 2);
}

TEST_F(LightTone, ASceneWithoutLightingRowsTakesTheDefaultRecordOnce) {
    detail(0, "Default", 0.3f);
    proxy().initSceneLightTone(5, "Nowhere");
    auto& s = scene::QVSceneProxy3DComponent::statics();
    ASSERT_NE(s._defaultLitData, nullptr);
    EXPECT_EQ(s.currentLitData, s._defaultLitData);
    EXPECT_EQ(proxy().litTriggerRoot(), nullptr);
    const auto first = s._defaultLitData;
    proxy().endScene();
    proxy().initSceneLightTone(5, "Nowhere");
    EXPECT_EQ(s._defaultLitData, first);
}

TEST_F(LightTone, TimeZeroAppliesAllTwelveValuesInTheSameCall) {
    proxy().initSceneLightTone(1001, "Town");
    proxy().changeLightTone(2, 0, "Town");
    EXPECT_FALSE(proxy().lightToneRunning());
    const SceneLightingData target(*dusk);
    const auto now = current();
    const auto want = valuesOf(target);
    ASSERT_EQ(now.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_TRUE(same(now[i], want[i])) << i;
    expectShown(target);
}

TEST_F(LightTone, ATwoSecondBlendIsHalfWayAtOneSecondAndExactAtTheEnd) {
    proxy().initSceneLightTone(1001, "Town");
    const auto from = valuesOf(SceneLightingData(*day));
    const SceneLightingData target(*dusk);
    const auto to = valuesOf(target);
    proxy().changeLightTone(2, 2, "Town");
    EXPECT_TRUE(proxy().lightToneRunning());
    run(1.0, 0.125);
    const auto mid = current();
    for (std::size_t i = 0; i < 12; ++i) EXPECT_TRUE(same(mid[i], halfway(from[i], to[i]))) << i;
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, (10.0f + 20.0f) / 2);
    run(0.875, 0.125);
    EXPECT_TRUE(proxy().lightToneRunning());
    step(0.125);
    EXPECT_FALSE(proxy().lightToneRunning());
    const auto end = current();
    for (std::size_t i = 0; i < 12; ++i) EXPECT_TRUE(same(end[i], to[i])) << i;
    expectShown(target);
}

TEST_F(LightTone, ANewChangeBlendsOnFromWhereTheValuesStand) {
    proxy().initSceneLightTone(1001, "Town");
    proxy().changeLightTone(2, 2, "Town");
    run(1.0, 0.25);
    proxy().changeLightTone(1, 1, "Town");  // back to day, from half-way
    step(0.5);
    // fog_end: 10 -> 15 (half-way to 20), then half-way back to 10.
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, 12.5f);
}

TEST_F(LightTone, IndexZeroMeansTheDefaultToneAndAnUnknownIndexKeepsTheCurrentOne) {
    proxy().initSceneLightTone(1001, "Town");
    proxy().changeLightTone(2, 0, "Town");
    proxy().changeLightTone(0, 0, "Town");
    EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().currentLitData->index, 1);
    proxy().changeLightTone(9, 0, "Town");
    EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().currentLitData->index, 1);
}

TEST_F(LightTone, TheEventChangesTheToneOfTheCurrentScene) {
    proxy().currentSceneName = "Town";
    proxy().initSceneLightTone(1001, "Town");
    scene::SceneChangeLightToneActionEvent event;
    event.index = 2;
    event.time = 0;
    EXPECT_TRUE(sceneObject().RequestAction(event));
    EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().currentLitData->index, 2);
}

TEST_F(LightTone, TheFogPlaneRefreshNeverGoesBeyondTheFarPlane) {
    proxy().initSceneLightTone(1001, "Town");  // fog end 10, far plane 15
    struct Case {
        float farPlane, fogEnd;
    };
    for (const Case c : {Case{15, 10}, Case{8, 8}, Case{10, 10}}) {
        camera.farPlane = c.farPlane;
        engine::RenderSettings::current().fogEndDistance = -1;
        scene::SceneRefreshFogPlaneActionEvent event;
        EXPECT_TRUE(sceneObject().RequestAction(event));
        EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, c.fogEnd) << c.farPlane;
    }
    // Without a record nothing is pushed.
    proxy().endScene();
    engine::RenderSettings::current().fogEndDistance = -1;
    proxy().refreshFogPlane();
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, -1);
}

TEST_F(LightTone, TheDefaultSettingsRefreshTheFogPlaneOfTheCurrentScene) {
    proxy().initSceneLightTone(1001, "Town");
    camera.farPlane = 8;
    engine::RenderSettings::current().fogEndDistance = -1;
    data::GameSetting::applyDefaultSetting();  // through the game context
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, 8);
}

TEST_F(LightTone, FogColourGoesToTheSkyboxOrElseTheMainCameraBackground) {
    auto& cam = engine::Object::create("Main Camera");
    cam.setTag("MainCamera");
    auto& main = cam.addBehaviour<engine::Camera>();
    proxy().initSceneLightTone(1001, "Town");
    const glm::vec4 fog = SceneLightingData(*day).fogColor;
    EXPECT_TRUE(near(main.backgroundColor, fog));
    auto sky = std::make_shared<engine::Material>(Shader::Add("Skybox/Procedural"));
    engine::RenderSettings::current().skybox = sky;
    main.backgroundColor = glm::vec4(0);
    proxy().changeLightTone(2, 0, "Town");
    EXPECT_TRUE(near(sky->getColor("_FogColor"), SceneLightingData(*dusk).fogColor));
    EXPECT_TRUE(near(main.backgroundColor, glm::vec4(0)));
}

TEST_F(LightTone, ShadowValuesWaitForShadowsToBeOn) {
    shadows->enabled = false;
    proxy().initSceneLightTone(1001, "Town");
    EXPECT_TRUE(shadows->colours.empty());
    EXPECT_TRUE(shadows->lightDirs.empty());
    EXPECT_TRUE(near(glm::vec4(scene::QVSceneProxy3DComponent::statics().lightDir, 0),
                     Shader::GetGlobalVector("_g_LightDir")));
}

TEST_F(LightTone, AWrongKindOfValueForAKeyIsAProgrammingError) {
    EXPECT_THROW(proxy().setLightTone(1.0f, "light_color"), std::logic_error);
    EXPECT_NO_THROW(proxy().setLightTone(1.0f, "no_such_key"));
}

TEST_F(LightTone, TheEditorLightOnlyChangesWhatLightningReturnsTo) {
    proxy().initSceneLightTone(1001, "Town");
    const glm::vec4 before = Shader::GetGlobalColor("_g_LightColor");
    auto editor = std::make_shared<SceneLightingData>(7);
    editor->lightColor = {0.5f, 0.5f, 0.5f, 1};
    editor->sceneColor = {0.2f, 0.2f, 0.2f, 0};
    editor->ambineColor = {0.1f, 0.1f, 0.1f, 1};
    scene::SceneEditorLigtActionEvent event;
    event.LightData = editor;
    sceneObject().RequestAction(event);
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_LightColor"), before));
    // A lightning's last step returns to the editor's colours.
    engine::Random::shared().seed(1);
    proxy().lightning({1, 1, 1, 1});
    run(1.0, 0.05);
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_LightColor"), {1, 1, 1, 2}));
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_SceneColor"), {0.2f, 0.2f, 0.2f, 0}));
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_AmbientColor"), {0.1f, 0.1f, 0.1f, 1}));
}

// ---------------------------------------------------------------- lit trigger areas

class LitTriggers : public LightTone {
protected:
    engine::Object& hero(glm::vec3 at) {
        auto& o = engine::Object::create("hero");
        o.setLayer(engine::Layers::shared().nameToLayer("Hero"));
        o.transform().setPosition(at);
        auto& body = o.addBehaviour<engine::CharacterController>();
        body.radius = 0.27f;
        body.height = 1.4f;
        body.center = {0, 0.76f, 0};
        return o;
    }
};

TEST_F(LitTriggers, TheRowTextBuildsOneTriggerBoxPerEntry) {
    lightingRow("Town", "1,2", "2;4;3;6;10;1.5;20;90|short;1;1|dark;2;2;2;-5;0;5;0|");
    proxy().initSceneLightTone(1001, "Town");
    engine::Object* root = proxy().litTriggerRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "LitTriggerRoot");
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_TRUE(log.contains("lit_trigger entry \"short;1;1\": 3 fields, 8 wanted"));

    engine::Object* area = root->child(0);
    EXPECT_EQ(area->name(), "2");
    EXPECT_EQ(area->layer(), engine::Layers::shared().nameToLayer("LitTrigger"));
    EXPECT_TRUE(near(area->transform().position(), {10, 1.5f, 20}));
    EXPECT_TRUE(near(area->transform().forward(), {1, 0, 0}));
    auto* box = area->getBehaviour<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(near(box->size, {4, 3, 6}));
    EXPECT_EQ(area->getBehaviour<scene::LitArea>()->litIndex, 2);
    EXPECT_EQ(root->child(1)->getBehaviour<scene::LitArea>()->litIndex, 0);  // "dark"

    proxy().endScene();
    EXPECT_EQ(proxy().litTriggerRoot(), nullptr);
    EXPECT_EQ(engine::Object::find("LitTriggerRoot"), nullptr);
}

TEST_F(LitTriggers, EnteringBlendsToTheAreasToneAndLeavingBackToTheDefault) {
    lightingRow("Town", "1,2", "2;4;4;4;10;0;10;0|2;4;4;4;12;0;10;0");
    proxy().currentSceneName = "Town";
    proxy().initSceneLightTone(1001, "Town");
    auto& s = scene::QVSceneProxy3DComponent::statics();
    engine::Object& h = hero({0, 0, 0});
    step(0.02);
    EXPECT_EQ(s.currentLitData->index, 1);

    h.transform().setPosition({10, 0, 10});  // inside both boxes
    step(0.02);
    EXPECT_EQ(s.currentLitData->index, 2);
    EXPECT_TRUE(proxy().lightToneRunning());
    run(1.0, 0.02);
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, 20);

    h.transform().setPosition({13, 0, 10});  // leaves the first, still in the second
    step(0.02);
    EXPECT_EQ(s.currentLitData->index, 1);
    EXPECT_TRUE(proxy().lightToneRunning());
    run(1.0, 0.02);
    EXPECT_FALSE(proxy().lightToneRunning());
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, 10);
}

TEST_F(LitTriggers, OnlyTheHeroTouchesALitArea) {
    lightingRow("Town", "1,2", "2;4;4;4;10;0;10;0");
    proxy().currentSceneName = "Town";
    proxy().initSceneLightTone(1001, "Town");
    engine::Object& other = hero({10, 0, 10});
    other.setLayer(engine::Layers::shared().nameToLayer("Role"));
    run(0.1, 0.02);
    EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().currentLitData->index, 1);
}

}  // namespace

namespace {

// A whole-number field of the editor's text array reads as 0 where no int holds its value,
// as an unreadable one does.
TEST_F(LightTone, WholeNumberFieldsOutsideAnIntReadAsZero) {
    struct Case {
        const char* text;
        int index;
    };
    for (const Case c : {Case{"12.7", 12}, Case{"-3", -3}, Case{"1e30", 0}, Case{"-1e30", 0},
                         Case{"nan", 0}, Case{"word", 0}}) {
        const std::vector<std::string> values{c.text};
        EXPECT_EQ(SceneLightingData(std::span<const std::string>(values)).index, c.index)
            << c.text;
    }
}

}  // namespace
