// The login conversation with the game server against the local game server: the login
// message with its identity and the configured overrides, the login and character-list
// results, a failed connection's dialogue, and the typed account's storage.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "StartupFixture.h"
#include "boot/CS_NoticeView.h"
#include "boot/LoginController.h"
#include "engine/CredentialStore.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "net/GameServerNetController.h"
#include "net/ZXStreamReader.h"
#include "peer/GameServer.h"
#include "toolkit/Label.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UILoadingPanel.h"

namespace {

using namespace std::chrono_literals;
using boottest::StartupFixture;

// The seven values of a login message body, in their order.
struct LoginBody {
    std::string identityId, identityName;
    int64_t tstamp = 0;
    std::string sign, uuid;
    int32_t qdCode1 = 0, qdCode2 = 0;
};

LoginBody readLogin(const std::vector<uint8_t>& body) {
    net::Utils::ZXStreamReader r(body);
    LoginBody b;
    b.identityId = r.readStr();
    b.identityName = r.readStr();
    b.tstamp = r.readInt64();
    b.sign = r.readStr();
    b.uuid = r.readStr();
    b.qdCode1 = r.readInt32();
    b.qdCode2 = r.readInt32();
    return b;
}

class LoginControllerTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        start();
        ASSERT_TRUE(reach("Login"));
    }
    void connect() {
        net::GameServerNetController::connectToGameServer(
            {std::string("127.0.0.1"), uint32_t{server.port()}});
    }
    // Frames of real time until `done` holds; false after five seconds.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    std::size_t countOf(int16_t id) const {
        std::size_t n = 0;
        for (const auto& m : server.received()) n += m.id == id;
        return n;
    }
    // The item objects of the floating notices on show.
    static std::size_t noticesOnShow() {
        return CS_NoticeViewController::Instance()._curMsgGoList.size();
    }

    peer::GameServer server;
};

