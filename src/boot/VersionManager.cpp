#include "boot/VersionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "boot/Res.h"
#include "boot/StartupFailure.h"
#include "boot/VarnothSDK.h"
#include "boot/WordsDefine.h"
#include "data/Xxtea.h"
#include "engine/Files.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Package.h"
#include "engine/PerRun.h"
#include "engine/Random.h"
#include "engine/Preferences.h"
#include "engine/WebRequest.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "net/QVGameContext.h"
#include "res/ResourceManager.h"
#include "ui/AbstractControlFactory.h"
#include "ui/AbstractUIManager.h"
#include "ui/IDialogPanel.h"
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
    std::map<std::string, std::string> localOverrides;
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
// The bytes of an enciphered application file under the package key; nothing when they do
// not decipher.
std::optional<std::string> decipherPackageFile(const std::string& bytes) {
    return data::Xxtea::DecryptText(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        data::PackageCipherSettings::key());
}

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
            engine::ScriptLog::error("file list: refused the name on line {}", i + 1);
            continue;
        }
        ResPackage pkg{std::string(fields[0]), std::string(fields[1]), parseSize(fields[2])};
        info.order.push_back(pkg.name);
        info.digests.insert(pkg.MD5);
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
        bytes = decipherPackageFile(*bytes);
        if (!bytes) engine::Log::error("{} cannot be deciphered", kFilesTxt);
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
            text = decipherPackageFile(*text);
            if (!text) engine::Log::error("{} cannot be deciphered", kSdkConfig);
        }
        json doc;
        if (text && !text->empty()) doc = json::parse(*text, nullptr, false);
        if (doc.is_object()) {
            State& s = state();
            for (const auto& [key, value] : s.localOverrides) doc[key] = value;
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

std::map<std::string, std::string>& VersionManager::localDocumentOverrides() {
    return state().localOverrides;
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

// --- Lists, the cache and the stored files ---

void VersionManager::LoadServerVersion(std::string_view text) {
    serverVersion() = LoadResPackageList(text);
}

void VersionManager::Release() {
    state().local.reset();
    serverVersion().reset();
}

void VersionManager::CheckArrayLength(std::vector<std::string>& parts, std::size_t length) {
    while (parts.size() < length) parts.emplace_back("0");
}

std::optional<std::string> VersionManager::cachePathOf(std::string_view name) {
    if (!isSafeListedName(name)) return std::nullopt;
    return foundation::CommonUtils::persistentDataPath() + std::string(name);
}

bool VersionManager::CreateFile(const std::string& fileName, std::string_view bytes) {
    const std::optional<std::string> path = cachePathOf(fileName);
    if (!path) {
        engine::Log::error("CreateFile refused the name {}", fileName);
        return false;
    }
    std::string error;
    const std::size_t slash = path->find_last_of('/');
    if (!engine::Files::createDirectories(path->substr(0, slash), &error) ||
        !engine::Files::writeAllAtomic(*path, bytes, &error)) {
        engine::Log::error("{}", error);
        return false;
    }
    return true;
}

std::int64_t VersionManager::GetResPackageInfo(const std::map<std::string, int>& wanted,
                                               std::map<std::string, ResPackage>& out) {
    out.clear();
    const std::optional<VersionInfo>& server = serverVersion();
    if (!server) return 0;
    std::int64_t total = 0;
    for (const auto& [name, ignored] : wanted) {
        const auto it = server->files.find(name);
        if (it == server->files.end()) continue;
        out[name] = it->second;
        total += it->second.size;
    }
    return total;
}

engine::Routine VersionManager::ClearCache() {
    std::optional<VersionInfo> cache;
    if (auto bytes = GetCacheFilesTxtBytes(); bytes && !bytes->empty())
        cache = LoadResPackageList(*bytes);
    const std::optional<std::string> packageBytes = GetLocalFilesTxtBytes();
    state().package =
        packageBytes ? LoadResPackageList(*packageBytes) : std::optional<VersionInfo>();
    if (cache) {
        // The list's names were checked when it was read: each stays inside the cache root.
        for (const std::string& name : cache->order) {
            const std::optional<std::string> path = cachePathOf(name);
            if (path && engine::Files::exists(*path)) engine::Files::remove(*path);
        }
        engine::Files::remove(foundation::CommonUtils::persistentDataPath() + kFilesTxt);
    }
    state().local = state().package;
    if (state().local) {
        curVersion() = state().local->curVersion;
        curAppCheckVersion() = state().local->appCheckVersion;
    }
    co_return;
}

// --- The server list document ---

namespace {

// An integer field of a server entry; none when it is missing or no integer.
std::optional<std::int64_t> integerOf(const json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

std::int32_t intOr(const json& entry, const char* key, std::int32_t fallback) {
    const std::optional<std::int64_t> n = integerOf(entry, key);
    return n ? static_cast<std::int32_t>(*n) : fallback;
}

std::string stringOr(const json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whether the entry has the three keys a server cannot do without, as integers.
bool validEntry(const json& entry) {
    return entry.is_object() && integerOf(entry, "id") && integerOf(entry, "port") &&
           integerOf(entry, "openTime");
}

std::optional<std::vector<ServerJsonInfo>> readEntries(const json& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<ServerJsonInfo> out;
    for (const json& entry : list) {
        if (!validEntry(entry)) return std::nullopt;
        ServerJsonInfo info;
        info.id = intOr(entry, "id", 0);
        info.name = stringOr(entry, "name");
        info.port = intOr(entry, "port", 0);
        info.ip = stringOr(entry, "ip");
        info.state = intOr(entry, "state", 2);
        info.orders = intOr(entry, "orders", 0);
        info.isRecommend = intOr(entry, "isRecommend", 0);
        info.openTime = *integerOf(entry, "openTime");
        info.servicesUrl = stringOr(entry, "servicesUrl");
        out.push_back(std::move(info));
    }
    return out;
}

bool readTestServer(const json& entry) {
    const auto it = entry.find("isTestServer");
    if (it == entry.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return it->is_string() && readBool(it->get<std::string>());
}

std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) {
        if (!out.empty()) out += ',';
        out += id;
    }
    return out;
}

// The dialogue of the service locator, when there is one.
void showOk(const std::string& title, const std::string& text) {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    ui::IDialogPanel* panel = factory ? factory->GetDialogPanel() : nullptr;
    if (panel == nullptr) {
        engine::Log::error("no dialogue for: {}", text);
        return;
    }
    panel->Show(static_cast<int>(ui::DialogShowType::OK), title, text, [] {}, [] {});
}

}  // namespace

std::optional<ServerJsonData> VersionManager::parseServerJson(std::string_view text) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    ServerJsonData data;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) data.texts[key] = value.get<std::string>();
    }
    if (const auto it = doc.find("serversList"); it != doc.end()) {
        data.serversList = readEntries(*it);
        if (!data.serversList) return std::nullopt;
    }
    if (const auto it = doc.find("checkerversList"); it != doc.end()) {
        std::optional<std::vector<ServerJsonInfo>> review = readEntries(*it);
        if (!review) return std::nullopt;
        data.checkerversList = std::move(*review);
    }
    return data;
}

