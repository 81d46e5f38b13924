/*
 * Turns protobuf wire bytes into a flat list of fields and back, and offers both directions to
 * scripts as the global table `pb`. No schema is involved: a length-delimited value stays raw
 * bytes, so a nested message is decoded by passing its bytes in again. The script functions
 * convert between Lua tables with `field`, `wire` and `value` and the native field list, and leave
 * the byte work to the native pair. Malformed bytes come back to a script as nil plus a message,
 * while bad arguments are thrown and reach it as script errors.
 */
#include "script/lua/ProtobufWire.h"

#include <charconv>
#include <stdexcept>

#include "script/lua/LuaState.h"

namespace script::lua::pb {

namespace {

// Field numbers have 29 bits, so a key (number shifted left by 3, plus the wire type) fits in 32
// bits.
constexpr uint32_t kMaxFieldNumber = (1u << 29) - 1;
// Below 2^53 a double holds every integer exactly; script numbers are doubles.
constexpr uint64_t kExactLimit = uint64_t{1} << 53;

// Seven bits per byte, lowest group first, high bit set while more follow: AC 02 gives 0x2C + (2
// << 7) = 300. On failure `pos` may already have moved and `out` may hold a partial value.
bool readVarint(std::span<const uint8_t> bytes, std::size_t& pos, uint64_t& out) {
    out = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos >= bytes.size()) return false;
        const uint8_t b = bytes[pos++];
        // The tenth byte has room for bit 63 alone. A continuation bit here passes this test, but
        // the loop then ends and the result is false as well.
        if (shift == 63 && (b & 0x7e) != 0) return false;  // more than 64 bits
        out |= uint64_t{b & 0x7fu} << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

void writeVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// Fields keep their input order and repeated numbers stay separate entries. Empty input gives an
// empty list, not a failure; an error anywhere discards the fields read so far.
std::optional<std::vector<Field>> decode(std::span<const uint8_t> bytes, std::string* error) {
    std::vector<Field> fields;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        uint64_t key = 0;
        if (!readVarint(bytes, pos, key)) {
            fail(error, "truncated field key");
            return std::nullopt;
        }
        const uint64_t number = key >> 3;
        // Checked while still 64 bits wide, since the narrowing below would turn an oversized
        // number into a different one.
        if (number == 0 || number > kMaxFieldNumber) {
            fail(error, "field number out of range");
            return std::nullopt;
        }
        Field f;
        f.number = static_cast<uint32_t>(number);
        switch (key & 7) {
            case 0:
                f.wire = WireType::Varint;
                if (!readVarint(bytes, pos, f.varint)) {
                    fail(error, "truncated varint");
                    return std::nullopt;
                }
                break;
            case 1:
            case 5: {
                f.wire = (key & 7) == 1 ? WireType::Fixed64 : WireType::Fixed32;
                const std::size_t n = (key & 7) == 1 ? 8 : 4;
                // `pos` never exceeds the size, so this subtraction cannot wrap.
                if (bytes.size() - pos < n) {
                    fail(error, "truncated fixed value");
                    return std::nullopt;
                }
                f.bytes.assign(reinterpret_cast<const char*>(bytes.data() + pos), n);
                pos += n;
                break;
            }
            case 2: {
                f.wire = WireType::Bytes;
                uint64_t len = 0;
                if (!readVarint(bytes, pos, len)) {
                    fail(error, "truncated length");
                    return std::nullopt;
                }
                // Compared against what remains because `pos + len` could overflow with a huge
                // length.
                if (len > bytes.size() - pos) {
                    fail(error, "length past the end");
                    return std::nullopt;
                }
                f.bytes.assign(reinterpret_cast<const char*>(bytes.data() + pos),
                               static_cast<std::size_t>(len));
                pos += static_cast<std::size_t>(len);
                break;
            }
            default:
                fail(error, "unsupported wire type");
                return std::nullopt;
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

// Writes fields in list order and throws std::invalid_argument on the first one that cannot be
// written; the wire type's numeric value becomes the low three bits of the key.
std::string encode(const std::vector<Field>& fields) {
    std::string out;
    for (const Field& f : fields) {
        if (f.number == 0 || f.number > kMaxFieldNumber)
            throw std::invalid_argument("field number out of range");
        writeVarint(out, (uint64_t{f.number} << 3) | static_cast<uint8_t>(f.wire));
        switch (f.wire) {
            case WireType::Varint:
                writeVarint(out, f.varint);
                break;
            case WireType::Fixed64:
            case WireType::Fixed32:
                if (f.bytes.size() != (f.wire == WireType::Fixed64 ? 8u : 4u))
                    throw std::invalid_argument("fixed value of the wrong size");
                out += f.bytes;
                break;
            case WireType::Bytes:
                writeVarint(out, f.bytes.size());
                out += f.bytes;
                break;
            default:
                throw std::invalid_argument("unsupported wire type");
        }
    }
    return out;
}

namespace {

// Text carries integers a double would round. The whole text must be a decimal integer: empty
// text, spaces or a leading plus are refused. A script number is truncated toward zero instead.
uint64_t varintOf(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        const std::string text = checkString(L, index);
        const char* end = text.data() + text.size();
        uint64_t u = 0;
        // The unsigned parse takes no minus sign, so negatives are read as signed and keep their
        // two's complement bits: "-1" becomes 2^64 - 1, ten bytes on the wire.
        if (!text.empty() && text[0] == '-') {
            int64_t s = 0;
            auto r = std::from_chars(text.data(), end, s);
            if (r.ec != std::errc() || r.ptr != end) throw ArgError("varint text is no integer");
            return static_cast<uint64_t>(s);
        }
        auto r = std::from_chars(text.data(), end, u);
        if (r.ec != std::errc() || r.ptr != end) throw ArgError("varint text is no integer");
        return u;
    }
    return static_cast<uint64_t>(checkInteger(L, index));
}

int luaEncode(lua_State* L) {
    if (!lua_istable(L, 1)) throw ArgError("bad argument #1 (table of fields expected)");
    std::vector<Field> fields;
    const std::size_t n = lua_objlen(L, 1);
    for (std::size_t i = 1; i <= n; ++i) {
        lua_rawgeti(L, 1, static_cast<int>(i));
        // A hole in the list reads as nil and ends up here too.
        if (!lua_istable(L, -1)) throw ArgError("field " + std::to_string(i) + " is no table");
        // An absolute index, which stays valid while the three values are pushed to t + 1 through
        // t + 3.
        const int t = lua_gettop(L);
        lua_getfield(L, t, "field");
        lua_getfield(L, t, "wire");
        lua_getfield(L, t, "value");
        const int64_t number = checkInteger(L, t + 1);
        const int64_t wire = checkInteger(L, t + 2);
        if (number <= 0 || number > kMaxFieldNumber) throw ArgError("field number out of range");
        Field f;
        f.number = static_cast<uint32_t>(number);
        if (wire == 0) {
            f.wire = WireType::Varint;
            f.varint = varintOf(L, t + 3);
        } else if (wire == 1 || wire == 2 || wire == 5) {
            f.wire = static_cast<WireType>(wire);
            f.bytes = checkString(L, t + 3);
            if ((wire == 1 && f.bytes.size() != 8) || (wire == 5 && f.bytes.size() != 4))
                throw ArgError("fixed value of the wrong size");
        } else {
            throw ArgError("unsupported wire type");
        }
        fields.push_back(std::move(f));
        // Drops the entry and its three values, so the stack does not grow with the number of
        // fields.
        lua_settop(L, t - 1);
    }
    // The loop has checked numbers, wire types and fixed sizes, so the throws in `encode` are not
    // reached from here.
    const std::string bytes = encode(fields);
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

int luaDecode(lua_State* L) {
    const std::string bytes = checkString(L, 1);
    std::string error;
    auto fields = decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, &error);
    if (!fields) {
        lua_pushnil(L);
        lua_pushlstring(L, error.data(), error.size());
        return 2;
    }
    lua_createtable(L, static_cast<int>(fields->size()), 0);
    int i = 0;
    for (const Field& f : *fields) {
        lua_createtable(L, 0, 3);
        lua_pushnumber(L, f.number);
        lua_setfield(L, -2, "field");
        lua_pushnumber(L, static_cast<int>(f.wire));
        lua_setfield(L, -2, "wire");
        if (f.wire == WireType::Varint) {
            // Larger values go out as decimal text, which `varintOf` reads back to the same bits.
            // A field encoded from -1 therefore returns as "18446744073709551615".
            if (f.varint < kExactLimit) {
                lua_pushnumber(L, static_cast<lua_Number>(f.varint));
            } else {
                const std::string text = std::to_string(f.varint);
                lua_pushlstring(L, text.data(), text.size());
            }
        } else {
            lua_pushlstring(L, f.bytes.data(), f.bytes.size());
        }
        lua_setfield(L, -2, "value");
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

}  // namespace

// Needs the package library opened beforehand, as it writes into `package.loaded`; that entry lets
// the standard `require` find "pb" without a file. The module table is left on the stack as the
// one result.
int open(lua_State* L) {
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &guarded<luaEncode>);
    lua_setfield(L, -2, "encode");
    lua_pushcfunction(L, &guarded<luaDecode>);
    lua_setfield(L, -2, "decode");
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, "pb");
    lua_pop(L, 2);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "pb");
    return 1;
}

}  // namespace script::lua::pb
