#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace foundation {

// The value of a text property. No text (an absent value) is distinct from the empty text.
using PropertyText = std::optional<std::string>;

// The six value types of properties, named as the symbols' type names name them: "int8" is
// the unsigned 8-bit integer, "float32" the 32-bit float, "string" the text.
enum class PropertyType : std::uint8_t { Int8, Int16, Int32, Int64, Float32, String };

template <class T>
struct PropertyTypeOf;
template <>
struct PropertyTypeOf<std::uint8_t> {
    static constexpr PropertyType value = PropertyType::Int8;
};
template <>
struct PropertyTypeOf<std::int16_t> {
    static constexpr PropertyType value = PropertyType::Int16;
};
template <>
struct PropertyTypeOf<std::int32_t> {
    static constexpr PropertyType value = PropertyType::Int32;
};
template <>
struct PropertyTypeOf<std::int64_t> {
    static constexpr PropertyType value = PropertyType::Int64;
};
template <>
struct PropertyTypeOf<float> {
    static constexpr PropertyType value = PropertyType::Float32;
};
template <>
struct PropertyTypeOf<PropertyText> {
    static constexpr PropertyType value = PropertyType::String;
};

// One of the six value types.
template <class T>
concept PropertyValueType = requires {
    PropertyTypeOf<T>::value;
};

// A property cell: an id and a value of one fixed type.
template <PropertyValueType T>
class QVSimulationProperty {
public:
    std::int16_t id = 0;
    T data{};

    QVSimulationProperty() = default;
    explicit QVSimulationProperty(std::int16_t cellId) : id(cellId) {}
    QVSimulationProperty(std::int16_t cellId, T value) : id(cellId), data(std::move(value)) {}

    std::int16_t Id() const { return id; }
    const T& Data() const { return data; }

    void init(std::int16_t cellId, T value) {
        id = cellId;
        data = std::move(value);
    }
    bool operator==(const QVSimulationProperty&) const = default;

    // Stores `value` and returns the value held before.
    T getAndSet(T value) {
        T old = std::move(data);
        data = std::move(value);
        return old;
    }
};

// A cell of any of the six types; the alternative's index is its PropertyType.
using PropertyCell =
    std::variant<QVSimulationProperty<std::uint8_t>, QVSimulationProperty<std::int16_t>,
                 QVSimulationProperty<std::int32_t>, QVSimulationProperty<std::int64_t>,
                 QVSimulationProperty<float>, QVSimulationProperty<PropertyText>>;

inline PropertyType cellType(const PropertyCell& cell) {
    return static_cast<PropertyType>(cell.index());
}
inline std::int16_t cellId(const PropertyCell& cell) {
    return std::visit([](const auto& c) { return c.id; }, cell);
}

// A value whose property type is known only at run time (update by symbol): a typed value of
// one of the six types (same alternative order as PropertyType), or a script number.
using PropertyValue = std::variant<std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float,
                                   PropertyText, double>;

}  // namespace foundation
