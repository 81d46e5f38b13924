#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace peer {

// Server list documents as the game's web server hands them out (the web peer serves them
// under "<channel>.json"): `count` servers with ids 1000 + i, opening times 1 … count, ports
// 9000 + i, and the ids in `recommended` marked recommended. `extra` keys are merged in at
// the top level (addresses, or entries replaced to test defaults).
inline nlohmann::ordered_json serverListDocument(int count, const std::set<int>& recommended = {},
                                                 const nlohmann::ordered_json& extra = {}) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    nlohmann::ordered_json servers = nlohmann::ordered_json::array();
    for (int i = 1; i <= count; ++i) {
        const int id = 1000 + i;
        servers.push_back({{"id", id},
                           {"name", "서버" + std::to_string(i)},
                           {"ip", "127.0.0.1"},
                           {"port", 9000 + i},
                           {"state", 3},
                           {"isRecommend", recommended.count(id) ? 1 : 0},
                           {"openTime", i},
                           {"sign", 1},
                           {"resourceVersion", "1"},
                           {"minResourceVersion", "1"},
                           {"testVersion", "1.0.1"},
                           {"isTestServer", "false"}});
    }
    doc["serversList"] = std::move(servers);
    if (extra.is_object())
        for (const auto& [key, value] : extra.items()) doc[key] = value;
    return doc;
}

}  // namespace peer
