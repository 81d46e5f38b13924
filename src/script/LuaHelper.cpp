#include "script/LuaHelper.h"

#include "boot/LoginController.h"
#include "boot/LoginFlow.h"
#include "net/Client.h"

namespace script {

namespace {

void reload(int flag) {
    net::Client::Instance().Disconnect();
    if (const auto& reloadLoginLevel = LoginFlow::current().reloadLoginLevel)
        reloadLoginLevel(flag);
}

}  // namespace

void LuaHelper::SetsdkInitFinish() {
    LoginController::sdkInitFinish() = true;
}

void LuaHelper::SetisSdkLogout() {
    LoginController::isSdkLogout() = true;
}

void LuaHelper::reLoadLogin() {
    reload(0);
}

void LuaHelper::reLoadCharCreate() {
    reload(1);
}

}  // namespace script
