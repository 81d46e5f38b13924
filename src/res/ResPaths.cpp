#include "res/ResPaths.h"

#include <map>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "res/ObfuscateAssetsReader.h"

namespace ResPaths {
namespace {

struct PathCache {
    std::map<std::string, bool> exists;
};

std::string appDataPath() {
    return engine::AppPaths::current().streamingAssetsPath();
}

std::string streamingDataPath() {
    return appDataPath() + "!/assets/" + kPlatformName + "/";
}

bool cachedExists(const std::string& path) {
    auto& cache = engine::Runtime::current().singleton<PathCache>().exists;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    const bool e = engine::Files::exists(path);
    cache.emplace(path, e);
    return e;
}

std::string mixPathInStreaming(const std::string& name, bool url) {
    const std::string mixed = getAssetNameMixName(name);
    const std::string prefix = url ? "jar:file://" : "";
    if (mixed == name) return prefix + streamingDataPath() + name;
    return prefix + appDataPath() + "!/assets/" + mixed;
}

}  // namespace

std::string persistentDataPath() {
    return engine::AppPaths::current().persistentDataPath() + "/" + kPlatformName + "/";
}

std::string streamingDataUrl() {
    return "jar:file://" + streamingDataPath();
}

std::string getRealAbName(const std::string& name) {
    return ObfuscateAssetsReader::Instance().GetOriginalFliePath(name, false);
}

std::string getAssetNameMixName(const std::string& name) {
    auto& reader = ObfuscateAssetsReader::Instance();
    if (!reader.IsObfuscateAsset()) return name;
    return reader.GetObuscateFilePath(name, false);
}

std::string GetAssetPath(const std::string& name) {
    const std::string key = persistentDataPath() + getRealAbName(name);
    if (cachedExists(key)) return key;
    return mixPathInStreaming(name, false);
}

std::string GetAssetUrl(const std::string& name) {
    const std::string real = getRealAbName(name);
    if (cachedExists(persistentDataPath() + real)) return "file://" + persistentDataPath() + real;
    return mixPathInStreaming(name, true);
}

void ClearPathCacheByAssetName(const std::string& name) {
    engine::Runtime::current().singleton<PathCache>().exists.erase(persistentDataPath() +
                                                                   getRealAbName(name));
}

}  // namespace ResPaths

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace ResPaths {
namespace {
std::string bundleForm(std::string s) {
    std::replace(s.begin(), s.end(), '/', '!');
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::string ParseAssetBundleName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        engine::ScriptLog::error("AssetPath Error:{}", path);
        return {};
    }
    return getAssetNameMixName(bundleForm(path.substr(0, slash)));
}

std::string ParseLevelBundleName(const std::string& path) {
    return getAssetNameMixName(bundleForm(path) + "!scene");
}

std::string ParseAssetName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        engine::ScriptLog::error("AssetPath Error:{}", path);
        return {};
    }
    return path.substr(slash + 1);
}

}  // namespace ResPaths
