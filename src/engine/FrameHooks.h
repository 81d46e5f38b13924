#pragma once

#include <functional>

#include "engine/World.h"

namespace engine {

// Adds `fn` to a frame hook of the current runtime's world once per run for `key` (any
// address that names the caller, such as a function's): later calls with the same key do
// nothing, even after the caller's own per-run state was made again. False without a
// runtime.
bool addRunHookOnce(FrameHook hook, const void* key, std::function<void()> fn);

}  // namespace engine
