#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/VersionManager.h"
#include "engine/Asset.h"
#include "engine/Package.h"
#include "engine/Routine.h"
#include "res/AssetBundleLoadOperation.h"

// An open package with its count of references.
struct LoadedAssetBundle {
    LoadedAssetBundle(std::shared_ptr<engine::Package> assetBundle, int referencedCount)
        : m_AssetBundle(std::move(assetBundle)), m_ReferencedCount(referencedCount) {}
    std::shared_ptr<engine::Package> m_AssetBundle;
    int m_ReferencedCount;
};

// An open still in flight.
struct DownloadingAssetBundle {
    explicit DownloadingAssetBundle(std::shared_ptr<engine::PackageOpenRequest> abcr)
        : _abcr(std::move(abcr)) {}
    int m_ReferencedCount = 1;
    std::shared_ptr<engine::PackageOpenRequest> _abcr;
};

// Where a package request found the package's count, so that the same request made again
// while nothing moved in the package lists (AssetBundleManager::ListsStamp) counts it, or
// gives it back, without finding it again.
struct PackageTicket {
    std::uint64_t stamp = 0;
    // The count of the open package, or of the open in flight; none when it is neither.
    int* count = nullptr;
    // An open package, not one in flight.
    bool open = false;
    // Whether a load of the package would only count it: the manifest is there, no variant
    // is to be chosen, and the package's dependencies are recorded or it has none.
    bool countsAlone = false;
};

// The process's set of asset packages: the manifest, the open packages with their reference
// counts, the opens in flight, the errors recorded per package, the pending load operations
// and the queue of packages to fetch from the resource server. All state is class-wide and
// lives in the current engine runtime; everything runs on the main thread.
//
// Sound behaviour kept beyond the plain rules (docs/packages.md, "Reference counts"):
// a package's dependencies are released only when its own count reaches zero and it is
// released, and its dependency list is kept until then; a package is queued for download
// once; every refusal records an error text under the package key so that the operations
// waiting for it end; downloads are checked against their MD5 and written atomically.
class AssetBundleManager {
public:
    using ProgressCallback = std::function<void(float)>;

    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize();
    static void LoadAssetBundle(const std::string& assetBundleName,
                                bool isLoadingAssetBundleManifest = false);
    static bool LoadAssetBundleInternal(const std::string& assetBundleName,
                                        bool isLoadingAssetBundleManifest);
    static void LoadDependencies(const std::string& assetBundleName);
    static std::string RemapVariantName(const std::string& assetBundleName);
    static LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName,
                                                   std::optional<std::string>& error);

    // Takes its names by value: a caller that has made them for the request hands them on.
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(
        std::string assetBundleName, std::string assetName, engine::AssetType type);
    static std::shared_ptr<AssetBundleLoadOperation> LoadLevelAsync(
        const std::string& assetBundleName, const std::string& levelName, bool isAdditive,
        ProgressCallback onProgress);
    static std::shared_ptr<AssetBundleLoadAssetBundleOperation> LoadAssetBundleAsync(
        const std::string& assetBundleName);

    static void UnloadAssetBundle(const std::string& assetBundleName, bool isUnload);
    static void UnloadAllAssetBundle();

    // Per-frame step; true tells the caller to start the download routine.
    static bool Update();

    // The download routine of packages missing from both places.
    static engine::Routine DownloadResPackage();
    static void ResetUpdate();
    static bool CreateFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
    // The name rule for downloads: a relative path of non-empty segments, none of them "."
    // or "..", without "\\". Anything else would leave the download cache.
    static bool IsSafePackageName(const std::string& name);

    // Tries a download takes before its error is recorded (the first and three retries).
    static constexpr int kDownloadRetries = 3;

    // Read access for the rest of the program and for tests.
    static void SetAssetBundleManifestObject(std::shared_ptr<const engine::Manifest> manifest);
    static std::shared_ptr<const engine::Manifest> AssetBundleManifestObject();
    static std::vector<std::string>& ActiveVariants();
    static const std::map<std::string, std::string>& DownloadingErrors();
    static const std::map<std::string, LoadedAssetBundle>& LoadedAssetBundles();
    static const std::map<std::string, std::vector<std::string>>& Dependencies();
    static const std::map<std::string, DownloadingAssetBundle>& DownloadingWWWs();
    static std::size_t InProgressOperationCount();
    static const std::deque<ResPackage>& UpdateQueue();
    static float UpdateTotalSize();
    static bool NeedUpdate();
    // Count of references of a package key, -1 when it is neither open nor opening.
    static int ReferenceCount(const std::string& key);

    // Moves on with every poll of the operations and every change of the package lists that
    // could move a package or its count (an open, a release that takes a package out, the
    // dependencies recorded or dropped, the manifest). Operations made between two moves are
    // polled together and give the same answers for the same names.
    static std::uint64_t ListsStamp();
    // The ticket of a package as the lists stand now (`assetBundleName` as LoadAssetBundle
    // takes it).
    static PackageTicket TicketOf(const std::string& assetBundleName);
    // LoadAssetBundle of the ticket's package again, when that would only count it: the
    // stamp holds, it counts alone and is in flight or held (held again after its count fell
    // to zero, its dependencies would be counted again). False, and nothing done, otherwise.
    static bool HoldAgain(const PackageTicket& ticket);
    // UnloadAssetBundle(name, false) of the ticket's package again, when that would do no
    // more than take one count off (or nothing, for an open in flight): the stamp holds and
    // the package is held more than once. False, and nothing done, otherwise.
    static bool ReleaseAgain(const PackageTicket& ticket);

private:
    static void UnloadAssetBundleInternal(const std::string& assetBundleName, bool isUnload);
    static void UnloadDependencies(const std::string& assetBundleName, bool isUnload);
    static bool OpenPackage(const std::string& key, const std::string& name,
                            const std::string& pathOrUrl);
    static void Refuse(const std::string& key, const std::string& text);
};
