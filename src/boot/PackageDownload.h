#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/PerRun.h"

// What the scripts' package-download calls reach of start-up's downloader, version manager
// and game-start object. Start-up installs the real one; without one every call does
// nothing and the queries answer false (the download counts as finished).
class PackageDownloadImplement {
public:
    // (current bytes, total bytes) as decimal texts; a call with no arguments.
    using ProgressAction = std::function<void(const std::string&, const std::string&)>;
    using ErrorAction = std::function<void()>;

    virtual ~PackageDownloadImplement() = default;
    // Starts the batch of the background list when it is not empty; then installs the two
    // actions the game-start object runs once a frame (an empty one clears its slot).
    virtual void RequestDownloadPackageResource(ProgressAction progress, ErrorAction error) = 0;
    virtual void ClearDownloadCallback() = 0;
    virtual void StopDownload() = 0;
    virtual void SetMaxSpeed(std::int64_t bytesPerSecond) = 0;
    virtual bool IsDownloading() = 0;
    virtual bool IsPause() = 0;
    virtual void PauseDownload() = 0;
    virtual void ResumeDownload() = 0;
    // True when the background list is empty, else whether its download reached its total.
    virtual bool IsFinished() = 0;
    virtual void RequestUpdateExtraApp(const std::string& minVersion) = 0;
    virtual void RequestUpdateExtraResource() = 0;
};

class PackageDownload {
public:
    static void Implement(std::shared_ptr<PackageDownloadImplement> implementation) {
        engine::InstalledSlot<PackageDownloadImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<PackageDownloadImplement> Implement() {
        return engine::InstalledSlot<PackageDownloadImplement>::get();
    }
};
