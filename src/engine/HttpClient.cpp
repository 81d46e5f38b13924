#include "engine/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/PerRun.h"

namespace engine {
namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The transfers of the process reuse what they set up, as a browser does, so that a request
// to a host spoken to before skips the connect and the TLS handshake:
// - a transfer handle keeps the connections its last request left open; handles wait in the
//   idle pool between requests and each serves one request at a time, a request taking one
//   that last spoke to the same origin when there is one;
// - every handle shares the TLS sessions and the resolved names (a share handle under a
//   lock per kind), so that a handle new to a host still resumes its session.
// libcurl takes a connection or a session only for a request whose certificate checks are
// those it was made under, so reuse never loosens a check. Made on first use and kept until
// the process ends: the transfers of every run use it, those of a run ending among them.
class TransferPool {
public:
    TransferPool() : share_(curl_share_init()) {
        if (share_ == nullptr) return;
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &TransferPool::lockShared);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &TransferPool::unlockShared);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }

    static TransferPool& shared() {
        static TransferPool& pool = *new TransferPool;
        return pool;
    }

    // A handle with every option at its default but the share, for a request to `url`;
    // nullptr when libcurl cannot make one.
    CURL* take(std::string_view url) {
        const std::string_view origin = originOf(url);
        CURL* curl = nullptr;
        {
            std::lock_guard lock(idleLock_);
            auto it = std::find_if(idle_.rbegin(), idle_.rend(),
                                   [&](const Idle& i) { return i.origin == origin; });
            if (it == idle_.rend() && !idle_.empty()) it = idle_.rbegin();
            if (it != idle_.rend()) {
                curl = it->curl;
                idle_.erase(std::next(it).base());
            }
        }
        if (curl == nullptr) curl = curl_easy_init();
        if (curl != nullptr && share_ != nullptr) curl_easy_setopt(curl, CURLOPT_SHARE, share_);
        return curl;
    }

    // Takes the handle back after a request to `url`, its options reset (which keeps its
    // open connections); beyond kIdle waiting handles the one idle longest is closed.
    void give(CURL* curl, std::string_view url) {
        curl_easy_reset(curl);
        CURL* closed = nullptr;
        {
            std::lock_guard lock(idleLock_);
            if (idle_.size() == kIdle) {
                closed = idle_.front().curl;
                idle_.erase(idle_.begin());
            }
            idle_.push_back({std::string(originOf(url)), curl});
        }
        if (closed != nullptr) curl_easy_cleanup(closed);
    }

private:
    static constexpr std::size_t kIdle = 4;
    struct Idle {
        std::string origin;
        CURL* curl;
    };

    // The scheme, host and port of an address ("https://host:443"), as it is written.
    static std::string_view originOf(std::string_view url) {
        const std::size_t scheme = url.find("://");
        if (scheme == std::string_view::npos) return url;
        return url.substr(0, url.find_first_of("/?#", scheme + 3));
    }

    // libcurl asks for one kind of shared data at a time; each kind has a lock of its own.
    static void lockShared(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<TransferPool*>(user)->sharedLock(data).lock();
    }
    static void unlockShared(CURL*, curl_lock_data data, void* user) {
        static_cast<TransferPool*>(user)->sharedLock(data).unlock();
    }
    std::mutex& sharedLock(curl_lock_data data) {
        const auto i = static_cast<std::size_t>(data);
        return sharedLocks_[i < sharedLocks_.size() ? i : 0];
    }

    CURLSH* share_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> sharedLocks_;
    std::mutex idleLock_;
    std::vector<Idle> idle_;  // the one idle longest first
};

struct Transfer {
    std::string* body;
    const HttpTransferHooks* hooks;
    CURL* curl = nullptr;
    std::int64_t maxBodyBytes = 0;
    std::int64_t received = 0;
    bool answered = false;
    bool tooLong = false;
};

