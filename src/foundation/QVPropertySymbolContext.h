#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/QVPropertySymbol.h"

namespace foundation {

// The symbols by id as plain pointers in pages of 256 ids, for readers that look up one id
// per value (property lists of messages): two loads, no hashing, no reference count. The value
// type of every id sits besides in one flat table of a byte per id, so a reader that needs only
// the type makes a single load from a few lines that stay in the cache (a symbol is not changed
// once added). The symbol tables keep it in step with the id table; the symbols stay owned
// there.
class PropertySymbolIndex {
public:
    static constexpr std::int8_t kNoType = -1;
    // typeOf for an id without a symbol.
    static constexpr std::int8_t kNoSymbol = -2;
    struct Slot {
        const QVPropertySymbol* symbol = nullptr;
        std::int8_t type = kNoType;  // the PropertyType, or kNoType for a symbol without one
    };

    // None, or a slot without a symbol, for an id never added.
    const Slot* slot(std::int16_t id) const {
        const auto u = static_cast<std::uint16_t>(id);
        const Page* page = pages_[u >> 8].get();
        return page ? &(*page)[u & 0xFFu] : nullptr;
    }
    const QVPropertySymbol* find(std::int16_t id) const {
        const Slot* s = slot(id);
        return s ? s->symbol : nullptr;
    }
    // The PropertyType of the id's symbol, kNoType for a symbol without one, kNoSymbol for
    // none.
    std::int8_t typeOf(std::int16_t id) const { return types_[static_cast<std::uint16_t>(id)]; }
    void set(std::int16_t id, const QVPropertySymbol* symbol);
    void clear() {
        pages_ = {};
        types_.fill(kNoSymbol);
    }

    PropertySymbolIndex() { types_.fill(kNoSymbol); }

private:
    using Page = std::array<Slot, 256>;
    std::array<std::unique_ptr<Page>, 256> pages_;
    std::array<std::int8_t, 65536> types_;
};

// The process-wide symbols, by id and by key; each run of the engine runtime starts with empty
// tables. Main thread only.
class QVPropertySymbolContext {
public:
    // Builds and stores a symbol, unless one is stored under the id with the same type name
    // (exact comparison): then the stored symbol stays as it is, key, name and description
    // included. A key under which an earlier symbol of the id was stored, and which the new
    // symbol does not share, keeps pointing to the earlier symbol.
    static void AddPropertySymbol(std::int16_t id, PropertyText key, PropertyText typeName,
                                  PropertyText name, PropertyText description);
    // Stores the symbol under its id and under its key (when it has one), replacing what was
    // there.
    static void AddPropertySymbol(std::shared_ptr<QVPropertySymbol> symbol);

    // None for an id or key never added; nothing is logged.
    static std::shared_ptr<QVPropertySymbol> GetPropertySymbol(std::int16_t id);
    static std::shared_ptr<QVPropertySymbol> GetPropertySymbol(std::string_view key);
    // The id table as an index of plain pointers, for a run of lookups that adds no symbol in
    // between: valid until the next AddPropertySymbol or Reset.
    static const PropertySymbolIndex& SymbolIndex();

    // Empties both tables, as at the start of a run (for code that runs without a runtime).
    static void Reset();
};

}  // namespace foundation
