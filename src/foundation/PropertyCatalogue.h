#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/QVSimulationProperty.h"

namespace foundation {

// The properties that native code knows by name, with the id and value type of each (the same
// as PropertyDefine and PropertyAccessor, generated together with them).
class PropertyCatalogue {
public:
    struct Entry {
        std::int16_t id;
        std::string_view name;
        PropertyType type;
    };

    // Grouped by value type, each group ordered by id.
    static std::span<const Entry> entries();
};

}  // namespace foundation
