/*
 * Holds the folder roots of a run, starting from relative defaults and the system's temporary
 * folder, and trims whatever the setters receive.
 */
#include "engine/AppPaths.h"

#include <filesystem>
#include <system_error>

#include "engine/PerRun.h"

namespace engine {
namespace {

// Stops at one character, so the root "/" survives, while "data//" becomes "data". An empty path
// stays empty.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string defaultTemp() {
    // The error_code overload reports a missing temporary folder here instead of throwing, and
    // "/tmp" takes its place.
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : withoutTrailingSlash(dir.string());
}

}  // namespace

AppPaths::AppPaths()
    : persistentDataPath_("data"),
      streamingAssetsPath_("app"),
      temporaryCachePath_(defaultTemp()) {}

void AppPaths::setPersistentDataPath(std::string path) {
    persistentDataPath_ = withoutTrailingSlash(std::move(path));
}
void AppPaths::setStreamingAssetsPath(std::string path) {
    streamingAssetsPath_ = withoutTrailingSlash(std::move(path));
}
void AppPaths::setTemporaryCachePath(std::string path) {
    temporaryCachePath_ = withoutTrailingSlash(std::move(path));
}

AppPaths& AppPaths::current() {
    return perRun<AppPaths>();
}

}  // namespace engine
