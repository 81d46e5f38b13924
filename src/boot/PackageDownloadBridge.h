#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "boot/Downloader.h"
#include "boot/PackageDownload.h"

// The scripts' package downloads as start-up serves them: the background list of the
// version manager through the threaded downloader, progress and errors handed from the
// download worker to the game-start object on the main thread, the extra updates.
class PackageDownloadBridge : public PackageDownloadImplement {
public:
    static std::shared_ptr<PackageDownloadImplement> create();

    // The split packages of the last resource check (the background list); unset: none.
    static std::function<std::vector<Downloader::DownloadUnit>()>& backgroundList();
    // Set once the background download reported its total; only ever set to true.
    static bool& packageResourceDownloadFinish();

    void RequestDownloadPackageResource(ProgressAction progress, ErrorAction error) override;
    void ClearDownloadCallback() override;
    void StopDownload() override;
    void SetMaxSpeed(std::int64_t bytesPerSecond) override;
    bool IsDownloading() override;
    bool IsPause() override;
    void PauseDownload() override;
    void ResumeDownload() override;
    bool IsFinished() override;
    void RequestUpdateExtraApp(const std::string& minVersion) override;
    void RequestUpdateExtraResource() override;
};
