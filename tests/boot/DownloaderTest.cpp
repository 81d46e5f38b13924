#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "boot/Downloader.h"
#include "boot/VersionManager.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/CommonUtils.h"
#include "peer/PackageServer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Unit = Downloader::DownloadUnit;
using Answer = peer::PackageServer::Answer;

std::vector<std::uint8_t> payload(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return bytes;
}

// What a batch reported, from its worker thread.
struct Reports {
    std::mutex mutex;
    std::vector<std::int64_t> current;
    std::int64_t total = 0;
    std::vector<std::string> errors;

    Downloader::BatchProgress progress() {
        return [this](std::int64_t cur, std::int64_t all, const Unit&) {
            std::lock_guard lock(mutex);
            current.push_back(cur);
            total = all;
        };
    }
    Downloader::UnitError error() {
        return [this](const Unit& unit) {
            std::lock_guard lock(mutex);
            errors.push_back(unit.saveName);
        };
    }
    std::size_t progressCount() {
        std::lock_guard lock(mutex);
        return current.size();
    }
};

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("gc-downloader-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::AppPaths::current().setPersistentDataPath(root_.string());
        cache_ = foundation::CommonUtils::persistentDataPath();
        Downloader::Implement(Downloader::threadedImplementation());
    }
    void TearDown() override {
        Downloader::StopDownload();
        runtime_.reset();  // ends the workers
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    Unit serve(const std::string& name, const std::vector<std::uint8_t>& bytes,
               Answer answer = Answer::Good, int failures = 0,
               Answer failAnswer = Answer::NotFound) {
        server_.serve(name, bytes, answer, failures, failAnswer);
        return Unit{server_.baseUrl() + "/" + name, name,
                    engine::Files::md5Hex(bytes.data(), bytes.size()),
                    static_cast<std::int32_t>(bytes.size())};
    }
    bool waitIdle() {
        const auto until = std::chrono::steady_clock::now() + 15s;
        while (Downloader::IsDownloading() || Downloader::IsPause()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    std::vector<std::uint8_t> cached(const std::string& name) {
        return engine::Files::readAllBytes(cache_ + name).value_or(std::vector<std::uint8_t>{});
    }

    static inline int counter_ = 0;
    fs::path root_;
    std::unique_ptr<engine::Runtime> runtime_ =
        std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    std::string cache_;
    peer::PackageServer server_;
};

TEST_F(DownloaderTest, TheSpeedLimitPacesEveryRead) {
    // A clock that only the injected sleep moves: the reads themselves take no time, so the
    // rate seen is the pace alone.
    std::atomic<std::int64_t> virtualMs{0};
    std::mutex sleepsMutex;
    std::vector<std::int64_t> sleeps;
    Downloader::hooks().now = [&] {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(virtualMs.load()));
    };
    Downloader::hooks().sleep = [&](std::chrono::milliseconds span) {
        {
            std::lock_guard lock(sleepsMutex);
            sleeps.push_back(span.count());
        }
        virtualMs += span.count();
        std::this_thread::yield();
    };
    std::vector<Unit> units;
    for (int i = 0; i < 4; ++i)
        units.push_back(serve("pack" + std::to_string(i) + ".bin", payload(65536, i)));
    Reports reports;
    Downloader::BatchDownload(units, reports.progress(), reports.error());
    ASSERT_TRUE(waitIdle());

    auto sleepsSoFar = [&] {
        std::lock_guard lock(sleepsMutex);
        return sleeps;
    };
    const std::vector<std::int64_t> paced = sleepsSoFar();
    ASSERT_EQ(paced.size(), 16u) << "one paced read per 16,384 bytes";
    for (std::int64_t ms : paced) EXPECT_EQ(ms, 83);
    const double rate = 4 * 65536 / (virtualMs.load() / 1000.0);
    EXPECT_NEAR(rate, 196608.0, 1500.0);
    EXPECT_EQ(reports.current.back(), 4 * 65536);
    EXPECT_EQ(reports.total, 4 * 65536);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cached("pack" + std::to_string(i) + ".bin"), payload(65536, i));

    // Below one read a second there is no pace at all.
    Downloader::SetMaxSpeed(16383);
    Downloader::BatchDownload({serve("fast.bin", payload(65536, 9))}, nullptr, nullptr);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(sleepsSoFar().size(), 16u);
    EXPECT_EQ(cached("fast.bin"), payload(65536, 9));
}

