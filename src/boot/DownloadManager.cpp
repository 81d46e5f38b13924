#include "boot/DownloadManager.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "engine/Log.h"

namespace {

constexpr float kKiB = 1024.0f;
constexpr float kMiB = 1024.0f * 1024.0f;
constexpr float kGiB = 1024.0f * 1024.0f * 1024.0f;

// The size in its unit with the unit's suffix, the number whole.
std::string sizeWithUnit(float bytes, const char* b, const char* kb, const char* mb,
                         const char* gb) {
    if (bytes > kGiB) return fmt::format("{:.0f}{}", bytes / kGiB, gb);
    if (bytes > kMiB) return fmt::format("{:.0f}{}", bytes / kMiB, mb);
    if (bytes > kKiB) return fmt::format("{:.0f}{}", bytes / kKiB, kb);
    return fmt::format("{:.0f}{}", bytes, b);
}

}  // namespace

DownloadManager::~DownloadManager() {
    Client.reset();  // waits for the worker, which writes this manager's figures
}

void DownloadManager::DownloadFileAsync(const std::string& url, const std::string& path,
                                        delmo::Utils::DownloadMode mode, const std::string& md5) {
    Client.reset();
    Client = std::make_unique<delmo::Utils::DownloadClient>(url, path, mode, md5);
    Client->addProgressChanged([this](const auto& e) { onProgressChanged(e); });
    Client->addDownloadCompleted([this](const auto& e) { onDownloadCompleted(e); });
    DownloadFileName = std::filesystem::path(path).filename().string();
    DownloadSpeed = 0;
    DataDownloaded = 0;
    FileSize = 0;
    IsDownloadComplete = false;
    SW = std::chrono::steady_clock::now();
    Client->StartDownloadAsync();
    IsDownloadCancelled = false;
}

void DownloadManager::CancleDownload() {
    if (Client) Client->CancelAsync();
}

void DownloadManager::SwitchPause() {
    if (Client) Client->SwitchPause();
}

std::string DownloadManager::GetLogMessages() const {
    std::lock_guard lock(logMutex_);
    return LogMessages;
}

void DownloadManager::onProgressChanged(const delmo::Utils::OnProgressChangedEvent& e) {
    if (IsDownloadComplete) {
        DownloadSpeed = 0;
        DataDownloaded = FileSize.load();
        RemainingTime = 0;
        Progress = 100;
        return;
    }
    DataDownloaded = static_cast<float>(e.BytesReceived);
    FileSize = static_cast<float>(e.TotalBytesToReceive);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - SW).count();
    DownloadSpeed =
        seconds > 0 ? std::floor(static_cast<float>(e.TotalBytesThisSession / seconds)) : 0.0f;
    // Unknown while nothing has been measured.
    RemainingTime = DownloadSpeed > 0 ? (FileSize - DataDownloaded) / DownloadSpeed : 0.0f;
    Progress = e.Progress;
    Paused = e.Paused;
    LastBytesReceived = e.BytesReceived;
    if (e.Progress > 99) IsDownloadComplete = true;
    std::lock_guard lock(logMutex_);
    LogMessages = e.Paused ? "Download Paused" : "Downloading " + DownloadFileName;
}

void DownloadManager::onDownloadCompleted(const delmo::Utils::OnDownloadCompletedEvent& e) {
    {
        std::lock_guard lock(logMutex_);
        if (e.error) {
            engine::Log::error("{}", *e.error);
            LogMessages = *e.error;
        } else if (e.Cancelled) {
            IsDownloadCancelled = true;
            LogMessages = "Download was cancelled by user";
        } else {
            IsDownloadComplete = true;
            LogMessages = "Download Complete";
        }
    }
    Progress = 100;
}

std::string DownloadManager::speedText(float bytesPerSecond) {
    if (bytesPerSecond > kMiB) return fmt::format("{:.1f}MB/s", bytesPerSecond / kMiB);
    if (bytesPerSecond > kKiB) return fmt::format("{:.1f}KB/s", bytesPerSecond / kKiB);
    return fmt::format("{:.1f}B/s", bytesPerSecond);
}

std::string DownloadManager::progressText(float downloaded, float size, std::string* sizeText) {
    const std::string total = sizeWithUnit(size, "B", "KB", "MB", "GB");
    if (sizeText) *sizeText = total;
    return sizeWithUnit(downloaded, "B/", "KB/", "MB/", "GB/") + total;
}

std::string DownloadManager::GetProgressText() {
    return progressText(DataDownloaded, FileSize, &FileS);
}

std::optional<std::string> DownloadManager::remainingTimeText(float seconds,
                                                              RemainingTimeFormat format) {
    const auto total = static_cast<std::int64_t>(seconds);
    const std::int64_t d = total / 86400, h = total / 3600 % 24, m = total / 60 % 60,
                       s = total % 60;
    const int form = seconds > 86400 ? 0 : seconds > 3600 ? 1 : seconds > 60 ? 2 : 3;
    switch (format) {
        case RemainingTimeFormat::Format1:
            switch (form) {
                case 0:
                    return fmt::format("{} Days {}Hours {}Minutes {}Seconds Left", d, h, m, s);
                case 1:
                    return fmt::format("{}Hours {}Minutes {}Seconds Left", h, m, s);
                case 2:
                    return fmt::format("{}Minutes {}Seconds Left", m, s);
                default:
                    return fmt::format("{}Seconds Left", s);
            }
        case RemainingTimeFormat::Format2:
            switch (form) {
                case 0:
                    return fmt::format("{}:{:02} Days Left", d, h);
                case 1:
                    return fmt::format("{}:{:02} hours Left", h, m);
                case 2:
                    return fmt::format("{}:{:02} minutes Left", m, s);
                default:
                    return fmt::format("{}Seconds Left", s);
            }
        case RemainingTimeFormat::Format3:
            switch (form) {
                case 0:
                    return fmt::format("{} Days Left", d);
                case 1:
                    return fmt::format("{}Hours Left", h);
                case 2:
                    return fmt::format("{}Minutes Left", m);
                default:
                    return fmt::format("{}Seconds Left", s);
            }
    }
    return std::nullopt;
}
