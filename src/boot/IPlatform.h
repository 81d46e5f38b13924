#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Runtime.h"

// The platform services: configuration values of the publisher SDK's native bridge, the
// application's version and the files of the application package.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual std::string getConfigValue(const std::string& key) = 0;
    // The value of the key, or `defaultValue` when the configuration has none.
    virtual std::string GetConfigValue(const std::string& key, const std::string& defaultValue) = 0;
    // The application's version as the platform reports it; empty where it reports none.
    virtual std::string GetAppVersion() { return {}; }
    // The battery's charge in percent; 0 where the platform reports none.
    virtual std::int32_t GetBatteryLevel() { return 0; }
    virtual void CopyTextToClipboard(const std::string&) {}
    // Whether the application package holds the file, named by its path relative to the
    // package's assets folder. By default: whether the file lies under the streaming-assets
    // root, which is what the package holds on a desktop run.
    virtual bool CheckFileExistInAsset(const std::string& fileName) {
        return assetFileExists(fileName);
    }

    static bool assetFileExists(const std::string& fileName) {
        return engine::Files::exists(engine::AppPaths::current().streamingAssetsPath() + "/" +
                                     fileName);
    }
};

// Where start-up installs the platform of the run (the game context hands it out); tests
// install fakes here. Lives in the current runtime. Header-only: the folders below boot
// (net, res, script) read it without linking boot.
struct PlatformSlot {
    std::shared_ptr<IPlatform> platform;
    static PlatformSlot& current() { return engine::Runtime::current().singleton<PlatformSlot>(); }
};
