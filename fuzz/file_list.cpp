// The resource file list "files.txt" as the resource server sends it. Any bytes must read
// without fault; a list that reads keeps every entry under its name in line order, each name
// a safe relative path inside the cache, and every entry's digest in its set of digests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "boot/VersionManager.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto info = VersionManager::LoadResPackageList(text);
    if (!info) return 0;
    if (info->order.size() != info->files.size()) abort();
    std::set<std::string> seen;
    for (const std::string& name : info->order) {
        if (!seen.insert(name).second) abort();
        const auto it = info->files.find(name);
        if (it == info->files.end() || it->second.name != name) abort();
        if (!VersionManager::isSafeListedName(name) || !VersionManager::cachePathOf(name)) abort();
        if (info->digests.count(it->second.MD5) == 0) abort();
    }
    if (info->minVersion != info->curVersion) abort();
    // Comparing any two versions is antisymmetric.
    const int ab = VersionManager::CompareVersion(info->curVersion, info->appCheckVersion);
    const int ba = VersionManager::CompareVersion(info->appCheckVersion, info->curVersion);
    if (ab != -ba) abort();
    return 0;
}
