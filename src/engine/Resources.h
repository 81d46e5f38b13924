#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace engine {

// The resources built into the program, by path. They are held in memory for the whole run,
// so a load of one is done as soon as it is asked for.
class Resources {
public:
    class Request : public AsyncOperation {
    public:
        explicit Request(AssetPtr asset) : asset_(std::move(asset)) {}
        bool isDone() const override { return true; }
        // The resource, or nothing when the program has none at that path.
        const AssetPtr& asset() const { return asset_; }

    private:
        AssetPtr asset_;
    };

    // Makes `asset` the built-in resource at `path` for this run.
    static void Add(std::string path, AssetPtr asset);
    static std::shared_ptr<Request> LoadAsync(std::string_view path);

    std::map<std::string, AssetPtr, std::less<>> byPath;
};

}  // namespace engine
