/*
 * Turns a message id and a body into one frame, choosing the plain or the compressed layout by the
 * body's size. Both MakeStream overloads meet in the span one, which clears m_Buffer, writes
 * header and body into it and returns a copy, so the member buffers keep their capacity for the
 * next frame. Bytes appended earlier through the write methods are dropped by that clear.
 */
#include "net/NetStreamWriter.h"

#include "engine/Log.h"
#include "net/NetStreamReader.h"
#include "net/ZXStreamWriter.h"
#include "net/ZipUtil.h"

namespace net {

using Utils::ZXStreamWriter;

std::vector<uint8_t> NetStreamWriter::MakeStream(int32_t msgId, const MemoryStreamEx* body) {
    // No body gives a frame of five bytes: length 3, flag 0 and the id.
    if (body == nullptr) return MakeStream(msgId, std::span<const uint8_t>{});
    return MakeStream(msgId, body->bytes());
}

std::vector<uint8_t> NetStreamWriter::MakeStream(int32_t msgId, std::span<const uint8_t> body) {
    m_Buffer.Clear();
    const std::size_t n = body.size();
    if (n > static_cast<std::size_t>(NEED_TO_ZIP_SIZE)) {
        if (n > static_cast<std::size_t>(MAX_BODY_SIZE)) {
            engine::Log::error("MakeStream refused message {}: a body of {} bytes exceeds {}",
                               msgId, n, MAX_BODY_SIZE);
            return {};
        }
        m_Zipped.Clear();
        Utils::ZipUtil::compress(body, m_Zipped);
        const std::size_t zipped = m_Zipped.length();
        // 20480 - 7 = 20473 bytes: the frame length also counts the flag, the id and the two inner
        // lengths (1 + 2 + 2 + 2).
        constexpr std::size_t maxZipped =
            NetStreamReader::MAX_FRAME_LENGTH - NetStreamReader::MIN_ZIP_FRAME_LENGTH;
        if (zipped > maxZipped) {
            engine::Log::error(
                "MakeStream refused message {}: a body of {} bytes compresses to {}, over the {} "
                "a frame carries",
                msgId, n, zipped, maxZipped);
            return {};
        }
        ZXStreamWriter::writeInt16(m_Buffer, static_cast<int32_t>(zipped + 7));
        ZXStreamWriter::writeByte(m_Buffer, 1);
        ZXStreamWriter::writeInt16(m_Buffer, msgId);
        // Goes up to 65535, beyond a signed int16; the reader loads it unsigned and compares the
        // inflated size with it.
        ZXStreamWriter::writeInt16(m_Buffer, static_cast<int32_t>(n));
        ZXStreamWriter::writeInt16(m_Buffer, static_cast<int32_t>(zipped));
        m_Buffer.write(m_Zipped.bytes());
    } else {
        ZXStreamWriter::writeInt16(m_Buffer, static_cast<int32_t>(n + 3));
        ZXStreamWriter::writeByte(m_Buffer, 0);
        ZXStreamWriter::writeInt16(m_Buffer, msgId);
        m_Buffer.write(body);
    }
    return m_Buffer.toArray();
}

void NetStreamWriter::writeByte(int32_t value) {
    ZXStreamWriter::writeByte(m_Buffer, value);
}

void NetStreamWriter::writeInt16(int32_t value) {
    ZXStreamWriter::writeInt16(m_Buffer, value);
}

void NetStreamWriter::writeInt32(int32_t value) {
    ZXStreamWriter::writeInt32(m_Buffer, value);
}

void NetStreamWriter::writeStr(std::string_view text) {
    ZXStreamWriter::writeStr(m_Buffer, text);
}

}  // namespace net
