/*
 * Serves values by offset from a single stored copy of a message body. setShareDataBuff must run
 * first, because each read gets its bytes through shared(), which throws until then. Range checks
 * and integer and text decoding are left to QVNetworkBitConverter; the two floating-point reads
 * assemble their bits here, in opposite byte orders.
 */
#include "net/QVNetworkBitLuaConverter.h"

#include <fmt/format.h>

#include <bit>
#include <vector>

#include "engine/Runtime.h"
#include "net/QVNetworkBitConverter.h"
#include "net/WireReadError.h"

namespace net {

using Bits = QVNetworkBitConverter;

namespace {

struct SharedBuffer {
    std::vector<uint8_t> shareDataBuff;
    // Tells an empty body, which is valid, from no body at all.
    bool set = false;
};

SharedBuffer& sharedBuffer() {
    return engine::Runtime::current().singleton<SharedBuffer>();
}

}  // namespace

void QVNetworkBitLuaConverter::setShareDataBuff(std::span<const uint8_t> buffer) {
    auto& s = sharedBuffer();
    s.shareDataBuff.assign(buffer.begin(), buffer.end());
    s.set = true;
}

std::span<const uint8_t> QVNetworkBitLuaConverter::shared() {
    const auto& s = sharedBuffer();
    if (!s.set) throw WireReadError("no shared data buffer was set");
    // The span refers to the stored vector, so it must not be kept across another
    // setShareDataBuff.
    return s.shareDataBuff;
}

uint8_t QVNetworkBitLuaConverter::ToByteLua(int32_t offset) {
    const auto b = shared();
    Bits::checkRange(b, offset, 1);
    return b[static_cast<size_t>(offset)];
}

int16_t QVNetworkBitLuaConverter::ToInt16Lua(int32_t offset) {
    return Bits::ToInt16(shared(), offset);
}

int32_t QVNetworkBitLuaConverter::ToInt32Lua(int32_t offset) {
    return Bits::ToInt32(shared(), offset);
}

int64_t QVNetworkBitLuaConverter::ToInt64Lua(int32_t offset) {
    return Bits::ToInt64(shared(), offset);
}

std::string QVNetworkBitLuaConverter::ToInt64String(int32_t offset) {
    return fmt::format("{}", ToInt64Lua(offset));
}

float QVNetworkBitLuaConverter::ToSingle(int32_t offset) {
    const auto b = shared();
    Bits::checkRange(b, offset, 4);
    // Here 3F 80 00 00 reads as 1.0.
    return std::bit_cast<float>(Bits::loadU32(b.data() + offset));
}

double QVNetworkBitLuaConverter::ToDouble(int32_t offset) {
    const auto b = shared();
    Bits::checkRange(b, offset, 8);
    uint64_t bits = 0;
    // Walking from the last byte to the first leaves the last one on top: six zero bytes followed
    // by F0 3F give 0x3FF0000000000000, which is 1.0.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[static_cast<size_t>(offset + i)];
    return std::bit_cast<double>(bits);
}

std::string QVNetworkBitLuaConverter::ToStrLua(int32_t offset, int32_t count) {
    return Bits::ToStr(shared(), offset, count);
}

}  // namespace net
