#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/PerRun.h"

// The resource downloader as the scene loads reach it; the start-up subsystem installs its
// downloader.
class DownloaderImplement {
public:
    virtual ~DownloaderImplement() = default;
    virtual bool IsDownloading() const = 0;
    // Unless the download was cancelled, marks it paused and not downloading.
    virtual void PauseDownload() = 0;
    // Stops every download.
    virtual void StopDownload() {}
};

// The static front of the resource downloader. Without an installed one (or without a
// runtime) nothing is being downloaded.
class Downloader {
public:
    // One download job: the full address, the file name under the cache root, the expected
    // digest (32 lower-case hexadecimal digits) and the listed size in bytes.
    struct DownloadUnit {
        std::string downUrl;
        std::string saveName;
        std::string md5;
        std::int32_t size = 0;
    };

    static void Implement(std::shared_ptr<DownloaderImplement> implementation) {
        engine::InstalledSlot<DownloaderImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<DownloaderImplement> Implement() {
        return engine::InstalledSlot<DownloaderImplement>::get();
    }
    static bool IsDownloading() {
        auto impl = Implement();
        return impl && impl->IsDownloading();
    }
    static void PauseDownload() {
        if (auto impl = Implement()) impl->PauseDownload();
    }
    static void StopDownload() {
        if (auto impl = Implement()) impl->StopDownload();
    }

    // --- The threaded downloader itself (boot; start-up installs it as the implementation) ---
    // One read of a job's body, the read/write and the overall time-outs of a request.
    static constexpr std::int64_t oneReadLen = 16384;
    static constexpr int ReadWriteTimeOut = 2000;
    static constexpr int TimeOutWait = 5000;
    static constexpr std::int64_t kDefaultMaxSpeed = 204800;
    static constexpr int kMaxTryTime = 3;

    // Progress of a batch (bytes so far, bytes of the batch, the unit), of one job (bytes so
    // far, bytes of the file), and a unit that failed. Called on the worker thread.
    using BatchProgress = std::function<void(std::int64_t, std::int64_t, const DownloadUnit&)>;
    using FileProgress = std::function<void(std::int64_t, std::int64_t)>;
    using UnitError = std::function<void(const DownloadUnit&)>;

    // Starts a worker that downloads the units one after the other, retrying failed ones at
    // the end of the queue; ignored while a batch runs or is paused. A unit that fails
    // kMaxTryTime times in a row without a success in between ends the batch, with one more
    // error for it.
    static void BatchDownload(std::vector<DownloadUnit> units, BatchProgress progress,
                              UnitError error);
    // Starts a worker that runs one job; no state flags are set.
    static void SingleDownload(DownloadUnit unit, FileProgress progress, UnitError error);
    // Bytes per second, from the next job on.
    static void SetMaxSpeed(std::int64_t bytesPerSecond);
    static void ResumeDownload();
    static bool IsPause();
    // The length the address announces; none when the request fails.
    static std::optional<std::int64_t> GetWebFileSize(const std::string& url);
    // The implementation start-up installs.
    static std::shared_ptr<DownloaderImplement> threadedImplementation();

    // The worker's clock and disk, replaceable by tests (set before a download starts).
    struct Hooks {
        std::function<std::chrono::steady_clock::time_point()> now;
        std::function<void(std::chrono::milliseconds)> sleep;
        // When it answers true for the job's file, writing the next piece fails as on a full disk.
        std::function<bool(const std::string& saveName)> failWrite;
    };
    static Hooks& hooks();
};
