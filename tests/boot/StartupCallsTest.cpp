// The scripts' calls of the SDK bridge and of the scene switch, driven by their script suite
// (calls/StartupCalls.lua) in a started game: the SDK stand-in answers, the login and the
// character-creation scenes load, and a drag of the mouse turns the shown model.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "actor/AbstractActor.h"
#include "boot/SdkStandIn.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "scene/LevelManager.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneDataManager.h"
#include "script/CSLuaHelper.h"
#include "script/LuaManager.h"

namespace {

using script::ScriptArgs;
using script::ScriptValue;

class StartupCallsTest : public boottest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        start();
        ASSERT_TRUE(reach("Login"));
        // The script facade in place of the recorder: the callbacks reach the script.
        script::CSHelper::Implement(std::make_shared<script::CSLuaHelper>());
        state_ = script::LuaManager::openState();
        ASSERT_TRUE(state_);
        load("script/calls/Check", "Check");
        load("boot/calls/StartupCalls", "Suite");
        ASSERT_TRUE(
            state_->DoString("function __case(name, ...) local ok, r = pcall(Suite[name], ...) "
                             "if ok then return '', r end return tostring(r) end",
                             "=suite"));
        standIn->clearCalls();
    }
    void TearDown() override {
        state_.reset();
        StartupFixture::TearDown();
    }

    void load(const std::string& file, const std::string& global) {
        const auto source =
            engine::Files::readAllText(std::string(GC_SOURCE_DIR) + "/tests/" + file + ".lua");
        ASSERT_TRUE(source) << file;
        ASSERT_TRUE(state_->DoString(global + " = (function() " + *source + "\nend)()", file));
    }
    // Runs the case; the failure's message, or empty. `result` gets what the case returned.
    std::string runCase(const std::string& name, ScriptArgs args = {},
                        ScriptValue* result = nullptr) {
        args.insert(args.begin(), name);
        auto r = state_->CallFunction("__case", args);
        if (!r || r->empty()) return "case did not run";
        if (result != nullptr) *result = r->size() > 1 ? (*r)[1] : ScriptValue{};
        const auto* message = std::get_if<std::string>(&r->front());
        return message ? *message : "no message";
    }
    std::vector<std::string> argsOf(const std::string& method) {
        std::vector<std::string> out;
        const auto calls = standIn->callsOf(method);
        if (calls.empty()) return out;
        for (const auto& a : calls.back().args) {
            if (const auto* s = std::get_if<std::string>(&a)) out.push_back(*s);
            if (const auto* n = std::get_if<std::int32_t>(&a)) out.push_back(std::to_string(*n));
        }
        return out;
    }
    bool switchEnds() {
        return runUntil([&] {
            ScriptValue entered;
            return runCase("entered", {}, &entered) == "" && entered == ScriptValue(true);
        });
    }

    std::unique_ptr<script::lua::State> state_;
};

#define EXPECT_CASE(...) EXPECT_EQ(runCase(__VA_ARGS__), "")

TEST_F(StartupCallsTest, APaymentFromAScriptReachesTheSdkAndItsAnswerComesBackToTheScript) {
    EXPECT_CASE("listen");
    EXPECT_CASE("pay");
    const auto pay = argsOf("requestPay");
    ASSERT_EQ(pay.size(), 20u);
    EXPECT_EQ(pay[0], "g1");
    EXPECT_EQ(pay[6], "id7") << "the identity id travels as the extra parameters";
    EXPECT_EQ(pay[8], "12.5");
    EXPECT_EQ(pay[9], "0") << "a count that is no number";
    EXPECT_EQ(pay[12], "s1") << "the role follows the order";
    ASSERT_TRUE(runUntil([&] { return runCase("sawCode", {7.0}).empty(); }))
        << runCase("sawCode", {7.0});

    // An amount that is no number is the script's error, and nothing reaches the SDK.
    standIn->clearCalls();
    EXPECT_CASE("payWithoutAmount");
    EXPECT_TRUE(standIn->callsOf("requestPay").empty());
}

