#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/QVPropertySymbol.h"

namespace foundation {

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

    // Empties both tables, as at the start of a run (for code that runs without a runtime).
    static void Reset();
};

}  // namespace foundation
