#include "res/ResPaths.h"

#include "foundation/CommonUtils.h"
#include "res/ObfuscateAssetsReader.h"

// The package names and roots come from CommonUtils; the scrambled-name map it consults is
// this layer's reader, installed on first use.
namespace ResPaths {
namespace {
using foundation::CommonUtils;

void ready() {
    ObfuscateAssetsReader::Init();
}
}  // namespace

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

bool IsCatalogueName(std::string_view name) {
    if (!name.empty() && name.front() == '/') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace ResPaths
