/*
 * Fills a name-to-template map one asset at a time and builds interface objects from it on
 * request, so a name can be looked up only after its own load in PreLoad has finished. Atlases
 * bypass the map and reach the caller through a callback.
 */
#include "res/UIResourceManager.h"

#include "engine/Object.h"
#include "engine/Scenes.h"
#include "res/ResourceManager.h"

engine::Routine UIResourceManager::PreLoad() {
    // Emptied first because emplace in loadAssets leaves an existing name as it is, so a repeated
    // preload would keep the old entries.
    preloadRes.clear();
    co_await loadAssets("external_res/ui/prefab/Template/lock", "lock");
    co_await loadAssets("external_res/ui/prefab/Template/redPoint", "RedPoint");
    co_await loadAssets("external_res/ui/prefab/Template/BlackBg", "BlackBg");
}

engine::Routine UIResourceManager::loadAssets(std::string path, std::string name) {
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Template);
    co_await op;
    auto asset = op->GetAsset<engine::ObjectTemplate>();
    preloadRes.emplace(name, std::move(asset));
    ResourceManager::UnLoadAsset(path);
}

engine::Object* UIResourceManager::getEngineObjectWithTemplate(const std::string& name) const {
    auto it = preloadRes.find(name);
    // A name can be present with a null asset, since loadAssets stores the result unchecked.
    if (it == preloadRes.end() || !it->second) return nullptr;
    return &engine::instantiateTemplate(it->second->root());
}

void UIResourceManager::loadAltasAssetAsync(const std::string& path, onAssertFinishLoad callback) {
    ResourceManager::instance().startRoutine(DoloadAltasAssetAsync(path, std::move(callback)));
}

engine::Routine UIResourceManager::DoloadAltasAssetAsync(std::string path,
                                                         onAssertFinishLoad callback) {
    auto op = ResourceManager::LoadAsset(path, engine::AssetType::Atlas);
    co_await op;
    // The package reference is kept: atlases stay loaded.
    if (callback) callback(op->GetAsset<engine::Atlas>());
}
