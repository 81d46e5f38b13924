// Every local server of the client's way into the game as one program. It prints where each
// listens, one "<name> <address>" line apiece and then "ready", writes this run's addresses
// into the application package's SDK documents when given that folder, and ends after the
// given seconds (or when it is stopped).
//   game_peers [--app <platform folder>] [--seconds N] [--login-result N] [--server-full]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "peer/Peers.h"

int main(int argc, char** argv) {
    peer::Peers::Options options;
    std::string app;
    double seconds = 120.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--app" && hasValue) {
            app = argv[++i];
        } else if (arg == "--seconds" && hasValue) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--login-result" && hasValue) {
            options.loginResult = static_cast<int32_t>(std::strtoll(argv[++i], nullptr, 0));
        } else if (arg == "--server-full") {
            options.serverFull = true;
        } else {
            std::fprintf(stderr, "game_peers: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    peer::Peers peers(options);
    if (!app.empty() && !peers.writeClientConfig(app)) {
        std::fprintf(stderr, "game_peers: cannot write the SDK documents in %s\n", app.c_str());
        return 1;
    }
    if (!app.empty() && !peers.publishUpdate(app))
        std::fprintf(stderr, "game_peers: no file list in %s; no update is served\n", app.c_str());
    std::printf("ca %s\n", peers.authority.caFile().c_str());
    std::printf("web %s\n", peers.web.baseUrl().c_str());
    std::printf("login %s\n", peers.login.baseUrl().c_str());
    std::printf("resources %s\n", peers.resources.resourcePath().c_str());
    std::printf("game 127.0.0.1:%u\n", static_cast<unsigned>(peers.game.port()));
    std::printf("ready\n");
    std::fflush(stdout);

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("game messages received %zu\n", peers.game.received().size());
    return 0;
}