TEST_F(StartupCallsTest, RoleReportsAndTheLoginGoThroughOnlyWithSdkLogin) {
    standIn->config()["Is_showSdkLogin"] = "";
    EXPECT_CASE("reportRole");
    EXPECT_CASE("login");
    EXPECT_TRUE(standIn->callsOf("requestUpdateRole").empty());
    EXPECT_TRUE(standIn->callsOf("requestLogin").empty());

    standIn->config()["Is_showSdkLogin"] = "true";
    EXPECT_CASE("reportRole");
    const auto reports = standIn->callsOf("requestUpdateRole");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(argsOf("requestUpdateRole").back(), "levelup");
    EXPECT_CASE("login");
    ASSERT_TRUE(runUntil([&] {
        ScriptValue seen;
        runCase("authSeen", {}, &seen);
        return std::holds_alternative<std::string>(seen);
    }));
    ScriptValue seen;
    EXPECT_CASE("authSeen", {}, &seen);
    EXPECT_EQ(seen, ScriptValue(std::string("uid=10001&sign=stand-in")))
        << "the callback runs after the login's data is kept";
}

TEST_F(StartupCallsTest, CheckPointsTheUserCentreAndTheChannelsFacts) {
    EXPECT_CASE("checkPointsAndCentre");
    EXPECT_EQ(standIn->callsOf("SubmitCheckPoint").size(), 2u)
        << "a check point goes once; a forced one goes again";
    EXPECT_EQ(argsOf("showCustomCenter"), (std::vector<std::string>{"r1", "hero", "s1", "s-name"}))
        << "the customer centre gets the role, though the login is not the SDK's";
    EXPECT_EQ(argsOf("callFunc"), (std::vector<std::string>{"102"})) << "the user centre";
}

TEST_F(StartupCallsTest, AScriptSwitchesToCharacterCreationWhereADragTurnsTheModelAndBack) {
    ASSERT_TRUE(switchEnds()) << "the login scene of the start";
    EXPECT_CASE("switchTo", {2.0, 0.0});
    ASSERT_TRUE(switchEnds());
    EXPECT_CASE("sceneIs", {2.0, 2.0, std::string("ZP_map_xuanjue"), std::string("ZP_login")});

    auto* ctrl =
        dynamic_cast<scene::SceneCtrlCreateChar*>(scene::SceneDataManager::Instance().getCtrl());
    ASSERT_NE(ctrl, nullptr);
    engine::Object& model = engine::Object::create("Model");
    model.addBehaviour<actor::AbstractActor>();  // the controller turns what shows an actor
    EXPECT_CASE("show", {script::ObjectRef(&model)});

    // Press on the middle of the screen, where the camera sees the "Touch" object, drag 60
    // pixels to the right, let go.
    const engine::Screen& screen = engine::Screen::shared();
    const glm::vec2 middle(screen.width / 2.0f, screen.height / 2.0f);
    engine::Input::setMousePosition(middle);
    engine::Input::setMouseButton(0, true);
    frame();
    engine::Input::setMousePosition(middle + glm::vec2(60, 10));
    frame();
    engine::Input::setMouseButton(0, false);
    frame();
    EXPECT_FLOAT_EQ(ctrl->camAngle(), 30) << "half a degree a pixel";
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(model.transform().eulerAngles().y, 330, 0.1);

    // A press that misses the object turns nothing.
    engine::Input::setMousePosition({5, 5});
    engine::Input::setMouseButton(0, true);
    frame();
    engine::Input::setMousePosition({300, 5});
    frame();
    engine::Input::setMouseButton(0, false);
    frame();
    EXPECT_FLOAT_EQ(ctrl->camAngle(), 30);

    EXPECT_CASE("switchTo", {1.0, 77.0});
    ASSERT_TRUE(switchEnds());
    EXPECT_CASE("sceneIs", {1.0, 1.0, std::string("ZP_login"), std::string("ZP_map_xuanjue")});
}

}  // namespace
