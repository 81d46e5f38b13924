#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "CameraFixture.h"
#include "engine/Graphics.h"
#include "engine/Projector.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "fx/CameraCtrl.h"
#include "fx/ShaderUtils.h"
#include "fx/ShadowHelper.h"
#include "fx/ShadowUtils.h"

namespace {

using fx::ShadowHelper;
using fx::ShadowUtils;
using fxtest::expectNear;

class ShadowTest : public fxtest::CameraFixture {
protected:
    ShadowTest() {
        engine::Shader::Add("Custom/Shadow/ShadowDraw");
        engine::Shader::Add("Custom/Shadow/ProjectorMultiplyFloat");
    }
    int shadowDraws() const {
        int n = 0;
        for (const auto& r : engine::Graphics::log())
            n += r.who == "ShadowProjector" && r.replacementShader == "Custom/Shadow/ShadowDraw";
        return n;
    }
};

TEST_F(ShadowTest, WithoutAMainCameraOrAnImplementationNothingHappens) {
    EXPECT_EQ(ShadowUtils::getInstance(), nullptr);
    ShadowHelper::simpleInit(8, 20);
    ShadowHelper::update({1, 2, 3});
    ShadowHelper::changeRTSize(1024);
    EXPECT_EQ(ShadowUtils::settings().RTSize, 1024) << "the size is kept for later";
    EXPECT_EQ(engine::Object::find("ShadowProjector"), nullptr);

    ShadowHelper::Implemenet(nullptr);
    EXPECT_FALSE(ShadowHelper::isEnableShadow());
}

TEST_F(ShadowTest, TheProjectorIsBuiltOnceAndCastsOntoTheSceneryOnly) {
    engine::Object& eye = makeMainCamera();
    ShadowHelper::changeRTSize(1024);
    ShadowUtils* shadows = ShadowUtils::getInstance();
    ASSERT_NE(shadows, nullptr);
    EXPECT_EQ(&shadows->object(), &eye);
    EXPECT_FALSE(shadows->_RT) << "only the size is stored before the set-up";
    ShadowHelper::simpleInit(8, 20);
    ShadowHelper::simpleInit(8, 20);
    ASSERT_TRUE(shadows->_RT);
    EXPECT_EQ(shadows->_RT->width(), 1024);
    EXPECT_EQ(shadows->_RT->height(), 1024);
    EXPECT_EQ(shadows->_RT->depth(), 0);
    EXPECT_EQ(shadows->_RT->name(), "ShadowUtils");
    EXPECT_EQ(shadows->_RT->anisoLevel(), 0);

    engine::Object* go = engine::Object::find("ShadowProjector");
    ASSERT_NE(go, nullptr);
    const engine::Camera& cam = *go->getBehaviour<engine::Camera>();
    EXPECT_FALSE(cam.enabled());
    EXPECT_TRUE(cam.orthographic);
    EXPECT_EQ(cam.orthographicSize, 8.0f);
    EXPECT_EQ(cam.farClipPlane, 30.0f);
    EXPECT_EQ(cam.cullingMask, layers().actorShadowLayerMask);
    EXPECT_EQ(cam.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(cam.backgroundColor, glm::vec4(0.0f));
    EXPECT_EQ(cam.targetTexture(), shadows->_RT);
    const engine::Projector& projector = *go->getBehaviour<engine::Projector>();
    EXPECT_TRUE(projector.orthographic);
    EXPECT_EQ(projector.orthographicSize, 8.0f);
    EXPECT_EQ(projector.farClipPlane, 30.0f);
    EXPECT_EQ(projector.ignoreLayers, ~layers().sceneLayerMask);
    ASSERT_TRUE(projector.material);
    EXPECT_EQ(projector.material->getTexture("_ShadowTex"), shadows->_RT);
    EXPECT_EQ(projector.material->getColor("_TintColor"), glm::vec4(0.74f, 0.6f, 0.5f, 0.0f));
    ShadowHelper::setColor({0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(projector.material->getColor("_TintColor"), glm::vec4(0.2f, 0.3f, 0.4f, 1));

    // A smaller texture: the camera draws into it and the projector reads it.
    ShadowHelper::changeRTSize(256);
    EXPECT_EQ(shadows->_RT->width(), 256);
    EXPECT_EQ(cam.targetTexture(), shadows->_RT);
    EXPECT_EQ(projector.material->getTexture("_ShadowTex"), shadows->_RT);
    EXPECT_EQ(engine::RenderTexture::liveCount(), 1) << "the old texture is released";
}

TEST_F(ShadowTest, TheProjectorHangsBackAlongTheLightFromTheFollowedPoint) {
    makeMainCamera();
    ShadowHelper::update({1, 1, 1});
    ShadowHelper::simpleInit(8, 20);
    engine::Object* go = engine::Object::find("ShadowProjector");
    ASSERT_NE(go, nullptr);
    expectNear(go->transform().position(), glm::vec3(0.0f), "not placed before the set-up");

    const glm::vec3 light(1, -1, 0.3f);
    ShadowHelper::update({5, 0, 5});
    expectNear(go->transform().position(), glm::vec3(5, 0, 5) - light * 20.0f);
    expectNear(go->transform().forward(), glm::normalize(light));
    ShadowHelper::setLightDir({0, -1, 0});
    ShadowHelper::update({5, 0, 5});
    expectNear(go->transform().position(), {5, 20, 5});

    // The camera moves it once a frame with the point it follows.
    fx::CameraCtrl* camera = fx::CameraCtrl::inst();
    engine::Object& hero = engine::Object::create("hero");
    hero.transform().setPosition({-3, 0, 4});
    camera->setTarget(&hero.transform(), false, false);
    step(0.05, 100);
    expectNear(go->transform().position(), {-3, 20, 4}, "over the hero", 1e-3f);
}

TEST_F(ShadowTest, TheShadowIsDrawnEachFrameWhileWantedAndSwitchingOffRemovesIt) {
    makeMainCamera();
    ShadowHelper::simpleInit(8, 20);
    engine::Graphics::clearLog();
    step(0.05, 3);
    EXPECT_EQ(shadowDraws(), 3);
    ShadowHelper::setEnableShadow(false);
    EXPECT_FALSE(ShadowHelper::isEnableShadow());
    step(0.05, 2);
    EXPECT_EQ(shadowDraws(), 3) << "no new drawing";
    EXPECT_NE(engine::Object::find("ShadowProjector"), nullptr) << "the last texture still shows";

    ShadowHelper::disable();
    ShadowHelper::disable();
    step(0.05);
    EXPECT_EQ(engine::Object::find("ShadowProjector"), nullptr);
    EXPECT_FALSE(ShadowUtils::getInstance()->_init);
    EXPECT_EQ(engine::RenderTexture::liveCount(), 0);

    ShadowHelper::setEnableShadow(true);
    ShadowHelper::setSoftShadow(true);
    EXPECT_TRUE(ShadowUtils::settings().softShadow);
    ShadowHelper::simpleInit(6, 10);
    EXPECT_NE(engine::Object::find("ShadowProjector"), nullptr) << "built again";
    EXPECT_EQ(ShadowUtils::getInstance()->_proSize, 6.0f);
    engine::Graphics::clearLog();
    step(0.05);
    EXPECT_EQ(shadowDraws(), 1);
}

TEST_F(ShadowTest, ShadersAreLookedUpByNameAndTheWarmUpCallsBackOnce) {
    EXPECT_NE(fx::ShaderUtils::getShader("Custom/Shadow/ShadowDraw"), nullptr);
    EXPECT_EQ(fx::ShaderUtils::getShader("Custom/None"), nullptr);
    EXPECT_EQ(fx::ShaderLabs::getShader("Custom/Shadow/ShadowDraw"),
              fx::ShaderUtils::getShader("Custom/Shadow/ShadowDraw"));

    int called = 0;
    EXPECT_FALSE(fx::ShaderLabs::loadShaders([&] { ++called; }));
    engine::Object& loaded = engine::Object::create("loaded");
    engine::Object::create("part", &loaded);
    const std::size_t before = engine::Runtime::current().world().objectCount();
    fx::ShaderLabs::finish({&loaded}, "");
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(fx::ShaderLabs::isComplete());
    EXPECT_EQ(engine::Runtime::current().world().objectCount(), before) << "the copy is gone";
    EXPECT_TRUE(fx::ShaderLabs::loadShaders([&] { ++called; }));
    EXPECT_EQ(called, 1);
}

}  // namespace
