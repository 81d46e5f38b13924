#pragma once

#include <memory>
#include <string>

#include "engine/Runtime.h"

// The platform services: configuration values of the publisher SDK's native bridge.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual std::string getConfigValue(const std::string& key) = 0;
    // The value of the key, or `defaultValue` when the configuration has none.
    virtual std::string GetConfigValue(const std::string& key, const std::string& defaultValue) = 0;
    // The application's version as the platform reports it; empty where it reports none.
    virtual std::string GetAppVersion() { return {}; }
};

// Where start-up installs the platform of the run (the game context hands it out); tests
// install fakes here. Lives in the current runtime. Header-only: the folders below boot
// (net, res, script) read it without linking boot.
struct PlatformSlot {
    std::shared_ptr<IPlatform> platform;
    static PlatformSlot& current() { return engine::Runtime::current().singleton<PlatformSlot>(); }
};
