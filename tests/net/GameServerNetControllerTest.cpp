#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/DebugToScreen.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/QVGamePresenter.h"
#include "net/C2G_Character_Get.h"
#include "net/C2G_RequestLogin.h"
#include "net/C2G_Scene_PickUp.h"
#include "net/Client.h"
#include "net/G2C_Event_Result.h"
#include "net/G2C_Skill_Process.h"
#include "net/GameServerNetController.h"
#include "net/QVGameContext.h"
#include "net/QVMessageFactory.h"
#include "net/ZXStreamWriter.h"
#include "peer/GameServer.h"
#include "scene/LevelManager.h"
#include "script/CSHelper.h"
#include "script/ScriptMsgHelper.h"

namespace {

using namespace std::chrono_literals;
using net::Client;
using net::GameServerNetController;
using Bytes = std::vector<uint8_t>;

// What the scripts were told: GameManager.ExternalEvent calls and the messages handed over.
struct ScriptRecorder : script::CSHelperImplement, script::ScriptMsgHelperImplement {
    std::vector<script::ScriptArgs> external;
    std::vector<std::pair<int32_t, Bytes>> messages;

    std::optional<script::ScriptArgs> CallMethod(const std::string& moduleName,
                                                 const std::string& funcName,
                                                 const script::ScriptArgs& args) override {
        if (moduleName == "GameManager" && funcName == "ExternalEvent") external.push_back(args);
        return script::ScriptArgs{};
    }
    void BrocastEvent2Lua(const std::string&, const script::ScriptArgs*) override {}
    void transferData(int32_t msgId, std::span<const uint8_t> bytes) override {
        messages.emplace_back(msgId, Bytes(bytes.begin(), bytes.end()));
    }

    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& args : external) {
            n += !args.empty() && std::get<std::string>(args[0]) == name ? 1 : 0;
        }
        return n;
    }
    const script::ScriptArgs* last(const std::string& name) const {
        for (auto it = external.rbegin(); it != external.rend(); ++it) {
            if (!it->empty() && std::get<std::string>((*it)[0]) == name) return &*it;
        }
        return nullptr;
    }
};

// A handler of one action id on a simulation object, counting what it takes.
struct Taker {
    int taken = 0;
    int16_t lastId = 0;
    void take(foundation::QVSimulationObject*,
              const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
        ++taken;
        lastId = pack.Data()->Id();
    }
};

// The client as start-up wires it: the clock pumps it, the controller handles its messages
// and its state, the message classes are registered, and the scripts are recorders.
class GameServerNetControllerTest : public ::testing::Test {
protected:
    GameServerNetControllerTest() {
        net::startNetwork();
        script::CSHelper::Implement(scripts);
        script::ScriptMsgHelper::Implement(scripts);
        for (const char* id : {"ConnectLogin_Success", "ConnectLogin_Fail"}) {
            foundation::QVGameEventManager::Instance().addGameEventListener(
                id, foundation::QVGameEventManager::Handler(
                        foundation::OwnerToken{this, 1},
                        [this](foundation::QVSimulationObject*,
                               const foundation::QVEventPack<foundation::QVGameEvent>& pack) {
                            gameEvents.push_back(pack.Data()->EventId());
                        }));
        }
    }

    void connect(uint16_t port) {
        GameServerNetController::connectToGameServer({std::string("127.0.0.1"), uint32_t{port}});
    }
    // Frames of `dt` clock seconds until `done` holds; false after five real seconds.
    bool pumpUntil(const std::function<bool()>& done, float dt = 0.02f) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runtime.step(dt);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Frames of `dt` clock seconds adding up to `seconds`.
    void advance(double seconds, float dt = 0.1f) {
        for (double t = 0; t + 1e-6 < seconds; t += dt) runtime.step(dt);
    }
    // Connected on both ends: the client may see its connect finish before the server's
    // thread has taken the socket from its accept queue.
    bool connected() {
        return pumpUntil([&] { return scripts->count("ConnectLogin_Success") > 0; }) &&
               server.waitConnected();
    }
    std::size_t events(const std::string& id) const {
        return static_cast<std::size_t>(std::count(gameEvents.begin(), gameEvents.end(), id));
    }

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    engine::LogCapture capture;
    std::shared_ptr<ScriptRecorder> scripts = std::make_shared<ScriptRecorder>();
    std::vector<std::string> gameEvents;
    peer::GameServer server;
};

