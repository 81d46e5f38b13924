/*
 * Keeps reference-counted asset packages for the running engine and answers load requests for
 * assets, levels and whole packages. The async loads pick a variant, then count a package that is
 * open or opening, or else open it from the cache or the app, or queue it for download; the
 * manifest's dependencies take the same path. Update moves finished opens into the loaded list and
 * polls the pending operations, but does neither while the download queue holds entries; its true
 * result asks the caller to start DownloadResPackage. The manifest has to be set before anything
 * but the manifest package itself is loaded.
 */
#include "res/AssetBundleManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "boot/VarnothSDK.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "foundation/Global.h"
#include "res/ResPaths.h"

namespace {

constexpr const char* kNoManifest =
    "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";

// The class-wide state, one per runtime.
struct State {
    std::shared_ptr<const engine::Manifest> m_AssetBundleManifest;
    // The manifest's packages that carry a variant, in its order: every load asks for them.
    std::vector<std::string> m_VariantPackages;
    // In order of preference: the index of a variant here is its rank in chosenVariant, so the
    // first entry wins.
    std::vector<std::string> m_ActiveVariants;
    // GetLoadedAssetBundle looks here before it looks at the open packages, so an entry hides a
    // package that is open under the same key until UnloadAllAssetBundle clears the map.
    std::map<std::string, std::string> m_DownloadingErrors;
    // A count of zero is a legal state: the package was released without being unloaded and stays
    // open for the next load.
    std::map<std::string, LoadedAssetBundle> m_LoadedAssetBundles;
    // The names are stored after variant remapping, so they are the packages really loaded, not
    // necessarily those the manifest lists.
    std::map<std::string, std::vector<std::string>> m_Dependencies;
    std::map<std::string, DownloadingAssetBundle> m_DownloadingWWWs;
    // A std::list because Update walks it while operations may append to it: push_back leaves the
    // iterators valid.
    std::list<std::shared_ptr<AssetBundleLoadOperation>> m_InProgressOperations;
    std::vector<std::string> _keysToRemove;
    // Grows with each package queued and is not reduced as packages are fetched; ResetUpdate sets
    // it back to zero.
    float updateTotalSize = 0.0f;
    std::deque<ResPackage> _updateQueue;
    // Requests made for each queued package; the download files it with that count.
    std::map<std::string, int> queuedRequests;
    // True while a download routine is at work, which keeps Update from asking for a second one.
    bool NeedUpdate = false;
    // Moves on with every change of the lists above that could move a package or its count,
    // of the manifest, and with every poll of the operations (PackageTicket).
    std::uint64_t stamp = 0;
};

State& st() {
    return engine::Runtime::current().singleton<State>();
}

// Voids the tickets handed out so far. A ticket holds a raw pointer to a count inside a map entry,
// so any code that erases an entry must call this, or HoldAgain could write through a dangling
// pointer. A plain change of a count needs no call, since the ticket reads the live value.
void changed(State& s) {
    ++s.stamp;
}

bool showDownloadLog() {
    return foundation::Global::Instance().showDownloadLog;
}

void recordError(const std::string& key, const std::string& text) {
    // emplace keeps the first text recorded for a key; a later failure of the same package does
    // not replace it.
    st().m_DownloadingErrors.emplace(key, text);
}

// Lets two MD5 texts compare equal whatever the case of their hex digits. The lambda takes an
// unsigned char because std::tolower is undefined for negative values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether the manifest has variants of the name, among which a load chooses.
bool hasVariants(const std::string& assetBundleName);

}  // namespace

