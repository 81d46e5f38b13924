#include "boot/DownloadClient.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace delmo::Utils {
namespace {

using namespace std::chrono_literals;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether the file at `path` has the digest (a missing expectation matches any file).
bool sameMd5(const std::string& path, const std::string& md5) {
    if (md5.empty()) return true;
    const auto actual = engine::Files::md5File(path);
    return actual && *actual == lower(md5);
}

}  // namespace

OnProgressChangedEvent::OnProgressChangedEvent(std::int64_t received, std::int64_t total,
                                               std::int64_t session, bool paused)
    : BytesReceived(received),
      TotalBytesToReceive(total),
      TotalBytesThisSession(session),
      Progress(total > 0 ? static_cast<int>(std::min<std::int64_t>(100, received * 100 / total))
                         : 0),
      Paused(paused) {}

DownloadClient::DownloadClient(std::string url, std::string downloadLocation, DownloadMode mode,
                               std::string md5)
    : _url(std::move(url)),
      _downloadLocation(std::move(downloadLocation)),
      _mode(mode),
      _md5(std::move(md5)) {}

DownloadClient::~DownloadClient() {
    _Cancelled.store(true);
    if (AsyncThread.joinable()) AsyncThread.join();
}

void DownloadClient::StartDownloadAsync() {
    if (_isbusy.exchange(true)) return;
    if (AsyncThread.joinable()) AsyncThread.join();
    _Cancelled.store(false);
    AsyncThread = std::thread([this] { run(); });
}

