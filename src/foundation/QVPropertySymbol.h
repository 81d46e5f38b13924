#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "foundation/QVSimulationProperty.h"

namespace foundation {

// What the client knows about one property id at run time: its key (the scripts' name for
// it), its display name and description, and its value type, chosen by the type name.
class QVPropertySymbol {
public:
    QVPropertySymbol() = default;

    std::int16_t Id() const { return id_; }
    void SetId(std::int16_t id) { id_ = id; }
    const PropertyText& Key() const { return key_; }
    void SetKey(PropertyText key) { key_ = std::move(key); }
    // Part of the record but never filled by the client.
    const PropertyText& Symbol() const { return symbol_; }
    void SetSymbol(PropertyText symbol) { symbol_ = std::move(symbol); }
    const PropertyText& Name() const { return name_; }
    void SetName(PropertyText name) { name_ = std::move(name); }
    const PropertyText& Description() const { return description_; }
    void SetDescription(PropertyText description) { description_ = std::move(description); }
    // The type name as written: "int8", "int16", "int32", "int64", "float32" or "string".
    const PropertyText& StringType() const { return stringType_; }
    void SetStringType(PropertyText stringType) { stringType_ = std::move(stringType); }
    // The value type the type name selects; none for any other type name.
    std::optional<PropertyType> Type() const { return type_; }
    void SetType(std::optional<PropertyType> type) { type_ = type; }

    // The value type of a type name (exact, case-sensitive), none for any other name.
    static std::optional<PropertyType> typeFromName(std::string_view typeName);
    // The type name of a value type.
    static std::string_view typeName(PropertyType type);

private:
    std::int16_t id_ = 0;
    PropertyText key_;
    PropertyText symbol_;
    PropertyText name_;
    PropertyText description_;
    PropertyText stringType_;
    std::optional<PropertyType> type_;
};

}  // namespace foundation