void AssetBundleManager::SetAssetBundleManifestObject(
    std::shared_ptr<const engine::Manifest> manifest) {
    auto& s = st();
    // Read before the move below, which leaves the parameter null. A null manifest empties the
    // list, so no variants of an earlier manifest linger.
    s.m_VariantPackages =
        manifest ? manifest->allPackagesWithVariant() : std::vector<std::string>{};
    s.m_AssetBundleManifest = std::move(manifest);
    changed(s);
}
std::shared_ptr<const engine::Manifest> AssetBundleManager::AssetBundleManifestObject() {
    return st().m_AssetBundleManifest;
}
// Handed out for writing. A change here needs no new stamp for a ticket's own package: a name that
// has variants gets no ticket that counts alone.
std::vector<std::string>& AssetBundleManager::ActiveVariants() {
    return st().m_ActiveVariants;
}
const std::map<std::string, std::string>& AssetBundleManager::DownloadingErrors() {
    return st().m_DownloadingErrors;
}
const std::map<std::string, LoadedAssetBundle>& AssetBundleManager::LoadedAssetBundles() {
    return st().m_LoadedAssetBundles;
}
const std::map<std::string, std::vector<std::string>>& AssetBundleManager::Dependencies() {
    return st().m_Dependencies;
}
const std::map<std::string, DownloadingAssetBundle>& AssetBundleManager::DownloadingWWWs() {
    return st().m_DownloadingWWWs;
}
std::size_t AssetBundleManager::InProgressOperationCount() {
    return st().m_InProgressOperations.size();
}
const std::deque<ResPackage>& AssetBundleManager::UpdateQueue() {
    return st()._updateQueue;
}
float AssetBundleManager::UpdateTotalSize() {
    return st().updateTotalSize;
}
bool AssetBundleManager::NeedUpdate() {
    return st().NeedUpdate;
}

// The key is looked up as given, without realAbName. Zero and -1 differ: zero is an open package
// that nothing holds, -1 one that is in neither map.
int AssetBundleManager::ReferenceCount(const std::string& key) {
    auto& s = st();
    if (auto it = s.m_LoadedAssetBundles.find(key); it != s.m_LoadedAssetBundles.end()) {
        return it->second.m_ReferencedCount;
    }
    if (auto it = s.m_DownloadingWWWs.find(key); it != s.m_DownloadingWWWs.end()) {
        return it->second.m_ReferencedCount;
    }
    return -1;
}

std::uint64_t AssetBundleManager::ListsStamp() {
    return st().stamp;
}

PackageTicket AssetBundleManager::TicketOf(const std::string& assetBundleName) {
    auto& s = st();
    PackageTicket ticket;
    ticket.stamp = s.stamp;
    // Declared before key and kept as long, because the reference that realAbName returns may
    // refer to it.
    std::string scratch;
    const std::string& key = ResPaths::realAbName(assetBundleName, scratch);
    if (auto it = s.m_LoadedAssetBundles.find(key); it != s.m_LoadedAssetBundles.end()) {
        // The pointer stays good while the map entry exists, as std::map does not move its nodes;
        // the stamp tells when the entry may be gone.
        ticket.count = &it->second.m_ReferencedCount;
        ticket.open = true;
    } else if (auto in = s.m_DownloadingWWWs.find(key); in != s.m_DownloadingWWWs.end()) {
        ticket.count = &in->second.m_ReferencedCount;
    }
    // Mirrors LoadAssetBundle: with the dependencies recorded it skips LoadDependencies, and with
    // none listed LoadDependencies returns at once, so just the count would change. hasVariants is
    // asked rather than chosenVariant, which can log a warning.
    ticket.countsAlone =
        ticket.count != nullptr && s.m_AssetBundleManifest && !hasVariants(assetBundleName) &&
        (s.m_Dependencies.count(key) != 0 || s.m_AssetBundleManifest->dependenciesOf(key).empty());
    return ticket;
}

bool AssetBundleManager::HoldAgain(const PackageTicket& ticket) {
    // The stamp has to be compared before the count is read, since the entry it points to may have
    // been erased after the stamp moved. countsAlone implies that the pointer is not null.
    if (ticket.stamp != st().stamp || !ticket.countsAlone) return false;
    if (ticket.open && *ticket.count == 0) return false;
    ++*ticket.count;
    return true;
}

