/*
 * Offers loading in three shapes: an operation the caller waits for, a callback served by a
 * routine on the singleton, or the unstarted routine itself. The templates turn a C++ asset class
 * into an engine::AssetType and wrap typed callbacks, so that one untyped routine serves every
 * class. The asset callback forms give the package count back themselves, subject to the
 * callback's answer where it has one; after an operation from LoadAsset the caller does so through
 * UnLoadAsset. PreLoad fills the two template members that the getters hand out.
 */
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "res/AssetBundleLoadOperation.h"

// The asset type a C++ asset class stands for in a load.
template <class T>
constexpr engine::AssetType assetTypeOf() {
    // Only exact types match. A const-qualified or derived class falls through to Object:
    // assetTypeOf<const engine::Texture>() gives Object, not Texture.
    if constexpr (std::is_same_v<T, engine::TextAsset>)
        return engine::AssetType::Text;
    else if constexpr (std::is_same_v<T, engine::ObjectTemplate>)
        return engine::AssetType::Template;
    else if constexpr (std::is_same_v<T, engine::Atlas>)
        return engine::AssetType::Atlas;
    else if constexpr (std::is_same_v<T, engine::Texture>)
        return engine::AssetType::Texture;
    else if constexpr (std::is_same_v<T, engine::AudioClip>)
        return engine::AssetType::AudioClip;
    else if constexpr (std::is_same_v<T, engine::SceneAsset>)
        return engine::AssetType::Scene;
    else if constexpr (std::is_same_v<T, engine::Manifest>)
        return engine::AssetType::Manifest;
    else
        return engine::AssetType::Object;
}

// The face of asset loading: asset paths become package and asset names, loads run as
// routines on the manager's own engine object, results go to completion callbacks, and the
// package reference is dropped afterwards. Its per-frame step drives the asset package
// manager and starts the download of missing packages.
class ResourceManager : public engine::Behaviour {
public:
    using onAssertFinishLoad = std::function<void(engine::AssetPtr)>;
    // Returns true to have the package released and false to keep its count, which then has to be
    // given back with UnLoadAsset. The asset is null when the load failed or gave an object of
    // another class.
    template <class T>
    using OnLoadAssetFinishCallBack = std::function<bool(std::shared_ptr<const T>, std::any)>;
    using OnQueueComplete =
        std::function<void(std::optional<std::vector<engine::AssetPtr>>, std::any)>;
    using OnCompleteBytes = std::function<void(std::optional<std::vector<std::uint8_t>>, std::any)>;
    using OnLoadLevelFinishCallBack = std::function<void()>;

    // Folder prefixes, to which a name is added directly: with "hero" this one gives
    // "external_res/characters/model/hero". The folders also become part of the package name, with
    // "!" for "/", so changing a prefix changes which package is asked for.
    static constexpr const char* CHARACTER_MODEL_URL = "external_res/characters/model/";
    static constexpr const char* CHARACTER_TEXTURE_URL = "external_res/characters/texture/";
    static constexpr const char* CHARACTER_CTRL_URL = "external_res/characters/ctrl/";
    static constexpr const char* SCENE_TEMPLATE_URL = "external_res/scene/prefabs/";
    static constexpr const char* SCENE_MODEL_URL = "external_res/scene/models/";
    static constexpr const char* SCENE_TEXTURE_URL = "external_res/scene/textures/";
    static constexpr const char* SCENE_LIGHTMAP_URL = "external_res/scene/lightmaps/";
    // A subfolder of CHARACTER_MODEL_URL, so a change to that prefix has to be repeated here.
    static constexpr const char* SCENE_LOOT_URL = "external_res/characters/model/items/";
    static constexpr const char* SCENE_DOOR_URL = "external_res/effects/prefabs/scenes_eff/";
    // The same folder as EFFECT_URL, spelled out separately; changing one leaves the other as it
    // was.
    static constexpr const char* SCENE_BUFF_URL = "external_res/effects/prefabs/";
    static constexpr const char* EFFECT_URL = "external_res/effects/prefabs/";
    static constexpr const char* EFFECT_TEX_URL = "external_res/effects/commonTex/";
    static constexpr const char* SOUND_URL = "external_res/sounds/";
    // No closing "/": callers add what follows.
    static constexpr const char* SOUND_MUSIC_URL = "external_res/sounds/music";
    static constexpr const char* SKILL_CFG_URL = "external_res/config/skill/";
    static constexpr const char* CFG_URL = "external_res/config/batch/";
    static constexpr const char* TPL_DATA_URL = "external_res/tpl_data/";
    // This path and the next are complete asset paths, used by PreLoad as they stand.
    static constexpr const char* originalActorTemplatePath =
        "external_res/common/prefab/originalActorGo";
    static constexpr const char* originalDialogueTemplatePath =
        "external_res/ui/prefab/LoginDialogue/Dialogue";

    // The singleton, attached to the persistent engine object on first use.
    static ResourceManager& instance();

    // Does not touch the singleton itself, while the polling in onUpdate needs instance() to have
    // been called.
    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize();

