#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"
#include "engine/Package.h"
#include "engine/Scenes.h"

// What every package load returns. The asset package manager polls Update() once a frame
// until it gives false; a routine that awaits the operation resumes once IsDone() holds.
class AssetBundleLoadOperation : public engine::AsyncOperation {
public:
    explicit AssetBundleLoadOperation(std::string assetBundleName)
        : m_AssetBundleName(std::move(assetBundleName)) {}

    // The routine interface: the current value is always nothing, the advance step goes on
    // while the operation is not done, and reset does nothing.
    std::nullptr_t Current() const { return nullptr; }
    bool MoveNext() { return !IsDone(); }
    void Reset() {}

    // True to stay in the polled list.
    virtual bool Update() = 0;
    virtual bool IsDone() = 0;

    bool isDone() const override { return const_cast<AssetBundleLoadOperation*>(this)->IsDone(); }

    // The recorded error text, or none.
    virtual const std::optional<std::string>& error() const = 0;

    std::string m_AssetBundleName;
};

class AssetBundleLoadAssetBundleOperation : public AssetBundleLoadOperation {
public:
    explicit AssetBundleLoadAssetBundleOperation(std::string assetBundleName)
        : AssetBundleLoadOperation(std::move(assetBundleName)) {}
    bool Update() override;
    bool IsDone() override;
    const std::optional<std::string>& error() const override { return m_DownloadingError; }

    std::optional<std::string> m_DownloadingError;
    std::shared_ptr<engine::Package> m_Bundle;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    using AssetBundleLoadOperation::AssetBundleLoadOperation;
    // The loaded asset, when it is done and is an asset of that type; nothing otherwise.
    virtual engine::AssetPtr GetAsset() const = 0;
    template <class T>
    std::shared_ptr<const T> GetAsset() const {
        return std::dynamic_pointer_cast<const T>(GetAsset());
    }
};

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                      engine::AssetType type)
        : AssetBundleLoadAssetOperation(std::move(bundleName)),
          m_AssetName(std::move(assetName)),
          m_Type(type) {}
    using AssetBundleLoadAssetOperation::GetAsset;
    engine::AssetPtr GetAsset() const override;
    bool Update() override;
    bool IsDone() override;
    const std::optional<std::string>& error() const override { return m_DownloadingError; }

    std::string m_AssetName;
    std::optional<std::string> m_DownloadingError;
    engine::AssetType m_Type;
    std::shared_ptr<engine::AssetLoadRequest> m_Request;
};

class AssetBundleLoadManifestOperation : public AssetBundleLoadAssetOperationFull {
public:
    AssetBundleLoadManifestOperation(std::string bundleName, std::string assetName,
                                     engine::AssetType type)
        : AssetBundleLoadAssetOperationFull(std::move(bundleName), std::move(assetName), type) {}
    bool Update() override;
};

class AssetBundleLoadLevelOperation : public AssetBundleLoadOperation {
public:
    using ProgressCallback = std::function<void(float)>;
    AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive,
                                  ProgressCallback onUpdateProgress)
        : AssetBundleLoadOperation(std::move(bundleName)),
          m_LevelName(std::move(levelName)),
          m_IsAdditive(isAdditive),
          m_OnUpdateProgress(std::move(onUpdateProgress)) {}
    bool Update() override;
    bool IsDone() override;
    const std::optional<std::string>& error() const override { return m_DownloadingError; }

    std::string m_LevelName;
    bool m_IsAdditive;
    std::optional<std::string> m_DownloadingError;
    std::shared_ptr<engine::SceneLoadRequest> m_Requset;
    ProgressCallback m_OnUpdateProgress;
};
