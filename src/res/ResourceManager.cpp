/*
 * Runs asset, scene, texture and byte loads as routines and pairs package loads with their
 * releases. A path is split by ResPaths into package and asset name, AssetBundleManager supplies
 * an operation, and the routine waits for it, calls back and gives the package count back.
 * loadOrRepeat and releaseOrRepeat shorten this for repeats within a frame, using the records that
 * repeats() drops as soon as one of its stamps moves. The package manager is polled from onUpdate,
 * and the callback entry points start their routines on the singleton, so they need a current
 * Runtime.
 */
#include "res/ResourceManager.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "res/AssetBundleManager.h"
#include "res/ResPaths.h"

namespace {
// Keeps a Ref and not the object itself, which belongs to the engine object it was added to.
struct ResourceManagerSlot {
    engine::Ref<ResourceManager> instance;
};

// The download-cache name of a package when its plain name's file lies there, else the
// name as given (possibly scrambled; the package manager maps it to the same key).
std::string cacheOrGiven(std::string package) {
    std::string scratch;
    const std::string& real = ResPaths::realAbName(package, scratch);
    // A plain name is both: its file need not be looked for.
    if (real == package) return package;
    // `real` refers to `scratch` whenever it differs from the package, so returning `scratch`
    // returns the plain name. With "hero$x1" in the map, "x1" becomes "hero" if that file is in
    // the download cache and stays "x1" otherwise.
    if (ResPaths::InDownloadCache(ResPaths::persistentDataPath() + real)) return scratch;
    return package;
}

// The loads and releases the loading routines made since the package lists last moved (by a
// poll, an open, a release that closed a package...), in this frame, with the files and the
// package names as they were. Actors of one model ask for the same paths one after another:
// a repeat is given the operation the first load made, which the same poll answers as it
// would have answered the repeat's own, and counts the package once more as its own load
// would have; a repeated release gives its count back. Either only where that is all the
// repeat would do.
struct Repeats {
    struct Load {
        std::string path;
        engine::AssetType type;
        // Held by the routines that wait for it, not by this record.
        std::weak_ptr<AssetBundleLoadAssetOperation> op;
        // Handed back to the package manager to count the package once more; the manager may
        // refuse it.
        PackageTicket ticket;
    };
    struct Release {
        std::string path;
        PackageTicket ticket;
    };
    // The four stamps under which both lists below were recorded. One that differs makes all the
    // records stale.
    std::uint64_t lists = 0;
    std::int64_t frame = -1;
    std::uint64_t files = 0;
    std::uint64_t names = 0;
    std::vector<Load> loads;
    std::vector<Release> releases;
};

// The repeats that still hold.
Repeats& repeats() {
    engine::Runtime& runtime = engine::Runtime::current();
    auto& r = runtime.singleton<Repeats>();
    const std::uint64_t lists = AssetBundleManager::ListsStamp();
    const std::int64_t frame = runtime.time().frameCount();
    const std::uint64_t files = engine::Files::changes();
    const std::uint64_t names = foundation::CommonUtils::packageNamesStamp();
    // The stamps are taken over together with the clearing, so records added next belong to the
    // current state.
    if (r.lists != lists || r.frame != frame || r.files != files || r.names != names) {
        r.loads.clear();
        r.releases.clear();
        r.lists = lists;
        r.frame = frame;
        r.files = files;
        r.names = names;
    }
    return r;
}

// Requests a routine of this manager waits for and reads the asset of: a load made anew or
// the repeat of one.
std::shared_ptr<AssetBundleLoadAssetOperation> loadOrRepeat(const std::string& path,
                                                            engine::AssetType type) {
    // The type is part of the match: the same path asked for as Texture and as Object needs two
    // operations.
    const auto same = [&](const Repeats::Load& l) { return l.type == type && l.path == path; };
    {
        // The block keeps this reference and its iterator from reaching past the load below, which
        // can move the package lists and so empty the record.
        auto& loads = repeats().loads;
        const auto it = std::find_if(loads.begin(), loads.end(), same);
        if (it != loads.end()) {
            auto op = it->op.lock();
            // The operation is locked before the count is taken. If its waiters have let it go,
            // HoldAgain is not called, and no count is left without a routine to release it. A
            // refused ticket falls through to an ordinary load.
            if (op && AssetBundleManager::HoldAgain(it->ticket)) return op;
        }
    }
    std::string package = cacheOrGiven(ResPaths::ParseAssetBundleName(path));
    std::string asset = ResPaths::ParseAssetName(path);
    // A path without a package or an asset name is reported on every request.
    const bool repeatable = !package.empty() && !asset.empty();
    // Both names are moved away here. That is why `repeatable` is worked out beforehand and the
    // ticket below takes the package name from the operation.
    auto op = AssetBundleManager::LoadAssetAsync(std::move(package), std::move(asset), type);
    if (!repeatable) return op;
    // Taken as the lists stand after the load, which may have opened the package.
    const PackageTicket ticket = AssetBundleManager::TicketOf(op->m_AssetBundleName);
    // Fetched anew: if the load moved the lists, this call drops the older records and takes the
    // new stamps before the entry is stored.
    auto& loads = repeats().loads;
    const auto it = std::find_if(loads.begin(), loads.end(), same);
    // An entry for the same path and type is replaced whatever the new ticket says, so its old
    // operation is not handed out again. A new entry is added only for a ticket that counts alone.
    if (it != loads.end()) {
        *it = {path, type, op, ticket};
    } else if (ticket.countsAlone) {
        loads.push_back({path, type, op, ticket});
    }
    return op;
}

// A release made anew or the repeat of one.
void releaseOrRepeat(const std::string& path) {
    const auto same = [&](const Repeats::Release& r) { return r.path == path; };
    {
        auto& releases = repeats().releases;
        const auto it = std::find_if(releases.begin(), releases.end(), same);
        // A refused ticket falls through to the full release, so one call gives back one count
        // either way.
        if (it != releases.end() && AssetBundleManager::ReleaseAgain(it->ticket)) return;
    }
    const std::string package = cacheOrGiven(ResPaths::ParseAssetBundleName(path));
    AssetBundleManager::UnloadAssetBundle(package, false);
    // No record is kept for a path without a package name, so the next request parses it again and
    // logs its error again.
    if (package.empty()) return;
    // Taken after the release, which may have closed the package. A ticket without a count is not
    // recorded as a new entry, though it does replace the ticket of an existing one.
    const PackageTicket ticket = AssetBundleManager::TicketOf(package);
    auto& releases = repeats().releases;
    const auto it = std::find_if(releases.begin(), releases.end(), same);
    if (it != releases.end()) {
        it->ticket = ticket;
    } else if (ticket.count != nullptr) {
        releases.push_back({path, ticket});
    }
}
}  // namespace