TEST_F(GameServerNetControllerTest, ConnectIsReportedToTheScriptsAndAsAGameEvent) {
    connect(server.port());
    ASSERT_TRUE(connected());
    EXPECT_EQ(events("ConnectLogin_Success"), 1u);
    EXPECT_TRUE(capture.contains("Connect To Login Server Success!"));
    EXPECT_TRUE(Client::Instance().isConnected());
    EXPECT_EQ(GameServerNetController::loginServer_ip(), "127.0.0.1");
    EXPECT_EQ(GameServerNetController::loginServer_port(), server.port());
    // The fail timer was stopped by the success: nothing more is reported.
    advance(11.0);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 0u);
    EXPECT_EQ(scripts->count("ConnectLogin_Success"), 1u);
}

TEST_F(GameServerNetControllerTest, HeartbeatGoesOutAtOnceThenEveryTenSecondsAndMeasuresTheLag) {
    int32_t tick = 1000;
    GameServerNetController::hooks().tickCount = [&] { return tick; };
    Taker onContext;
    net::QVGameContext::Instance()->addActionEventListener(
        514, foundation::QVSimulationObject::ActionHandler(&onContext, &Taker::take));
    connect(server.port());
    ASSERT_TRUE(connected());
    GameServerNetController::beginHeartBeat();
    GameServerNetController::beginHeartBeat();  // a second start leaves one heartbeat
    runtime.step(0.02f);
    ASSERT_TRUE(server.waitFor(513, 1));
    tick = 1081;
    ASSERT_TRUE(pumpUntil([&] { return scripts->count("NetLagUpdate") == 1; }, 0.0f));
    EXPECT_EQ(std::get<int64_t>((*scripts->last("NetLagUpdate"))[1]), 40);
    EXPECT_EQ(GameServerNetController::netLag(), 40);

    advance(9.8);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(server.waitFor(513, 2, 0ms));
    advance(0.3);
    EXPECT_TRUE(server.waitFor(513, 2));
    EXPECT_FALSE(server.waitFor(513, 3, 50ms));

    // The answer of the second one, across the wrap of the 32-bit tick counter.
    tick = 2147483600;
    GameServerNetController::SendHeartBeat();
    ASSERT_TRUE(server.waitFor(513, 3));
    tick = -2147483596;
    ASSERT_TRUE(pumpUntil([&] { return scripts->count("NetLagUpdate") >= 3; }, 0.0f));
    EXPECT_EQ(GameServerNetController::netLag(), 50);
    // Heartbeat answers go neither to the scripts nor to the simulation.
    EXPECT_TRUE(scripts->messages.empty());
    EXPECT_EQ(onContext.taken, 0);
}

