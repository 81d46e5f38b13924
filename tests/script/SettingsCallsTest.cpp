// LuaHelper's reconnection, login return, settings, camera and debug overlay calls, driven by
// their script suite.
#include <gtest/gtest.h>

#include "CallSuite.h"
#include "boot/LoginFlow.h"
#include "data/GameSetting.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "fx/ICameraCtrl.h"
#include "fx/ProcessCam.h"
#include "net/GameServerNetController.h"
#include "script/lua/LuaState.h"
#include "toolkit/Canvas.h"
#include "ui/AbstractControlFactory.h"
#include "ui/UIRTModelMaker.h"

namespace scripttest {
namespace {

// Records what the scripts ask of the camera.
class RecordingCamera : public fx::ICameraCtrl {
public:
    glm::vec3 vShake() const override { return {0.0f, 0.1f, 0.0f}; }
    void startShake(glm::vec3 amount, glm::vec3 rtAmount, float time, bool lockShake,
                    float frequency, float delay) override {
        calls.push_back(fmt::format("shake {:.2f},{:.2f},{:.2f} {:.2f} {} {} {}", amount.x,
                                    amount.y, amount.z, rtAmount.y, time, frequency, delay));
    }
    void focusPos(bool isTargetLess, bool isFloor, glm::vec3 pos) override {
        calls.push_back(
            fmt::format("focus {} {} {},{},{}", isTargetLess, isFloor, pos.x, pos.y, pos.z));
    }
    void restoreDis() override { calls.push_back("dis"); }
    void restoreFov() override { calls.push_back("fov"); }
    void restoreAngle() override { calls.push_back("angle"); }
    void restoreDamping(const void*) override { calls.push_back("damping"); }
    void setParamsImm() override { calls.push_back("apply"); }
    std::vector<std::string> calls;
};

class CameraFactory : public ui::AbstractControlFactory {
public:
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &camera; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
    RecordingCamera camera;
};

class SettingsCallsTest : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        loadSuite("SettingsCalls");
        foundation::TimeManager::initMgr();
    }
};

TEST_F(SettingsCallsTest, ReconnectStartsOnTheNextFrameWithTheStoredAddress) {
    // A port out of range is refused at once, after the address is stored.
    net::GameServerNetController::connectToGameServer({std::string("10.0.0.7"), int64_t{70000}});
    net_->calls.clear();
    EXPECT_CASE("reconnectTwice");
    EXPECT_TRUE(net_->calls.empty()) << "nothing before the next frame";
    frame();
    EXPECT_EQ(net_->calls,
              (std::vector<std::string>{"connect 10.0.0.7:70000", "connect 10.0.0.7:70000"}));
    frame();
    EXPECT_EQ(net_->calls.size(), 2u) << "each runs once";
}

TEST_F(SettingsCallsTest, ReturnsToTheLoginScreen) {
    std::vector<int> reloads;
    LoginFlow::current().reloadLoginLevel = [&](int flag) { reloads.push_back(flag); };
    EXPECT_CASE("backToLogin");
    EXPECT_TRUE(reloads.empty()) << "not under the script call: the login releases the scripts";
    frame();
    EXPECT_CASE("backToCreation");
    frame();
    EXPECT_EQ(reloads, (std::vector<int>{0, 1}));
}

TEST_F(SettingsCallsTest, SettingsAndCamera) {
    EXPECT_CASE("settings");
    const data::GameSetting& setting = data::GameSetting::Instance();
    EXPECT_FLOAT_EQ(setting.AutoSettingInterval, 3.0f);
    EXPECT_EQ(setting.AutoSettingMinFps, 25);
    EXPECT_FALSE(setting.AutoSettingGL);

    EXPECT_CASE("camera") << "no camera controller: nothing happens";
    auto factory = std::make_shared<CameraFactory>();
    ui::AbstractControlFactory::setInstance(factory);
    EXPECT_CASE("camera");
    EXPECT_EQ(
        factory->camera.calls,
        (std::vector<std::string>{"shake 0.00,0.20,0.00 0.00 0.5 20 0", "focus true true 1,2,3",
                                  "dis", "fov", "angle", "damping", "apply"}));
}

