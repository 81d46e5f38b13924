#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/PropertyMap.h"
#include "foundation/QVPropertySymbol.h"
#include "foundation/QVSimulationProperty.h"

namespace foundation {

// The outcome of an update by symbol, and the kind of a PropertyError.
enum class PropertyStatus : std::uint8_t {
    Ok,
    NoSymbol,          // update by id: the id has no symbol; nothing changed
    NoValueType,       // the symbol's type name is none of the six; nothing stored
    TypeMismatch,      // the cell under the id holds another value type; nothing changed
    ConversionFailed,  // the value does not convert to the symbol's type; nothing stored
    DuplicateId,       // AddProperty of an id already present; the present cell stays
};

// A typed operation asked for a value type other than the one the cell under the id holds,
// or added a second cell under an id. The dictionary is unchanged.
class PropertyError : public std::logic_error {
public:
    PropertyError(PropertyStatus status, std::int16_t id, const std::string& what)
        : std::logic_error(what), status_(status), id_(id) {}
    PropertyStatus status() const { return status_; }
    std::int16_t id() const { return id_; }

private:
    PropertyStatus status_;
    std::int16_t id_;
};

// Typed properties keyed by a 16-bit id, with at most one change observer per id.
//
// The typed operations (GetProperty, GetValue, SetValue, GetAndSet, AddProperty,
// SafeAddProperty) never call observers; a type mismatch throws PropertyError. Observers run
// only from the three Update forms (update by symbol: every time, also for an unchanged value
// and for a new cell) and from TriggerObserver. Main thread only; the dictionary logs nothing.
class QVPropertyDictionary {
public:
    // Called with the id of the property that changed; it reads the new value from the
    // dictionary itself.
    using ValueChangeEvent = std::function<void(std::int16_t)>;