    // The caller waits for the operation, reads its asset and then calls UnLoadAsset with the same
    // path, once per load.
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAsset(const std::string& path,
                                                                    engine::AssetType type);
    template <class T>
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAsset(const std::string& path) {
        return LoadAsset(path, assetTypeOf<T>());
    }
    template <class T>
    static void LoadAsset(const std::string& path, OnLoadAssetFinishCallBack<T> callback,
                          std::any param) {
        // T is used twice: assetTypeOf picks what is requested, and erase adds the cast that gives
        // the callback its typed pointer.
        instance().startRoutine(
            DoLoadAsset(path, assetTypeOf<T>(), erase<T>(std::move(callback)), std::move(param)));
    }
    template <class T>
    static void loadAssetWithCallback(const std::string& path, onAssertFinishLoad callback) {
        // For callbacks that take the untyped asset and return nothing: the package is released as
        // soon as the callback is done, so it cannot be kept by this way.
        instance().startRoutine(DoLoadAssetForLua(path, assetTypeOf<T>(), std::move(callback)));
    }
    static void LoadAssetQueue(std::optional<std::vector<std::string>> paths,
                               OnQueueComplete callback, std::any param);
    // The same over paths the caller keeps too (none: the callback gets nothing): they are
    // read as the queue goes and must not change while it runs.
    using SharedPaths = std::shared_ptr<const std::vector<std::string>>;
    static void LoadAssetQueue(SharedPaths paths, OnQueueComplete callback, std::any param);
    static void LoadLevel(const std::string& path, bool isAdditive,
                          OnLoadLevelFinishCallBack callback);
    // Differs from the overload above only in its last argument, so a null literal there would be
    // ambiguous between the two function types.
    static std::shared_ptr<AssetBundleLoadOperation> LoadLevel(
        const std::string& path, bool isAdditive, std::function<void(float)> onProgress);
    static std::shared_ptr<AssetBundleLoadAssetBundleOperation> LoadAssetBundle(
        const std::string& assetBundleName);
    // Expects the asset path that was loaded, not a package name.
    static void UnLoadAsset(const std::string& path);
    // Expects a package name, as LoadAssetBundle does.
    static void UnloadAssetBundle(const std::string& assetBundleName);

    // Not static, because it writes the members of the object it is called on. That object must
    // outlive the routine.
    engine::Routine PreLoad();
    // Null until PreLoad has loaded the template, so callers have to check.
    std::shared_ptr<const engine::ObjectTemplate> GetOriginalActorTemplate() const {
        return originalActorTemplate;
    }
    std::shared_ptr<const engine::ObjectTemplate> GetOriginalDialogueTemplate() const {
        return originalDialogueTemplate;
    }

    // The path counts from the application package's assets folder, outside the platform folder.
    // The callback is left out when the request fails.
    static void loadLogo(const std::string& path, onAssertFinishLoad callback);
    static void loadResFromResource(const std::string& path, onAssertFinishLoad callback);
    static void loadTextureFromByteAsync(const std::string& filePath, onAssertFinishLoad callback);
    static std::shared_ptr<engine::Texture> loadTextureFromByte(const std::string& filePath);
    // Takes a package name to be resolved by ResPaths, whereas the two functions after it use the
    // URL as given.
    static void loadBinRes(const std::string& path, OnCompleteBytes callback, std::any param);
    static void loadBinResAbsolutely(const std::string& url, OnCompleteBytes callback,
                                     std::any param);
    static void downloadBinRes(const std::string& url, OnCompleteBytes callback, std::any param);

    // The routines behind the operations above, unstarted.
    // The callback gets the asset, or nothing on failure; it returns whether to release.
    using AnyAssetCallBack = std::function<bool(engine::AssetPtr, std::any)>;
    static engine::Routine DoLoadAsset(std::string path, engine::AssetType type,
                                       AnyAssetCallBack callback, std::any param);
    template <class T>
    static AnyAssetCallBack erase(OnLoadAssetFinishCallBack<T> callback) {
        // An empty callback stays empty, so DoLoadAsset sees that there is none and releases the
        // package. Wrapped in the lambda it would look set, and calling it would throw
        // std::bad_function_call.
        if (!callback) return nullptr;
        return [cb = std::move(callback)](engine::AssetPtr asset, std::any param) {
            // An asset of another class becomes null here. The callback still runs, and its answer
            // still decides the release.
            return cb(std::dynamic_pointer_cast<const T>(std::move(asset)), std::move(param));
        };
    }
    static engine::Routine DoLoadAssetForLua(std::string path, engine::AssetType type,
                                             onAssertFinishLoad callback);
    static engine::Routine DoLoadAssetQueue(std::optional<std::vector<std::string>> paths,
                                            OnQueueComplete callback, std::any param);
    // Takes names already parsed from the path, as LoadLevel passes them; the package is unloaded
    // after the callback.
    static engine::Routine DoLoadLevel(std::string bundleName, std::string levelName,
                                       bool isAdditive, OnLoadLevelFinishCallBack callback);
    static engine::Routine DoLoadLogoForLua(std::string path, onAssertFinishLoad callback);
    static engine::Routine DoloadResFromResource(std::string path, onAssertFinishLoad callback);
    static engine::Routine DoloadTextureFromByte(std::string path, onAssertFinishLoad callback);
    static engine::Routine LoadData(std::string url, OnCompleteBytes callback, std::any param);

    // Shared ownership keeps the two template objects alive after PreLoad has given their packages
    // back, for as long as this object or a getter's caller holds them.
    std::shared_ptr<const engine::ObjectTemplate> originalActorTemplate;
    std::shared_ptr<const engine::ObjectTemplate> originalDialogueTemplate;

    // The per-frame step (engine callback).
    void onUpdate() override;
};