// Tells the caller's answer hook about the head of the answer, once; false ends the transfer.
// An announced length past the limit ends it before any of the body is taken.
bool announce(Transfer& t) {
    if (t.answered) return true;
    t.answered = true;
    curl_off_t length = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (t.maxBodyBytes > 0 && length > t.maxBodyBytes) {
        t.tooLong = true;
        return false;
    }
    if (!t.hooks->answer) return true;
    long code = 0;
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &code);
    return t.hooks->answer(code, length < 0 ? -1 : static_cast<std::int64_t>(length));
}

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (!announce(*t)) return CURL_WRITEFUNC_ERROR;
    t->received += static_cast<std::int64_t>(n);
    if (t->maxBodyBytes > 0 && t->received > t->maxBodyBytes) {
        t->tooLong = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (t->hooks->body) return t->hooks->body(data, n) ? n : CURL_WRITEFUNC_ERROR;
    t->body->append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->hooks->progress) t->hooks->progress(now, total > 0 ? total : 0);
    const std::atomic<bool>* cancel = t->hooks->cancel;
    return cancel != nullptr && cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

HttpResponse HttpClient::perform(const HttpRequestSpec& spec, const HttpTransferHooks& hooks) {
    globalInit();
    HttpResponse response;
    TransferPool& pool = TransferPool::shared();
    CURL* curl = pool.take(spec.url);
    if (curl == nullptr) {
        response.error = "Cannot start a transfer";
        return response;
    }
    Transfer transfer{&response.body, &hooks, curl, spec.maxBodyBytes};
    if (spec.timeout.count() <= 0 && spec.stallTimeout.count() <= 0) {
        pool.give(curl, spec.url);
        response.error = "A transfer needs an overall or a stall time-out";
        return response;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, spec.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!spec.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, spec.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max<std::int64_t>(0, spec.timeout.count())));
    if (spec.stallTimeout.count() > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>((spec.stallTimeout.count() + 999) / 1000));
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(spec.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION,
                     spec.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    if (spec.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (spec.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
    }
    if (!spec.body.empty()) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, spec.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(spec.body.size()));
        if (!spec.contentType.empty()) {
            const std::string header = "Content-Type: " + spec.contentType;
            headers = curl_slist_append(headers, header.c_str());
        }
    } else if (spec.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }
    for (const std::string& line : spec.headers) headers = curl_slist_append(headers, line.c_str());
    // No "Expect: 100-continue" pause before a body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode rc = curl_easy_perform(curl);
    // An answer without a body still tells its head.
    if (rc == CURLE_OK && !announce(transfer)) {
        rc = CURLE_WRITE_ERROR;
        std::snprintf(errorBuffer, sizeof errorBuffer, "%s", "The answer was refused");
    }
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    pool.give(curl, spec.url);
    curl_slist_free_all(headers);

    response.status = code;
    response.statusName = code != 0 ? statusName(code) : std::string();
    if (transfer.tooLong) {
        response.error = fmt::format("The answer exceeds the limit of {} bytes", spec.maxBodyBytes);
    } else if (rc != CURLE_OK) {
        response.error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(rc);
        if (response.error.empty()) response.error = "Transfer failed";
    }
    return response;
}

std::string HttpClient::addressForLog(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

HttpClient& HttpClient::current() {
    return perRun<HttpClient>();
}

HttpClient::~HttpClient() {
    cancel_.store(true, std::memory_order_relaxed);
    std::list<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (Worker& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

void HttpClient::reapFinished() {
    std::list<Worker> done;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            auto next = std::next(it);
            if (it->finished.load(std::memory_order_acquire)) done.splice(done.end(), workers_, it);
            it = next;
        }
    }
    for (Worker& w : done)
        if (w.thread.joinable()) w.thread.join();
}

std::size_t HttpClient::running() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Worker& w : workers_)
        if (!w.finished.load(std::memory_order_acquire)) ++n;
    return n;
}

void HttpClient::send(HttpRequestSpec spec, Completion done) {
    globalInit();
    reapFinished();
    std::lock_guard lock(mutex_);
    Worker& worker = workers_.emplace_back();
    worker.thread = std::thread([this, &worker, spec = std::move(spec), done = std::move(done)] {
        HttpTransferHooks hooks;
        hooks.cancel = &cancel_;
        HttpResponse response = perform(spec, hooks);
        if (!response.answered()) {
            response.status = 0;
            response.statusName.clear();
            response.body.clear();
        }
        if (done) done(std::move(response));
        worker.finished.store(true, std::memory_order_release);
    });
}

std::string HttpClient::statusName(long status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "NoContent";
        case 301:
            return "MovedPermanently";
        case 302:
            return "Found";
        case 304:
            return "NotModified";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 405:
            return "MethodNotAllowed";
        case 408:
            return "RequestTimeout";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            return fmt::format("{}", status);
    }
}

}  // namespace engine
