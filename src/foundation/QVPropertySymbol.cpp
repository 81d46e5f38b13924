/*
 * Maps type names to PropertyType values and back through one table, where a name's position is
 * its enum value.
 */
#include "foundation/QVPropertySymbol.h"

#include <array>

namespace foundation {

namespace {

// Order matters: "int32" at index 2 becomes the PropertyType of value 2, and typeName reads it
// back.
constexpr std::array<std::string_view, 6> kTypeNames{"int8",  "int16",   "int32",
                                                     "int64", "float32", "string"};

}  // namespace

std::optional<PropertyType> QVPropertySymbol::typeFromName(std::string_view typeName) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == typeName) return static_cast<PropertyType>(i);
    }
    return std::nullopt;
}

std::string_view QVPropertySymbol::typeName(PropertyType type) {
    return kTypeNames.at(static_cast<std::size_t>(type));
}

}  // namespace foundation