TEST_F(DownloaderTest, StateTableRunningPausedStoppingIdle) {
    struct Flags {
        bool downloading, pause;
    };
    auto flags = [] { return Flags{Downloader::IsDownloading(), Downloader::IsPause()}; };
    Unit slow = serve("slow.bin", payload(400'000, 1));
    server_.pace("slow.bin", 8192, 20ms);
    Reports reports;
    Downloader::SetMaxSpeed(1 << 30);
    Downloader::BatchDownload({slow}, reports.progress(), reports.error());
    EXPECT_TRUE(flags().downloading);
    EXPECT_FALSE(flags().pause);
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (reports.progressCount() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    ASSERT_GT(reports.progressCount(), 0u);

    Downloader::PauseDownload();
    EXPECT_FALSE(flags().downloading);
    EXPECT_TRUE(flags().pause);
    // A second batch is ignored while one is paused.
    Downloader::BatchDownload({serve("other.bin", payload(10, 2))}, nullptr, nullptr);
    std::this_thread::sleep_for(60ms);
    const std::size_t heldAt = reports.progressCount();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(reports.progressCount(), heldAt) << "nothing is read while paused";

    Downloader::ResumeDownload();
    EXPECT_TRUE(flags().downloading);
    EXPECT_FALSE(flags().pause);
    std::this_thread::sleep_for(50ms);
    EXPECT_GT(reports.progressCount(), heldAt);

    Downloader::PauseDownload();
    Downloader::StopDownload();  // a stop during a pause
    EXPECT_FALSE(flags().downloading);
    EXPECT_FALSE(flags().pause);
    ASSERT_TRUE(waitIdle());
    Downloader::PauseDownload();
    EXPECT_FALSE(flags().pause) << "a pause after a stop is ignored";
    EXPECT_EQ(server_.requests("other.bin"), 0);
    EXPECT_FALSE(engine::Files::exists(cache_ + "slow.bin"));
    // The stopped job's part stays where the next try deletes it: inside the cache.
    EXPECT_TRUE(engine::Files::exists(cache_ + "download/slow.bin.temp"));
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(DownloaderTest, ADigestMismatchIsTriedAgainAtTheEndOfTheQueue) {
    engine::LogCapture log;
    auto bad = serve("bad.bin", payload(40'000, 3), Answer::Good, 1, Answer::Corrupted);
    auto good = serve("good.bin", payload(30'000, 4));
    Reports reports;
    Downloader::SetMaxSpeed(1 << 30);
    Downloader::BatchDownload({bad, good}, reports.progress(), reports.error());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(server_.requests("bad.bin"), 2);
    EXPECT_EQ(cached("bad.bin"), payload(40'000, 3));
    EXPECT_EQ(cached("good.bin"), payload(30'000, 4));
    EXPECT_TRUE(reports.errors.empty()) << "a digest mismatch is no web failure";
    EXPECT_EQ(
        log.count("---- download have error:URL=" + server_.baseUrl() + "/bad.bin  MD5=" + bad.md5),
        1u);
    EXPECT_FALSE(engine::Files::exists(cache_ + "download/bad.bin.temp"));
}

TEST_F(DownloaderTest, ThreeFailuresInARowEndTheBatchWithAnError) {
    struct Case {
        const char* name;
        Answer answer;
        std::size_t errors;  // the web failures' reports and the last one
    };
    const Case cases[] = {
        {"missing.bin", Answer::NotFound, 5},
        {"corrupt.bin", Answer::Corrupted, 1},
        {"cut.bin", Answer::Truncated, 5},
    };
    Downloader::SetMaxSpeed(1 << 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto failing = serve(c.name, payload(20'000, 5), c.answer);
        auto later = serve(std::string("after-") + c.name, payload(100, 6));
        Reports reports;
        Downloader::BatchDownload({failing, later}, reports.progress(), reports.error());
        ASSERT_TRUE(waitIdle());
        // failing, later (a success restores the tries), then failing three times.
        EXPECT_EQ(server_.requests(c.name), 4);
        EXPECT_EQ(reports.errors.size(), c.errors);
        EXPECT_EQ(reports.errors.back(), c.name);
        EXPECT_FALSE(engine::Files::exists(cache_ + c.name));
        EXPECT_FALSE(Downloader::IsDownloading());
    }
}

// A file is taken up to the size its list gives, whatever the server announces or sends: an
// announced length one over the listed size, or a body without end, is a web failure (an
// error report per try, nothing stored); a body longer than it announces is taken as
// announced.
TEST_F(DownloaderTest, AFileIsTakenUpToItsListedSizeAndNoFurther) {
    struct Case {
        const char* name;
        Answer answer;
        std::int32_t listedLess;  // the list gives the served size less this
        bool stored;
    };
    const Case cases[] = {
        {"listed.bin", Answer::Good, 0, true},
        {"one-over.bin", Answer::Good, 1, false},
        {"endless.bin", Answer::Endless, 0, false},
        {"overlong.bin", Answer::Overlong, 0, true},
    };
    Downloader::SetMaxSpeed(1 << 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit unit = serve(c.name, payload(20'000, 7), c.answer);
        unit.size -= c.listedLess;
        Reports reports;
        Downloader::BatchDownload({unit}, reports.progress(), reports.error());
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(cached(c.name) == payload(20'000, 7), c.stored);
        EXPECT_EQ(engine::Files::exists(cache_ + c.name), c.stored);
        EXPECT_EQ(reports.errors.empty(), c.stored);
        EXPECT_EQ(server_.requests(c.name), c.stored ? 1 : 3);
    }
}

TEST_F(DownloaderTest, AFileThatIsThereIsTakenWithoutARequest) {
    const auto bytes = payload(5000, 7);
    auto unit = serve("there.bin", bytes);
    ASSERT_TRUE(engine::Files::createDirectories(cache_));
    ASSERT_TRUE(engine::Files::writeAllAtomic(cache_ + "there.bin", bytes));
    std::atomic<bool> done{false};
    std::int64_t current = -1, size = -1;
    Downloader::SingleDownload(
        unit,
        [&](std::int64_t cur, std::int64_t all) {
            current = cur;
            size = all;
            done = true;
        },
        nullptr);
    while (!done) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(current, 5000);
    EXPECT_EQ(size, 5000);
    EXPECT_EQ(server_.requests("there.bin"), 0);
}

TEST_F(DownloaderTest, NamesStayInsideTheCacheAndFinishedFilesTurnLocal) {
    {
        std::lock_guard lock(VersionManager::resourceStateLock());
        VersionManager::resourceStateList()["sub/pack.bin"] =
            ResourceStateObj{"sub/pack.bin", "", ResourceState::Package, {}};
    }
    engine::LogCapture log;
    Downloader::SetMaxSpeed(1 << 30);
    auto inside = serve("sub/pack.bin", payload(3000, 8));
    auto unlisted = serve("loose.bin", payload(10, 9));
    Unit outside = serve("evil.bin", payload(10, 10));
    outside.saveName = "../evil.bin";
    Reports reports;
    Downloader::BatchDownload({inside, unlisted, outside}, reports.progress(), reports.error());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(cached("sub/pack.bin"), payload(3000, 8));
    EXPECT_FALSE(fs::exists(root_ / "evil.bin"));
    EXPECT_FALSE(fs::exists(fs::path(cache_) / ".." / "evil.bin"));
    EXPECT_EQ(server_.requests("evil.bin"), 0);
    EXPECT_GE(log.count("----refused download name ../evil.bin"), 1u);
    std::lock_guard lock(VersionManager::resourceStateLock());
    EXPECT_EQ(VersionManager::resourceStateList()["sub/pack.bin"].state, ResourceState::Local);
    EXPECT_EQ(VersionManager::resourceStateList().count("loose.bin"), 0u) << "no entry is added";
}

TEST_F(DownloaderTest, AFullDiskFailsTheJobAndTheProgramGoesOn) {
    Downloader::SetMaxSpeed(1 << 30);
    Downloader::hooks().failWrite = [](const std::string& name) { return name == "full.bin"; };
    auto full = serve("full.bin", payload(50'000, 11));
    auto fine = serve("fine.bin", payload(500, 12));
    Reports reports;
    Downloader::BatchDownload({fine, full}, reports.progress(), reports.error());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(cached("fine.bin"), payload(500, 12));
    EXPECT_FALSE(engine::Files::exists(cache_ + "full.bin"));
    EXPECT_FALSE(engine::Files::exists(cache_ + "download/full.bin.temp"));
    EXPECT_EQ(server_.requests("full.bin"), 3);
    ASSERT_EQ(reports.errors.size(), 1u) << "only the last report: the disk is no web failure";
}

TEST_F(DownloaderTest, TheAnnouncedLengthOfAnAddress) {
    serve("sized.bin", payload(1234, 13));
    EXPECT_EQ(Downloader::GetWebFileSize(server_.baseUrl() + "/sized.bin"), 1234);
    EXPECT_FALSE(Downloader::GetWebFileSize(server_.baseUrl() + "/nothing.bin"));
}

}  // namespace
