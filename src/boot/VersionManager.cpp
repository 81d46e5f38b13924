#include "boot/VersionManager.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "boot/StartupFailure.h"
#include "boot/VarnothSDK.h"
#include "boot/WordsDefine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Package.h"
#include "engine/PerRun.h"
#include "engine/Preferences.h"
#include "engine/WebRequest.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "net/QVGameContext.h"
#include "res/ResourceManager.h"
#include "ui/UILoadingPanel.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* kFilesTxt = "files.txt";
constexpr const char* kSdkConfig = "sdkConfig.json";

struct State {
    std::optional<VersionInfo> local;
    std::optional<VersionInfo> package;
    std::string curAppCheckVersion;
    std::map<std::string, std::string> localMD5;
    std::map<std::string, std::string> appMD5;
    std::string serverList;
    std::string authUrl;
    json sdkConfig;  // the local document; null before it is read
    engine::HandlerList<void(const std::string&)> stepDelegate;
};

State& state() {
    return engine::perRun<State>();
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> split(std::string_view text, char separator, bool dropEmpty) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        const std::string_view part =
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!dropEmpty || !part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::int32_t parseSize(std::string_view text) {
    std::int32_t n = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && p == text.data() + text.size() ? n : 0;
}

std::string partOr(const std::vector<std::string_view>& parts, std::size_t i) {
    return i < parts.size() ? std::string(parts[i]) : std::string("0");
}

bool readBool(const std::string& text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

std::string platformValue(const std::string& key, const std::string& fallback) {
    const std::shared_ptr<IPlatform> platform = net::QVGameContext::Platform();
    return platform ? platform->GetConfigValue(key, fallback) : fallback;
}

void progress(float value, const std::string& text) {
    if (ui::UILoadingPanel* panel = ui::UILoadingPanel::instance())
        panel->UpdateProgress(value, text);
}

std::string percentText(const char* format, std::size_t n, std::size_t count) {
    return fmt::format(fmt::runtime(format), n, count, n * 100 / count);
}

// The text of a JSON value as the documents' text fields are read: a text as it stands,
// another value in its JSON form, none for null.
std::optional<std::string> textOf(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return it->dump(-1, ' ', false, json::error_handler_t::replace);
}

void setIfPresent(const json& doc, const char* key, std::string& target, bool testSuffix) {
    std::optional<std::string> value = textOf(doc, key);
    if (!value || value->empty()) return;
    if (testSuffix && foundation::Global::Instance().inResourceUpdateTestMode) *value += "/Test";
    target = *value;
}

void setIfPresent(const json& doc, const char* key, std::optional<std::string>& target) {
    std::optional<std::string> value = textOf(doc, key);
    if (value && !value->empty()) target = *value;
}

void initJObject(const json& doc) {
    foundation::Global& g = foundation::Global::Instance();
    setIfPresent(doc, "resourcePath", g._resServerUrl, true);
    setIfPresent(doc, "onlineResourcePath", g.onlineResourcePath, true);
    setIfPresent(doc, "servicesUrl", g._servicesUrl);
    setIfPresent(doc, "rechargeChannelUrl", g.rechargeChannelUrl);
    setIfPresent(doc, "gameNoticeListUrl", g.gameNoticeListUrl);
    setIfPresent(doc, "gameNoticeUrl", g.gameNoticeUrl);
    setIfPresent(doc, "extraResourceURL", g.extraResourceURL, false);
    setIfPresent(doc, "testResourcePath", g.testResourcePath, false);
    setIfPresent(doc, "supplyResourcePath", g.supplyResourcePath, false);
    setIfPresent(doc, "appResourcePath", g.appResourceSerUrl, true);
    if (doc.contains("iosSdkVersion")) {
        const std::string version = textOf(doc, "iosSdkVersion").value_or(std::string());
        g.iosCheckVer = version;
        engine::Preferences::current().setString("checkVersion", version);
        engine::Log::info("InitJObject 2 serverJsonData.iosSdkVersion = {} Global.iosCheckVer = {}",
                          version, g.iosCheckVer);
    }
    g.servicesData = doc;
}

std::string serverInfoToJson(const json& entries) {
    static constexpr const char* kKeys[] = {
        "id", "name", "port", "ip", "state", "orders", "isRecommend", "openTime", "servicesUrl"};
    ordered_json out = ordered_json::array();
    if (entries.is_array()) {
        for (const json& entry : entries) {
            ordered_json info = ordered_json::object();
            if (entry.is_object()) {
                for (const char* key : kKeys) {
                    if (const auto it = entry.find(key); it != entry.end())
                        info[key] = ordered_json::parse(it->dump());
                }
            }
            out.push_back(std::move(info));
        }
    }
    return out.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The package copy of a file by its web address: done at once for the package's own files.
std::optional<std::string> readByRequest(const std::string& url, std::string* error) {
    auto request = engine::WebRequest::get(url);
    std::optional<std::string> text;
    if (!request->isDone()) {
        request->dispose();
        if (error != nullptr) *error = "not done";
        return std::nullopt;
    }
    if (request->hasError()) {
        if (error != nullptr) *error = request->error();
    } else {
        text = request->text();
    }
    request->dispose();
    return text;
}

}  // namespace

bool VersionManager::isSafeListedName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
    }
    for (std::string_view segment : split(name, '/', false)) {
        if (segment.empty() || segment == "." || segment == "..") return false;
    }
    return true;
}

