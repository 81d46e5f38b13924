#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace net {

// The identity of a sprite of the area of interest (players, monsters, NPCs, loot, collection
// points). A plain record: its fields are its properties (SpriteType, SpriteId, SpriteName,
// RefId, Level).
struct SpriteInfo {
    std::uint8_t spriteType = 0;
    std::int64_t spriteId = 0;
    std::string spriteName;
    std::string refId;  // the sprite's configuration id
    std::int32_t level = 0;

    // Provided, not defaulted: a record made in a list is then built field by field from the
    // initializers above, without being cleared as a whole first.
    SpriteInfo() {}
    SpriteInfo(std::int64_t id, std::string name, std::uint8_t type)
        : spriteType(type), spriteId(id), spriteName(std::move(name)) {}
};

}  // namespace net
