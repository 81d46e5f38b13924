#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/AndroidActivity.h"
#include "boot/SdkRecords.h"

namespace varnothsdk {

// The publisher SDK's Android side as a headless run has it: an activity that implements
// every method the wrapper calls, records each call with its arguments, answers the
// configuration values from a map (a fixture of the application package) and, as the channel
// SDK does, answers some requests with a listener message: a method name and a JSON text,
// delivered to the engine object the wrapper named on the next frame. What it answers is set
// by the run (Settings). Main thread only.
class SdkStandIn : public AndroidActivity, public std::enable_shared_from_this<SdkStandIn> {
public:
    // How the stand-in answers a request that the channel SDK answers with a message.
    enum class Answer { None, Success, Failure };

    struct Settings {
        Answer init = Answer::Success;    // "requestInit": onInitSuccess / onInitFailed
        Answer login = Answer::Success;   // "requestLogin": onLoginSuccess / onLoginFailed
        bool permissionCheck = true;      // "ShowPermissionListView": OnPermissionCheckFinish
        Answer logout = Answer::Success;  // "requestLogout": onLogoutSuccess
        Answer pay = Answer::Success;     // "requestPay": onPaySuccess / onPayFailed
        Answer exit = Answer::Success;    // "requestExit": onExitSuccess
        // The account a successful login reports: the configuration fixture's "account"
        // object unless the run gives one (accountGiven).
        UserInfo account;
        bool accountGiven = false;
        // Configuration values the run sets over the fixture's.
        std::map<std::string, std::string> configOverrides;
        std::string channelName = "headless";
        std::string channelVersion = "1.0";
        std::int32_t channelType = 0;
        std::string sdkVersion = "1.0.0";
        std::string appVersion = "1.0.0";
        std::string uuid;  // empty: the device identifier kept in the data folder
        std::string phoneNumber;
        std::int32_t batteryLevel = 100;
        bool hasExitDialog = false;
        std::set<std::int32_t> supportedFunctions;  // what "isFuncSupport" answers true for
    };

    struct Call {
        std::string method;
        std::vector<BridgeArg> args;
    };

    // The configuration fixture of the application package, beside the package files.
    static constexpr const char* kConfigFile = "sdk_channel.json";
    // The key of the fixture that holds the account (an object of "userId", "userName",
    // "token" and "authData"); it is no configuration value.
    static constexpr const char* kAccountKey = "account";
    // The file of the persistent data folder that keeps the device identifier.
    static constexpr const char* kDeviceIdFile = "device_id";

    // The settings the start-up makes the stand-in with (the program's options fill them).
    static Settings& startupSettings();

    // A stand-in whose messages reach the world of the current runtime.
    static std::shared_ptr<SdkStandIn> create(Settings settings,
                                              std::map<std::string, std::string> config);
    // The same with the configuration fixture of the application package (an empty map, and
    // an error line, when it is missing or unreadable).
    static std::shared_ptr<SdkStandIn> fromAppPackage(Settings settings);

    // A configuration map from its JSON text: an object whose values are texts (numbers and
    // flags are taken in their JSON form). None, with the reason, for a text that is no JSON
    // object; entries of other kinds are left out, each with a reason (the account aside).
    static std::optional<std::map<std::string, std::string>> readConfig(
        std::string_view json, std::vector<std::string>* problems = nullptr);
    // The account of a JSON text: the object itself, or the fixture's "account" object. None,
    // with the reason, when there is no such object or a field is no text.
    static std::optional<UserInfo> readAccount(std::string_view json,
                                               std::string* problem = nullptr);

    // The device identifier kept in `folder`: made on the first ask (32 random hexadecimal
    // digits) and read back on every later one, so that each run on one folder is one device
    // and clients starting together on a fresh folder agree. Empty when the folder cannot
    // keep it.
    static std::string keptDeviceId(const std::string& folder);

    BridgeAnswer call(const std::string& method, const std::vector<BridgeArg>& args,
                      BridgeReturn returns) override;

    // Every call so far, in order, and the calls of one method.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(std::string_view method) const;
    void clearCalls() { calls_.clear(); }

    // Queues a listener message for the next frame.
    void deliver(std::string method, std::string json);
    // Delivers what was queued before this call to the named object; how many were sent.
    // Messages for a missing object are dropped with a warning.
    std::size_t deliverPending();
    std::size_t pendingCount() const { return pending_.size(); }

    const std::string& listenerObject() const { return listenerObject_; }
    std::map<std::string, std::string>& config() { return config_; }
    Settings& settings() { return settings_; }
    const std::string& clipboard() const { return clipboard_; }
    bool loggedIn() const { return loggedIn_; }

    SdkStandIn(Settings settings, std::map<std::string, std::string> config);

private:
    void answer(const std::string& method, const std::vector<BridgeArg>& args);

    Settings settings_;
    std::map<std::string, std::string> config_;
    std::vector<Call> calls_;
    std::vector<std::pair<std::string, std::string>> pending_;
    std::string listenerObject_;
    std::string clipboard_;
    std::optional<std::string> deviceId_;  // the kept one, once asked
    bool loggedIn_ = false;
    std::uint64_t orderNumber_ = 0;
};

}  // namespace varnothsdk
