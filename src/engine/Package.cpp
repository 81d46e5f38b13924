/*
 * Opens asset packages from a path, a URL or bytes in memory and hands out their assets by name
 * and type. Opened packages are noted in a process-wide registry of weak pointers, which
 * findLoaded searches in opening order before it falls back to Resources. The Async functions do
 * their work before they return, so a request is already filled in when the caller gets it.
 */
#include "engine/Package.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/PackageFile.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Weak pointers: the registry keeps no package open, so callers must hold the shared_ptr for
// findLoaded to see it.
std::vector<std::weak_ptr<Package>>& registry() {
    static std::vector<std::weak_ptr<Package>> packages;
    return packages;
}

// Drops packages that are gone or unloaded; remove_if keeps the rest in opening order.
void prune() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [](const std::weak_ptr<Package>& p) {
                               auto s = p.lock();
                               return !s || !s->isLoaded();
                           }),
            r.end());
}

bool startsWith(const std::string& s, std::string_view prefix) {
    // compare clamps the length to the string's own, so a string shorter than the prefix simply
    // differs.
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    // Only a regular file (or a link to one) holds a package.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Files::readAllBytes(path);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> localPathOf(const std::string& pathOrUrl) {
    std::string path;
    if (startsWith(pathOrUrl, "jar:file://")) {
        path = pathOrUrl.substr(11);
    } else if (startsWith(pathOrUrl, "file://")) {
        path = pathOrUrl.substr(7);
    } else if (pathOrUrl.find("://") != std::string::npos) {
        return std::nullopt;
    } else {
        path = pathOrUrl;
    }
    for (std::string_view marker : {std::string_view("!/assets/"), std::string_view("!assets/")}) {
        const auto at = path.find(marker);
        if (at != std::string::npos) {
            return AppPaths::current().streamingAssetsPath() + "/" +
                   path.substr(at + marker.size());
        }
    }
    return path;
}

Package::Package(std::string name) : name_(std::move(name)) {}

Package::~Package() = default;

// Returns null when the location is not local or the file can't be read. Contents that don't parse
// give a request without a package, holding the parser's error.
std::shared_ptr<PackageOpenRequest> Package::openFromFileAsync(const std::string& pathOrUrl) {
    auto path = localPathOf(pathOrUrl);
    if (!path) return nullptr;
    auto bytes = readFile(*path);
    if (!bytes) return nullptr;
    return openFromMemoryAsync(std::move(*bytes), baseName(*path));
}

std::shared_ptr<PackageOpenRequest> Package::openFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                 std::string name) {
    auto request = std::make_shared<PackageOpenRequest>();
    auto file = PackageFile::parse(bytes, &request->error_);
    if (!file) return request;
    auto package = std::make_shared<Package>(std::move(name));
    for (auto& asset : file->assets) package->assets_.emplace(asset->name(), std::move(asset));
    prune();
    registry().push_back(package);
    request->package_ = std::move(package);
    return request;
}

std::shared_ptr<AssetLoadRequest> Package::loadAssetAsync(const std::string& assetName,
                                                          AssetType type) const {
    auto request = std::make_shared<AssetLoadRequest>();
    request->asset_ = loadAsset(assetName, type);
    return request;
}

// An unloaded package, an unknown name and an asset of another type all give null alike.
AssetPtr Package::loadAsset(const std::string& assetName, AssetType type) const {
    if (!loaded_) return nullptr;
    auto it = assets_.find(assetName);
    if (it == assets_.end() || !it->second->isA(type)) return nullptr;
    return it->second;
}

std::vector<std::string> Package::assetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, asset] : assets_) names.push_back(name);
    return names;
}

bool Package::contains(const std::string& assetName) const {
    return loaded_ && assets_.count(assetName) > 0;
}

void Package::unload(bool /*unloadAllLoadedObjects*/) {
    // Assets are shared: what callers hold stays valid either way; the package lets go.
    assets_.clear();
    // Must precede prune, which drops this package from the registry only once it no longer counts
    // as loaded.
    loaded_ = false;
    prune();
}

AssetPtr Package::findLoaded(const std::string& assetName, AssetType type) {
    // The list holds shared pointers, so the packages outlive the search. If two hold a matching
    // asset, the one opened first wins.
    for (const auto& p : openPackages())
        if (auto a = p->loadAsset(assetName, type)) return a;
    // The lookup takes only a name, so the type is checked here.
    if (auto a = Resources::LoadAsync(assetName)->asset(); a && a->isA(type)) return a;
    return nullptr;
}

std::vector<std::shared_ptr<Package>> Package::openPackages() {
    prune();
    std::vector<std::shared_ptr<Package>> out;
    for (const auto& p : registry()) {
        if (auto s = p.lock()) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace engine
