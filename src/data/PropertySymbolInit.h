#pragma once

#include "data/tpl/CTplDSymbol.h"

namespace data {

// Builds the process-wide property symbols from the "d_symbol" table once the configuration
// tables are loaded. The symbols take a row's id (as a 16-bit value), key, type, name and
// description; `symbol` and `typePage` are not used. An empty cell is taken as no text, so a
// row without key is stored under its id only. Main thread only.
class PropertySymbolInit {
public:
    // Adds a symbol for every row of the table, in the table's order (by id).
    static void init();
    // QVPropertySymbolContext::AddPropertySymbol of the row's id, key, type, name and
    // description.
    static void AddPropertySymbol(const TplDSymbol& row);
};

}  // namespace data
