#include "engine/WebRequest.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/HttpClient.h"
#include "engine/Package.h"

namespace engine {
namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

WebRequest::Options& WebRequest::defaults() {
    static Options options;
    return options;
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
    dispose();
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return get(std::move(url), defaults());
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url, std::int64_t maxBytes) {
    Options options = defaults();
    options.maxBytes = maxBytes;
    return get(std::move(url), options);
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url, const Options& options) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    const std::string& u = request->url_;
    if (startsWith(u, "http://") || startsWith(u, "https://")) {
        request->worker_ = std::thread([r = request.get(), options] { r->runHttp(options); });
        return request;
    }
    auto path = localPathOf(u);
    if (!path) {
        request->finish(fmt::format("Unsupported address: {}", HttpClient::addressForLog(u)));
        return request;
    }
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(*path, ec)) in.open(*path, std::ios::binary);
    if (!in.is_open() || !in) {
        request->finish(fmt::format("Cannot open file: {}", *path));
        return request;
    }
    if (options.maxBytes > 0 &&
        static_cast<std::int64_t>(std::filesystem::file_size(*path, ec)) > options.maxBytes) {
        request->finish(fmt::format("The file exceeds the limit of {} bytes", options.maxBytes));
        return request;
    }
    request->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    request->received_ = static_cast<std::int64_t>(request->bytes_.size());
    request->finish(in.bad() ? fmt::format("Cannot read file: {}", *path) : std::string());
    return request;
}

void WebRequest::finish(std::string error) {
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
}

void WebRequest::runHttp(Options options) {
    HttpRequestSpec spec;
    spec.url = url_;
    spec.timeout = options.timeout;
    spec.connectTimeout = options.connectTimeout;
    spec.caFile = std::move(options.caFile);
    spec.maxBodyBytes = options.maxBytes;
    HttpTransferHooks hooks;
    hooks.cancel = &cancel_;
    hooks.progress = [this](std::int64_t received, std::int64_t expected) {
        received_.store(received, std::memory_order_relaxed);
        if (expected > 0) expected_.store(expected, std::memory_order_relaxed);
    };
    HttpResponse response = HttpClient::perform(spec, hooks);

    std::string error = std::move(response.error);
    if (error.empty() && (response.status < 200 || response.status >= 300))
        error = fmt::format("HTTP/1.1 {}", response.status);
    responseCode_ = response.status;
    bytes_.assign(response.body.begin(), response.body.end());
    finish(std::move(error));
}

float WebRequest::progress() const {
    if (isDone()) return 1.0f;
    const auto expected = expected_.load(std::memory_order_relaxed);
    if (expected <= 0) return 0.0f;
    const auto received = received_.load(std::memory_order_relaxed);
    return std::min(1.0f, static_cast<float>(received) / static_cast<float>(expected));
}

namespace {
const std::string kEmpty;
const std::vector<std::uint8_t> kNoBytes;
}  // namespace

const std::string& WebRequest::error() const {
    return isDone() ? error_ : kEmpty;
}

long WebRequest::responseCode() const {
    return isDone() ? responseCode_ : 0;
}

const std::vector<std::uint8_t>& WebRequest::bytes() const {
    return isDone() ? bytes_ : kNoBytes;
}

std::string WebRequest::text() const {
    const auto& b = bytes();
    return {b.begin(), b.end()};
}

std::shared_ptr<Texture> WebRequest::texture() const {
    if (!isDone() || hasError()) return nullptr;
    return Texture::fromImageBytes(url_, bytes_);
}

void WebRequest::dispose() {
    std::lock_guard lock(joinMutex_);
    if (worker_.joinable()) {
        cancel_.store(true, std::memory_order_relaxed);
        worker_.join();
    }
}

}  // namespace engine
