#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GroundGeometry.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/LayerType.h"
#include "fx/CameraCtrl.h"
#include "fx/CameraModule.h"

namespace fxtest {

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected,
                       const std::string& what = {}, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " (x)";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " (y)";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " (z)";
}

// A fresh run on a manual clock with the camera's start-up done; frames advance only when
// stepped.
class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        fx::CameraModule::install();
        engine::Random::shared().seed(7);
    }

    engine::Runtime& runtime() { return runtime_; }
    engine::Time& time() { return runtime_.time(); }
    const foundation::LayerType& layers() const { return foundation::LayerType::get(); }
    void step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_.step(dt);
    }

    // An object tagged "MainCamera" with a camera.
    engine::Object& makeMainCamera(const std::string& name = "Main Camera") {
        engine::Object& o = engine::Object::create(name);
        o.setTag("MainCamera");
        o.addBehaviour<engine::Camera>();
        return o;
    }

    // The controller on a new main camera, following a target at `at`, settled there.
    fx::CameraCtrl& followingCamera(glm::vec3 at = glm::vec3(0.0f)) {
        makeMainCamera();
        fx::CameraCtrl* camera = fx::CameraCtrl::inst();
        target_ = &engine::Object::create("hero");
        target_->transform().setPosition(at);
        camera->setTarget(&target_->transform(), false, false);
        step(0.05, 200);  // every chase has arrived
        return *camera;
    }
    engine::Object& target() { return *target_; }

    // Flat ground of the scene layer at `height`, 40 x 40 around the origin.
    engine::Object& ground(float height) {
        engine::Object& g = engine::Object::create("ground");
        g.setLayer(layers().SCENE);
        g.transform().setPosition({-20.0f, height, -20.0f});
        g.addBehaviour<engine::GroundGeometry>().setHeightGrid(2, 2, 40.0f, {0, 0, 0, 0});
        return g;
    }

private:
    engine::Runtime runtime_{std::make_unique<engine::ManualClock>()};
    engine::Object* target_ = nullptr;
};

}  // namespace fxtest
