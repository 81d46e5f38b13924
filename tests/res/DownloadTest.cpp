#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ResFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "foundation/Global.h"
#include "peer/PackageServer.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"

namespace restest {
namespace {

using ABM = AssetBundleManager;
using Answer = peer::PackageServer::Answer;

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Packages missing from both places come from the local package server.
class DownloadTest : public ResFixture {
protected:
    void SetUp() override {
        ResFixture::SetUp();
        bytes_ = readBytes(built("dl!remote"));
        server_.serve("Android/dl!remote", bytes_);
        foundation::Global::Instance().onlineResourcePath = server_.baseUrl();
        VersionInfo list;
        list.curVersion = "1.0.0.2";
        list.files["dl!remote"] = ResPackage{engine::Files::md5Hex(bytes_.data(), bytes_.size()),
                                             "dl!remote", static_cast<std::int32_t>(bytes_.size())};
        list.files["evil"] = ResPackage{"00", "../evil", 1};
        VersionManager::serverVersion() = list;
        VersionManager::resourceStateList()["dl!remote"] =
            ResourceStateObj{"dl!remote", "", ResourceState::OTA, {}};
        VersionManager::resourceStateList()["Android"] =
            ResourceStateObj{"Android", "", ResourceState::APP, {}};
        VersionManager::resourceStateList()["pkg!c"] =
            ResourceStateObj{"pkg!c", "", ResourceState::APP, {}};
    }

    std::shared_ptr<AssetBundleLoadAssetOperation> fetch() {
        return ResourceManager::LoadAsset<engine::TextAsset>("dl/remote/fetched");
    }

    peer::PackageServer server_;
    std::vector<std::uint8_t> bytes_;
};

TEST_F(DownloadTest, AMissingPackageIsFetchedWrittenAndOpened) {
    initialize();
    auto op = fetch();
    EXPECT_EQ(ABM::UpdateQueue().size(), 1u);
    EXPECT_FLOAT_EQ(ABM::UpdateTotalSize(), static_cast<float>(bytes_.size()));
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }, 3000));
    ASSERT_TRUE(op->GetAsset<engine::TextAsset>()) << op->error().value_or("");
    EXPECT_EQ(op->GetAsset<engine::TextAsset>()->text(), "from the server");
    EXPECT_EQ(readBytes(cacheDir() / "dl!remote"), bytes_);
    EXPECT_EQ(VersionManager::resourceStateList()["dl!remote"].state, ResourceState::Local);
    EXPECT_EQ(ABM::ReferenceCount("dl!remote"), 1);
    EXPECT_EQ(server_.requests("Android/dl!remote"), 1);
    EXPECT_FALSE(ABM::NeedUpdate());
}

TEST_F(DownloadTest, APackageAskedForTwiceIsQueuedAndFetchedOnce) {
    initialize();
    auto first = fetch();
    auto second = fetch();
    EXPECT_EQ(ABM::UpdateQueue().size(), 1u);
    ASSERT_TRUE(frameUntil([&] { return first->IsDone() && second->IsDone(); }, 3000));
    EXPECT_EQ(server_.requests("Android/dl!remote"), 1);
    EXPECT_EQ(ABM::ReferenceCount("dl!remote"), 2);
}

TEST_F(DownloadTest, ThreeFailuresAreRetriedAndAFourthEndsWithTheErrorText) {
    const struct {
        int failures;
        bool fetched;
    } cases[] = {{3, true}, {4, false}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        server_.serve("Android/dl!remote", bytes_, Answer::Good, c.failures, Answer::NotFound);
        initialize();
        auto op = fetch();
        ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }, 3000));
        EXPECT_EQ(server_.requests("Android/dl!remote"), 4) << c.failures;
        EXPECT_EQ(static_cast<bool>(op->GetAsset()), c.fetched) << c.failures;
        if (!c.fetched) {
            EXPECT_EQ(op->error().value_or(""), "Failed downloading bundle dl!remote from " +
                                                    server_.baseUrl() +
                                                    "/Android/dl!remote: HTTP/1.1 404");
            EXPECT_FALSE(fs::exists(cacheDir() / "dl!remote"));
            EXPECT_FALSE(ABM::NeedUpdate());
        }
    }
}

