#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "boot/DownloadClient.h"
#include "boot/DownloadManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "peer/PackageServer.h"

namespace {

namespace fs = std::filesystem;
using delmo::Utils::DownloadClient;
using delmo::Utils::DownloadMode;
using delmo::Utils::OnDownloadCompletedEvent;
using delmo::Utils::OnProgressChangedEvent;
using namespace std::chrono_literals;

std::vector<std::uint8_t> payload(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 7));
    return bytes;
}

std::string md5Of(const std::vector<std::uint8_t>& bytes) {
    return engine::Files::md5Hex(bytes.data(), bytes.size());
}

// The events of one client, gathered from its worker thread.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<OnDownloadCompletedEvent> completions;
    std::vector<int> progress;

    void attach(DownloadClient& client) {
        client.addProgressChanged([this](const OnProgressChangedEvent& e) {
            std::lock_guard lock(mutex);
            progress.push_back(e.Progress);
            changed.notify_all();
        });
        client.addDownloadCompleted([this](const OnDownloadCompletedEvent& e) {
            std::lock_guard lock(mutex);
            completions.push_back(e);
            changed.notify_all();
        });
    }
    bool waitFor(const std::function<bool()>& done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, done);
    }
    OnDownloadCompletedEvent completion() {
        EXPECT_TRUE(waitFor([&] { return !completions.empty(); }));
        std::lock_guard lock(mutex);
        return completions.empty() ? OnDownloadCompletedEvent{"none", false} : completions.front();
    }
};

class DownloadClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dlclient_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::uint8_t> contents(const std::string& path) const {
        return engine::Files::readAllBytes(path).value_or(std::vector<std::uint8_t>{});
    }
    void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(engine::Files::writeAllAtomic(path, bytes));
    }

    fs::path dir_;
    peer::PackageServer server_;
    const std::vector<std::uint8_t> bytes_ = payload(50'000);
};

