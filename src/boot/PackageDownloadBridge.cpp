#include "boot/PackageDownloadBridge.h"

#include <atomic>
#include <cstdint>

#include "boot/Downloader.h"
#include "boot/GameInit.h"
#include "boot/LuaCallSDK.h"
#include "boot/VarnothSDK.h"
#include "boot/VersionManager.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "ui/UILoadingPanel.h"

namespace {

// Runs the work on the main thread at the next timer pass; the download worker never
// touches the game-start object or the version manager itself.
void onMainThread(std::function<void()> work) {
    auto call = foundation::TimerCallBack::fromCallable(
        [work = std::move(work)](const foundation::ObjectArray&) { work(); });
    foundation::TimeManager::addTimerFunc(0.0f, 0.0f, 1, call);
}

struct Slots {
    std::function<std::vector<Downloader::DownloadUnit>()> backgroundList;
    bool finished = false;
    // The batch whose progress the main thread takes, and the last of its reports taken:
    // hand-offs that arrive in one frame may run in any order, and an older report must not
    // undo a newer one.
    std::uint64_t batch = 0;
    std::uint64_t reportTaken = 0;
};

std::vector<Downloader::DownloadUnit> currentList() {
    auto& source = engine::perRun<Slots>().backgroundList;
    return source ? source() : std::vector<Downloader::DownloadUnit>{};
}

}  // namespace

std::function<std::vector<Downloader::DownloadUnit>()>& PackageDownloadBridge::backgroundList() {
    return engine::perRun<Slots>().backgroundList;
}

bool& PackageDownloadBridge::packageResourceDownloadFinish() {
    return engine::perRun<Slots>().finished;
}

std::shared_ptr<PackageDownloadImplement> PackageDownloadBridge::create() {
    return std::make_shared<PackageDownloadBridge>();
}

void PackageDownloadBridge::RequestDownloadPackageResource(ProgressAction progress,
                                                           ErrorAction error) {
    std::vector<Downloader::DownloadUnit> list = currentList();
    if (!list.empty()) {
        // The downloader ignores a batch while one runs or is paused: that one's reports stay
        // the ones taken.
        Slots& slots = engine::perRun<Slots>();
        if (!Downloader::IsDownloading() && !Downloader::IsPause()) {
            ++slots.batch;
            slots.reportTaken = 0;
        }
        const std::uint64_t batch = slots.batch;
        // Counted on the batch's worker, in the order it reports.
        auto reports = std::make_shared<std::atomic<std::uint64_t>>(0);
        Downloader::BatchDownload(
            std::move(list),
            [batch, reports](std::int64_t current, std::int64_t total,
                             const Downloader::DownloadUnit&) {
                const std::uint64_t report = reports->fetch_add(1) + 1;
                onMainThread([batch, report, current, total] {
                    Slots& taken = engine::perRun<Slots>();
                    if (batch != taken.batch || report <= taken.reportTaken) return;
                    taken.reportTaken = report;
                    if (current >= total) packageResourceDownloadFinish() = true;
                    GameStart& start = GameStart::Instance();
                    start.packageResourceDownload_currentSize.store(current);
                    start.packageResourceDownload_totalSize.store(total);
                });
            },
            [](const Downloader::DownloadUnit&) {
                onMainThread(
                    [] { GameStart::Instance().packageResourceDownload_Error.store(true); });
            });
    }
    GameStart& start = GameStart::Instance();
    if (progress) {
        start.packageResourceDownloadCallback = [progress = std::move(progress)] {
            GameStart* owner = GameStart::existing();
            if (owner == nullptr) return;
            progress(std::to_string(owner->packageResourceDownload_currentSize.load()),
                     std::to_string(owner->packageResourceDownload_totalSize.load()));
        };
    } else {
        start.packageResourceDownloadCallback = nullptr;
    }
    start.packageResourceDownloadErrorCallback = std::move(error);
}

void PackageDownloadBridge::ClearDownloadCallback() {
    if (GameStart* start = GameStart::existing()) {
        start->packageResourceDownloadCallback = nullptr;
        start->packageResourceDownloadErrorCallback = nullptr;
    }
}

void PackageDownloadBridge::StopDownload() {
    Downloader::StopDownload();
}

void PackageDownloadBridge::SetMaxSpeed(std::int64_t bytesPerSecond) {
    Downloader::SetMaxSpeed(bytesPerSecond);
}

bool PackageDownloadBridge::IsDownloading() {
    return Downloader::IsDownloading();
}

bool PackageDownloadBridge::IsPause() {
    return Downloader::IsPause();
}

void PackageDownloadBridge::PauseDownload() {
    Downloader::PauseDownload();
}

void PackageDownloadBridge::ResumeDownload() {
    Downloader::ResumeDownload();
}

bool PackageDownloadBridge::IsFinished() {
    return currentList().empty() || packageResourceDownloadFinish();
}

void PackageDownloadBridge::RequestUpdateExtraApp(const std::string& minVersion) {
    const std::string& url = foundation::Global::Instance().appResourceSerUrl;
    if (LuaCallSDK::GetConfigValue("Is_showSdkLogin", "") != "true" || url.empty()) return;
    if (ui::UILoadingPanel* panel = ui::UILoadingPanel::instance()) panel->Show();
    varnothsdk::VarnothSDK::getInstance().RequestAppUpdate(minVersion, "true", url);
}

void PackageDownloadBridge::RequestUpdateExtraResource() {
    // Only a run with a test resource path takes extra resources.
    if (foundation::Global::Instance().testResourcePath.empty()) return;
    VersionManager::RequestUpdateExtraResource();
}
