#include "boot/LuaCallSDK.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "boot/VarnothSDK.h"
#include "engine/Log.h"
#include "foundation/Global.h"
#include "script/CSHelper.h"

namespace {

using nlohmann::json;
using varnothsdk::VarnothSDK;

VarnothSDK& sdk() {
    return VarnothSDK::getInstance();
}

json parse(std::string_view text) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    return doc.is_object() ? doc : json::object();
}

// A key's value as text; a missing key (or null) reads as empty text.
std::string field(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump(-1, ' ', false, json::error_handler_t::replace);
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

class SdkAnswers : public LuaCallSDKImplement {
public:
    std::string GetUUID() override { return sdk().GetUUID(); }
    std::string GetUserId() override { return sdk().userId(); }
    std::string GetVersion() override { return sdk().GetAppVersion(); }
    std::string GetConfigValue(const std::string& key, const std::string& defaultValue) override {
        return sdk().GetConfigValue(key, defaultValue);
    }
};

}  // namespace

std::shared_ptr<LuaCallSDKImplement> LuaCallSDK::sdkImplementation() {
    return std::make_shared<SdkAnswers>();
}

bool LuaCallSDK::sdkLoginEnabled() {
    return sdk().GetConfigValue("Is_showSdkLogin", "") == "true";
}

void LuaCallSDK::Init() {
    if (sdkLoginEnabled()) sdk().init();
}
void LuaCallSDK::Login() {
    if (sdkLoginEnabled()) sdk().login();
}
void LuaCallSDK::Logout() {
    if (sdkLoginEnabled()) sdk().logout();
}
void LuaCallSDK::Exit() {
    if (sdkLoginEnabled()) sdk().exit();
}
void LuaCallSDK::ExitGame() {
    if (sdkLoginEnabled()) sdk().exitGame();
}

void LuaCallSDK::CreateRole(const std::string& roleJson) {
    if (!sdkLoginEnabled()) return;
    const varnothsdk::GameRoleInfo role = readRole(roleJson);
    sdk().createRole(&role);
    engine::Log::info("----------Createcharacter");
    UploadGameData("CreateCharacter", "");
}

void LuaCallSDK::EnterGame(const std::string& roleJson) {
    if (!sdkLoginEnabled()) return;
    const varnothsdk::GameRoleInfo role = readRole(roleJson);
    sdk().enterGame(&role);
}

void LuaCallSDK::UpdateRole(const std::string& roleJson) {
    if (!sdkLoginEnabled()) return;
    const varnothsdk::GameRoleInfo role = readRole(roleJson);
    sdk().updateRole(&role);
}

varnothsdk::OrderInfo LuaCallSDK::readOrder(std::string_view orderJson) {
    const json doc = parse(orderJson);
    varnothsdk::OrderInfo order;
    order.goodsID = field(doc, "goodsId");
    order.goodsName = field(doc, "goodsName");
    const std::string amount = field(doc, "amount");
    if (!parseNumber(amount, order.amount))
        throw std::invalid_argument("Pay: the order's amount is not a number");
    if (!parseNumber(field(doc, "count"), order.count)) order.count = 0;
    order.callbackUrl = field(doc, "callbackUrl");
    order.extrasParams = field(doc, "identityId");
    order.chargeId = field(doc, "chargeId");
    return order;
}

varnothsdk::GameRoleInfo LuaCallSDK::readRole(std::string_view roleJson) {
    const json doc = parse(roleJson);
    varnothsdk::GameRoleInfo role;
    role.serverName = field(doc, "serverName");
    role.serverID = field(doc, "serverID");
    role.gameRoleName = field(doc, "gameRoleName");
    role.gameRoleID = field(doc, "gameRoleID");
    role.gameRoleBalance = field(doc, "gameRoleBalance");
    role.vipLevel = field(doc, "vipLevel");
    role.gameRoleLevel = field(doc, "gameRoleLevel");
    role.partyName = field(doc, "partyName");
    role.roleCreateTime = field(doc, "roleCreateTime");
    return role;
}

