#include "res/ResourceManager.h"

#include "engine/Files.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "foundation/Global.h"
#include "res/AssetBundleManager.h"
#include "res/ResPaths.h"

namespace {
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
    if (ResPaths::InDownloadCache(ResPaths::persistentDataPath() + real)) return scratch;
    return package;
}
}  // namespace

ResourceManager& ResourceManager::instance() {
    auto& slot = engine::Runtime::current().singleton<ResourceManagerSlot>();
    if (ResourceManager* r = slot.instance.get()) return *r;
    auto& r = foundation::Global::monoObject().addBehaviour<ResourceManager>();
    slot.instance = engine::Ref<ResourceManager>(&r);
    return r;
}

void ResourceManager::onUpdate() {
    if (AssetBundleManager::Update()) startRoutine(AssetBundleManager::DownloadResPackage());
}

std::shared_ptr<AssetBundleLoadManifestOperation> ResourceManager::Initialize() {
    return AssetBundleManager::Initialize();
}

std::shared_ptr<AssetBundleLoadAssetOperation> ResourceManager::LoadAsset(const std::string& path,
                                                                          engine::AssetType type) {
    return AssetBundleManager::LoadAssetAsync(cacheOrGiven(ResPaths::ParseAssetBundleName(path)),
                                              ResPaths::ParseAssetName(path), type);
}

engine::Routine ResourceManager::DoLoadAsset(std::string path, engine::AssetType type,
                                             AnyAssetCallBack callback, std::any param) {
    auto op = LoadAsset(path, type);
    co_await op;
    bool release = true;
    if (callback) release = callback(op->GetAsset(), std::move(param));
    if (release) UnLoadAsset(path);
}

engine::Routine ResourceManager::DoLoadAssetForLua(std::string path, engine::AssetType type,
                                                   onAssertFinishLoad callback) {
    auto op = LoadAsset(path, type);
    co_await op;
    if (callback) callback(op->GetAsset());
    UnLoadAsset(path);
}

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
    std::vector<engine::AssetPtr> loaded(paths->size());
    for (std::size_t i = 0; i < paths->size(); ++i) {
        auto op = ResourceManager::LoadAsset((*paths)[i], engine::AssetType::Object);
        co_await op;
        loaded[i] = op->GetAsset();
        ResourceManager::UnLoadAsset((*paths)[i]);
    }
    if (callback) callback(std::move(loaded), std::move(param));
}

}  // namespace

engine::Routine ResourceManager::DoLoadAssetQueue(std::optional<std::vector<std::string>> paths,
                                                  OnQueueComplete callback, std::any param) {
    return loadQueue(std::move(paths), std::move(callback), std::move(param));
}

void ResourceManager::LoadAssetQueue(SharedPaths paths, OnQueueComplete callback, std::any param) {
    instance().startRoutine(loadQueue(std::move(paths), std::move(callback), std::move(param)));
}

void ResourceManager::LoadLevel(const std::string& path, bool isAdditive,
                                OnLoadLevelFinishCallBack callback) {
    instance().startRoutine(DoLoadLevel(ResPaths::ParseLevelBundleName(path),
                                        ResPaths::ParseAssetName(path), isAdditive,
                                        std::move(callback)));
}

std::shared_ptr<AssetBundleLoadOperation> ResourceManager::LoadLevel(
    const std::string& path, bool isAdditive, std::function<void(float)> onProgress) {
    return AssetBundleManager::LoadLevelAsync(ResPaths::ParseLevelBundleName(path),
                                              ResPaths::ParseAssetName(path), isAdditive,
                                              std::move(onProgress));
}

engine::Routine ResourceManager::DoLoadLevel(std::string bundleName, std::string levelName,
                                             bool isAdditive, OnLoadLevelFinishCallBack callback) {
    auto op = AssetBundleManager::LoadLevelAsync(bundleName, levelName, isAdditive, nullptr);
    co_await op;
    if (callback) callback();
    AssetBundleManager::UnloadAssetBundle(bundleName, true);
}

std::shared_ptr<AssetBundleLoadAssetBundleOperation> ResourceManager::LoadAssetBundle(
    const std::string& assetBundleName) {
    return AssetBundleManager::LoadAssetBundleAsync(assetBundleName);
}

void ResourceManager::UnLoadAsset(const std::string& path) {
    AssetBundleManager::UnloadAssetBundle(cacheOrGiven(ResPaths::ParseAssetBundleName(path)),
                                          false);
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
    const auto at = root.rfind(ResPaths::kPlatformName);
    if (at != std::string::npos) root = root.substr(0, at);
    auto request = engine::WebRequest::get(root + path);
    co_await request;
    if (!request->hasError() && callback) callback(request->texture());
    request->dispose();
}

void ResourceManager::loadResFromResource(const std::string& path, onAssertFinishLoad callback) {
    instance().startRoutine(DoloadResFromResource(path, std::move(callback)));
}

engine::Routine ResourceManager::DoloadResFromResource(std::string path,
                                                       onAssertFinishLoad callback) {
    auto request = engine::Resources::LoadAsync(path);
    co_await request;
    if (callback) callback(request->asset());
}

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
    co_await engine::nextFrame();
    if (callback) callback(texture);
}

void ResourceManager::loadBinRes(const std::string& path, OnCompleteBytes callback,
                                 std::any param) {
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
        engine::Log::error("LoadData {} failed: {}", engine::HttpClient::addressForLog(url),
                           request->error());
    } else {
        bytes = request->bytes();
    }
    if (callback) callback(std::move(bytes), std::move(param));
    request->dispose();
}
