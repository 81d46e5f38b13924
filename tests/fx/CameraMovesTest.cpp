/*
 * Drives the camera controller through its moves and reads the outcome from its fields, its
 * transform or the render log. A test takes a controller from followingCamera() or a main camera
 * from makeMainCamera(), makes a request such as a shake, an anchor or a lock, and then advances
 * game time with step(seconds, frames), since the frame update carries the moves out. The clip,
 * overlay and sample tests go through static functions and shared static settings instead, and
 * assert CameraCtrl::inst() before relying on the controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "CameraFixture.h"
#include "engine/Collider.h"
#include "engine/Graphics.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "fx/CameraCtrl.h"
#include "scene/IHideOcclusion.h"

namespace {

using fx::CameraCtrl;
using fxtest::expectNear;

class CameraMovesTest : public fxtest::CameraFixture {
protected:
    // A thin wall of the scene layer across z = -depth, in front of the camera's look-back ray.
    engine::Object& wallBehindTarget(float depth, int layer) {
        engine::Object& wall = engine::Object::create("wall");
        wall.setLayer(layer);
        // The box is 0.1 thick and centred 0.05 beyond depth, so its near face lies at z = -depth:
        // for depth 6 the centre is at -6.05 and the face at -6. Distances in the tests are worked
        // out from that face.
        wall.transform().setPosition({0, 0, -depth - 0.05f});
        wall.addBehaviour<engine::BoxCollider>().size = {40, 40, 0.1f};
        return wall;
    }
};

// Counts the calls instead of setting a flag, so a test can tell one call per frame from a single
// call.
struct CountingOccluder : scene::IHideOcclusion {
    int hits = 0;
    void onOcclusion() override { ++hits; }
};

TEST_F(CameraMovesTest, TheTriangleWaveRunsFromPlusToMinusAmplitudeAndBack) {
    struct Case {
        float t, a, T, expected;
    };
    // The wave starts at +a, reaches -a at half the period T and crosses zero at a quarter and
    // three quarters. Times beyond T wrap: 1.25 with T = 1 is a quarter. With T = 0.4, 0.1 is a
    // quarter and 0.3 three quarters, so both give 0 whatever the amplitude.
    const Case cases[] = {{0, 1, 1, 1},     {0.5f, 1, 1, -1},   {0.25f, 1, 1, 0},  {0.75f, 1, 1, 0},
                          {1.25f, 2, 1, 0}, {0.1f, 2, 0.4f, 0}, {0.3f, 3, 0.4f, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(CameraCtrl::triFun(c.t, c.a, c.T), c.expected, 1e-5f) << c.t << " " << c.T;
}

TEST_F(CameraMovesTest, ShakesObeyTheSwitchAndTheLock) {
    CameraCtrl& camera = followingCamera();
    // LockShake acts as the permission here: while it is false even a shake that asks for the lock
    // is refused. Two frames are stepped so that a request merely waiting for the next one would
    // show up.
    CameraCtrl::settings().LockShake = false;
    camera.startShake({0, 1, 0}, {0, 0, 0}, 1, true);
    step(0.02, 2);
    EXPECT_EQ(camera._shakeTimer, 0.0f) << "shakes are not allowed";

    CameraCtrl::settings().LockShake = true;
    camera.startShake({0, 1, 0}, {0, 0, 0}, 1, true);
    EXPECT_EQ(camera._shakeTimer, 0.0f) << "even a delay of 0 waits for a later frame";
    step(0.02);
    // The timer still holds the full second after the starting frame, so that frame takes nothing
    // off the duration.
    EXPECT_FLOAT_EQ(camera._shakeTimer, 1.0f);
    EXPECT_TRUE(camera._lockShake);

    camera.startShake({0, 2, 0}, {0, 0, 0}, 1, false);
    step(0.02, 2);
    EXPECT_EQ(camera._shakeAmount, glm::vec3(0, 1, 0)) << "an ordinary shake waits its turn";
    camera.startShake({0, 3, 0}, {0, 0, 0}, 1, true);
    step(0.02);
    EXPECT_EQ(camera._shakeAmount, glm::vec3(0, 3, 0)) << "a locked one replaces it";

    camera.endShake();
    EXPECT_FALSE(camera._lockShake);
    // Ending the locked shake has cleared the lock, so an ordinary one can start again. With a
    // delay of 0.5 s, four steps of 0.1 reach 0.4 s and two more reach 0.6 s, which keeps both
    // checks clear of the boundary.
    camera.startShake({0, 2, 0}, {0, 0, 0}, 1, false, 15, 0.5f);
    step(0.1, 4);
    EXPECT_EQ(camera._shakeTimer, 0.0f) << "the delay is game time";
    step(0.1, 2);
    EXPECT_EQ(camera._shakeAmount, glm::vec3(0, 2, 0));
}

TEST_F(CameraMovesTest, TranslationFallsOffWhileRotationKeepsItsAmplitude) {
    CameraCtrl& camera = followingCamera();
    // Read before the shake starts, as the resting place from which the later offsets are
    // measured.
    const glm::vec3 base = camera.transform().position();
    camera.startShake({0, 1, 0}, {2, 0, 0}, 0.5f, false, 15);
    // The first step only starts the shake. One period is 1/15 s, so steps of 0.005 s sample it
    // about 13 times and come close to its peaks.
    step(0.005);
    ASSERT_FLOAT_EQ(camera._shakeTimer, 0.5f);
    EXPECT_FLOAT_EQ(camera._shakePeriod, 1.0f / 15.0f);
    float lateMove = 0, lateTurn = 0;
    while (camera._shakeTimer > 0) {
        // The time left is read before the step, which makes the bound slightly generous: the
        // envelope has shrunk a little further by the time the position is measured. With 0.25 s
        // left of 0.5 s the move may be at most half the amplitude.
        const float left = camera._shakeTimer;
        step(0.005);
        if (camera._shakeTimer <= 0) break;
        const glm::vec3 move = camera.transform().position() - base;
        EXPECT_NEAR(move.x, 0.0f, 1e-5f);
        EXPECT_LE(std::abs(move.y), left / 0.5f + 1e-5f) << "within the falling envelope";
        expectNear(camera._shakeOffset, move, "the offset moves the camera", 1e-5f);
        EXPECT_LE(std::abs(camera._shakeRtOffset.x), 2.0f + 1e-5f);
        // The last 0.1 s spans one and a half periods, so the rotation must pass a peak in it,
        // while the translation's envelope is already down to 0.1 / 0.5 = 0.2.
        if (left < 0.1f) {
            lateMove = std::max(lateMove, std::abs(move.y));
            lateTurn = std::max(lateTurn, std::abs(camera._shakeRtOffset.x));
        }
    }
    EXPECT_LT(lateMove, 0.2f) << "the translation has fallen off";
    EXPECT_GT(lateTurn, 0.9f) << "the rotation keeps at least half its amplitude of 2";
    // The last frame snaps both to zero.
    EXPECT_EQ(camera._shakeOffset, glm::vec3(0.0f));
    EXPECT_EQ(camera._shakeRtOffset, glm::vec3(0.0f));
    expectNear(camera.transform().position(), base);
}

TEST_F(CameraMovesTest, DetachingSmoothlyKeepsTheLookAtPointAndRestoresDampingsLater) {
    CameraCtrl& camera = followingCamera();
    engine::Object& anchor = engine::Object::create("cam");
    anchor.transform().setPosition({6, 4, -3});
    anchor.transform().lookAt({1, 0.5f, 2});
    camera.attachToAnim(&anchor.transform());
    step(0.05, 100);
    expectNear(camera.transform().position(), anchor.transform().position(), "on the anchor",
               1e-3f);
    expectNear(camera.getAxisPos(),
               camera.transform().position() + camera.transform().forward() * 10.0f,
               "the axis lies the zoom limit ahead");

    const engine::Transform& t = camera.transform();
    // The look-at point must be worked out before detatch(), because t refers to the live
    // transform. It lies as far ahead as the followed target is away, not at the zoom limit used
    // for the axis above.
    const float reach = glm::distance(t.position(), target().transform().position());
    const glm::vec3 lookedAt = t.position() + t.forward() * reach;
    camera.detatch(3, true);
    EXPECT_FALSE(camera._attached);
    expectNear(camera.getTargetPos(), lookedAt, "the look-at point stays", 1e-3f);
    EXPECT_FLOAT_EQ(camera.distanceDamping, 1.2f);
    EXPECT_FLOAT_EQ(camera.rotateVDamping, 1.2f);
    EXPECT_FLOAT_EQ(camera.targetOffset.y, 1.5f);

    // The softened dampings last for the 3 s given to detatch(). Checking at 2.9 s and 3.1 s
    // leaves a step of 0.1 on either side, so rounding in the summed time cannot decide the
    // result.
    step(0.1, 29);
    EXPECT_FLOAT_EQ(camera.distanceDamping, 1.2f) << "2.9 s";
    step(0.1, 2);
    EXPECT_FLOAT_EQ(camera.distanceDamping, 15.0f) << "3.1 s";
    EXPECT_FLOAT_EQ(camera.rotateVDamping, 50.0f);

    // Detaching without smoothing leaves everything as it was.
    camera.attachToAnim(&anchor.transform());
    step(0.05, 2);
    const float angle = camera._currentAngle, damping = camera.distanceDamping;
    camera.detatch(0, false);
    EXPECT_FALSE(camera._attached);
    EXPECT_EQ(camera._currentAngle, angle);
    EXPECT_EQ(camera.distanceDamping, damping);
}

TEST_F(CameraMovesTest, AnAnchorsAnglesAreInterpolatedPerComponent) {
    CameraCtrl& camera = followingCamera();
    camera.horAngle = 350;
    step(0.05, 50);
    ASSERT_NEAR(camera.transform().eulerAngles().y, 350.0f, 1e-2f);
    engine::Object& anchor = engine::Object::create("cam");
    anchor.transform().setPosition(camera.transform().position());
    // The anchor shares the camera's position and its pitch of 36, so the yaw is what has to
    // change. Halfway from 350 to 10 as plain numbers is 350 + (10 - 350) * 0.5 = 180; the short
    // way round would give 0.
    anchor.transform().setEulerAngles({36, 10, 0});
    camera.attachToAnim(&anchor.transform(), 0);
    step(0.1);  // speed 5, factor 0.5
    EXPECT_NEAR(camera.transform().eulerAngles().y, 180.0f, 1e-2f) << "back through 180";
    EXPECT_NEAR(camera.transform().eulerAngles().x, 36.0f, 1e-2f);

    // The anchor is destroyed without a call to detatch(), so the controller has to notice the
    // loss itself and go back to following.
    engine::Object::destroy(&anchor);
    camera.horAngle = 0;
    step(0.05, 100);
    EXPECT_NEAR(camera.transform().eulerAngles().y, 0.0f, 1e-2f) << "a lost anchor: the follow";
}

TEST_F(CameraMovesTest, TheSmoothLockTurnsTheShortWay) {
    CameraCtrl& camera = followingCamera();
    camera.horAngle = 170;
    step(0.05, 10);
    // A heading of -170 is the same direction as 190, only 20 degrees on from 170. The angle is
    // not wrapped on the way, so the test expects it to end near 190 and not near -170.
    const float heading = glm::radians(-170.0f);
    camera.setSmoothLockTo({std::sin(heading) * 10, 0, std::cos(heading) * 10});
    float previous = camera.horAngle;
    for (int i = 0; i < 100; ++i) {
        step(0.1);
        // The strict comparison holds for all 100 steps, so the turn must approach its goal
        // gradually and still be moving at the end; that is why the final angle gets a tolerance
        // of 0.2.
        EXPECT_GT(camera.horAngle, previous) << "up through 180, not down through 0";
        previous = camera.horAngle;
    }
    EXPECT_NEAR(camera.horAngle, 190.0f, 0.2f);
    camera.endSmoothLockTo();
    step(0.1);
    EXPECT_EQ(camera.horAngle, previous);
}

TEST_F(CameraMovesTest, SceneryBehindTheTargetPullsTheCameraInToNoLessThanThree) {
    CameraCtrl& camera = followingCamera();
    engine::Object& wall = wallBehindTarget(6, layers().SCENE);
    step(0.05);
    // The look-back ray leaves (0, 1.5, 0) at 36 degrees and meets z = -6 after 6 / cos 36.
    const float hit = 6.0f / std::cos(glm::radians(36.0f));
    // The ray meets the wall at about 7.42 and the camera is kept 1 in front of it, at about 6.42.
    // This limit is known after one step, while the actual distance needs further steps to get
    // there.
    EXPECT_NEAR(camera._hitFixDistance, hit - 1.0f, 1e-3f);
    step(0.05, 100);
    EXPECT_NEAR(camera._currentDistance, hit - 1.0f, 1e-3f);

    wall.transform().setPosition({0, 0, -0.55f});  // 0.5 behind
    step(0.05);
    // Here the hit lies at 0.5 / cos 36, about 0.62, and taking off 1 would give a negative
    // number. The value is held at 0, which stays distinct from the -1 that stands for no hit.
    EXPECT_EQ(camera._hitFixDistance, 0.0f);
    for (int i = 0; i < 100; ++i) {
        step(0.05);
        EXPECT_GE(camera._currentDistance, 3.0f);
    }
    EXPECT_FLOAT_EQ(camera._currentDistance, 3.0f);

    engine::Object::destroy(&wall);
    step(0.05);
    EXPECT_EQ(camera._hitFixDistance, -1.0f);
}

TEST_F(CameraMovesTest, AnOccluderIsToldInsteadOfPullingIn) {
    CameraCtrl& camera = followingCamera();
    // The wall is close enough to matter: an ordinary hit at 3 / cos 36, about 3.7, would shorten
    // the distance of 11. With the occluder on it, the distance stays and the occluder gets one
    // call per step.
    engine::Object& wall = wallBehindTarget(3, layers().TEST);
    CountingOccluder& occluder = wall.addBehaviour<CountingOccluder>();
    step(0.05, 10);
    EXPECT_EQ(occluder.hits, 10);
    EXPECT_EQ(camera._hitFixDistance, -1.0f);
    EXPECT_NEAR(camera._currentDistance, 11.0f, 1e-4f);
    wall.setLayer(layers().WATER);
    step(0.05);
    EXPECT_EQ(occluder.hits, 10) << "other layers are not looked at";
}

TEST_F(CameraMovesTest, TheFarClipIsTheViewDistanceAndTheSceneDistance) {
    makeMainCamera();
    ASSERT_NE(CameraCtrl::inst(), nullptr);
    engine::Camera& eye = *CameraCtrl::settings().mainCamera;
    CameraCtrl::setClip(500, false);
    // The scene distance of 11 is added after the request has been limited: 500 is cut to 200 and
    // gives 211, whereas 100 passes and gives 111.
    EXPECT_FLOAT_EQ(eye.farClipPlane, 211.0f) << "not beyond the view distance";
    CameraCtrl::setClip(100, false);
    EXPECT_FLOAT_EQ(eye.farClipPlane, 111.0f);
    // Passing true stores the request as the new view distance, so 300 is no longer cut as it
    // would have been before.
    CameraCtrl::setClip(300, true);
    EXPECT_FLOAT_EQ(CameraCtrl::settings().cam_far_plane, 300.0f);
    EXPECT_FLOAT_EQ(eye.farClipPlane, 311.0f);
    CameraCtrl::settings().cam_dis_multiple = 2;
    CameraCtrl::setClip(150, false);
    // The multiple applies to the scene distance and not to the request: 150 + 2 * 11 = 172.
    EXPECT_FLOAT_EQ(eye.farClipPlane, 172.0f);
}

TEST_F(CameraMovesTest, TheOverlayCameraIsMadeOnceAndSwitched) {
    CameraCtrl::setOverlayCamera(true);
    EXPECT_FALSE(CameraCtrl::settings()._overlayCameraActive) << "no main camera";

    engine::Object& eye = makeMainCamera();
    ASSERT_NE(CameraCtrl::inst(), nullptr);
    // The depth has to be set before the overlay camera is made, since the overlay is placed one
    // above it: 2 becomes 3, so it draws after the main camera.
    eye.getBehaviour<engine::Camera>()->depth = 2;
    CameraCtrl::setOverlayCamera(true);
    engine::Object* overlay = eye.findChild("Overlay_Camera");
    ASSERT_NE(overlay, nullptr);
    const engine::Camera& c = *overlay->getBehaviour<engine::Camera>();
    EXPECT_EQ(c.clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(c.depth, 3.0f);
    EXPECT_EQ(c.cullingMask, 1 << layers().OVERLAY);
    EXPECT_TRUE(overlay->activeSelf());
    CameraCtrl::setOverlayCamera(false);
    EXPECT_FALSE(overlay->activeSelf());
    CameraCtrl::setOverlayCamera(true);
    EXPECT_TRUE(overlay->activeSelf());
    // Switching off only deactivates the child, and switching on again reuses it, so the main
    // camera still has a single child.
    EXPECT_EQ(eye.childCount(), 1u);

    CameraCtrl::setDepthBuffer(true);
    EXPECT_EQ(eye.getBehaviour<engine::Camera>()->depthTextureMode, engine::kDepthTextureDepth);
    CameraCtrl::setDepthBuffer(false);
    EXPECT_EQ(eye.getBehaviour<engine::Camera>()->depthTextureMode, engine::kDepthTextureNone);
}

TEST_F(CameraMovesTest, SamplesAndTheSkyBoxRenderIntoTheGivenTexture) {
    engine::Object& eye = makeMainCamera();
    ASSERT_NE(CameraCtrl::inst(), nullptr);
    auto rt = engine::RenderTexture::make(128, 128);
    rt->setName("sample");
    engine::Graphics::clearLog();
    CameraCtrl::renderOverlaySample(rt, 1 << 5);
    // The second call uses another mask so that the last record shows whether the sample camera
    // takes over the mask of each request.
    CameraCtrl::renderOverlaySample(rt, 1 << 6);
    ASSERT_EQ(engine::Graphics::log().size(), 2u);
    const engine::RenderRecord& r = engine::Graphics::log().back();
    EXPECT_EQ(r.who, "Test_Camera");
    EXPECT_EQ(r.target, "sample");
    EXPECT_EQ(r.cullingMask, 1 << 6);
    const engine::Object* sample = eye.findChild("Test_Camera");
    ASSERT_NE(sample, nullptr);
    const engine::Camera& c = *sample->getBehaviour<engine::Camera>();
    // The camera stays disabled although it has produced two records, so it draws on request and
    // not as part of the normal frame.
    EXPECT_FALSE(c.enabled());
    EXPECT_FALSE(c.allowMSAA);
    EXPECT_EQ(c.farClipPlane, 2048.0f);
    EXPECT_EQ(c.backgroundColor, glm::vec4(0.0f));

    engine::RenderSettings::current().skybox =
        std::make_shared<engine::Material>(engine::Shader::Add("Skybox/6 Sided"), "sky");
    // Clearing the log drops the two sample renders, so the indices below count from the sky box's
    // own clear and draw.
    engine::Graphics::clearLog();
    CameraCtrl::renderSkyBox(rt);
    ASSERT_EQ(engine::Graphics::log().size(), 2u);
    EXPECT_EQ(engine::Graphics::log()[0].kind, engine::RenderRecord::Kind::Clear);
    EXPECT_EQ(engine::Graphics::log()[1].who, "sky");
    EXPECT_EQ(engine::Graphics::log()[1].target, "sample");
    EXPECT_EQ(engine::RenderTexture::active(), nullptr) << "the former target is back";
}

}  // namespace