void VersionManager::setServerListText(std::string text) {
    state().serverList = std::move(text);
}

bool VersionManager::SetServerList() {
    const std::string& text = state().serverList;
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    const json* list = nullptr;
    if (doc.is_object()) {
        if (const auto it = doc.find("serversList"); it != doc.end()) list = &*it;
        if (foundation::Global::isIosCheckVersion()) {
            const auto review = doc.find("checkerversList");
            if (review != doc.end() && review->is_array() && !review->empty()) list = &*review;
        }
    }
    std::vector<const json*> entries;
    if (list != nullptr && list->is_array()) {
        for (const json& entry : *list) {
            if (validEntry(entry)) entries.push_back(&entry);
        }
    }
    if (entries.empty()) {
        engine::Log::info("GameManager.SetServerList servercount 0");
        return false;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const json* a, const json* b) {
        return *integerOf(*a, "openTime") < *integerOf(*b, "openTime");
    });

    std::vector<MyGroup>& groups = Res::servergroup();
    ServerTable& servers = Res::server();
    groups.clear();
    servers.clear();
    MyGroup recommended;
    recommended.groupid = 1;
    recommended.groupname = "추천";
    std::vector<std::string> sortedIds;
    for (const json* entry : entries) {
        serverNode node;
        node.id = intOr(*entry, "id", 0);
        node.server_id = node.id;
        node.name = stringOr(*entry, "name");
        node.ip = stringOr(*entry, "ip");
        node.port = static_cast<std::uint32_t>(*integerOf(*entry, "port"));
        node.state = intOr(*entry, "state", 2);
        node._type = 1;
        node.sign = intOr(*entry, "sign", 0);
        node.isRecommend = intOr(*entry, "isRecommend", 0);
        node.resourceVersion = stringOr(*entry, "resourceVersion");
        node.minResourceVersion = stringOr(*entry, "minResourceVersion");
        node.testVersion = stringOr(*entry, "testVersion");
        node.isTestServer = readTestServer(*entry);
        const std::string id = std::to_string(node.id);
        sortedIds.push_back(id);
        if (node.isRecommend == 1) recommended.includesevList.push_back(id);
        servers.add(id, std::move(node));
    }
    int nextId = 1;
    if (!recommended.includesevList.empty()) {
        recommended.includesev = joined(recommended.includesevList);
        recommended.sortId = 100000;
        groups.push_back(std::move(recommended));
        nextId = 2;
    }
    const std::size_t count = sortedIds.size();
    for (std::size_t first = 0, page = 0; first < count; first += 10, ++page) {
        const std::size_t end = std::min(first + 10, count);
        MyGroup group;
        group.groupid = static_cast<std::int32_t>(page) + nextId;
        group.groupname = fmt::format("{0}-{1}구역", first + 1, end);
        group.includesevList.assign(sortedIds.begin() + static_cast<std::ptrdiff_t>(first),
                                    sortedIds.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(group.includesevList.begin(), group.includesevList.end(),
                         [](const std::string& a, const std::string& b) {
                             return std::stoll(a) > std::stoll(b);
                         });
        group.includesev = joined(group.includesevList);
        group.sortId = group.groupid;
        groups.push_back(std::move(group));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const MyGroup& a, const MyGroup& b) { return a.sortId > b.sortId; });
    return true;
}

