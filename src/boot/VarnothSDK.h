#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boot/IPlatform.h"
#include "boot/SdkRecords.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "foundation/Global.h"

namespace varnothsdk {

class VarnothSDKListener;

// The publisher SDK as the rest of the client sees it: login, logout, payment, role reports,
// the channel's extra functions and its configuration values. Every operation goes to the
// platform implementation (VarnothSDKImp). It also keeps the authentication data of the
// current SDK login. Made on first use, one per run; main thread only.
//
// What the folders below boot call stays inline (the asset package manager asks whether the
// application package holds a file), so they need not link boot.
class VarnothSDK {
public:
    static VarnothSDK& getInstance() { return engine::perRun<VarnothSDK>(); }

    // Whether the application package holds a file, named by its path relative to the
    // package's assets folder. Asks the platform of the run (the game context's), or, before
    // start-up installed one, looks for the file under the streaming-assets root.
    bool CheckFileExistInAsset(const std::string& fileName) const {
        const std::shared_ptr<IPlatform> platform = PlatformSlot::current().platform;
        const bool exists = platform ? platform->CheckFileExistInAsset(fileName)
                                     : IPlatform::assetFileExists(fileName);
        if (foundation::Global::Instance().showDownloadLog)
            engine::Log::info("CheckFileExistInAsset {} {}", fileName, exists);
        return exists;
    }

    // The authentication data of the current SDK login; empty text without one.
    const std::string& GetAuthData() const { return authData; }
    std::string authData;

    void setListener(VarnothSDKListener* listener);
    void init();
    void exit();
    void login();
    void logout();
    void pay(const OrderInfo* orderInfo, const GameRoleInfo* gameRoleInfo);
    std::string userId();
    void createRole(const GameRoleInfo* gameRoleInfo);
    void enterGame(const GameRoleInfo* gameRoleInfo);
    void updateRole(const GameRoleInfo* gameRoleInfo);
    void updateRoleInfoWith(const GameRoleInfo* gameRoleInfo, bool isCreate,
                            const std::string& option);
    std::int32_t enterCustomerCenter(const GameRoleInfo* gameRoleInfo);
    std::int32_t enterUserCenter();
    std::int32_t showToolBar(std::int32_t place);
    std::int32_t hideToolBar();
    bool isFunctionSupported(FuncType type);
    void callFunction(FuncType type);
    std::string channelName();
    std::string channelVersion();
    std::int32_t channelType();
    std::string SDKVersion();
    // None for an empty key, without asking the SDK.
    std::optional<std::string> getConfigValue(const std::string& key);
    std::string GetConfigValue(const std::string& key, const std::string& defaultValue);
    void exitGame();
    bool isChannelHasExitDialog();
    std::string GetUUID();
    std::string GetAuthURL();
    std::int32_t GetBatteryLevel();
    std::string GetAppVersion();
    void ShowAppUpdateWindow(const std::string& newVersion, const std::string& url,
                             const std::string& force);
    void RequestAppUpdate(const std::string& newVersion, const std::string& force,
                          const std::string& resUrl);
    void SetQDCode(const std::string& code);
    bool RequestCheckPermission(const std::string& permission);
    std::string GetPhoneNumber();
    void ShowPermissionListView();
    void CopyTextToClipboard(const std::string& text);
    void SubmitCheckPoint(const std::string& key, bool always);
    void UploadGameData(const std::string& type, const std::string& data);

    // Stored on the SDK listener of the persistent object (none without one).
    void SetLoginSuccessCallBack(std::function<void()> callback);
    void SetCallBack(std::function<void(std::int32_t)> callback);
    void SetFacebookShareCallback(std::function<void()> callback);
};

}  // namespace varnothsdk