bool AssetBundleManager::ReleaseAgain(const PackageTicket& ticket) {
    if (ticket.stamp != st().stamp || ticket.count == nullptr) return false;
    // A release looks among the open packages only.
    if (!ticket.open) return true;
    // At one, the release would bring the count to zero and give back the dependencies too, which
    // takes a full UnloadAssetBundle. So a count of 2 becomes 1 with true, while a count of 1
    // stays as it is with false.
    if (*ticket.count <= 1) return false;
    --*ticket.count;
    return true;
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize() {
    std::string name = ResPaths::kPlatformName;
    // The plain platform name is used when the cache has a file of that name; otherwise the mixed
    // name is requested, which the load may then find elsewhere.
    if (!engine::Files::exists(ResPaths::persistentDataPath() + name)) {
        name = ResPaths::getAssetNameMixName(name);
    }
    // The true flag skips the manifest check, which would refuse this load because the manifest is
    // what it fetches. It also skips the dependencies, which only the manifest could list.
    LoadAssetBundle(name, true);
    auto op = std::make_shared<AssetBundleLoadManifestOperation>(name, "AssetBundleManifest",
                                                                 engine::AssetType::Manifest);
    st().m_InProgressOperations.push_back(op);
    return op;
}

void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName,
                                         bool isLoadingAssetBundleManifest) {
    auto& s = st();
    if (!isLoadingAssetBundleManifest && !s.m_AssetBundleManifest) {
        engine::ScriptLog::error("{}", kNoManifest);
        return;
    }
    std::string scratch;
    const std::string& key = ResPaths::realAbName(assetBundleName, scratch);
    // True means the package was already open or in flight and was just counted; false means a
    // first request, whether it was opened, queued or refused.
    const bool processed = LoadAssetBundleInternal(assetBundleName, false);
    if (isLoadingAssetBundleManifest) return;
    // Also a package opened so far only as another's dependency: its own request records
    // and counts its dependencies, so that they stay while it is held.
    if (!processed || !s.m_Dependencies.count(key)) LoadDependencies(assetBundleName);
}

void AssetBundleManager::Refuse(const std::string& key, const std::string& text) {
    // Recorded so that the operations waiting for the package end with it.
    recordError(key, text);
}

// Returns false on success as well as on failure. LoadAssetBundleInternal passes it on as "not
// counted before", and that makes LoadAssetBundle go on to the dependencies; the failure itself
// travels through the recorded error.
bool AssetBundleManager::OpenPackage(const std::string& key, const std::string& name,
                                     const std::string& pathOrUrl) {
    auto request = engine::Package::openFromFileAsync(pathOrUrl);
    if (!request) {
        engine::Log::error("AssetBundleCreateRequest Failed:{}", name);
        engine::Log::error("AssetBundleCreateRequest abcr null:{}", name);
        Refuse(key, "AssetBundleCreateRequest Failed:" + name);
        return false;
    }
    auto& s = st();
    // The new entry starts with a count of one, which stands for the request that caused this
    // open.
    s.m_DownloadingWWWs.emplace(key, DownloadingAssetBundle(std::move(request)));
    changed(s);
    return false;
}

