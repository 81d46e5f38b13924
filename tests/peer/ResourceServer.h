#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "peer/PackageServer.h"

namespace peer {

// The game's resource server on loopback: the file list "files.txt" and the files it names
// under "{resourcePath}/Android/" (or "{resourcePath}/Test/Android/" for the resource test
// mode), and the split packages under "{supplyPath}/{gameVersion}/Android/" (or ".../Test/
// Android/"). Each file can answer with a fault (see PackageServer::Answer), and every request
// is recorded as it arrived.
class ResourceServer {
public:
    using Answer = PackageServer::Answer;
    // A file of a list: its name under the platform folder and its bytes.
    using File = std::pair<std::string, std::vector<std::uint8_t>>;

    ResourceServer() = default;
    // Serves HTTPS with the certificate and key in these PEM files.
    ResourceServer(const std::string& certFile, const std::string& keyFile);

    // "http://127.0.0.1:<port>" (https for the HTTPS form).
    std::string baseUrl() const;
    // The base the client's resource addresses name (onlineResourcePath, testResourcePath).
    std::string resourcePath() const { return baseUrl() + "/cdn"; }
    // The base of the split packages (supplyResourcePath).
    std::string supplyPath() const { return baseUrl() + "/supply"; }

    // Serves a file of the resource folder: `test` puts it under "Test/".
    void publish(const std::string& name, std::vector<std::uint8_t> bytes, bool test = false,
                 Answer answer = Answer::Good, int failures = 0,
                 Answer failAnswer = Answer::NotFound);
    // Serves the file list text.
    void publishList(const std::string& text, bool test = false, Answer answer = Answer::Good,
                     int failures = 0, Answer failAnswer = Answer::NotFound);
    // Serves the files and their list with the header "Android|<version>".
    void publishSet(const std::string& version, const std::vector<File>& files,
                    bool test = false);
    // Serves a split package.
    void publishSplit(const std::string& gameVersion, const std::string& name,
                      std::vector<std::uint8_t> bytes, bool test = false);

    // The list text of these files: the header "Android|<version>", then "MD5|name|size".
    static std::string listText(const std::string& version, const std::vector<File>& files);

    // Requests received for a file of the resource folder (the list is "files.txt").
    int requests(const std::string& name, bool test = false) const;
    // Every request, in order: the target as it arrived, query included.
    std::vector<std::string> received() const { return server_.received(); }
    // An address on loopback where nothing listens: a connection is refused.
    static std::string refusedUrl();

private:
    static std::string folder(bool test) { return test ? "cdn/Test/Android/" : "cdn/Android/"; }
    PackageServer server_;
    bool tls_ = false;
};

}  // namespace peer
