#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace net {

// The scripts' reader of one message body: they hand the body over once as the shared buffer
// and then ask for the value at each offset, which they keep themselves (nothing here moves
// an offset). Reads past the end, before the start, or before any buffer was set throw
// WireReadError, which the script binding raises into the script's call.
//
// One buffer for the whole process (kept in the current engine::Runtime, which must exist):
// main thread only, one body at a time.
class QVNetworkBitLuaConverter {
public:
    // Copies the bytes as the shared buffer, replacing the previous one.
    static void setShareDataBuff(std::span<const uint8_t> buffer);

    static uint8_t ToByteLua(int32_t offset);
    static int16_t ToInt16Lua(int32_t offset);
    static int32_t ToInt32Lua(int32_t offset);
    static int64_t ToInt64Lua(int32_t offset);
    // Decimal text of the int64, for values a script number cannot hold.
    static std::string ToInt64String(int32_t offset);
    // The wire float: the bit pattern most significant byte first.
    static float ToSingle(int32_t offset);
    // The eight bytes as a double least significant byte first, not reversed.
    static double ToDouble(int32_t offset);
    // UTF-8 text of `count` bytes at the offset.
    static std::string ToStrLua(int32_t offset, int32_t count);

private:
    static std::span<const uint8_t> shared();
};

}  // namespace net
