#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/SmallSortedSet.h"
#include "engine/SmallVector.h"
#include "foundation/QVPropertyDictionary.h"
#include "net/PositionInfo.h"

namespace net {

// A sprite with its position, properties, states and buffs (players, monsters, other sprites,
// property changes). The state set and the buff list are present only when the message
// carried at least one; the dictionary is shared with the actor record that takes it. A
// sprite carries a few states and buffs at most, so both lists keep their usual length inside
// the record, without a block of their own.
struct SpriteDetailInfo : PositionInfo {
    // One buff on a sprite.
    struct BuffInfo {
        std::int32_t modelId = 0;
        std::int32_t buffId = 0;
        std::int64_t expirationTime = 0;
        std::shared_ptr<foundation::QVPropertyDictionary> specialpd;
    };
    // State ids, ascending, each once.
    using StateList = engine::SmallSortedSet<std::int32_t, 4>;
    // Buffs in the order of the message.
    using BuffList = engine::SmallVector<BuffInfo, 2>;

    // Provided (see SpriteInfo): built from the initializers without a clear of the whole.
    SpriteDetailInfo() {}

    std::shared_ptr<foundation::QVPropertyDictionary> pd;
    std::optional<StateList> stateList;
    std::optional<BuffList> buffList;
    bool newBorn = false;

    // True exactly when the byte is 1.
    void SetNewBorn(std::uint8_t value) { newBorn = value == 1; }
};

}  // namespace net
