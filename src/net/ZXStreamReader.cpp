#include "net/ZXStreamReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "net/QVNetworkBitConverter.h"
#include "net/WireReadError.h"

namespace net::Utils {

using Bits = QVNetworkBitConverter;

const uint8_t* ZXStreamReader::take(int32_t width) {
    Bits::checkRange(m_buffer, m_pos, width);
    const uint8_t* p = m_buffer.data() + m_pos;
    m_pos += width;
    return p;
}

uint8_t ZXStreamReader::readInt8() {
    return *take(1);
}

int16_t ZXStreamReader::readInt16() {
    return static_cast<int16_t>(Bits::loadU16(take(2)));
}

int32_t ZXStreamReader::readInt32() {
    return static_cast<int32_t>(Bits::loadU32(take(4)));
}

int64_t ZXStreamReader::readInt64() {
    return static_cast<int64_t>(Bits::loadU64(take(8)));
}

float ZXStreamReader::readFloat() {
    return std::bit_cast<float>(Bits::loadU32(take(4)));
}

std::string ZXStreamReader::readStr() {
    Bits::checkRange(m_buffer, m_pos, 2);
    const int16_t count = static_cast<int16_t>(Bits::loadU16(m_buffer.data() + m_pos));
    if (count < 0) {
        throw WireReadError(fmt::format("negative string length {} at offset {}", count, m_pos));
    }
    Bits::checkRange(m_buffer, int64_t{m_pos} + 2, count);
    std::string text = Bits::decodeUtf8(m_buffer.data() + m_pos + 2, static_cast<size_t>(count));
    m_pos += 2 + count;
    return text;
}

void ZXStreamReader::increasePos(int32_t n) {
    // Saturate rather than wrap: a position beyond either end makes the next read fail.
    const int64_t pos = std::clamp<int64_t>(int64_t{m_pos} + n, INT32_MIN, INT32_MAX);
    m_pos = static_cast<int32_t>(pos);
}

std::string ZXStreamReader::readInt64String() {
    return fmt::format("{}", readInt64());
}

}  // namespace net::Utils