void LuaCallSDK::Pay(const std::string& orderJson, const std::string& roleJson) {
    const varnothsdk::OrderInfo order = readOrder(orderJson);
    const varnothsdk::GameRoleInfo role = readRole(roleJson);
    sdk().pay(&order, &role);
}

void LuaCallSDK::showCoustomCenter(const std::string& roleJson) {
    const varnothsdk::GameRoleInfo role = readRole(roleJson);
    sdk().enterCustomerCenter(&role);
}

std::int32_t LuaCallSDK::enterUserCenter() {
    return sdk().enterUserCenter();
}

bool LuaCallSDK::isFunctionSupported(std::int32_t type) {
    engine::Log::warn("LuaCallSDK isFunctionSupported {}", type);
    return sdk().isFunctionSupported(
        type == 102 ? varnothsdk::FuncType::QUICK_SDK_FUNC_TYPE_ENTER_USER_CENTER
                    : varnothsdk::FuncType::QUICK_SDK_FUNC_TYPE_UNDEFINED);
}

void LuaCallSDK::CallFunction(std::int32_t type) {
    sdk().callFunction(static_cast<varnothsdk::FuncType>(type));
}

void LuaCallSDK::RequestFacebookShare() {
    sdk().callFunction(varnothsdk::FuncType::FACEBOOKSHARE);
}

void LuaCallSDK::UploadGameData(const std::string& type, const std::string& data) {
    engine::Log::info("LuaCallSDK UploadGameData type:{} data:{}", type, data);
    sdk().UploadGameData(type, data);
}

std::string LuaCallSDK::GetChannelName() {
    return sdk().channelName();
}
std::string LuaCallSDK::GetChannelVersion() {
    return sdk().channelVersion();
}
std::string LuaCallSDK::GetAuthData() {
    return sdk().GetAuthData();
}
std::string LuaCallSDK::GetAuthURL() {
    return sdk().GetAuthURL();
}
std::string LuaCallSDK::GetPhoneNumber() {
    return sdk().GetPhoneNumber();
}
std::int32_t LuaCallSDK::GetChannelType() {
    return sdk().channelType();
}
std::int32_t LuaCallSDK::GetBatteryLevel() {
    return sdk().GetBatteryLevel();
}
bool LuaCallSDK::IsChannelHasExitDialog() {
    return sdk().isChannelHasExitDialog();
}
void LuaCallSDK::SetQDCode(const std::string& code) {
    sdk().SetQDCode(code);
}

bool LuaCallSDK::CheckFileExistInAsset(const std::string& fileName) {
    const bool exists = sdk().CheckFileExistInAsset(fileName);
    if (foundation::Global::Instance().showDownloadLog)
        engine::Log::info("luacallsdk CheckFileExistInAsset name:{}    state: {}", fileName,
                          exists ? "True" : "False");
    return exists;
}

bool LuaCallSDK::RequestCheckPermission(const std::string& permission) {
    return sdk().RequestCheckPermission(permission);
}
void LuaCallSDK::ShowPermissionListView() {
    sdk().ShowPermissionListView();
}
void LuaCallSDK::ShowAppUpdateWindow(const std::string& newVersion, const std::string& url,
                                     const std::string& force) {
    sdk().ShowAppUpdateWindow(newVersion, url, force);
}
void LuaCallSDK::SubmitCheckPoint(const std::string& key) {
    sdk().SubmitCheckPoint(key, false);
}
void LuaCallSDK::ForceSubmitCheckPoint(const std::string& key) {
    sdk().SubmitCheckPoint(key, true);
}

void LuaCallSDK::SetLoginSuccessCallBack(std::function<void()> callback) {
    sdk().SetLoginSuccessCallBack(std::move(callback));
}
void LuaCallSDK::SetCallBack(std::function<void(std::int32_t)> callback) {
    sdk().SetCallBack(std::move(callback));
}
void LuaCallSDK::SetFacebookShareCallback(script::LuaFunctionRef function) {
    if (!function) {
        sdk().SetFacebookShareCallback(nullptr);
        return;
    }
    sdk().SetFacebookShareCallback(
        [function = std::move(function)] { script::CSHelper::CallFunction(function); });
}