engine::Routine VersionManager::LoadServerSDKConfig() {
    foundation::Global& global = foundation::Global::Instance();
    const std::string url = platformValue("serverList", "") + platformValue("channel", "9133") +
                            ".json?" +
                            std::to_string(engine::Random::shared().range(1, 10000));
    auto request = engine::WebRequest::get(url, kMaxServerListBytes);
    while (!request->isDone()) co_await engine::nextFrame();
    if (request->hasError()) {
        callStepDelegate("GetServerListError2");
        global.hasNet = false;
        engine::Log::error("server list request failed: {} ({})",
                           engine::HttpClient::addressForLog(url), request->error());
        showOk("안내", "서버 리스트 획득 실패. 다시 시도해주세요.");
        request->dispose();
        co_return;
    }
    const std::string text = request->text();
    request->dispose();
    const std::optional<ServerJsonData> data = parseServerJson(text);
    const char* listKey = nullptr;
    if (data) {
        state().serverList = text;
        InitJObject(text);
        if (data->serversList) listKey = "serversList";
        if (foundation::Global::isIosCheckVersion() && !data->checkerversList.empty())
            listKey = "checkerversList";
    }
    if (listKey == nullptr) {
        callStepDelegate("GetServerListError1");
        showOk("안내", "서버 목록 이상. 다시 시도해주세요.");
        co_return;
    }
    global.serverList = serverInfoToJson(json::parse(text).at(listKey));
    SetServerList();
    callStepDelegate("GetServerListSucess1");
    global.hasNet = true;
}
