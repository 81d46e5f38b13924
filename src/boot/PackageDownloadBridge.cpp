#include "boot/PackageDownloadBridge.h"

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
        Downloader::BatchDownload(
            std::move(list),
            [](std::int64_t current, std::int64_t total, const Downloader::DownloadUnit&) {
                onMainThread([current, total] {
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