TEST_F(GameServerNetControllerTest, PeerClosingIsReportedAtTheNextPoll) {
    connect(server.port());
    ASSERT_TRUE(connected());
    GameServerNetController::beginHeartBeat();
    runtime.step(0.02f);
    server.closeClient();
    // The receive thread sees the close; nothing is reported until the main thread polls.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (Client::Instance().state() != net::ClientNetWorkState::ON_DISCONNECTED &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(Client::Instance().state(), net::ClientNetWorkState::ON_DISCONNECTED);
    EXPECT_EQ(scripts->count("ConnectRepeat"), 0u);
    runtime.step(0.11f);
    ASSERT_EQ(scripts->count("ConnectRepeat"), 1u);
    EXPECT_EQ(std::get<int64_t>((*scripts->last("ConnectRepeat"))[1]), 0);
    EXPECT_EQ(capture.count("断开4", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(GameServerNetController::heartBeatRunning());
    EXPECT_EQ(Client::Instance().state(), net::ClientNetWorkState::NOT_CONNECT);
}

TEST_F(GameServerNetControllerTest, RefusedConnectFailsAfterTenSecondsOnly) {
    server.refuse();
    connect(server.port());
    advance(9.9);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 0u);
    advance(0.2);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
    EXPECT_EQ(events("ConnectLogin_Fail"), 1u);
    EXPECT_TRUE(capture.contains("Wait Login Server Fail!"));
    advance(20.0);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
    EXPECT_EQ(scripts->count("ConnectLogin_Success"), 0u);
}

TEST_F(GameServerNetControllerTest, ASecondRequestCancelsTheFirstOnesFailTimer) {
    server.refuse();
    connect(server.port());
    advance(5.0);
    connect(server.port());
    advance(9.9);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 0u);  // 14.9 s after the first
    advance(0.2);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
    advance(10.0);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
}

// A listener whose accept queue is full: the kernel drops the client's connection requests
// and the client retries them, so a connect completes only after a while.
class SlowListener {
public:
    SlowListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 0);
        socklen_t length = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        // One waiting connection fills a queue of length 0.
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Wait until it sits in the queue: the listener reads as ready once it does.
        pollfd queued{fd_, POLLIN, 0};
        ::poll(&queued, 1, 5000);
    }
    ~SlowListener() {
        for (int c : accepted_) ::close(c);
        ::close(filler_);
        ::close(fd_);
    }
    uint16_t port() const { return port_; }
    // Takes the waiting connections, so that a retried request can be accepted.
    void drain() {
        for (int i = 0; i < 4; ++i) {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (c >= 0) accepted_.push_back(c);
        }
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
    int filler_ = -1;
    std::vector<int> accepted_;
};

