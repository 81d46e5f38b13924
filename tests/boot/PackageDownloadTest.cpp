#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "boot/Downloader.h"
#include "boot/GameInit.h"
#include "boot/PackageDownloadBridge.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "peer/PackageServer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Unit = Downloader::DownloadUnit;

class PackageDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("gc-pkgdl-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::AppPaths::current().setPersistentDataPath(root_.string());
        foundation::TimeManager::initMgr();
        Downloader::Implement(Downloader::threadedImplementation());
        Downloader::SetMaxSpeed(1 << 30);
        bridge_ = PackageDownloadBridge::create();
        PackageDownloadBridge::backgroundList() = [this] { return list_; };
    }
    void TearDown() override {
        Downloader::StopDownload();
        runtime_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    Unit serve(const std::string& name, std::size_t size,
               peer::PackageServer::Answer answer = peer::PackageServer::Answer::Good) {
        std::vector<std::uint8_t> bytes(size, static_cast<std::uint8_t>(size));
        server_.serve(name, bytes, answer);
        return Unit{server_.baseUrl() + "/" + name, name,
                    engine::Files::md5Hex(bytes.data(), bytes.size()),
                    static_cast<std::int32_t>(size)};
    }
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime_->step(1.0 / 30.0);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    static inline int counter_ = 0;
    fs::path root_;
    std::unique_ptr<engine::Runtime> runtime_ =
        std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    peer::PackageServer server_;
    std::shared_ptr<PackageDownloadImplement> bridge_;
    std::vector<Unit> list_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(PackageDownloadTest, AnEmptyBackgroundListIsFinishedAndStartsNothing) {
    int progressCalls = 0;
    bridge_->RequestDownloadPackageResource(
        [&](const std::string&, const std::string&) { ++progressCalls; }, nullptr);
    EXPECT_FALSE(bridge_->IsDownloading());
    EXPECT_TRUE(bridge_->IsFinished());
    EXPECT_TRUE(GameStart::Instance().packageResourceDownloadCallback) << "the action is installed";
    EXPECT_FALSE(GameStart::Instance().packageResourceDownloadErrorCallback)
        << "no callback, no action";
    for (int i = 0; i < 5; ++i) runtime_->step(1.0 / 30.0);
    EXPECT_EQ(progressCalls, 0);
}

TEST_F(PackageDownloadTest, ProgressReachesTheScriptsOnTheMainThreadUntilFinished) {
    list_ = {serve("a.bin", 40'000), serve("b.bin", 25'000)};
    std::vector<std::pair<std::string, std::string>> seen;
    bool offMain = false;
    bridge_->RequestDownloadPackageResource(
        [&](const std::string& current, const std::string& total) {
            offMain |= std::this_thread::get_id() != mainThread_;
            seen.emplace_back(current, total);
        },
        [&] { ADD_FAILURE() << "no unit fails"; });
    EXPECT_TRUE(bridge_->IsDownloading());
    EXPECT_FALSE(bridge_->IsFinished());
    ASSERT_TRUE(pumpUntil([&] { return bridge_->IsFinished(); }));
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty() && seen.back().first == "65000"; }));
    EXPECT_FALSE(offMain);
    for (const auto& [current, total] : seen) EXPECT_EQ(total, "65000");
    EXPECT_TRUE(engine::Files::exists(foundation::CommonUtils::persistentDataPath() + "b.bin"));

    bridge_->ClearDownloadCallback();
    EXPECT_FALSE(GameStart::Instance().packageResourceDownloadCallback);
}

TEST_F(PackageDownloadTest, ReportsHandedOverInOneFrameEndWithTheLatest) {
    list_ = {serve("a.bin", 40'000), serve("b.bin", 25'000)};
    std::vector<std::string> seen;
    bridge_->RequestDownloadPackageResource(
        [&](const std::string& current, const std::string&) { seen.push_back(current); },
        [&] { ADD_FAILURE() << "no unit fails"; });
    // No frame while the batch runs: all its reports wait for the same timer pass.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (bridge_->IsDownloading() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(bridge_->IsDownloading());
    for (int i = 0; i < 3; ++i) runtime_->step(1.0 / 30.0);
    EXPECT_EQ(seen, std::vector<std::string>{"65000"});
    EXPECT_TRUE(bridge_->IsFinished());
}

TEST_F(PackageDownloadTest, AFailedUnitCallsTheErrorActionOnTheMainThread) {
    list_ = {serve("gone.bin", 100, peer::PackageServer::Answer::NotFound)};
    int errors = 0;
    bool offMain = false;
    bridge_->RequestDownloadPackageResource(nullptr, [&] {
        offMain |= std::this_thread::get_id() != mainThread_;
        ++errors;
    });
    ASSERT_TRUE(pumpUntil([&] { return !bridge_->IsDownloading() && errors > 0; }));
    EXPECT_FALSE(offMain);
    EXPECT_FALSE(bridge_->IsFinished());
    bridge_->PauseDownload();
    EXPECT_FALSE(bridge_->IsPause()) << "the ended batch counts as stopped";
}

}  // namespace
