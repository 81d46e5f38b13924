#pragma once

#include <any>
#include <vector>

namespace foundation {

// A list of values of any kind, handed along with callbacks (timer data, bus arguments).
// An empty list stands for "none".
using ObjectArray = std::vector<std::any>;

}  // namespace foundation
