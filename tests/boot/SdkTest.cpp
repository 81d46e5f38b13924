// The publisher SDK as the client reaches it: the bridge's method names and argument orders,
// the extra-function numbers, the account operations gated on "Is_showSdkLogin", the listener's
// JSON messages and the result codes, and the safe area that follows the orientation message.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "boot/LuaCallSDK.h"
#include "boot/LuaSDKListener.h"
#include "boot/ScreenSafeArea.h"
#include "boot/VarnothSDK.h"
#include "engine/Screen.h"
#include "foundation/Global.h"

namespace {

using varnothsdk::BridgeArg;
using varnothsdk::FuncType;
using varnothsdk::SdkStandIn;
using varnothsdk::VarnothSDK;

std::vector<std::string> texts(const std::vector<BridgeArg>& args) {
    std::vector<std::string> out;
    for (const BridgeArg& a : args) {
        if (const auto* s = std::get_if<std::string>(&a))
            out.push_back(*s);
        else if (const auto* n = std::get_if<std::int32_t>(&a))
            out.push_back("#" + std::to_string(*n));
        else
            out.push_back("?");
    }
    return out;
}

class SdkTest : public boottest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        start();
        standIn->clearCalls();
    }
    std::vector<std::string> lastArgs(const std::string& method) {
        const auto calls = standIn->callsOf(method);
        return calls.empty() ? std::vector<std::string>{"<no call>"} : texts(calls.back().args);
    }
    std::vector<std::int32_t> codes;
    void listenToCodes() {
        VarnothSDK::getInstance().SetCallBack([this](std::int32_t code) { codes.push_back(code); });
    }
};

TEST_F(SdkTest, PaymentSendsTwentyTextsOrderFirstThenTheRole) {
    LuaCallSDK::Pay(
        R"({"goodsId":"g1","goodsName":"보석","amount":12.5,"count":"3","callbackUrl":"cb",)"
        R"("identityId":"id7","chargeId":"c9"})",
        R"({"serverName":"s-name","serverID":"s1","gameRoleName":"hero","gameRoleID":"r1",)"
        R"("gameRoleBalance":"100","vipLevel":"2","gameRoleLevel":"30","partyName":"p",)"
        R"("roleCreateTime":"1700000000"})");
    EXPECT_EQ(lastArgs("requestPay"),
              (std::vector<std::string>{"g1", "보석", "",  "",   "",       "cb",        "id7",
                                        "0",  "12.5", "3", "c9", "s-name", "s1",        "hero",
                                        "r1", "100",  "2", "30", "p",      "1700000000"}));
    // An amount that is no number never reaches the SDK.
    standIn->clearCalls();
    EXPECT_THROW(LuaCallSDK::Pay(R"({"amount":"lots"})", "{}"), std::invalid_argument);
    EXPECT_TRUE(standIn->callsOf("requestPay").empty());
}

TEST_F(SdkTest, RoleReportsPutTheServerIdFirstAndNameTheOption) {
    standIn->config()["Is_showSdkLogin"] = "true";
    const std::string role =
        R"({"serverName":"s-name","serverID":"s1","gameRoleName":"hero","gameRoleID":"r1",)"
        R"("gameRoleBalance":"100","vipLevel":"2","gameRoleLevel":"30","partyName":"p",)"
        R"("roleCreateTime":"1700000000"})";
    struct Case {
        void (*call)(const std::string&);
        std::string created, option;
    };
    const Case cases[] = {{&LuaCallSDK::CreateRole, "True", "createRole"},
                          {&LuaCallSDK::EnterGame, "False", "enterServer"},
                          {&LuaCallSDK::UpdateRole, "False", "levelup"}};
    for (const Case& c : cases) {
        c.call(role);
        const auto args = lastArgs("requestUpdateRole");
        ASSERT_EQ(args.size(), 19u) << c.option;
        EXPECT_EQ((std::vector<std::string>(args.begin(), args.begin() + 9)),
                  (std::vector<std::string>{"s1", "s-name", "hero", "r1", "100", "2", "30", "p",
                                            "1700000000"}));
        EXPECT_EQ(args[17], c.created);
        EXPECT_EQ(args[18], c.option);
    }
}

