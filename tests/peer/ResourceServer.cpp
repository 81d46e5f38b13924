#include "peer/ResourceServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/Files.h"

namespace peer {

ResourceServer::ResourceServer(const std::string& certFile, const std::string& keyFile)
    : server_(certFile, keyFile), tls_(true) {}

std::string ResourceServer::baseUrl() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(server_.port());
}

void ResourceServer::publish(const std::string& name, std::vector<std::uint8_t> bytes, bool test,
                             Answer answer, int failures, Answer failAnswer) {
    server_.serve(folder(test) + name, std::move(bytes), answer, failures, failAnswer);
}

void ResourceServer::publishList(const std::string& text, bool test, Answer answer,
                                 int failures, Answer failAnswer) {
    publish("files.txt", std::vector<std::uint8_t>(text.begin(), text.end()), test, answer,
            failures, failAnswer);
}

void ResourceServer::publishSet(const std::string& version, const std::vector<File>& files,
                                bool test) {
    for (const auto& [name, bytes] : files) publish(name, bytes, test);
    publishList(listText(version, files), test);
}

void ResourceServer::publishSplit(const std::string& gameVersion, const std::string& name,
                                  std::vector<std::uint8_t> bytes, bool test) {
    server_.serve("supply/" + gameVersion + (test ? "/Test/Android/" : "/Android/") + name,
                  std::move(bytes));
}

std::string ResourceServer::listText(const std::string& version, const std::vector<File>& files) {
    std::string text = "Android|" + version + "\n";
    for (const auto& [name, bytes] : files)
        text += engine::Files::md5Hex(bytes.data(), bytes.size()) + "|" + name + "|" +
                std::to_string(bytes.size()) + "\n";
    return text;
}

int ResourceServer::requests(const std::string& name, bool test) const {
    return server_.requests(folder(test) + name);
}

std::string ResourceServer::refusedUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("resource server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("resource server: no loopback port");
    }
    const int port = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listening: nothing answers there now
    return "http://127.0.0.1:" + std::to_string(port);
}

}  // namespace peer
