#include "peer/PackageServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "peer/HostileAnswerWriter.h"

namespace peer {

namespace {

constexpr const char* kType = "application/octet-stream";

HostileAnswer hostileOf(PackageServer::Answer answer) {
    switch (answer) {
        case PackageServer::Answer::Chunked:
            return HostileAnswer::Chunked;
        case PackageServer::Answer::Endless:
            return HostileAnswer::Endless;
        case PackageServer::Answer::Overlong:
            return HostileAnswer::Overlong;
        default:
            return HostileAnswer::StallMidway;
    }
}

}  // namespace

PackageServer::PackageServer() : server_(std::make_unique<httplib::Server>()) {
    start();
}

PackageServer::PackageServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
    if (!server_->is_valid()) throw std::runtime_error("package server: bad certificate or key");
    start();
}

void PackageServer::start() {
    server_->Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        Entry entry;
        Answer answer;
        {
            std::lock_guard lock(mutex_);
            received_.push_back(req.target);
            auto it = entries_.find(req.matches[1]);
            if (it == entries_.end()) {
                res.status = 404;
                return;
            }
            Entry& e = it->second;
            ++e.requests;
            e.ranges.push_back(req.get_header_value("Range"));
            answer = e.requests <= e.failures ? e.failAnswer : e.answer;
            entry = e;
        }
        auto bytes = std::make_shared<std::string>(entry.bytes.begin(), entry.bytes.end());
        // The server library answers a range request by itself (206 with the asked bytes);
        // a server that does not resume sends everything.
        if (entry.ignoreRanges) const_cast<httplib::Request&>(req).ranges.clear();
        switch (answer) {
            case Answer::Good:
                if (entry.paceBytes > 0) {
                    res.set_content_provider(
                        bytes->size(), "application/octet-stream",
                        [bytes, step = entry.paceBytes, delay = entry.paceDelay](
                            std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                            std::this_thread::sleep_for(delay);
                            sink.write(bytes->data() + offset,
                                       std::min({step, length, bytes->size() - offset}));
                            return true;
                        });
                } else {
                    res.set_content(*bytes, "application/octet-stream");
                }
                break;
            case Answer::Corrupted:
                for (std::size_t i = bytes->size() / 2; i < bytes->size(); i += 7)
                    (*bytes)[i] ^= 0x5A;
                if (bytes->empty()) *bytes = "x";
                res.set_content(*bytes, "application/octet-stream");
                break;
            case Answer::Truncated:
                res.set_content_provider(
                    bytes->size(), "application/octet-stream",
                    [bytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        const std::size_t half = bytes->size() / 2;
                        if (offset >= half) return false;  // close mid-body
                        sink.write(bytes->data() + offset, half - offset);
                        return true;
                    });
                break;
            case Answer::NotFound:
                res.status = 404;
                break;
            case Answer::ServerError:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                break;
            case Answer::Empty:
                res.set_content("", "application/octet-stream");
                break;
            case Answer::Stall:
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                res.set_content(*bytes, "application/octet-stream");
                break;
            case Answer::Chunked:
            case Answer::Endless:
            case Answer::Overlong:
            case Answer::StallMidway:
                answerHostile(hostileOf(answer), bytes, stopping_, kType, res);
                break;
        }
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("package server: no loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PackageServer::~PackageServer() {
    stopping_.store(true);
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void PackageServer::serve(const std::string& path, std::vector<std::uint8_t> bytes, Answer answer,
                          int failures, Answer failAnswer) {
    std::lock_guard lock(mutex_);
    Entry entry;
    entry.bytes = std::move(bytes);
    entry.answer = answer;
    entry.failures = failures;
    entry.failAnswer = failAnswer;
    entries_[path] = std::move(entry);
}

std::string PackageServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void PackageServer::pace(const std::string& path, std::size_t bytes,
                         std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[path];
    e.paceBytes = bytes;
    e.paceDelay = delay;
}

void PackageServer::ignoreRanges(const std::string& path) {
    std::lock_guard lock(mutex_);
    entries_[path].ignoreRanges = true;
}

std::vector<std::string> PackageServer::ranges(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    return it == entries_.end() ? std::vector<std::string>{} : it->second.ranges;
}

int PackageServer::requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    return it == entries_.end() ? 0 : it->second.requests;
}

}  // namespace peer

namespace peer {

std::vector<std::string> PackageServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

}  // namespace peer
