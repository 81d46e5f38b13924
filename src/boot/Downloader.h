#pragma once

#include <memory>
#include <utility>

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
};
