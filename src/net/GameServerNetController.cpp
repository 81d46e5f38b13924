#include "net/GameServerNetController.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <string_view>

#include "actor/ActotrEventDefine.h"
#include "boot/LoginEventDefine.h"
#include "combat/QVSkillEventDefine.h"
#include "control/MoveActionDefine.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "foundation/CommonUtils.h"
#include "foundation/DebugToScreen.h"
#include "foundation/EventDefine.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"
#include "net/BothMessageDefine.h"
#include "net/C2G_Player_Heartbeat.h"
#include "net/Client.h"
#include "net/G2C_Player_Heartbeat.h"
#include "net/QVGameContext.h"
#include "net/QVMessageFactory.h"
#include "scene/SceneEventDefine.h"
#include "script/ScriptMsgHelper.h"

namespace net {
namespace {

using foundation::ObjectArray;
using foundation::Timer;
using foundation::TimerCallBack;

// The result timer of one connect request: written by the connect's thread, read by the
// main thread.
struct PendingResult {
    std::mutex lock;
    std::shared_ptr<Timer> timer;
};

struct ControllerState {
    std::shared_ptr<PendingResult> _reConnectTimer = std::make_shared<PendingResult>();
    std::shared_ptr<Timer> _failTimer;
    std::shared_ptr<Timer> _heartBeatTimer;
    std::string loginServer_ip;
    uint32_t loginServer_port = 0;
    int64_t _heartBeatSendTime = 0;
    int32_t _netLag = 0;
    // Each request has a number; only the current, still open request may report.
    uint64_t request = 0;
    bool open = false;
    GameServerNetController::Hooks hooks;
};

ControllerState& state() {
    return engine::perRun<ControllerState>();
}

void externalEvent(script::ScriptArgs args) {
    foundation::CommonUtils::CallMethod("GameManager", "ExternalEvent", args);
}

void reportFail() {
    externalEvent({std::string("ConnectLogin_Fail")});
    GameServerNetController::fireGameEvent("ConnectLogin_Fail");
}

bool readHost(const std::any& value, std::string& host) {
    if (const auto* s = std::any_cast<std::string>(&value)) {
        host = *s;
        return true;
    }
    if (const auto* c = std::any_cast<const char*>(&value)) {
        host = *c;
        return true;
    }
    return false;
}

// The port as given, whatever number form carries it; false when it is not a number.
bool readPort(const std::any& value, int64_t& port) {
    if (const auto* u32 = std::any_cast<uint32_t>(&value)) {
        port = *u32;
    } else if (const auto* i32 = std::any_cast<int32_t>(&value)) {
        port = *i32;
    } else if (const auto* i64 = std::any_cast<int64_t>(&value)) {
        port = *i64;
    } else if (const auto* u16 = std::any_cast<uint16_t>(&value)) {
        port = *u16;
    } else if (const auto* d = std::any_cast<double>(&value)) {
        const bool whole = std::isfinite(*d) && *d == std::trunc(*d) && std::fabs(*d) < 1e12;
        port = whole ? static_cast<int64_t>(*d) : -1;
    } else {
        return false;
    }
    return true;
}

int32_t defaultTickCount() {
    const double ms = engine::Runtime::current().clock().now() * 1000.0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(std::llround(ms))));
}

int32_t tickCount() {
    auto& hook = state().hooks.tickCount;
    return hook ? hook() : defaultTickCount();
}

}  // namespace

GameServerNetController::Hooks& GameServerNetController::hooks() {
    return state().hooks;
}

const std::string& GameServerNetController::loginServer_ip() {
    return state().loginServer_ip;
}

uint32_t GameServerNetController::loginServer_port() {
    return state().loginServer_port;
}

int32_t GameServerNetController::netLag() {
    return state()._netLag;
}

bool GameServerNetController::heartBeatRunning() {
    return state()._heartBeatTimer != nullptr;
}

