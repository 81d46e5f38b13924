/*
 * Keeps the keys that already added a hook in a singleton of the current runtime, so that a
 * repeated call finds its key and returns true without touching the world.
 */
#include "engine/FrameHooks.h"

#include <algorithm>
#include <vector>

#include "engine/Runtime.h"

namespace engine {
namespace {

struct InstalledHooks {
    std::vector<const void*> keys;
};

}  // namespace

bool addRunHookOnce(FrameHook hook, const void* key, std::function<void()> fn) {
    Runtime* runtime = Runtime::tryCurrent();
    if (runtime == nullptr) return false;
    auto& installed = runtime->singleton<InstalledHooks>().keys;
    if (std::find(installed.begin(), installed.end(), key) != installed.end()) return true;
    installed.push_back(key);
    runtime->world().addHook(hook, std::move(fn));
    return true;
}

}  // namespace engine
