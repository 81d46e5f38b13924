// Reads arbitrary bodies with the body reader and the script-side reader. The first byte says
// how many of the following bytes are read operations (one byte each); the rest is the body.
// Reads may fail only with WireReadError, a failed read must not move the position, and every
// text read must come out as valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/Runtime.h"
#include "net/QVNetworkBitConverter.h"
#include "net/QVNetworkBitLuaConverter.h"
#include "net/WireReadError.h"
#include "net/ZXStreamReader.h"

namespace {

// An independent check of RFC 3629 well-formedness.
bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            n = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

void check(const std::string& text) {
    if (!validUtf8(text)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::Runtime runtime;  // holds the script reader's shared buffer
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t opCount = data[0] % 32;
    if (size < 1 + opCount) return 0;
    const std::uint8_t* ops = data + 1;
    const std::span<const std::uint8_t> body(data + 1 + opCount, size - 1 - opCount);

    using Lua = net::QVNetworkBitLuaConverter;
    Lua::setShareDataBuff(body);
    net::Utils::ZXStreamReader reader(body);
    bool unpacking = true;  // a failed read ends a message's unpacking
    for (std::size_t k = 0; k < opCount; ++k) {
        const std::uint8_t op = ops[k];
        const int32_t at = op >> 3;  // an offset for the script-side reads
        try {
            switch (op & 7) {
                case 0:
                    Lua::ToByteLua(at);
                    break;
                case 1:
                    Lua::ToInt16Lua(at);
                    break;
                case 2:
                    Lua::ToInt32Lua(at);
                    break;
                case 3:
                    Lua::ToInt64Lua(at);
                    break;
                case 4:
                    check(Lua::ToInt64String(at));
                    break;
                case 5:
                    Lua::ToSingle(at);
                    break;
                case 6:
                    Lua::ToDouble(at);
                    break;
                default:
                    check(Lua::ToStrLua(at, static_cast<int32_t>(body.size()) - at));
                    break;
            }
        } catch (const net::WireReadError&) {
        }
        if (!unpacking) continue;
        const int32_t before = reader.position();
        try {
            switch (op % 9) {
                case 0:
                    reader.readInt8();
                    break;
                case 1:
                    reader.readInt16();
                    break;
                case 2:
                    reader.readInt32();
                    break;
                case 3:
                    reader.readInt64();
                    break;
                case 4:
                    reader.readFloat();
                    break;
                case 5:
                    check(reader.readStr());
                    break;
                case 6:
                    check(reader.readInt64String());
                    break;
                case 7:
                    reader.increasePos((op >> 4) - 8);
                    break;
                default:
                    check(net::QVNetworkBitConverter::ToStr(body, 0,
                                                            static_cast<int32_t>(body.size())));
                    break;
            }
        } catch (const net::WireReadError&) {
            if (reader.position() != before) std::abort();
            unpacking = false;
        }
    }
    return 0;
}
