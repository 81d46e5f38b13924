#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/VersionManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "foundation/CommonUtils.h"
#include "foundation/TimeManager.h"
#include "support/PackageRootFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(FileListTest, TheHeaderGivesTheThreeVersions) {
    struct Case {
        const char* header;
        bool parses;
        const char* cur;
        const char* app;
        const char* game;
    };
    const Case cases[] = {
        {"x|2.1.0.37", true, "37", "2.1", "2.1.0"},
        {"x|2.1.37|y", true, "37", "1.5", "1.5.0"},
        {"x|2.1", true, "0", "2.1", "2.1.0"},
        {"only-one-field", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const auto info = VersionManager::LoadResPackageList(std::string(c.header) + "\n");
        ASSERT_EQ(info.has_value(), c.parses);
        if (!info) continue;
        EXPECT_EQ(info->curVersion, c.cur);
        EXPECT_EQ(info->minVersion, c.cur);
        EXPECT_EQ(info->appCheckVersion, c.app);
        EXPECT_EQ(info->gameCheckVersion, c.game);
    }
}

TEST(FileListTest, LinesAreKeyedByNameInOrderAndUnsafeOrBrokenLinesAreRefused) {
    engine::LogCapture log;
    const std::string text =
        "Android|1.0.0.5\r\n"
        "aaaa|b.pkg|10\r\n"
        "\n"
        "cccc|two-fields\r"
        "aaaa|a.pkg|20\n"          // same content as b.pkg: both are listed
        "dddd|b.pkg|30\n"          // the name again: refused
        "eeee|../escape|1\n"       // leaves the cache
        "ffff|/etc/passwd|1\n"     // absolute
        "gggg|dir\\back|1\n"       // back slash
        "hhhh|C:/drive|1\n"        // drive
        "iiii|sub/./x|1\n"         // a dot segment
        "jjjj|sub/deep.pkg|notanumber\n"
        "kkkk||z.pkg||7\n";        // empty fields are dropped
    const auto info = VersionManager::LoadResPackageList(text);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->order, (std::vector<std::string>{"b.pkg", "a.pkg", "sub/deep.pkg", "z.pkg"}));
    EXPECT_EQ(info->files.at("b.pkg").size, 10);
    EXPECT_EQ(info->files.at("b.pkg").MD5, "aaaa");
    EXPECT_EQ(info->files.at("a.pkg").size, 20);
    EXPECT_EQ(info->files.at("sub/deep.pkg").size, 0);
    EXPECT_EQ(info->files.at("z.pkg").size, 7);
    EXPECT_EQ(info->digests, (std::set<std::string>{"aaaa", "jjjj", "kkkk"}));
    // The blank line, the two-field line and the repeated name each log the key line.
    EXPECT_EQ(log.count("存在相同键："), 3u);
    EXPECT_EQ(log.count("refused the name"), 5u);
}

TEST(FileListTest, VersionsCompareByIntegerParts) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"1.2", "1.2.0", 0},  {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"x", "0", 0},
        {"2", "1.99.99", 1},  {"", "0.0", 0},     {"37", "38", -1},    {"1.2.a", "1.2.0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(VersionManager::CompareVersion(c.a, c.b), c.result);
    }
    std::vector<std::string> parts{"1"};
    VersionManager::CheckArrayLength(parts, 3);
    EXPECT_EQ(parts, (std::vector<std::string>{"1", "0", "0"}));
    VersionManager::CheckArrayLength(parts, 2);
    EXPECT_EQ(parts.size(), 3u);
}

// The application package's list and the cache's list on disk.
class LocalVersionTest : public testsupport::PackageRootFixture {
protected:
    LocalVersionTest() : PackageRootFixture("versions", BOOT_TEST_PACKAGES) {}

    void writeApp(const std::string& text) { write(appRoot() / "Android" / "files.txt", text); }
    void writeCache(const std::string& text) { write(dataRoot() / "Android" / "files.txt", text); }
    void writeCacheFile(const std::string& name) { write(dataRoot() / "Android" / name, "x"); }
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void run(engine::Routine routine) {
        const engine::RoutineHandle handle = foundation::TimeManager::startRoutine(std::move(routine));
        for (int i = 0; i < 100 && handle.running(); ++i) frame();
        ASSERT_FALSE(handle.running());
    }
};

