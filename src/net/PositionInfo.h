#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "net/SpriteInfo.h"

namespace net {

// A sprite with a position. A plain record: its fields are its properties (Info for info, X
// and Y for x and y, the others under their own names).
struct PositionInfo {
    SpriteInfo info;
    std::int16_t x = 0;  // whole-number position
    std::int16_t y = 0;
    float FX = 0.0f;    // world x
    float FY = 0.0f;    // world z
    float dirX = 0.0f;  // facing vector on the ground plane
    float dirY = 0.0f;
    std::int64_t TimeStamp = 0;
    float Dir = 0.0f;  // angle about the vertical axis, degrees

    // Provided (see SpriteInfo): built from the initializers without a clear of the whole.
    PositionInfo() {}

    // Whether the place and the facing are finite numbers, as the world needs them to be.
    bool hasFinitePlace() const {
        return std::isfinite(FX) && std::isfinite(FY) && std::isfinite(dirX) &&
               std::isfinite(dirY) && std::isfinite(Dir);
    }

    // "[PositionInfo] X {FX} Y {FY} Dir {Dir} Id{spriteId} "
    std::string ToString() const;
};

}  // namespace net
