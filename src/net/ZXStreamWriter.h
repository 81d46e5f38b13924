#pragma once

#include <cstdint>
#include <string_view>

#include "net/MemoryStreamEx.h"

namespace net::Utils {

// Appends fields in the wire forms to a stream, at its position. Integers keep only the bits
// their form carries (writeInt16 of 40,000 writes 9C 40). Stateless.
class ZXStreamWriter {
public:
    // The most UTF-8 bytes a string's int16 count can carry.
    static constexpr int32_t MAX_STR_BYTES = 32767;

    static void writeByte(MemoryStreamEx& stream, int32_t value);
    static void writeInt16(MemoryStreamEx& stream, int32_t value);
    static void writeInt32(MemoryStreamEx& stream, int32_t value);
    static void writeInt64(MemoryStreamEx& stream, int64_t value);
    static void writeFloat(MemoryStreamEx& stream, float value);
    // The UTF-8 byte count as an int16, then the bytes. A text longer than MAX_STR_BYTES
    // cannot be carried: it is logged as an error and refused with std::length_error, so that
    // no body with a wrong count (and every later field misread) is ever sent.
    static void writeStr(MemoryStreamEx& stream, std::string_view text);
};

}  // namespace net::Utils
