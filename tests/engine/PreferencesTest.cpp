/*
 * Runs the key-value store against a real folder that a TempDir gives to the test. Values are set
 * through one Preferences object in an inner block, and a second object opened on the same folder
 * then stands for the next start of the program. The block matters: the first object must be gone
 * before the second one reads. Other tests put a leftover, a damaged file or a blocked folder in
 * the way and look at the log. The closing ones go through Preferences::current(), which belongs
 * to a Runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/TempDir.h"

namespace {

using engine::Files;
using engine::Preferences;
using testing_support::TempDir;

TEST(Preferences, AbsentKeysGiveTheirDefaultsAndKindsDoNotMix) {
    TempDir dir;
    Preferences prefs(dir.path());
    EXPECT_FALSE(prefs.hasKey("LastServer"));
    EXPECT_EQ(prefs.getInt("LastServer"), 0);
    EXPECT_EQ(prefs.getInt("System_Setting_maxPlayerNum", 15), 15);
    EXPECT_EQ(prefs.getString("checkVersion", "defaultVer"), "defaultVer");

    prefs.setFloat("vol", 0.25f);
    EXPECT_TRUE(prefs.hasKey("vol"));
    EXPECT_EQ(prefs.getInt("vol", 7), 7) << "a float key read as integer gives the default";
    EXPECT_EQ(prefs.getString("vol", "d"), "d");
    // A key holds one value of one kind. After this call the 0.25 is gone, so getFloat below falls
    // back to the -1.0f passed to it.
    prefs.setInt("vol", 3);
    EXPECT_EQ(prefs.getInt("vol"), 3) << "setting another kind replaces the value";
    EXPECT_EQ(prefs.getFloat("vol", -1.0f), -1.0f);
}

TEST(Preferences, ValuesSurviveARestart) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        prefs.setInt("LastServer", 1003);
        // The lowest 32-bit int, the edge of the round trip. It is written as a subtraction
        // because 2147483648 does not fit an int, so the direct literal would have a wider type.
        prefs.setInt("negative", -2147483647 - 1);
        prefs.setFloat("music", 0.3f);
        prefs.setString("checkVersion", "1.2.3");
        // Tab, line feed and backslash stand in the key as well as in the value, so both must come
        // back unchanged from the text file.
        prefs.setString("odd key\twith\ttabs\n", "text with\nline feed, \\ and tab\t");
        prefs.setString("empty", "");
        ASSERT_TRUE(prefs.save());
    }
    Preferences again(dir.path());
    EXPECT_EQ(again.getInt("LastServer"), 1003);
    EXPECT_EQ(again.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getFloat("music"), 0.3f);
    EXPECT_EQ(again.getString("checkVersion"), "1.2.3");
    EXPECT_EQ(again.getString("odd key\twith\ttabs\n"), "text with\nline feed, \\ and tab\t");
    // A stored empty string is not an absent key: hasKey is true and getString gives "" instead of
    // the default "x".
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getString("empty", "x"), "");
}

TEST(Preferences, UnsavedChangesAreWrittenWhenTheObjectGoes) {
    TempDir dir;
    { Preferences(dir.path()).setInt("k", 5); }
    // Nothing has called save(). The first temporary ended with its own statement, so the 5 read
    // here can only have been written by its destructor.
    EXPECT_EQ(Preferences(dir.path()).getInt("k"), 5);
}

TEST(Preferences, DeleteKeyAndDeleteAllPersist) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.setInt("c", 3);
        prefs.deleteKey("b");
        // Deleting a key that was never set must neither fail nor keep the save below from
        // succeeding.
        prefs.deleteKey("never-there");
        ASSERT_TRUE(prefs.save());
    }
    {
        Preferences prefs(dir.path());
        EXPECT_TRUE(prefs.hasKey("a"));
        EXPECT_FALSE(prefs.hasKey("b"));
        // Takes effect in memory at once, as the next check shows; the object opened after this
        // block checks that the save carried it to disk.
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("a"));
        ASSERT_TRUE(prefs.save());
    }
    Preferences prefs(dir.path());
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_FALSE(prefs.hasKey("c"));
}

// A crash in the middle of a save leaves a partial temporary file beside the last good one;
// the next start reads the good one and clears the leftover.
TEST(Preferences, CrashDuringSaveKeepsTheLastGoodState) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        prefs.setInt("LastServer", 7);
        ASSERT_TRUE(prefs.save());
    }
    std::string good = *Files::readAllText(dir.file(Preferences::kFileName));
    // The store's own file name followed by a .tmp suffix: the form by which opening the store
    // must know a leftover of its own.
    const std::string leftover = dir.file(std::string(Preferences::kFileName) + ".tmp1234_0");
    ASSERT_TRUE(Files::writeAllAtomic(leftover, good.substr(0, good.size() / 2)));

    Preferences prefs(dir.path());
    EXPECT_EQ(prefs.getInt("LastServer"), 7);
    EXPECT_FALSE(Files::exists(leftover));
}

// A file damaged in any way (cut short, altered, garbage) is logged and read as empty.
TEST(Preferences, DamagedFileIsLoggedAndGivesDefaults) {
    TempDir dir;
    {
        Preferences prefs(dir.path());
        prefs.setInt("LastServer", 7);
        prefs.setString("name", "player");
        ASSERT_TRUE(prefs.save());
    }
    const std::string path = dir.file(Preferences::kFileName);
    const std::string good = *Files::readAllText(path);
    std::string altered = good;
    // Only one character changes, so length and layout stay as they were. Noticing it takes a
    // check of the content, not just of the file's shape.
    altered[altered.find("7")] = '8';
    const std::string damaged[] = {
        "",
        good.substr(0, good.size() - 1),
        good.substr(0, good.size() / 2),
        good.substr(0, good.rfind("END")),
        altered,
        "\x01\x02garbage\n",
    };
    for (const auto& text : damaged) {
        ASSERT_TRUE(Files::writeAllAtomic(path, text));
        // Made before the store, so that it hears what opening the file logs, and made anew for
        // each text, so that "damaged" is looked for per case.
        engine::LogCapture capture;
        Preferences prefs(dir.path());
        EXPECT_FALSE(prefs.hasKey("LastServer")) << text;
        EXPECT_EQ(prefs.getInt("LastServer", -1), -1);
        EXPECT_TRUE(capture.contains("damaged")) << text;
    }
}

TEST(Preferences, SaveFailureIsReported) {
    TempDir dir;
    // A regular file sits where the store's parent folder would have to be, so the data folder
    // cannot be created and the save must fail.
    const std::string blocker = dir.file("blocker");
    ASSERT_TRUE(Files::writeAllAtomic(blocker, std::string_view("file, not folder")));
    engine::LogCapture capture;
    Preferences prefs(blocker + "/data");
    prefs.setInt("a", 1);
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(capture.contains("cannot save"));
    prefs.deleteAll();
}

}  // namespace

namespace {

TEST(Preferences, EachRuntimeReadsItsDataFolderAndSavesWhenItEnds) {
    TempDir dir;
    {
        engine::Runtime runtime;
        engine::AppPaths::current().setPersistentDataPath(dir.path());
        // No save() follows: the value reaches the disk when the runtime ends with this block. The
        // data path is set before the first current(), in both runs.
        Preferences::current().setString("LastServer", "3");
        EXPECT_EQ(&Preferences::current(), &Preferences::current());
    }
    engine::Runtime runtime;
    EXPECT_EQ(engine::AppPaths::current().persistentDataPath(), "data")
        << "a new run starts from the default roots";
    engine::AppPaths::current().setPersistentDataPath(dir.path());
    EXPECT_EQ(Preferences::current().getString("LastServer"), "3");
}

TEST(Preferences, CurrentNeedsARuntime) {
    // No Runtime is alive in this test, so there is no run to own a store, and the call throws
    // instead of making one.
    EXPECT_THROW(Preferences::current(), std::logic_error);
}

}  // namespace