void GameServerNetController::connectToGameServer(const ObjectArray& params) {
    std::string host;
    int64_t port = 0;
    if (params.size() != 2 || !readHost(params[0], host) || !readPort(params[1], port)) {
        engine::Log::error("connectToGameServer params errror");
        return;
    }
    ControllerState& s = state();
    stopReconnectTimer();
    stopFailTimer();
    ++s.request;
    s.open = false;
    s.loginServer_ip = host;
    s.loginServer_port = static_cast<uint32_t>(port);

    if (port < 1 || port > std::numeric_limits<uint16_t>::max()) {
        // Cut to 16 bits it would reach another port than the one asked for.
        engine::Log::error("connectToGameServer port out of range: {}", port);
        reportFail();
        return;
    }
    const auto& reachable = s.hooks.networkReachable;
    if (reachable && !reachable()) {
        engine::Log::error("无法连接网络!");
        reportFail();
        return;
    }
    s.open = true;
    const uint64_t request = s.request;
    const std::shared_ptr<PendingResult> pending = s._reConnectTimer;
    const ObjectArray datas = {host, static_cast<uint32_t>(port)};
    // On the connect's thread: hand the outcome to the main thread.
    auto connected = [pending, request, datas](bool) {
        auto timer =
            RunTimerCallbackInMainThread(TimerCallBack::fromCallable([request](const ObjectArray&) {
                                             ControllerState& st = state();
                                             if (!st.open || st.request != request)
                                                 return;  // the request has ended
                                             st.open = false;
                                             {
                                                 std::lock_guard lock(st._reConnectTimer->lock);
                                                 st._reConnectTimer->timer.reset();
                                             }
                                             stopFailTimer();
                                             onConnectedToGameServer();
                                         }),
                                         datas);
        std::lock_guard lock(pending->lock);
        pending->timer = std::move(timer);
    };
    Client::Instance().Connect(host, static_cast<uint16_t>(port), std::move(connected),
                               EClientNetWorkServerType::LOGIN);
    s._failTimer = foundation::TimeManager::addTimerFunc(
        FAIL_TIME, 0.0f, 1, {}, TimerCallBack::fromCallable([request](const ObjectArray& d) {
            ControllerState& st = state();
            st._failTimer.reset();
            if (!st.open || st.request != request) return;
            st.open = false;
            // Abandon the attempt, so that a connection made later cannot report as well.
            stopReconnectTimer();
            Client::Instance().Disconnect();
            waitGameServerFail(d);
        }),
        datas);
}

void GameServerNetController::onConnectedToGameServer() {
    engine::Log::info("Connect To Login Server Success!");
    externalEvent({std::string("ConnectLogin_Success")});
    fireGameEvent("ConnectLogin_Success");
}

void GameServerNetController::waitGameServerFail(const ObjectArray&) {
    engine::Log::info("Wait Login Server Fail!");
    reportFail();
}

void GameServerNetController::fireGameEvent(const std::string& eventId) {
    foundation::QVGameEventManager::Instance().fireEvent(nullptr, eventId);
}

std::shared_ptr<Timer> GameServerNetController::RunTimerCallbackInMainThread(TimerCallBack callback,
                                                                             ObjectArray datas) {
    if (!callback) return nullptr;
    return foundation::TimeManager::addTimerFunc(0.0f, 0.0f, 1, {}, std::move(callback),
                                                 std::move(datas));
}

void GameServerNetController::stopReconnectTimer() {
    std::shared_ptr<Timer> timer;
    {
        PendingResult& pending = *state()._reConnectTimer;
        std::lock_guard lock(pending.lock);
        timer = std::move(pending.timer);
    }
    if (timer) timer->Stop();
}

void GameServerNetController::stopFailTimer() {
    if (auto timer = std::move(state()._failTimer)) timer->Stop();
}

void GameServerNetController::beginHeartBeat() {
    endHeartBeat();
    state()._heartBeatTimer = foundation::TimeManager::addTimerFunc(
        0.0f, HEARTBEAT_TIME, 0,
        foundation::TimerCallBack(&GameServerNetController::SendHeartBeat));
}

void GameServerNetController::endHeartBeat() {
    if (auto timer = std::move(state()._heartBeatTimer)) timer->Stop();
}

void GameServerNetController::SendHeartBeat(const ObjectArray&) {
    state()._heartBeatSendTime = tickCount();
    if (auto message = QVMessageFactory::getMessage<C2G_Player_Heartbeat>()) {
        QVGameContext::Instance()->C2G(*message);
    }
}

