#include "net/ZXStreamReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "net/QVNetworkBitConverter.h"
#include "net/WireReadError.h"

namespace net::Utils {

using Bits = QVNetworkBitConverter;

void ZXStreamReader::failRead(int64_t start, int64_t width) const {
    Bits::checkRange(m_buffer, start, width);  // throws for every range that take() refuses
    throw WireReadError(fmt::format("read of {} bytes at offset {} refused", width, start));
}

void ZXStreamReader::failNotFinite(float value) const {
    throw WireReadError(
        fmt::format("coordinate {} at offset {} is not a finite number", value, m_pos - 4));
}

void ZXStreamReader::failStr(int16_t count) {
    m_pos -= 2;  // a failed read leaves the position where it was
    if (count < 0) {
        throw WireReadError(fmt::format("negative string length {} at offset {}", count, m_pos));
    }
    failRead(int64_t{m_pos} + 2, count);
}

std::string ZXStreamReader::readStr() {
    const std::string_view bytes = readStrBytes();
    return Bits::decodeUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string_view ZXStreamReader::decodeText(std::string_view bytes) {
    return Bits::decodeUtf8View(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                m_text);
}

void ZXStreamReader::checkCount(int64_t count, int64_t entryBytes, std::string_view what) const {
    if (count > 0 && count * entryBytes > remaining()) {
        throw WireReadError(fmt::format("{} {} entries cannot fit the {} bytes left at offset {}",
                                        count, what, remaining(), position()));
    }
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