ResourceManager& ResourceManager::instance() {
    auto& slot = engine::Runtime::current().singleton<ResourceManagerSlot>();
    // When the Ref no longer yields an object, a fresh manager is added and remembered in its
    // place. Its template members start out null.
    if (ResourceManager* r = slot.instance.get()) return *r;
    auto& r = foundation::Global::monoObject().addBehaviour<ResourceManager>();
    slot.instance = engine::Ref<ResourceManager>(&r);
    return r;
}

// Polling happens here and nowhere else in this class. A true result from Update starts the
// download as a routine on this object.
void ResourceManager::onUpdate() {
    if (AssetBundleManager::Update()) startRoutine(AssetBundleManager::DownloadResPackage());
}

std::shared_ptr<AssetBundleLoadManifestOperation> ResourceManager::Initialize() {
    return AssetBundleManager::Initialize();
}

// Goes straight to the package manager, without the repeat records. The operation belongs to the
// caller, who gives the count back through UnLoadAsset with the same path.
std::shared_ptr<AssetBundleLoadAssetOperation> ResourceManager::LoadAsset(const std::string& path,
                                                                          engine::AssetType type) {
    return AssetBundleManager::LoadAssetAsync(cacheOrGiven(ResPaths::ParseAssetBundleName(path)),
                                              ResPaths::ParseAssetName(path), type);
}

// The arguments are taken by value, as in the other routines here: the routine is still running
// after the call that started it has returned, and a reference to the caller's string would
// dangle.
engine::Routine ResourceManager::DoLoadAsset(std::string path, engine::AssetType type,
                                             AnyAssetCallBack callback, std::any param) {
    auto op = loadOrRepeat(path, type);
    co_await op;
    // Without a callback the package is released. A callback that returns false keeps the count,
    // and its owner must call UnLoadAsset for the path later.
    bool release = true;
    if (callback) release = callback(op->GetAsset(), std::move(param));
    if (release) releaseOrRepeat(path);
}

