// The server selection's gates and the server start against the local servers: the start
// button's state, block and version gates, the authentication's spaced retries and its
// question once they are spent, the placeholder server, and the enter-game timer.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "StartupFixture.h"
#include "boot/CS_NoticeView.h"
#include "boot/LoginController.h"
#include "boot/LuaCallSDK.h"
#include "boot/PackageDownloadBridge.h"
#include "boot/Res.h"
#include "boot/ServerController.h"
#include "boot/ServerView.h"
#include "boot/StartupFailure.h"
#include "boot/VersionManager.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "foundation/QVGameEventManager.h"
#include "net/GameServerNetController.h"
#include "net/HttpMaker.h"
#include "peer/HostileAnswer.h"
#include "peer/Peers.h"
#include "toolkit/Label.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIEventListenerEx.h"

namespace {

using namespace std::chrono_literals;

class ServerFlowTest : public boottest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(peers.writeClientConfig((appRoot() / "Android").string()));
        for (const auto& [key, value] : peers.channelConfig()) standIn->config()[key] = value;
        net::HttpMaker::options().caFile = peers.authority.caFile();
        engine::WebRequest::defaults().caFile = peers.authority.caFile();
        start();
        ASSERT_TRUE(reach("Login"));
    }
    void TearDown() override {
        net::HttpMaker::options().caFile.clear();
        engine::WebRequest::defaults().caFile.clear();
        StartupFixture::TearDown();
    }
    // Frames until `done` holds, `pause` of real time apart; false after eight seconds.
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds pause = std::chrono::milliseconds(1)) {
        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(pause);
        }
        return true;
    }
    static std::string lastNotice() {
        auto& shown = CS_NoticeViewController::Instance()._curMsgGoList;
        if (shown.empty()) return {};
        return shown.back()->getBehaviour<NoticeMsgItem>()->_ContentLab->text();
    }
    static ui::UIDialoguePanel* openDialogue() {
        ui::UIDialoguePanel* panel = ui::UIDialoguePanel::instance();
        return panel != nullptr && panel->object().activeSelf() ? panel : nullptr;
    }
    static void click(const engine::Ref<engine::Object>& o) {
        ui::UIEventListenerEx::GetEx(*o).handleClick();
    }
    static double now() { return engine::Runtime::current().time().time(); }

    peer::Peers peers;
};

TEST_F(ServerFlowTest, StateAndSignSprites) {
    const std::pair<int, const char*> states[] = {
        {2, "bg_4_xflb"}, {3, "bg_3_xflb"},  {4, "bg_3_xflb"}, {0, "bg_2_xflb"},
        {1, "bg_2_xflb"}, {-1, "bg_2_xflb"}, {5, "bg_2_xflb"}};
    for (const auto& [state, sprite] : states)
        EXPECT_EQ(ServerController::getStateStr(state), sprite);
    const std::pair<int, const char*> signs[] = {
        {1, "bg_12_xflb"}, {2, "bg_11_xflb"}, {0, ""}, {3, ""}};
    for (const auto& [sign, sprite] : signs) EXPECT_EQ(ServerController::GetSign(sign), sprite);
}