TEST_F(LoginControllerTest, TheLoginMessageCarriesTheIdentityAndTheConfiguredOverrides) {
    struct Case {
        const char* name;
        std::string uuid, qd1, qd2, special, testMode;
        LoginBody expected;
        bool warned;
    };
    const Case cases[] = {
        {"plain",
         "device-7",
         "12",
         "34",
         "0",
         "false",
         {"id-1", "Name", 77, "sig", "device-7", 12, 34},
         false},
        {"robot device",
         "BrivokRobot",
         "12",
         "34",
         "0",
         "false",
         {"id-1", "Name", 77, "sig", "BrivokRobot", 5, 5},
         true},
        {"test mode",
         "device-7",
         "12",
         "34",
         "0",
         "true",
         {"id-1", "Name", 77, "sig", "BrivokRobot", 12, 34},
         true},
        {"special account",
         "device-7",
         "x1",
         "",
         "acct-9",
         "false",
         {"acct-9", "Name", 77, "sig", "device-7", 0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn->settings().uuid = c.uuid;
        standIn->config()["QD_Code1"] = c.qd1;
        standIn->config()["QD_Code2"] = c.qd2;
        standIn->config()["specialAccount"] = c.special;
        standIn->config()["ResourceUpdateTestMode"] = c.testMode;
        LoginController::authData() = {"id-1", "Name", 77, "sig", "", 0, 0, "user"};
        engine::LogCapture capture;
        const std::size_t before = countOf(101);
        LoginController::SendLogin();
        if (before == 0) {
            connect();  // the first case sends through the connection it opens
            ASSERT_TRUE(pumpUntil([&] { return countOf(101) >= 1; }));
        } else {
            ASSERT_TRUE(pumpUntil([&] { return countOf(101) >= before + 1; }));
        }
        std::vector<peer::GameServer::Message> logins;
        for (const auto& m : server.received())
            if (m.id == 101) logins.push_back(m);
        const LoginBody got = readLogin(logins.back().body);
        EXPECT_EQ(got.identityId, c.expected.identityId);
        EXPECT_EQ(got.identityName, "Name");
        EXPECT_EQ(got.tstamp, 77);
        EXPECT_EQ(got.sign, "sig");
        EXPECT_EQ(got.uuid, c.expected.uuid);
        EXPECT_EQ(got.qdCode1, c.expected.qdCode1);
        EXPECT_EQ(got.qdCode2, c.expected.qdCode2);
        EXPECT_EQ(capture.count("", engine::LogLevel::Warning) > 0, c.warned);
        // Only the identity id and the user name follow the special account.
        if (c.special != "0") {
            EXPECT_EQ(LoginController::authData().userName, "acct-9");
        }
        pumpUntil([] { return true; });
    }
}

TEST_F(LoginControllerTest, ALoginResultOfOneOrMoreAsksForTheCharacterList) {
    server.answerLogin(1);
    connect();
    ASSERT_TRUE(pumpUntil([&] { return countOf(101) >= 1; }));
    ASSERT_TRUE(pumpUntil([&] { return countOf(201) == 1; }));
    EXPECT_EQ(stateName(), "Login");
}

TEST_F(LoginControllerTest, TheRefusedLoginReturnsToLoginAndZeroOnlyHidesTheLoadingPanel) {
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::ChooseServer);
    ASSERT_EQ(stateName(), "ChooseServer");
    connect();
    ASSERT_TRUE(pumpUntil([&] { return countOf(101) >= 1; }));
    server.send(99, peer::GameServer::eventResult(101, 0));
    ui::UILoadingPanel::instance()->Show();
    ASSERT_TRUE(pumpUntil([] { return !ui::UILoadingPanel::instance()->object().activeSelf(); }));
    EXPECT_EQ(stateName(), "ChooseServer");
    EXPECT_EQ(countOf(201), 0u);

    server.send(99, peer::GameServer::eventResult(101, LoginController::kLoginRefused));
    ASSERT_TRUE(pumpUntil([&] { return stateName() == "Login"; }));
    EXPECT_EQ(countOf(201), 0u);
    EXPECT_EQ(noticesOnShow(), 0u);
}

TEST_F(LoginControllerTest, AFullServerGivesOneNoticePerSecond) {
    connect();
    ASSERT_TRUE(pumpUntil([&] { return countOf(101) >= 1; }));
    auto serverFull = [&] {
        LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::ChooseServer);
        server.send(99, peer::GameServer::eventResult(201, 0));
    };
    serverFull();
    ASSERT_TRUE(pumpUntil([&] { return stateName() == "Login"; }));
    ASSERT_EQ(noticesOnShow(), 1u);
    auto* item =
        CS_NoticeViewController::Instance()._curMsgGoList[0]->getBehaviour<NoticeMsgItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_ContentLab->text(), "해당 서버는 포화상태입니다. 다른 서버를 이용해주세요.");
    // 0.5 s later: ignored, the state stays where it is.
    for (int i = 0; i < 12; ++i) frame();
    serverFull();
    for (int i = 0; i < 6; ++i) {
        frame();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(stateName(), "ChooseServer");
    EXPECT_EQ(CS_NoticeViewController::Instance()._curMsgGoList.size() +
                  CS_NoticeViewController::Instance()._MsgGoPoolList.size(),
              1u);
    // Past the second: the next one is shown again.
    for (int i = 0; i < 30; ++i) frame();
    server.send(99, peer::GameServer::eventResult(201, 0));
    ASSERT_TRUE(pumpUntil([&] { return stateName() == "Login"; }));
}

TEST_F(LoginControllerTest, TheTypedPasswordGoesOnlyToTheCredentialStore) {
    const std::string password = "pw-Secret-42";
    EXPECT_TRUE(LoginController::RequestLogin("player one", password));
    EXPECT_EQ(LoginController::statics().userName, "player one");
    EXPECT_EQ(engine::Preferences::current().getString("userName"), "player one");
    EXPECT_FALSE(engine::Preferences::current().hasKey("password"));
    EXPECT_EQ(engine::CredentialStore::current().get("password"), password);
    ASSERT_TRUE(engine::Preferences::current().save());
    const auto prefs = engine::Files::readAllText(engine::Preferences::current().filePath());
    ASSERT_TRUE(prefs.has_value());
    EXPECT_EQ(prefs->find(password), std::string::npos);
}

}  // namespace
