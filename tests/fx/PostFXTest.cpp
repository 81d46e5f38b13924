/*
 * Tests the post effects by making requests through PostFXHelper and reading the results from
 * PostFXUtils::state(), the effect objects, the log and the recorded draws. Requests mostly take
 * effect in the next frame update, so the tests call step between a request and its check. Tests
 * that touch the wave or other effects call camera() first, because that sets up the manager that
 * owns them. Texture and request counts are shared state that the tests bring back to zero where
 * they open any.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CameraFixture.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "fx/CameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "fx/PostFXInstance.h"
#include "fx/PostFXUtils.h"

namespace {

using fx::PostFXHelper;
using fx::PostFXUtils;

class PostFXTest : public fxtest::CameraFixture {
protected:
    // The 16:9 resolution is the basis of the texture sizes expected below, and the shaders are
    // registered by name before an effect is created.
    PostFXTest() {
        engine::Screen::shared().setResolution(1920, 1080);
        for (const char* name : {"Custom/Post/WaterWave", "Custom/Post/CA", "Custom/Post/DOF",
                                 "Custom/Post/RadialBlur"})
            engine::Shader::Add(name);
    }

    // The main camera with its controller, and so the post-effect manager and its wave.
    engine::Object& camera() {
        // Built on first use, so tests that never call this run without a main camera, and
        // repeated calls return the same one.
        if (eye_ == nullptr) {
            eye_ = &makeMainCamera();
            fx::CameraCtrl::inst();
        }
        return *eye_;
    }
    fx::PostFXWaterWave& wave() { return *PostFXUtils::state().waterWave; }

private:
    engine::Object* eye_ = nullptr;
};

TEST_F(PostFXTest, WithoutAnImplementationTheFacadeDoesNothing) {
    PostFXHelper::Implement(nullptr);
    EXPECT_EQ(PostFXHelper::initPostFX(nullptr), nullptr);
    EXPECT_FALSE(PostFXHelper::isEnablePostFX());
    EXPECT_EQ(PostFXHelper::getPostRequest(0), 0);
    EXPECT_FALSE(PostFXHelper::hasPostRequest());
    EXPECT_EQ(PostFXHelper::getTmpRT(false, false, 0), nullptr);
    PostFXHelper::postWaterWave(1, 30, -30, 10, 0.15f, 1.2f, true);
    PostFXHelper::update(0.1f);
    EXPECT_EQ(PostFXUtils::state()._postKey, 0);
}

// Passing 0 asks for a new key from a counter, while any other number opens that very key.
TEST_F(PostFXTest, PostRequestsKeepTheOverlayCameraUntilTheLastIsGivenBack) {
    engine::Object& eye = camera();
    EXPECT_EQ(PostFXHelper::getPostRequest(0), 1);
    EXPECT_EQ(PostFXHelper::getPostRequest(0), 2);
    EXPECT_EQ(PostFXHelper::getPostRequest(5), 5);
    EXPECT_EQ(PostFXHelper::getPostRequest(2), 2) << "an open key is opened again unchanged";
    EXPECT_TRUE(PostFXHelper::hasPostRequest());
    fx::CameraCtrl::setOverlayCamera(true);
    step(0.1);
    ASSERT_NE(eye.findChild("Overlay_Camera"), nullptr);
    EXPECT_TRUE(eye.findChild("Overlay_Camera")->activeSelf());

    // Key 2 was requested twice but is closed by one call, so open keys form a set and are not
    // counted per request.
    for (int key : {1, 2}) PostFXHelper::disposePostRequest(key);
    step(0.1);
    EXPECT_TRUE(eye.findChild("Overlay_Camera")->activeSelf()) << "key 5 is still open";
    PostFXHelper::disposePostRequest(5);
    EXPECT_FALSE(PostFXHelper::hasPostRequest());
    // The request is gone at once, but the overlay camera changes only when a frame runs.
    step(0.1);
    EXPECT_FALSE(eye.findChild("Overlay_Camera")->activeSelf()) << "switched off by the update";
    // The counter goes on from 2: neither the explicit key 5 nor closing every key moved or
    // restarted it.
    EXPECT_EQ(PostFXHelper::getPostRequest(0), 3);
}

TEST_F(PostFXTest, TemporaryTexturesTakeTheirSizeFromTheScreenOrTheResolution) {
    struct Case {
        bool ptp, ratio;
        int res, depth, width, height;
    };
    // A res of 0 means 256. With ratio the width follows the screen and is cut to a whole number:
    // 256 * 1920 / 1080 = 455.1 gives 455, and 100 gives 177. With ptp the full screen size is
    // used and the res of 64 is ignored.
    const Case cases[] = {
        {false, true, 0, 0, 455, 256},     {false, false, 0, 0, 256, 256},
        {false, false, 512, 0, 512, 512},  {false, true, 100, 16, 177, 100},
        {true, false, 64, 24, 1920, 1080},
    };
    // Holding all the textures until the loop ends is what lets the count reach 5 before they are
    // given back.
    std::vector<std::shared_ptr<engine::RenderTexture>> held;
    for (const Case& c : cases) {
        auto rt = PostFXHelper::getTmpRT(c.ptp, c.ratio, c.res, c.depth);
        ASSERT_TRUE(rt);
        EXPECT_EQ(rt->width(), c.width) << c.ptp << c.ratio << " " << c.res;
        EXPECT_EQ(rt->height(), c.height) << c.ptp << c.ratio << " " << c.res;
        EXPECT_EQ(rt->depth(), c.depth);
        EXPECT_EQ(rt->name(), "getTmpRT");
        EXPECT_EQ(rt->filterMode(), engine::FilterMode::Bilinear);
        EXPECT_EQ(rt->anisoLevel(), 0);
        held.push_back(rt);
    }
    EXPECT_EQ(PostFXUtils::state()._tmpRTCount, 5);
    for (const auto& rt : held) PostFXHelper::disposeRT(rt);
    EXPECT_EQ(PostFXUtils::state()._tmpRTCount, 0);
    EXPECT_EQ(engine::RenderTexture::temporaryCount(), 0);
}

TEST_F(PostFXTest, ATextureKeptOverAFrameSwitchesThePostEffectsOff) {
    camera();
    engine::LogCapture log;
    // Five seconds outlast all the steps below, so the wave can only go off because the effects
    // were switched off.
    PostFXHelper::postWaterWave(5, 30, -30, 10, 0.15f, 1.2f);
    step(0.1);
    EXPECT_TRUE(wave().enabled());
    // Taken between frames and not given back, so the next update finds a texture still
    // outstanding.
    auto kept = PostFXHelper::getTmpRT(false, false, 0);
    step(0.1);
    EXPECT_FALSE(PostFXHelper::isEnablePostFX());
    EXPECT_EQ(log.count("Memery Leak!", engine::LogLevel::Error), 1u);
    step(0.1);
    EXPECT_FALSE(wave().enabled()) << "every effect goes off";
    // Given back before switching on again, otherwise the next frame would find it outstanding
    // once more.
    PostFXHelper::disposeRT(kept);
    PostFXHelper::setEnablePostFX(true);
    step(0.1);
    EXPECT_TRUE(wave().enabled()) << "back once the settings switch them on again";
}

// The final true argument is what lets the wave outlive clearAllFX; the next test leaves it out
// and the wave is cleared.
TEST_F(PostFXTest, TheSceneSwitchWaveRunsItsSecondThroughItsMaterialAndSurvivesTheClear) {
    camera();
    EXPECT_FALSE(wave().enabled());
    PostFXHelper::postWaterWave(1, 30, -30, 10, 0.15f, 1.2f, true);
    PostFXHelper::clearAllFX();  // the new scene's set-up
    engine::Graphics::clearLog();
    step(0.1);
    ASSERT_TRUE(wave().enabled()) << "the frame update switched it on";
    step(0.1);
    std::vector<engine::RenderRecord> waves;
    // Keeps only blits made with the wave's own material, so other draws of the frame do not
    // disturb the count.
    for (const auto& r : engine::Graphics::log())
        if (r.kind == engine::RenderRecord::Kind::Blit && r.material == wave()._material)
            waves.push_back(r);
    ASSERT_EQ(waves.size(), 2u) << "one draw a frame";
    EXPECT_EQ(waves.back().targetTexture, nullptr) << "onto the screen";
    EXPECT_NE(waves.back().source, nullptr) << "from the camera's picture";
    const engine::Material& m = *wave()._material;
    EXPECT_EQ(m.getFloat("_distanceFactor"), 30.0f);
    EXPECT_EQ(m.getFloat("_timeFactor"), -30.0f);
    EXPECT_EQ(m.getFloat("_totalFactor"), 10.0f);
    EXPECT_FLOAT_EQ(m.getFloat("_waveWidth"), 0.15f);
    EXPECT_NEAR(m.getFloat("_curWaveDis"), 0.1f * 1.2f, 1e-5f) << "0.1 s after it was enabled";

    // These steps check after frame 9 and frame 11, which keeps clear of rounding at the exact end
    // of ten frames of 0.1 s.
    step(0.1, 7);
    EXPECT_TRUE(wave().enabled());
    step(0.1, 2);
    EXPECT_FALSE(wave().enabled()) << "its second is over";
    EXPECT_FALSE(wave().active);
    EXPECT_EQ(engine::RenderTexture::temporaryCount(), 0);
}

TEST_F(PostFXTest, AnOrdinaryWaveIsClearedAndASwitchedOffOneStillCountsDown) {
    camera();
    PostFXHelper::postWaterWave(1, 30, -30, 10, 0.15f, 1.2f);
    PostFXHelper::clearAllFX();
    step(0.1);
    EXPECT_FALSE(wave().enabled());
    EXPECT_EQ(wave().timer, 0.0f);

    // With the effects off the wave is never enabled, yet its timer still runs from 1 down to 0.5
    // over five frames.
    PostFXHelper::setEnablePostFX(false);
    PostFXHelper::postWaterWave(1, 30, -30, 10, 0.15f, 1.2f);
    step(0.1, 5);
    EXPECT_FALSE(wave().enabled());
    EXPECT_NEAR(wave().timer, 0.5f, 1e-4f);
}

// The depth mode follows the active flag frame by frame: adding the effect is not enough to raise
// it, and clearing the flag drops it again.
TEST_F(PostFXTest, AnActiveEffectThatNeedsDepthAsksTheCameraForIt) {
    engine::Object& eye = camera();
    fx::PostFXDOF* dof = PostFXUtils::addPostFX<fx::PostFXDOF>();
    ASSERT_NE(dof, nullptr);
    step(0.1);
    EXPECT_EQ(eye.getBehaviour<engine::Camera>()->depthTextureMode, engine::kDepthTextureNone);
    dof->active = true;
    step(0.1);
    EXPECT_EQ(eye.getBehaviour<engine::Camera>()->depthTextureMode, engine::kDepthTextureDepth);
    dof->active = false;
    step(0.1);
    EXPECT_EQ(eye.getBehaviour<engine::Camera>()->depthTextureMode, engine::kDepthTextureNone);
}

TEST_F(PostFXTest, TheDormantEffectsEaseTheirValuesAndGiveTheirTexturesBack) {
    camera();
    fx::PostFXCA* ca = PostFXUtils::addPostFX<fx::PostFXCA>();
    // time is the full length and timer what is left of it, so both start equal. After 0.5 s the
    // progress is 0.5, which pow 2 turns into 0.25, giving 4 * 0.25 = 1.
    ca->time = ca->timer = 1;
    ca->pow = 2;
    ca->amountLast = 0;
    ca->amount = 4;
    ca->active = true;
    fx::PostFXDOF* dof = PostFXUtils::addPostFX<fx::PostFXDOF>();
    dof->time = dof->timer = 1;
    dof->blurAmount = 2;
    dof->blurTimes = 2;
    dof->active = true;
    engine::LogCapture log;
    engine::Graphics::clearLog();
    step(0.5);
    EXPECT_NEAR(ca->amountRt, 4 * 0.25f, 1e-4f) << "half way, squared";
    EXPECT_NEAR(dof->blurAmountRt, 1.0f, 1e-4f) << "half way, linear";
    // The depth of field blurs through two textures of side 512, given back in the draw.
    int blurs = 0;
    // Draws straight to the screen have no target texture and are left out of the count.
    for (const auto& r : engine::Graphics::log())
        if (r.material == dof->_material && r.targetTexture) {
            EXPECT_EQ(r.targetTexture->width(), 512);
            ++blurs;
        }
    EXPECT_EQ(blurs, 5) << "one copy and two passes a round, two rounds";
    // Brings the total to 1.1 s, past the end, so the value must stop at exactly 4 and not
    // overshoot.
    step(0.6);
    EXPECT_EQ(ca->amountRt, 4.0f) << "the goal once the time is out";
    // Fades from 4 back to 0 within 0.2 s; the 0.3 s step passes the end in a single frame.
    ca->time = ca->timer = 0.2f;
    ca->amountLast = 4;
    ca->amount = 0;
    step(0.3);
    EXPECT_FALSE(ca->active) << "a goal of 0 ends it";
    EXPECT_FALSE(ca->enabled());
    EXPECT_EQ(PostFXUtils::state()._tmpRTCount, 0);
    EXPECT_FALSE(log.contains("Memery Leak!"));

    // Their requests through the facade reach nothing.
    fx::PostFXRadialBlur* blur = PostFXUtils::addPostFX<fx::PostFXRadialBlur>();
    PostFXHelper::postFXRadioBlur(1, 5, {0, 0, 0});
    PostFXHelper::postFXCA(1, 5, 1);
    PostFXHelper::postFXDOF(1, 5, 1, 1, 1, 1);
    // No number passed to postFXCA is 0 and none passed to postFXDOF is 2, so a request that got
    // through would show in these values.
    EXPECT_FALSE(blur->active);
    EXPECT_EQ(ca->amount, 0.0f);
    EXPECT_EQ(dof->blurAmount, 2.0f);
}

}  // namespace
