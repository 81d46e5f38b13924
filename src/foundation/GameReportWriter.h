#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Collects a binary report of numbers and texts in memory and writes it to a file: the
// values in the order written, big-endian, texts as an int16 UTF-8 byte count and the bytes,
// with no header. Its state is process-wide (kept in the current engine::Runtime, which must
// exist); main thread only.
class GameReportWriter {
public:
    // Directory of the report files, empty at first. Nothing is written while it is empty.
    static std::string& FileDir();

    // Empties the collected bytes: a report starts.
    static void begin();
    static void writeInt(int32_t value);
    static void writeShort(int16_t value);
    static void writeByte(uint8_t value);
    static void writeString(std::string_view text);

    // Writes the collected bytes to FileDir/<local time stamp to the millisecond>, never
    // over an earlier report (a later one in the same millisecond gets "-1", "-2", ...), then
    // empties them. Returns the file's path, or an empty text when nothing was written (the
    // folder is unset or the file cannot be written; logged as an error).
    static std::string end();

    // The bytes collected since begin().
    static const std::vector<uint8_t>& bytes();
};

}  // namespace foundation
