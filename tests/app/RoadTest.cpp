// The whole road against the local servers: login, server selection, the update with a real
// download, the game's initialisation, the authentication, the game server's login and the
// first game message reaching the scripts (the requests it made are encoded and over HTTPS,
// and no secret reaches a log line or the preferences file); then, with the game server
// playing a scenario, the character choice, the map, the fight and its loot, the same trace
// in every run, and a connection lost in the fight bringing the client back to the login.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "FramePacer.h"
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
#include "scene/LevelManager.h"
#include "script/LuaManager.h"
#include "toolkit/Label.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIManager.h"

namespace {

using namespace std::chrono_literals;

class RoadTest : public boottest::StartupFixture {
protected:
    // The scenario the game server plays (none: it answers the login only).
    virtual std::string scenario() const { return {}; }

    void SetUp() override {
        StartupFixture::SetUp();
        peer::Peers::Options options;
        if (!scenario().empty()) options.scenario = std::string(ROAD_SCENARIOS) + "/" + scenario();
        peersMade = std::make_unique<peer::Peers>(options);
        ASSERT_TRUE(peers().writeClientConfig((appRoot() / "Android").string()));
        ASSERT_TRUE(peers().publishUpdate((appRoot() / "Android").string()));
        for (const auto& [key, value] : peers().channelConfig()) standIn->config()[key] = value;
        standIn->settings().uuid = "device-42";
        net::HttpMaker::options().caFile = peers().authority.caFile();
        engine::WebRequest::defaults().caFile = peers().authority.caFile();
    }
    void TearDown() override {
        net::HttpMaker::options().caFile.clear();
        engine::WebRequest::defaults().caFile.clear();
        StartupFixture::TearDown();
        peersMade.reset();
    }
    // Frames of the fixed step that tools/run gives, paced in real time as the program paces
    // them, until `done` holds; false after `limit`.
    static constexpr double kStep = 0.0166667;
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 60s) {
        engine::SystemClock clock;
        FramePacer pacer(*runtime_, clock, kStep);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pacer.frame();
        }
        return true;
    }
    std::vector<peer::GameServer::Message> sent(int16_t id) const {
        std::vector<peer::GameServer::Message> out;
        for (auto& m : peers().game.received())
            if (m.id == id) out.push_back(m);
        return out;
    }

    peer::Peers& peers() const { return *peersMade; }
    std::unique_ptr<peer::Peers> peersMade;
};

TEST_F(RoadTest, TheWholeWayIntoTheGame) {
    engine::LogCapture capture;
    const std::string password = "pw-Road-Secret-7";
    GameInit::Start();  // with the real script host, not the fixture's recorder
    RoadDriver& driver = RoadDriver::install({"fix&ture=1", password}, true);
    ASSERT_TRUE(pumpUntil([&] { return driver.gameMessageArrived(); }))
        << (driver.lines().empty() ? std::string("no step") : driver.lines().back());

    // The login service: the authentication, encoded, over HTTPS.
    const auto auth = peers().login.web().received("auth");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0].target,
              "/auth?userId=fix%26ture%3D1&userName=fix%26ture%3D1&sign=nosdk&tstamp=0"
              "&gameKey=tormavelquish&serverId=1&uuid=device-42");
    const auto mine = peers().web.received("service/hasPlayerServerList");
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine[0].target, "/service/hasPlayerServerList?openId=fix%26ture%3D1");

    // The game server: the login with the service's identity, its result, the list request.
    const auto logins = sent(101);
    ASSERT_EQ(logins.size(), 1u);
    net::Utils::ZXStreamReader r(logins[0].body);
    const auto& id = peers().login.identity();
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

