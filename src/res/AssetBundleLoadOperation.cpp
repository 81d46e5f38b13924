#include "res/AssetBundleLoadOperation.h"

#include "engine/Log.h"
#include "res/AssetBundleManager.h"

bool AssetBundleLoadAssetBundleOperation::Update() {
    if (m_Bundle) return false;
    auto* bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (m_DownloadingError) return false;
    if (!bundle) return true;
    m_Bundle = bundle->m_AssetBundle;
    return false;
}

bool AssetBundleLoadAssetBundleOperation::IsDone() {
    return m_Bundle != nullptr || m_DownloadingError.has_value();
}

engine::AssetPtr AssetBundleLoadAssetOperationFull::GetAsset() const {
    if (m_Request && m_Request->isDone()) {
        const auto& asset = m_Request->asset();
        if (asset && asset->isA(m_Type)) return asset;
    }
    return nullptr;
}

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) return false;
    auto* bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (m_DownloadingError) return false;
    if (!bundle) return true;
    if (m_AssetName.empty()) {
        engine::ScriptLog::error("加载资源名为空：AssetBundleName:{} AssetName:{} Type:{}",
                                 m_AssetBundleName, m_AssetName, engine::assetTypeName(m_Type));
    }
    if (bundle->m_AssetBundle) {
        m_Request = bundle->m_AssetBundle->loadAssetAsync(m_AssetName, m_Type);
    } else {
        m_DownloadingError = m_AssetBundleName + " is not a valid asset bundle.";
    }
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
    if (m_Request) return m_Request->isDone();
    return m_DownloadingError.has_value();
}

bool AssetBundleLoadManifestOperation::Update() {
    AssetBundleLoadAssetOperationFull::Update();
    if (m_DownloadingError) return false;
    if (m_Request && m_Request->isDone()) {
        auto manifest = std::dynamic_pointer_cast<const engine::Manifest>(GetAsset());
        AssetBundleManager::SetAssetBundleManifestObject(manifest);
        if (!manifest) {
            // The package opened but holds no manifest: end the wait with the reason.
            m_DownloadingError = m_AssetBundleName + " holds no AssetBundleManifest";
        }
        return false;
    }
    return true;
}

bool AssetBundleLoadLevelOperation::Update() {
    if (m_Requset) return false;
    auto* bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (m_DownloadingError) return false;
    if (!bundle) return true;
    m_Requset = engine::Scenes::loadSceneAsync(m_LevelName, m_IsAdditive);
    if (!m_Requset) {
        // No scene of that name: end the wait with the reason.
        m_DownloadingError = "Scene '" + m_LevelName + "' couldn't be loaded";
    }
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() {
    if (m_Requset) {
        if (m_OnUpdateProgress) m_OnUpdateProgress(m_Requset->progress());
        return m_Requset->isDone();
    }
    return m_DownloadingError.has_value();
}
