#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "net/MemoryStreamEx.h"

namespace net {

// Builds one frame from a message id and a body:
//   plain (body of at most NEED_TO_ZIP_SIZE bytes):
//     int16 body length + 3, byte 0, int16 id, body
//   compressed (larger bodies):
//     int16 member length + 7, byte 1, int16 id, int16 body length, int16 member length,
//     the body as one gzip member
// Used on the sending thread (the main thread in this client); not synchronised.
class NetStreamWriter {
public:
    // Bodies longer than this travel compressed; one of exactly this length goes plain.
    static constexpr int32_t NEED_TO_ZIP_SIZE = 2048;
    // The largest body the uncompressed-length field carries (the reader takes it unsigned).
    static constexpr int32_t MAX_BODY_SIZE = 65535;

    // The frame as a new array. Empty when the frame is refused (logged as an error): a body
    // over MAX_BODY_SIZE bytes, or one whose gzip member does not fit the largest frame the
    // reader accepts.
    std::vector<uint8_t> MakeStream(int32_t msgId, const MemoryStreamEx* body);
    std::vector<uint8_t> MakeStream(int32_t msgId, std::span<const uint8_t> body);

    // Empties the frame buffer.
    void Reset() { m_Buffer.Clear(); }

    // Append the wire forms to the frame buffer (MakeStream starts it afresh).
    void begin(int32_t /*msgId*/) {}
    void writeByte(int32_t value);
    void writeInt16(int32_t value);
    void writeInt32(int32_t value);
    // Refused like ZXStreamWriter::writeStr above 32,767 UTF-8 bytes.
    void writeStr(std::string_view text);

private:
    MemoryStreamEx m_Buffer;
    MemoryStreamEx m_Zipped;
};

}  // namespace net
