/*
 * Takes the camera controller from its creation through orbiting, modes, focus and reset. The
 * controller keeps goal values, such as angle and distance, beside underscore-prefixed current
 * values; a frame moves a current value towards its goal by damping times the unscaled frame time,
 * capped at the whole way. Most tests start from followingCamera(), which runs 200 frames so that
 * the current values have reached the goals, then change a goal or mode. The expected numbers
 * follow from that factor and from the mode presets, so changing a default or a preset changes
 * them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "CameraFixture.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "fx/CameraCtrl.h"
#include "fx/CameraCtrlFront.h"
#include "fx/PostFXInstance.h"
#include "fx/PostFXUtils.h"

namespace {

using fx::CameraCtrl;
using fxtest::expectNear;

class CameraCtrlTest : public fxtest::CameraFixture {};

TEST_F(CameraCtrlTest, TheControllerIsMadeOnceOnTheMainCameraAndSetsItUp) {
    EXPECT_EQ(CameraCtrl::inst(), nullptr) << "no main camera, no controller";
    EXPECT_EQ(fx::CameraCtrlFront::inst(), nullptr);

    engine::Object& eye = makeMainCamera();
    engine::Camera& camera = *eye.getBehaviour<engine::Camera>();
    // The developer tools' front makes it as well.
    CameraCtrl* made = dynamic_cast<CameraCtrl*>(fx::CameraCtrlFront::inst());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->object(), &eye);
    EXPECT_EQ(CameraCtrl::inst(), made);
    EXPECT_EQ(eye.getBehaviours<CameraCtrl>().size(), 1u);

    EXPECT_EQ(CameraCtrl::settings().mainCamera.get(), &camera);
    EXPECT_FALSE(camera.allowMSAA);
    EXPECT_EQ(eye.layer(), layers().OVERLAY_SAMPLE);
    EXPECT_EQ(camera.cullingMask, layers().renderMask);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 211.0f) << "200 + the default distance 11";
    ASSERT_NE(eye.getBehaviour<fx::PostFXUtils>(), nullptr);
    fx::PostFXWaterWave* wave = eye.getBehaviour<fx::PostFXWaterWave>();
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->enabled());

    // The construction goals give way to the class-wide ones when it starts.
    EXPECT_FLOAT_EQ(made->distance, 7.0f);
    step(0.02);
    EXPECT_FLOAT_EQ(made->distance, 11.0f);
    EXPECT_FLOAT_EQ(made->angle, 36.0f);
    EXPECT_FLOAT_EQ(made->horAngle, 0.0f);
    EXPECT_FLOAT_EQ(made->fov, 60.0f);
    EXPECT_TRUE(made->_free) << "inert until someone sets a target";

    // A new main camera (a new scene) gets a new controller.
    engine::Object::destroy(&eye);
    // Once its object is gone, inst() returns null and not the stale pointer.
    EXPECT_EQ(CameraCtrl::inst(), nullptr);
    engine::Object& next = makeMainCamera("next");
    ASSERT_NE(CameraCtrl::inst(), nullptr);
    EXPECT_EQ(&CameraCtrl::inst()->object(), &next);
}

TEST_F(CameraCtrlTest, TheCameraOrbitsTheLookAtPointAboveTheTarget) {
    CameraCtrl& camera = followingCamera({2, 0, 3});
    const glm::vec3 lookAt(2.0f, 1.5f, 3.0f);
    expectNear(camera.getTargetPos(), lookAt);
    expectNear(camera.getAxisPos(), lookAt);
    const engine::Transform& t = camera.transform();
    const float a = glm::radians(36.0f);
    // At horizontal angle 0 the camera sits on the -z side. With 36 degrees and distance 11 it is
    // about 6.47 up and 8.90 back, so near {2, 7.97, -5.90}.
    expectNear(t.position(), lookAt + glm::vec3(0, 11 * std::sin(a), -11 * std::cos(a)));
    expectNear(t.forward(), glm::normalize(lookAt - t.position()));

    // A horizontal angle of 90 puts it on the -x side, looking along +x.
    camera.horAngle = 90;
    // One frame is enough: the horizontal damping 100 * 0.05 is 5, which is capped at 1, so the
    // turn completes.
    step(0.05);
    expectNear(t.position(), lookAt + glm::vec3(-11 * std::cos(a), 11 * std::sin(a), 0));
    expectNear(t.forward(), glm::normalize(lookAt - t.position()));
}

TEST_F(CameraCtrlTest, EveryChaseStepsOnUnscaledTimeByItsDamping) {
    CameraCtrl& camera = followingCamera();
    time().setTimeScale(0);  // game time stands still from the next frame on
    step(0.02);
    camera.angle = 46;
    camera.horAngle = 30;
    camera.Distance(9);
    camera.fov = 70;
    camera.targetOffset = {0, 2.5f, 0};
    target().transform().setPosition({10, 0, 0});
    step(0.01);
    // Factor = damping x 0.01, clamped to 1.
    EXPECT_NEAR(camera._currentAxisPos.x, 1.0f, 1e-4f) << "movement 10";
    EXPECT_NEAR(camera._currentAngle, 41.0f, 1e-4f) << "vertical 50";
    EXPECT_NEAR(camera._currentHorAngle, 30.0f, 1e-4f) << "horizontal 100 follows at once";
    // 15 * 0.01 takes 0.15 of the way from 11 to 9, giving 10.7.
    EXPECT_NEAR(camera._currentDistance, 11.0f - 2.0f * 0.15f, 1e-4f) << "distance 15";
    EXPECT_NEAR(camera._currentFov, 60.5f, 1e-4f) << "field of view 5";
    EXPECT_NEAR(camera._currentOffset.y, 1.6f, 1e-4f) << "offset 10";
    EXPECT_NEAR(CameraCtrl::settings().mainCamera->fieldOfView, 60.5f, 1e-4f);
}

TEST_F(CameraCtrlTest, TheVerticalAngleIsClampedByTheMode) {
    struct Case {
        int mode;
        float set;
        float expected;
    };
    // Modes 0 and 3 keep the angle within 5 to 80. Modes 1 and 2 let it go below zero, in mode 2
    // down to -25, and mode 1 shares the upper limit of 80.
    const Case cases[] = {
        {0, 90, 80},   {0, -10, 5},   {3, 90, 80},   {3, -10, 5}, {1, 90, 80},
        {1, -10, -10}, {2, -10, -10}, {2, -40, -25}, {7, 10, 50},  // another mode value ignores the
                                                                   // set
    };
    CameraCtrl& camera = followingCamera();
    for (const Case& c : cases) {
        camera.changeAngleType(c.mode);
        // Written straight to the field, past the clamp, so that each row starts from 50; the row
        // for mode 7 expects just this value to survive.
        camera.angle = 50;
        camera.Angle(c.set);
        EXPECT_FLOAT_EQ(camera.angle, c.expected) << "mode " << c.mode << " set " << c.set;
    }
}

TEST_F(CameraCtrlTest, TheDistanceIsTakenOnlyInTheNormalMode) {
    CameraCtrl& camera = followingCamera();
    // Modes 1 to 3 set their own distance on entry, and the 20 asked for afterwards is ignored.
    const float expected[] = {3, 4, 8};  // close, middle, far
    for (int mode = 1; mode <= 3; ++mode) {
        camera.changeAngleType(mode);
        camera.Distance(20);
        EXPECT_FLOAT_EQ(camera.distance, expected[mode - 1]) << "mode " << mode;
    }
    camera.changeAngleType(0);
    camera.Distance(20);
    EXPECT_FLOAT_EQ(camera.distance, 20.0f);
}

TEST_F(CameraCtrlTest, LeavingTheCloseModeRestoresANormalDistanceAboveThree) {
    CameraCtrl& camera = followingCamera();
    camera.Distance(9);
    // Mode 1 replaces the distance, two dampings and the angle. The 9 set in mode 0 is remembered
    // and comes back on leaving, after which normalDistance reads -1.
    camera.changeAngleType(1);
    EXPECT_FLOAT_EQ(camera.distance, 3.0f);
    EXPECT_FLOAT_EQ(camera.distanceDamping, 2.0f);
    EXPECT_FLOAT_EQ(camera.rotateHDamping, 2.0f);
    EXPECT_FLOAT_EQ(camera.angle, 11.0f);
    camera.changeAngleType(0);
    EXPECT_FLOAT_EQ(camera.distance, 9.0f);
    EXPECT_FLOAT_EQ(camera.normalDistance, -1.0f);
    EXPECT_FLOAT_EQ(camera.distanceDamping, 15.0f);
    EXPECT_FLOAT_EQ(camera.rotateHDamping, 100.0f);

    // A normal distance of 3 or less is not restored: the camera stays at 3.
    camera.Distance(2.5f);
    camera.changeAngleType(1);
    camera.changeAngleType(0);
    EXPECT_FLOAT_EQ(camera.distance, 3.0f);
}

TEST_F(CameraCtrlTest, TheCloseModeTurnsToTheTargetsFrontOrKeepsItsAngleWithoutOne) {
    CameraCtrl& camera = followingCamera();
    target().transform().setEulerAngles({0, 30, 0});
    camera.changeAngleType(1);
    // 30 + 180 = 210: an angle equal to the target's heading puts the camera behind it, so half a
    // turn more faces it.
    EXPECT_FLOAT_EQ(camera.horAngle, 210.0f);

    camera.changeAngleType(0);
    camera.horAngle = 40;
    // With no target there is no heading to turn to, so 40 stays, while the mode's distance of 3
    // still applies.
    camera.setTarget(nullptr, false, false);
    camera.changeAngleType(1);
    EXPECT_FLOAT_EQ(camera.horAngle, 40.0f);
    EXPECT_FLOAT_EQ(camera.distance, 3.0f);
}

TEST_F(CameraCtrlTest, AFreeCameraStaysWhereItIs) {
    CameraCtrl& camera = followingCamera();
    const glm::vec3 at = camera.transform().position();
    // The last argument frees the camera. Exact equality is meant below: a free camera's position
    // is not moved towards the target's new place.
    camera.setTarget(&target().transform(), false, true);
    target().transform().setPosition({5, 0, 5});
    step(0.05, 10);
    EXPECT_EQ(camera.transform().position(), at);
}

TEST_F(CameraCtrlTest, TheFieldOfViewJumpsWithoutDampingAndEasesWithIt) {
    CameraCtrl& camera = followingCamera();
    engine::Camera& eye = *CameraCtrl::settings().mainCamera;
    // The goal becomes 60 + 5 = 65 and the damping 25, so a frame of 0.02 covers half of the 5
    // degrees.
    camera.addFov(5);
    EXPECT_FLOAT_EQ(camera.fovDamping, 25.0f);
    step(0.02);
    EXPECT_NEAR(eye.fieldOfView, 62.5f, 1e-4f) << "half way at 25 x 0.02";
    step(0.05, 20);
    camera.addFov(5, 0);
    // Checked before any step, because a damping of 0 changes the camera's field of view inside
    // the call.
    EXPECT_FLOAT_EQ(eye.fieldOfView, 70.0f) << "at once";
    step(0.02);
    EXPECT_FLOAT_EQ(eye.fieldOfView, 70.0f);
    camera.restoreFov();
    EXPECT_FLOAT_EQ(camera.fov, 60.0f);
    EXPECT_FLOAT_EQ(camera.fovDamping, 5.0f);
}

TEST_F(CameraCtrlTest, ScreenDirectionsTurnIntoTheCamerasGroundFrame) {
    const glm::vec3 free(0.3f, 0.0f, 0.7f);
    EXPECT_EQ(CameraCtrl::fixDirByCam(free), free) << "no main camera";

    engine::Object& eye = makeMainCamera();
    eye.transform().setEulerAngles({20, 30, 0});
    // Yaw 30 alone gives the ground forward, about {0.5, 0, 0.866}; the pitch of 20 must not tilt
    // or shorten the result.
    const glm::vec3 f(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f)));
    glm::vec3 flat = eye.transform().forward();
    flat.y = 0;
    flat = glm::normalize(flat);
    EXPECT_EQ(CameraCtrl::fixDirByCam({0, 0, -1}), -flat) << "exactly the reverse";
    expectNear(CameraCtrl::fixDirByCam({0, 0, 1}), f);
    expectNear(CameraCtrl::fixDirByCam({0, 0, 3}), f, "a unit direction");
    expectNear(CameraCtrl::fixDirByCam({1, 0, 0}), {f.z, 0, -f.x}, "right of the view");
    EXPECT_EQ(CameraCtrl::fixDirByCam(glm::vec3(0.0f)), glm::vec3(0.0f));
}

TEST_F(CameraCtrlTest, AFocusPointCanBeDroppedOntoTheGround) {
    ground(2);
    CameraCtrl& camera = followingCamera();
    camera.focusPos(true, true, {3, 10, 4});
    expectNear(camera._originTargetPos, {3, 2, 4});
    step(0.05, 100);
    expectNear(camera._currentAxisPos, {3, 2, 4}, "target-less: the target is not read");

    // This point is outside the 40 x 40 ground, so there is no surface below it and the height
    // falls to 0.
    camera.focusPos(true, true, {100, 10, 100});
    expectNear(camera._originTargetPos, {100, 0, 100}, "no ground: height 0");

    camera.focusPos(false, false, {7, 7, 7});
    expectNear(camera._originTargetPos, {7, 7, 7});
    // The point given is kept only until the next frame, when the target's position replaces it.
    step(0.05);
    expectNear(camera._originTargetPos, target().transform().position(), "the target again");
}

TEST_F(CameraCtrlTest, ResetSnapsToTheSceneDistanceAndTheRestoredGoals) {
    CameraCtrl& camera = followingCamera();
    camera.horAngle = 120;
    camera.movementAxisDamping = 60;
    camera.offsetDamping = 3;
    CameraCtrl::settings().cam_dis_multiple = 2;
    CameraCtrl::settings().cam_hor_angle = 45;
    camera.Reset();
    EXPECT_FLOAT_EQ(camera.distance, 22.0f);
    // No frame has run since Reset, so the current value can equal the goal of 11 * 2 = 22 only
    // because Reset set it as well.
    EXPECT_FLOAT_EQ(camera._currentDistance, 22.0f) << "snapped";
    EXPECT_FLOAT_EQ(camera.horAngle, 45.0f);
    EXPECT_FLOAT_EQ(camera._currentHorAngle, 45.0f);
    EXPECT_FLOAT_EQ(camera.movementAxisDamping, 10.0f);
    EXPECT_FLOAT_EQ(camera.offsetDamping, 3.0f) << "restoreDamping leaves the offset damping";
    // Both limits scale with the multiple too: 10 * 2 and 5 * 2.
    EXPECT_FLOAT_EQ(CameraCtrl::CamMaxDis(), 20.0f);
    EXPECT_FLOAT_EQ(CameraCtrl::CamMinDis(), 10.0f);
}

}  // namespace