// Tries the sources in a fixed order: open package, open in flight, cached file, package inside
// the app, download queue. Maps of packages use key, while the state table, the app paths and the
// server list use the name as given. Returns true only for the first two, where nothing new was
// started.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName,
                                                 bool /*isLoadingAssetBundleManifest*/) {
    auto& s = st();
    const std::string& name = assetBundleName;
    std::string scratch;
    const std::string& key = ResPaths::realAbName(name, scratch);
    if (auto it = s.m_LoadedAssetBundles.find(key); it != s.m_LoadedAssetBundles.end()) {
        // The old value is tested, so the branch runs just on the step from 0 to 1. With "hero" at
        // 0 and its dependency "common" held twice by others, a load makes them 1 and 3; without
        // the branch a later release of "hero" would take a reference from "common" that it never
        // had.
        if (it->second.m_ReferencedCount++ == 0) {
            // Held again after its count fell to zero: its dependencies, given back then,
            // are counted again.
            if (auto deps = s.m_Dependencies.find(key); deps != s.m_Dependencies.end()) {
                const auto list = deps->second;
                for (const auto& d : list) {
                    LoadAssetBundleInternal(ResPaths::getAssetNameMixName(d), false);
                }
            }
        }
        return true;
    }
    if (auto it = s.m_DownloadingWWWs.find(key); it != s.m_DownloadingWWWs.end()) {
        // Update carries this count over when the open ends, so three loads made meanwhile give an
        // open package with a count of three.
        it->second.m_ReferencedCount++;
        return true;
    }
    const std::string path = ResPaths::GetAssetPath(key);
    if (showDownloadLog()) engine::Log::info("LoadAssetBundleInternal path = {}", path);

    // The state table is shared with the resource check and the downloader: read what is
    // needed of it under its lock.
    bool noStates = true;
    bool inApp = false;
    {
        std::lock_guard lock(VersionManager::resourceStateLock());
        const auto& states = VersionManager::resourceStateList();
        noStates = states.empty();
        const auto it = states.find(name);
        // Only the APP state matters here. A package listed with another state and absent from the
        // cache goes on to the download queue, because the app is probed directly only while the
        // table is empty.
        inApp = it != states.end() && it->second.state == ResourceState::APP;
    }
    if (engine::Files::exists(path)) {
        const auto& cover = VersionManager::coverCheckVersionInfo();
        const auto& app = VersionManager::appVersionInfo();
        // A cached file is passed over when the state table is empty and the cover version ranks
        // below the app's: the app's own package is taken instead. This branch does not fall back
        // to the cached file; a package that the app lacks is refused.
        if (cover && noStates && app &&
            VersionManager::CompareVersion(cover->curVersion, app->curVersion) < 0) {
            if (varnothsdk::VarnothSDK::getInstance().CheckFileExistInAsset(
                    ResPaths::inAppPackageFile(name))) {
                return OpenPackage(key, name, ResPaths::inAppPackageUrl(name));
            }
            engine::Log::error("AssetBundleCreateRequest Failed:{}", name);
            engine::Log::error("AssetBundleCreateRequest abcr null:{}", name);
            Refuse(key, "AssetBundleCreateRequest Failed:" + name);
            return false;
        }
        return OpenPackage(key, name, path);
    }
    if (inApp) {
        if (showDownloadLog()) {
            engine::Log::info("----缓存里没有  resourceStateList里状态为APP  assetBundleName：{}",
                              name);
        }
        return OpenPackage(key, name, ResPaths::inAppPackageUrl(name));
    }
    // With an empty state table nothing says where the package lives, so the app is asked for the
    // file itself.
    if (noStates && varnothsdk::VarnothSDK::getInstance().CheckFileExistInAsset(
                        ResPaths::inAppPackageFile(name))) {
        if (showDownloadLog()) {
            engine::Log::info(
                "----缓存里没有  resourceStateList还是空的   APP里有  assetBundleName：{}", name);
        }
        return OpenPackage(key, name, ResPaths::inAppPackageUrl(name));
    }
    if (showDownloadLog()) engine::Log::info("----需要去server下载  assetBundleName：{}", name);
    bool queued = false;
    if (auto it = s.queuedRequests.find(name); it != s.queuedRequests.end()) {
        // Queued already: count the request, fetch the package once.
        it->second++;
        queued = true;
    } else if (const auto& server = VersionManager::serverVersion()) {
        // The list is searched by the entry's own name, not by its map key, and stops at the first
        // match so that the package is queued once.
        for (const auto& [entryKey, entry] : server->files) {
            if (entry.name != name) continue;
            s._updateQueue.push_back(entry);
            s.updateTotalSize += static_cast<float>(entry.size);
            // Counts this request. Two more before the fetch make it 3, and the package is then
            // opened with three references after a single download.
            s.queuedRequests[name] = 1;
            queued = true;
            break;
        }
    }
    engine::Log::error("AssetBundleCreateRequest abcr null:{}", name);
    // A queued package gets no recorded error: GetLoadedAssetBundle would report it at once and
    // end the operations that should wait for the download.
    if (!queued) Refuse(key, "AssetBundleCreateRequest abcr null:" + name);
    return false;
}

void AssetBundleManager::LoadDependencies(const std::string& assetBundleName) {
    auto& s = st();
    if (!s.m_AssetBundleManifest) {
        engine::ScriptLog::error("{}", kNoManifest);
        return;
    }
    std::string scratch;
    const std::string& key = ResPaths::realAbName(assetBundleName, scratch);
    const std::vector<std::string>& listed = s.m_AssetBundleManifest->dependenciesOf(key);
    // Nothing is recorded for a package without dependencies, so a missing entry in m_Dependencies
    // can mean "none" as well as "not asked for yet".
    if (listed.empty()) return;
    std::vector<std::string> deps;
    deps.reserve(listed.size());
    // Remapped before recording, because readiness checks and releases later look these names up
    // directly as keys; a change of the active variants in between must not make them release
    // another package.
    for (const auto& d : listed) deps.push_back(RemapVariantName(d));
    s.m_Dependencies.emplace(key, deps);
    changed(s);
    // Goes one level deep: LoadAssetBundleInternal does not read the manifest, so exactly the
    // packages listed for this key are counted.
    for (const auto& d : deps) LoadAssetBundleInternal(ResPaths::getAssetNameMixName(d), false);
}

