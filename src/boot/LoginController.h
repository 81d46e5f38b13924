#pragma once

#include <cstdint>
#include <string>

#include "engine/PerRun.h"
#include "foundation/QVActionEvent.h"
#include "foundation/QVConcreteComponent.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEvent.h"
#include "net/QVGameContext.h"

// The component of the game context that carries the login conversation with the game
// server: it opens the login view when the login scene is about to be entered, keeps the
// account typed there, sends the login message once the connection to the chosen server
// stands, turns a failed connection into a dialogue back to "Login", and reads the server's
// results of the login and character-list requests. Start-up adds it to the context by its
// class name; it lives as long as the context. Its state is the process's (one per run); the
// flags are inline because the script call surface (below boot) sets them.
class LoginController : public foundation::QVConcreteComponent<net::QVGameContext> {
public:
    // The identity the login message carries; the login service's answer fills it.
    struct AuthData {
        std::string identityId;
        std::string identityName;
        std::int64_t tstamp = 0;
        std::string sign;
        std::string uuid;
        std::int32_t qdCode1 = 0;
        std::int32_t qdCode2 = 0;
        std::string userName;
    };

    struct Statics {
        bool firstIn = true;         // the my-servers reply has not been taken yet
        bool sdkInitFinish = false;  // the SDK reported its initialisation
        bool isSdkLogout = false;    // the SDK reported a logout; the login view clears it
        std::string userName;
        std::string password;
        bool isChangeing = false;  // a return to the login after a full server is under way
        AuthData authData;
    };
    static Statics& statics() { return engine::perRun<Statics>(); }
    static bool& sdkInitFinish() { return statics().sdkInitFinish; }
    static bool& isSdkLogout() { return statics().isSdkLogout; }
    static AuthData& authData() { return statics().authData; }

    // The game event of the login scene about to be entered (scene type 1).
    static constexpr const char* kPreEnterEvent = "Scene_Pre_Enter_1";
    static constexpr const char* kConnectSuccessEvent = "ConnectLogin_Success";
    static constexpr const char* kConnectFailEvent = "ConnectLogin_Fail";
    // The device id of the robot account of test logins.
    static constexpr const char* kRobotUuid = "BrivokRobot";
    // The login result that sends the player back to the login screen.
    static constexpr std::int32_t kLoginRefused = static_cast<std::int32_t>(0x80000003u);
    // Preference keys: the typed name (plain) and the typed password (credential store).
    static constexpr const char* kUserNameKey = "userName";
    static constexpr const char* kPasswordKey = "password";
    // The longest answer of the has-player query taken: far above a list of every server.
    static constexpr std::int64_t kMaxMyServersBytes = std::int64_t{1} << 20;
    // The configuration key of the game key the login queries carry, and its default.
    static constexpr const char* kGameKeyKey = "loginGameKey";
    static constexpr const char* kGameKeyDefault = "tormavelquish";

    void ready() override;
    void destroy() override;

    // Add and take back PreEnter as the listener of kPreEnterEvent.
    static void AddListener();
    static void RemoveListener();
    // Starts the login view's creation routine on the frame clock.
    static void PreEnter(foundation::QVSimulationObject* sender,
                         const foundation::QVEventPack<foundation::QVGameEvent>& pack);

    // Keeps the typed account: the name among the preferences, the password only in the
    // credential store. Always true.
    static bool RequestLogin(const std::string& userName, const std::string& password);
    // Asks the server list's host over HTTPS on which servers the account has characters;
    // the first reply that is not an error becomes the player's group (Res::myServerGroup).
    static void RequestMyServer();
    static void OnMyServerReply(const std::string& state, const std::string& body);
    // Completes the identity (device id, channel codes, the configured overrides) and sends
    // the login message.
    static void SendLogin();

    void OnConnectLoginSuccess(foundation::QVSimulationObject* sender,
                               const foundation::QVEventPack<foundation::QVGameEvent>& pack);
    void OnConnectFail(foundation::QVSimulationObject* sender,
                       const foundation::QVEventPack<foundation::QVGameEvent>& pack);
    void Handle_G2C_Event_Result(foundation::QVSimulationObject* sender,
                                 const foundation::QVEventPack<foundation::QVActionEvent>& pack);
    static void OnConnectedToLoginServer() { SendLogin(); }
};
