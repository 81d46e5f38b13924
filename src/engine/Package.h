#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace engine {

class Package;

// The file a "file://" or "jar:file://" address, or a plain path, names on this machine.
// A path into the application package ("<app>!/assets/<rest>", also "<app>!assets/<rest>")
// names <rest> under the streaming-assets root. Other addresses give none.
std::optional<std::string> localPathOf(const std::string& pathOrUrl);

// An asynchronous open of a package. It is done once its bytes have been read and checked;
// `package()` is then the open package, or nullptr when the bytes are no valid package
// (`error()` tells why).
class PackageOpenRequest : public AsyncOperation {
public:
    bool isDone() const override { return true; }
    float progress() const override { return 1.0f; }
    const std::shared_ptr<Package>& package() const { return package_; }
    const std::string& error() const { return error_; }

private:
    friend class Package;
    std::shared_ptr<Package> package_;
    std::string error_;
};

// An asynchronous load of one asset from an open package.
class AssetLoadRequest : public AsyncOperation {
public:
    bool isDone() const override { return true; }
    float progress() const override { return 1.0f; }
    // The asset when the package holds one of that name and type; nullptr otherwise.
    const AssetPtr& asset() const { return asset_; }

private:
    friend class Package;
    AssetPtr asset_;
};

// An open package: its assets by name. Unloading drops the package's hold on its assets;
// whatever a caller took from it stays valid for as long as the caller keeps it.
class Package : public std::enable_shared_from_this<Package> {
public:
    // Opens a package file given as a path, a "file://" or a "jar:file://" address. None
    // when the address names no readable file (the engine gives no request then).
    static std::shared_ptr<PackageOpenRequest> openFromFileAsync(const std::string& pathOrUrl);
    // Opens a package from bytes in memory (always gives a request).
    static std::shared_ptr<PackageOpenRequest> openFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                   std::string name = {});

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }

    std::shared_ptr<AssetLoadRequest> loadAssetAsync(const std::string& assetName,
                                                     AssetType type) const;
    AssetPtr loadAsset(const std::string& assetName, AssetType type) const;
    std::vector<std::string> assetNames() const;
    bool contains(const std::string& assetName) const;

    // Releases the package. With `unloadAllLoadedObjects` false, assets already taken from
    // it stay valid (they are shared); with true the package also forgets them at once.
    // Either way the package holds nothing afterwards.
    void unload(bool unloadAllLoadedObjects);

    // Every package that is open now, for loaders that look assets up by name across open
    // packages (scenes).
    static std::vector<std::shared_ptr<Package>> openPackages();
    // An asset of that name and type from the first open package that holds one, else the
    // program's built-in resource of that name (engine::Resources); nullptr when neither has
    // it. Template builders find the textures and atlases their fields name this way.
    static AssetPtr findLoaded(const std::string& assetName, AssetType type);

    explicit Package(std::string name);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

private:
    std::string name_;
    std::map<std::string, AssetPtr, std::less<>> assets_;
    bool loaded_ = true;
};

}  // namespace engine
