#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// A cell of any of the six types: an id and a value, in 16 bytes. Numbers sit in the cell;
// a text of up to kInlineText bytes sits in the cell too, a longer one in a block the cell
// owns. No text is distinct from the empty text, as in PropertyText.
class alignas(8) PropertyCell {
public:
    static constexpr std::size_t kInlineText = 12;

    template <PropertyValueType T>
    PropertyCell(std::int16_t id, const T& value) : id_(id), type_(PropertyTypeOf<T>::value) {
        if constexpr (std::is_same_v<T, PropertyText>) {
            initText(value ? std::optional<std::string_view>(*value) : std::nullopt);
        } else {
            std::memcpy(payload_, &value, sizeof(T));
        }
    }
    template <PropertyValueType T>
    explicit PropertyCell(const QVSimulationProperty<T>& cell) : PropertyCell(cell.id, cell.data) {}
    // A text cell holding the bytes (or no text).
    static PropertyCell text(std::int16_t id, std::optional<std::string_view> bytes) {
        return PropertyCell(id, bytes);
    }

    PropertyCell(const PropertyCell& other) : id_(other.id_), type_(other.type_) {
        if (other.onHeap()) {
            initText(other.textView());
        } else {
            text_ = other.text_;
            std::memcpy(payload_, other.payload_, sizeof payload_);
        }
    }
    PropertyCell(PropertyCell&& other) noexcept
        : id_(other.id_), type_(other.type_), text_(other.text_) {
        std::memcpy(payload_, other.payload_, sizeof payload_);
        other.text_ = kNoText;  // a block, if any, now belongs here
    }
    PropertyCell& operator=(const PropertyCell& other) {
        if (this != &other) *this = PropertyCell(other);
        return *this;
    }
    PropertyCell& operator=(PropertyCell&& other) noexcept {
        if (this != &other) {
            release();
            id_ = other.id_;
            type_ = other.type_;
            text_ = other.text_;
            std::memcpy(payload_, other.payload_, sizeof payload_);
            other.text_ = kNoText;
        }
        return *this;
    }
    ~PropertyCell() { release(); }

    std::int16_t id() const { return id_; }
    PropertyType type() const { return type_; }
    template <PropertyValueType T>
    bool holds() const {
        return type_ == PropertyTypeOf<T>::value;
    }

    // The value; the cell must hold a T.
    template <PropertyValueType T>
    T get() const {
        if constexpr (std::is_same_v<T, PropertyText>) {
            const std::optional<std::string_view> bytes = textView();
            return bytes ? PropertyText(std::in_place, *bytes) : PropertyText();
        } else {
            T value;
            std::memcpy(&value, payload_, sizeof(T));
            return value;
        }
    }
    // The text's bytes, valid until the cell changes; the cell must hold a text.
    std::optional<std::string_view> textView() const {
        if (text_ == kNoText) return std::nullopt;
        if (text_ == kHeapText) return std::string_view(heapData(), heapSize());
        return std::string_view(reinterpret_cast<const char*>(payload_), text_);
    }

    // Stores the value; the cell must hold a T.
    template <PropertyValueType T>
    void set(const T& value) {
        if constexpr (std::is_same_v<T, PropertyText>) {
            setText(value ? std::optional<std::string_view>(*value) : std::nullopt);
        } else {
            std::memcpy(payload_, &value, sizeof(T));
        }
    }
    // Stores the bytes (or no text); the cell must hold a text.
    // The bytes may be this cell's own: they are copied before the text they replace goes.
    void setText(std::optional<std::string_view> bytes) { *this = PropertyCell(id_, bytes); }

    // The same id, type and value (floats compared as numbers).
    bool operator==(const PropertyCell& other) const;

private:
    // text_ of a text cell: the length of a text inside the cell, or one of these.
    static constexpr std::uint8_t kNoText = 0xFF;
    static constexpr std::uint8_t kHeapText = 0xFE;

    PropertyCell(std::int16_t id, std::optional<std::string_view> bytes)
        : id_(id), type_(PropertyType::String) {
        initText(bytes);
    }

    bool onHeap() const { return text_ == kHeapText; }
    std::uint32_t heapSize() const {
        std::uint32_t size;
        std::memcpy(&size, payload_, sizeof size);
        return size;
    }
    char* heapData() const {
        char* data;
        std::memcpy(&data, payload_ + 4, sizeof data);
        return data;
    }
    // Fills the text of a cell that owns no block.
    void initText(std::optional<std::string_view> bytes) {
        if (!bytes) {
            text_ = kNoText;
        } else if (bytes->size() <= kInlineText) {
            text_ = static_cast<std::uint8_t>(bytes->size());
            if (!bytes->empty()) std::memcpy(payload_, bytes->data(), bytes->size());
        } else {
            initHeapText(*bytes);
        }
    }
    void initHeapText(std::string_view bytes);
    void release() {
        if (onHeap()) releaseHeapText();
    }
    void releaseHeapText();

    std::int16_t id_;
    PropertyType type_;
    std::uint8_t text_ = 0;
    // A number's bytes; a text's bytes, or its size and block.
    unsigned char payload_[12] = {};
};
static_assert(sizeof(PropertyCell) == 16);

inline PropertyType cellType(const PropertyCell& cell) {
    return cell.type();
}
inline std::int16_t cellId(const PropertyCell& cell) {
    return cell.id();
}

// A value whose property type is known only at run time (update by symbol): a typed value of
// one of the six types (same alternative order as PropertyType), or a script number.
using PropertyValue = std::variant<std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float,
                                   PropertyText, double>;

}  // namespace foundation
