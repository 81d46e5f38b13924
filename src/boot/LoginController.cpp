#include "boot/LoginController.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "boot/CS_NoticeView.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/LoginView.h"
#include "boot/LuaCallSDK.h"
#include "boot/Res.h"
#include "boot/WordsDefine.h"
#include "engine/CredentialStore.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"
#include "net/C2G_Character_Get.h"
#include "net/C2G_RequestLogin.h"
#include "net/G2C_Event_Result.h"
#include "net/HttpMaker.h"
#include "net/QVMessageFactory.h"
#include "ui/AbstractUIManager.h"
#include "ui/IDialogPanel.h"
#include "ui/UILoadingPanel.h"

namespace {

using GameHandler = foundation::QVSimulationObject::GameHandler;

// A channel code of the configuration; 0 when it is not a decimal integer.
std::int32_t channelCode(const std::string& key) {
    const std::string text = LuaCallSDK::GetConfigValue(key, "0");
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void backToLogin() {
    LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Login);
}

void hideLoadingPanel() {
    if (ui::UILoadingPanel* panel = ui::UILoadingPanel::instance()) panel->Hide();
}

}  // namespace

void LoginController::ready() {
    addActionEventListener(net::G2C_Event_Result::MSG_ID,
                           foundation::QVSimulationObject::ActionHandler(
                               this, &LoginController::Handle_G2C_Event_Result));
    addGameEventListener(kConnectSuccessEvent,
                         GameHandler(this, &LoginController::OnConnectLoginSuccess));
    addGameEventListener(kConnectFailEvent, GameHandler(this, &LoginController::OnConnectFail));
}

void LoginController::destroy() {
    if (net::QVGameContext* context = ParentT()) {
        context->removeGameEventListener(
            kConnectSuccessEvent, GameHandler(this, &LoginController::OnConnectLoginSuccess));
        context->removeGameEventListener(kConnectFailEvent,
                                         GameHandler(this, &LoginController::OnConnectFail));
    }
}

void LoginController::AddListener() {
    foundation::QVGameEventManager::Instance().addGameEventListener(
        kPreEnterEvent, foundation::QVGameEventManager::Handler(&LoginController::PreEnter));
}

void LoginController::RemoveListener() {
    foundation::QVGameEventManager::Instance().removeGameEventListener(
        kPreEnterEvent, foundation::QVGameEventManager::Handler(&LoginController::PreEnter));
}

void LoginController::PreEnter(foundation::QVSimulationObject*,
                               const foundation::QVEventPack<foundation::QVGameEvent>&) {
    foundation::TimeManager::startRoutine(LoginView::Create());
}

bool LoginController::RequestLogin(const std::string& userName, const std::string& password) {
    Statics& s = statics();
    s.userName = userName;
    s.password = password;
    engine::Preferences::current().setString(kUserNameKey, userName);
    engine::CredentialStore::current().set(kPasswordKey, password);
    return true;
}

void LoginController::SendLogin() {
    AuthData& auth = authData();
    const std::string uuid = LuaCallSDK::GetUUID();
    const std::int32_t q1 = channelCode("QD_Code1");
    const std::int32_t q2 = channelCode("QD_Code2");
    if (uuid == kRobotUuid) {
        engine::Log::warn("LoginController: the robot device id is active; channel codes 5/5");
        auth.qdCode1 = 5;
        auth.qdCode2 = 5;
    } else {
        auth.qdCode1 = q1;
        auth.qdCode2 = q2;
    }
    auth.uuid = uuid;
    const std::string special = LuaCallSDK::GetConfigValue("specialAccount", "0");
    if (!special.empty() && special != "0") {
        engine::Log::warn("LoginController: the configured special account replaces the identity");
        auth.identityId = special;
        auth.userName = special;
    }
    if (LuaCallSDK::GetConfigValue("ResourceUpdateTestMode", "0") == "true") {
        engine::Log::warn("LoginController: resource update test mode logs in as the robot");
        auth.uuid = kRobotUuid;
    }
    auto message = net::QVMessageFactory::getMessage<net::C2G_RequestLogin>();
    if (!message) return;
    message->identityId = auth.identityId;
    message->identityName = auth.identityName;
    message->tstamp = auth.tstamp;
    message->sign = auth.sign;
    message->uuid = auth.uuid;
    message->qdCode1 = auth.qdCode1;
    message->qdCode2 = auth.qdCode2;
    if (net::QVGameContext* context = net::QVGameContext::Instance()) context->C2G(*message);
}

void LoginController::OnConnectLoginSuccess(
    foundation::QVSimulationObject*, const foundation::QVEventPack<foundation::QVGameEvent>&) {
    OnConnectedToLoginServer();
}

