#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>

namespace combat {

// Reads the fields of the skill configuration file (docs/skill_file.md): little-endian int32
// and float, one-byte bools, strings as a 7-bit-encoded length and UTF-8 bytes, vectors of
// three floats, colours of four bytes. Nothing read from the file is trusted: a read past the
// end, a string longer than the bytes left, or a count of entries that cannot fit the bytes
// left fails the reader. So does a count above the budgets: a list may hold at most
// kMaxListEntries entries and a file kMaxEntries in all (events, strings and states), far
// above any real file, since an entry in memory costs many times its bytes in the file.
// The first failure is kept; every read after it gives 0 (or empty) and moves nothing, so a
// caller may run on to its next check without harm.
//
// The bytes are not owned: they must outlive the reader.
class SkillFileReader {
public:
    static constexpr int64_t kMaxListEntries = 4096;
    static constexpr int64_t kMaxEntries = 1 << 18;

    explicit SkillFileReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t readByte() {
        const uint8_t* p = take(1);
        return p ? *p : 0;
    }
    bool readBool() { return readByte() != 0; }
    int32_t readInt32() {
        const uint8_t* p = take(4);
        if (!p) return 0;
        const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        return static_cast<int32_t>(v);
    }
    float readFloat() { return std::bit_cast<float>(readInt32()); }
    glm::vec3 readVector() {
        const float x = readFloat();
        const float y = readFloat();
        const float z = readFloat();
        return {x, y, z};
    }
    // Each byte divided by 255.
    glm::vec4 readColor() {
        const float r = readByte();
        const float g = readByte();
        const float b = readByte();
        const float a = readByte();
        return glm::vec4(r, g, b, a) / 255.0f;
    }
    std::string readString();
    // A count of entries written as int32: fails the reader when it is negative, when that
    // many entries of at least minEntryBytes each cannot fit the bytes left, or when it goes
    // past a budget.
    int32_t readCount(int32_t minEntryBytes, std::string_view what);

    // Fails the reader with the reason, unless it has failed already.
    void fail(std::string why);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    const uint8_t* take(std::size_t width) {
        if (width > bytes_.size() - pos_ || failed()) [[unlikely]] {
            failShort(width);
            return nullptr;
        }
        const uint8_t* p = bytes_.data() + pos_;
        pos_ += width;
        return p;
    }
    void failShort(std::size_t width);

    std::span<const uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
    int64_t entries_ = 0;
};

}  // namespace combat