TEST_F(ServerFlowTest, AFailingAuthenticationIsRetriedAfterOneTwoAndFourSecondsThenAsked) {
    peers.login.setAuthReply({500, "", {}});
    serverNode local;
    local.id = peer::Peers::kServerId;
    local.ip = "127.0.0.1";
    local.port = peers.game.port();
    Res::server().add(std::to_string(local.id), local);
    engine::Preferences::current().setInt("LastServer", peer::Peers::kServerId);
    ServerController::Instance();  // listening from its first use on
    foundation::QVGameEventManager::Instance().fireEvent(nullptr,
                                                         ServerController::kServerStartEvent);
    // The time of each failure; the next request waits its delay after it.
    std::vector<double> at;
    ServerController& controller = ServerController::Instance();
    for (int n = 1; n <= 3; ++n) {
        // Slow frames: an answer arrives within a frame or two of clock time.
        ASSERT_TRUE(pumpUntil([&] { return controller.authFailures() >= n; }, 15ms)) << n;
        at.push_back(now());
        if (n == 1) {
            EXPECT_EQ(lastNotice(), "인증 실패. 재시도 중.");
        }
    }
    auto requests = [&] { return peers.login.web().received("auth").size(); };
    ASSERT_TRUE(pumpUntil([&] { return requests() >= 4u; }, 15ms));
    at.push_back(now());
    const double spacing[] = {1.0, 2.0, 4.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(at[i + 1] - at[i], spacing[i] - 0.05) << i;  // frames of 1/30 s
        EXPECT_LT(at[i + 1] - at[i], spacing[i] + 1.0) << i;
    }
    ui::UIDialoguePanel* panel = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (panel = openDialogue()) != nullptr; }));
    EXPECT_EQ(panel->label_content->text(), "서버 연결 실패. 다시 시도하세요.");
    EXPECT_EQ(requests(), 4u);
    // Retry: a new round of tries, which the answer now lets through to the connection.
    peers.login.setIdentity(peers.login.identity());
    click(panel->btn_1);
    ASSERT_TRUE(pumpUntil([&] { return requests() >= 5u; })) << requests();
    ASSERT_TRUE(pumpUntil([&] { return peers.game.connections() == 1u; }));
    EXPECT_EQ(LoginController::authData().identityId, "fixture-identity");
}

TEST_F(ServerFlowTest, QuittingAfterTheSpentRetriesEndsTheRun) {
    peers.login.setAuthReply({200, "not json", {}});
    ServerController::Instance();  // listening from its first use on
    foundation::QVGameEventManager::Instance().fireEvent(nullptr,
                                                         ServerController::kServerStartEvent);
    ui::UIDialoguePanel* panel = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (panel = openDialogue()) != nullptr; }));
    click(panel->btn_2);
    EXPECT_TRUE(engine::Runtime::current().quitRequested());
}

