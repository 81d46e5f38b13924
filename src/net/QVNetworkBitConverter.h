#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace net {

// Conversions between numbers and their wire bytes: every integer most significant byte
// first. Reads outside the given bytes throw WireReadError. Stateless; callable from any
// thread.
class QVNetworkBitConverter {
public:
    static std::array<uint8_t, 2> GetBytes(int16_t value);
    static std::array<uint8_t, 4> GetBytes(int32_t value);
    static std::array<uint8_t, 8> GetBytes(int64_t value);

    static int16_t ToInt16(std::span<const uint8_t> bytes, int32_t start);
    static uint16_t ToUInt16(std::span<const uint8_t> bytes, int32_t start);
    static int32_t ToInt32(std::span<const uint8_t> bytes, int32_t start);
    static int64_t ToInt64(std::span<const uint8_t> bytes, int32_t start);
    // The four bytes least significant first, not reversed: unlike the wire float form.
    static float ToFloat(std::span<const uint8_t> bytes, int32_t start);
    // The UTF-8 text of `count` bytes from `start`; malformed sequences become U+FFFD.
    static std::string ToStr(std::span<const uint8_t> bytes, int32_t start, int32_t count);

    // Throws WireReadError unless `count` bytes from `start` lie inside `bytes`.
    static void checkRange(std::span<const uint8_t> bytes, int64_t start, int64_t count);

    // Big-endian loads and stores without range checks, for callers that checked.
    static uint16_t loadU16(const uint8_t* p) {
        return static_cast<uint16_t>((unsigned{p[0]} << 8) | unsigned{p[1]});
    }
    static uint32_t loadU32(const uint8_t* p) {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) |
               uint32_t{p[3]};
    }
    static uint64_t loadU64(const uint8_t* p) {
        return (uint64_t{loadU32(p)} << 32) | uint64_t{loadU32(p + 4)};
    }
    static void storeU16(uint8_t* p, uint16_t v) {
        p[0] = static_cast<uint8_t>(v >> 8);
        p[1] = static_cast<uint8_t>(v);
    }
    static void storeU32(uint8_t* p, uint32_t v) {
        storeU16(p, static_cast<uint16_t>(v >> 16));
        storeU16(p + 2, static_cast<uint16_t>(v));
    }
    static void storeU64(uint8_t* p, uint64_t v) {
        storeU32(p, static_cast<uint32_t>(v >> 32));
        storeU32(p + 4, static_cast<uint32_t>(v));
    }

    // Decodes UTF-8, replacing each maximal malformed subsequence with U+FFFD.
    static std::string decodeUtf8(const uint8_t* bytes, std::size_t count);
    // Whether no byte has its top bit set (the text is its own decoding).
    static bool isAscii(std::string_view bytes) {
        std::size_t i = 0;
        uint64_t any = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            any |= word;
        }
        for (; i < bytes.size(); ++i) any |= static_cast<unsigned char>(bytes[i]);
        return (any & 0x8080808080808080ull) == 0;
    }
    // The same text as a view: of the bytes themselves when they are plain ASCII, else of
    // `scratch`, which is overwritten with the decoded text.
    static std::string_view decodeUtf8View(const uint8_t* bytes, std::size_t count,
                                           std::string& scratch);

private:
    // Appends to `out` the decoding of the bytes, of which the first `ascii` are plain ASCII.
    static void decodeFrom(const uint8_t* bytes, std::size_t count, std::size_t ascii,
                           std::string& out);
};

}  // namespace net