TEST_F(DownloadClientTest, AFreshDownloadIsWrittenCheckedAndComplete) {
    server_.serve("big.bin", bytes_);
    DownloadClient client(server_.baseUrl() + "/big.bin", file("big.bin"),
                          DownloadMode::NonResumable, md5Of(bytes_));
    Recorder events;
    events.attach(client);
    client.StartDownloadAsync();
    const auto done = events.completion();
    EXPECT_FALSE(done.error) << *done.error;
    EXPECT_FALSE(done.Cancelled);
    EXPECT_EQ(contents(file("big.bin")), bytes_);
    std::lock_guard lock(events.mutex);
    EXPECT_EQ(events.completions.size(), 1u);
    ASSERT_FALSE(events.progress.empty());
    EXPECT_EQ(events.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
}

TEST_F(DownloadClientTest, AWholeLocalFileIsAFinishedDownload) {
    server_.serve("big.bin", bytes_);
    writeFile(file("big.bin"), bytes_);
    for (DownloadMode mode : {DownloadMode::Resumable, DownloadMode::NonResumable}) {
        engine::LogCapture log;
        DownloadClient client(server_.baseUrl() + "/big.bin", file("big.bin"), mode, md5Of(bytes_));
        Recorder events;
        events.attach(client);
        client.StartDownloadAsync();
        const auto done = events.completion();
        EXPECT_FALSE(done.error);
        EXPECT_FALSE(done.Cancelled) << "already present is success, not a cancel";
        EXPECT_TRUE(log.contains("File Already Exsists"));
        std::lock_guard lock(events.mutex);
        EXPECT_TRUE(events.progress.empty()) << "nothing is downloaded";
    }
    EXPECT_EQ(contents(file("big.bin")), bytes_);
}

TEST_F(DownloadClientTest, APartialFileIsResumedByRangeOrRewrittenOnAWholeAnswer) {
    struct Case {
        const char* name;
        bool serverResumes;
    };
    for (const Case c : {Case{"resumes.bin", true}, Case{"whole.bin", false}}) {
        SCOPED_TRACE(c.name);
        server_.serve(c.name, bytes_);
        if (!c.serverResumes) server_.ignoreRanges(c.name);
        // The first 20,000 bytes are there; a 200 answer must not be appended to them.
        writeFile(file(c.name), std::vector<std::uint8_t>(bytes_.begin(), bytes_.begin() + 20'000));
        DownloadClient client(server_.baseUrl() + "/" + c.name, file(c.name),
                              DownloadMode::Resumable, md5Of(bytes_));
        Recorder events;
        events.attach(client);
        client.StartDownloadAsync();
        const auto done = events.completion();
        EXPECT_FALSE(done.error) << *done.error;
        EXPECT_EQ(contents(file(c.name)), bytes_);
        const auto ranges = server_.ranges(c.name);
        ASSERT_EQ(ranges.size(), 2u);
        EXPECT_EQ(ranges[1], "bytes=20000-");
        EXPECT_EQ(client.TotalBytesThisSession.load(), c.serverResumes ? 30'000 : 50'000);
    }
}

TEST_F(DownloadClientTest, FailuresEndWithAnErrorAndNoBadFile) {
    server_.serve("corrupt.bin", bytes_, peer::PackageServer::Answer::Corrupted);
    server_.serve("missing.bin", bytes_, peer::PackageServer::Answer::NotFound);
    struct Case {
        std::string url, path, expected;
    };
    const Case cases[] = {
        {"/corrupt.bin", file("corrupt.bin"), "File MD5 is not the same."},
        {"/missing.bin", file("missing.bin"), "HTTP 404 NotFound"},
        // A full disk: every write fails; the download ends, the program goes on.
        {"/corrupt.bin", "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " -> " + c.path);
        DownloadClient client(server_.baseUrl() + c.url, c.path, DownloadMode::NonResumable,
                              md5Of(bytes_));
        Recorder events;
        events.attach(client);
        client.StartDownloadAsync();
        const auto done = events.completion();
        ASSERT_TRUE(done.error);
        EXPECT_EQ(*done.error, c.expected);
        EXPECT_FALSE(done.Cancelled);
        if (c.path != "/dev/full") {
            EXPECT_FALSE(engine::Files::exists(c.path));
        }
        EXPECT_FALSE(client.isBusy());
    }
}

TEST_F(DownloadClientTest, ACancelWhilePausedEndsCancelled) {
    server_.serve("slow.bin", bytes_);
    server_.pace("slow.bin", 4096, 20ms);
    Recorder events;  // outlives the manager, whose end waits for the worker
    DownloadManager manager;
    manager.DownloadFileAsync(server_.baseUrl() + "/slow.bin", file("slow.bin"),
                              DownloadMode::Resumable, md5Of(bytes_));
    events.attach(*manager.Client);
    ASSERT_TRUE(events.waitFor([&] { return !events.progress.empty(); }));
    manager.SwitchPause();
    std::this_thread::sleep_for(100ms);
    const std::int64_t heldAt = manager.Client->BytesDownloaded.load();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(manager.Client->BytesDownloaded.load(), heldAt) << "nothing is read while paused";
    manager.CancleDownload();
    const auto done = events.completion();
    EXPECT_FALSE(done.error);
    EXPECT_TRUE(done.Cancelled);
    ASSERT_TRUE(events.waitFor([&] { return manager.GetIsDownloadCancelled(); }));
    EXPECT_EQ(manager.GetLogMessages(), "Download was cancelled by user");
    EXPECT_FALSE(manager.GetIsDownloadComplete());
}

TEST(DownloadManagerTexts, SpeedProgressAndRemainingTime) {
    using F = DownloadManager::RemainingTimeFormat;
    EXPECT_EQ(DownloadManager::speedText(1536), "1.5KB/s");
    EXPECT_EQ(DownloadManager::speedText(1024), "1024.0B/s");
    EXPECT_EQ(DownloadManager::speedText(3 * 1024 * 1024), "3.0MB/s");
    std::string size;
    EXPECT_EQ(DownloadManager::progressText(512 * 1024, 2 * 1024 * 1024, &size), "512KB/2MB");
    EXPECT_EQ(size, "2MB");
    EXPECT_EQ(DownloadManager::progressText(100, 900), "100B/900B");

    struct Case {
        float seconds;
        F format;
        const char* text;
    };
    const Case cases[] = {
        {90061, F::Format1, "1 Days 1Hours 1Minutes 1Seconds Left"},
        {90061, F::Format2, "1:01 Days Left"},
        {90061, F::Format3, "1 Days Left"},
        {3725, F::Format1, "1Hours 2Minutes 5Seconds Left"},
        {3725, F::Format2, "1:02 hours Left"},
        {125, F::Format2, "2:05 minutes Left"},
        {125, F::Format3, "2Minutes Left"},
        {59, F::Format1, "59Seconds Left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadManager::remainingTimeText(c.seconds, c.format), c.text);
    EXPECT_FALSE(DownloadManager::remainingTimeText(10, static_cast<F>(7)));
}

TEST(DownloadManagerFigures, NoLengthAndNoSpeedDivideByNothing) {
    const OnProgressChangedEvent unknownTotal(4096, 0, 4096, false);
    EXPECT_EQ(unknownTotal.Progress, 0);
    EXPECT_EQ(OnProgressChangedEvent(300, 200, 300, false).Progress, 100);
    DownloadManager manager;
    manager.onProgressChanged(OnProgressChangedEvent(0, 1000, 0, false));
    EXPECT_EQ(manager.GetSpeedBytes(), 0.0f);
    EXPECT_EQ(manager.GetRemainingSeconds(), 0.0f);
    EXPECT_EQ(manager.GetCurrentProgress(), 0);
}

}  // namespace