namespace {

// The part of a package name that its variants share.
std::string_view variantBase(std::string_view name) {
    // Cuts at the first dot: "ui.hd" gives "ui". Without a dot, find returns npos and substr keeps
    // the whole name.
    return name.substr(0, name.find('.'));
}

// The package a load of that name takes among the manifest's variants, or none when the name
// stands as given.
const std::string* chosenVariant(const std::string& assetBundleName) {
    // The result points into m_VariantPackages and is good until the next manifest is set. Names
    // are matched by base, so a request that already carries a variant is chosen anew: "ui.sd" can
    // yield "ui.hd".
    auto& s = st();
    if (!s.m_AssetBundleManifest || s.m_VariantPackages.empty()) return nullptr;
    const std::string_view base = variantBase(assetBundleName);
    // INT_MAX means no candidate at all and INT_MAX - 1 a candidate whose variant is not active; a
    // real index ranks before both.
    int best = INT_MAX;
    const std::string* chosen = nullptr;
    for (const std::string& c : s.m_VariantPackages) {
        const std::string_view candidate = c;
        const auto dot = candidate.find('.');
        if (variantBase(candidate) != base) continue;
        const std::string_view variant =
            dot == std::string_view::npos ? std::string_view() : candidate.substr(dot + 1);
        auto at = std::find(s.m_ActiveVariants.begin(), s.m_ActiveVariants.end(), variant);
        const int rank = at == s.m_ActiveVariants.end()
                             ? INT_MAX - 1
                             : static_cast<int>(at - s.m_ActiveVariants.begin());
        // Strictly less, so the first of equal candidates stays. With active variants "hd", "sd"
        // and packages "ui.sd", "ui.hd", the first is taken at rank 1 and then replaced at rank 0;
        // with no active match both rank INT_MAX - 1 and "ui.sd" stays.
        if (rank < best) {
            best = rank;
            chosen = &c;
        }
    }
    // Reached only when some candidate was taken, so chosen is not null here.
    if (best == INT_MAX - 1) {
        engine::ScriptLog::warn(
            "Ambigious asset bundle variant chosen because there was no matching active "
            "variant: {}",
            *chosen);
    }
    return chosen;
}

bool hasVariants(const std::string& assetBundleName) {
    const std::string_view base = variantBase(assetBundleName);
    const auto& variants = st().m_VariantPackages;
    return std::any_of(variants.begin(), variants.end(),
                       [&](const std::string& c) { return variantBase(c) == base; });
}

}  // namespace

std::string AssetBundleManager::RemapVariantName(const std::string& assetBundleName) {
    const std::string* chosen = chosenVariant(assetBundleName);
    return chosen ? *chosen : assetBundleName;
}