void GameServerNetController::handleHeartBeatRecv() {
    ControllerState& s = state();
    const uint32_t elapsed =
        static_cast<uint32_t>(tickCount()) - static_cast<uint32_t>(s._heartBeatSendTime);
    s._netLag = static_cast<int32_t>(elapsed) / 2;
    externalEvent({std::string("NetLagUpdate"), static_cast<int64_t>(s._netLag)});
}

OnHandleOneMessage GameServerNetController::messageHandler() {
    return [](const CNetRecvMsg& msg) { HandleMessage(msg); };
}

void GameServerNetController::HandleMessage(const CNetRecvMsg& msg) {
    if (Client::isLog()) engine::Log::info("Receive Message: {}", msg.m_nMsgID);
    if (msg.m_nMsgID < 0) {
        engine::Log::error("Msg ID doesn't exist: {}", msg.m_nMsgID);
        return;
    }
    const auto id = static_cast<int16_t>(msg.m_nMsgID);
    // The server never sends what only the client sends: such a message is neither unpacked
    // nor offered, as if it had come from the client's own simulation.
    if (QVMessageFactory::isClientToServer(id)) {
        engine::Log::error("Msg ID is a client message: {}", msg.m_nMsgID);
        return;
    }
    std::span<const uint8_t> body;
    if (msg.m_DataMsg != nullptr) body = msg.m_DataMsg->bytes();
    if (const auto& seen = state().hooks.received) [[unlikely]]
        seen(id, body);
    if (auto message = QVMessageFactory::getMessage(id)) {
        if (id == G2C_Player_Heartbeat::MSG_ID) {
            handleHeartBeatRecv();
        } else {
            message->unpackFormBuffer(body);
            QVGameContext::Instance()->lookupActionEvent(*message);
        }
        if (!BothMessageDefine::IsBothMessage(id)) return;
    }
    script::ScriptMsgHelper::transferData(msg.m_nMsgID, body);
}

void GameServerNetController::ClientListenNetWork(int32_t netState, int32_t socketErrorCode) {
    engine::Log::error("断开{}", netState);
    if (netState == 3) {
        endHeartBeat();
    } else if (netState == 4) {
        endHeartBeat();
        externalEvent({std::string("ConnectRepeat"), static_cast<int64_t>(socketErrorCode)});
    }
}

void startNetwork() {
    foundation::TimeManager::setFrameStep(foundation::TimeManager::FrameStep::Client,
                                          [](float dt) { Client::Instance().Update(dt); });
    foundation::TimeManager::initMgr();
    Client::Instance().Init(GameServerNetController::messageHandler());
    Client::Instance().RegisterNetWorkStateLister(
        dNetWorkStateCallBack(&GameServerNetController::ClientListenNetWork));
    // The debug overlay's "Msg:" switch is the client's message log.
    foundation::DebugToScreen::Hooks& overlay = foundation::DebugToScreen::hooks();
    overlay.clientLogEnabled = [] { return Client::isLog(); };
    overlay.setClientLog = [](bool on) { Client::isLog() = on; };
    installMessageRegistration();
    foundation::EventDefine::registerActionEvents();
}

void installMessageRegistration() {
    using foundation::EventDefine;
    EventDefine::setRegistrationStep(EventDefine::Step::ClearRegistry,
                                     &QVMessageFactory::clearAllMessage);
    EventDefine::setRegistrationStep(EventDefine::Step::Scene,
                                     &scene::SceneEventDefine::registerActionEvent);
    EventDefine::setRegistrationStep(EventDefine::Step::Move,
                                     &control::MoveActionDefine::registerActionEvent);
    EventDefine::setRegistrationStep(EventDefine::Step::Actor,
                                     &actor::ActotrEventDefine::registerActionEvent);
    EventDefine::setRegistrationStep(EventDefine::Step::Skill,
                                     &combat::QVSkillEventDefine::registerActionEvent);
    EventDefine::RegisterActionEventDelegate().add(&LoginEventDefine::registerActionEvent);
}

}  // namespace net
