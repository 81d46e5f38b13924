// The debug overlay, the game settings, data on objects, the view table's records, the host's
// own object and the drama displays, driven by their script suite.
#include <gtest/gtest.h>

#include "CallSuite.h"
#include "data/GameSetting.h"
#include "engine/Object.h"
#include "foundation/DebugToScreen.h"
#include "foundation/MonoData2.h"
#include "toolkit/Label.h"

namespace scripttest {
namespace {

class CoreCallsTest : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        loadSuite("CoreCalls");
    }
};

TEST_F(CoreCallsTest, TheScriptsReadAndSetTheOverlayOnceItExists) {
    EXPECT_CASE("overlayAbsent");
    EXPECT_EQ(engine::Object::find("DebugToScreen"), nullptr);
    EXPECT_CASE("overlay");
    const auto& shared = foundation::DebugToScreen::shared();
    ASSERT_EQ(shared.logs.size(), 1u) << "the first message made the overlay";
    EXPECT_EQ(shared.logs[0].condition, "from a script");
    EXPECT_EQ(shared.logs[0].type, engine::LogType::Warning);
    EXPECT_EQ(shared.text, "note");
    EXPECT_TRUE(shared._isUpdateGameInfo);
    auto* overlay =
        engine::Object::find("DebugToScreen")->getBehaviour<foundation::DebugToScreen>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->showDebugBtn);
    EXPECT_FLOAT_EQ(overlay->updateInterval, 0.5f);
    EXPECT_CASE("gameInfo");
}

TEST_F(CoreCallsTest, TheSettingsCallsApplyThePreferencesAndTheAutomaticLowering) {
    EXPECT_CASE("settings");
    const data::GameSetting& s = data::GameSetting::Instance();
    EXPECT_EQ(s.max_player_display, 0) << "the preference the script wrote, applied";
    EXPECT_FLOAT_EQ(s.AutoSettingInterval, 3.0f);
    EXPECT_EQ(s.AutoSettingMinFps, 25);
    EXPECT_FALSE(s.AutoSettingGL) << "switched off after the apply switched it on";
    EXPECT_TRUE(s.HideOtherNamePad);
}

TEST_F(CoreCallsTest, DataOnObjectsAndTheViewRows) {
    engine::Object& go = engine::Object::create("Cell");
    EXPECT_CASE("monoData", {script::ObjectRef(&go)});
    auto* data = go.getBehaviour<foundation::MonoData2>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->intData, 7);
    EXPECT_EQ(data->stringData, std::optional<std::string>("seven"));
    EXPECT_CASE("viewRows");
}

TEST_F(CoreCallsTest, TheHostObjectCallsAndAScriptsRestartWaitsForTheFrame) {
    EXPECT_CASE("host");
    EXPECT_CASE("restart");
    frame();
    EXPECT_TRUE(script::LuaManager::instance().hasInit()) << "the load order ran again";
    // The suite's state is gone with the old state: load it into the new one.
    loadSuite("CoreCalls");
    EXPECT_CASE("restarted") << "a new state";
}

TEST_F(CoreCallsTest, TheChatTextHelpersTakeTheLabelsObject) {
    engine::Object& go = engine::Object::create("chat");
    auto& label = go.addBehaviour<toolkit::Label>();
    EXPECT_CASE("chatText", {script::ObjectRef(&go)});
    EXPECT_EQ(label.text(), "ab") << "a short text is shown as it is";
    EXPECT_EQ(label.overflowMethod(), toolkit::Label::Overflow::ResizeFreely);
    EXPECT_EQ(label.spacingX(), 18) << "the spacing of a two-ideograph name";
}

TEST_F(CoreCallsTest, TheDramaDisplaysReachTheScriptsDramaController) {
    EXPECT_CASE("dramaDisplays");
}

}  // namespace
}  // namespace scripttest
