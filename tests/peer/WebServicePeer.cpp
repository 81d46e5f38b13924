#include "peer/WebServicePeer.h"

#include <httplib.h>

#include <optional>
#include <stdexcept>

#include "peer/HostileAnswerWriter.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define GC_WEB_PEER_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define GC_WEB_PEER_TSAN 1
#endif

#ifdef GC_WEB_PEER_TSAN
// The HTTP server library ships as a shared library built without the thread checker, so
// the hand-over of memory between its own worker threads is invisible to the checker.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
#endif

namespace peer {

WebServicePeer::WebServicePeer() : server_(std::make_unique<httplib::Server>()) {
    start();
}

WebServicePeer::WebServicePeer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), tls_(true) {
    if (!server_->is_valid()) throw std::runtime_error("web peer: bad certificate or key");
    start();
}

void WebServicePeer::start() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        std::optional<HostileAnswer> fault;
        bool known = false;
        {
            std::lock_guard lock(mutex_);
            received_.push_back(Received{req.method, req.path, req.target, req.version, req.body,
                                         req.get_header_value("Content-Type"), req.remote_port});
            auto it = replies_.find(req.path.substr(1));
            if (it != replies_.end()) {
                reply = it->second;
                known = true;
            }
            if (auto f = faults_.find(req.path.substr(1)); f != faults_.end()) fault = f->second;
        }
        if (!known) {
            res.status = 404;
            return;
        }
        if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
        res.status = reply.status;
        if (fault) {
            answerHostile(*fault, std::make_shared<std::string>(reply.body), stopping_,
                          "application/json", res);
            return;
        }
        res.set_content(reply.body, "application/json");
    };
    server_->Get(R"(/.*)", handler);
    server_->Post(R"(/.*)", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("web peer: no loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

WebServicePeer::~WebServicePeer() {
    stopping_.store(true);
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void WebServicePeer::reply(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
    faults_.erase(path);
}

void WebServicePeer::replyHostile(const std::string& path, HostileAnswer fault, std::string body) {
    std::lock_guard lock(mutex_);
    replies_[path] = Reply{200, std::move(body), {}};
    faults_[path] = fault;
}

std::string WebServicePeer::baseUrl() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

std::vector<WebServicePeer::Received> WebServicePeer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<WebServicePeer::Received> WebServicePeer::received(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Received> out;
    for (const Received& r : received_)
        if (r.path == "/" + path) out.push_back(r);
    return out;
}

}  // namespace peer
