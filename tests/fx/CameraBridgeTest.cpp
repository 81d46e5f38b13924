/*
 * Calls the camera controller through its bridge interface and checks the controller, or its
 * class-wide settings, behind it. Without a main camera the controller calls have no effect and
 * the getters fall back to defaults, while class-wide settings still take hold. With one, the
 * first call makes the controller on it, and later calls reach the controller of the current main
 * camera. The last test goes one step further out: a camera handle finds the bridge through the
 * service locator and pushes its values.
 */
#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>
#include <memory>

#include "CameraFixture.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "fx/CameraCtrl.h"
#include "fx/CameraCtrlBridge.h"
#include "fx/CameraHandle.h"
#include "scene/CameraLightFollow.h"
#include "ui/AbstractControlFactory.h"

namespace {

using fx::CameraCtrl;
using fx::CameraCtrlBridge;
using fxtest::expectNear;

// The UI service locator handing out the real bridge.
struct BridgeFactory : ui::AbstractControlFactory {
    // Only the camera control is needed here, so the other two services are null.
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &CameraCtrlBridge::Instance(); }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
};

class CameraBridgeTest : public fxtest::CameraFixture {
protected:
    fx::ICameraCtrl& bridge() { return CameraCtrlBridge::Instance(); }
};

TEST_F(CameraBridgeTest, WithoutAMainCameraCallsDoNothingAndGettersGiveTheDefaults) {
    fx::ICameraCtrl& camera = bridge();
    camera.distance(4);
    camera.angle(50);
    camera.horAngle(20);
    camera.movementAxisDamping(1);
    camera.targetOffset({1, 2, 3});
    camera.setTarget(nullptr, false, false);
    camera.startShake({0, 1, 0}, {0, 0, 0}, 1);
    camera.detatch(0, false);
    camera.attachToAnim(nullptr);
    camera.Reset();
    camera.setParamsImm();
    camera.focusPos(true, true, {1, 2, 3});
    camera.setHDR(false);
    camera.renderReflectSample(engine::RenderTexture::make(8, 8), {0, 0, 0}, {0, 1, 0}, 0);
    camera.renderOverlaySample(nullptr, 1);
    camera.renderSkyBox(nullptr);
    camera.setPostProcessing(nullptr, nullptr, true);
    // None of the calls above may have made a controller, since there is no camera to put it on.
    EXPECT_EQ(CameraCtrl::inst(), nullptr);

    // The 4 passed to distance() above was dropped, so this is the default 11 and not a stored
    // value.
    EXPECT_EQ(camera.distance(), 11.0f);
    EXPECT_EQ(camera.angle(), 36.0f);
    EXPECT_EQ(camera.horAngle(), 0.0f);
    EXPECT_EQ(camera.fov(), 60.0f);
    EXPECT_EQ(camera.movementAxisDamping(), 10.0f);
    EXPECT_EQ(camera.distanceDamping(), 15.0f);
    EXPECT_EQ(camera.rotateHDamping(), 100.0f);
    EXPECT_EQ(camera.rotateVDamping(), 50.0f);
    EXPECT_EQ(camera.offsetDamping(), 10.0f);
    EXPECT_EQ(camera.fovDamping(), 5.0f);
    EXPECT_EQ(camera.targetOffset(), glm::vec3(0, 1.5f, 0));
    EXPECT_EQ(camera.getAxisPos(), glm::vec3(0.0f));
    EXPECT_EQ(camera.fixDirByCam({1, 0, 0}), glm::vec3(1, 0, 0));
    engine::Object& water = engine::Object::create("water");
    EXPECT_EQ(camera.UV_Tex2DProj2Tex2D(water.transform()), glm::mat4(1.0f));

    // The class-wide settings work at any time.
    camera.cam_far_plane(150);
    camera.cam_hor_angle(45);
    camera.Set_cam_dis_multiple(2);
    camera.vShake({0, 0.3f, 0});
    camera.setReflectCull(1 << 4);
    EXPECT_EQ(camera.cam_far_plane(), 150.0f);
    EXPECT_EQ(camera.cam_hor_angle(), 45.0f);
    // The scene distance is the default 11 times the multiple 2.
    EXPECT_EQ(camera.CamDisSet(), 22.0f);
    EXPECT_EQ(camera.distance(), 22.0f) << "the default follows the multiple";
    EXPECT_EQ(camera.vShake(), glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(camera.rShake(), glm::vec3(0.1f, 0.1f, 0));
    EXPECT_EQ(CameraCtrl::settings().reflectCullMask, 1 << 4);
}

TEST_F(CameraBridgeTest, ForwardedPropertiesKeepTheModeRuleAndTheClamp) {
    makeMainCamera();
    fx::ICameraCtrl& camera = bridge();
    camera.distance(9);
    ASSERT_NE(CameraCtrl::inst(), nullptr) << "the first call made the controller";
    EXPECT_EQ(camera.distance(), 9.0f);
    // Mode 1 brings its own distance of 3 and then refuses the setter, so neither 9 nor 20 is read
    // back.
    CameraCtrl::inst()->changeAngleType(1);
    camera.distance(20);
    EXPECT_EQ(camera.distance(), 3.0f) << "ignored in the close mode";
    camera.angle(90);
    EXPECT_EQ(camera.angle(), 80.0f);
    camera.rotateHDamping(7);
    camera.targetOffset({0, 2, 0});
    EXPECT_EQ(CameraCtrl::inst()->rotateHDamping, 7.0f);
    EXPECT_EQ(CameraCtrl::inst()->targetOffset, glm::vec3(0, 2, 0));

    camera.Set_cam_dis_multiple(2);
    // The getter multiplies the stored limit by the multiple: 10 * 2 = 20 here, and after storing
    // 12 it reads 12 * 2 = 24. Writing a value just read back into the setter would therefore
    // scale it twice.
    EXPECT_EQ(camera.cam_max_dis(), 20.0f);
    camera.cam_max_dis(12);
    EXPECT_EQ(camera.cam_max_dis(), 24.0f);
    EXPECT_EQ(CameraCtrl::settings().cam_max_dis, 12.0f) << "stored without the multiple";

    camera.setHDR(false);
    EXPECT_FALSE(CameraCtrl::settings().mainCamera->allowHDR);
}

TEST_F(CameraBridgeTest, TheShakeSwitchGatesEveryLaterShake) {
    fx::CameraCtrl& ctrl = followingCamera();
    fx::ICameraCtrl& camera = bridge();
    camera.SetShake(false);
    camera.startShake(camera.vShake() * 2.0f, glm::vec3(0.0f), 1, false, 15, 0);
    // Two frames give a shake the chance to start, so a timer still at 0 means the request was
    // dropped and not merely delayed.
    step(0.02, 2);
    EXPECT_EQ(ctrl._shakeTimer, 0.0f);
    camera.SetShake(true);
    camera.startShake(camera.vShake() * 2.0f, glm::vec3(0.0f), 1, false, 15, 0);
    step(0.02);
    // The frame that starts the shake leaves the full duration of 1 on the timer; the amount is
    // the default vShake of 0.1 in y, doubled.
    EXPECT_FLOAT_EQ(ctrl._shakeTimer, 1.0f);
    EXPECT_EQ(ctrl._shakeAmount, glm::vec3(0, 0.2f, 0));
}

TEST_F(CameraBridgeTest, ThePostProcessingCallGivesTheMainCameraOneLightFollow) {
    engine::Object& eye = makeMainCamera();
    eye.transform().setEulerAngles({0, 90, 0});
    bridge().setPostProcessing(nullptr, nullptr, true);
    // A repeated call must reuse the component that the first one added, whatever the flag.
    bridge().setPostProcessing(nullptr, nullptr, false);
    EXPECT_EQ(eye.getBehaviours<scene::CameraLightFollow>().size(), 1u);
    step(0.02);
    // Light 2 at yaw -150 turned by the camera's 90 is yaw -60; the vector points back at it.
    const glm::vec4 light = engine::Shader::GetGlobalVector("_g_Light2Direction");
    const glm::vec3 expected = -(engine::quatFromEuler({-30, -60, 0}) * glm::vec3(0, 0, 1));
    expectNear(glm::vec3(light), expected);
    EXPECT_EQ(light.w, 0.0f);
}

TEST_F(CameraBridgeTest, TheBridgeFollowsANewMainCamera) {
    engine::Object& first = makeMainCamera();
    bridge().horAngle(30);
    // The bridge must not hold on to the controller that goes away here with its object.
    engine::Object::destroy(&first);
    engine::Object& second = makeMainCamera("second");
    bridge().horAngle(60);
    ASSERT_NE(CameraCtrl::inst(), nullptr);
    EXPECT_EQ(&CameraCtrl::inst()->object(), &second);
    EXPECT_EQ(CameraCtrl::inst()->horAngle, 60.0f);
}

TEST_F(CameraBridgeTest, TheCameraHandlePushesItsElevenValues) {
    makeMainCamera();
    engine::Object& holder = engine::Object::create("handle");
    fx::CameraHandle& handle = holder.addBehaviour<fx::CameraHandle>();
    handle.updateProperties();  // no service locator: nothing
    ASSERT_NE(CameraCtrl::inst(), nullptr);
    EXPECT_EQ(CameraCtrl::inst()->rotateHDamping, 100.0f);

    ui::AbstractControlFactory::setInstance(std::make_shared<BridgeFactory>());
    // An offset unlike the controller's default of {0, 1.5, 0} shows that the value really came
    // from the handle.
    handle.targetOffset = {0, 1, 0};
    handle.updateProperties();
    const CameraCtrl& c = *CameraCtrl::inst();
    EXPECT_EQ(c.rotateHDamping, 50.0f) << "not the follow default 100";
    // Angle 5 and distance 7 are the handle's own starting values; a following camera would have
    // 36 and 11.
    EXPECT_EQ(c.angle, 5.0f);
    EXPECT_EQ(c.distance, 7.0f);
    EXPECT_EQ(c.movementAxisDamping, 10.0f);
    EXPECT_EQ(c.fov, 60.0f);
    EXPECT_EQ(c.targetOffset, glm::vec3(0, 1, 0));
}

}  // namespace
