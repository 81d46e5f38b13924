#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct lua_State;

// The scripts' protocol-buffers module, at the level of the wire format only: a message is a
// list of fields, each a field number, a wire type and a value. Field schemas, names and
// nested messages are the scripts' business.
namespace script::lua::pb {

enum class WireType : uint8_t { Varint = 0, Fixed64 = 1, Bytes = 2, Fixed32 = 5 };

struct Field {
    uint32_t number = 0;  // 1 .. 2^29 - 1
    WireType wire = WireType::Varint;
    uint64_t varint = 0;  // Varint
    std::string bytes;    // Bytes; the raw 8 or 4 bytes of Fixed64 and Fixed32
    friend bool operator==(const Field&, const Field&) = default;
};

// The fields of a message in wire order; none (with the reason in `error`) when the bytes are
// not a well-formed message: a truncated or over-long varint, a field number of 0 or above
// the limit, a group or unknown wire type, or a length past the end.
std::optional<std::vector<Field>> decode(std::span<const uint8_t> bytes, std::string* error);
// The bytes of the fields; a field out of range is a std::invalid_argument.
std::string encode(const std::vector<Field>& fields);

// Opens the module into the state: the table "pb" in the loaded modules (and as a global)
// with pb.encode(fields) -> bytes and pb.decode(bytes) -> fields | nil, reason. A field is
// {field = number, wire = 0|1|2|5, value = ...}: a varint is a number (or decimal text for
// values a script number cannot hold exactly), the others byte strings (8 or 4 bytes for the
// fixed types).
int open(lua_State* L);

}  // namespace script::lua::pb
