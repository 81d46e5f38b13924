#include "foundation/CommonUtils.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>

#include "engine/AppPaths.h"
#include "engine/Asset.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "foundation/DebugToScreen.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeManager.h"

namespace foundation {
namespace {

constexpr std::string_view kLogPrefix = "LUA\u25B2\u25B2\u25B2";

struct Paths {
    bool ready = false;
    std::string platformName = "Android";
    std::string persistentDataPath;
    std::string persistentDataUrl;
    std::string streamingDataPath1;
    std::string streamingDataPath;
    std::string streamingDataUrl;
    std::string streamingDataPathNoPlatform;
    std::string streamingDataUrlNoPlatform;
};

// Everything the class keeps, for one run.
struct State {
    Paths paths;
    std::unordered_map<std::string, bool> filePathCache;
    std::shared_ptr<PackageNameMap> nameMap;
    CommonUtils::TextDecipher decipher;
    std::uint64_t namesStamp = 0;
};

State& state() {
    return engine::perRun<State>();
}

Paths& rawPaths() {
    return state().paths;
}

Paths& paths() {
    Paths& p = rawPaths();
    if (!p.ready) CommonUtils::initPaths();
    return p;
}

std::unordered_map<std::string, bool>& filePathCache() {
    return state().filePathCache;
}

std::shared_ptr<PackageNameMap>& nameMap() {
    return state().nameMap;
}

CommonUtils::TextDecipher& decipher() {
    return state().decipher;
}

// Only the ASCII letters fold, as they do under the C locale the client runs in, without a
// call into the locale for every character of every path asked for.
std::string toPackageName(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '/')
            c = '!';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string mixed(std::string name) {
    // Without an active map every name is its own form: no copies to find that out.
    const auto& map = nameMap();
    if (!map || !map->IsObfuscateAsset()) return name;
    return CommonUtils::getAssetNameMixName(name).value_or(std::string());
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

void CommonUtils::Log(std::string_view text) {
    engine::ScriptLog::info("{}{}", kLogPrefix, text);
}
void CommonUtils::LogWarning(std::string_view text) {
    engine::ScriptLog::warn("{}{}", kLogPrefix, text);
}
void CommonUtils::LogError(std::string_view text) {
    engine::ScriptLog::error("{}{}", kLogPrefix, text);
}

void CommonUtils::showLogWindow() {
    engine::Object* object = engine::Object::find("DebugToScreen");
    if (!object) {
        DebugToScreen::Init();
        return;
    }
    if (auto* overlay = object->getBehaviour<DebugToScreen>()) {
        overlay->showDebugBtn = !overlay->showDebugBtn;
    }
}

std::string CommonUtils::PrintPath(const engine::Object* object) {
    if (!object) return {};
    std::string path = object->name();
    for (const engine::Object* p = object->parent(); p && p->name() != "UI Root"; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

void CommonUtils::SetLayer(int layer, engine::Transform* transform, bool recursive) {
    if (!transform) return;
    engine::Object& object = transform->object();
    object.setLayer(layer);
    if (!recursive) return;
    for (engine::Object* child : object.children()) SetLayer(layer, &child->transform(), true);
}

void CommonUtils::SetEngineObjectActive(engine::Object* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

std::optional<script::ScriptArgs> CommonUtils::CallMethod(const std::string& moduleName,
                                                          const std::string& funcName,
                                                          const script::ScriptArgs& args) {
    return script::CSHelper::CallMethod(moduleName, funcName, args);
}

void CommonUtils::ClearMemory() {
    const TimeManager::Hooks hooks =
        engine::Runtime::tryCurrent() ? TimeManager::hooks() : TimeManager::Hooks{};
    if (hooks.freeUnusedMemory) {
        hooks.freeUnusedMemory();
    } else {
        ::malloc_trim(0);
    }
    if (hooks.unloadUnusedAssets) hooks.unloadUnusedAssets();
    script::CSHelper::scriptGC();
}

void CommonUtils::initPaths() {
    Paths& p = rawPaths();
    const auto& roots = engine::AppPaths::current();
    // The application data path is the package file's path; files inside the package are
    // addressed as "<package>!/assets/<name>".
    const std::string& app = roots.streamingAssetsPath();
    p.persistentDataPath = roots.persistentDataPath() + "/" + p.platformName + "/";
    p.persistentDataUrl = "file://" + p.persistentDataPath;
    p.streamingDataPath1 = app + "!assets/" + p.platformName + "/";
    p.streamingDataPath = app + "!/assets/" + p.platformName + "/";
    p.streamingDataUrl = "jar:file://" + p.streamingDataPath;
    p.streamingDataPathNoPlatform = app + "!/assets/";
    p.streamingDataUrlNoPlatform = "jar:file://" + p.streamingDataPathNoPlatform;
    p.ready = true;
    packageNamesChanged();
}

const std::string& CommonUtils::platformName() {
    return paths().platformName;
}
const std::string& CommonUtils::persistentDataPath() {
    return paths().persistentDataPath;
}
const std::string& CommonUtils::persistentDataUrl() {
    return paths().persistentDataUrl;
}
const std::string& CommonUtils::streamingDataPath1() {
    return paths().streamingDataPath1;
}
const std::string& CommonUtils::streamingDataPath() {
    return paths().streamingDataPath;
}
const std::string& CommonUtils::streamingDataUrl() {
    return paths().streamingDataUrl;
}
const std::string& CommonUtils::streamingDataPathNoPlatform() {
    return paths().streamingDataPathNoPlatform;
}
const std::string& CommonUtils::streamingDataUrlNoPlatform() {
    return paths().streamingDataUrlNoPlatform;
}
void CommonUtils::setPersistentDataPath(std::string v) {
    paths().persistentDataPath = std::move(v);
}
void CommonUtils::setPersistentDataUrl(std::string v) {
    paths().persistentDataUrl = std::move(v);
}
void CommonUtils::setStreamingDataPath1(std::string v) {
    paths().streamingDataPath1 = std::move(v);
}
void CommonUtils::setStreamingDataPath(std::string v) {
    paths().streamingDataPath = std::move(v);
}
void CommonUtils::setStreamingDataUrl(std::string v) {
    paths().streamingDataUrl = std::move(v);
}
void CommonUtils::setStreamingDataPathNoPlatform(std::string v) {
    paths().streamingDataPathNoPlatform = std::move(v);
}
void CommonUtils::setStreamingDataUrlNoPlatform(std::string v) {
    paths().streamingDataUrlNoPlatform = std::move(v);
}

std::string CommonUtils::GetAssetPath(const std::string& name) {
    const std::string plain = getRealAbName(name).value_or(std::string());
    const std::string key = persistentDataPath() + plain;
    auto& cache = filePathCache();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, engine::Files::exists(key)).first;
    return it->second ? key : GetMixPathInStreaming(name);
}

std::string CommonUtils::GetAssetUrl(const std::string& name) {
    const std::string plain = getRealAbName(name).value_or(std::string());
    const std::string key = persistentDataPath() + plain;
    auto& cache = filePathCache();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, engine::Files::exists(key)).first;
    return it->second ? persistentDataUrl() + plain : GetMixPathUrlInStreaming(name);
}

std::string CommonUtils::GetMixPathInStreaming(const std::string& name) {
    const std::string mix = mixed(name);
    if (mix != name) return streamingDataPathNoPlatform() + mix;
    // A scrambled name lies in the assets root too, not in the platform folder.
    return isScrambledName(name) ? streamingDataPathNoPlatform() + name
                                 : streamingDataPath() + name;
}

std::string CommonUtils::GetMixPathUrlInStreaming(const std::string& name) {
    const std::string mix = mixed(name);
    if (mix != name) return streamingDataUrlNoPlatform() + mix;
    return isScrambledName(name) ? streamingDataUrlNoPlatform() + name : streamingDataUrl() + name;
}

bool CommonUtils::isScrambledName(const std::string& name) {
    const auto& map = nameMap();
    return map && map->IsObfuscateAsset() && map->IsContainObuscateFile(name);
}

std::optional<std::string> CommonUtils::getAssetNameMixName(
    const std::optional<std::string>& name) {
    const auto& map = nameMap();
    if (!map || !map->IsObfuscateAsset()) return name;
    if (!name) {
        engine::Log::error("尝试获取不存在的assetbundle混淆名");
        return std::nullopt;
    }
    if (map->IsContainOriginalFile(*name)) return map->GetObuscateFilePath(*name, false);
    return name;
}

std::optional<std::string> CommonUtils::getRealAbName(const std::optional<std::string>& name) {
    const auto& map = nameMap();
    if (!map || !map->IsObfuscateAsset()) return name;
    if (!name) {
        engine::Log::error("尝试获取不存在的assetbundle名");
        return std::nullopt;
    }
    if (map->IsContainObuscateFile(*name)) return map->GetOriginalFliePath(*name, false);
    return name;
}

void CommonUtils::setPackageNameMap(std::shared_ptr<PackageNameMap> map) {
    nameMap() = std::move(map);
    packageNamesChanged();
}

std::uint64_t CommonUtils::packageNamesStamp() {
    return state().namesStamp;
}

void CommonUtils::packageNamesChanged() {
    ++state().namesStamp;
}

std::string CommonUtils::ParseAssetBundleName(std::string_view assetPath) {
    const auto slash = assetPath.rfind('/');
    if (slash == std::string_view::npos) {
        engine::ScriptLog::error("AssetPath Error:{}", assetPath);
        return {};
    }
    return mixed(toPackageName(assetPath.substr(0, slash)));
}

std::string CommonUtils::ParseAssetBundleName2(std::string_view path) {
    return mixed(toPackageName(path));
}

std::string CommonUtils::ParseLevelBundleName(std::string_view scenePath) {
    return mixed(toPackageName(scenePath) + "!scene");
}

std::string CommonUtils::ParseAssetName(std::string_view assetPath) {
    const auto slash = assetPath.rfind('/');
    if (slash == std::string_view::npos) {
        engine::ScriptLog::error("AssetPath Error:{}", assetPath);
        return {};
    }
    return std::string(assetPath.substr(slash + 1));
}

void CommonUtils::ClearFilePathCache() {
    filePathCache().clear();
}

bool CommonUtils::PathIsCached(const std::string& fullPath) {
    const auto& cache = filePathCache();
    const auto it = cache.find(fullPath);
    return it != cache.end() && it->second;
}

void CommonUtils::ClearPathCacheByAssetName(const std::string& name) {
    filePathCache().erase(persistentDataPath() + getRealAbName(name).value_or(std::string()));
}

std::string CommonUtils::md5(std::string_view text) {
    return engine::Files::md5Hex(text);
}

std::string CommonUtils::md5(const std::vector<std::uint8_t>& bytes) {
    return engine::Files::md5Hex(bytes.data(), bytes.size());
}

std::optional<std::string> CommonUtils::md5file(const std::string& path, std::string* error) {
    std::string cause;
    auto digest = engine::Files::md5File(path, &cause);
    if (!digest && error) *error = "md5file() fail, error:" + cause;
    return digest;
}

std::u16string CommonUtils::toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else {
            std::size_t need = 0;
            char32_t min = 0;
            if ((b & 0xE0) == 0xC0) {
                need = 1, cp = b & 0x1F, min = 0x80;
            } else if ((b & 0xF0) == 0xE0) {
                need = 2, cp = b & 0x0F, min = 0x800;
            } else if ((b & 0xF8) == 0xF0) {
                need = 3, cp = b & 0x07, min = 0x10000;
            }
            bool ok = need > 0;
            std::size_t k = 1;
            for (; ok && k <= need; ++k) {
                if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
            if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
            if (ok) {
                len = need + 1;
            } else {
                cp = 0xFFFD;
                len = std::max<std::size_t>(1, k);
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

std::string CommonUtils::fromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(units[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::optional<std::string> CommonUtils::XorEncrypt(std::string_view content, std::string_view key) {
    std::u16string units = toUtf16(content);
    return XorDecrypt(units, key);
}

std::optional<std::string> CommonUtils::XorDecrypt(std::u16string& units, std::string_view key) {
    const std::u16string k = toUtf16(key);
    if (k.empty()) return std::nullopt;
    for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= k[i % k.size()];
    return fromUtf16(units);
}

std::vector<std::uint8_t> CommonUtils::GetAssetBundleByte(const std::string& assetText) {
    const auto pieces = StringUtils::splitToStr(assetText, StringUtils::SEP_pound);
    if (pieces.size() == 2 && toUtf16(pieces[0]).size() == 9) {
        std::string plain;
        if (decipher()) {
            plain = decipher()(pieces[1], pieces[0]);
        } else {
            engine::Log::error("GetAssetBundleByte: no text cipher installed");
        }
        return std::vector<std::uint8_t>(plain.begin(), plain.end());
    }
    return std::vector<std::uint8_t>(assetText.begin(), assetText.end());
}

std::vector<std::uint8_t> CommonUtils::GetAssetBundleByte(const engine::TextAsset* asset) {
    return asset ? GetAssetBundleByte(asset->text()) : std::vector<std::uint8_t>();
}

void CommonUtils::setTextDecipher(TextDecipher d) {
    decipher() = std::move(d);
}

bool CommonUtils::hasTextDecipher() {
    return static_cast<bool>(decipher());
}

}  // namespace foundation
