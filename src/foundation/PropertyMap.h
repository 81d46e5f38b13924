#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/QVSimulationProperty.h"

namespace foundation {

// The cells of a property dictionary: at most one per id, iterated in the order in which the
// ids were first added; replacing a cell keeps its place. The cells sit in one array in that
// order, with the ids in a parallel array that small maps scan and an open-addressing index
// over them once the map grows; there is no node per cell.
//
// Pointers returned by find() stay valid until the map is next changed.
class PropertyMap {
public:
    using const_iterator = std::vector<PropertyCell>::const_iterator;

    PropertyMap() = default;
    explicit PropertyMap(std::size_t capacity) { reserve(capacity); }

    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }
    std::size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    // The cell at a place of the iteration order.
    const PropertyCell& at(std::size_t place) const { return cells_.at(place); }

    bool contains(std::int16_t id) const { return placeOf(id) >= 0; }
    const PropertyCell* find(std::int16_t id) const;
    PropertyCell* find(std::int16_t id);

    // Adds the cell at the end; false, with nothing changed, when its id is present.
    bool insert(PropertyCell cell);
    // Replaces the cell under the cell's id in its place, or adds it at the end.
    void assign(PropertyCell cell);
    // Adds at the end a cell whose id the caller found absent (find gave none); saves the
    // second lookup of insert.
    void appendAbsent(PropertyCell cell);
    // Removes the cell under the id; false when there is none.
    bool erase(std::int16_t id);

    void reserve(std::size_t capacity);
    void clear();

private:
    // Up to this many cells the ids are scanned; above it the index is used.
    static constexpr std::size_t kScanLimit = 32;
    // The first cell makes room for this many.
    static constexpr std::size_t kFirstCapacity = 8;

    std::ptrdiff_t placeOf(std::int16_t id) const;
    void append(std::int16_t id, PropertyCell&& cell);
    void rebuildIndex(std::size_t forCount);

    std::vector<std::int16_t> ids_;
    std::vector<PropertyCell> cells_;
    // Power-of-two table of place + 1 (0 = empty slot), linear probing; empty while small.
    std::vector<std::uint32_t> index_;
};

}  // namespace foundation
