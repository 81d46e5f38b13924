#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"
#include "net/HttpMaker.h"

namespace foundation {
class QVSimulationObject;
}

// The authentication reply of the login service: seven texts, empty where absent.
struct AuthJsonData {
    std::string identityId;
    std::string identityName;
    std::string sign;
    std::string userId;
    std::string tstamp;
    std::string qdCode;
    std::string userName;
};

// The step between choosing a server and logging in to it: the server list's refresh for
// the server view, the sprites of the server states, the block check's parameters, the
// enter-game timer that moves on to "Patch", and, once the update has initialised the game
// ("ServerStart"), the authentication against the login service and the connection to the
// chosen game server. Main thread only; one per run.
class ServerController {
public:
    using StartEnterGameDel = std::function<void()>;

    static constexpr float START_GAME_DELAY_TIME = 0.0f;
    static constexpr const char* kServerStartEvent = "ServerStart";
    static constexpr const char* kUpdateServerListEvent = "UpdateServerList";
    // A server whose address is this is a placeholder: never authenticated, never connected.
    static constexpr const char* kPlaceholderIp = "1.1.1.1";
    // The configuration key of the non-SDK login's fixed signature, and its default.
    static constexpr const char* kPlaceholderSignKey = "loginPlaceholderSign";
    static constexpr const char* kPlaceholderSignDefault = "nosdk";
    // Failed authentication requests are tried again after these many seconds each; once
    // they are spent the player is asked to retry or quit.
    static constexpr float kRetryDelays[] = {1.0f, 2.0f, 4.0f};
    // The longest authentication answer taken: seven short texts never come near it.
    static constexpr std::int64_t kMaxAuthAnswerBytes = std::int64_t{64} << 10;

    static ServerController& Instance();

    StartEnterGameDel _startEnterGameDelegate;

    // The server-information routine: the server list, then the my-servers query, then
    // "UpdateServerList" (fired whether or not the list loaded).
    engine::Routine RequestServerInfo();
    void StartEnterGame();

    static std::string getStateStr(std::int32_t state);
    static std::string GetSign(std::int32_t sign);
    static net::HttpMaker::ParamsDic getBlockParamsDic();
    static bool checkViewIsOpen();

    void HandleServerStart(foundation::QVSimulationObject* sender,
                           const foundation::QVEventPack<foundation::QVGameEvent>& pack);
    void DoStart(const std::string& serverId);
    // The authentication address: the login service, the identity (the SDK's fragment as it
    // stands, or the typed name with the placeholder signature), the game key, the server
    // and the device, every value this code adds percent-encoded.
    static std::string GetAuthURL();
    void RequestBridgeAuth();
    void StartLogin();
    static AuthJsonData parseJson(const std::string& text);

    // Authentication requests of the current round that failed so far.
    int authFailures() const { return authFailures_; }
    // The round of authentication requests now running; a reply of another round is dropped.
    std::uint64_t authRound() const { return authRound_; }
    // Takes the login service's answer to an authentication request of `round` ("error" and
    // an empty body when none came). Outside bytes: any body must be taken without fault.
    void onAuthReply(std::uint64_t round, const std::string& state, const std::string& body);

private:
    void init();
    void authFailed(std::uint64_t round);
    engine::Routine askAfterFailures(std::uint64_t round);

    bool enterTimerRunning_ = false;
    int authFailures_ = 0;
    std::uint64_t authRound_ = 0;
};
