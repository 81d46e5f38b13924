#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "foundation/ObjectArray.h"
#include "foundation/Timer.h"
#include "net/CNetRecvMsg.h"
#include "net/CNetRecvMsgBuilder.h"

namespace net {

// Drives the game-server connection for the game: connects with a fail timer, keeps the
// connection alive with a heartbeat that measures the lag, reacts to a lost connection, and
// is the client's message handler, turning each received message into an action event for
// the simulation, handing it to the scripts, or both. Tells the scripts through
// GameManager.ExternalEvent and native code through game events. Class-wide only; the
// state lives in the runtime. Main thread, except the connect's completion, which only hands
// a timer to the clock.
class GameServerNetController {
public:
    GameServerNetController() = delete;

    static constexpr float FAIL_TIME = 10.0f;       // seconds of unscaled clock time
    static constexpr float HEARTBEAT_TIME = 10.0f;  // seconds of unscaled clock time

    // (host text, port): connects, reporting "ConnectLogin_Success" or, after FAIL_TIME
    // without a connection, "ConnectLogin_Fail"; each request reports exactly one of them.
    // A port outside 1..65,535 is refused and reported as a failure at once.
    static void connectToGameServer(const foundation::ObjectArray& params);

    static void beginHeartBeat();
    static void endHeartBeat();

    // The client's message handler.
    static void HandleMessage(const CNetRecvMsg& msg);
    // HandleMessage as the client takes it: a callable kept in the call itself, which calls
    // HandleMessage directly, so that a message costs one indirect call, not two.
    static OnHandleOneMessage messageHandler();
    // The client's state listener: the connection failed (3) or was lost (4).
    static void ClientListenNetWork(int32_t state, int32_t socketErrorCode);

    static void SendHeartBeat(const foundation::ObjectArray& datas = {});
    static void handleHeartBeatRecv();
    static void onConnectedToGameServer();
    static void waitGameServerFail(const foundation::ObjectArray& datas = {});
    static void fireGameEvent(const std::string& eventId);
    // A one-shot timer without delay whose completion calls the callback with the data on
    // the main thread; none without a callback. Any thread.
    static std::shared_ptr<foundation::Timer> RunTimerCallbackInMainThread(
        foundation::TimerCallBack callback, foundation::ObjectArray datas);
    static void stopReconnectTimer();
    static void stopFailTimer();

    // The server of the last connect request.
    static const std::string& loginServer_ip();
    static uint32_t loginServer_port();
    // The last measured lag in milliseconds.
    static int32_t netLag();
    static bool heartBeatRunning();

    // What the controller reads from the device; start-up or tests may replace them.
    struct Hooks {
        std::function<bool()> networkReachable;  // default: reachable
        std::function<int32_t()> tickCount;      // default: the clock's milliseconds, 32 bits
        // Sees each message from the server as it came, before it is handled (a headless
        // player counts what arrives together one by one).
        std::function<void(int16_t id, std::span<const uint8_t> body)> received;
    };
    static Hooks& hooks();
};

// The network part of the game's start: the clock pumps the client, the controller handles
// its messages and its state, and every module's message classes are registered.
void startNetwork();
// Installs every module's registration of its message classes as the work of
// EventDefine::registerActionEvents, without running it.
void installMessageRegistration();

}  // namespace net
