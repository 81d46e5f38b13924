#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "boot/IPlatform.h"
#include "boot/SdkRecords.h"

namespace varnothsdk {

class VarnothSDKListener;

// The publisher SDK on this platform: every operation ends in one call of the Android
// activity through VarnothAndroidBridge (method names, argument orders and result kinds as
// the channel SDK's Android side defines them). Made on first use, one per run; start-up hands
// it to the game context as the platform. Main thread only.
class VarnothSDKImp : public IPlatform {
public:
    // The role reports' option names.
    const std::string ENTER_SERVER = "enterServer";
    const std::string CREATE_ROLE = "createRole";
    const std::string LEVEL_UP = "levelup";
    // The activity method that names the engine object the Android side delivers the SDK's
    // results to.
    static constexpr const char* kRegisterListenerMethod = "setCallbackObject";

    static std::shared_ptr<VarnothSDKImp> getInstance();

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
    std::int32_t enterBBS();
    std::int32_t showToolBar(std::int32_t place);
    std::int32_t hideToolBar();
    bool isFunctionSupported(FuncType type);
    void callFunction(FuncType type);
    std::string channelName();
    std::string channelVersion();
    std::int32_t channelType();
    std::string SDKVersion();
    // None for an empty key, without asking the SDK.
    std::optional<std::string> configValue(const std::string& key);
    void exitGame();
    bool isChannelHasExitDialog();
    std::string GetUUID();
    std::string GetAuthURL();
    std::int32_t GetBatteryLevel() override;
    void ShowAppUpdateWindow(const std::string& newVersion, const std::string& url,
                             const std::string& force);
    void RequestAppUpdate(const std::string& newVersion, const std::string& force,
                          const std::string& resUrl);
    void SetQDCode(const std::string& code);
    bool RequestCheckPermission(const std::string& permission);
    std::string GetPhoneNumber();
    void ShowPermissionListView();
    void CopyTextToClipboard(const std::string& text) override;
    // Reported once per installation unless `always`.
    void SubmitCheckPoint(const std::string& key, bool always);
    void UploadGameData(const std::string& type, const std::string& data);

    // IPlatform.
    std::string getConfigValue(const std::string& key) override;
    std::string GetConfigValue(const std::string& key, const std::string& defaultValue) override;
    std::string GetAppVersion() override;
    bool CheckFileExistInAsset(const std::string& fileName) override;

    // The number callFunc is sent for a function, and the one isFuncSupport is asked about.
    static std::int32_t callFuncNumber(std::int32_t type);
    static std::int32_t supportQueryNumber(std::int32_t type);
    // A floating-point number as the SDK's texts carry it: the general form with up to 15
    // significant digits.
    static std::string numberText(double value);
    // The package address of an application update for those configuration values.
    static std::string appUpdatePackageUrl(const std::string& resUrl, const std::string& newVersion,
                                           const std::string& qdKey, const std::string& qdCode1,
                                           const std::string& channel,
                                           const std::string& packageId);
};

}  // namespace varnothsdk
