#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "foundation/QVPropertyDictionary.h"
#include "net/PositionInfo.h"

namespace net {

// A sprite with its position, properties, states and buffs (players, monsters, other sprites,
// property changes). The state set and the buff list are present only when the message
// carried at least one; the dictionary is shared with the actor record that takes it.
struct SpriteDetailInfo : PositionInfo {
    // One buff on a sprite.
    struct BuffInfo {
        std::int32_t modelId = 0;
        std::int32_t buffId = 0;
        std::int64_t expirationTime = 0;
        std::shared_ptr<foundation::QVPropertyDictionary> specialpd;
    };

    std::shared_ptr<foundation::QVPropertyDictionary> pd;
    std::optional<std::set<std::int32_t>> stateList;
    std::optional<std::vector<BuffInfo>> buffList;
    bool newBorn = false;

    // True exactly when the byte is 1.
    void SetNewBorn(std::uint8_t value) { newBorn = value == 1; }
};

}  // namespace net