TEST_F(DownloadTest, CorruptedAndTruncatedAnswersAreRefused) {
    const struct {
        Answer answer;
        const char* reason;
    } cases[] = {{Answer::Corrupted, "MD5 mismatch"}, {Answer::Truncated, ""}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        server_.serve("Android/dl!remote", bytes_, c.answer);
        initialize();
        auto op = fetch();
        ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }, 3000));
        EXPECT_FALSE(op->GetAsset());
        const std::string error = op->error().value_or("");
        EXPECT_EQ(error.rfind("Failed downloading bundle dl!remote from ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(server_.requests("Android/dl!remote"), 4);
        EXPECT_FALSE(fs::exists(cacheDir() / "dl!remote"));
        EXPECT_EQ(VersionManager::resourceStateList()["dl!remote"].state, ResourceState::OTA);
    }
}

TEST_F(DownloadTest, NamesThatWouldLeaveTheCacheAreRefused) {
    for (const char* bad :
         {"", "/etc/passwd", "../evil", "a/../b", "a//b", "a\\b", "a/", ".", "C:x"}) {
        EXPECT_FALSE(ABM::IsSafePackageName(bad)) << bad;
    }
    for (const char* good : {"dl!remote", "sub/dir!name", "a.b"}) {
        EXPECT_TRUE(ABM::IsSafePackageName(good)) << good;
    }
    initialize();
    auto op = ABM::LoadAssetAsync("../evil", "x", engine::AssetType::Object);
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }, 3000));
    EXPECT_NE(op->error().value_or("").find("refused package name"), std::string::npos);
    EXPECT_FALSE(fs::exists(dataRoot() / "evil"));
}

TEST_F(DownloadTest, AFailedByteLoadHandsOnNoBytes) {
    ResourceManager::instance();
    std::optional<std::optional<std::vector<std::uint8_t>>> got;
    ResourceManager::downloadBinRes(server_.baseUrl() + "/nothing-here",
                                    [&](auto bytes, std::any) { got = std::move(bytes); }, {});
    ASSERT_TRUE(frameUntil([&] { return got.has_value(); }, 3000));
    EXPECT_FALSE(got->has_value());

    got.reset();
    server_.serve("blob", {1, 2, 3});
    ResourceManager::downloadBinRes(server_.baseUrl() + "/blob",
                                    [&](auto bytes, std::any) { got = std::move(bytes); }, {});
    ASSERT_TRUE(frameUntil([&] { return got.has_value(); }, 3000));
    ASSERT_TRUE(got->has_value());
    EXPECT_EQ(**got, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace restest

namespace restest {
namespace {

TEST_F(DownloadTest, WhilePackagesWaitForDownloadNoOtherLoadAdvances) {
    initialize();
    auto local = ResourceManager::LoadAsset<engine::TextAsset>("pkg/c/c");
    auto remote = fetch();
    ASSERT_EQ(ABM::UpdateQueue().size(), 1u);
    // The frame that starts the download routine and the frame it takes the entry in.
    EXPECT_FALSE(local->IsDone());
    EXPECT_EQ(ABM::DownloadingWWWs().count("pkg!c"), 1u);
    ASSERT_TRUE(frameUntil([&] { return ABM::UpdateQueue().empty(); }, 3000));
    ASSERT_TRUE(frameUntil([&] { return local->IsDone() && remote->IsDone(); }, 3000));
    EXPECT_EQ(local->GetAsset<engine::TextAsset>()->text(), "leaf");
}

TEST_F(DownloadTest, APackageThatCannotBeWrittenIsStillOpenedFromTheDownload) {
    // A file where the cache folder should be: nothing can be written below it.
    fs::remove_all(cacheDir());
    { std::ofstream(cacheDir()) << "in the way"; }
    initialize();
    engine::LogCapture log;
    auto op = fetch();
    ASSERT_TRUE(frameUntil([&] { return op->IsDone(); }, 3000));
    ASSERT_TRUE(op->GetAsset<engine::TextAsset>()) << op->error().value_or("");
    EXPECT_EQ(VersionManager::resourceStateList()["dl!remote"].state, ResourceState::OTA);
    EXPECT_GE(log.count("", engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace restest
