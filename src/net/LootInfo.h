#pragma once

#include <cstdint>
#include <string>

#include "net/PositionInfo.h"

namespace net {

// A loot item on the ground.
struct LootInfo : PositionInfo {
    // Provided (see SpriteInfo): built from the initializers without a clear of the whole.
    LootInfo() {}

    std::uint8_t isMine = 0;
    std::int16_t leftTime = 0;
    std::string LootSource;
    std::string Name;
    std::string ResId;
    std::uint8_t Quality = 0;

    // True exactly when the stored byte is 1.
    bool IsMine() const { return isMine == 1; }
    void setIsMine(std::uint8_t value) { isMine = value; }
};

}  // namespace net