std::optional<VersionInfo> VersionManager::LoadResPackageList(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.empty()) return std::nullopt;
    const std::vector<std::string_view> header = split(lines[0], '|', false);
    if (header.size() < 2) return std::nullopt;
    VersionInfo info;
    const std::vector<std::string_view> version = split(header[1], '.', false);
    if (header.size() == 2) {
        info.curVersion = partOr(version, 3);
        info.appCheckVersion = partOr(version, 0) + "." + partOr(version, 1);
        info.gameCheckVersion = info.appCheckVersion + "." + partOr(version, 2);
    } else {
        info.curVersion = partOr(version, 2);
        info.appCheckVersion = "1.5";
        info.gameCheckVersion = "1.5.0";
    }
    info.minVersion = info.curVersion;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = split(lines[i], '|', true);
        const std::string first = fields.empty() ? std::string() : std::string(fields[0]);
        if (fields.size() < 3 || info.files.count(std::string(fields[1])) > 0) {
            engine::ScriptLog::error("存在相同键：{}", first);
            continue;
        }
        if (!isSafeListedName(fields[1])) {
            engine::ScriptLog::error("file list: refused name on line {}", i + 1);
            continue;
        }
        ResPackage pkg{std::string(fields[0]), std::string(fields[1]), parseSize(fields[2])};
        info.order.push_back(pkg.name);
        info.files.emplace(pkg.name, std::move(pkg));
    }
    return info;
}

std::optional<VersionInfo>& VersionManager::localVersion() {
    return state().local;
}
std::optional<VersionInfo>& VersionManager::packageVersion() {
    return state().package;
}
std::string& VersionManager::curAppCheckVersion() {
    return state().curAppCheckVersion;
}
std::map<std::string, std::string>& VersionManager::localResourceMD5List() {
    return state().localMD5;
}
std::map<std::string, std::string>& VersionManager::appResourceMD5List() {
    return state().appMD5;
}

