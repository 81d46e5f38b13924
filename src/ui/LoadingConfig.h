#pragma once

#include <string>

#include "boot/IPlatform.h"
#include "foundation/CommonUtils.h"

namespace ui {

// A configuration value of the platform (the SDK configuration), or the default when the
// platform has none for the key or there is no platform.
inline std::string loadingConfig(const std::string& key, const std::string& fallback) {
    const auto platform = PlatformSlot::current().platform;
    return platform ? platform->GetConfigValue(key, fallback) : fallback;
}

// The asset of loading picture `id`: "Loading/loading{id}.jpg" under its stored name.
inline std::string loadingPicturePath(const std::string& id) {
    const std::string name = "Loading/loading" + id + ".jpg";
    return foundation::CommonUtils::getAssetNameMixName(name).value_or(name);
}

}  // namespace ui
