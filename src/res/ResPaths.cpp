/*
 * Resolves package names, paths and URLs by installing the scrambled-name map where it is needed
 * and then asking CommonUtils. An absent name result becomes the empty text. Two functions do
 * their own work: InDownloadCache remembers file checks for the length of a frame, and
 * IsCatalogueName judges a name by its characters alone.
 */
#include "res/ResPaths.h"

#include <cstdint>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/CommonUtils.h"
#include "res/ObfuscateAssetsReader.h"

// The package names and roots come from CommonUtils; the scrambled-name map it consults is
// this layer's reader, installed on first use.
namespace ResPaths {
namespace {
using foundation::CommonUtils;

// Cheap to repeat: after the first call it only finds the existing reader.
void ready() {
    ObfuscateAssetsReader::Init();
}

// What InDownloadCache found in this frame, while no file changed.
struct CacheFileChecks {
    std::int64_t frame = -1;
    std::uint64_t changes = 0;
    std::unordered_map<std::string, bool> present;
};
}  // namespace

bool InDownloadCache(const std::string& path) {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    // Without a runtime there is no place to keep answers, so the disk is asked directly.
    if (runtime == nullptr) return engine::Files::exists(path);
    auto& checks = runtime->singleton<CacheFileChecks>();
    const std::int64_t frame = runtime->time().frameCount();
    const std::uint64_t changes = engine::Files::changes();
    // A new frame or a moved change count empties the whole record, not just the entry for one
    // path.
    if (checks.frame != frame || checks.changes != changes) {
        checks.present.clear();
        checks.frame = frame;
        checks.changes = changes;
    }
    if (const auto it = checks.present.find(path); it != checks.present.end()) return it->second;
    const bool present = engine::Files::exists(path);
    // A missing file is remembered as well as a present one.
    checks.present.emplace(path, present);
    return present;
}

std::string persistentDataPath() {
    return CommonUtils::persistentDataPath();
}

std::string streamingDataUrl() {
    return CommonUtils::streamingDataUrl();
}

std::string getRealAbName(const std::string& name) {
    ready();
    return CommonUtils::getRealAbName(name).value_or(std::string());
}

// The result refers to one of the two arguments, so both must outlive its use; a temporary passed
// as `name` would leave it dangling. `scratch` is untouched when the name is plain.
const std::string& realAbName(const std::string& name, std::string& scratch) {
    ready();
    if (!CommonUtils::isScrambledName(name)) return name;
    scratch = CommonUtils::getRealAbName(name).value_or(std::string());
    return scratch;
}

std::string getAssetNameMixName(const std::string& name) {
    ready();
    return CommonUtils::getAssetNameMixName(name).value_or(std::string());
}

std::string GetAssetPath(const std::string& name) {
    ready();
    return CommonUtils::GetAssetPath(name);
}

std::string GetAssetUrl(const std::string& name) {
    ready();
    return CommonUtils::GetAssetUrl(name);
}

std::string inAppPackageFile(const std::string& name) {
    ready();
    const std::string mix = CommonUtils::getAssetNameMixName(name).value_or(std::string());
    if (mix != name) return mix;
    // With the map line "hero$x1", "hero" has already returned "x1" above, "x1" is kept as it is,
    // and an unmapped "tree" becomes "Android/tree".
    return CommonUtils::isScrambledName(name) ? name : std::string(kPlatformName) + "/" + name;
}

std::string inAppPackageUrl(const std::string& name) {
    ready();
    return CommonUtils::GetMixPathUrlInStreaming(name);
}

void ClearPathCacheByAssetName(const std::string& name) {
    ready();
    CommonUtils::ClearPathCacheByAssetName(name);
}

std::string ParseAssetBundleName(const std::string& path) {
    ready();
    return CommonUtils::ParseAssetBundleName(path);
}

std::string ParseLevelBundleName(const std::string& path) {
    ready();
    return CommonUtils::ParseLevelBundleName(path);
}

std::string ParseAssetName(const std::string& path) {
    return CommonUtils::ParseAssetName(path);
}

// The empty name is accepted, and ".." is refused even inside a name such as "a..b".
bool IsCatalogueName(std::string_view name) {
    if (!name.empty() && name.front() == '/') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        // Where char is signed, the bytes of UTF-8 text from 0x80 up would be negative and fall
        // below 0x20; the cast keeps such names acceptable.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace ResPaths