// A dialogue anywhere on the way is printed with its title and text and answered as a player
// would, not only the update's question: here the server list cannot be had.
TEST_F(RoadTest, ADialogueOnTheWayIsPrintedAndAnswered) {
    peers().web.reply("servers/" + peers().options().channel + ".json",
                      peer::WebServicePeer::Reply{500, "", {}});
    GameInit::Start();
    RoadDriver& driver = RoadDriver::install({"fighter", "pw-Fight-3"}, true);
    const std::string told =
        "ChooseServer: the dialogue \"안내\": \"서버 리스트 획득 실패. 다시 시도해주세요.\" "
        "answered \"";
    const auto toldAt = [&] {
        return std::find_if(driver.lines().begin(), driver.lines().end(),
                            [&](const std::string& line) { return line.starts_with(told); });
    };
    ASSERT_TRUE(pumpUntil([&] { return toldAt() != driver.lines().end(); }, 30s))
        << (driver.lines().empty() ? std::string("no line") : driver.lines().back());
    frame();
    ui::UIDialoguePanel* panel = ui::UIDialoguePanel::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->object().activeSelf() &&
                 panel->label_content->text() == "서버 리스트 획득 실패. 다시 시도해주세요.");
}

// The map part of the trace, as the scenario forest_wolf.json scripts it.
const std::vector<std::string> kFight = {
    "the character list reached the scripts; they choose a character",
    "the server lets the chosen character into the game",
    "entered map 2001; the hero 용사 stands at (30, 40)",
    "the scripts opened the main view with the battle panel",
    "1 player and 2 monsters entered from the area of interest",
    "the hero walks a navigation-mesh path to the monster 【3】늑대 8000001 (8.1 away)",
    "the hero reached the monster (within 2)",
    "the hero casts its first skill at the monster from the battle panel's attack button; the "
    "server answers",
    "hit 1: 500 damage, 700 of 1200 hit points left, bar at 58%",
    "the damage numbers fly over the monster in the combat display",
    "hit 2: 500 damage, 200 of 1200 hit points left, bar at 17%",
    "hit 3: 200 damage, the last of its hit points",
    "the monster 【3】늑대 8000001 died",
    "a loot dropped: 늑대 가죽",
    "the loot 늑대 가죽 was picked up and left the ground",
    "the fight ended as scripted; shutting down",
};

class RoadFightTest : public RoadTest {
protected:
    std::string scenario() const override { return "forest_wolf.json"; }

    // One run of the road from the start-up; the driver's trace.
    std::vector<std::string> play() {
        GameInit::Start();
        RoadDriver& driver = RoadDriver::install({"fighter", "pw-Fight-3"}, true);
        EXPECT_TRUE(pumpUntil([&] { return driver.fightEnded(); }))
            << "stopped waiting for " << driver.waitingFor();
        return driver.trace();
    }
};

// Three runs in a row, each from a fresh start against fresh servers, reach every step with
// the same trace; the server saw the choice, the casts and the pick-up, and every rule of the
// scenario fired.
TEST_F(RoadFightTest, TheFightEndsAsScriptedWithTheSameTraceEveryRun) {
    std::vector<std::vector<std::string>> traces;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        if (run > 0) {
            TearDown();
            SetUp();
        }
        traces.push_back(play());
        RoadDriver* driver = RoadDriver::existing();
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->stepsReached(), RoadDriver::kSteps);
        const std::vector<std::string>& steps = traces.back();
        ASSERT_GE(steps.size(), kFight.size());
        EXPECT_EQ(std::vector<std::string>(steps.end() - static_cast<std::ptrdiff_t>(kFight.size()),
                                           steps.end()),
                  kFight);
        EXPECT_EQ(steps.front(), "Init: preparing the application");

        // The choice carries the listed role id; the fight took three casts and a pick-up.
        const auto chosen = sent(203);
        ASSERT_EQ(chosen.size(), 1u);
        net::Utils::ZXStreamReader r(chosen[0].body);
        EXPECT_EQ(r.readInt64(), 7000001);
        EXPECT_EQ(sent(401).size(), 3u);
        EXPECT_FALSE(sent(381).empty());
        EXPECT_EQ(peers().game.scenarioPending(), 0u);
        EXPECT_EQ(scene::LevelManager::Instance().curScene().sceneId, 2001);

        // The scripts' note of the connection follows the login's answer, with the account
        // typed and the server chosen.
        const auto all = peers().game.received();
        const auto first = [&](int16_t id) {
            return std::find_if(all.begin(), all.end(), [id](const auto& m) { return m.id == id; });
        };
        ASSERT_NE(first(1001), all.end());
        EXPECT_LT(first(101), first(1001));
        EXPECT_EQ(sent(1001).size(), 1u);
        net::Utils::ZXStreamReader note(first(1001)->body);
        EXPECT_EQ(note.readStr(), "fighter");
        EXPECT_EQ(note.readInt32(), peer::Peers::kServerId);
        // The game's entry is reported as its step, with the character.
        std::size_t entries = 0;
        for (const auto& request : peers().web.received("services"))
            if (request.target.find("step=10130") != std::string::npos) {
                ++entries;
                EXPECT_NE(request.target.find("playerName=%EC%9A%A9%EC%82%AC"), std::string::npos)
                    << request.target;
            }
        EXPECT_EQ(entries, 1u);
    }
    EXPECT_EQ(traces[1], traces[0]);
    EXPECT_EQ(traces[2], traces[0]);
}

