/*
 * Passes the SDK operations on to the per-run platform implementation, and stores three callbacks
 * on the Lua listener instead. The forwarders keep no state and check nothing themselves: null
 * records, empty keys and a missing activity are dealt with further down. A new operation
 * therefore needs its rules in the implementation, with only a plain forwarder here.
 */
#include "boot/VarnothSDK.h"

#include "boot/LuaSDKListener.h"
#include "boot/VarnothSDKImp.h"

namespace varnothsdk {

namespace {

// The returned reference stays valid after the temporary shared_ptr is gone, because the per-run
// holder keeps its own share. Looking the instance up for each call avoids holding one from an
// earlier run.
VarnothSDKImp& imp() {
    return *VarnothSDKImp::getInstance();
}

}  // namespace

void VarnothSDK::setListener(VarnothSDKListener* listener) {
    imp().setListener(listener);
}
void VarnothSDK::init() {
    imp().init();
}
void VarnothSDK::exit() {
    imp().exit();
}
void VarnothSDK::login() {
    imp().login();
}
void VarnothSDK::logout() {
    imp().logout();
}
// Both records are needed: if either is null, the implementation logs an error and sends nothing.
void VarnothSDK::pay(const OrderInfo* orderInfo, const GameRoleInfo* gameRoleInfo) {
    imp().pay(orderInfo, gameRoleInfo);
}
std::string VarnothSDK::userId() {
    return imp().userId();
}
void VarnothSDK::createRole(const GameRoleInfo* gameRoleInfo) {
    imp().createRole(gameRoleInfo);
}
void VarnothSDK::enterGame(const GameRoleInfo* gameRoleInfo) {
    imp().enterGame(gameRoleInfo);
}
void VarnothSDK::updateRole(const GameRoleInfo* gameRoleInfo) {
    imp().updateRole(gameRoleInfo);
}
void VarnothSDK::updateRoleInfoWith(const GameRoleInfo* gameRoleInfo, bool isCreate,
                                    const std::string& option) {
    imp().updateRoleInfoWith(gameRoleInfo, isCreate, option);
}
// A null role is accepted here, unlike in pay and the role reports. The result is 0 in every case.
std::int32_t VarnothSDK::enterCustomerCenter(const GameRoleInfo* gameRoleInfo) {
    return imp().enterCustomerCenter(gameRoleInfo);
}
std::int32_t VarnothSDK::enterUserCenter() {
    return imp().enterUserCenter();
}
// The implementation ignores place and sends the same request for any value.
std::int32_t VarnothSDK::showToolBar(std::int32_t place) {
    return imp().showToolBar(place);
}
std::int32_t VarnothSDK::hideToolBar() {
    return imp().hideToolBar();
}
bool VarnothSDK::isFunctionSupported(FuncType type) {
    return imp().isFunctionSupported(type);
}
// The number the activity answers is dropped; enterUserCenter and the tool bar methods are the
// ones here that return it.
void VarnothSDK::callFunction(FuncType type) {
    imp().callFunction(type);
}
std::string VarnothSDK::channelName() {
    return imp().channelName();
}
std::string VarnothSDK::channelVersion() {
    return imp().channelVersion();
}
std::int32_t VarnothSDK::channelType() {
    return imp().channelType();
}
std::string VarnothSDK::SDKVersion() {
    return imp().SDKVersion();
}
// Differs from GetConfigValue in more than case: this one can answer none and takes no default,
// while the other turns a null answer into empty text.
std::optional<std::string> VarnothSDK::getConfigValue(const std::string& key) {
    return imp().configValue(key);
}
std::string VarnothSDK::GetConfigValue(const std::string& key, const std::string& defaultValue) {
    return imp().GetConfigValue(key, defaultValue);
}
void VarnothSDK::exitGame() {
    imp().exitGame();
}
bool VarnothSDK::isChannelHasExitDialog() {
    return imp().isChannelHasExitDialog();
}
std::string VarnothSDK::GetUUID() {
    return imp().GetUUID();
}
std::string VarnothSDK::GetAuthURL() {
    return imp().GetAuthURL();
}
std::int32_t VarnothSDK::GetBatteryLevel() {
    return imp().GetBatteryLevel();
}
std::string VarnothSDK::GetAppVersion() {
    return imp().GetAppVersion();
}
void VarnothSDK::ShowAppUpdateWindow(const std::string& newVersion, const std::string& url,
                                     const std::string& force) {
    imp().ShowAppUpdateWindow(newVersion, url, force);
}
void VarnothSDK::RequestAppUpdate(const std::string& newVersion, const std::string& force,
                                  const std::string& resUrl) {
    imp().RequestAppUpdate(newVersion, force, resUrl);
}
void VarnothSDK::SetQDCode(const std::string& code) {
    imp().SetQDCode(code);
}
bool VarnothSDK::RequestCheckPermission(const std::string& permission) {
    return imp().RequestCheckPermission(permission);
}
std::string VarnothSDK::GetPhoneNumber() {
    return imp().GetPhoneNumber();
}
void VarnothSDK::ShowPermissionListView() {
    imp().ShowPermissionListView();
}
void VarnothSDK::CopyTextToClipboard(const std::string& text) {
    imp().CopyTextToClipboard(text);
}
void VarnothSDK::SubmitCheckPoint(const std::string& key, bool always) {
    imp().SubmitCheckPoint(key, always);
}
void VarnothSDK::UploadGameData(const std::string& type, const std::string& data) {
    imp().UploadGameData(type, data);
}

// With no listener on the host the callback is dropped, not kept for later, so the listener has to
// exist before this call. A second call replaces the first callback.
void VarnothSDK::SetLoginSuccessCallBack(std::function<void()> callback) {
    if (LuaSDKListener* listener = LuaSDKListener::onHost())
        listener->loginSuccessCallBack = std::move(callback);
}
// Follows the same rule as SetLoginSuccessCallBack, but the stored function receives a number.
void VarnothSDK::SetCallBack(std::function<void(std::int32_t)> callback) {
    if (LuaSDKListener* listener = LuaSDKListener::onHost())
        listener->callBack = std::move(callback);
}
// Set this before the share is started, since only the callback stored on the listener at that
// time can be found there.
void VarnothSDK::SetFacebookShareCallback(std::function<void()> callback) {
    if (LuaSDKListener* listener = LuaSDKListener::onHost())
        listener->facebookShareCallback = std::move(callback);
}

}  // namespace varnothsdk