TEST_F(GameServerNetControllerTest, AFailedRequestNeverReportsALateSuccess) {
    SlowListener slow;
    connect(slow.port());
    advance(10.1);  // the fail timer fires long before the connect can complete
    ASSERT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
    EXPECT_EQ(Client::Instance().state(), net::ClientNetWorkState::NOT_CONNECT);
    // A retried request of the abandoned attempt would be accepted from now on.
    const auto end = std::chrono::steady_clock::now() + 3500ms;
    while (std::chrono::steady_clock::now() < end) {
        slow.drain();
        runtime.step(0.02f);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(scripts->count("ConnectLogin_Success"), 0u);
    EXPECT_EQ(events("ConnectLogin_Success"), 0u);
}

TEST_F(GameServerNetControllerTest, WrongRequestsAreRefusedWithoutAConnect) {
    GameServerNetController::connectToGameServer({std::string("127.0.0.1")});
    EXPECT_EQ(capture.count("connectToGameServer params errror", engine::LogLevel::Error), 1u);
    advance(11.0);
    EXPECT_TRUE(scripts->external.empty());

    // A port that 16 bits cannot hold (or 0) is refused, not cut to another port.
    const std::vector<std::any> ports = {uint32_t{0}, uint32_t{65536} + server.port(), int32_t{-1},
                                         70000.0};
    for (const std::any& port : ports) {
        scripts->external.clear();
        capture.clear();
        GameServerNetController::connectToGameServer({std::string("127.0.0.1"), port});
        EXPECT_TRUE(capture.contains("port out of range"));
        EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
        advance(11.0);
        EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
        EXPECT_EQ(Client::Instance().state(), net::ClientNetWorkState::NOT_CONNECT);
    }
    EXPECT_EQ(server.connections(), 0u);

    scripts->external.clear();
    GameServerNetController::hooks().networkReachable = [] { return false; };
    connect(server.port());
    EXPECT_EQ(capture.count("无法连接网络!", engine::LogLevel::Error), 1u);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
    EXPECT_EQ(events("ConnectLogin_Fail"), 5u);
    advance(11.0);
    EXPECT_EQ(scripts->count("ConnectLogin_Fail"), 1u);
    EXPECT_EQ(server.connections(), 0u);
}

Bytes eventResultBody() {
    net::MemoryStreamEx s;
    using W = net::Utils::ZXStreamWriter;
    W::writeInt16(s, 101);
    W::writeInt32(s, 1);
    W::writeInt64(s, 77);
    W::writeStr(s, "x");
    W::writeByte(s, 1);
    W::writeInt32(s, 2);
    return s.toArray();
}

TEST_F(GameServerNetControllerTest, MessagesGoToTheSimulationTheScriptsOrBoth) {
    Taker onContext;
    net::QVGameContext::Instance()->addActionEventListener(
        99, foundation::QVSimulationObject::ActionHandler(&onContext, &Taker::take));
    net::QVGameContext::Instance()->addActionEventListener(
        403, foundation::QVSimulationObject::ActionHandler(&onContext, &Taker::take));
    connect(server.port());
    ASSERT_TRUE(connected());

    const Bytes result = eventResultBody();
    ASSERT_TRUE(server.send(99, result));
    const Bytes unknown = {1, 2, 3};
    ASSERT_TRUE(server.send(7001, unknown));
    // 40 hit records: over the compression limit, and sent in small pieces.
    net::MemoryStreamEx process;
    net::Utils::ZXStreamWriter::writeByte(process, 40);
    process.write(Bytes(40 * 59, 0));
    ASSERT_TRUE(server.send(403, process.bytes(), 97));
    ASSERT_TRUE(pumpUntil([&] { return onContext.taken == 2; }));

    ASSERT_EQ(scripts->messages.size(), 2u);
    EXPECT_EQ(scripts->messages[0], (std::pair<int32_t, Bytes>{99, result}));
    EXPECT_EQ(scripts->messages[1], (std::pair<int32_t, Bytes>{7001, unknown}));
    EXPECT_EQ(onContext.lastId, 403);

    // A body that cannot be read is neither offered nor handed to the scripts.
    ASSERT_TRUE(server.send(99, Bytes{0, 101}));
    ASSERT_TRUE(server.send(7002, Bytes{}));
    ASSERT_TRUE(pumpUntil([&] { return scripts->messages.size() == 3; }));
    EXPECT_EQ(scripts->messages[2].first, 7002);
    EXPECT_EQ(onContext.taken, 2);
}

TEST_F(GameServerNetControllerTest, AHandlerMaySendWhileTheMessagesAreHandled) {
    // As the login does on a request result: answer from inside the handler.
    struct Answering {
        void take(foundation::QVSimulationObject*,
                  const foundation::QVEventPack<foundation::QVActionEvent>&) {
            if (auto get = net::QVMessageFactory::getMessage<net::C2G_Character_Get>()) {
                net::QVGameContext::Instance()->C2G(*get);
            }
        }
    } answering;
    net::QVGameContext::Instance()->addActionEventListener(
        99, foundation::QVSimulationObject::ActionHandler(&answering, &Answering::take));
    connect(server.port());
    ASSERT_TRUE(connected());
    ASSERT_TRUE(server.send(99, eventResultBody()));
    ASSERT_TRUE(pumpUntil([&] { return server.waitFor(201, 1, 0ms); }));
}

TEST_F(GameServerNetControllerTest, BrokenFramingIsReportedAsALostConnection) {
    connect(server.port());
    ASSERT_TRUE(connected());
    ASSERT_TRUE(server.sendRaw(Bytes{0x00, 0x01, 0x00, 0x00, 0x63}));  // a length below 3
    ASSERT_TRUE(pumpUntil([&] { return scripts->count("ConnectRepeat") == 1; }));
    EXPECT_EQ(std::get<int64_t>((*scripts->last("ConnectRepeat"))[1]), EPROTO);
    EXPECT_EQ(Client::Instance().state(), net::ClientNetWorkState::NOT_CONNECT);
    EXPECT_TRUE(scripts->messages.empty());
}

TEST_F(GameServerNetControllerTest, NegativeIdsAreDropped) {
    const net::MemoryStreamEx body;
    GameServerNetController::HandleMessage({-5, &body});
    EXPECT_EQ(capture.count("Msg ID doesn't exist: -5", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(scripts->messages.empty());
}

// A frame under the id of a message only the client sends (the heartbeat, a move, a skill
// use) is dropped with an error line: it is not unpacked (the heartbeat's unpacking is a
// programming error), not offered to the simulation and not handed to the scripts.
TEST_F(GameServerNetControllerTest, ClientMessagesFromTheServerAreDropped) {
    Taker onContext;
    for (int16_t id : {513, 303, 401})
        net::QVGameContext::Instance()->addActionEventListener(
            id, foundation::QVSimulationObject::ActionHandler(&onContext, &Taker::take));
    net::MemoryStreamEx body;
    body.write(Bytes(28, 0));
    for (int32_t id : {513, 303, 401}) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW(GameServerNetController::HandleMessage({id, &body}));
        EXPECT_EQ(capture.count("Msg ID is a client message: " + std::to_string(id),
                                engine::LogLevel::Error),
                  1u);
    }
    EXPECT_EQ(onContext.taken, 0);
    EXPECT_TRUE(scripts->messages.empty());
}

TEST_F(GameServerNetControllerTest, SentBodiesArriveExactlyAsPacked) {
    connect(server.port());
    ASSERT_TRUE(connected());
    auto pickUp = net::QVMessageFactory::getMessage<net::C2G_Scene_PickUp>();
    ASSERT_NE(pickUp, nullptr);
    pickUp->add(0x0102030405060708);
    net::QVGameContext::Instance()->C2G(*pickUp);
    // A text too long for its count: nothing at all is sent.
    net::C2G_RequestLogin login;
    login.identityId.assign(40000, 'a');
    net::QVGameContext::Instance()->C2G(login);
    EXPECT_TRUE(Client::Instance().SendNetEmptyMessage(353));
    ASSERT_TRUE(server.waitFor(353));
    const auto got = server.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, 381);
    EXPECT_EQ(got[0].body, (Bytes{0, 1, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(got[0].compressed);
    EXPECT_TRUE(got[1].body.empty());
}

// Start-up hands the debug overlay's "Msg:" switch the client's message log.
TEST_F(GameServerNetControllerTest, TheOverlaysMessageSwitchIsTheClientsLog) {
    const foundation::DebugToScreen::Hooks& overlay = foundation::DebugToScreen::hooks();
    ASSERT_TRUE(overlay.clientLogEnabled && overlay.setClientLog);
    EXPECT_FALSE(overlay.clientLogEnabled());
    overlay.setClientLog(true);
    EXPECT_TRUE(Client::isLog());
    EXPECT_TRUE(overlay.clientLogEnabled());
    Client::Instance().SendNetEmptyMessage(353);
    EXPECT_EQ(capture.count("Send SendNetEmptyMessage: 353"), 1u);
    overlay.setClientLog(false);
    Client::Instance().SendNetEmptyMessage(353);
    EXPECT_EQ(capture.count("Send SendNetEmptyMessage: 353"), 1u);
}

TEST_F(GameServerNetControllerTest, ClientBeforeInitDoesNothingAndKeepsItsFirstHandler) {
    net::Client fresh;
    EXPECT_FALSE(fresh.SendBinMessage(1, Bytes{1}));
    EXPECT_FALSE(fresh.SendNetEmptyMessage(1));
    EXPECT_FALSE(fresh.isConnected());
    fresh.Close();
    fresh.Update(1.0f);
    EXPECT_FALSE(capture.contains("Shutdown Socket"));

    int first = 0;
    int second = 0;
    fresh.Init([&](const net::CNetRecvMsg&) { ++first; });
    fresh.Init([&](const net::CNetRecvMsg&) { ++second; });
    fresh.Connect("127.0.0.1", server.port(), {}, net::EClientNetWorkServerType::LOGIN);
    EXPECT_TRUE(capture.contains("connect-->a_strRomoteIP-->127.0.0.1-->a_uPort-->"));
    ASSERT_TRUE(server.waitConnected());
    server.send(7001, Bytes{});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (first == 0 && std::chrono::steady_clock::now() < deadline) {
        fresh.Update(0.0f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    fresh.Disconnect();
    EXPECT_FALSE(fresh.SendNetEmptyMessage(1));
    EXPECT_EQ(fresh.state(), net::ClientNetWorkState::NOT_CONNECT);
}

// The game context offers an event to the hero, then the scene, then itself.
class GameContextRouting : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Taker onHero, onScene, onContext;
    net::G2C_Event_Result event;

    actor::AbstractActor& hero() {
        return runtime.world().createObject("hero").addBehaviour<actor::AbstractActor>();
    }
    void listen(foundation::QVSimulationObject& object, Taker& taker) {
        object.addActionEventListener(
            99, foundation::QVSimulationObject::ActionHandler(&taker, &Taker::take));
    }
};

TEST_F(GameContextRouting, HeroThenSceneThenContext) {
    net::QVGameContext& context = *net::QVGameContext::Instance();
    EXPECT_EQ(net::QVGameContext::Instance(), &context);
    actor::AbstractActor& h = hero();
    context.getActorManager().activeHero(&h);
    scene::AbstractScene& scene = scene::LevelManager::Instance().curScene();
    listen(h, onHero);
    listen(scene, onScene);
    listen(context, onContext);

    context.lookupActionEvent(event);
    EXPECT_EQ(onHero.taken, 1);
    EXPECT_EQ(onScene.taken + onContext.taken, 0);

    h.removeActionEventListener(99);
    context.lookupActionEvent(event);
    EXPECT_EQ(onScene.taken, 1);

    scene.removeActionEventListener(99);
    context.lookupActionEvent(event);
    EXPECT_EQ(onContext.taken, 1);

    // A destroyed hero counts as none; without a live scene a new, empty one is made.
    listen(h, onHero);
    runtime.world().destroyImmediate(&h.object());
    runtime.world().destroyImmediate(&scene.object());
    context.lookupActionEvent(event);
    EXPECT_EQ(onHero.taken, 1);
    EXPECT_EQ(onContext.taken, 2);
    EXPECT_EQ(scene::LevelManager::Instance().curScene().type, 0);
}

TEST_F(GameContextRouting, ANewContextAfterTheOldOneIsDestroyed) {
    net::QVGameContext* first = net::QVGameContext::Instance();
    runtime.world().destroyImmediate(first);
    net::QVGameContext* second = net::QVGameContext::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->alive());
}

// Each context makes its own presenter and hands out that one for as long as it lives.
TEST_F(GameContextRouting, EachContextOffersOnePresenterOfItsOwn) {
    net::QVGameContext& context = *net::QVGameContext::Instance();
    foundation::QVGamePresenter& presenter = context.getGamePresenter();
    EXPECT_EQ(&net::QVGameContext::Instance()->getGamePresenter(), &presenter);
    EXPECT_FALSE(presenter.sceneLoading);

    net::QVGameContext& other =
        runtime.world().createObject("other").addBehaviour<net::QVGameContext>();
    EXPECT_NE(&other.getGamePresenter(), &presenter);
    EXPECT_EQ(&other.getGamePresenter(), &other.getGamePresenter());
    EXPECT_EQ(&context.getGamePresenter(), &presenter);
}

}  // namespace
