/*
 * Drives the static GameSetting calls and checks what they change on a real camera and real shadow
 * objects. The fixture installs a control factory whose camera control is the CameraCtrlBridge
 * singleton, so camera settings can reach the controller that the tests then inspect. Preferences
 * live in a temporary directory that is built before a test and removed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CameraFixture.h"
#include "control/IControlPanel.h"
#include "data/GameSetting.h"
#include "engine/Preferences.h"
#include "fx/CameraCtrl.h"
#include "fx/CameraCtrlBridge.h"
#include "fx/ShadowHelper.h"
#include "fx/ShadowUtils.h"
#include "ui/AbstractControlFactory.h"

namespace {

using data::GameSetting;
using fx::CameraCtrl;
using fx::ShadowUtils;

struct QuietPanel : control::IControlPanel {
    void setEnablePan(bool, bool) override {}
};

struct Factory : ui::AbstractControlFactory {
    QuietPanel panel;
    control::IControlPanel* GetControlPanel() override { return &panel; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &fx::CameraCtrlBridge::Instance(); }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
};

// The game settings against the real camera, post effects and shadows.
class GameSettingCameraTest : public fxtest::CameraFixture {
protected:
    GameSettingCameraTest() {
        dir_ = std::filesystem::temp_directory_path() /
               ("camera-settings-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left under the same test name, so no old
        // preferences are read.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        prefs = &runtime().emplace<engine::Preferences>(dir_.string());
        ui::AbstractControlFactory::setInstance(std::make_shared<Factory>());
        eye = &makeMainCamera();
    }
    ~GameSettingCameraTest() override {
        // Must come before the reset, since prefs only points at the object that the runtime
        // holds.
        prefs->deleteAll();
        runtime().reset<engine::Preferences>();
        std::error_code ec;
        // The error_code overload reports failure without throwing, because an exception leaving a
        // destructor would end the whole test program.
        std::filesystem::remove_all(dir_, ec);
    }

    engine::Preferences* prefs = nullptr;
    engine::Object* eye = nullptr;

private:
    std::filesystem::path dir_;
};

TEST_F(GameSettingCameraTest, TheCameraModeSettingTurnsTheRealCamera) {
    fx::CameraCtrlBridge::Instance().cam_hor_angle(45);
    prefs->setInt("System_Setting_cameraModeSetting", 1);
    GameSetting::setCameraMode();
    ASSERT_NE(CameraCtrl::inst(), nullptr);
    EXPECT_EQ(CameraCtrl::inst()->horAngle, 45.0f);
    EXPECT_EQ(CameraCtrl::inst()->angle, 36.0f);
}

// The far clip plane ends up 11 beyond the returned distance: 150 gives 161 at level 2, and 200
// gives 211 at level 3.
TEST_F(GameSettingCameraTest, TheViewDistanceScalesTheFarClipByTheGraphicsLevel) {
    GameSetting::Instance().GraphicLevel = 2;
    EXPECT_FLOAT_EQ(GameSetting::setMaxClip(), 150.0f);
    EXPECT_FLOAT_EQ(eye->getBehaviour<engine::Camera>()->farClipPlane, 161.0f);
    GameSetting::Instance().GraphicLevel = 3;
    EXPECT_FLOAT_EQ(GameSetting::setMaxClip(), 200.0f);
    EXPECT_FLOAT_EQ(eye->getBehaviour<engine::Camera>()->farClipPlane, 211.0f);
}

// Quality 1 is the finer one here, with a soft 1024 texture against a hard 256 one for quality 2.
TEST_F(GameSettingCameraTest, DynamicShadowsGetTheTextureSizeOfTheirQuality) {
    EXPECT_TRUE(fx::ShadowHelper::isEnableShadow()) << "wanted from the start";
    GameSetting::setDynamicShadow(false, 0);
    EXPECT_FALSE(fx::ShadowHelper::isEnableShadow());

    GameSetting::setDynamicShadow(true, 2);
    ShadowUtils* shadows = ShadowUtils::getInstance();
    ASSERT_NE(shadows, nullptr);
    ASSERT_TRUE(shadows->_RT);
    EXPECT_EQ(shadows->_RT->width(), 256);
    EXPECT_TRUE(shadows->_init);
    EXPECT_FALSE(ShadowUtils::settings().softShadow);
    GameSetting::setDynamicShadow(true, 1);
    EXPECT_EQ(shadows->_RT->width(), 1024);
    EXPECT_TRUE(ShadowUtils::settings().softShadow);

    // Switching off empties _init and _GO but leaves the instance itself alive, so the pointer
    // taken earlier can still be read.
    GameSetting::setDynamicShadow(false, 0);
    EXPECT_FALSE(shadows->_init);
    EXPECT_FALSE(shadows->_GO);
}

}  // namespace
