#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/QVPropertySymbolContext.h"

namespace foundation {

// Reads a property list of a message body into a property dictionary. The list carries no
// type tags: each value's width comes from its id's symbol.
//
//   int16   not interpreted
//   int16   count; below 1 the list is empty
//   count × (int16 id, value: "int8" 1 byte unsigned, "int16" 2, "int32" 4, "int64" 8,
//            "float32" 4, "string" the codec's string)
//
// Reader is the body reader of the wire codec (readInt8 .. readStr, remaining); a read past
// the end of the body fails as the reader fails, keeping the entries read before it.
class PropertyReader {
public:
    // The smallest wire size of one entry: the id and a one-byte value.
    static constexpr std::int64_t MIN_ENTRY_BYTES = 3;

    // Each value is added with SafeAddProperty, so a repeated id replaces the earlier cell in
    // its place; no observer is called. Leaves the reader behind the last entry read.
    //
    // False when the rest of the list cannot be read: an id without a symbol (logged as
    // "try to read a unregister symbol whare id{0}"), a symbol without value type, a value
    // whose symbol's type differs from the cell already under the id, or a count larger than
    // the bytes left could hold (checked before any entry is read).
    // The reader then stands just behind the id (or the count); since the widths behind it
    // are unknown, the caller must fail its whole body rather than read on.
    template <class Reader>
    [[nodiscard]] static bool readPropertyDictionary(QVPropertyDictionary& dictionary,
                                                     Reader& reader) {
        reader.readInt16();  // not interpreted
        const std::int16_t count = reader.readInt16();
        if (count > 0 && static_cast<std::int64_t>(count) * MIN_ENTRY_BYTES >
                             static_cast<std::int64_t>(reader.remaining())) {
            engine::ScriptLog::error("property list of {} entries in {} bytes", count,
                                     reader.remaining());
            return false;
        }
        for (std::int16_t i = 0; i < count; ++i) {
            const std::int16_t id = reader.readInt16();
            const auto symbol = QVPropertySymbolContext::GetPropertySymbol(id);
            if (!symbol) {
                engine::ScriptLog::error("try to read a unregister symbol whare id{0}", id);
                return false;
            }
            if (!symbol->Type()) {
                engine::ScriptLog::error("property symbol {} has no value type (\"{}\")", id,
                                         symbol->StringType().value_or(""));
                return false;
            }
            const PropertyType type = *symbol->Type();
            if (const PropertyCell* held = dictionary.Dictionary().find(id);
                held && cellType(*held) != type) {
                // A typed writer filled the id with another type than the symbol's.
                engine::ScriptLog::error("property {} read as {} over a cell of {}", id,
                                         QVPropertySymbol::typeName(type),
                                         QVPropertySymbol::typeName(cellType(*held)));
                return false;
            }
            readValue(dictionary, reader, id, type);
        }
        return true;
    }

private:
    template <class Reader>
    static void readValue(QVPropertyDictionary& dictionary, Reader& reader, std::int16_t id,
                          PropertyType type) {
        switch (type) {
            case PropertyType::Int8:
                dictionary.SafeAddProperty(QVSimulationProperty<std::uint8_t>(
                    id, static_cast<std::uint8_t>(reader.readInt8())));
                return;
            case PropertyType::Int16:
                dictionary.SafeAddProperty(
                    QVSimulationProperty<std::int16_t>(id, reader.readInt16()));
                return;
            case PropertyType::Int32:
                dictionary.SafeAddProperty(
                    QVSimulationProperty<std::int32_t>(id, reader.readInt32()));
                return;
            case PropertyType::Int64:
                dictionary.SafeAddProperty(
                    QVSimulationProperty<std::int64_t>(id, reader.readInt64()));
                return;
            case PropertyType::Float32:
                dictionary.SafeAddProperty(QVSimulationProperty<float>(id, reader.readFloat()));
                return;
            case PropertyType::String:
                dictionary.SafeAddProperty(
                    QVSimulationProperty<PropertyText>(id, PropertyText(reader.readStr())));
                return;
        }
    }
};

}  // namespace foundation
