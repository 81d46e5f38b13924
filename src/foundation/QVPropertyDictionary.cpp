#include "foundation/QVPropertyDictionary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "foundation/QVPropertySymbolContext.h"

namespace foundation {

namespace {

// A number on its way between types: integers exactly, fractions as doubles.
using Number = std::variant<std::int64_t, double>;

template <class T>
std::optional<T> integerFrom(const Number& n) {
    if (const auto* i = std::get_if<std::int64_t>(&n)) {
        if (!std::in_range<T>(*i)) return std::nullopt;
        return static_cast<T>(*i);
    }
    const double d = std::get<double>(n);
    if (!std::isfinite(d)) return std::nullopt;
    // The default rounding mode rounds to the nearest integer, a half to the even neighbour.
    const double r = std::nearbyint(d);
    // Both bounds are exact powers of two (or small integers), so the comparisons are exact.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (r < lo || r >= hiExclusive) return std::nullopt;
    return static_cast<T>(r);
}

std::optional<float> floatFrom(const Number& n) {
    if (const auto* i = std::get_if<std::int64_t>(&n)) return static_cast<float>(*i);
    const double d = std::get<double>(n);
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads a text as a decimal number: optional white space around an optional sign, digits,
// an optional fraction and exponent. Whole numbers stay exact.
std::optional<Number> parseNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::nullopt;
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    std::int64_t whole = 0;
    if (auto [end, ec] = std::from_chars(first, last, whole); ec == std::errc() && end == last) {
        return Number(whole);
    }
    double d = 0.0;
    if (auto [end, ec] = std::from_chars(first, last, d); ec == std::errc() && end == last) {
        return Number(d);
    }
    return std::nullopt;
}

std::optional<Number> numberOf(const PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> std::optional<Number> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, PropertyText>) {
                if (!v) return std::nullopt;
                return parseNumber(*v);
            } else if constexpr (std::is_floating_point_v<V>) {
                return Number(static_cast<double>(v));
            } else {
                return Number(static_cast<std::int64_t>(v));
            }
        },
        value);
}

PropertyText textOf(const PropertyValue& value) {
    return std::visit(
        [](const auto& v) -> PropertyText {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, PropertyText>) {
                return v;
            } else if constexpr (std::is_floating_point_v<V>) {
                return fmt::format("{}", v);
            } else {
                return fmt::format("{}", static_cast<std::int64_t>(v));
            }
        },
        value);
}

template <class T>
std::optional<PropertyValue> wrap(std::optional<T> v) {
    if (!v) return std::nullopt;
    return PropertyValue(std::in_place_type<T>, *v);
}

// The typed cell for a converted value (whose alternative is the symbol's type).
PropertyCell cellFor(std::int16_t id, const PropertyValue& value) {
    switch (static_cast<PropertyType>(value.index())) {
        case PropertyType::Int8:
            return PropertyCell(id, std::get<std::uint8_t>(value));
        case PropertyType::Int16:
            return PropertyCell(id, std::get<std::int16_t>(value));
        case PropertyType::Int32:
            return PropertyCell(id, std::get<std::int32_t>(value));
        case PropertyType::Int64:
            return PropertyCell(id, std::get<std::int64_t>(value));
        case PropertyType::Float32:
            return PropertyCell(id, std::get<float>(value));
        case PropertyType::String:
            break;
    }
    return PropertyCell(id, std::get<PropertyText>(value));
}

PropertyValue valueOf(const PropertyCell& cell) {
    switch (cell.type()) {
        case PropertyType::Int8:
            return PropertyValue(std::in_place_type<std::uint8_t>, cell.get<std::uint8_t>());
        case PropertyType::Int16:
            return PropertyValue(std::in_place_type<std::int16_t>, cell.get<std::int16_t>());
        case PropertyType::Int32:
            return PropertyValue(std::in_place_type<std::int32_t>, cell.get<std::int32_t>());
        case PropertyType::Int64:
            return PropertyValue(std::in_place_type<std::int64_t>, cell.get<std::int64_t>());
        case PropertyType::Float32:
            return PropertyValue(std::in_place_type<float>, cell.get<float>());
        case PropertyType::String:
            break;
    }
    return PropertyValue(std::in_place_type<PropertyText>, cell.get<PropertyText>());
}

}  // namespace

std::optional<PropertyValue> QVPropertyDictionary::convert(const PropertyValue& value,
                                                           PropertyType type) {
    if (value.index() == static_cast<std::size_t>(type)) return value;
    if (type == PropertyType::String) return PropertyValue(textOf(value));
    const std::optional<Number> n = numberOf(value);
    if (!n) return std::nullopt;
    switch (type) {
        case PropertyType::Int8:
            return wrap(integerFrom<std::uint8_t>(*n));
        case PropertyType::Int16:
            return wrap(integerFrom<std::int16_t>(*n));
        case PropertyType::Int32:
            return wrap(integerFrom<std::int32_t>(*n));
        case PropertyType::Int64:
            return wrap(integerFrom<std::int64_t>(*n));
        case PropertyType::Float32:
            return wrap(floatFrom(*n));
        case PropertyType::String:
            break;
    }
    return std::nullopt;
}

