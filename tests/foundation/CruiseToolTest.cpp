#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "ClockRuntime.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CharacterController.h"
#include "engine/GroundGeometry.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "foundation/CruiseTool.h"
#include "fx/CameraCtrlFront.h"

namespace {

using engine::Input;
using engine::KeyCode;
using foundation::CruiseTool;

// The camera controller, recording what the tool hands it.
struct FakeCamera : fx::CameraCtrlFront {
    float distance = 0;
    engine::Transform* target = nullptr;
    void Distance(float value) override { distance = value; }
    void setTarget(engine::Transform* t, bool, bool) override { target = t; }
};

class CruiseToolTest : public foundation::testing::ClockRuntime {
protected:
    void SetUp() override {
        // The main camera looks along +x: the forward key direction (0, 0, 1) becomes (1, 0, 0).
        engine::Object& eye = engine::Object::create("Main Camera");
        eye.setTag("MainCamera");
        eye.addBehaviour<engine::Camera>();
        eye.transform().setEulerAngles({20, 90, 0});
        camera = &eye.addBehaviour<FakeCamera>();
        fx::CameraCtrlFront::setInstance(camera);
        // Flat ground at y = 0 and a walker sized as the actors are; its origin rests 0.01
        // below the ground (the capsule starts 0.06 up and keeps 0.05 off the ground).
        engine::Object& ground = engine::Object::create("ground");
        ground.transform().setPosition({-50, 0, -50});
        ground.addBehaviour<engine::GroundGeometry>().setHeightGrid(2, 2, 100.0f, {0, 0, 0, 0});
        engine::Object& model = engine::Object::create("walker");
        model.transform().setPosition({0, 0, 0});
        ctr = &model.addBehaviour<engine::CharacterController>();
        ctr->radius = 0.27f;
        ctr->height = 1.4f;
        ctr->center = {0, 0.76f, 0};
        ctr->skinWidth = 0.05f;
        animator = &engine::Object::create("body", &model).addBehaviour<engine::Animator>();
        tool = &model.addBehaviour<CruiseTool>();
        tool->speed = 4.0f;
    }
    void TearDown() override {
        for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) Input::setKey(k, false);
    }
    void frame(double dt = 0.025) { step(dt); }
    glm::vec3 position() { return tool->transform().position(); }

    FakeCamera* camera = nullptr;
    engine::CharacterController* ctr = nullptr;
    engine::Animator* animator = nullptr;
    CruiseTool* tool = nullptr;
};

TEST_F(CruiseToolTest, FirstFrameHandsTheModelToTheCamera) {
    frame();
    EXPECT_FLOAT_EQ(camera->distance, 14.0f);
    EXPECT_EQ(camera->target, &tool->transform());
    EXPECT_TRUE(ctr->isGrounded()) << "the controller pulls it onto the ground";
}

TEST_F(CruiseToolTest, OppositeKeysCancelAndTwoKeysMoveDiagonallyInTheCameraFrame) {
    Input::setKey(KeyCode::W, true);
    Input::setKey(KeyCode::S, true);
    frame();
    frame();
    EXPECT_FALSE(tool->_moving);
    EXPECT_EQ(position().x, 0.0f);
    EXPECT_EQ(position().z, 0.0f);

    Input::setKey(KeyCode::S, false);
    Input::setKey(KeyCode::D, true);
    frame();  // the keys set the direction at the end of this frame
    EXPECT_TRUE(tool->_moving);
    // W and D are forward and right on the screen: ahead and to the right of the camera's
    // ground forward, as a unit direction.
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(tool->_accDir.x, h, 1e-6f);
    EXPECT_NEAR(tool->_accDir.y, 0.0f, 1e-6f);
    EXPECT_NEAR(tool->_accDir.z, -h, 1e-6f);
    frame(0.5);
    EXPECT_NEAR(position().x, 2.0f * h, 1e-5f);
    EXPECT_NEAR(position().z, -2.0f * h, 1e-5f);
    EXPECT_NEAR(position().y, -0.01f, 1e-3f);
}

TEST_F(CruiseToolTest, ReleasingTheKeysStopsOnceAndBlendsTheSpeedDown) {
    Input::setKey(KeyCode::W, true);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_GT(animator->GetFloat("speed"), 0.15f);
    EXPECT_LE(animator->GetFloat("speed"), 0.2f);

    Input::setKey(KeyCode::W, false);
    frame();  // its step still moved; the release is seen at its end
    EXPECT_FALSE(tool->_moving);
    EXPECT_FALSE(tool->_moveKeyPressed);
    frame();  // the blend toward the last target ends here and the blend to 0 starts
    const glm::vec3 stopped = position();
    float previous = animator->GetFloat("speed");
    for (int i = 0; i < 20; ++i) {
        frame();
        EXPECT_LE(animator->GetFloat("speed"), previous);
        previous = animator->GetFloat("speed");
    }
    EXPECT_LT(previous, 0.01f);
    EXPECT_EQ(position(), stopped);
}

TEST_F(CruiseToolTest, TurnFromRestCompletesInASixthOfASecond) {
    const double dt = 1.0 / 24.0;
    Input::setKey(KeyCode::W, true);
    frame(dt);
    Input::setKey(KeyCode::W, false);
    frame(dt);  // the one moving step starts the turn toward camera-frame forward
    EXPECT_FLOAT_EQ(tool->_rotationHRate, 0.0f);
    for (int i = 0; i < 3; ++i) frame(dt);
    EXPECT_NEAR(tool->_rotationHRate, 0.75f, 1e-5f);
    frame(dt);
    EXPECT_EQ(tool->_rotationHRate, -1.0f);
    const glm::vec3 facing = tool->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
}

TEST_F(CruiseToolTest, MixValueAtOnceOrOverTime) {
    frame();
    tool->setMixValue(0.7f, 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.7f);
    EXPECT_EQ(tool->_mixValue, -1.0f);
    animator->object().setActive(false);
    const int sets = animator->setCount("speed");
    tool->setMixValue(0.3f, 0);
    EXPECT_EQ(animator->setCount("speed"), sets) << "an inactive animator is left alone";
    EXPECT_FLOAT_EQ(tool->_currentMixValue, 0.3f);
}

}  // namespace