engine::Routine ResourceManager::DoLoadAssetForLua(std::string path, engine::AssetType type,
                                                   onAssertFinishLoad callback) {
    auto op = loadOrRepeat(path, type);
    co_await op;
    // The callback has no say in the release, which follows once it returns.
    if (callback) callback(op->GetAsset());
    releaseOrRepeat(path);
}

// No list and an empty list differ: the first calls back with nothing, the second with an empty
// vector.
void ResourceManager::LoadAssetQueue(std::optional<std::vector<std::string>> paths,
                                     OnQueueComplete callback, std::any param) {
    instance().startRoutine(
        DoLoadAssetQueue(std::move(paths), std::move(callback), std::move(param)));
}

namespace {

// The queue's routine over paths held either way: each asset in turn, then the callback.
template <class Paths>
engine::Routine loadQueue(Paths paths, ResourceManager::OnQueueComplete callback, std::any param) {
    if (!paths) {
        if (callback) callback(std::nullopt, std::move(param));
        co_return;
    }
    // Sized up front so that result i belongs to path i, even where a load gives no asset.
    std::vector<engine::AssetPtr> loaded(paths->size());
    // Strictly one at a time: a package's count is given back before the next path is asked for.
    // By the time the callback runs, the queue holds only the assets, not the packages.
    for (std::size_t i = 0; i < paths->size(); ++i) {
        auto op = loadOrRepeat((*paths)[i], engine::AssetType::Object);
        co_await op;
        loaded[i] = op->GetAsset();
        releaseOrRepeat((*paths)[i]);
    }
    if (callback) callback(std::move(loaded), std::move(param));
}

}  // namespace

// Not a coroutine itself; it hands back the routine that loadQueue makes.
engine::Routine ResourceManager::DoLoadAssetQueue(std::optional<std::vector<std::string>> paths,
                                                  OnQueueComplete callback, std::any param) {
    return loadQueue(std::move(paths), std::move(callback), std::move(param));
}

void ResourceManager::LoadAssetQueue(SharedPaths paths, OnQueueComplete callback, std::any param) {
    instance().startRoutine(loadQueue(std::move(paths), std::move(callback), std::move(param)));
}

// The path is split here, before the routine starts, so DoLoadLevel receives a package name and a
// level name.
void ResourceManager::LoadLevel(const std::string& path, bool isAdditive,
                                OnLoadLevelFinishCallBack callback) {
    instance().startRoutine(DoLoadLevel(ResPaths::ParseLevelBundleName(path),
                                        ResPaths::ParseAssetName(path), isAdditive,
                                        std::move(callback)));
}

// No release follows in this form, unlike in DoLoadLevel, which unloads the package after its
// callback.
std::shared_ptr<AssetBundleLoadOperation> ResourceManager::LoadLevel(
    const std::string& path, bool isAdditive, std::function<void(float)> onProgress) {
    return AssetBundleManager::LoadLevelAsync(ResPaths::ParseLevelBundleName(path),
                                              ResPaths::ParseAssetName(path), isAdditive,
                                              std::move(onProgress));
}

engine::Routine ResourceManager::DoLoadLevel(std::string bundleName, std::string levelName,
                                             bool isAdditive, OnLoadLevelFinishCallBack callback) {
    // The names are passed without moving because bundleName is needed again for the release after
    // the wait.
    auto op = AssetBundleManager::LoadLevelAsync(bundleName, levelName, isAdditive, nullptr);
    co_await op;
    if (callback) callback();
    AssetBundleManager::UnloadAssetBundle(bundleName, true);
}

std::shared_ptr<AssetBundleLoadAssetBundleOperation> ResourceManager::LoadAssetBundle(
    const std::string& assetBundleName) {
    return AssetBundleManager::LoadAssetBundleAsync(assetBundleName);
}

// Takes an asset path and finds the package itself, whereas UnloadAssetBundle below expects a
// package name.
void ResourceManager::UnLoadAsset(const std::string& path) {
    releaseOrRepeat(path);
}

void ResourceManager::UnloadAssetBundle(const std::string& assetBundleName) {
    AssetBundleManager::UnloadAssetBundle(assetBundleName, true);
}

