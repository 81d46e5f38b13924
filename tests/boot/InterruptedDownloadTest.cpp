#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "boot/ResDownloadManager.h"
#include "boot/VersionManager.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/Global.h"
#include "foundation/TimeManager.h"
#include "peer/ResourceServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kRootVariable = "GC_UPDATE_CHILD_ROOT";
constexpr const char* kUrlVariable = "GC_UPDATE_CHILD_URL";

const std::string kSmall = "small package";
const std::string kBig(200000, 'b');

std::string listText() {
    return peer::ResourceServer::listText("1.0.0.2", {{"a.pkg", {kSmall.begin(), kSmall.end()}},
                                                      {"big.pkg", {kBig.begin(), kBig.end()}}});
}

// Run only as the child of the test below: downloads the two files of the list into the
// cache it is given, until it is killed.
TEST(InterruptedDownloadChild, DownloadsUntilKilled) {
    const char* root = std::getenv(kRootVariable);
    const char* url = std::getenv(kUrlVariable);
    if (root == nullptr || url == nullptr) GTEST_SKIP() << "run by InterruptedDownloadTest";
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::AppPaths::current().setStreamingAssetsPath((fs::path(root) / "app").string());
    engine::AppPaths::current().setPersistentDataPath((fs::path(root) / "data").string());
    foundation::Global::Instance().onlineResourcePath = url;
    VersionManager::LoadServerVersion(listText());
    ResDownloadManager& update = ResDownloadManager::Instance();
    update._serverFilesStr = listText();
    for (const std::string& name : VersionManager::serverVersion()->order) {
        const ResPackage& pkg = VersionManager::serverVersion()->files.at(name);
        update.downloadComObj.updateQueue.push_back(pkg);
        update.downloadComObj.updateTotalSize += static_cast<float>(pkg.size);
    }
    foundation::TimeManager::startRoutine(update.DownloadResPackage());
    for (int i = 0; i < 20000; ++i) {
        runtime.step(1.0 / 30.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "not killed";
}

TEST(InterruptedDownloadTest, AKilledDownloadLeavesNoBrokenFileInTheCache) {
    peer::ResourceServer server;
    server.publish("a.pkg", {kSmall.begin(), kSmall.end()});
    // The big file's answer is held back: the child is killed while it waits for it.
    server.publish("big.pkg", {kBig.begin(), kBig.end()}, false,
                   peer::ResourceServer::Answer::Stall);
    const fs::path root =
        fs::temp_directory_path() / ("gc-killed-download-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "app");

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=InterruptedDownloadChild.DownloadsUntilKilled";
    std::vector<char*> argv{const_cast<char*>(self.c_str()), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(kRootVariable) + "=" + root.string());
    env.push_back(std::string(kUrlVariable) + "=" + server.resourcePath());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.requests("big.pkg") == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.requests("big.pkg"), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));

    // What was stored is whole; what was being fetched is not there at all, nor is any
    // half-written file, and the cache's list still names no new version.
    const fs::path cache = root / "data" / "Android";
    std::vector<std::string> present;
    for (const auto& entry : fs::recursive_directory_iterator(cache))
        if (entry.is_regular_file()) present.push_back(fs::relative(entry.path(), cache).string());
    EXPECT_EQ(present, (std::vector<std::string>{"a.pkg"}));
    EXPECT_EQ(engine::Files::readAllText((cache / "a.pkg").string()), kSmall);
    fs::remove_all(root);
}

}  // namespace
