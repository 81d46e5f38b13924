#include "peer/LoginServicePeer.h"

#include <nlohmann/json.hpp>

namespace peer {

LoginServicePeer::LoginServicePeer(const std::string& certFile, const std::string& keyFile,
                                   WebServicePeer* serverListHost)
    : web_(certFile, keyFile), myServersHost_(serverListHost ? serverListHost : &web_) {
    setIdentity(identity_);
    setMyServers({});
}

std::string LoginServicePeer::identityJson(const Identity& identity) {
    nlohmann::ordered_json j = {{"identityId", identity.identityId},
                                {"identityName", identity.identityName},
                                {"sign", identity.sign},
                                {"userId", identity.userId},
                                {"tstamp", identity.tstamp},
                                {"qdCode", identity.qdCode},
                                {"userName", identity.userName}};
    return j.dump();
}

void LoginServicePeer::setIdentity(const Identity& identity) {
    identity_ = identity;
    web_.reply(kAuthPath, WebServicePeer::Reply{200, identityJson(identity), {}});
}

void LoginServicePeer::setAuthReply(WebServicePeer::Reply reply) {
    web_.reply(kAuthPath, std::move(reply));
}

void LoginServicePeer::setMyServers(const std::vector<Character>& characters) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Character& c : characters)
        list.push_back({{"serverId", c.serverId}, {"level", c.level}});
    nlohmann::ordered_json j = {{"result", "success"}, {"hasCreateCharater", list}};
    myServersHost_->reply(kMyServersPath, WebServicePeer::Reply{200, j.dump(), {}});
}

}  // namespace peer