TEST_F(LocalVersionTest, TheCacheListWinsWhenItsResourceVersionIsAtLeastThePackages) {
    struct Case {
        const char* cache;
        const char* expected;
    };
    const Case cases[] = {{"2.1.0.30", "30"}, {"2.1.0.20", "20"}, {"2.1.0.10", "20"},
                          {nullptr, "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cache ? c.cache : "no cache list");
        writeApp("Android|2.1.0.20\nmd5|a|1\n");
        fs::remove(dataRoot() / "Android" / "files.txt");
        if (c.cache) writeCache(std::string("Android|") + c.cache + "\n");
        run(VersionManager::LoadLocalVersion());
        ASSERT_TRUE(VersionManager::localVersion());
        EXPECT_EQ(VersionManager::localVersion()->curVersion, c.expected);
        EXPECT_EQ(VersionManager::curVersion(), c.expected);
        EXPECT_EQ(VersionManager::curAppCheckVersion(), "2.1");
    }
}

TEST_F(LocalVersionTest, WithoutAPackageListTheLocalVersionIsEmptyAndTheVersionsStay) {
    fs::remove(appRoot() / "Android" / "files.txt");
    VersionManager::curVersion() = "7";
    writeCache("Android|2.1.0.30\n");
    run(VersionManager::LoadLocalVersion());
    ASSERT_TRUE(VersionManager::localVersion());
    EXPECT_TRUE(VersionManager::localVersion()->curVersion.empty());
    EXPECT_TRUE(VersionManager::localVersion()->files.empty());
    EXPECT_EQ(VersionManager::curVersion(), "7");
}

TEST_F(LocalVersionTest, ClearCacheDeletesTheListedFilesOnlyInsideTheCache) {
    writeApp("Android|2.1.0.20\n");
    writeCacheFile("a.pkg");
    writeCacheFile("sub/b.pkg");
    writeCacheFile("unlisted.pkg");
    write(dataRoot() / "outside.pkg", "keep");
    writeCache("Android|2.1.0.30\nm1|a.pkg|1\nm2|sub/b.pkg|1\nm3|../outside.pkg|4\n");
    run(VersionManager::ClearCache());
    EXPECT_FALSE(fs::exists(dataRoot() / "Android" / "a.pkg"));
    EXPECT_FALSE(fs::exists(dataRoot() / "Android" / "sub" / "b.pkg"));
    EXPECT_FALSE(fs::exists(dataRoot() / "Android" / "files.txt"));
    EXPECT_TRUE(fs::exists(dataRoot() / "Android" / "unlisted.pkg"));
    EXPECT_TRUE(fs::exists(dataRoot() / "outside.pkg"));
    EXPECT_EQ(VersionManager::curVersion(), "20");
    // An empty cache list deletes nothing and stays.
    writeCacheFile("a.pkg");
    writeCache("");
    run(VersionManager::ClearCache());
    EXPECT_TRUE(fs::exists(dataRoot() / "Android" / "a.pkg"));
    EXPECT_TRUE(fs::exists(dataRoot() / "Android" / "files.txt"));
}

TEST_F(LocalVersionTest, CreateFileReplacesWholeAndRefusesNamesOutsideTheCache) {
    engine::LogCapture log;
    EXPECT_TRUE(VersionManager::CreateFile("deep/new.pkg", "first"));
    EXPECT_TRUE(VersionManager::CreateFile("deep/new.pkg", "2nd"));
    EXPECT_EQ(engine::Files::readAllText((dataRoot() / "Android/deep/new.pkg").string()), "2nd");
    for (const char* bad : {"../x", "/abs", "a/../../x", "", "a\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(VersionManager::CreateFile(bad, "x"));
    }
    EXPECT_FALSE(fs::exists(dataRoot() / "x"));
    EXPECT_EQ(log.count("CreateFile refused the name"), 5u);
}

TEST_F(LocalVersionTest, ThePackageListIsBuiltWithTheSampleContent) {
    // The application package carries a list of its own files with their digests.
    const auto bytes = VersionManager::GetLocalFilesTxtBytes();
    ASSERT_TRUE(bytes);
    const auto list = VersionManager::LoadResPackageList(*bytes);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->order.empty());
    for (const std::string& name : list->order) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::Files::md5File((appRoot() / "Android" / name).string()),
                  list->files.at(name).MD5);
    }
}

}  // namespace