    // Provided, not defaulted: a dictionary made with make_shared is then not cleared as a
    // whole first (the room for the map's first cells is left as it is).
    QVPropertyDictionary() {}
    explicit QVPropertyDictionary(std::int32_t capacity)
        : dictionary_(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

    // The cells in the order in which their ids were first added.
    const PropertyMap& Dictionary() const { return dictionary_; }
    void SetDictionary(PropertyMap dictionary) { dictionary_ = std::move(dictionary); }

    bool Contains(std::int16_t id) const { return dictionary_.contains(id); }
    template <PropertyValueType T>
    bool Contains(const QVSimulationProperty<T>& cell) const {
        return Contains(cell.id);
    }

    // None when absent; else a copy of the cell.
    template <PropertyValueType T>
    std::optional<QVSimulationProperty<T>> GetProperty(std::int16_t id) const {
        const PropertyCell* cell = dictionary_.find(id);
        if (!cell) return std::nullopt;
        return QVSimulationProperty<T>(id, typed<T>(*cell, id).template get<T>());
    }

    // The value, or the type's default (0, 0.0, no text) when absent.
    template <PropertyValueType T>
    T GetValue(std::int16_t id) const {
        const PropertyCell* cell = dictionary_.find(id);
        return cell ? typed<T>(*cell, id).template get<T>() : T{};
    }

    // GetValue of a text without the copy: its bytes (none when absent or no text), valid until
    // the dictionary changes.
    std::optional<std::string_view> GetTextView(std::int16_t id) const {
        const PropertyCell* cell = dictionary_.find(id);
        if (!cell) return std::nullopt;
        return typed<PropertyText>(*cell, id).textView();
    }

    // Stores the value, creating the cell when absent. Calls no observer.
    template <PropertyValueType T>
    void SetValue(std::int16_t id, const T& value) {
        if (PropertyCell* cell = dictionary_.find(id)) {
            typed<T>(*cell, id).set(value);
        } else {
            dictionary_.emplaceAbsent(id, value);
        }
    }
    // SetValue of a text given by its bytes (or no text), which are copied once into the
    // cell.
    void SetText(std::int16_t id, std::optional<std::string_view> bytes) {
        if (PropertyCell* cell = dictionary_.find(id)) {
            typed<PropertyText>(*cell, id).setText(bytes);
        } else {
            dictionary_.emplaceTextAbsent(id, bytes);
        }
    }

    // As SetValue, giving back the value held before (the default for a new cell).
    template <PropertyValueType T>
    T GetAndSet(std::int16_t id, const T& value) {
        if (PropertyCell* cell = dictionary_.find(id)) {
            PropertyCell& held = typed<T>(*cell, id);
            T old = held.get<T>();
            held.set(value);
            return old;
        }
        dictionary_.emplaceAbsent(id, value);
        return T{};
    }

    // Adds the cell under its id; an id already present throws (DuplicateId), keeping the
    // present cell.
    template <PropertyValueType T>
    void AddProperty(const QVSimulationProperty<T>& cell) {
        if (!dictionary_.insert(PropertyCell(cell))) duplicate(cell.id);
    }

    // Replaces the cell under the cell's id in its place (same type), or adds it. Calls no
    // observer. The pointer form does nothing for none.
    template <PropertyValueType T>
    void SafeAddProperty(const QVSimulationProperty<T>& cell) {
        SetValue<T>(cell.id, cell.data);
    }
    template <PropertyValueType T>
    void SafeAddProperty(const QVSimulationProperty<T>* cell) {
        if (cell) SafeAddProperty(*cell);
    }

    // Removes the cell; the id's observer stays registered.
    void RemoveProperty(std::int16_t id) { dictionary_.erase(id); }

    // Sets the id's observer, replacing an earlier one; an empty observer clears it.
    void RegisterValueChangeEvent(std::int16_t id, ValueChangeEvent observer);
    // Room for that many more observers, for a caller about to register a set of them: the
    // next that many observers share one block, which goes when the last of them is replaced
    // or cleared (an observer replaced meanwhile is destroyed with the block, not at once).
    void ReserveValueChangeEvents(std::size_t more);
    // Calls the id's observer with the id, if there is one (whether or not a cell exists).
    void TriggerObserver(std::int16_t id);

    // Update by symbol: converts the value to the symbol's value type, stores it (setting the
    // present cell or adding a new one) and then calls the id's observer, if any, every time.
    // On any status but Ok nothing is stored and no observer is called.
    PropertyStatus Update(const QVPropertySymbol& symbol, const PropertyValue& value);
    // The update by symbol with the symbol of the id; NoSymbol (and no change) without one.
    PropertyStatus Update(std::int16_t id, const PropertyValue& value);
    // Update by symbol of each of the other dictionary's properties in its iteration order,
    // skipping ids without a symbol. Stops at the first failure and returns it; the
    // properties before it stay updated.
    PropertyStatus Update(const QVPropertyDictionary& other);

    // The value converted to a value type by the rules of the update by symbol: a value of
    // that type as it is; numbers between types, rounding fractions half to even and failing
    // outside the target's range; texts read as decimal numbers; numbers as decimal texts.
    static std::optional<PropertyValue> convert(const PropertyValue& value, PropertyType type);

private:
    // Fills cells of a fresh message dictionary with one lookup per value.
    friend class PropertyReader;

    // The cell, which must hold a T; another type throws (TypeMismatch).
    template <PropertyValueType T>
    static PropertyCell& typed(PropertyCell& cell, std::int16_t id) {
        if (!cell.holds<T>()) [[unlikely]]
            mismatch(id, cell.type(), PropertyTypeOf<T>::value);
        return cell;
    }
    template <PropertyValueType T>
    static const PropertyCell& typed(const PropertyCell& cell, std::int16_t id) {
        if (!cell.holds<T>()) [[unlikely]]
            mismatch(id, cell.type(), PropertyTypeOf<T>::value);
        return cell;
    }
    [[noreturn]] static void mismatch(std::int16_t id, PropertyType held, PropertyType asked);
    [[noreturn]] static void duplicate(std::int16_t id);

    std::shared_ptr<const ValueChangeEvent> observerOf(std::int16_t id) const;

    // Reserved places for observers, handed out in turn. Each dictionary has its own: a copy
    // or a moved-to dictionary starts without, and an assigned one keeps what it had.
    struct ObserverRoom {
        std::shared_ptr<ValueChangeEvent[]> block;
        std::size_t used = 0;
        std::size_t size = 0;

        ObserverRoom() = default;
        ObserverRoom(const ObserverRoom&) noexcept {}
        ObserverRoom& operator=(const ObserverRoom&) noexcept { return *this; }
    };

    PropertyMap dictionary_;
    // eventDict: the observers, ordered by id.
    std::vector<std::pair<std::int16_t, std::shared_ptr<const ValueChangeEvent>>> eventDict_;
    ObserverRoom room_;
};

}  // namespace foundation
