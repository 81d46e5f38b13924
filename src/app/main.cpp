#include <CLI/CLI.hpp>

#include "engine/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"gameclient: the headless game client"};
    int frames = 60;
    int fps = 30;
    std::string data;
    std::string appRoot;
    app.add_option("--frames", frames, "Frames to run before exiting");
    app.add_option("--fps", fps, "Target frame rate");
    app.add_option("--data", data, "Persistent data directory");
    app.add_option("--app", appRoot, "Application package directory");
    CLI11_PARSE(app, argc, argv);
    engine::Log::info("gameclient: {} frames at {} fps", frames, fps);
    return 0;
}
