#include "engine/Application.h"

#include <malloc.h>

#include "engine/PerRun.h"
#include "engine/Runtime.h"

namespace engine {

Application& Application::current() {
    return perRun<Application>();
}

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
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void Application::UnloadUnusedAssets() {
    ++current().unloadCount_;
}

void Application::CollectGarbage() {
    ++current().gcCount_;
}

}  // namespace engine
