#include "boot/LuaSDKListener.h"

#include "boot/LoginStates.h"
#include "boot/VarnothSDK.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "foundation/Global.h"

namespace varnothsdk {

LuaSDKListener* LuaSDKListener::onHost() {
    return foundation::Global::monoObject().getBehaviour<LuaSDKListener>();
}

void LuaSDKListener::code(EventType type) {
    if (callBack) {
        const auto callback = callBack;  // the callback may replace itself
        callback(static_cast<std::int32_t>(type));
    }
}

void LuaSDKListener::onInitSuccess() {
    code(EventType::initSuccess);
    engine::Log::info("VarnothSDK onInitSuccess");
}

void LuaSDKListener::onInitFailed(const ErrorMsg& message) {
    code(EventType::initFailed);
    engine::Log::info("VarnothSDK onInitFailed: {}", message.errMsg);
}

void LuaSDKListener::onLoginSuccess(const UserInfo& userInfo) {
    VarnothSDK::getInstance().authData = userInfo.authData;
    engine::Log::info("VarnothSDK onLoginSuccess: user {}", userInfo.uid);
    if (loginSuccessCallBack) {
        const auto callback = loginSuccessCallBack;
        callback();
    }
    code(EventType::loginSuccess);
}

void LuaSDKListener::onSwitchAccountSuccess(const UserInfo& userInfo) {
    code(EventType::switchAccountSuccess);
    engine::Log::info("VarnothSDK onSwitchAccountSuccess: user {}", userInfo.uid);
}

void LuaSDKListener::onLoginFailed(const ErrorMsg& message) {
    code(EventType::loginFailed);
    engine::Log::info("VarnothSDK onLoginFailed: {}", message.errMsg);
}

void LuaSDKListener::onLogoutSuccess() {
    VarnothSDK::getInstance().authData.clear();
    code(EventType::logoutSuccess);
    engine::Log::info("VarnothSDK onLogoutSuccess");
}

void LuaSDKListener::onPaySuccess(const PayResult&) {
    code(EventType::paySuccess);
    engine::Log::info("VarnothSDK onPaySuccess");
}

void LuaSDKListener::onPayFailed(const PayResult&) {
    code(EventType::payFailed);
    engine::Log::info("VarnothSDK onPayFailed");
}

void LuaSDKListener::onPayCancel(const PayResult&) {
    code(EventType::payCancel);
    engine::Log::info("VarnothSDK onPayCancel");
}

void LuaSDKListener::onExitSuccess() {
    code(EventType::exitSuccess);
    engine::Log::info("VarnothSDK onExitSuccess");
}

void LuaSDKListener::OnFacebookShareSuccess() {
    if (facebookShareCallback) {
        const auto callback = facebookShareCallback;
        callback();
    }
    engine::Log::info("VarnothSDK OnFacebookShareSuccess");
}

void LuaSDKListener::OnPermissionCheckFinish() {
    engine::Preferences::current().setInt("CheckPermission", 1);
    InitState::CreateDrive();
    engine::Log::info("VarnothSDK OnPermissionCheckFinish");
}

}  // namespace varnothsdk