// Seconds between the arrivals of the messages of one id at the server.
std::vector<double> gaps(const std::vector<peer::GameServer::Message>& messages) {
    std::vector<double> out;
    for (std::size_t i = 1; i < messages.size(); ++i)
        out.push_back(std::chrono::duration<double>(messages[i].at - messages[i - 1].at).count());
    return out;
}

// Under the fixed step the game's timers keep the servers' time: the server sees a heartbeat
// every 10 s and, while the hero walks, a move report every 0.1 s, whatever frame rate the
// game settings put in force.
TEST_F(RoadFightTest, TheTimersRunAtTheServersSpeedUnderTheFixedStep) {
    play();
    ASSERT_TRUE(pumpUntil([&] { return sent(513).size() >= 2; }, 30s));
    const std::vector<double> beats = gaps(sent(513));
    EXPECT_NEAR(beats[0], 10.0, 0.5);

    // The walk's reports: each one the hero sent after the last while it kept walking.
    const std::vector<double> moves = gaps(sent(303));
    ASSERT_GE(moves.size(), 5u) << "the walk sent too few move reports";
    std::vector<double> sorted = moves;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(sorted[sorted.size() / 2], 0.1, 0.02);
}

class RoadDropTest : public RoadTest {
protected:
    std::string scenario() const override { return "forest_wolf_drop.json"; }
};

// The server closes the connection at the first cast: the scripts take the client back to the
// login screen and show the reconnection dialogue; the driver stops there, and the process
// goes on running frames without a crash (the sanitizer builds check the rest).
TEST_F(RoadDropTest, ALostConnectionInTheFightBringsTheLoginWithTheReconnectionDialogue) {
    GameInit::Start();
    RoadDriver& driver = RoadDriver::install({"fighter", "pw-Fight-3"}, true);
    ASSERT_TRUE(pumpUntil([&] { return driver.backAtLogin(); }))
        << "stopped waiting for " << driver.waitingFor();
    EXPECT_EQ(driver.reached(), RoadDriver::Step::Cast);
    EXPECT_EQ(stateName(), "Login");
    ui::UIDialoguePanel* panel = ui::UIDialoguePanel::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->object().activeSelf());
    ASSERT_NE(panel->label_content, nullptr);
    EXPECT_EQ(panel->label_content->text(), "서버와의 연결이 끊어졌습니다. 다시 연결하시겠습니까?");
    EXPECT_FALSE(ui::UIManager::instance()->isOpened("MainView"));
    EXPECT_FALSE(ui::UIManager::instance()->isOpened("BattlePanel"));
    EXPECT_NE(driver.lines().back().find("back at the login"), std::string::npos);
    // The login screen stays up, and nothing is typed again.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(stateName(), "Login");
    EXPECT_EQ(sent(101).size(), 1u);
}

}  // namespace