TEST_F(ServerFlowTest, APlaceholderServerIsNeitherAuthenticatedNorConnected) {
    serverNode placeholder;
    placeholder.id = 7;
    placeholder.ip = ServerController::kPlaceholderIp;
    placeholder.port = peers.game.port();
    Res::server().add("7", placeholder);
    engine::Preferences::current().setInt("LastServer", 7);
    ServerController::Instance();  // listening from its first use on
    foundation::QVGameEventManager::Instance().fireEvent(nullptr,
                                                         ServerController::kServerStartEvent);
    for (int i = 0; i < 30; ++i) {
        frame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(peers.login.web().received("auth").empty());
    EXPECT_EQ(peers.game.connections(), 0u);
}

TEST_F(ServerFlowTest, TheAnswerFillsTheIdentityAndAnUnknownServerConnectsNothing) {
    auto identity = peers.login.identity();
    identity.tstamp = "soon";
    peers.login.setIdentity(identity);
    ServerController::Instance();  // listening from its first use on
    foundation::QVGameEventManager::Instance().fireEvent(nullptr,
                                                         ServerController::kServerStartEvent);
    ASSERT_TRUE(
        pumpUntil([&] { return LoginController::authData().identityId == "fixture-identity"; }));
    EXPECT_EQ(LoginController::authData().tstamp, 0);
    EXPECT_EQ(LoginController::authData().uuid, "fixture-user");
    const auto auth = peers.login.web().received("auth");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_NE(auth[0].target.find("&serverId=0&"), std::string::npos);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(peers.game.connections(), 0u);  // no server 0 in the list
}

// A JSON object padded with spaces to `size` bytes.
std::string paddedTo(std::string json, std::size_t size) {
    json.insert(json.size() - 1, std::string(size - json.size(), ' '));
    return json;
}

using Fault = peer::HostileAnswer;

// The authentication answer is taken up to its limit: one byte more, a body without end or
// a server gone silent halfway is a failed request (a notice, the retry later), and a body
// longer than it announced is taken as announced. No case holds the client past its time-out.
TEST_F(ServerFlowTest, TheAuthenticationAnswerIsTakenUpToItsLimitAndNoFurther) {
    const std::string identity = peer::LoginServicePeer::identityJson(peers.login.identity());
    constexpr auto kLimit = static_cast<std::size_t>(ServerController::kMaxAuthAnswerBytes);
    struct Case {
        const char* name;
        std::string body;
        std::optional<Fault> fault;
        bool taken;
    };
    const Case cases[] = {
        {"at the limit", paddedTo(identity, kLimit), {}, true},
        {"one over", paddedTo(identity, kLimit + 1), {}, false},
        {"without end", identity, Fault::Endless, false},
        {"longer than announced", identity, Fault::Overlong, true},
        {"silent halfway", identity, Fault::StallMidway, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        net::HttpMaker::options().timeout = 1500ms;
        if (c.fault) {
            peers.login.web().replyHostile(peer::LoginServicePeer::kAuthPath, *c.fault, c.body);
        } else {
            peers.login.setAuthReply({200, c.body, {}});
        }
        ServerController& controller = ServerController::Instance();
        foundation::QVGameEventManager::Instance().fireEvent(nullptr,
                                                             ServerController::kServerStartEvent);
        ASSERT_TRUE(pumpUntil([&] {
            return controller.authFailures() > 0 || !LoginController::authData().identityId.empty();
        }));
        EXPECT_EQ(LoginController::authData().identityId, c.taken ? "fixture-identity" : "");
        EXPECT_EQ(controller.authFailures(), c.taken ? 0 : 1);
        if (!c.taken) {
            EXPECT_EQ(lastNotice(), "인증 실패. 재시도 중.");
        }
        net::HttpMaker::options().timeout = 30000ms;
    }
}

// The server view on the sample template, with the local server list.
class ServerViewTest : public ServerFlowTest {
protected:
    void SetUp() override {
        ServerFlowTest::SetUp();
        LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::ChooseServer);
        ASSERT_TRUE(pumpUntil([&] {
            engine::Object* o = engine::Object::find("ServerView");
            view = o ? o->getBehaviour<ServerView>() : nullptr;
            return view != nullptr && !view->serverInfo.empty();
        }));
        VersionInfo local;
        local.appCheckVersion = "1.2";
        local.curVersion = "35";
        VersionManager::localVersion() = local;
    }
    // A server of the table with these values, made current.
    void current(int state, const std::string& testVersion) {
        serverNode* s = Res::server().find(std::to_string(peer::Peers::kServerId));
        ASSERT_NE(s, nullptr);
        s->state = state;
        s->testVersion = testVersion;
        view->serverInfo = std::to_string(s->id);
        engine::Preferences::current().deleteKey("LastServer");
    }
    ServerView* view = nullptr;
};

TEST_F(ServerViewTest, TheCurrentServerIsTheRecommendedOne) {
    EXPECT_EQ(view->serverInfo, std::to_string(peer::Peers::kServerId));
    EXPECT_EQ(view->serverName->text(), "로컬 서버");
}

TEST_F(ServerViewTest, AServerNotOpenOrUnderMaintenanceKeepsThePlayerHere) {
    current(0, "");
    view->OnStartClick();
    EXPECT_EQ(lastNotice(), "서버 미오픈");
    EXPECT_EQ(engine::Preferences::current().getInt("LastServer"), peer::Peers::kServerId);

    struct Case {
        const char* body;
        const char* notice;
    };
    const Case cases[] = {{"Fail", "서버 점검 중"},
                          {"IpFail", "차단된 계정. 고객센터로 문의해주세요."},
                          {"UuidFail", "차단된 계정. 고객센터로 문의해주세요."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        peers.web.reply("services", {200, c.body, {}});
        current(1, "");
        view->OnStartClick();
        ASSERT_TRUE(pumpUntil([&] { return lastNotice() == c.notice; }));
        bool asked = false;
        for (const auto& r : peers.web.received("services"))
            asked |= r.target.find("action=ipBlankAccess") != std::string::npos;
        EXPECT_TRUE(asked);
        EXPECT_EQ(stateName(), "ChooseServer");
    }
    // Any other answer goes on to the start.
    peers.web.reply("services", {200, "OK", {}});
    current(1, "");
    view->OnStartClick();
    ASSERT_TRUE(pumpUntil([&] { return stateName() == "Patch"; }));
}

// Records the application update the version gate asks for.
struct AppUpdateRecorder : PackageDownloadBridge {
    void RequestUpdateExtraApp(const std::string& minVersion) override { asked = minVersion; }
    std::string asked;
};

TEST_F(ServerViewTest, TheVersionGate) {
    struct Case {
        const char* app;
        const char* cur;
        const char* testVersion;
        const char* title;  // "" starts at once
        bool okStarts;
    };
    const Case cases[] = {
        {"1.1", "35", "1.2.35", "提示", false},
        {"1.2", "35", "1.2.35", "", true},
        {"1.2", "36", "1.2.35", "알림", true},
        {"1.2", "34", "1.2.35", "提示", true},
        {"1.10", "35", "1.9.35", "", true},  // 1.10 is newer than 1.9
        {"1.2", "35", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " " + c.cur + " " + c.testVersion);
        if (stateName() != "ChooseServer") {
            TearDown();
            SetUp();
        }
        auto updates = std::make_shared<AppUpdateRecorder>();
        PackageDownload::Implement(updates);
        VersionManager::localVersion()->appCheckVersion = c.app;
        VersionManager::localVersion()->curVersion = c.cur;
        current(2, c.testVersion);
        view->clickStart();
        if (std::string(c.title).empty()) {
            ASSERT_TRUE(pumpUntil([&] { return stateName() == "Patch"; }));
            continue;
        }
        ui::UIDialoguePanel* panel = openDialogue();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->label_title->text(), c.title);
        click(panel->btn_1);
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(stateName(), c.okStarts ? "Patch" : "ChooseServer");
        // An application older than the server's asks for the update to the server's version.
        EXPECT_EQ(updates->asked, c.okStarts ? "" : "1.2");
    }
}

TEST_F(ServerViewTest, TheFirstMyServersAnswerMakesThePlayersGroup) {
    // The view's own query finds no characters; then this run's first answer is taken again.
    ASSERT_TRUE(pumpUntil([] { return !LoginController::statics().firstIn; }));
    EXPECT_FALSE(Res::myServerGroup().has_value());
    LoginController::statics().firstIn = true;
    LoginController::statics().userName = "a&b c";
    peers.login.setMyServers({{"99", "5"}, {std::to_string(peer::Peers::kServerId), "37"}});
    LoginController::RequestMyServer();
    ASSERT_TRUE(pumpUntil([] { return Res::myServerGroup().has_value(); }));
    EXPECT_EQ(Res::myServerGroup()->includesev, std::to_string(peer::Peers::kServerId));
    EXPECT_EQ(Res::myServerGroup()->groupname, "나의 서버");
    EXPECT_EQ(Res::server().find(std::to_string(peer::Peers::kServerId))->level, 37);
    const auto asked = peers.web.received("service/hasPlayerServerList");
    EXPECT_EQ(asked.back().target, "/service/hasPlayerServerList?openId=a%26b%20c");

    // Later answers are not taken; the SDK's fragment goes as it stands, "openid" renamed.
    Res::myServerGroup().reset();
    standIn->config()["Is_showSdkLogin"] = "true";
    standIn->settings().uuid = "dev-1";
    standIn->settings().account.authData = "openid=7&sign_openid=x";
    LuaCallSDK::Login();
    ASSERT_TRUE(pumpUntil([] { return !LuaCallSDK::GetAuthData().empty(); }));
    engine::Preferences::current().setInt("LastServer", 3);
    const std::size_t before = peers.web.received("service/hasPlayerServerList").size();
    LoginController::RequestMyServer();
    ASSERT_TRUE(pumpUntil(
        [&] { return peers.web.received("service/hasPlayerServerList").size() > before; }));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(Res::myServerGroup().has_value());
    const std::string target = peers.web.received("service/hasPlayerServerList").back().target;
    EXPECT_EQ(target,
              "/service/hasPlayerServerList?openId=7&sign_openId=x"
              "&gameKey=tormavelquish&serverId=3&uuid=dev-1");
}

// The has-player answer is taken up to its limit; one byte more or a body without end is a
// failed request, which makes no group and leaves the next answer to be taken.
TEST_F(ServerViewTest, TheMyServersAnswerIsTakenUpToItsLimitAndNoFurther) {
    ASSERT_TRUE(pumpUntil([] { return !LoginController::statics().firstIn; }));
    const std::string id = std::to_string(peer::Peers::kServerId);
    const std::string list =
        R"({"result":"success","hasCreateCharater":[{"serverId":)" + id + R"(,"level":"37"}]})";
    constexpr auto kLimit = static_cast<std::size_t>(LoginController::kMaxMyServersBytes);
    struct Case {
        const char* name;
        std::string body;
        bool endless;
        bool taken;
    };
    const Case cases[] = {
        {"at the limit", paddedTo(list, kLimit), false, true},
        {"one over", paddedTo(list, kLimit + 1), false, false},
        {"without end", list, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        Res::myServerGroup().reset();
        LoginController::statics().firstIn = true;
        peer::WebServicePeer& host = peers.login.myServersHost();
        if (c.endless) {
            host.replyHostile(peer::LoginServicePeer::kMyServersPath, Fault::Endless, c.body);
        } else {
            host.reply(peer::LoginServicePeer::kMyServersPath, {200, c.body, {}});
        }
        LoginController::RequestMyServer();
        ASSERT_TRUE(pumpUntil([&] {
            return Res::myServerGroup().has_value() || capture.contains("RequestHttpAsync");
        }));
        EXPECT_EQ(Res::myServerGroup().has_value(), c.taken);
        EXPECT_EQ(LoginController::statics().firstIn, !c.taken);
        if (c.taken) {
            EXPECT_EQ(Res::myServerGroup()->includesev, id);
        }
    }
}

TEST_F(ServerViewTest, AFailedConnectionAsksAndItsOkReturnsToLogin) {
    peers.game.refuse();
    net::GameServerNetController::connectToGameServer(
        {std::string("127.0.0.1"), uint32_t{peers.game.port()}});
    ui::UIDialoguePanel* panel = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (panel = openDialogue()) != nullptr; }));
    EXPECT_EQ(panel->label_title->text(), "안내");
    EXPECT_EQ(panel->label_content->text(), "서버 연결 실패. 다시 시도하세요.");
    EXPECT_EQ(lastNotice(), "연결실패. 서버를 다시 선택해주세요.");
    EXPECT_EQ(stateName(), "ChooseServer");
    click(panel->btn_1);
    EXPECT_EQ(stateName(), "Login");
}

TEST_F(ServerViewTest, TwoStartsMoveTheStateOnceAndNoneWithoutTheView) {
    int reactions = 0;
    auto& controller = ServerController::Instance();
    auto original = controller._startEnterGameDelegate;
    controller._startEnterGameDelegate = [&] { ++reactions; };
    controller.StartEnterGame();
    controller.StartEnterGame();
    EXPECT_EQ(reactions, 1);
    ASSERT_TRUE(pumpUntil([&] { return stateName() == "Patch"; }));
    // The state's leave took the view: the next start does nothing at all.
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(engine::Object::find("ServerView"), nullptr);
    controller._startEnterGameDelegate = [&] { ++reactions; };
    controller.StartEnterGame();
    EXPECT_EQ(reactions, 1);
}

}  // namespace
