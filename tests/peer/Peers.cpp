#include "peer/Peers.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace peer {

namespace {

nlohmann::ordered_json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return nlohmann::ordered_json::object();
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    return j.is_object() ? j : nlohmann::ordered_json::object();
}

bool writeJson(const std::filesystem::path& file, const nlohmann::ordered_json& j) {
    std::ofstream out(file, std::ios::trunc);
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

const TestAuthority& checked(const TestAuthority& authority) {
    if (!authority.ok()) throw std::runtime_error("peers: the test authority could not be made");
    return authority;
}

}  // namespace

Peers::Peers(Options options)
    : web(checked(authority).certFile(), authority.keyFile()),
      login(authority.certFile(), authority.keyFile(), &web),
      resources(authority.certFile(), authority.keyFile()),
      options_(std::move(options)) {
    game.answerLogin(options_.loginResult, options_.serverFull);
    game.delayAnswers(options_.answerDelay);
    if (!options_.scenario.empty()) {
        std::string error;
        auto scenario = GameScenario::load(options_.scenario, &error);
        if (!scenario)
            throw std::runtime_error("peers: scenario " + options_.scenario + ": " + error);
        game.play(std::move(*scenario));
    }
    web.reply("servers/" + options_.channel + ".json",
              WebServicePeer::Reply{200, serverListDocument().dump(), {}});
    web.reply("services", WebServicePeer::Reply{200, "", {}});
    web.reply("notices", WebServicePeer::Reply{200, "[]", {}});
    web.reply("notice", WebServicePeer::Reply{200, "{}", {}});
}

nlohmann::ordered_json Peers::serverListDocument() const {
    nlohmann::ordered_json doc = sdkConfig();
    doc.erase("AuthUrl");
    return doc;
}

nlohmann::ordered_json Peers::sdkConfig() const {
    const std::string base = web.baseUrl();
    nlohmann::ordered_json servers = nlohmann::ordered_json::array();
    servers.push_back({{"id", kServerId},
                       {"name", "로컬 서버"},
                       {"ip", "127.0.0.1"},
                       {"port", game.port()},
                       {"state", 2},
                       {"isRecommend", 1},
                       {"openTime", 1},
                       {"sign", 0},
                       {"servicesUrl", base + "/services"}});
    return {{"AuthUrl", login.authUrl()},
            {"servicesUrl", base + "/services"},
            {"appResourcePath", base + "/app"},
            {"resourcePath", resources.resourcePath()},
            {"onlineResourcePath", resources.resourcePath()},
            {"testResourcePath", resources.resourcePath()},
            {"supplyResourcePath", resources.supplyPath()},
            {"extraResourceURL", base + "/extra"},
            {"gameNoticeListUrl",
             base + "/notices?qdKey={qdKey}&channel={channel}&serverId={serverId}"},
            {"gameNoticeUrl", base + "/notice?id={id}"},
            {"rechargeChannelUrl", base + "/recharge"},
            {"serversList", servers}};
}

std::string Peers::serverListBase() const {
    return web.baseUrl() + "/servers/";
}

std::map<std::string, std::string> Peers::channelConfig() const {
    return {{"AuthUrl", login.authUrl()},
            {"serverList", serverListBase()},
            {"channel", options_.channel}};
}

bool Peers::writeClientConfig(const std::string& platformFolder) const {
    const std::filesystem::path folder(platformFolder);
    nlohmann::ordered_json sdk = readJson(folder / "sdkConfig.json");
    const nlohmann::ordered_json addresses = sdkConfig();
    for (auto it = addresses.begin(); it != addresses.end(); ++it) sdk[it.key()] = *it;
    nlohmann::ordered_json channel = readJson(folder / "sdk_channel.json");
    for (const auto& [key, value] : channelConfig()) channel[key] = value;
    return writeJson(folder / "sdkConfig.json", sdk) &&
           writeJson(folder / "sdk_channel.json", channel);
}

bool Peers::serveResources(const std::string& platformFolder) {
    const std::filesystem::path folder(platformFolder);
    std::ifstream in(folder / "files.txt", std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string list = text.str();
    resources.publishList(list);
    // Every line after the header is "MD5|name|size".
    std::istringstream lines(list);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const auto first = line.find('|');
        const auto second = line.find('|', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string name = line.substr(first + 1, second - first - 1);
        std::ifstream file(folder / name, std::ios::binary);
        if (!file) continue;
        resources.publish(name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file),
                                                          std::istreambuf_iterator<char>()));
    }
    return true;
}

bool Peers::publishUpdate(const std::string& platformFolder) {
    if (!serveResources(platformFolder)) return false;
    std::ifstream in(std::filesystem::path(platformFolder) / "files.txt", std::ios::binary);
    std::string header;
    std::getline(in, header);
    std::stringstream entries;
    entries << in.rdbuf();
    const std::string notes = "patch notes of resource version " + std::string(kUpdatedVersion);
    const ResourceServer::File file{kUpdatedPackage,
                                    std::vector<std::uint8_t>(notes.begin(), notes.end())};
    // The package's own entries under the new version, and the added one after them.
    std::string list = ResourceServer::listText(kUpdatedVersion, {file});
    std::string own = entries.str();
    if (!own.empty() && own.back() != '\n') own += '\n';
    list.insert(list.find('\n') + 1, own);
    resources.publishList(list);
    resources.publish(file.first, file.second);
    return true;
}

}  // namespace peer
