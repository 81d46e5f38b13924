#pragma once

#include <cstdint>
#include <memory>
#include <string>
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
};
