#include "boot/BootBinder.h"

#include "boot/LuaCallSDK.h"
#include "script/CSHelper.h"
#include "script/lua/LuaBind.h"

namespace {

using script::LuaFunctionRef;

// The callbacks the scripts install call their function through the script facade; nil
// removes the callback.
void setLoginSuccessCallBack(LuaFunctionRef function) {
    if (!function) {
        LuaCallSDK::SetLoginSuccessCallBack(nullptr);
        return;
    }
    LuaCallSDK::SetLoginSuccessCallBack(
        [function] { script::CSHelper::CallFunction(function, {}); });
}

void setCallBack(LuaFunctionRef function) {
    if (!function) {
        LuaCallSDK::SetCallBack(nullptr);
        return;
    }
    LuaCallSDK::SetCallBack([function](std::int32_t code) {
        script::CSHelper::CallFunction(function, {static_cast<double>(code)});
    });
}

void bindLuaCallSDK(lua_State* L) {
    using S = LuaCallSDK;
    namespace lua = script::lua;
    lua::defineStatics(L, "LuaCallSDK",
                       {lua::fn<&S::Init>("Init"),
                        lua::fn<&S::Login>("Login"),
                        lua::fn<&S::Logout>("Logout"),
                        lua::fn<&S::Exit>("Exit"),
                        lua::fn<&S::ExitGame>("ExitGame"),
                        lua::fn<&S::Pay>("Pay"),
                        lua::fn<&S::CreateRole>("CreateRole"),
                        lua::fn<&S::EnterGame>("EnterGame"),
                        lua::fn<&S::UpdateRole>("UpdateRole"),
                        lua::fn<&S::showCoustomCenter>("showCoustomCenter"),
                        lua::fn<&S::enterUserCenter>("enterUserCenter"),
                        lua::fn<&S::isFunctionSupported>("isFunctionSupported"),
                        lua::fn<&S::CallFunction>("CallFunction"),
                        lua::fn<&S::RequestFacebookShare>("RequestFacebookShare"),
                        lua::fn<&S::UploadGameData>("UploadGameData"),
                        lua::fn<&S::GetConfigValue>("GetConfigValue"),
                        lua::fn<&S::GetUserId>("GetUserId"),
                        lua::fn<&S::GetChannelName>("GetChannelName"),
                        lua::fn<&S::GetChannelVersion>("GetChannelVersion"),
                        lua::fn<&S::GetUUID>("GetUUID"),
                        lua::fn<&S::GetVersion>("GetVersion"),
                        lua::fn<&S::GetAuthData>("GetAuthData"),
                        lua::fn<&S::GetAuthURL>("GetAuthURL"),
                        lua::fn<&S::GetPhoneNumber>("GetPhoneNumber"),
                        lua::fn<&S::GetChannelType>("GetChannelType"),
                        lua::fn<&S::GetBatteryLevel>("GetBatteryLevel"),
                        lua::fn<&S::IsChannelHasExitDialog>("IsChannelHasExitDialog"),
                        lua::fn<&S::SetQDCode>("SetQDCode"),
                        lua::fn<&S::CheckFileExistInAsset>("CheckFileExistInAsset"),
                        lua::fn<&S::RequestCheckPermission>("RequestCheckPermission"),
                        lua::fn<&S::ShowPermissionListView>("ShowPermissionListView"),
                        lua::fn<&S::ShowAppUpdateWindow>("ShowAppUpdateWindow"),
                        lua::fn<&S::SubmitCheckPoint>("SubmitCheckPoint"),
                        lua::fn<&S::ForceSubmitCheckPoint>("ForceSubmitCheckPoint"),
                        lua::fn<&setLoginSuccessCallBack>("SetLoginSuccessCallBack"),
                        lua::fn<&setCallBack>("SetCallBack"),
                        lua::fn<&S::SetFacebookShareCallback>("SetFacebookShareCallback")});
}

}  // namespace

void BootBinder::Bind(lua_State* L) {
    bindLuaCallSDK(L);
}
