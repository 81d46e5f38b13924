// Lightning, the weather object and the wind of the scene proxy.
#include <gtest/gtest.h>

#include <set>

#include "EnvironmentFixture.h"
#include "engine/Shader.h"
#include "scene/SceneInitWeatherActionEvent.h"
#include "scene/SceneLightingData.h"
#include "scene/SceneLightningActionEvent.h"

namespace {

using engine::Shader;
using envtest::EnvironmentTest;
using envtest::near;

constexpr double kDt = 1.0 / 128;  // exact in binary, so step times add up exactly

class Weather : public EnvironmentTest {
protected:
    // Whether the two chances of a lightning come out true after seeding with `seed`, as the
    // shared generator will draw them.
    static std::pair<bool, bool> chances(std::uint64_t seed) {
        engine::Random r(seed);
        const bool first = 0.5f >= r.value();
        const bool second = 0.5f >= r.value();
        return {first, second};
    }
    // Seconds from the start of a lightning until its last step (phase 2) starts.
    double untilLastStep(glm::vec4 colour) {
        const double start = runtime.time().time();
        proxy().lightning(colour);
        for (int i = 0; i < 200; ++i) {
            step(kDt);
            if (proxy().lightingPhase() == 2) return runtime.time().time() - start;
        }
        return -1;
    }
    engine::Object& weatherObject() {
        auto& o = engine::Object::create("Rain");
        o.setTag("Weather");
        return o;
    }
};

TEST_F(Weather, ALightningEndsAfter013Or028Or043SecondsByItsTwoChances) {
    std::set<std::pair<bool, bool>> seen;
    for (std::uint64_t seed = 1; seen.size() < 4 && seed < 100; ++seed) {
        const auto [first, second] = chances(seed);
        if (!seen.insert({first, second}).second) continue;
        const double want = 0.03 + (first ? 0.15 : 0) + (second ? 0.15 : 0) + 0.1;
        engine::Random::shared().seed(seed);
        const double got = untilLastStep({1, 1, 1, 1});
        EXPECT_GE(got, want - 1e-6) << first << second;
        EXPECT_LT(got, want + kDt + 1e-6) << first << second;
        run(0.5, kDt);  // let it finish
        EXPECT_FALSE(proxy().lightningRunning());
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Weather, ThePhasesFlashDarkenAndReturnToTheTone) {
    std::uint64_t seed = 1;
    while (chances(seed) != std::pair{false, false}) ++seed;
    engine::Random::shared().seed(seed);
    proxy().applyEditorLight([] {
        scene::SceneLightingData d(1);
        d.lightColor = {0.5f, 0.5f, 0.5f, 1};  // shown as (1, 1, 1, 2)
        d.sceneColor = {0.25f, 0.25f, 0.25f, 1};
        d.ambineColor = {0.2f, 0.3f, 0.4f, 1};
        return d;
    }());
    const glm::vec4 colour{0.5f, 0.25f, 0.125f, 1};
    const glm::vec4 flash = colour * 4.0f;
    const glm::vec4 black = scene::QVSceneProxy3DComponent::kLightningBlack;
    const auto all = [&](const glm::vec4& c) {
        return near(Shader::GetGlobalColor("_g_LightColor"), c, 1e-4f) &&
               near(Shader::GetGlobalColor("_g_SceneColor"), c, 1e-4f) &&
               near(Shader::GetGlobalColor("_g_AmbientColor"), c, 1e-4f);
    };
    proxy().lightning(colour);
    step(kDt);  // the instant step runs
    EXPECT_EQ(proxy().lightingPhase(), 0);
    step(kDt);  // and shows at full power
    EXPECT_TRUE(all(flash));
    while (proxy().lightingPhase() != 1) step(kDt);
    // Phase 1 fades from the flash to the dark colour over 0.08 s.
    step(kDt);
    const float s = static_cast<float>(kDt / 0.08);
    EXPECT_TRUE(all(black + (flash - black) * (1 - s)));
    while (proxy().lightingPhase() != 2) step(kDt);
    EXPECT_TRUE(all(black));
    // Phase 2 returns to the tone's colours over 0.2 s (its flash colour is black).
    step(kDt);
    const float r = static_cast<float>(kDt / 0.2);
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_LightColor"), glm::vec4(1, 1, 1, 2) * r, 1e-4f));
    run(0.25, kDt);
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_LightColor"), {1, 1, 1, 2}));
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_SceneColor"), {0.5f, 0.5f, 0.5f, 2}));
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_AmbientColor"), {0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(Weather, TheLightningEventFlashesEvenWithoutAWeatherObject) {
    proxy().initWeather();
    EXPECT_EQ(proxy().cameraFX(), nullptr);
    EXPECT_EQ(proxy().lightningIntervalTimer(), 0);
    run(30, 0.25);
    EXPECT_FALSE(Shader::HasGlobal("_g_SceneColor"));  // never lightened on its own
    scene::SceneLightningActionEvent event;
    event.ColorData = {1, 1, 1, 1};
    EXPECT_TRUE(sceneObject().RequestAction(event));
    run(0.05, kDt);
    EXPECT_TRUE(Shader::HasGlobal("_g_SceneColor"));
}

TEST_F(Weather, AWeatherObjectFollowsTheCameraAndLightensEvery10To20Seconds) {
    engine::Object& rain = weatherObject();
    proxy().initWeather();
    EXPECT_EQ(proxy().cameraFX(), &rain);
    const float first = proxy().lightningIntervalTimer();
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 20);
    camera.axis = {3, 1, 4};
    step(0.1);
    EXPECT_TRUE(near(rain.transform().position(), {3, 6.5f, 4}));

    int flashes = 0;
    float previous = proxy().lightningIntervalTimer();
    for (int i = 0; i < 60 * 10; ++i) {  // one minute
        step(0.1);
        const float now = proxy().lightningIntervalTimer();
        if (now > previous) {
            ++flashes;
            EXPECT_GE(now, 10);
            EXPECT_LE(now, 20);
        }
        previous = now;
    }
    EXPECT_GE(flashes, 3);
    EXPECT_LE(flashes, 6);
    EXPECT_TRUE(Shader::HasGlobal("_g_SceneColor"));

    proxy().endScene();
    EXPECT_EQ(proxy().cameraFX(), nullptr);
    EXPECT_EQ(proxy().lightningIntervalTimer(), 0);
}

TEST_F(Weather, TheWindApproachesItsTargetAndStopsSendingThere) {
    proxy().wind({0.6f, 1, 0.8f, 100}, 1);
    step(0.25);
    // A quarter of the way, with y over the length of (x, z).
    const glm::vec4 cur = proxy().curWindValue();
    EXPECT_TRUE(near(cur, glm::vec4(0.15f, 0.25f, 0.2f, 25)));
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_WindDir"), {0.15f, 0.25f / 0.25f, 0.2f, 25}));
    for (int i = 0; i < 2000 && proxy().curWindValue() != proxy().nextWindValue(); ++i) {
        Shader::SetGlobalColor("_g_WindDir", {-1, -1, -1, -1});
        step(0.25);
        if (Shader::GetGlobalColor("_g_WindDir") == glm::vec4(-1)) break;  // stopped
    }
    EXPECT_TRUE(near(proxy().curWindValue(), proxy().nextWindValue(), 1e-4f));
    Shader::SetGlobalColor("_g_WindDir", {-1, -1, -1, -1});
    step(0.25);
    EXPECT_TRUE(Shader::GetGlobalColor("_g_WindDir") == glm::vec4(-1));
}

TEST_F(Weather, AWindWithoutGroundComponentsKeepsItsHeight) {
    proxy().wind({0, 2, 0, 1}, 2);
    step(0.25);
    EXPECT_TRUE(near(Shader::GetGlobalColor("_g_WindDir"), {0, 1, 0, 0.5f}));
}

TEST_F(Weather, TheWindCycleDrawsADirectionAndNewTargetsUntilTheSceneEnds) {
    proxy().startWindCircle();
    EXPECT_TRUE(proxy().windCircle());
    const glm::vec2 dir = proxy().windDir();
    EXPECT_LE(std::abs(dir.x), 1);
    EXPECT_LE(std::abs(dir.y), 1);
    step(0.01);  // the first step has no delay
    glm::vec4 target = proxy().nextWindValue();
    EXPECT_FLOAT_EQ(target.y, 1);
    EXPECT_FLOAT_EQ(target.w, 100);
    const float r = glm::length(glm::vec2(target.x, target.z)) / glm::length(dir);
    EXPECT_LE(r, 0.7f + 1e-5f);
    EXPECT_NEAR(target.x * dir.y, target.z * dir.x, 1e-5f);  // along the direction
    int changes = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        step(0.25);
        if (proxy().nextWindValue() != target) {
            ++changes;
            target = proxy().nextWindValue();
        }
    }
    EXPECT_GE(changes, 6);  // a step every 1 to 10 s
    proxy().endScene();
    EXPECT_FALSE(proxy().windCircle());
    run(11, 0.25);  // the pending step runs once more, then the cycle ends
    const glm::vec4 last = proxy().nextWindValue();
    run(30, 0.25);
    EXPECT_EQ(proxy().nextWindValue(), last);
}

TEST_F(Weather, TheWeatherEventStartsTheWindOrSetsTheWeatherUpAndOtherIndicesDoNothing) {
    weatherObject();
    scene::SceneInitWeatherActionEvent event;
    event.Index = 2;
    sceneObject().RequestAction(event);
    EXPECT_FALSE(proxy().windCircle());
    EXPECT_EQ(proxy().cameraFX(), nullptr);
    event.Index = 1;
    sceneObject().RequestAction(event);
    EXPECT_TRUE(proxy().windCircle());
    EXPECT_EQ(proxy().cameraFX(), nullptr);
    event.Index = 0;
    sceneObject().RequestAction(event);
    EXPECT_NE(proxy().cameraFX(), nullptr);
    EXPECT_GE(proxy().lightningIntervalTimer(), 10);
}

}  // namespace
