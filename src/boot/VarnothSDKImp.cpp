/*
 * Turns each SDK operation into a named call on the Android activity, with the record fields laid
 * out as a positional argument list. The role reports all meet in updateRoleInfoWith, and the
 * function calls pass through callFuncNumber, which lets through only known numbers. Text answers
 * lose the difference between null and empty, except in configValue. Results that arrive later do
 * not come back through these methods but go to the object named in setListener.
 */
#include "boot/VarnothSDKImp.h"

#include <fmt/format.h>

#include <vector>

#include "boot/VarnothAndroidBridge.h"
#include "boot/VarnothSDKListener.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"

namespace varnothsdk {

namespace {

// The shared_ptr sits inside the per-run object so that getInstance can hand out shares: a holder
// such as the game context keeps the implementation alive by itself.
struct Instance {
    std::shared_ptr<VarnothSDKImp> imp = std::make_shared<VarnothSDKImp>();
};

VarnothAndroidBridge& bridge() {
    return VarnothAndroidBridge::getInstance();
}

// Callers of this helper cannot tell a null answer, or a missing activity, from a text that is
// really empty.
std::string text(const std::optional<std::string>& answer) {
    return answer.value_or(std::string());
}

}  // namespace

std::shared_ptr<VarnothSDKImp> VarnothSDKImp::getInstance() {
    return engine::perRun<Instance>().imp;
}

// Only the object's name is passed on, and the listener pointer is not kept. The name must
// therefore go on identifying that object for as long as results are expected.
void VarnothSDKImp::setListener(VarnothSDKListener* listener) {
    if (listener == nullptr) {
        engine::Log::error("set VarnothSDKListener error, listener is null");
        return;
    }
    const std::string name = listener->object().name();
    engine::Log::info("gameObject is {}", name);
    // The bridge would skip the call without an activity anyway; the test is here so that the lost
    // registration gets logged.
    if (!bridge().hasActivity()) {
        engine::Log::error("setListener error, current activity is null");
        return;
    }
    bridge().Call(kRegisterListenerMethod, {name});
}

void VarnothSDKImp::init() {
    engine::ScriptLog::info("VarnothSDK init");
    bridge().Call("requestInit");
}

void VarnothSDKImp::exit() {
    bridge().Call("requestExit");
}

void VarnothSDKImp::login() {
    bridge().Call("requestLogin");
}

void VarnothSDKImp::logout() {
    bridge().Call("requestLogout");
}

void VarnothSDKImp::pay(const OrderInfo* order, const GameRoleInfo* role) {
    if (order == nullptr) {
        engine::Log::error("call pay error, orderInfo is null");
        return;
    }
    if (role == nullptr) {
        engine::Log::error("call pay error, gameRoleInfo is null");
        return;
    }
    // The activity receives these by position: eleven order values, then nine role values. The
    // server name comes before the server ID here, the reverse of requestUpdateRole, so the two
    // lists cannot share one layout. Price and amount go through numberText to keep their decimal
    // text short.
    bridge().Call("requestPay", {order->goodsID,
                                 order->goodsName,
                                 order->goodsDesc,
                                 order->quantifier,
                                 order->cpOrderID,
                                 order->callbackUrl,
                                 order->extrasParams,
                                 numberText(order->price),
                                 numberText(order->amount),
                                 std::to_string(order->count),
                                 order->chargeId,
                                 role->serverName,
                                 role->serverID,
                                 role->gameRoleName,
                                 role->gameRoleID,
                                 role->gameRoleBalance,
                                 role->vipLevel,
                                 role->gameRoleLevel,
                                 role->partyName,
                                 role->roleCreateTime});
}

std::string VarnothSDKImp::userId() {
    return text(bridge().CallString("getUserId"));
}

// Of the three fixed reports, this is the one that sets isCreate; the other two differ from each
// other only in the option text.
void VarnothSDKImp::createRole(const GameRoleInfo* role) {
    updateRoleInfoWith(role, true, CREATE_ROLE);
}

void VarnothSDKImp::enterGame(const GameRoleInfo* role) {
    updateRoleInfoWith(role, false, ENTER_SERVER);
}

void VarnothSDKImp::updateRole(const GameRoleInfo* role) {
    updateRoleInfoWith(role, false, LEVEL_UP);
}

void VarnothSDKImp::updateRoleInfoWith(const GameRoleInfo* role, bool isCreate,
                                       const std::string& option) {
    if (role == nullptr) {
        engine::Log::error("updateRoleInfo is error, gameRoleInfo is null");
        return;
    }
    // Nineteen values by position, server ID first. The flag travels as the word True or False
    // rather than as a boolean, and the option comes last.
    bridge().Call("requestUpdateRole",
                  {role->serverID, role->serverName, role->gameRoleName, role->gameRoleID,
                   role->gameRoleBalance, role->vipLevel, role->gameRoleLevel, role->partyName,
                   role->roleCreateTime, role->gameRoleGender, role->gameRolePower, role->partyId,
                   role->professionId, role->profession, role->partyRoleId, role->partyRoleName,
                   role->friendlist, std::string(isCreate ? "True" : "False"), option});
    engine::Log::warn("updateRoleInfo executed");
}

// A null role is replaced by a default-constructed record, so the call still goes out. The
// activity is called without a result, hence the fixed 0.
std::int32_t VarnothSDKImp::enterCustomerCenter(const GameRoleInfo* role) {
    const GameRoleInfo none;
    const GameRoleInfo& r = role != nullptr ? *role : none;
    bridge().Call("showCustomCenter", {r.gameRoleID, r.gameRoleName, r.serverID, r.serverName});
    return 0;
}

std::int32_t VarnothSDKImp::enterUserCenter() {
    engine::Log::warn("VarnothSDK enterUserCenter");
    return bridge().CallInt("callFunc", {callFuncNumber(102)});
}

std::int32_t VarnothSDKImp::enterBBS() {
    return bridge().CallInt("callFunc", {callFuncNumber(101)});
}

// The place is left unnamed because callFunc gets only the function number.
std::int32_t VarnothSDKImp::showToolBar(std::int32_t) {
    return bridge().CallInt("callFunc", {callFuncNumber(103)});
}

std::int32_t VarnothSDKImp::hideToolBar() {
    return bridge().CallInt("callFunc", {callFuncNumber(104)});
}

// The support query knows fewer numbers than callFunc: 109 can be called, but asking about it
// sends 0.
bool VarnothSDKImp::isFunctionSupported(FuncType type) {
    return bridge().CallBool("isFuncSupport",
                             {supportQueryNumber(static_cast<std::int32_t>(type))});
}

void VarnothSDKImp::callFunction(FuncType type) {
    bridge().CallInt("callFunc", {callFuncNumber(static_cast<std::int32_t>(type))});
}

std::string VarnothSDKImp::channelName() {
    return text(bridge().CallString("getChannelName"));
}

std::string VarnothSDKImp::channelVersion() {
    return text(bridge().CallString("getChannelVersion"));
}

std::int32_t VarnothSDKImp::channelType() {
    return bridge().CallInt("getChannelType");
}

std::string VarnothSDKImp::SDKVersion() {
    return text(bridge().CallString("getSDKVersion"));
}

// Null from the activity is passed on as none, so a caller can see that a key has no value.
std::optional<std::string> VarnothSDKImp::configValue(const std::string& key) {
    if (key.empty()) return std::nullopt;
    return bridge().CallString("getConfigValue", {key});
}

std::string VarnothSDKImp::getConfigValue(const std::string& key) {
    return text(configValue(key));
}

// The activity method differs from the one in configValue only by its capital G, so the case
// matters. The default goes along as the second argument and is not applied here; an empty key is
// sent too.
std::string VarnothSDKImp::GetConfigValue(const std::string& key, const std::string& defaultValue) {
    return text(bridge().CallString("GetConfigValue", {key, defaultValue}));
}

void VarnothSDKImp::exitGame() {
    bridge().Call("exitGame");
}

bool VarnothSDKImp::isChannelHasExitDialog() {
    return bridge().CallBool("isChannelHasExitDialog");
}

std::string VarnothSDKImp::GetUUID() {
    return text(bridge().CallString("GetUUID"));
}

std::string VarnothSDKImp::GetAuthURL() {
    return text(bridge().CallString("GetConfigValue", {std::string("AuthUrl"), std::string()}));
}

std::int32_t VarnothSDKImp::GetBatteryLevel() {
    return bridge().CallInt("GetBatteryLevel");
}

std::string VarnothSDKImp::GetAppVersion() {
    return text(bridge().CallString("GetAppVersion"));
}

void VarnothSDKImp::ShowAppUpdateWindow(const std::string& newVersion, const std::string& url,
                                        const std::string& force) {
    bridge().Call("ShowAppUpdateWindow", {newVersion, url, force});
}

// With resUrl "R", version "1.2" and the values "k", "c", "ch" and "p" the result is
// "R/1.2/Android/k_c_ch_p_pvn.apk". A slash is always added after resUrl, so one at its end would
// appear twice.
std::string VarnothSDKImp::appUpdatePackageUrl(const std::string& resUrl,
                                               const std::string& newVersion,
                                               const std::string& qdKey, const std::string& qdCode1,
                                               const std::string& channel,
                                               const std::string& packageId) {
    const std::string file = fmt::format("{}_{}_{}_{}_pvn.apk", qdKey, qdCode1, channel, packageId);
    return resUrl + "/" + newVersion + "/Android/" + file;
}

// The last two parameters are force and resUrl, while ShowAppUpdateWindow takes url and then
// force; all are strings, so the compiler would not notice a swap.
void VarnothSDKImp::RequestAppUpdate(const std::string& newVersion, const std::string& force,
                                     const std::string& resUrl) {
    const std::string url = appUpdatePackageUrl(
        resUrl, newVersion, GetConfigValue("QD_Key", "0"), GetConfigValue("QD_Code1", "0"),
        GetConfigValue("channel", "0"), GetConfigValue("packageId", "com_brivok_pvn"));
    engine::Log::info("----RequestAppUpdate    ResourceUrl:  {}", url);
    ShowAppUpdateWindow(newVersion, url, force);
}

void VarnothSDKImp::SetQDCode(const std::string& code) {
    bridge().Call("SetQDCode", {code});
}

bool VarnothSDKImp::CheckFileExistInAsset(const std::string& fileName) {
    return bridge().CallBool("CheckFileExistInAsset", {fileName});
}

bool VarnothSDKImp::RequestCheckPermission(const std::string& permission) {
    return bridge().CallBool("RequestCheckPermission", {permission});
}

std::string VarnothSDKImp::GetPhoneNumber() {
    return text(bridge().CallString("GetPhoneNumber"));
}

void VarnothSDKImp::ShowPermissionListView() {
    bridge().Call("ShowPermissionListView");
}

// The result kind is part of the request, so a text is asked for although it is dropped. The
// parameter hides the helper text() inside this method.
void VarnothSDKImp::CopyTextToClipboard(const std::string& text) {
    bridge().CallString("CopyTextToClipboard", {text});
}

// For the key "intro" the mark is "CheckPoint_intro_Finish". The first call sends the key and
// stores 1, and a second one returns early unless always is set. A call with always set stores the
// mark as well, so it also silences later ordinary calls.
void VarnothSDKImp::SubmitCheckPoint(const std::string& key, bool always) {
    engine::Preferences& prefs = engine::Preferences::current();
    const std::string prefKey = "CheckPoint_" + key + "_Finish";
    if (!always && prefs.getInt(prefKey, 0) == 1) return;
    bridge().Call("SubmitCheckPoint", {key});
    prefs.setInt(prefKey, 1);
}

void VarnothSDKImp::UploadGameData(const std::string& type, const std::string& data) {
    bridge().Call("UploadGameData", {type, data});
}

// Numbers outside the list become 0: 106 and 109 pass unchanged, while 107 and 108 do not.
std::int32_t VarnothSDKImp::callFuncNumber(std::int32_t type) {
    switch (type) {
        case 101:
        case 102:
        case 103:
        case 104:
        case 105:
        case 106:
        case 109:
            return type;
        default:
            return 0;
    }
}

std::int32_t VarnothSDKImp::supportQueryNumber(std::int32_t type) {
    return type >= 101 && type <= 106 ? type : 0;
}

// Negative zero also equals 0.0, so it gives "0" instead of "-0". Fifteen digits hide binary
// rounding: 0.1 + 0.2 gives "0.3", and 6.0 gives "6". From 1e15 upwards the text switches to
// exponent form.
std::string VarnothSDKImp::numberText(double value) {
    if (value == 0.0) return "0";
    return fmt::format("{:.15g}", value);
}

}  // namespace varnothsdk
