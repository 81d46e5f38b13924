#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "peer/HostileAnswer.h"

namespace httplib {
class Server;
}

namespace peer {

// A small web-service server on loopback, on a port chosen when it starts. It answers each
// path with a set status, body and delay, and records every request it receives exactly as
// it arrived (method, raw target, protocol version, body and content type).
class WebServicePeer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // Time the answer is held back.
        std::chrono::milliseconds delay{0};
    };
    struct Received {
        std::string method;
        std::string path;
        // The target as it arrived, with its query still encoded.
        std::string target;
        std::string version;
        std::string body;
        std::string contentType;
        // The client's port of the connection it came over: requests over one connection
        // share it.
        int remotePort = 0;
    };

    WebServicePeer();
    // Serves HTTPS with the certificate and key in these PEM files.
    WebServicePeer(const std::string& certFile, const std::string& keyFile);
    ~WebServicePeer();
    WebServicePeer(const WebServicePeer&) = delete;
    WebServicePeer& operator=(const WebServicePeer&) = delete;

    // Answers "/<path>" (any method) with the reply; unknown paths get 404.
    void reply(const std::string& path, Reply reply);
    // Answers "/<path>" with status 200 and the body, sent with a fault of a hostile server.
    void replyHostile(const std::string& path, HostileAnswer fault, std::string body = {});

    // The error-report upload handler: "/upload/handler" answers 200 with an empty body, and
    // what it received is uploads().
    void serveUploadHandler() { reply("upload/handler", Reply{}); }
    std::vector<Received> uploads() const { return received("upload/handler"); }

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https for the HTTPS form).
    std::string baseUrl() const;
    std::vector<Received> received() const;
    std::vector<Received> received(const std::string& path) const;

private:
    void start();

    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, HostileAnswer> faults_;
    std::vector<Received> received_;
    std::atomic<bool> stopping_{false};
};

}  // namespace peer
