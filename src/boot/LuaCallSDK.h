#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "boot/SdkRecords.h"
#include "engine/Runtime.h"
#include "script/ScriptValue.h"

// What the publisher SDK tells the client about the device, the player's account and its
// configuration, as the folders below boot read it. Start-up installs the SDK's one (it
// answers through VarnothSDK); tests install fakes.
class LuaCallSDKImplement {
public:
    virtual ~LuaCallSDKImplement() = default;
    virtual std::string GetUUID() { return {}; }
    virtual std::string GetUserId() { return {}; }
    // The application's version text.
    virtual std::string GetVersion() { return {}; }
    virtual std::string GetConfigValue(const std::string& key, const std::string& defaultValue) {
        return defaultValue;
    }
};

// The scripts' way to the publisher SDK, also used by the native login code: account
// operations gated on the configuration value "Is_showSdkLogin" (they do nothing unless it is
// exactly "true"), payments and role reports from the scripts' JSON texts, the channel's
// facts and the result callbacks. Static; main thread only.
//
// The device id, the user id, the version and the configuration values are inline and go
// through the installed implementation, so the folders below boot read them without linking
// boot: without one (or without a runtime) the ids and the version are empty and every
// configuration value is its default.
class LuaCallSDK {
public:
    static void Implement(std::shared_ptr<LuaCallSDKImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<LuaCallSDKImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }

    // The device id.
    static std::string GetUUID() {
        auto impl = Implement();
        return impl ? impl->GetUUID() : std::string();
    }
    static std::string GetUserId() {
        auto impl = Implement();
        return impl ? impl->GetUserId() : std::string();
    }
    static std::string GetVersion() {
        auto impl = Implement();
        return impl ? impl->GetVersion() : std::string();
    }
    static std::string GetConfigValue(const std::string& key, const std::string& defaultValue) {
        auto impl = Implement();
        return impl ? impl->GetConfigValue(key, defaultValue) : defaultValue;
    }

    // The implementation start-up installs: the answers of VarnothSDK.
    static std::shared_ptr<LuaCallSDKImplement> sdkImplementation();

    // Gated account operations.
    static void Init();
    static void Login();
    static void Logout();
    static void Exit();
    static void ExitGame();
    static void CreateRole(const std::string& roleJson);
    static void EnterGame(const std::string& roleJson);
    static void UpdateRole(const std::string& roleJson);
    // Whether "Is_showSdkLogin" is exactly "true".
    static bool sdkLoginEnabled();

    // A payment; an order whose "amount" is no number is refused with std::invalid_argument
    // (a script error for a script caller) before anything reaches the SDK.
    static void Pay(const std::string& orderJson, const std::string& roleJson);
    static void showCoustomCenter(const std::string& roleJson);
    static std::int32_t enterUserCenter();
    static bool isFunctionSupported(std::int32_t type);
    static void CallFunction(std::int32_t type);
    static void RequestFacebookShare();
    static void UploadGameData(const std::string& type, const std::string& data);

    static std::string GetChannelName();
    static std::string GetChannelVersion();
    static std::string GetAuthData();
    static std::string GetAuthURL();
    static std::string GetPhoneNumber();
    static std::int32_t GetChannelType();
    static std::int32_t GetBatteryLevel();
    static bool IsChannelHasExitDialog();
    static void SetQDCode(const std::string& code);
    static bool CheckFileExistInAsset(const std::string& fileName);
    static bool RequestCheckPermission(const std::string& permission);
    static void ShowPermissionListView();
    static void ShowAppUpdateWindow(const std::string& newVersion, const std::string& url,
                                    const std::string& force);
    static void SubmitCheckPoint(const std::string& key);
    static void ForceSubmitCheckPoint(const std::string& key);

    // Stored on the SDK listener of the persistent object, found again at every call.
    static void SetLoginSuccessCallBack(std::function<void()> callback);
    static void SetCallBack(std::function<void(std::int32_t)> callback);
    // A callback that calls the script function without arguments.
    static void SetFacebookShareCallback(script::LuaFunctionRef function);

    // The scripts' JSON texts as the SDK's records.
    static varnothsdk::OrderInfo readOrder(std::string_view orderJson);
    static varnothsdk::GameRoleInfo readRole(std::string_view roleJson);

private:
    struct Slot {
        std::shared_ptr<LuaCallSDKImplement> implementation;
    };
};