void LoginController::OnConnectFail(foundation::QVSimulationObject*,
                                    const foundation::QVEventPack<foundation::QVGameEvent>&) {
    // The two actions are made once and reused.
    static const std::function<void()> onOk = [] { backToLogin(); };
    static const std::function<void()> onCancel = [] {};
    if (ui::AbstractUIManager* manager = ui::AbstractUIManager::instance())
        manager->showDialog(static_cast<int>(ui::DialogShowType::OK),
                            std::string(WordsDefine::COMMON_TIPS),
                            std::string(WordsDefine::LOGIN_FAIL_TIPS), onOk, onCancel);
}

void LoginController::Handle_G2C_Event_Result(
    foundation::QVSimulationObject*,
    const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
    const auto* result = dynamic_cast<const net::G2C_Event_Result*>(pack.Data());
    if (result == nullptr) return;
    if (result->msgId == net::C2G_RequestLogin::MSG_ID) {
        if (result->resultCode == kLoginRefused) {
            backToLogin();
        } else if (result->resultCode >= 1) {
            if (auto get = net::QVMessageFactory::getMessage<net::C2G_Character_Get>())
                if (net::QVGameContext* context = net::QVGameContext::Instance())
                    context->C2G(*get);
        }
        hideLoadingPanel();
        return;
    }
    if (result->msgId == net::C2G_Character_Get::MSG_ID) {
        Statics& s = statics();
        if (s.isChangeing) return;
        s.isChangeing = true;
        foundation::TimeManager::delayCall(
            1.0f, foundation::TimerCallBack::fromCallable(
                      [](const foundation::ObjectArray&) { statics().isChangeing = false; }));
        CS_NoticeViewController::Instance().ShowNoticeMsg(std::string(WordsDefine::SERVER_7));
        backToLogin();
    }
}

void LoginController::RequestMyServer() {
    using net::HttpMaker;
    const std::string last = std::to_string(engine::Preferences::current().getInt("LastServer", 0));
    const std::string uuid = LuaCallSDK::GetUUID();
    std::string query;
    if (LuaCallSDK::GetConfigValue("Is_showSdkLogin", "") == "true") {
        query = LuaCallSDK::GetAuthData();
        for (std::size_t at = query.find("openid"); at != std::string::npos;
             at = query.find("openid", at + 6))
            query.replace(at, 6, "openId");
        query += "&gameKey=" +
                 HttpMaker::escapeQuery(LuaCallSDK::GetConfigValue(kGameKeyKey, kGameKeyDefault)) +
                 "&serverId=" + last + "&uuid=" + HttpMaker::escapeQuery(uuid);
    } else {
        query = "openId=" + HttpMaker::escapeQuery(statics().userName);
    }
    // The host of the server list's address (scheme, empty field, host, path).
    const std::string serverList = LuaCallSDK::GetConfigValue("serverList", "");
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
        const std::size_t slash = serverList.find('/', from);
        fields.push_back(
            serverList.substr(from, slash == std::string::npos ? slash : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (fields.size() < 3 || fields[2].empty()) {
        engine::Log::error("LoginController: the server list address has no host");
        return;
    }
    // Always over HTTPS: the query carries the account's login data.
    const std::string url = "https://" + fields[2] + "/service/hasPlayerServerList?" + query;
    HttpMaker::RequestHttpAsync(
        url, std::string("GET"), "",
        [](const std::string& state, const std::string& body) { OnMyServerReply(state, body); },
        kMaxMyServersBytes);
}

void LoginController::OnMyServerReply(const std::string& state, const std::string& body) {
    Statics& s = statics();
    if (state == "error" || !s.firstIn) return;
    s.firstIn = false;
    MyGroup group;
    group.groupid = 2;
    group.groupname = std::string(WordsDefine::LOGIN_42);
    group.sortId = 100001;
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_object() && doc.contains("hasCreateCharater") && doc.contains("result") &&
        doc["result"] == "success" && doc["hasCreateCharater"].is_array()) {
        for (const auto& entry : doc["hasCreateCharater"]) {
            if (!entry.is_object() || !entry.contains("serverId")) continue;
            const auto& idValue = entry["serverId"];
            const std::string id =
                idValue.is_string() ? idValue.get<std::string>() : idValue.dump();
            serverNode* server = Res::server().find(id);
            if (server == nullptr) continue;
            std::int32_t level = 0;
            if (auto it = entry.find("level"); it != entry.end()) {
                const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
                if (ec != std::errc() || end != text.data() + text.size()) level = 0;
            }
            server->level = level;
            group.includesevList.push_back(id);
        }
    }
    if (group.includesevList.empty()) return;
    for (std::size_t i = 0; i < group.includesevList.size(); ++i)
        group.includesev += (i ? "," : "") + group.includesevList[i];
    Res::myServerGroup() = std::move(group);
}
