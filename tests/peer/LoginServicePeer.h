#pragma once

#include <string>
#include <vector>

#include "peer/WebServicePeer.h"

namespace peer {

// The publisher's login service on loopback, over HTTPS: the authentication endpoint
// ("/auth", answering the identity of the account) and the my-servers query
// ("/service/hasPlayerServerList", answering the servers on which the account has
// characters). Every request is recorded by the web peer that answers it.
class LoginServicePeer {
public:
    // The identity the authentication answers with.
    struct Identity {
        std::string identityId = "fixture-identity";
        std::string identityName = "fixture-name";
        std::string sign = "fixture-sign-5c1e9a";
        std::string userId = "fixture-user";
        std::string tstamp = "1767225600";
        std::string qdCode;
        std::string userName = "fixture-user-name";
    };
    // One server on which the account has a character.
    struct Character {
        std::string serverId;
        std::string level;
    };

    static constexpr const char* kAuthPath = "auth";
    static constexpr const char* kMyServersPath = "service/hasPlayerServerList";

    // The my-servers query goes to the host of the server list's address; with
    // `serverListHost` it is answered there, otherwise by this peer itself.
    LoginServicePeer(const std::string& certFile, const std::string& keyFile,
                     WebServicePeer* serverListHost = nullptr);

    // Answers the authentication with the identity (status 200).
    void setIdentity(const Identity& identity);
    // Answers the authentication with this status and body instead.
    void setAuthReply(WebServicePeer::Reply reply);
    void setMyServers(const std::vector<Character>& characters);

    const Identity& identity() const { return identity_; }
    // "https://127.0.0.1:<port>"; the authentication address is baseUrl() + "/auth".
    std::string baseUrl() const { return web_.baseUrl(); }
    std::string authUrl() const { return baseUrl() + "/" + kAuthPath; }
    WebServicePeer& web() { return web_; }
    // Where the my-servers query is answered (and recorded).
    WebServicePeer& myServersHost() { return *myServersHost_; }
    const WebServicePeer& web() const { return web_; }

    // The JSON answer of an identity.
    static std::string identityJson(const Identity& identity);

private:
    WebServicePeer web_;
    WebServicePeer* myServersHost_;
    Identity identity_;
};

}  // namespace peer