// Three outcomes: a pointer when the package and its recorded dependencies are open, null with
// error set when one of them failed, and null with error untouched while something is still
// missing. The error is not cleared here, so the caller passes an empty one. No reference is
// added, and the pointer is good until the package is taken out of the list.
LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                            std::optional<std::string>& error) {
    // Asked every frame by each waiting operation: a plain name is looked up as it stands.
    auto& s = st();
    std::string scratch;
    const std::string& key = ResPaths::realAbName(assetBundleName, scratch);
    if (auto e = s.m_DownloadingErrors.find(key); e != s.m_DownloadingErrors.end()) {
        error = e->second;
        return nullptr;
    }
    auto it = s.m_LoadedAssetBundles.find(key);
    if (it == s.m_LoadedAssetBundles.end()) return nullptr;
    auto deps = s.m_Dependencies.find(key);
    // No recorded list: the package is ready by itself.
    if (deps == s.m_Dependencies.end()) return &it->second;
    for (const auto& d : deps->second) {
        // A failed dependency fails the whole package, which would otherwise wait for it without
        // end.
        if (auto e = s.m_DownloadingErrors.find(d); e != s.m_DownloadingErrors.end()) {
            error = e->second;
            return nullptr;
        }
        if (!s.m_LoadedAssetBundles.count(d)) return nullptr;
    }
    return &it->second;
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(
    std::string assetBundleName, std::string assetName, engine::AssetType type) {
    // Most names have no variant: the name given is the one loaded, not a copy of it.
    if (const std::string* chosen = chosenVariant(assetBundleName)) assetBundleName = *chosen;
    // Has to come before the name is moved into the operation below.
    LoadAssetBundle(assetBundleName, false);
    auto op = std::make_shared<AssetBundleLoadAssetOperationFull>(std::move(assetBundleName),
                                                                  std::move(assetName), type);
    st().m_InProgressOperations.push_back(op);
    return op;
}

std::shared_ptr<AssetBundleLoadOperation> AssetBundleManager::LoadLevelAsync(
    const std::string& assetBundleName, const std::string& levelName, bool isAdditive,
    ProgressCallback onProgress) {
    // The load and the operation get the same remapped name, so the operation waits for the very
    // package that was counted.
    const std::string mapped = RemapVariantName(assetBundleName);
    LoadAssetBundle(mapped, false);
    auto op = std::make_shared<AssetBundleLoadLevelOperation>(mapped, levelName, isAdditive,
                                                              std::move(onProgress));
    st().m_InProgressOperations.push_back(op);
    return op;
}

std::shared_ptr<AssetBundleLoadAssetBundleOperation> AssetBundleManager::LoadAssetBundleAsync(
    const std::string& assetBundleName) {
    engine::ScriptLog::info("LoadAssetBundleAsync assetBundleName:{}", assetBundleName);
    const std::string mapped = RemapVariantName(assetBundleName);
    LoadAssetBundle(mapped, false);
    auto op = std::make_shared<AssetBundleLoadAssetBundleOperation>(mapped);
    st().m_InProgressOperations.push_back(op);
    return op;
}

// A package with a recorded dependency list holds one reference of each listed package
// exactly while its own count is above zero.
void AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName,
                                                   bool isUnload) {
    auto& s = st();
    std::string scratch;
    const std::string& name = ResPaths::realAbName(assetBundleName, scratch);
    auto it = s.m_LoadedAssetBundles.find(name);
    // A package that is still in flight is not in this map, so releasing it changes nothing.
    if (it == s.m_LoadedAssetBundles.end()) return;
    // Tells a count that falls to zero now from one found at zero. Say "hero" and its dependency
    // "common" are both at 1. Unloading "hero" with isUnload false brings both to 0 and leaves
    // them open with the list kept. A second call with isUnload true finds held false, closes
    // "hero", drops the list and closes "common" too.
    const bool held = it->second.m_ReferencedCount > 0;
    if (held) it->second.m_ReferencedCount--;
    // Still referenced: neither the package nor its dependencies are touched.
    if (it->second.m_ReferencedCount != 0) return;
    // Its own copy: the name given may be one that the release takes out of the lists.
    const std::string key = name;
    if (isUnload) {
        if (it->second.m_AssetBundle) it->second.m_AssetBundle->unload(false);
        s.m_LoadedAssetBundles.erase(it);
        changed(s);
    }
    if (held) {
        UnloadDependencies(key, isUnload);
    } else if (isUnload) {
        // Found at zero (its dependencies gave their references back then): the release
        // unloads the dependencies that nothing holds either.
        auto deps = s.m_Dependencies.find(key);
        if (deps == s.m_Dependencies.end()) return;
        // Copied because the erase destroys the list that the loop walks.
        const auto list = deps->second;
        s.m_Dependencies.erase(deps);
        changed(s);
        for (const auto& d : list) {
            auto dep = s.m_LoadedAssetBundles.find(d);
            // A dependency above zero is held by someone else. Releasing it here would take that
            // holder's reference, since this package gave its own back earlier.
            if (dep != s.m_LoadedAssetBundles.end() && dep->second.m_ReferencedCount == 0) {
                UnloadAssetBundleInternal(d, true);
            }
        }
    }
}

