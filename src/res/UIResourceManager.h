#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Routine.h"

namespace engine {
class Object;
}

// Keeps three small interface templates loaded for the whole run (a lock mark, a red-point
// badge, a black background) and loads widget atlases for window frames.
class UIResourceManager {
public:
    using onAssertFinishLoad = std::function<void(std::shared_ptr<const engine::Atlas>)>;

    engine::Routine PreLoad();
    engine::Routine loadAssets(std::string path, std::string name);
    // A new copy of the stored template, owned by the caller; nullptr when the name is not
    // stored or its load gave nothing.
    engine::Object* getEngineObjectWithTemplate(const std::string& name) const;
    void loadAltasAssetAsync(const std::string& path, onAssertFinishLoad callback);
    engine::Routine DoloadAltasAssetAsync(std::string path, onAssertFinishLoad callback);

    std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> preloadRes;
};