TEST_F(SdkTest, ExtraFunctionNumbersAreMappedApartForCallsAndQueries) {
    for (std::int32_t n = 99; n <= 110; ++n) {
        standIn->clearCalls();
        VarnothSDK::getInstance().callFunction(static_cast<FuncType>(n));
        VarnothSDK::getInstance().isFunctionSupported(static_cast<FuncType>(n));
        const bool sent = (n >= 101 && n <= 106) || n == 109;
        const bool asked = n >= 101 && n <= 106;
        EXPECT_EQ(lastArgs("callFunc"),
                  (std::vector<std::string>{"#" + std::to_string(sent ? n : 0)}))
            << n;
        EXPECT_EQ(lastArgs("isFuncSupport"),
                  (std::vector<std::string>{"#" + std::to_string(asked ? n : 0)}))
            << n;
    }
    standIn->clearCalls();
    VarnothSDK::getInstance().enterUserCenter();
    EXPECT_EQ(lastArgs("callFunc"), (std::vector<std::string>{"#102"}));
}

TEST_F(SdkTest, AccountOperationsRunOnlyWhenSdkLoginIsExactlyTrue) {
    struct Op {
        void (*call)();
        const char* method;
    };
    const Op ops[] = {{&LuaCallSDK::Init, "requestInit"},
                      {&LuaCallSDK::Login, "requestLogin"},
                      {&LuaCallSDK::Logout, "requestLogout"},
                      {&LuaCallSDK::Exit, "requestExit"},
                      {&LuaCallSDK::ExitGame, "exitGame"}};
    for (const char* value : {"true", "True", "", "false", "1"}) {
        standIn->config()["Is_showSdkLogin"] = value;
        for (const Op& op : ops) {
            standIn->clearCalls();
            op.call();
            EXPECT_EQ(standIn->callsOf(op.method).size(), std::string(value) == "true" ? 1u : 0u)
                << op.method << " with \"" << value << "\"";
        }
    }
}

TEST_F(SdkTest, ListenerMessagesBecomeResultCodesOnTheNextFrame) {
    listenToCodes();
    standIn->config()["Is_showSdkLogin"] = "true";
    LuaCallSDK::Login();
    EXPECT_TRUE(codes.empty());  // the SDK answers with the next frame
    frame();
    EXPECT_EQ(codes, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(VarnothSDK::getInstance().GetAuthData(), standIn->settings().account.authData);

    // Every message by its name; broken JSON still gives its code, with empty fields.
    const std::pair<const char*, std::int32_t> messages[] = {
        {"onInitSuccess", 1}, {"onInitFailed", 2},    {"onSwitchAccountSuccess", 4},
        {"onLoginFailed", 5}, {"onLogoutSuccess", 6}, {"onPaySuccess", 7},
        {"onPayFailed", 8},   {"onPayCancel", 9},     {"onExitSuccess", 10}};
    for (const auto& [method, code] : messages) {
        codes.clear();
        standIn->deliver(method, "{not json");
        frame();
        EXPECT_EQ(codes, (std::vector<std::int32_t>{code})) << method;
    }
    EXPECT_EQ(varnothsdk::VarnothSDKListener::readUserInfo("{not json", true).authData, "");
    // A switch of account keeps no authentication data of its own.
    EXPECT_EQ(
        varnothsdk::VarnothSDKListener::readUserInfo(R"({"userId":"u","authData":"secret"})", false)
            .authData,
        "");
}

TEST_F(SdkTest, SafeAreaOffsetsFollowTheLandscapeSide) {
    ScreenSafeArea::realOffset() = {40, 30, 0, 0};
    engine::Screen::shared().setResolution(2340, 1080);
    struct Case {
        const char* orientation;
        glm::vec4 offset;
    };
    const Case cases[] = {{"LandscapeLeft", {0, 30, 0, 0}},
                          {"LandscapeRight", {40, 0, 0, 0}},
                          {"Portrait", {40, 0, 0, 0}},
                          {"", {40, 0, 0, 0}}};
    for (const Case& c : cases) {
        standIn->deliver("OnScreenOrientationChange",
                         std::string(R"({"orientation":")") + c.orientation + "\"}");
        frame();
        EXPECT_EQ(ScreenSafeArea::GetSafeAreaOffset(), c.offset) << c.orientation;
        EXPECT_EQ(ScreenSafeArea::GetRealSafeAreaOffset(), glm::vec4(40, 30, 0, 0));
    }
    // Portrait and empty text left the landscape-right side in force.
    EXPECT_EQ(ScreenSafeArea::screenOrientation(), 4);
    ScreenSafeArea::OnScreenOrientationChange("LandscapeLeft");
    EXPECT_EQ(ScreenSafeArea::GetSafeArea(), glm::vec4(0, 0, 2310, 1080));
}

}  // namespace