void AssetBundleManager::UnloadDependencies(const std::string& assetBundleName, bool isUnload) {
    auto& s = st();
    std::string scratch;
    const std::string& key = ResPaths::realAbName(assetBundleName, scratch);
    auto deps = s.m_Dependencies.find(key);
    if (deps == s.m_Dependencies.end()) return;
    const auto list = deps->second;
    // Without isUnload the list stays, because LoadAssetBundleInternal needs it to count the
    // dependencies again when the package is next held.
    if (isUnload) {
        s.m_Dependencies.erase(deps);
        changed(s);
    }
    // Each dependency loses one reference, and one that reaches zero releases its own recorded
    // dependencies in turn.
    for (const auto& d : list) UnloadAssetBundleInternal(d, isUnload);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName, bool isUnload) {
    UnloadAssetBundleInternal(assetBundleName, isUnload);
}

void AssetBundleManager::UnloadAllAssetBundle() {
    auto& s = st();
    std::vector<std::string> keys;
    // The keys are copied first because an unload erases entries, possibly those of dependencies
    // further on. A key that is gone by its turn is simply ignored.
    for (const auto& [k, v] : s.m_LoadedAssetBundles) keys.push_back(k);
    for (const auto& k : keys) UnloadAssetBundle(k, true);
    // Without this an old error would keep answering for its package even after a later open
    // succeeded.
    s.m_DownloadingErrors.clear();
}

bool AssetBundleManager::Update() {
    auto& s = st();
    // A poll: what was asked before it is answered by it, what is asked after it waits.
    changed(s);
    // With packages queued, no finished open is collected and no operation polled in this call.
    // True is returned only until the routine sets NeedUpdate. Once the last entry is popped the
    // queue is empty, so polling resumes while that package is still downloading.
    if (!s._updateQueue.empty()) return !s.NeedUpdate;
    for (auto& [key, downloading] : s.m_DownloadingWWWs) {
        if (!downloading._abcr || !downloading._abcr->isDone()) continue;
        if (!downloading._abcr->package()) {
            if (!s.m_DownloadingErrors.count(key)) {
                s.m_DownloadingErrors.emplace(key,
                                              fmt::format("{} is not a valid asset bundle.", key));
            }
        } else if (!s.m_LoadedAssetBundles.count(key)) {
            // The references gathered during the open become those of the open package.
            s.m_LoadedAssetBundles.emplace(key, LoadedAssetBundle(downloading._abcr->package(),
                                                                  downloading.m_ReferencedCount));
        }
        if (std::find(s._keysToRemove.begin(), s._keysToRemove.end(), key) ==
            s._keysToRemove.end()) {
            // Only noted here, as erasing from the map inside its own range loop would invalidate
            // the loop's iterator.
            s._keysToRemove.push_back(key);
        }
    }
    for (const auto& key : s._keysToRemove) s.m_DownloadingWWWs.erase(key);
    // Runs after the finished opens are filed, so an operation sees a package in the same call
    // that completed it. One appended during the walk lands at the end of the list and is polled
    // in this pass too.
    for (auto it = s.m_InProgressOperations.begin(); it != s.m_InProgressOperations.end();) {
        // Hold the operation: its Update may reach back into this list.
        auto op = *it;
        // False means the operation is finished and leaves the list.
        if (!op->Update()) {
            it = s.m_InProgressOperations.erase(it);
        } else {
            ++it;
        }
    }
    s._keysToRemove.clear();
    // A second move, so that a request made during the poll does not share its stamp with one made
    // after it.
    changed(s);
    return false;
}

// Leaves the queue alone: if entries remain, the next Update returns true again and a new routine
// can take them.
void AssetBundleManager::ResetUpdate() {
    auto& s = st();
    s.NeedUpdate = false;
    s.updateTotalSize = 0.0f;
}

bool AssetBundleManager::IsSafePackageName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Turns down names that begin with a drive, such as "c:".
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is noticed. For "a/" the second pass starts
    // at 2, equal to the size, and finds an empty segment, so the name is refused; for "a/b" start
    // ends at 4 and the name is accepted.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool AssetBundleManager::CreateFile(const std::string& fileName,
                                    const std::vector<std::uint8_t>& bytes) {
    if (!IsSafePackageName(fileName)) {
        engine::Log::error("CreateFile refused the name {}", fileName);
        return false;
    }
    const std::string path = ResPaths::persistentDataPath() + fileName;
    std::string error;
    const auto slash = path.find_last_of('/');
    // The package name may contain folders, so they are made first. If that fails the write is
    // skipped, and error holds the text of the step that failed.
    if (!engine::Files::createDirectories(path.substr(0, slash), &error) ||
        !engine::Files::writeAllAtomic(path, bytes, &error)) {
        engine::Log::error("{}", error);
        return false;
    }
    return true;
}

