#pragma once

#include <functional>
#include <string>

#include "engine/PerRun.h"

// What the script call surface (below boot) reads of the version manager: the application
// check version and the login service address. Start-up fills it; an empty function reads as
// empty text.
struct VersionQueries {
    std::function<std::string()> appCheckVersion;
    std::function<std::string()> authUrl;

    static VersionQueries& current() { return engine::perRun<VersionQueries>(); }
};
