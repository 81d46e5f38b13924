#include "net/HttpMaker.h"

#include <fmt/format.h>

#include <memory>

#include "boot/LuaCallSDK.h"
#include "data/PlayerRecord.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"

namespace net {
namespace {

constexpr const char* kFailLine = "----LuaHelper.RequestHttpAsync    fail    StatusCode:";

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

void replaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Calls the callback on the main thread in the clock's next timer pass.
void handToMain(const HttpMaker::HttpAsyncCallback& callback, std::string code, std::string body) {
    if (!callback) return;
    auto timer = foundation::TimeManager::addTimerFunc(
        0.0f, 0.0f, 1,
        foundation::TimerCallBack::fromCallable(
            [callback, code = std::move(code),
             body = std::move(body)](const foundation::ObjectArray&) { callback(code, body); }));
    if (!timer) engine::Log::error("RequestHttpAsync: no frame clock takes the answer");
}

std::string lastServer() {
    return fmt::format("{}", engine::Preferences::current().getInt("LastServer", 0));
}

std::string asText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

HttpMaker::Options& HttpMaker::options() {
    return engine::perRun<Options>();
}

HttpMaker& HttpMaker::GetInstance() {
    return engine::perRun<HttpMaker>();
}

HttpMaker::HttpMaker() {
    initStepConfig();
}

void HttpMaker::initStepConfig() {
    static const std::pair<const char*, const char*> kSteps[] = {
        {"OpenApplication", "10060"},
        {"SDKLogin", "10070"},
        {"ClickServerBtn", "100001"},
        {"EnterServerListView", "100002"},
        {"ClickLoginViewStartGameBtn", "100003"},
        {"ServerLogin", "10080"},
        {"EnterCreateRoleView", "100004"},
        {"ClickSelectProBtn", "100005"},
        {"ClickRandomName", "100006"},
        {"ClickCustomName", "100007"},
        {"CreateRole", "10090"},
        {"ClickCreateRoleViewEnterGame", "100008"},
        {"EnterGame", "10130"},
        {"GetServerListError1", "100010"},
        {"GetServerListError2", "100011"},
        {"GetServerListError3", "100012"},
        {"GetServerListSucess", "100013"},
        {"GetServerListSucess1", "100014"},
    };
    for (const auto& [name, code] : kSteps) StepConfig[name] = code;
}

std::string HttpMaker::escapeQuery(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string HttpMaker::buildRequestUrl(const std::string& action, const ParamsDic& params) const {
    const std::string base = foundation::Global::Instance()._servicesUrl.value_or("");
    if (base.empty() || action.empty()) return base;
    std::string url = base + "?action=" + escapeQuery(action);
    for (const auto& [key, value] : params) {
        url += '&';
        url += escapeQuery(key);
        url += '=';
        url += escapeQuery(value);
    }
    return url;
}

void HttpMaker::UploadStepInfo(const std::string& step) {
    ParamsDic params = {
        {"uuid", LuaCallSDK::GetUUID()},
        {"gameKey", LuaCallSDK::GetConfigValue("Game_Key", "")},
        {"qdKey", LuaCallSDK::GetConfigValue("QD_Key", "")},
        {"packageKey", LuaCallSDK::GetVersion()},
        {"step", step},
        {"userId", LuaCallSDK::GetUserId()},
        {"channelCode", LuaCallSDK::GetConfigValue("QD_Code1", "")},
    };
    if (step == "10130") {
        const actor::PlayerVo& player = data::PlayerRecord::current();
        params.emplace_back("serverId", lastServer());
        params.emplace_back("playerName", player.currentRoleName);
        params.emplace_back("playerId", fmt::format("{}", player.long_id));
    }
    if (foundation::Global::Instance()._servicesUrl.value_or("").empty()) return;
    RequestHttpAsync(buildRequestUrl("step", params), "GET", "", nullptr);
}

void HttpMaker::RequestHttpAsync(const std::optional<std::string>& url,
                                 const std::optional<std::string>& method,
                                 const std::string& jsonStr, HttpAsyncCallback callback,
                                 std::int64_t maxAnswerBytes) {
    if (!url || !method) return;
    const Options& o = options();
    engine::HttpRequestSpec spec;
    spec.url = *url;
    spec.method = *method;
    spec.http10 = startsWithNoCase(*url, "https");
    spec.timeout = o.timeout;
    spec.connectTimeout = o.connectTimeout;
    spec.caFile = o.caFile;
    spec.maxBodyBytes = maxAnswerBytes;
    if (!jsonStr.empty() && *method == "POST") {
        spec.body = jsonStr;
        spec.contentType = "application/json";
    }
    // Runs on the request's worker thread: it reads the answer and touches no game state.
    engine::HttpClient::current().send(
        std::move(spec), [callback = std::move(callback)](engine::HttpResponse response) {
            if (response.answered() && response.status == 200) {
                handToMain(callback, response.statusName, std::move(response.body));
                return;
            }
            if (response.answered()) {
                engine::Log::error("{}{}", kFailLine, response.statusName);
            } else {
                engine::Log::error("{}none ({})", kFailLine, response.error);
            }
            handToMain(callback, "error", "");
        });
}

std::vector<nlohmann::json> HttpMaker::childrenOf(const std::string& text) {
    std::vector<nlohmann::json> children;
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_structured()) return children;
    for (auto& child : root) children.push_back(std::move(child));
    return children;
}

std::optional<nlohmann::json> HttpMaker::noticeWithOrder(const std::string& text,
                                                         const nlohmann::json& entry) {
    nlohmann::json notice = nlohmann::json::parse(text, nullptr, false);
    if (notice.is_discarded() || !notice.is_object()) return std::nullopt;
    if (entry.is_object()) {
        for (const char* member : {"noticeType", "noticeOrder"}) {
            auto it = entry.find(member);
            if (it != entry.end()) notice[member] = *it;
        }
    }
    return notice;
}

void HttpMaker::RequestGameNoticeList(const std::string& id, GameNoticeListCallback callBackFunc) {
    std::string url = foundation::Global::Instance().gameNoticeListUrl.value_or("");
    if (url.empty()) return;
    const std::string qdKey = LuaCallSDK::GetConfigValue("QD_Key", "9133");
    const std::string channel = LuaCallSDK::GetConfigValue("channel", "9133");
    const std::string serverId = id.empty() ? lastServer() : id;
    replaceAll(url, "{qdKey}", escapeQuery(qdKey));
    replaceAll(url, "{channel}", escapeQuery(channel));
    replaceAll(url, "{serverId}", escapeQuery(serverId));
    RequestHttpAsync(
        url, "GET", "",
        [callBackFunc = std::move(callBackFunc)](const std::string&, const std::string& jsonStr) {
            HttpMaker& self = GetInstance();
            for (auto& child : childrenOf(jsonStr))
                self.gameNoticeIdList.push_back(std::move(child));
            if (callBackFunc) callBackFunc(jsonStr);
        });
}

void HttpMaker::RequestGameNotice(GameNoticeListCallback callBack) {
    gameNoticeList.clear();
    noticeNumber = 0;
    noticeCallback_ = std::move(callBack);
    const std::uint64_t run = ++noticeRun_;
    const std::string templ = foundation::Global::Instance().gameNoticeUrl.value_or("");
    if (templ.empty()) return;
    for (const nlohmann::json& entry : gameNoticeIdList) {
        const bool hasId = entry.is_object() && entry.contains("id");
        if (!hasId) {
            // Nothing to fetch: the entry counts as answered, in the next timer pass.
            handToMain(
                [run](const std::string&, const std::string&) {
                    GetInstance().noticeAnswered(run, std::nullopt);
                },
                "", "");
            continue;
        }
        std::string url = templ;
        replaceAll(url, "{id}", escapeQuery(asText(entry["id"])));
        RequestHttpAsync(url, "GET", "",
                         [run, entry](const std::string&, const std::string& jsonStr) {
                             GetInstance().noticeAnswered(run, noticeWithOrder(jsonStr, entry));
                         });
    }
}

void HttpMaker::noticeAnswered(std::uint64_t run, std::optional<nlohmann::json> notice) {
    if (run != noticeRun_) return;  // an answer of a run that was reset since
    if (notice) gameNoticeList.push_back(std::move(*notice));
    ++noticeNumber;
    if (static_cast<std::size_t>(noticeNumber) == gameNoticeIdList.size() && noticeCallback_) {
        GameNoticeListCallback callback = noticeCallback_;
        callback("");
    }
}

void HttpMaker::CleanGameNotice() {
    gameNoticeIdList.clear();
    gameNoticeList.clear();
    noticeNumber = 0;
    ++noticeRun_;
}

bool HttpMaker::IsIOSCheckVer() {
    return foundation::Global::isIosCheckVersion();
}

}  // namespace net
