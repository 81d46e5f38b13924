#include "boot/ServerController.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "boot/CS_NoticeView.h"
#include "boot/LoginController.h"
#include "boot/LoginStateMachineMgr.h"
#include "boot/LuaCallSDK.h"
#include "boot/Res.h"
#include "boot/StartupFailure.h"
#include "boot/VersionManager.h"
#include "boot/WordsDefine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"
#include "foundation/Global.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/TimeManager.h"
#include "net/GameServerNetController.h"
#include "ui/UILoadingPanel.h"

namespace {

constexpr const char* kLastServerKey = "LastServer";
constexpr const char* kUserNameKey = "userName";
constexpr const char* kUserNameDefault = "TestUserName";
constexpr const char* kConnectingText = "正在连接服务器";

std::string lastServer() {
    return std::to_string(engine::Preferences::current().getInt(kLastServerKey, 0));
}

std::int64_t readInt64(const std::string& text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return v;
}

}  // namespace

ServerController& ServerController::Instance() {
    struct Slot {
        ServerController controller;
        bool ready = false;
    };
    Slot& slot = engine::perRun<Slot>();
    if (!slot.ready) {
        slot.ready = true;
        slot.controller.init();
    }
    return slot.controller;
}

void ServerController::init() {
    foundation::QVGameEventManager::Instance().addGameEventListener(
        kServerStartEvent,
        foundation::QVGameEventManager::Handler(this, &ServerController::HandleServerStart));
}

engine::Routine ServerController::RequestServerInfo() {
    co_await VersionManager::LoadServerSDKConfig();
    LoginController::RequestMyServer();
    foundation::QVGameEventManager::Instance().fireEvent(nullptr, kUpdateServerListEvent);
}

std::string ServerController::getStateStr(std::int32_t state) {
    switch (state) {
        case 2:
            return "bg_4_xflb";
        case 3:
        case 4:
            return "bg_3_xflb";
        default:
            return "bg_2_xflb";
    }
}

std::string ServerController::GetSign(std::int32_t sign) {
    if (sign == 1) return "bg_12_xflb";
    if (sign == 2) return "bg_11_xflb";
    return {};
}

net::HttpMaker::ParamsDic ServerController::getBlockParamsDic() {
    return {{"uuid", LuaCallSDK::GetUUID()},
            {"serverId", lastServer()},
            {"qdCode", LuaCallSDK::GetConfigValue("QD_Code1", "")},
            {"userId", LuaCallSDK::GetUserId()}};
}

bool ServerController::checkViewIsOpen() {
    return engine::Object::find("ServerView") != nullptr;
}

void ServerController::StartEnterGame() {
    if (enterTimerRunning_) return;
    if (!checkViewIsOpen()) return;
    if (_startEnterGameDelegate) _startEnterGameDelegate();
    enterTimerRunning_ = true;
    foundation::TimeManager::delayCall(
        START_GAME_DELAY_TIME,
        foundation::TimerCallBack::fromCallable([this](const foundation::ObjectArray&) {
            enterTimerRunning_ = false;
            LoginStateMachineMgr::instance().ChangeMode(LoginStateDefine::Patch);
        }));
}

void ServerController::HandleServerStart(foundation::QVSimulationObject*,
                                         const foundation::QVEventPack<foundation::QVGameEvent>&) {
    ui::UILoadingPanel* panel = ui::UILoadingPanel::instance();
    if (panel != nullptr) {
        panel->Show();
        panel->UpdateProgress(1.0f, kConnectingText);
    }
    // The block check before the start.
    const std::string id = lastServer();
    if (panel != nullptr) panel->Hide();
    DoStart(id);
}

void ServerController::DoStart(const std::string& serverId) {
    if (const serverNode* server = Res::server().find(serverId))
        if (server->ip == kPlaceholderIp) return;
    authFailures_ = 0;
    ++authRound_;
    RequestBridgeAuth();
}

