/*
 * Stores assets by path in the per-run Resources object and answers each load with a finished
 * request; adding a path again replaces its asset.
 */
#include "engine/Resources.h"

#include "engine/PerRun.h"

namespace engine {

void Resources::Add(std::string path, AssetPtr asset) {
    perRun<Resources>().byPath[std::move(path)] = std::move(asset);
}

std::shared_ptr<Resources::Request> Resources::LoadAsync(std::string_view path) {
    const auto& byPath = perRun<Resources>().byPath;
    const auto it = byPath.find(path);
    return std::make_shared<Request>(it == byPath.end() ? nullptr : it->second);
}

}  // namespace engine