engine::Routine AssetBundleManager::DownloadResPackage() {
    co_await engine::endOfFrame();
    st().NeedUpdate = true;
    // The queue is read afresh on each pass, so packages queued while a download was waiting are
    // fetched by this same routine.
    while (!st()._updateQueue.empty()) {
        // Copied, because pop_front destroys the element.
        const ResPackage entry = st()._updateQueue.front();
        st()._updateQueue.pop_front();
        int requests = 1;
        if (auto q = st().queuedRequests.find(entry.name); q != st().queuedRequests.end()) {
            // At least one, so that the package is not opened with a count that nobody holds.
            requests = std::max(1, q->second);
            st().queuedRequests.erase(q);
        }
        const std::string url = foundation::Global::resServerUrl() + entry.name;
        auto fail = [&](const std::string& why) {
            st().m_DownloadingErrors.emplace(
                entry.name,
                fmt::format("Failed downloading bundle {} from {}: {}", entry.name, url, why));
        };
        if (!IsSafePackageName(entry.name)) {
            fail("refused package name");
            // A refused name costs just this package; the routine goes on with the next one,
            // unlike after a failed download.
            continue;
        }
        const std::string cached = ResPaths::persistentDataPath() + entry.name;
        if (engine::Files::exists(cached)) {
            // Fetched meanwhile: open what is there.
            auto request = engine::Package::openFromFileAsync(cached);
            if (request && request->package()) {
                st().m_LoadedAssetBundles.emplace(entry.name,
                                                  LoadedAssetBundle(request->package(), requests));
                changed(st());
            } else {
                fail("the cached file is no valid package");
            }
            continue;
        }
        int retries = kDownloadRetries;
        std::vector<std::uint8_t> bytes;
        bool ok = false;
        while (true) {
            auto request = engine::WebRequest::get(url);
            while (!request->isDone()) co_await engine::endOfFrame();
            std::string why = request->error();
            // The digest is compared only when the transfer reported no error. A mismatch becomes
            // an error text of its own and is retried like a failed transfer.
            if (why.empty() &&
                lower(engine::Files::md5Hex(request->bytes().data(), request->bytes().size())) !=
                    lower(entry.MD5)) {
                why = fmt::format("MD5 mismatch, expected {}", entry.MD5);
            }
            if (why.empty()) {
                bytes = request->bytes();
                ok = true;
                break;
            }
            // Tested before the decrement: retries runs 3, 2, 1, 0, which makes four requests, and
            // just the last failure is recorded.
            if (retries == 0) {
                fail(why);
                break;
            }
            --retries;
        }
        // Gives up the whole run, not only this package, which has already left the queue. The
        // reset lets the next Update ask for a new routine if other entries are waiting.
        if (!ok) {
            ResetUpdate();
            co_return;
        }
        // The state becomes Local only when the file was really written. After a failed write the
        // package is still opened from memory below, but the table keeps its old state.
        if (CreateFile(entry.name, bytes)) {
            std::lock_guard lock(VersionManager::resourceStateLock());
            auto& states = VersionManager::resourceStateList();
            if (auto it = states.find(entry.name); it != states.end())
                it->second.state = ResourceState::Local;
            ResPaths::ClearPathCacheByAssetName(entry.name);
        }
        // Has to follow CreateFile, since the move gives the bytes away.
        auto request = engine::Package::openFromMemoryAsync(std::move(bytes), entry.name);
        if (request->package()) {
            // The open package starts with the references of all requests counted while it was
            // queued.
            st().m_LoadedAssetBundles.emplace(entry.name,
                                              LoadedAssetBundle(request->package(), requests));
            changed(st());
        } else {
            st().m_DownloadingErrors.emplace(
                entry.name, fmt::format("{} is not a valid asset bundle.", entry.name));
        }
    }
    ResetUpdate();
    co_await engine::nextFrame();
}
