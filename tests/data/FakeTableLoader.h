#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/CDataMgr.h"

namespace tabletest {

// Stands in for the asset loader: records every request and answers them one a frame, in
// the order asked, with the bytes given for the path (nothing when none were given).
class FakeTableLoader {
public:
    data::TableAssetLoader loader() {
        return [this](const std::string& path, data::TableAssetCallback done) {
            requested.push_back(path);
            pending_.emplace_back(path, std::move(done));
        };
    }

    // Answers the oldest request; false when none is waiting.
    bool step() {
        if (pending_.empty()) return false;
        auto [path, done] = std::move(pending_.front());
        pending_.pop_front();
        auto it = assets.find(path);
        done(it == assets.end() ? std::nullopt : std::optional<std::string>(it->second));
        return true;
    }
    std::size_t waiting() const { return pending_.size(); }

    std::map<std::string, std::string> assets;  // asset path -> bytes
    std::vector<std::string> requested;

private:
    std::deque<std::pair<std::string, data::TableAssetCallback>> pending_;
};

}  // namespace tabletest
