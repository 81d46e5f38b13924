#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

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
        if (count <= 0) return true;
        if (static_cast<std::int64_t>(count) * MIN_ENTRY_BYTES >
            static_cast<std::int64_t>(reader.remaining())) {
            engine::ScriptLog::error("property list of {} entries in {} bytes", count,
                                     reader.remaining());
            return false;
        }
        // Nothing below adds a symbol, so the index holds for the whole list.
        const PropertySymbolIndex& symbols = QVPropertySymbolContext::SymbolIndex();
        PropertyMap& cells = dictionary.dictionary_;
        // A fresh dictionary gets room for the list at once (the count was checked against
        // the bytes left, which bound it); one with cells grows as usual, since the list may
        // repeat their ids.
        if (cells.empty()) cells.reserve(static_cast<std::size_t>(count));
        for (std::int16_t i = 0; i < count; ++i) {
            const std::int16_t id = reader.readInt16();
            const std::int8_t typeOrNone = symbols.typeOf(id);
            if (typeOrNone < 0) [[unlikely]] {
                if (typeOrNone == PropertySymbolIndex::kNoSymbol) {
                    engine::ScriptLog::error("try to read a unregister symbol whare id{0}", id);
                } else {
                    engine::ScriptLog::error("property symbol {} has no value type (\"{}\")", id,
                                             symbols.find(id)->StringType().value_or(""));
                }
                return false;
            }
            const auto type = static_cast<PropertyType>(typeOrNone);
            PropertyCell* held = cells.find(id);
            if (held && cellType(*held) != type) {
                // A typed writer filled the id with another type than the symbol's.
                engine::ScriptLog::error("property {} read as {} over a cell of {}", id,
                                         QVPropertySymbol::typeName(type),
                                         QVPropertySymbol::typeName(cellType(*held)));
                return false;
            }
            readValue(cells, held, reader, id, type);
        }
        return true;
    }

private:
    // Stores the value in the held cell of the same type (its place kept), or adds a cell.
    template <PropertyValueType T>
    static void store(PropertyMap& cells, PropertyCell* held, std::int16_t id, T value) {
        if (held) {
            held->set(value);
        } else {
            cells.emplaceAbsent(id, value);
        }
    }
    // The same for a text, given by its bytes.
    static void storeText(PropertyMap& cells, PropertyCell* held, std::int16_t id,
                          std::string_view bytes) {
        if (held) {
            held->setText(bytes);
        } else {
            cells.emplaceTextAbsent(id, bytes);
        }
    }

    // The value in the symbol's width, read before anything is stored: a read past the end
    // leaves the map as it was.
    template <class Reader>
    [[gnu::always_inline]] static void readValue(PropertyMap& cells, PropertyCell* held,
                                                 Reader& reader, std::int16_t id,
                                                 PropertyType type) {
        switch (type) {
            case PropertyType::Int8:
                store(cells, held, id, static_cast<std::uint8_t>(reader.readInt8()));
                return;
            case PropertyType::Int16:
                store(cells, held, id, reader.readInt16());
                return;
            case PropertyType::Int32:
                store(cells, held, id, reader.readInt32());
                return;
            case PropertyType::Int64:
                store(cells, held, id, reader.readInt64());
                return;
            case PropertyType::Float32:
                store(cells, held, id, reader.readFloat());
                return;
            case PropertyType::String:
                // A reader that can give its decoded text as a view saves a string per value.
                if constexpr (requires { reader.readText(); }) {
                    storeText(cells, held, id, reader.readText());
                } else {
                    store(cells, held, id, PropertyText(reader.readStr()));
                }
                return;
        }
    }
};

}  // namespace foundation
