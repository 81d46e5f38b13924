#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace engine {

// A plain GET of an address, polled until done. "file://" and "jar:file://" addresses (and
// plain paths) are read directly and are done at once; "http://" and "https://" run on a
// worker thread of the request through HttpClient::perform, with certificate and host checks
// and a time-out on every request; a status outside 2xx is an error ("HTTP/1.1 404") that
// keeps the bytes of the answer. Any other scheme ends at once with an error.
class WebRequest : public AsyncOperation {
public:
    struct Options {
        std::chrono::milliseconds timeout{30000};
        std::chrono::milliseconds connectTimeout{10000};
        // Extra certificate authorities to trust (PEM file); empty: the system's.
        std::string caFile;
        // When above zero: an answer (or a file) longer than this many bytes is an error,
        // found as soon as its length is announced or its bytes pass the limit.
        std::int64_t maxBytes = 0;
    };

    static std::shared_ptr<WebRequest> get(std::string url);
    static std::shared_ptr<WebRequest> get(std::string url, const Options& options);
    // With the process-wide defaults and at most `maxBytes` bytes of answer.
    static std::shared_ptr<WebRequest> get(std::string url, std::int64_t maxBytes);

    // Process-wide defaults for requests that pass no options.
    static Options& defaults();

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    float progress() const override;

    const std::string& url() const { return url_; }
    // Once done: the error text, empty when the request succeeded.
    const std::string& error() const;
    bool hasError() const { return !error().empty(); }
    long responseCode() const;
    // Once done: the bytes received (possibly partial on an error).
    const std::vector<std::uint8_t>& bytes() const;
    std::string text() const;
    // The received bytes read as an image; none when they are no image or on an error.
    std::shared_ptr<Texture> texture() const;

    // Ends the request: a transfer still running is cancelled and its thread joined.
    void dispose();

private:
    explicit WebRequest(std::string url);
    void runHttp(Options options);
    void finish(std::string error);

    std::string url_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<std::int64_t> received_{0};
    std::atomic<std::int64_t> expected_{0};
    std::string error_;
    long responseCode_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::thread worker_;
    std::mutex joinMutex_;
};

}  // namespace engine
