/*
 * Records quit, browser and clean-up requests in the run's instance, and reads the heap figure
 * straight from the allocator. Only a quit goes further, to the runtime when there is one.
 */
#include "engine/Application.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GC_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GC_SANITIZER_ALLOCATOR 1
#endif
#ifdef GC_SANITIZER_ALLOCATOR
#include <sanitizer/allocator_interface.h>
#endif

#include "engine/PerRun.h"
#include "engine/Runtime.h"

namespace engine {

Application& Application::current() {
    return perRun<Application>();
}

// Each call counts, but the exit code of the latest replaces earlier ones. Without a runtime the
// request is just recorded.
void Application::Quit(int exitCode) {
    Application& app = current();
    ++app.quitRequests_;
    app.exitCode_ = exitCode;
    if (Runtime* rt = Runtime::tryCurrent()) rt->requestQuit(exitCode);
}

void Application::OpenURL(std::string url) {
    current().openedURLs_.push_back(std::move(url));
}

std::int64_t Application::totalAllocatedMemory() {
#ifdef GC_SANITIZER_ALLOCATOR
    // A sanitizer's allocator serves the heap in its place; the C library knows nothing.
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Sums the bytes in use inside the allocator's arenas and those in blocks mapped separately,
    // which the first figure leaves out.
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

void Application::UnloadUnusedAssets() {
    ++current().unloadCount_;
}

void Application::CollectGarbage() {
    ++current().gcCount_;
}

}  // namespace engine
