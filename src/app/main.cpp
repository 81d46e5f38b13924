#include <CLI/CLI.hpp>

#include "engine/AppPaths.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

int main(int argc, char** argv) {
    CLI::App app{"gameclient: the headless game client"};
    int frames = 60;
    int fps = 30;
    std::string data;
    std::string appRoot;
    app.add_option("--frames", frames, "Frames to run before exiting")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--fps", fps, "Target frame rate")->check(CLI::Range(1, 1000));
    app.add_option("--data", data, "Persistent data directory");
    app.add_option("--app", appRoot, "Application package directory");
    CLI11_PARSE(app, argc, argv);

    engine::Runtime runtime;
    if (!data.empty()) engine::AppPaths::current().setPersistentDataPath(data);
    if (!appRoot.empty()) engine::AppPaths::current().setStreamingAssetsPath(appRoot);
    runtime.time().setTargetFrameRate(fps);
    engine::Log::info("gameclient: {} frames at {} fps", frames, fps);
    runtime.run(frames);
    engine::Log::info("gameclient: ran {} frames in {:.3f} s", runtime.time().frameCount(),
                      runtime.time().realtimeSinceStartup());
    return 0;
}
