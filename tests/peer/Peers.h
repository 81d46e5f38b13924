#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "peer/GameServer.h"
#include "peer/LoginServicePeer.h"
#include "peer/ResourceServer.h"
#include "peer/TestAuthority.h"
#include "peer/WebServicePeer.h"

namespace peer {

// Every server the client meets on its way into the game, each on a loopback port of its
// own, the web ones over HTTPS with a test authority: the game's web server (the server list
// document, the my-servers query, and the web services: step reports, the block check,
// notices), the publisher's login service, the resource server and the game server playing
// the login's answers.
class Peers {
public:
    struct Options {
        int32_t loginResult = 1;  // the game server's answer to the login request
        bool serverFull = false;  // the character-list request is answered "server full"
        std::string channel = "9133";
        // A scenario file the game server plays after the login (none: it answers the login
        // only).
        std::string scenario;
        // The game server holds its answers this long and sends them in bursts (a lagging
        // server, GameServer::delayAnswers).
        std::chrono::milliseconds answerDelay{0};
    };

    explicit Peers(Options options);
    Peers() : Peers(Options{}) {}

    TestAuthority authority;
    WebServicePeer web;
    LoginServicePeer login;
    GameServer game;
    // The resource server: the file list and the files of the update before play.
    ResourceServer resources;

    // The game server's entry id in the server list.
    static constexpr int kServerId = 1;

    // The server list document the web server hands out.
    nlohmann::ordered_json serverListDocument() const;
    // The application's SDK document with this run's addresses.
    nlohmann::ordered_json sdkConfig() const;
    // What a client is pointed at: the base of the server list (the channel's number,
    // ".json" and a query follow it) and the login service's address.
    std::string serverListBase() const;
    // The channel's configuration values that carry this run's addresses.
    std::map<std::string, std::string> channelConfig() const;
    // Rewrites "sdkConfig.json" and "sdk_channel.json" in the application package's platform
    // folder: this run's addresses over what the files already hold. False when a file
    // cannot be written.
    bool writeClientConfig(const std::string& platformFolder) const;

    // Serves the application package's own file list and the files it names from the
    // resource server, so that the update before play finds nothing to fetch. False when the
    // folder holds no list.
    bool serveResources(const std::string& platformFolder);
    // The same list one resource version on, with one package more that the update before
    // play downloads (kUpdatedPackage). False when the folder holds no list.
    bool publishUpdate(const std::string& platformFolder);
    static constexpr const char* kUpdatedPackage = "external_res!road!patchnotes";
    static constexpr const char* kUpdatedVersion = "1.0.0.2";

    const Options& options() const { return options_; }

private:
    Options options_;
};

}  // namespace peer
