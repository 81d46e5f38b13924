/*
 * Checks that report values collected between begin() and end() land in a file byte for byte. The
 * buffer and FileDir() are shared through static calls, so a test must set the folder before it
 * expects a file. end() returns the path written, or an empty string on failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TempDir.h"
#include "foundation/GameReportWriter.h"

namespace {

using foundation::GameReportWriter;
using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class GameReport : public ::testing::Test {
protected:
    engine::Runtime runtime;
    testing_support::TempDir dir;
};

TEST_F(GameReport, WritesTheValuesBigEndianWithNoHeader) {
    GameReportWriter::FileDir() = dir.path();
    GameReportWriter::begin();
    GameReportWriter::writeShort(1);
    GameReportWriter::writeString("ab");
    const std::string first = GameReportWriter::end();
    ASSERT_FALSE(first.empty());
    // 00 01 is the short 1; writeString then puts a two-byte length, 00 02, before the characters
    // 61 62.
    EXPECT_EQ(readFile(first), (Bytes{0x00, 0x01, 0x00, 0x02, 0x61, 0x62}));
    EXPECT_TRUE(GameReportWriter::bytes().empty());

    GameReportWriter::begin();
    GameReportWriter::writeInt(-2);
    GameReportWriter::writeByte(0xFF);
    GameReportWriter::writeShort(-2);
    GameReportWriter::writeString("");
    const std::string second = GameReportWriter::end();
    // In order: the int -2 in four bytes, the byte FF, the short -2 as FF FE, and 00 00 for the
    // empty string's length.
    EXPECT_EQ(readFile(second), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0x00, 0x00}));
    // begin() starts afresh whatever was collected before.
    GameReportWriter::writeByte(1);
    GameReportWriter::begin();
    EXPECT_TRUE(GameReportWriter::bytes().empty());
}

TEST_F(GameReport, ReportsEndedInQuickSuccessionNeverReplaceEachOther) {
    GameReportWriter::FileDir() = dir.path();
    std::vector<std::string> paths;
    for (uint8_t i = 0; i < 20; ++i) {
        GameReportWriter::begin();
        GameReportWriter::writeByte(i);
        paths.push_back(GameReportWriter::end());
    }
    // Reading back only after all 20 reports have ended exposes a reused path, since it would hold
    // a later value of i.
    for (uint8_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(std::filesystem::path(paths[i]).parent_path(), std::filesystem::path(dir.path()));
        EXPECT_EQ(readFile(paths[i]), Bytes{i});
    }
}

TEST_F(GameReport, NothingIsWrittenWhileTheFolderIsUnset) {
    engine::LogCapture capture;
    EXPECT_EQ(GameReportWriter::FileDir(), "");
    GameReportWriter::begin();
    GameReportWriter::writeInt(7);
    EXPECT_EQ(GameReportWriter::end(), "");
    EXPECT_EQ(capture.count("no report folder is set", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(GameReportWriter::bytes().empty());

    // With a folder set, end() passes the unset check and fails at writing instead, which logs a
    // different error.
    GameReportWriter::FileDir() = dir.file("missing");
    GameReportWriter::writeInt(7);
    EXPECT_EQ(GameReportWriter::end(), "");
    EXPECT_EQ(capture.count("cannot write", engine::LogLevel::Error), 1u);
}

}  // namespace
