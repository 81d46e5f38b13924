#include "script/LuaExceptionManager.h"

#include <fmt/format.h>
#include <nettle/base64.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "actor/ActorHelper.h"
#include "boot/LuaCallSDK.h"
#include "data/PlayerRecord.h"
#include "engine/Files.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "foundation/Global.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/TimeManager.h"
#include "foundation/Timer.h"
#include "net/HttpMaker.h"
#include "script/DeviceCalls.h"

namespace script {
namespace {

struct State {
    std::set<std::string> md5Record;
    std::vector<std::shared_ptr<LuaException>> exceptionList;
    std::map<std::string, std::string> exceptionStrDict;
    std::shared_ptr<foundation::Timer> timer;
    LuaExceptionManager::Hooks hooks;
};

State& st() {
    return engine::perRun<State>();
}

// A property of the hero as text, or the placeholder without a hero, its dictionary or a
// readable value.
template <class Read>
std::string heroValue(Read read, const char* placeholder) {
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    if (hero == nullptr || !hero->PropertyDictionary()) return placeholder;
    try {
        return read(*hero->PropertyDictionary());
    } catch (const std::exception&) {
        return placeholder;
    }
}

std::pair<std::string, std::string> versionsOf(
    const std::function<std::optional<LuaExceptionManager::VersionPair>()>& source) {
    std::optional<LuaExceptionManager::VersionPair> versions;
    if (source) versions = source();
    if (!versions) return {"none", "none"};
    return *versions;
}

}  // namespace

LuaExceptionManager::Hooks& LuaExceptionManager::hooks() {
    return st().hooks;
}

std::vector<std::shared_ptr<LuaException>>& LuaExceptionManager::exceptionList() {
    return st().exceptionList;
}

const std::set<std::string>& LuaExceptionManager::md5Record() {
    return st().md5Record;
}

bool LuaExceptionManager::passRunning() {
    return st().timer != nullptr;
}

std::string LuaExceptionManager::md5(std::string_view text) {
    return engine::Files::md5Hex(text);
}

std::string LuaExceptionManager::exceptionToString(const LuaException* exception) {
    if (exception == nullptr) return {};
    return exception->message + "\r\n" + exception->stackTrace;
}

std::string LuaExceptionManager::base64UrlNoPad(std::string_view bytes) {
    std::string out(BASE64_ENCODE_LENGTH(bytes.size()) + BASE64_ENCODE_FINAL_LENGTH, '\0');
    base64_encode_ctx ctx;
    nettle_base64url_encode_init(&ctx);
    char* dst = out.data();
    std::size_t n = nettle_base64_encode_update(
        &ctx, dst, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    n += nettle_base64_encode_final(&ctx, dst + n);
    out.resize(n);
    while (!out.empty() && out.back() == '=') out.pop_back();
    return out;
}

void LuaExceptionManager::addException(std::shared_ptr<LuaException> exception) {
    if (!exception) return;
    if (engine::Screen::shared().platform == engine::RuntimePlatform::LinuxEditor) return;
    st().exceptionList.push_back(std::move(exception));
    if (st().timer) return;
    auto pass =
        foundation::TimerCallBack::fromCallable([](const foundation::ObjectArray&) { runPass(); });
    st().timer = foundation::TimeManager::addTimerFunc(kPassDelay, kPassInterval, 0, pass);
}

void LuaExceptionManager::runPass() {
    State& s = st();
    // Newest first; what SendHttp adds meanwhile waits for the next pass.
    std::vector<std::shared_ptr<LuaException>> batch;
    batch.swap(s.exceptionList);
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        const std::string text = exceptionToString(it->get());
        if (!text.empty() && s.md5Record.insert(md5(text)).second) {
            s.exceptionStrDict.emplace(text, (*it)->stackTrace);
            SendHttp(text);
        }
        s.exceptionStrDict.erase(text);
    }
    if (s.exceptionList.size() > kMaxPending) {
        s.exceptionList.erase(s.exceptionList.begin(),
                              s.exceptionList.end() - static_cast<std::ptrdiff_t>(kMaxPending));
    }
    if (s.exceptionList.empty() && s.timer) {
        s.timer->Stop();
        s.timer.reset();
    }
}

std::vector<std::pair<std::string, std::string>> LuaExceptionManager::uploadRecord(
    const std::string& text) {
    const engine::Screen& screen = engine::Screen::shared();
    const bool hasHero = actor::ActorHelper::getMainHero() != nullptr;
    using foundation::PropertyAccessor;
    using Pd = const foundation::QVPropertyDictionary&;

    std::string hasSDK = LuaCallSDK::GetConfigValue("Is_showSdkLogin", "");
    if (hasSDK.empty()) hasSDK = "false";
    const auto [minLocal, curLocal] = versionsOf(st().hooks.localVersion);
    const auto [minServer, curServer] = versionsOf(st().hooks.serverVersion);
    std::string stack;
    if (auto it = st().exceptionStrDict.find(text); it != st().exceptionStrDict.end())
        stack = it->second;

    return {
        {"serverId", std::to_string(engine::Preferences::current().getInt("LastServer", 0))},
        {"channelId", LuaCallSDK::GetConfigValue("QD_Code1", "1")},
        {"hasSDK", hasSDK},
        {"playerId", hasHero ? std::to_string(data::PlayerRecord::current().long_id) : "-1"},
        {"playerName", heroValue([](Pd pd) { return PropertyAccessor::GetName(pd).value_or(""); },
                                 "noPlayerName")},
        {"playerLevel",
         heroValue([](Pd pd) { return std::to_string(PropertyAccessor::GetLevel(pd)); }, "-1")},
        {"playerHpCrt",
         heroValue([](Pd pd) { return std::to_string(PropertyAccessor::GetHp_crt(pd)); }, "-1")},
        {"playerCrossServerStatus",
         heroValue([](Pd pd) { return std::to_string(PropertyAccessor::GetCrossstatus(pd)); },
                   "-1")},
        {"deviceUuid", LuaCallSDK::GetUUID()},
        {"deviceModel", screen.deviceModel},
        {"deviceName", screen.deviceName},
        {"deviceScreenSize", fmt::format("{} x {}", screen.width, screen.height)},
        {"deviceOperatingSystem", screen.operatingSystem},
        {"networkType", DeviceCalls::GetNetworkType()},
        {"appVersion", LuaCallSDK::GetVersion()},
        {"minLocalResourcesVersion", minLocal},
        {"curLocalResourcesVersion", curLocal},
        {"minServerResourcesVersion", minServer},
        {"curServerResourcesVersion", curServer},
        {"exceptionStackMd5", md5(stack)},
        {"exceptionStackStrVal", stack},
        {"exceptionStack", text},
    };
}

std::string LuaExceptionManager::uploadBody(const std::string& text) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (auto& [key, value] : uploadRecord(text)) record[key] = value;
    // Texts that are not valid UTF-8 (a script may raise any bytes) are carried with the
    // broken bytes replaced rather than dropping the report.
    return base64UrlNoPad(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LuaExceptionManager::SendHttp(const std::string& text) {
    if (text.empty()) return;
    const std::optional<std::string>& services = foundation::Global::Instance()._servicesUrl;
    // Without a services address there is nowhere to send it.
    if (!services || services->empty()) return;
    net::HttpMaker::RequestHttpAsync(*services + "/upload/handler", std::string("POST"),
                                     uploadBody(text), nullptr);
}

}  // namespace script
