#pragma once

// A run of a benchmark program whose application package is the built sample content: a
// fresh folder under the temporary directory holds the application package (a link to the
// built packages) and the persistent data, and a runtime on a manual clock reads from them.
// The folder goes with the run.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace bench {

class SampleContentRun {
public:
    // `tag` names the folder; `packages` is the built package folder.
    SampleContentRun(const std::string& tag, const std::string& packages) {
        namespace fs = std::filesystem;
        engine::Log::setConsoleEnabled(false);
        root_ = fs::temp_directory_path() / ("gc-bench-" + tag + "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "app");
        fs::create_directory_symlink(packages, root_ / "app" / "Android");
        fs::create_directories(root_ / "data");
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::AppPaths::current().setStreamingAssetsPath((root_ / "app").string());
        engine::AppPaths::current().setPersistentDataPath((root_ / "data").string());
    }
    ~SampleContentRun() {
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    SampleContentRun(const SampleContentRun&) = delete;
    SampleContentRun& operator=(const SampleContentRun&) = delete;

    engine::Runtime& runtime() { return *runtime_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace bench