int DownloadClient::addProgressChanged(ProgressHandler handler) {
    std::lock_guard lock(handlersMutex_);
    progressHandlers_.emplace(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void DownloadClient::removeProgressChanged(int id) {
    std::lock_guard lock(handlersMutex_);
    progressHandlers_.erase(id);
}

int DownloadClient::addDownloadCompleted(CompletedHandler handler) {
    std::lock_guard lock(handlersMutex_);
    completedHandlers_.emplace(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void DownloadClient::removeDownloadCompleted(int id) {
    std::lock_guard lock(handlersMutex_);
    completedHandlers_.erase(id);
}

void DownloadClient::raiseProgress() {
    std::vector<ProgressHandler> handlers;
    {
        std::lock_guard lock(handlersMutex_);
        for (auto& [id, h] : progressHandlers_) handlers.push_back(h);
    }
    const OnProgressChangedEvent event(BytesDownloaded.load(), TotalBytesToDownload.load(),
                                       TotalBytesThisSession.load(), Paused.load());
    for (auto& h : handlers) h(event);
}

void DownloadClient::raiseCompleted(const OnDownloadCompletedEvent& event) {
    std::vector<CompletedHandler> handlers;
    {
        std::lock_guard lock(handlersMutex_);
        for (auto& [id, h] : completedHandlers_) handlers.push_back(h);
    }
    for (auto& h : handlers) h(event);
}

void DownloadClient::run() {
    engine::Log::info("{}", engine::HttpClient::addressForLog(_url));
    engine::HttpRequestSpec spec;
    spec.url = _url;
    spec.timeout = 0ms;  // a paused download holds its connection as long as it likes
    spec.connectTimeout = std::chrono::milliseconds(kTimeoutMs);
    spec.stallTimeout = std::chrono::milliseconds(kTimeoutMs);
    spec.headers = {"Connection: keep-alive"};

    engine::FileWriter file;
    std::string failure;
    bool alreadyPresent = false;
    bool needRange = false;
    bool cancelled = false;
    std::vector<char> block;
    block.reserve(kBufferSize);

    // Writes one block; false ends the transfer.
    auto writeBlock = [&]() -> bool {
        while (Paused.load() && !_Cancelled.load()) std::this_thread::sleep_for(10ms);
        if (_Cancelled.load()) {
            cancelled = true;
            return false;
        }
        if (!file.write(block.data(), block.size(), &failure)) return false;
        BytesRead.store(static_cast<std::int32_t>(block.size()));
        BytesDownloaded += static_cast<std::int64_t>(block.size());
        TotalBytesThisSession += static_cast<std::int64_t>(block.size());
        block.clear();
        raiseProgress();
        return true;
    };
    // Opens the file as the answer's status says and takes its length as what is there.
    auto openFor = [&](long status) -> bool {
        if (status != 200 && status != 206) {
            failure =
                "HTTP " + std::to_string(status) + " " + engine::HttpClient::statusName(status);
            return false;
        }
        const bool exists = engine::Files::exists(_downloadLocation);
        const auto mode = !exists         ? engine::FileWriter::Mode::Create
                          : status == 206 ? engine::FileWriter::Mode::Append
                                          : engine::FileWriter::Mode::Truncate;
        if (!file.open(_downloadLocation, mode, &failure)) return false;
        BytesDownloaded.store(file.length());
        TotalBytesThisSession.store(0);
        return true;
    };
    engine::HttpTransferHooks hooks;
    hooks.cancel = &_Cancelled;
    hooks.body = [&](const char* data, std::size_t size) {
        while (size > 0) {
            const std::size_t n = std::min(size, kBufferSize - block.size());
            block.insert(block.end(), data, data + n);
            data += n;
            size -= n;
            if (block.size() == kBufferSize && !writeBlock()) return false;
        }
        return true;
    };
    hooks.answer = [&](long status, std::int64_t contentLength) {
        TotalBytesToDownload.store(contentLength < 0 ? 0 : contentLength);
        if (engine::Files::exists(_downloadLocation)) {
            const std::int64_t have = engine::Files::length(_downloadLocation).value_or(0);
            const std::int64_t total = TotalBytesToDownload.load();
            if (_mode == DownloadMode::Resumable && have < total) {
                needRange = true;
                return false;
            }
            if (_mode == DownloadMode::Resumable || have > 0) {
                if (sameMd5(_downloadLocation, _md5)) {
                    alreadyPresent = true;
                    return false;
                }
                engine::Files::remove(_downloadLocation);
                engine::Log::info("File MD5 is not the same.");
            }
        }
        return openFor(status);
    };

    engine::HttpResponse response = engine::HttpClient::perform(spec, hooks);
    if (needRange) {
        const std::int64_t have = engine::Files::length(_downloadLocation).value_or(0);
        spec.headers.push_back("Range: bytes=" + std::to_string(have) + "-");
        engine::Log::info("Request Headers: {}", spec.headers.back());
        hooks.answer = [&](long status, std::int64_t contentLength) {
            if (status == 200 && contentLength >= 0) TotalBytesToDownload.store(contentLength);
            return openFor(status);
        };
        response = engine::HttpClient::perform(spec, hooks);
    }

    if (alreadyPresent) {
        // A file that is already there whole is a finished download.
        engine::Log::info("File Already Exsists");
        _isbusy.store(false);
        raiseCompleted({std::nullopt, false});
        return;
    }
    if (cancelled || _Cancelled.load()) {
        file.close();
        _isbusy.store(false);
        raiseCompleted({std::nullopt, true});
        return;
    }
    if (!response.answered() || !failure.empty()) {
        file.close();
        _isbusy.store(false);
        raiseCompleted({failure.empty() ? response.error : failure, false});
        return;
    }
    // The last short block, then the whole file against its digest.
    if (!block.empty() && !writeBlock()) {
        file.close();
        _isbusy.store(false);
        raiseCompleted({failure, false});
        return;
    }
    if (!file.close(&failure)) {
        _isbusy.store(false);
        raiseCompleted({failure, false});
        return;
    }
    if (!sameMd5(_downloadLocation, _md5)) {
        engine::Files::remove(_downloadLocation);
        engine::Log::info("File MD5 is not the same.");
        _isbusy.store(false);
        raiseCompleted({std::string("File MD5 is not the same."), false});
        return;
    }
    _isbusy.store(false);
    raiseCompleted({std::nullopt, false});
}

ConnectionType ConnectionChecker::GetConnectionType() {
    switch (engine::Application::current().internetReachability) {
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return ConnectionType::WIFI;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return ConnectionType::MOBILENET;
        case engine::NetworkReachability::NotReachable:
            break;
    }
    return ConnectionType::NOTREACHABLE;
}

bool ConnectionChecker::GetConnectionStatus(const std::string& probeUrl) {
    engine::HttpRequestSpec spec;
    spec.url = probeUrl;
    spec.timeout = 10s;
    engine::HttpTransferHooks hooks;
    // Only whether it answers matters: the body is not read.
    bool answered = false;
    hooks.answer = [&answered](long status, std::int64_t) {
        answered = status > 0;
        return false;
    };
    const engine::HttpResponse response = engine::HttpClient::perform(spec, hooks);
    if (!answered) {
        engine::Log::error("{}", response.error.empty() ? "no answer" : response.error);
        return false;
    }
    return true;
}

}  // namespace delmo::Utils