TEST_F(SettingsCallsTest, CreationCameraAndDebugOverlayNeedTheirObjects) {
    engine::Object& camera = engine::Object::create("CreateCam");
    EXPECT_CASE("outsideCreation", {script::ObjectRef(&camera)});
    EXPECT_CASE("switchDebug") << "no overlay object: nothing happens";
    auto& overlay =
        engine::Object::create("DebugToScreen").addBehaviour<foundation::DebugToScreen>();
    EXPECT_CASE("switchDebug");
    EXPECT_TRUE(overlay.showDebugBtn);
    EXPECT_CASE("switchDebug");
    EXPECT_FALSE(overlay.showDebugBtn);
}

TEST_F(SettingsCallsTest, AModelViewHandsBackTheTextureItsCameraRendersInto) {
    engine::Object& root = engine::Object::create("Panel");
    root.transform().setLocalScale(glm::vec3(2.0f));
    EXPECT_CASE("modelView", {script::ObjectRef(&root)});

    engine::Object* view = root.findChild("UI3DRawImage");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(view->transform().localScale(), glm::vec3(1.0f));
    auto* rect = view->getBehaviour<toolkit::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.5f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(0.5f));
    auto* maker = view->getBehaviour<ui::UIRTModelMaker>();
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->isHdrMode);

    engine::Object* camObject = view->findChild("processCam");
    ASSERT_NE(camObject, nullptr);
    auto* cam = camObject->getBehaviour<fx::ProcessCam>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(maker->processCam.get(), cam);
    const engine::Camera& camera = *camObject->getBehaviour<engine::Camera>();
    EXPECT_EQ(camera.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera.backgroundColor, glm::vec4(0.0f));
    EXPECT_FALSE(camera.allowMSAA);
    EXPECT_TRUE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 1.5f);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 10.0f);
    EXPECT_EQ(camera.cullingMask, 257);
    EXPECT_EQ(camObject->transform().localPosition(), glm::vec3(0.0f, 1.5f, 5.0f));
    EXPECT_NEAR(camObject->transform().eulerAngles().y, 180.0f, 1e-3f);
    ASSERT_NE(cam->modelPoint.get(), nullptr);
    EXPECT_EQ(cam->modelPoint->name(), "ModelPoint");
    EXPECT_EQ(cam->modelPoint->parent(), camObject);
    EXPECT_EQ(cam->modelPoint->transform().localPosition(), glm::vec3(0.0f, -1.34f, 3.0f));

    // The handle is the camera's colour texture, of the asked size, and stays so once the
    // picture has started (no second set-up swaps it for another).
    auto handed = [] {
        lua_State* L = script::LuaManager::instance().lua()->L();
        lua_getglobal(L, "ModelTexture");
        engine::AssetPtr asset = script::lua::checkObject<engine::AssetPtr>(L, -1, "LuaAsset");
        lua_pop(L, 1);
        return asset;
    };
    ASSERT_NE(cam->mainTexture, nullptr);
    EXPECT_EQ(handed(), cam->mainTexture);
    EXPECT_EQ(cam->mainTexture->width(), 512u);
    EXPECT_EQ(cam->mainTexture->height(), 256u);
    const auto picture = view->getBehaviour<toolkit::RawImage>()->material;
    ASSERT_NE(picture, nullptr);
    frame();
    frame();
    EXPECT_EQ(handed(), cam->mainTexture);
    EXPECT_EQ(view->getBehaviour<toolkit::RawImage>()->material, picture);
    EXPECT_EQ(picture->getTexture("_MainTex"), cam->mainTexture);
    EXPECT_EQ(picture->getTexture("_AlphaTex"), cam->alphaTexture);
}

}  // namespace
}  // namespace scripttest