void QVPropertyDictionary::RegisterValueChangeEvent(std::int16_t id, ValueChangeEvent observer) {
    const auto it =
        std::lower_bound(eventDict_.begin(), eventDict_.end(), id,
                         [](const auto& entry, std::int16_t k) { return entry.first < k; });
    const bool present = it != eventDict_.end() && it->first == id;
    if (!observer) {
        if (present) eventDict_.erase(it);
        return;
    }
    std::shared_ptr<const ValueChangeEvent> shared;
    if (room_.used < room_.size) {
        ValueChangeEvent& place = room_.block[room_.used++];
        place = std::move(observer);
        shared = std::shared_ptr<const ValueChangeEvent>(room_.block, &place);
        // The block lives on with the observers placed in it.
        if (room_.used == room_.size) {
            room_.block.reset();
            room_.used = room_.size = 0;
        }
    } else {
        shared = std::make_shared<const ValueChangeEvent>(std::move(observer));
    }
    if (present) {
        it->second = std::move(shared);
    } else {
        eventDict_.emplace(it, id, std::move(shared));
    }
}

void QVPropertyDictionary::ReserveValueChangeEvents(std::size_t more) {
    eventDict_.reserve(eventDict_.size() + more);
    if (room_.size - room_.used >= more) return;
    room_.block = std::make_shared<ValueChangeEvent[]>(more);
    room_.used = 0;
    room_.size = more;
}

std::shared_ptr<const QVPropertyDictionary::ValueChangeEvent> QVPropertyDictionary::observerOf(
    std::int16_t id) const {
    const auto it =
        std::lower_bound(eventDict_.begin(), eventDict_.end(), id,
                         [](const auto& entry, std::int16_t k) { return entry.first < k; });
    if (it == eventDict_.end() || it->first != id) return nullptr;
    return it->second;
}

void QVPropertyDictionary::TriggerObserver(std::int16_t id) {
    // Held for the call, so an observer may replace itself while it runs.
    if (const auto observer = observerOf(id)) (*observer)(id);
}

PropertyStatus QVPropertyDictionary::Update(const QVPropertySymbol& symbol,
                                            const PropertyValue& value) {
    const std::int16_t id = symbol.Id();
    const auto observer = observerOf(id);
    const std::optional<PropertyType> type = symbol.Type();
    if (!type) return PropertyStatus::NoValueType;
    std::optional<PropertyValue> converted = convert(value, *type);
    if (!converted) return PropertyStatus::ConversionFailed;
    if (PropertyCell* cell = dictionary_.find(id)) {
        if (cellType(*cell) != *type) return PropertyStatus::TypeMismatch;
        *cell = cellFor(id, *converted);
    } else {
        dictionary_.appendAbsent(cellFor(id, *converted));
    }
    if (observer) (*observer)(id);
    return PropertyStatus::Ok;
}

PropertyStatus QVPropertyDictionary::Update(std::int16_t id, const PropertyValue& value) {
    const auto symbol = QVPropertySymbolContext::GetPropertySymbol(id);
    if (!symbol) return PropertyStatus::NoSymbol;
    return Update(*symbol, value);
}

PropertyStatus QVPropertyDictionary::Update(const QVPropertyDictionary& other) {
    // By place, re-reading the size: an observer may change either dictionary.
    for (std::size_t place = 0; place < other.dictionary_.size(); ++place) {
        const PropertyCell& cell = other.dictionary_.at(place);
        const auto symbol = QVPropertySymbolContext::GetPropertySymbol(cellId(cell));
        if (!symbol) continue;
        if (!symbol->Type()) return PropertyStatus::NoValueType;
        // The other dictionary's value read with the symbol's type.
        if (cellType(cell) != *symbol->Type()) return PropertyStatus::TypeMismatch;
        const PropertyStatus status = Update(*symbol, valueOf(cell));
        if (status != PropertyStatus::Ok) return status;
    }
    return PropertyStatus::Ok;
}

void QVPropertyDictionary::mismatch(std::int16_t id, PropertyType held, PropertyType asked) {
    throw PropertyError(
        PropertyStatus::TypeMismatch, id,
        fmt::format("property {} holds {}, not {}", id, QVPropertySymbol::typeName(held),
                    QVPropertySymbol::typeName(asked)));
}

void QVPropertyDictionary::duplicate(std::int16_t id) {
    throw PropertyError(PropertyStatus::DuplicateId, id,
                        fmt::format("property {} is already present", id));
}

}  // namespace foundation
