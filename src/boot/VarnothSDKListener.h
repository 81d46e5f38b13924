#pragma once

#include <string>
#include <string_view>

#include "boot/SdkRecords.h"
#include "engine/Behaviour.h"
#include "engine/Messages.h"

namespace varnothsdk {

// Receives the publisher SDK's results. The Android side delivers each result as a message
// by method name to the engine object named through VarnothSDK::setListener, with one JSON
// text; the listener reads the keys it knows into the result's record (a missing key, or a
// text that is no JSON at all, reads as empty text) and calls its handler of the same name.
// "OnScreenOrientationChange" has no handler: its "orientation" goes to the safe area.
class VarnothSDKListener : public engine::Behaviour, public engine::MessageReceiver {
public:
    // The messages and the keys they carry.
    static UserInfo readUserInfo(std::string_view json, bool withAuthData);
    static ErrorMsg readErrorMsg(std::string_view json);
    static PayResult readPayResult(std::string_view json);
    static std::string readOrientation(std::string_view json);

    // Handles the message by its method name; false for a name the SDK does not send.
    bool receiveMessage(std::string_view method, const engine::MessageValue& value) override;
    bool dispatch(std::string_view method, std::string_view json);

    virtual void onInitSuccess() = 0;
    virtual void onInitFailed(const ErrorMsg& message) = 0;
    virtual void onLoginSuccess(const UserInfo& userInfo) = 0;
    virtual void onSwitchAccountSuccess(const UserInfo& userInfo) = 0;
    virtual void onLoginFailed(const ErrorMsg& message) = 0;
    virtual void onLogoutSuccess() = 0;
    virtual void onPaySuccess(const PayResult& payResult) = 0;
    virtual void onPayFailed(const PayResult& payResult) = 0;
    virtual void onPayCancel(const PayResult& payResult) = 0;
    virtual void onExitSuccess() = 0;
    virtual void OnFacebookShareSuccess() = 0;
    virtual void OnPermissionCheckFinish() = 0;
};

}  // namespace varnothsdk
