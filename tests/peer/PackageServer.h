#pragma once

#include <atomic>
#include <chrono>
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
        Good,         // the bytes, with their length
        Truncated,    // announces the full length, sends half and closes the connection
        Corrupted,    // the right length, with some bytes changed
        NotFound,     // 404
        Stall,        // answers only after 1.5 s
        ServerError,  // 500
        Empty,        // 200 with no body
        // The faults of a hostile server (peer/HostileAnswer.h):
        Chunked,      // the bytes in pieces, with no length announced
        Endless,      // no length, and the bytes again and again
        Overlong,     // announces the length of the bytes, then sends them twice
        StallMidway,  // announces the length, sends half, then nothing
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

    // (After serve.) Sends the bytes of "/<path>" in pieces of `bytes`, each after `delay`, so that
    // a download is seen to run (and can be paused or stopped on its way).
    void pace(const std::string& path, std::size_t bytes, std::chrono::milliseconds delay);
    // (After serve.) Answers "/<path>" whole with 200 even when a byte range is asked for (a server
    // that does not resume). By default a range "bytes=N-" gets 206 and the bytes from N on.
    void ignoreRanges(const std::string& path);
    // The Range headers of the requests for "/<path>", in order ("" for a request without).
    std::vector<std::string> ranges(const std::string& path) const;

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
        std::size_t paceBytes = 0;
        std::chrono::milliseconds paceDelay{0};
        bool ignoreRanges = false;
        std::vector<std::string> ranges;
    };

    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::vector<std::string> received_;
};

}  // namespace peer
