#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "net/MemoryStreamEx.h"

namespace net::Utils {

// Gzip members (RFC 1952) for compressed frame bodies.
//
// The compressor, the decompressor and the work buffer are made on first use and reused;
// each thread gets its own set (the system compresses and decompresses on the main thread
// only).
class ZipUtil {
public:
    // Outcome of decompressing one member.
    enum class Inflate {
        Done,     // the member's bytes were appended to the output
        TooLong,  // the member inflates past the limit: nothing appended
        BadData,  // not a valid gzip member: nothing appended
    };

    static constexpr std::size_t BUFFER_SIZE = 2048;

    // Appends the complete gzip member of `bytes` to `output`, at its position.
    static void compress(std::span<const uint8_t> bytes, MemoryStreamEx& output);

    // Decompresses the member in bytes[offset, offset + length) and appends at most
    // `maxLength` bytes to `output`. A member that would inflate to more is not decoded
    // beyond maxLength + 1 bytes; *inflated (when given) receives that count, or the
    // decompressed length on success. Bytes after the member's end are ignored.
    static Inflate uncompress(std::span<const uint8_t> bytes, std::size_t offset,
                              std::size_t length, MemoryStreamEx& output, std::size_t maxLength,
                              std::size_t* inflated = nullptr);

    // The same for the meaningful bytes of a whole stream.
    static Inflate uncompress(const MemoryStreamEx& input, MemoryStreamEx& output,
                              std::size_t maxLength, std::size_t* inflated = nullptr);

    // libdeflate's level for the members we make.
    static constexpr int COMPRESSION_LEVEL = 6;
};

}  // namespace net::Utils
