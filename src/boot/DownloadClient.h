#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace delmo::Utils {

enum class DownloadMode { Resumable = 0, NonResumable = 1 };
enum class ConnectionType { WIFI = 0, MOBILENET = 1, NOTREACHABLE = 2 };

struct OnProgressChangedEvent {
    std::int64_t BytesReceived = 0;
    std::int64_t TotalBytesToReceive = 0;
    std::int64_t TotalBytesThisSession = 0;
    // Whole percent, at most 100; 0 while the total is unknown.
    int Progress = 0;
    bool Paused = false;

    OnProgressChangedEvent(std::int64_t received, std::int64_t total, std::int64_t session,
                           bool paused);
};

struct OnDownloadCompletedEvent {
    // What went wrong; none for a download that ended well or was cancelled.
    std::optional<std::string> error;
    bool Cancelled = false;
};

// Downloads one file over HTTP on a worker thread of its own: a file already there whole
// (by its MD5) is taken as it is, a partial one is resumed with a range request, and the
// finished file is checked against the expected MD5 (a mismatch deletes it and is an error).
// Pause and cancel come from any thread; both events are raised on the worker, exactly one
// completion per run. Destroying the client cancels a running download and waits for it.
class DownloadClient {
public:
    using ProgressHandler = std::function<void(const OnProgressChangedEvent&)>;
    using CompletedHandler = std::function<void(const OnDownloadCompletedEvent&)>;

    static constexpr std::size_t kBufferSize = 4096;
    static constexpr int kTimeoutMs = 30000;

    DownloadClient(std::string url, std::string downloadLocation, DownloadMode mode,
                   std::string md5);
    ~DownloadClient();
    DownloadClient(const DownloadClient&) = delete;
    DownloadClient& operator=(const DownloadClient&) = delete;

    // Starts the worker unless a download is running.
    void StartDownloadAsync();
    void CancelAsync() { _Cancelled.store(true); }
    void SwitchPause() { Paused.store(!Paused.load()); }
    bool isBusy() const { return _isbusy.load(); }
    bool isPaused() const { return Paused.load(); }

    // Subscriptions; a handler may be added or removed at any time, also from a handler.
    int addProgressChanged(ProgressHandler handler);
    void removeProgressChanged(int id);
    int addDownloadCompleted(CompletedHandler handler);
    void removeDownloadCompleted(int id);

    std::atomic<std::int64_t> BytesDownloaded{0};
    std::atomic<std::int64_t> TotalBytesToDownload{0};
    std::atomic<std::int64_t> TotalBytesThisSession{0};
    std::atomic<std::int32_t> BytesRead{0};

private:
    void run();
    void raiseProgress();
    void raiseCompleted(const OnDownloadCompletedEvent& event);

    std::string _url;
    std::string _downloadLocation;
    DownloadMode _mode;
    std::string _md5;
    std::atomic<bool> _Cancelled{false};
    std::atomic<bool> _isbusy{false};
    std::atomic<bool> Paused{false};
    std::thread AsyncThread;

    std::mutex handlersMutex_;
    int nextHandlerId_ = 1;
    std::map<int, ProgressHandler> progressHandlers_;
    std::map<int, CompletedHandler> completedHandlers_;
};

// Whether and how the device reaches the network.
class ConnectionChecker {
public:
    // The address probed by GetConnectionStatus.
    static constexpr const char* kProbeUrl = "https://www.example.com/";

    static ConnectionType GetConnectionType();
    // Opens a read of the probe address (certificate checked) and closes it: true when it
    // answered, false (logged) on any failure. Blocks the calling thread.
    static bool GetConnectionStatus(const std::string& probeUrl = kProbeUrl);
};

}  // namespace delmo::Utils
