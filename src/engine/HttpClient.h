#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// One HTTP or HTTPS request as the web services send it.
struct HttpRequestSpec {
    std::string url;
    std::string method = "GET";
    // Sent only when not empty, with its content type.
    std::string body;
    std::string contentType;
    // Speak HTTP/1.0 instead of HTTP/1.1.
    bool http10 = false;
    // Extra request header lines ("Range: bytes=10-").
    std::vector<std::string> headers;
    // Bounds the whole request, the wait for the answer included. Zero leaves it unbounded,
    // which is allowed only with a stall time-out (a transfer that a caller may hold still for
    // as long as it likes, but that never hangs on a silent peer).
    std::chrono::milliseconds timeout{30000};
    // When not zero: the transfer fails once nothing at all has moved for this long (whole
    // seconds, rounded up).
    std::chrono::milliseconds stallTimeout{0};
    // Bounds the connection stage alone.
    std::chrono::milliseconds connectTimeout{10000};
    // Extra certificate authorities to trust (PEM file); empty: the system's.
    std::string caFile;
    // When above zero: an answer whose announced length, or whose body as it arrives, passes
    // this many bytes fails with an error at once, so no answer held in memory grows past it.
    std::int64_t maxBodyBytes = 0;
};

struct HttpResponse {
    // The status code of the answer; 0 when none arrived (see perform for what a failed
    // transfer keeps).
    long status = 0;
    // The status's name ("OK" for 200); empty when no answer arrived.
    std::string statusName;
    std::string body;
    // Why no answer arrived (connection, certificate, time-out, cancel); empty otherwise.
    std::string error;
    bool answered() const { return error.empty(); }
};

// What a caller that runs a transfer on its own thread may watch and steer.
struct HttpTransferHooks {
    // Read while the transfer runs: once true, the transfer ends with an error.
    const std::atomic<bool>* cancel = nullptr;
    // Called on the transferring thread as the answer arrives: the bytes received so far and
    // the bytes expected in all (0 while unknown).
    std::function<void(std::int64_t received, std::int64_t expected)> progress;
    // When set, called once on the transferring thread when the answer's head is in, before
    // any of its body: the status and the announced length of the body (-1 when none was
    // announced). Returning false ends the transfer with an error.
    std::function<bool(long status, std::int64_t contentLength)> answer;
    // When set, the body goes here piece by piece instead of into the response. Returning
    // false ends the transfer with an error.
    std::function<bool(const char* data, std::size_t size)> body;
};

// Runs HTTP requests through libcurl, each on a worker thread of its own. Certificates and
// host names are always checked, only http and https are spoken, and every request has an
// overall time-out. The completion is called exactly once per request, on the worker
// thread; handing the result to the main thread is the caller's business. One per runtime
// (current()); when it ends, running requests are cancelled and their threads joined, and
// their completions still run (with a cancel error).
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;

    HttpClient() = default;
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& current();

    // Runs the request on a worker thread. A response with an error carries no status and no
    // body.
    void send(HttpRequestSpec spec, Completion done);
    // Requests whose completion has not returned yet.
    std::size_t running() const;

    // Runs one request on the calling thread and returns once it has ended, with the same
    // checks, protocols and time-outs as send. When the transfer fails after an answer began,
    // the response keeps its status and the bytes received until then beside the error.
    static HttpResponse perform(const HttpRequestSpec& spec, const HttpTransferHooks& hooks = {});

    // The address as it may appear in logs: without its query and fragment, which can carry
    // keys and personal values.
    static std::string addressForLog(std::string_view url);

    // The name of a status code ("OK", "NotFound", ...; the number for unnamed ones).
    static std::string statusName(long status);

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    void reapFinished();

    mutable std::mutex mutex_;
    std::list<Worker> workers_;
    std::atomic<bool> cancel_{false};
};

}  // namespace engine
