#pragma once

#include <functional>
#include <string>

#include "engine/PerRun.h"

// What the script call surface (below boot) reads of the version manager: the application
// check version, the login service address and a field of the loaded configuration document.
// Start-up fills it; an empty function reads as empty text (or the default).
struct VersionQueries {
    std::function<std::string()> appCheckVersion;
    std::function<std::string()> authUrl;
    std::function<std::string(const std::string& key, const std::string& defaultValue)> configValue;

    static VersionQueries& current() { return engine::perRun<VersionQueries>(); }
};