std::optional<std::string> VersionManager::GetLocalFilesTxtBytes() {
    std::string url = foundation::CommonUtils::GetMixPathInStreaming(kFilesTxt);
    if (url.rfind("jar:file://", 0) != 0) url = "jar:file://" + url;
    std::string error;
    std::optional<std::string> bytes = readByRequest(url, &error);
    if (!bytes) {
        engine::ScriptLog::error("OpenFileReturnByteInApplicationData error:{}", error);
        return std::nullopt;
    }
    if (!bytes->empty() && foundation::Global::Instance().staticAbEncrypted) {
        engine::Log::error("enciphered file lists are not read");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> VersionManager::GetCacheFilesTxtBytes() {
    const std::string path = foundation::CommonUtils::persistentDataPath() + kFilesTxt;
    if (!engine::Files::exists(path)) return std::nullopt;
    return engine::Files::readAllText(path);
}

engine::Routine VersionManager::LoadLocalVersion() {
    std::optional<VersionInfo> cache;
    if (auto bytes = GetCacheFilesTxtBytes(); bytes && !bytes->empty())
        cache = LoadResPackageList(*bytes);
    const std::optional<std::string> packageBytes = GetLocalFilesTxtBytes();
    state().package =
        packageBytes ? LoadResPackageList(*packageBytes) : std::optional<VersionInfo>();
    if (packageBytes && !packageBytes->empty()) {
        const std::optional<VersionInfo>& package = state().package;
        const bool cacheWins =
            cache && (!package || CompareVersion(cache->curVersion, package->curVersion) >= 0);
        state().local = cacheWins ? cache : package;
        if (state().local) {
            curVersion() = state().local->curVersion;
            curAppCheckVersion() = state().local->appCheckVersion;
        }
    } else {
        state().local = VersionInfo{};
    }
    co_return;
}

engine::Routine VersionManager::CreateLocalResourceMD5List(std::optional<VersionInfo> chosen) {
    std::optional<VersionInfo> list = std::move(chosen);
    if (!list) {
        if (auto bytes = GetCacheFilesTxtBytes()) {
            if (!bytes->empty()) {
                list = LoadResPackageList(*bytes);
                coverCheckVersionInfo() = list;
            } else {
                engine::Log::error("CreateLocalResourceMD5List cache files.txt null");
            }
        }
    }
    auto& table = localResourceMD5List();
    table.clear();
    if (!list) {
        progress(1.0f, "");
        co_return;
    }
    const bool log = foundation::Global::Instance().showDownloadLog;
    const std::size_t count = list->order.size();
    std::size_t n = 0;
    for (const std::string& name : list->order) {
        const ResPackage& pkg = list->files.at(name);
        if (engine::Files::exists(foundation::CommonUtils::persistentDataPath() + name)) {
            table[name] = pkg.MD5;
            if (log) engine::Log::info("----加入到缓存MD5列表    name:{}    md5:{}", name, pkg.MD5);
        }
        ++n;
        progress(static_cast<float>(n) / static_cast<float>(count),
                 percentText("检查缓存内资源({0}/{1}) {2}%", n, count));
    }
    co_return;
}

engine::Routine VersionManager::CreateAppResourceMD5List() {
    const std::string picture =
        foundation::CommonUtils::getAssetNameMixName(std::string("Loading/loading0.jpg"))
            .value_or(std::string());
    const std::string picturePath =
        foundation::CommonUtils::streamingDataPathNoPlatform() + picture;
    if (auto local = engine::localPathOf(picturePath); local && engine::Files::exists(*local)) {
        ResourceManager::loadTextureFromByteAsync(*local, [](engine::AssetPtr asset) {
            auto texture = std::dynamic_pointer_cast<const engine::Texture>(asset);
            ui::UILoadingPanel* panel = ui::UILoadingPanel::instance();
            if (texture && panel != nullptr) panel->SetLoadingTexture(texture);
        });
    }
    const std::optional<std::string> bytes = GetLocalFilesTxtBytes();
    std::optional<VersionInfo> list = bytes ? LoadResPackageList(*bytes) : std::nullopt;
    auto& table = appResourceMD5List();
    table.clear();
    if (!list) {
        progress(1.0f, "");
        co_return;
    }
    appVersionInfo() = list;
    const bool log = foundation::Global::Instance().showDownloadLog;
    const std::size_t count = list->order.size();
    std::size_t n = 0;
    for (const std::string& name : list->order) {
        const ResPackage& pkg = list->files.at(name);
        if (varnothsdk::VarnothSDK::getInstance().CheckFileExistInAsset("Android/" + name)) {
            table[name] = pkg.MD5;
            if (log) engine::Log::info("----加入到AppMD5列表    name:{}    md5:{}", name, pkg.MD5);
        }
        ++n;
        progress(static_cast<float>(n) / static_cast<float>(count),
                 percentText("앱 리소스 다운로드중({0}/{1}) {2}%", n, count));
    }
    co_return;
}

engine::Routine VersionManager::LoadLocalSDKConfig() {
    foundation::Global& global = foundation::Global::Instance();
    global.showDownloadLog = readBool(platformValue("showDownloadLog", "false"));
    while (true) {
        std::string error;
        std::optional<std::string> text =
            readByRequest(foundation::CommonUtils::GetMixPathUrlInStreaming(kSdkConfig), &error);
        if (text && !text->empty() && global.staticAbEncrypted) {
            engine::Log::error("an enciphered {} is not read", kSdkConfig);
            text.reset();
        }
        json doc;
        if (text && !text->empty()) doc = json::parse(*text, nullptr, false);
        if (doc.is_object()) {
            State& s = state();
            if (const auto it = doc.find("serversList"); it != doc.end())
                s.serverList = serverInfoToJson(*it);
            if (auto auth = textOf(doc, "AuthUrl"); auth && !auth->empty()) s.authUrl = *auth;
            global.inResourceUpdateTestMode =
                readBool(platformValue("ResourceUpdateTestMode", "false"));
            initJObject(doc);
            s.sdkConfig = std::move(doc);
            break;
        }
        // The document is needed: ask until it reads or the player quits.
        auto retry = std::make_shared<bool>(false);
        co_await StartupFailure::ask(std::string(WordsDefine::COMMON_TIPS),
                                     "로컬 배치 파일 추가 실패. 터치해서 다시 진행합니다.", retry);
        if (!*retry) co_return;
    }
    co_await engine::nextFrame();
}

void VersionManager::InitJObject(std::string_view documentJson) {
    const json doc = json::parse(documentJson.begin(), documentJson.end(), nullptr, false);
    if (doc.is_object()) initJObject(doc);
}

std::string VersionManager::ServerInfoToJson(std::string_view entriesJson) {
    return serverInfoToJson(json::parse(entriesJson.begin(), entriesJson.end(), nullptr, false));
}

const std::string& VersionManager::GetServerList() {
    return state().serverList;
}

const std::string& VersionManager::GetAuthUrl() {
    const std::string& url = state().authUrl;
    if (url.empty()) engine::Log::error("----not find authUrl----");
    return url;
}

std::string VersionManager::GetConfigValue(const std::string& key,
                                           const std::string& defaultValue) {
    const json& doc = state().sdkConfig;
    if (!doc.is_object()) return defaultValue;
    std::optional<std::string> value = textOf(doc, key.c_str());
    return value && !value->empty() ? *value : defaultValue;
}

engine::HandlerList<void(const std::string&)>& VersionManager::StepDelegate() {
    return state().stepDelegate;
}

void VersionManager::callStepDelegate(const std::string& stepName) {
    StepDelegate().fire(stepName);
}