std::string ServerController::GetAuthURL() {
    using net::HttpMaker;
    std::string identity;
    if (LuaCallSDK::GetConfigValue("Is_showSdkLogin", "") == "true") {
        identity = LuaCallSDK::GetAuthData();
    } else {
        const std::string user = HttpMaker::escapeQuery(
            engine::Preferences::current().getString(kUserNameKey, kUserNameDefault));
        const std::string sign = HttpMaker::escapeQuery(
            LuaCallSDK::GetConfigValue(kPlaceholderSignKey, kPlaceholderSignDefault));
        identity = "userId=" + user + "&userName=" + user + "&sign=" + sign + "&tstamp=0";
    }
    return LuaCallSDK::GetAuthURL() + "?" + identity + "&gameKey=" +
           HttpMaker::escapeQuery(LuaCallSDK::GetConfigValue(LoginController::kGameKeyKey,
                                                             LoginController::kGameKeyDefault)) +
           "&serverId=" + lastServer() + "&uuid=" + HttpMaker::escapeQuery(LuaCallSDK::GetUUID());
}

void ServerController::RequestBridgeAuth() {
    const std::uint64_t round = authRound_;
    net::HttpMaker::RequestHttpAsync(
        GetAuthURL(), std::string("GET"), "",
        [this, round](const std::string& state, const std::string& body) {
            onAuthReply(round, state, body);
        },
        kMaxAuthAnswerBytes);
}

void ServerController::onAuthReply(std::uint64_t round, const std::string& state,
                                   const std::string& body) {
    if (round != authRound_) return;  // a reply of a round given up on
    if (state == "error") {
        authFailed(round);
        return;
    }
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::error("ServerController: the authentication answer is no JSON object");
        authFailed(round);
        return;
    }
    foundation::Global::Instance().authDataJsonStr = body;
    const AuthJsonData reply = parseJson(body);
    LoginController::AuthData& auth = LoginController::authData();
    auth.identityId = reply.identityId;
    auth.identityName = reply.identityName;
    auth.sign = reply.sign;
    auth.uuid = reply.userId;
    auth.userName = reply.userName;
    auth.tstamp = readInt64(reply.tstamp);
    if (!reply.qdCode.empty()) LuaCallSDK::SetQDCode(reply.qdCode);
    StartLogin();
}

void ServerController::authFailed(std::uint64_t round) {
    CS_NoticeViewController::Instance().ShowNoticeMsg(std::string(WordsDefine::SERVER_3));
    const int tries = static_cast<int>(std::size(kRetryDelays));
    if (authFailures_ >= tries) {
        foundation::TimeManager::startRoutine(askAfterFailures(round));
        return;
    }
    const float delay = kRetryDelays[authFailures_++];
    foundation::TimeManager::delayCall(delay, foundation::TimerCallBack::fromCallable(
                                                  [this, round](const foundation::ObjectArray&) {
                                                      if (round == authRound_) RequestBridgeAuth();
                                                  }));
}

engine::Routine ServerController::askAfterFailures(std::uint64_t round) {
    auto retry = std::make_shared<bool>(false);
    co_await StartupFailure::ask(std::string(WordsDefine::COMMON_TIPS),
                                 std::string(WordsDefine::LOGIN_FAIL_TIPS), retry);
    if (*retry && round == authRound_) {
        authFailures_ = 0;
        ++authRound_;
        RequestBridgeAuth();
    }
}

AuthJsonData ServerController::parseJson(const std::string& text) {
    AuthJsonData out;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return out;
    auto field = [&](const char* key) -> std::string {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return {};
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    out.identityId = field("identityId");
    out.identityName = field("identityName");
    out.sign = field("sign");
    out.userId = field("userId");
    out.tstamp = field("tstamp");
    out.qdCode = field("qdCode");
    out.userName = field("userName");
    return out;
}

void ServerController::StartLogin() {
    const serverNode* server = Res::server().find(lastServer());
    if (server == nullptr) return;
    engine::Log::info("_server.ip = {}   _server.port = {}", server->ip, server->port);
    net::GameServerNetController::connectToGameServer({server->ip, server->port});
    net::HttpMaker& http = net::HttpMaker::GetInstance();
    http.UploadStepInfo(http.StepConfig["ServerLogin"]);
    http.CleanGameNotice();
    http.RequestGameNoticeList("", nullptr);
}
