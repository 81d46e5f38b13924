// Every local server of the client's way into the game as one program. It prints where each
// listens, one "<name> <address>" line apiece and then "ready", writes this run's addresses
// into the application package's SDK documents when given that folder, and ends after the
// given seconds (or when it is stopped). With --publish it serves the folder's file list and
// the update without touching its documents (a client is pointed at the servers by its own
// options, from the "server-list", "login-service" and "ca" lines). With --delay the game
// server holds its answers that many seconds and sends them in bursts, as a lagging one.
// With a scenario the game server plays that world after the login. Stopped (SIGTERM or
// SIGINT), it prints how many messages went each way.
//   game_peers [--app <platform folder>] [--seconds N] [--login-result N] [--server-full]
//              [--scenario <file>] [--publish <platform folder>] [--delay SECONDS]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "peer/Peers.h"

namespace {
volatile std::sig_atomic_t stopped = 0;
void stop(int) {
    stopped = 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    peer::Peers::Options options;
    std::string app;
    std::string publish;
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
        } else if (arg == "--publish" && hasValue) {
            publish = argv[++i];
        } else if (arg == "--delay" && hasValue) {
            const double delay = std::clamp(std::atof(argv[++i]), 0.0, 600.0);
            options.answerDelay =
                std::chrono::milliseconds(static_cast<std::int64_t>(delay * 1000.0));
        } else if (arg == "--scenario" && hasValue) {
            options.scenario = argv[++i];
        } else if (arg == "--server-full") {
            options.serverFull = true;
        } else {
            std::fprintf(stderr, "game_peers: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    std::optional<peer::Peers> made;
    try {
        made.emplace(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_peers: %s\n", e.what());
        return 1;
    }
    peer::Peers& peers = *made;
    if (!app.empty() && !peers.writeClientConfig(app)) {
        std::fprintf(stderr, "game_peers: cannot write the SDK documents in %s\n", app.c_str());
        return 1;
    }
    if (app.empty()) app = publish;
    if (!app.empty() && !peers.publishUpdate(app))
        std::fprintf(stderr, "game_peers: no file list in %s; no update is served\n", app.c_str());
    std::printf("ca %s\n", peers.authority.caFile().c_str());
    std::printf("web %s\n", peers.web.baseUrl().c_str());
    std::printf("login %s\n", peers.login.baseUrl().c_str());
    std::printf("resources %s\n", peers.resources.resourcePath().c_str());
    std::printf("game 127.0.0.1:%u\n", static_cast<unsigned>(peers.game.port()));
    std::printf("server-list %s\n", peers.serverListBase().c_str());
    std::printf("login-service %s\n", peers.login.authUrl().c_str());
    std::printf("ready\n");
    std::fflush(stdout);

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopped && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::printf("messages: %zu from the client, %zu to it\n", peers.game.received().size(),
                peers.game.sentCount());
    std::string ids;
    for (const auto& m : peers.game.received()) ids += " " + std::to_string(m.id);
    std::printf("from the client:%s\n", ids.c_str());
    std::fflush(stdout);
    return 0;
}