engine::Routine ResourceManager::PreLoad() {
    if (originalActorTemplate) {
        engine::ScriptLog::info("----resourceManager    PreLoad    originalActorPrefab is ready");
        co_return;
    }
    {
        // LoadAsset is used directly, so each load here needs its own UnLoadAsset. The asset is
        // read before that release, and the member then holds it. If null comes back the member
        // stays null, and a later PreLoad tries this path again.
        auto op = LoadAsset(originalActorTemplatePath, engine::AssetType::Template);
        co_await op;
        originalActorTemplate = op->GetAsset<engine::ObjectTemplate>();
        UnLoadAsset(originalActorTemplatePath);
    }
    if (originalDialogueTemplate) {
        engine::ScriptLog::info(
            "----resourceManager    PreLoad    originalDialoguePrefab is ready");
        co_return;
    }
    auto op = LoadAsset(originalDialogueTemplatePath, engine::AssetType::Template);
    co_await op;
    originalDialogueTemplate = op->GetAsset<engine::ObjectTemplate>();
    UnLoadAsset(originalDialogueTemplatePath);
    engine::ScriptLog::info("----resourceManager    PreLoad finish");
}

void ResourceManager::loadLogo(const std::string& path, onAssertFinishLoad callback) {
    instance().startRoutine(DoLoadLogoForLua(path, std::move(callback)));
}

engine::Routine ResourceManager::DoLoadLogoForLua(std::string path, onAssertFinishLoad callback) {
    std::string root = ResPaths::streamingDataUrl();
    // Cuts the platform folder off, so ".../assets/Android/" becomes ".../assets/" and `path`
    // counts from the assets folder. The search runs from the end because the application's own
    // path may contain the same word.
    const auto at = root.rfind(ResPaths::kPlatformName);
    if (at != std::string::npos) root = root.substr(0, at);
    auto request = engine::WebRequest::get(root + path);
    co_await request;
    // On failure the callback is not called at all, unlike in LoadData, which reports failure with
    // no bytes.
    if (!request->hasError() && callback) callback(request->texture());
    request->dispose();
}

void ResourceManager::loadResFromResource(const std::string& path, onAssertFinishLoad callback) {
    instance().startRoutine(DoloadResFromResource(path, std::move(callback)));
}

// No package is involved, so nothing is released afterwards.
engine::Routine ResourceManager::DoloadResFromResource(std::string path,
                                                       onAssertFinishLoad callback) {
    auto request = engine::Resources::LoadAsync(path);
    co_await request;
    if (callback) callback(request->asset());
}

// Reads the file within the call. A missing or unreadable file gives null.
std::shared_ptr<engine::Texture> ResourceManager::loadTextureFromByte(const std::string& filePath) {
    if (!engine::Files::exists(filePath)) return nullptr;
    auto bytes = engine::Files::readAllBytes(filePath);
    if (!bytes) return nullptr;
    return engine::Texture::fromImageBytes(filePath, *bytes);
}

void ResourceManager::loadTextureFromByteAsync(const std::string& filePath,
                                               onAssertFinishLoad callback) {
    instance().startRoutine(DoloadTextureFromByte(filePath, std::move(callback)));
}

engine::Routine ResourceManager::DoloadTextureFromByte(std::string path,
                                                       onAssertFinishLoad callback) {
    auto texture = loadTextureFromByte(path);
    // The file has already been read and turned into a texture; the wait only moves the callback
    // to a later frame, so it does not run inside the call that started the routine.
    co_await engine::nextFrame();
    if (callback) callback(texture);
}

void ResourceManager::loadBinRes(const std::string& path, OnCompleteBytes callback,
                                 std::any param) {
    // The path is resolved to a download-cache or in-package URL at the time of the call. The two
    // functions below take a finished URL.
    instance().startRoutine(
        LoadData(ResPaths::GetAssetUrl(path), std::move(callback), std::move(param)));
}

void ResourceManager::loadBinResAbsolutely(const std::string& url, OnCompleteBytes callback,
                                           std::any param) {
    instance().startRoutine(LoadData(url, std::move(callback), std::move(param)));
}

void ResourceManager::downloadBinRes(const std::string& url, OnCompleteBytes callback,
                                     std::any param) {
    instance().startRoutine(LoadData(url, std::move(callback), std::move(param)));
}

engine::Routine ResourceManager::LoadData(std::string url, OnCompleteBytes callback,
                                          std::any param) {
    auto request = engine::WebRequest::get(url);
    co_await request;
    // A failed request hands on no bytes.
    std::optional<std::vector<std::uint8_t>> bytes;
    if (request->hasError()) {
        // The address goes through addressForLog and is not written as given.
        engine::Log::error("LoadData {} failed: {}", engine::HttpClient::addressForLog(url),
                           request->error());
    } else {
        bytes = request->bytes();
    }
    // Called on success and on failure alike, and before the request is disposed of.
    if (callback) callback(std::move(bytes), std::move(param));
    request->dispose();
}
