#include "engine/WebRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/Package.h"

namespace engine {
namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

struct Transfer {
    std::vector<std::uint8_t>* bytes;
    std::atomic<std::int64_t>* received;
    std::atomic<std::int64_t>* expected;
    std::atomic<bool>* cancel;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->bytes->insert(t->bytes->end(), data, data + n);
    t->received->store(static_cast<std::int64_t>(t->bytes->size()), std::memory_order_relaxed);
    return n;
}

int onProgress(void* user, curl_off_t total, curl_off_t /*now*/, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (total > 0) t->expected->store(total, std::memory_order_relaxed);
    return t->cancel->load(std::memory_order_relaxed) ? 1 : 0;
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

std::shared_ptr<WebRequest> WebRequest::get(std::string url, const Options& options) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    const std::string& u = request->url_;
    if (startsWith(u, "http://") || startsWith(u, "https://")) {
        globalInit();
        request->worker_ = std::thread([r = request.get(), options] { r->runHttp(options); });
        return request;
    }
    auto path = localPathOf(u);
    if (!path) {
        request->finish(fmt::format("Unsupported address: {}", u));
        return request;
    }
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(*path, ec)) in.open(*path, std::ios::binary);
    if (!in.is_open() || !in) {
        request->finish(fmt::format("Cannot open file: {}", *path));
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
    CURL* curl = curl_easy_init();
    if (!curl) {
        finish("Cannot start a transfer");
        return;
    }
    std::vector<std::uint8_t> bytes;
    Transfer t{&bytes, &received_, &expected_, &cancel_};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);

    std::string error;
    if (rc != CURLE_OK) {
        error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(rc);
    } else if (code < 200 || code >= 300) {
        error = fmt::format("HTTP/1.1 {}", code);
    }
    responseCode_ = code;
    bytes_ = std::move(bytes);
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
