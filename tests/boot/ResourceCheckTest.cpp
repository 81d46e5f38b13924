#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "boot/VersionManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "support/PackageRootFixture.h"

namespace {

namespace fs = std::filesystem;

std::string md5(const std::string& text) {
    return engine::Files::md5Hex(text);
}

// A server list against a cache and an application package, each made of small files.
class ResourceCheckTest : public testsupport::PackageRootFixture {
protected:
    ResourceCheckTest() : PackageRootFixture("check", BOOT_TEST_PACKAGES) {}

    fs::path cache() const { return dataRoot() / "Android"; }
    void cacheFile(const std::string& name, const std::string& text) {
        fs::create_directories((cache() / name).parent_path());
        std::ofstream(cache() / name, std::ios::binary) << text;
    }
    static void setServer(const std::string& text) {
        VersionManager::serverVersion() = VersionManager::LoadResPackageList(text);
        ASSERT_TRUE(VersionManager::serverVersion());
    }
    // Runs a check on its thread and waits for its end the way the update does.
    bool check() {
        VersionManager::CheckUpdate(results);
        for (int i = 0; i < 5000 && VersionManager::isProcessing().load(std::memory_order_acquire);
             ++i) {
            // While the check runs only the two counters are read.
            const int n = VersionManager::processCnt().load();
            EXPECT_LE(n, std::max(VersionManager::processMaxNum().load(), 0));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !VersionManager::isProcessing().load(std::memory_order_acquire);
    }
    std::map<std::string, ResourceState> states() {
        std::lock_guard lock(VersionManager::resourceStateLock());
        std::map<std::string, ResourceState> out;
        for (const auto& [name, obj] : VersionManager::resourceStateList()) out[name] = obj.state;
        return out;
    }
    static std::vector<std::string> names(const std::deque<ResPackage>& queue) {
        std::vector<std::string> out;
        for (const ResPackage& p : queue) out.push_back(p.name);
        return out;
    }

    DownloadCommon results;
};

TEST_F(ResourceCheckTest, EachFileFindsItsStateAndTheQueuesFollowTheListsOrder) {
    // Cache table: what the cache list says is there. App table: what the package ships.
    VersionManager::localResourceMD5List() = {
        {"local.pkg", md5("L")}, {"stale-app.pkg", md5("old")}, {"stale.pkg", md5("old")}};
    VersionManager::appResourceMD5List() = {{"local.pkg", md5("L")},
                                            {"stale-app.pkg", md5("A")},
                                            {"app.pkg", md5("B")},
                                            {"app-old.pkg", md5("old")}};
    // The package's own list also names split packages it does not ship.
    VersionManager::appVersionInfo() =
        VersionManager::LoadResPackageList("Android|1.0.0.1\n" + md5("S") + "|split.pkg|5\n");
    cacheFile("files.txt", "Android|1.0.0.1\n");
    cacheFile("stale.pkg", "old");
    setServer("Android|1.0.0.2\n" + md5("L") +
              "|local.pkg|1\n" +                     // Local, though the package has it too
              md5("A") + "|stale-app.pkg|1\n" +      // stale cache, package matches: APP
              md5("new") + "|stale.pkg|3\n" +        // stale cache, no package: OTA
              md5("B") + "|app.pkg|1\n" +            // APP
              md5("new2") + "|app-old.pkg|4\n" +     // package differs: OTA
              md5("S") + "|split-renamed.pkg|5\n" +  // digest the package's list knows: Package
              md5("none") + "|missing.pkg|7\n");     // nowhere: OTA
    ASSERT_TRUE(check());
    EXPECT_FALSE(VersionManager::checkFailed());
    EXPECT_EQ(states(),
              (std::map<std::string, ResourceState>{{"local.pkg", ResourceState::Local},
                                                    {"stale-app.pkg", ResourceState::APP},
                                                    {"stale.pkg", ResourceState::OTA},
                                                    {"app.pkg", ResourceState::APP},
                                                    {"app-old.pkg", ResourceState::OTA},
                                                    {"split-renamed.pkg", ResourceState::Package},
                                                    {"missing.pkg", ResourceState::OTA}}));
    EXPECT_EQ(names(results.updateQueue),
              (std::vector<std::string>{"stale.pkg", "app-old.pkg", "missing.pkg"}));
    EXPECT_FLOAT_EQ(results.updateTotalSize, 14.0f);
    EXPECT_EQ(names(VersionManager::bgUpdateQueue()),
              (std::vector<std::string>{"split-renamed.pkg"}));
    EXPECT_FALSE(fs::exists(cache() / "stale.pkg"));  // the stale copy goes before the download
    EXPECT_EQ(VersionManager::processCnt().load(), 7);
    EXPECT_EQ(VersionManager::processMaxNum().load(), 7);
}

TEST_F(ResourceCheckTest, WithoutACacheListEachCacheFileIsHashedAndEarlierDownloadsCount) {
    cacheFile("a.pkg", "A");
    cacheFile("sub/b.pkg", "changed");
    VersionManager::localResourceMD5List().clear();
    {
        // Fetched during an earlier round: marked Local, not yet in the cache list.
        std::lock_guard lock(VersionManager::resourceStateLock());
        VersionManager::resourceStateList()["c.pkg"] =
            ResourceStateObj{"c.pkg", md5("C"), ResourceState::Local, {}};
    }
    setServer("Android|1.0.0.2\n" + md5("A") + "|a.pkg|1\n" + md5("B") + "|sub/b.pkg|1\n" +
              md5("C") + "|c.pkg|1\n");
    ASSERT_TRUE(check());
    EXPECT_EQ(states(), (std::map<std::string, ResourceState>{{"a.pkg", ResourceState::Local},
                                                              {"sub/b.pkg", ResourceState::OTA},
                                                              {"c.pkg", ResourceState::Local}}));
    EXPECT_EQ(VersionManager::localResourceMD5List().at("a.pkg"), md5("A"));
    EXPECT_EQ(VersionManager::localResourceMD5List().at("sub/b.pkg"), md5("changed"));
    EXPECT_EQ(names(results.updateQueue), (std::vector<std::string>{"sub/b.pkg"}));
}

TEST_F(ResourceCheckTest, AFailureInTheMiddleIsPublishedAndStillEndsTheCheck) {
    engine::LogCapture log;
    foundation::Global::Instance().showDownloadLog = true;
    fs::create_directories(cache() / "dir.pkg");  // there, but cannot be read as a file
    setServer("Android|1.0.0.2\n" + md5("A") + "|first.pkg|1\n" + md5("D") + "|dir.pkg|1\n" +
              md5("E") + "|last.pkg|1\n");
    ASSERT_TRUE(check());
    EXPECT_TRUE(VersionManager::checkFailed());
    EXPECT_EQ(VersionManager::processCnt().load(), 1);
    EXPECT_TRUE(log.contains("检查资源异常: "));
    // The next check starts afresh.
    fs::remove(cache() / "dir.pkg");
    ASSERT_TRUE(check());
    EXPECT_FALSE(VersionManager::checkFailed());
    EXPECT_EQ(VersionManager::processCnt().load(), 3);
}

TEST_F(ResourceCheckTest, SplitPackagesBecomeJobsUnderTheSupplyAddress) {
    foundation::Global& g = foundation::Global::Instance();
    g.supplyResourcePath = "http://supply";
    VersionManager::localVersion() = VersionManager::LoadResPackageList("Android|2.1.0.9\n");
    for (const bool test : {false, true}) {
        SCOPED_TRACE(test);
        g.inResourceUpdateTestMode = test;
        VersionManager::bgUpdateQueue() = {ResPackage{"m1", "s1.pkg", 10},
                                           ResPackage{"m2", "s2.pkg", 20}};
        const engine::RoutineHandle handle =
            foundation::TimeManager::startRoutine(VersionManager::CheckBGQueue());
        for (int i = 0; i < 10 && handle.running(); ++i) frame();
        ASSERT_FALSE(handle.running());
        const auto& jobs = VersionManager::bgUpdatelist();
        ASSERT_EQ(jobs.size(), 2u);
        EXPECT_EQ(jobs[1].downUrl, test ? "http://supply/2.1.0/Test/Android/s2.pkg"
                                        : "http://supply/2.1.0/Android/s2.pkg");
        EXPECT_EQ(jobs[1].saveName, "s2.pkg");
        EXPECT_EQ(jobs[1].md5, "m2");
        EXPECT_EQ(jobs[1].size, 20);
        EXPECT_TRUE(VersionManager::bgUpdateQueue().empty());
    }
}

TEST_F(ResourceCheckTest, AStoredDownloadIsMarkedLocalAndAnEmptyBodyStoresNothing) {
    engine::LogCapture log;
    {
        std::lock_guard lock(VersionManager::resourceStateLock());
        VersionManager::resourceStateList()["a.pkg"] =
            ResourceStateObj{"a.pkg", md5("A"), ResourceState::OTA, {}};
    }
    EXPECT_FALSE(VersionManager::OnSaveResPackage("", "a.pkg"));
    EXPECT_TRUE(log.contains("下载文件失败：a.pkg"));
    EXPECT_EQ(states().at("a.pkg"), ResourceState::OTA);
    EXPECT_TRUE(VersionManager::OnSaveResPackage("A", "a.pkg"));
    EXPECT_EQ(states().at("a.pkg"), ResourceState::Local);
    EXPECT_EQ(engine::Files::readAllText((cache() / "a.pkg").string()), "A");
    EXPECT_FALSE(VersionManager::OnSaveResPackage("A", "../a.pkg"));
    EXPECT_TRUE(log.contains("存储下载的资源文件失败:../a.pkg"));
}

TEST_F(ResourceCheckTest, PackageInfoSumsTheWantedServerFiles) {
    std::map<std::string, ResPackage> out{{"old", {}}};
    EXPECT_EQ(VersionManager::GetResPackageInfo({{"a", 1}}, out), 0);
    EXPECT_TRUE(out.empty());
    setServer("Android|1.0.0.2\nm1|a|10\nm2|b|20\nm3|c|30\n");
    EXPECT_EQ(VersionManager::GetResPackageInfo({{"a", 1}, {"c", 0}, {"zz", 5}}, out), 40);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out.at("c").MD5, "m3");
}

}  // namespace
