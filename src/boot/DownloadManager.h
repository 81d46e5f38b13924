#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "boot/DownloadClient.h"

// Follows one DownloadClient and turns its events into the figures and texts a download
// screen shows: speed, remaining time, progress and the state line. The client's handlers
// run on its worker thread and are the only writers; other threads read the figures.
class DownloadManager {
public:
    enum class RemainingTimeFormat { Format1 = 0, Format2 = 1, Format3 = 2 };

    ~DownloadManager();

    // A new client for the file, followed from now on; the figures start again from 0.
    void DownloadFileAsync(const std::string& url, const std::string& path,
                           delmo::Utils::DownloadMode mode, const std::string& md5);
    void CancleDownload();
    void SwitchPause();

    // Figures (units of 1,024).
    float GetDownloadedBytes() const { return DataDownloaded; }
    float GetDownloadedKB() const { return DataDownloaded / 1024.0f; }
    float GetDownloadedMB() const { return DataDownloaded / (1024.0f * 1024.0f); }
    float GetDownloadedGB() const { return DataDownloaded / (1024.0f * 1024.0f * 1024.0f); }
    float GetFileSizeBytes() const { return FileSize; }
    float GetFileSizeKB() const { return FileSize / 1024.0f; }
    float GetFileSizeMB() const { return FileSize / (1024.0f * 1024.0f); }
    float GetFileSizeGB() const { return FileSize / (1024.0f * 1024.0f * 1024.0f); }
    float GetSpeedBytes() const { return DownloadSpeed; }
    float GetSpeedKB() const { return DownloadSpeed / 1024.0f; }
    float GetSpeedMB() const { return DownloadSpeed / (1024.0f * 1024.0f); }
    float GetRemainingSeconds() const { return RemainingTime; }
    float GetRemainingMinutes() const { return RemainingTime / 60.0f; }
    float GetRemainingHours() const { return RemainingTime / 3600.0f; }
    float GetRemainingDays() const { return RemainingTime / 86400.0f; }
    int GetCurrentProgress() const { return Progress; }
    std::string GetLogMessages() const;
    bool GetIsDownloadComplete() const { return IsDownloadComplete; }
    bool GetIsDownloadCancelled() const { return IsDownloadCancelled; }
    bool GetIsPaused() const { return Paused; }
    const std::string& GetDownloadFileName() const { return DownloadFileName; }

    // Texts.
    std::string GetSpeedText() const { return speedText(DownloadSpeed); }
    std::string GetProgressText();
    // None for a format value outside the three.
    std::optional<std::string> GetRemainingTimeText(RemainingTimeFormat format) const {
        return remainingTimeText(RemainingTime, format);
    }
    static std::string speedText(float bytesPerSecond);
    static std::string progressText(float downloaded, float size, std::string* sizeText = nullptr);
    static std::optional<std::string> remainingTimeText(float seconds, RemainingTimeFormat format);

    // The handlers the client calls (public for the figures' tests).
    void onProgressChanged(const delmo::Utils::OnProgressChangedEvent& e);
    void onDownloadCompleted(const delmo::Utils::OnDownloadCompletedEvent& e);

    std::unique_ptr<delmo::Utils::DownloadClient> Client;
    std::atomic<float> DownloadSpeed{0};
    std::atomic<float> DataDownloaded{0};
    std::atomic<float> FileSize{0};
    std::atomic<float> RemainingTime{0};
    std::atomic<int> Progress{0};
    std::atomic<std::int64_t> LastBytesReceived{0};
    std::string FileS;
    std::string DownloadFileName;
    std::atomic<bool> IsDownloadComplete{false};
    std::atomic<bool> IsDownloadCancelled{false};
    std::atomic<bool> Paused{false};

private:
    std::chrono::steady_clock::time_point SW = std::chrono::steady_clock::now();
    mutable std::mutex logMutex_;
    std::string LogMessages;
};
