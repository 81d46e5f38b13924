#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace peer {

// A small HTTP server of package files on loopback, on a port chosen when it starts. Each
// path serves its bytes in one of several ways, so that download tests can meet the faults
// of a real resource server.
class PackageServer {
public:
    enum class Answer {
        Good,       // the bytes, with their length
        Truncated,  // announces the full length, sends half and closes the connection
        Corrupted,  // the right length, with some bytes changed
        NotFound,   // 404
        Stall,      // answers only after 1.5 s
        ServerError,  // 500
        Empty,        // 200 with no body
    };

    PackageServer();
    // Serves HTTPS with the certificate and key in these PEM files.
    PackageServer(const std::string& certFile, const std::string& keyFile);
    ~PackageServer();
    PackageServer(const PackageServer&) = delete;
    PackageServer& operator=(const PackageServer&) = delete;

    // Serves `bytes` under "/<path>". The first `failures` requests get `failAnswer`, the
    // later ones `answer`.
    void serve(const std::string& path, std::vector<std::uint8_t> bytes,
               Answer answer = Answer::Good, int failures = 0,
               Answer failAnswer = Answer::NotFound);

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    // Requests received for "/<path>" so far.
    int requests(const std::string& path) const;
    // Every request received, in order: the target as it arrived, query included.
    std::vector<std::string> received() const;

private:
    void start();
    struct Entry {
        std::vector<std::uint8_t> bytes;
        Answer answer = Answer::Good;
        int failures = 0;
        Answer failAnswer = Answer::NotFound;
        int requests = 0;
    };

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::vector<std::string> received_;
};

}  // namespace peer
