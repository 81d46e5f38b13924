#include "net/ZXStreamWriter.h"

#include <fmt/format.h>

#include <bit>
#include <stdexcept>

#include "engine/Log.h"
#include "net/QVNetworkBitConverter.h"

namespace net::Utils {

using Bits = QVNetworkBitConverter;

void ZXStreamWriter::writeByte(MemoryStreamEx& stream, int32_t value) {
    stream.writeByte(static_cast<uint8_t>(value));
}

void ZXStreamWriter::writeInt16(MemoryStreamEx& stream, int32_t value) {
    uint8_t b[2];
    Bits::storeU16(b, static_cast<uint16_t>(value));
    stream.write(b, 0, 2);
}

void ZXStreamWriter::writeInt32(MemoryStreamEx& stream, int32_t value) {
    uint8_t b[4];
    Bits::storeU32(b, static_cast<uint32_t>(value));
    stream.write(b, 0, 4);
}

void ZXStreamWriter::writeInt64(MemoryStreamEx& stream, int64_t value) {
    uint8_t b[8];
    Bits::storeU64(b, static_cast<uint64_t>(value));
    stream.write(b, 0, 8);
}

void ZXStreamWriter::writeFloat(MemoryStreamEx& stream, float value) {
    uint8_t b[4];
    Bits::storeU32(b, std::bit_cast<uint32_t>(value));
    stream.write(b, 0, 4);
}

void ZXStreamWriter::writeStr(MemoryStreamEx& stream, std::string_view text) {
    if (text.size() > static_cast<size_t>(MAX_STR_BYTES)) {
        const auto message =
            fmt::format("writeStr refused: {} UTF-8 bytes exceed the {} a string count can carry",
                        text.size(), MAX_STR_BYTES);
        engine::Log::error("{}", message);
        throw std::length_error(message);
    }
    writeInt16(stream, static_cast<int32_t>(text.size()));
    stream.write(reinterpret_cast<const uint8_t*>(text.data()), 0, text.size());
}

}  // namespace net::Utils
