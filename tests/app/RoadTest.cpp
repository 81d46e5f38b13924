// The whole way into the game against the local servers: login, server selection, the
// update with a real download, the game's initialisation, the authentication, the game
// server's login and the first game message reaching the scripts; the requests it made are
// encoded and over HTTPS, and no secret reaches a log line or the preferences file.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RoadDriver.h"
#include "boot/GameInit.h"
#include "boot/LoginController.h"
#include "boot/StartupFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WebRequest.h"
#include "net/HttpMaker.h"
#include "net/ZXStreamReader.h"
#include "peer/Peers.h"
#include "script/LuaManager.h"

namespace {

using namespace std::chrono_literals;

class RoadTest : public boottest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(peers.writeClientConfig((appRoot() / "Android").string()));
        ASSERT_TRUE(peers.publishUpdate((appRoot() / "Android").string()));
        for (const auto& [key, value] : peers.channelConfig()) standIn->config()[key] = value;
        standIn->settings().uuid = "device-42";
        net::HttpMaker::options().caFile = peers.authority.caFile();
        engine::WebRequest::defaults().caFile = peers.authority.caFile();
    }
    void TearDown() override {
        net::HttpMaker::options().caFile.clear();
        engine::WebRequest::defaults().caFile.clear();
        StartupFixture::TearDown();
    }
    // Frames in real time until `done` holds; false after `limit`.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 60s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    std::vector<peer::GameServer::Message> sent(int16_t id) const {
        std::vector<peer::GameServer::Message> out;
        for (auto& m : peers.game.received())
            if (m.id == id) out.push_back(m);
        return out;
    }

    peer::Peers peers;
};

TEST_F(RoadTest, TheWholeWayIntoTheGame) {
    engine::LogCapture capture;
    const std::string password = "pw-Road-Secret-7";
    GameInit::Start();  // with the real script host, not the fixture's recorder
    RoadDriver& driver = RoadDriver::install({"fix&ture=1", password}, true);
    ASSERT_TRUE(pumpUntil([&] { return driver.gameMessageArrived(); }))
        << (driver.lines().empty() ? std::string("no step") : driver.lines().back());

    // The login service: the authentication, encoded, over HTTPS.
    const auto auth = peers.login.web().received("auth");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0].target,
              "/auth?userId=fix%26ture%3D1&userName=fix%26ture%3D1&sign=nosdk&tstamp=0"
              "&gameKey=tormavelquish&serverId=1&uuid=device-42");
    const auto mine = peers.web.received("service/hasPlayerServerList");
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine[0].target, "/service/hasPlayerServerList?openId=fix%26ture%3D1");

    // The game server: the login with the service's identity, its result, the list request.
    const auto logins = sent(101);
    ASSERT_EQ(logins.size(), 1u);
    net::Utils::ZXStreamReader r(logins[0].body);
    const auto& id = peers.login.identity();
    EXPECT_EQ(r.readStr(), id.identityId);
    EXPECT_EQ(r.readStr(), id.identityName);
    EXPECT_EQ(r.readInt64(), 1767225600);
    EXPECT_EQ(r.readStr(), id.sign);
    EXPECT_EQ(r.readStr(), "device-42");  // the device id goes as the login's uuid
    EXPECT_EQ(sent(201).size(), 1u);

    // The character list reached the scripts' dispatcher.
    script::ScriptValue count;
    ASSERT_TRUE(script::LuaManager::instance().Invoke(
        "Network.ReceivedCount",
        std::vector<script::ScriptValue>{int64_t{peer::GameServer::kCharacterList}},
        std::span<script::ScriptValue>(&count, 1)));
    ASSERT_TRUE(std::holds_alternative<double>(count));
    EXPECT_EQ(std::get<double>(count), 1.0);

    // No secret in any log line or in the preferences file.
    ASSERT_TRUE(engine::Preferences::current().save());
    const auto prefs = engine::Files::readAllText(engine::Preferences::current().filePath());
    ASSERT_TRUE(prefs.has_value());
    for (const std::string& secret : {password, id.sign, standIn->settings().account.token}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(capture.count(secret), 0u);
        EXPECT_EQ(prefs->find(secret), std::string::npos);
    }
}

}  // namespace
