/*
 * Formats a position record as one line of text, trailing space included.
 */
#include "net/PositionInfo.h"

#include <fmt/format.h>

namespace net {

std::string PositionInfo::ToString() const {
    return fmt::format("[PositionInfo] X {0} Y {1} Dir {2} Id{3} ", FX, FY, Dir, info.spriteId);
}

}  // namespace net
