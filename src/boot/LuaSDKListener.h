#pragma once

#include <cstdint>
#include <functional>

#include "boot/VarnothSDKListener.h"

namespace varnothsdk {

// The SDK listener of the game, on the persistent object: keeps the login's authentication
// data in VarnothSDK and hands every result to the callbacks that native code and the scripts
// installed, as a result code (EventType). An unset callback is skipped; a new one replaces
// the old. No log line carries the token or the authentication data.
class LuaSDKListener : public engine::Cloneable<LuaSDKListener, VarnothSDKListener> {
public:
    std::function<void()> loginSuccessCallBack;
    std::function<void(std::int32_t)> callBack;
    std::function<void()> facebookShareCallback;

    // The listener on the persistent object, or none.
    static LuaSDKListener* onHost();

    void onInitSuccess() override;
    void onInitFailed(const ErrorMsg& message) override;
    void onLoginSuccess(const UserInfo& userInfo) override;
    void onSwitchAccountSuccess(const UserInfo& userInfo) override;
    void onLoginFailed(const ErrorMsg& message) override;
    void onLogoutSuccess() override;
    void onPaySuccess(const PayResult& payResult) override;
    void onPayFailed(const PayResult& payResult) override;
    void onPayCancel(const PayResult& payResult) override;
    void onExitSuccess() override;
    void OnFacebookShareSuccess() override;
    void OnPermissionCheckFinish() override;

private:
    void code(EventType type);
};

}  // namespace varnothsdk
