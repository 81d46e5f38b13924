#include "engine/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {
std::atomic<std::thread::id>& mainId() {
    static std::atomic<std::thread::id> id{std::this_thread::get_id()};
    return id;
}
// Touch the id during static initialisation so that it names the loading thread.
[[maybe_unused]] const bool g_initialised = (mainId(), true);
}  // namespace

void setMainThread() { mainId().store(std::this_thread::get_id()); }

bool isMainThread() { return mainId().load() == std::this_thread::get_id(); }

}  // namespace engine
