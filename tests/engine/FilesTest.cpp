/*
 * Exercises the file helpers on real files, each test in a temporary folder of its own. Contents
 * are written with writeAllAtomic and read back or hashed, and the failing calls must both return
 * an empty result or false and fill the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/Files.h"
#include "engine/TempDir.h"

namespace {

using engine::Files;
using testing_support::TempDir;

TEST(Files, WriteThenReadBackBytesAndText) {
    TempDir dir;
    const std::string path = dir.file("a.bin");
    // Zero bytes, 0xff and a newline would show any cut at a terminator or any text conversion on
    // the way.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xff, 0, '\n'};
    ASSERT_TRUE(Files::writeAllAtomic(path, bytes));
    EXPECT_TRUE(Files::exists(path));
    EXPECT_EQ(Files::readAllBytes(path), bytes);

    ASSERT_TRUE(Files::writeAllAtomic(path, std::string_view("replaced")));
    EXPECT_EQ(Files::readAllText(path), "replaced");
    // Nothing but the file itself is left in the folder.
    std::size_t entries = 0;
    // A temporary file left over from either write would raise the count above 1.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST(Files, FailuresAreReportedWithTheirCause) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Files::readAllText(dir.file("missing"), &error).has_value());
    EXPECT_FALSE(error.empty());

    // Cleared before each call, so that a text found afterwards comes from that call and not from
    // an earlier one.
    error.clear();
    EXPECT_FALSE(Files::readAllBytes(dir.path(), &error).has_value()) << "a folder is no file";
    EXPECT_FALSE(error.empty());

    error.clear();
    // Writing does not create missing parent folders; the caller has to use createDirectories
    // first.
    EXPECT_FALSE(
        Files::writeAllAtomic(dir.file("no/such/folder/x"), std::string_view("x"), &error));
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(Files::md5File(dir.file("missing"), &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(Files, RemoveAndCreateDirectories) {
    TempDir dir;
    const std::string nested = dir.file("x/y/z");
    EXPECT_TRUE(Files::createDirectories(nested));
    EXPECT_TRUE(Files::isDirectory(nested));
    EXPECT_TRUE(Files::createDirectories(nested)) << "an existing folder is fine";

    const std::string file = dir.file("x/f");
    ASSERT_TRUE(Files::writeAllAtomic(file, std::string_view("1")));
    EXPECT_FALSE(Files::createDirectories(file)) << "a file is in the way";
    EXPECT_TRUE(Files::remove(file));
    EXPECT_FALSE(Files::exists(file));
    EXPECT_TRUE(Files::remove(file)) << "removing what is gone succeeds";
}

TEST(Files, Md5IsLowerHexOfTheWholeContent) {
    struct Case {
        std::string content;
        const char* md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // Larger than one read chunk, so the stream is read in pieces.
        {std::string(200000, 'a'), "561b1994f6baacd6e5eaf4baaa12849f"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        EXPECT_EQ(Files::md5Hex(c.content), c.md5);
        // The same path serves each case, so every write after the first replaces the previous
        // content.
        const std::string path = dir.file("m");
        ASSERT_TRUE(Files::writeAllAtomic(path, c.content));
        EXPECT_EQ(Files::md5File(path), c.md5);
    }
}

TEST(Files, Md5OfOneFileOnSeveralThreadsAtOnce) {
    TempDir dir;
    const std::string path = dir.file("shared");
    ASSERT_TRUE(Files::writeAllAtomic(path, std::string(300000, 'q')));
    const std::string expected = Files::md5Hex(std::string(300000, 'q'));
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized after, so each thread can write its own
    // element without a lock.
    std::vector<std::string> results(4);
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. A failed read
        // becomes an empty string, which cannot equal the expected digest.
        threads.emplace_back([&, i] { results[i] = Files::md5File(path).value_or(""); });
    }
    // All threads must be joined before the results are read.
    for (auto& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r, expected);
}

}  // namespace
