#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/QVSimulationProperty.h"

namespace foundation {

// The cells of a property dictionary: at most one per id, iterated in the order in which the
// ids were first added; replacing a cell keeps its place. The cells sit in one array in that
// order: up to kInlineCells inside the map itself, beyond that in one block of the map's own.
// Small maps scan the cells' ids; an open-addressing index over them is kept once the map
// grows. A short dictionary therefore costs no block at all. A word with a bit per hashed id
// answers most lookups of absent ids (every new cell's) without a scan.
//
// Pointers returned by find() stay valid until the map is next changed or moved.
class PropertyMap {
public:
    using const_iterator = const PropertyCell*;

    // Cells kept inside the map.
    static constexpr std::size_t kInlineCells = 8;

    PropertyMap() noexcept : cells_(inlineCells()) {}
    explicit PropertyMap(std::size_t capacity) : PropertyMap() { reserve(capacity); }
    PropertyMap(const PropertyMap& other);
    PropertyMap(PropertyMap&& other) noexcept : PropertyMap() { take(other); }
    PropertyMap& operator=(const PropertyMap& other);
    PropertyMap& operator=(PropertyMap&& other) noexcept;
    ~PropertyMap() { destroy(); }

    const_iterator begin() const { return cells_; }
    const_iterator end() const { return cells_ + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The cell at a place of the iteration order; std::out_of_range past the end.
    const PropertyCell& at(std::size_t place) const;

    bool contains(std::int16_t id) const { return placeOf(id) >= 0; }
    const PropertyCell* find(std::int16_t id) const {
        const std::ptrdiff_t place = placeOf(id);
        return place < 0 ? nullptr : cells_ + place;
    }
    PropertyCell* find(std::int16_t id) {
        const std::ptrdiff_t place = placeOf(id);
        return place < 0 ? nullptr : cells_ + place;
    }

    // Adds the cell at the end; false, with nothing changed, when its id is present.
    bool insert(PropertyCell cell);
    // Replaces the cell under the cell's id in its place, or adds it at the end.
    void assign(PropertyCell cell);
    // Adds at the end a cell whose id the caller found absent (find gave none); saves the
    // second lookup of insert.
    void appendAbsent(PropertyCell cell);
    // The same for a cell made in place from its id and value.
    template <class V>
    requires PropertyValueType<std::remove_cvref_t<V>>
    void emplaceAbsent(std::int16_t id, const V& value) {
        makeRoom();
        ::new (static_cast<void*>(cells_ + size_)) PropertyCell(id, value);
        ++size_;
        indexAppended(id);
    }
    // The same for a text cell holding the bytes (or no text). The bytes may lie in one of
    // the map's cells: they are copied before the cells may move.
    void emplaceTextAbsent(std::int16_t id, std::optional<std::string_view> bytes) {
        PropertyCell cell = PropertyCell::text(id, bytes);
        makeRoom();
        ::new (static_cast<void*>(cells_ + size_)) PropertyCell(std::move(cell));
        ++size_;
        indexAppended(id);
    }
    // Removes the cell under the id; false when there is none.
    bool erase(std::int16_t id);

    void reserve(std::size_t capacity);
    void clear();

private:
    // Up to this many cells the ids are scanned; above it the index is used.
    static constexpr std::size_t kScanLimit = 32;

    PropertyCell* inlineCells() { return reinterpret_cast<PropertyCell*>(inline_); }
    bool onHeap() const { return capacity_ > kInlineCells; }

    static std::uint64_t bitOf(std::int16_t id) {
        const std::uint32_t h =
            static_cast<std::uint32_t>(static_cast<std::uint16_t>(id)) * 0x9E3779B1u;
        return std::uint64_t{1} << (h >> 26);
    }
    std::ptrdiff_t placeOf(std::int16_t id) const {
        if ((present_ & bitOf(id)) == 0) return -1;
        if (!index_.empty()) return placeInIndex(id);
        for (std::size_t place = 0; place < size_; ++place) {
            if (cells_[place].id() == id) return static_cast<std::ptrdiff_t>(place);
        }
        return -1;
    }
    std::ptrdiff_t placeInIndex(std::int16_t id) const;
    void append(PropertyCell&& cell);
    // Before an append: room for one more cell.
    void makeRoom() {
        if (size_ == capacity_) grow(capacity_ * 2);
    }
    void grow(std::size_t capacity);
    // After an append of the id: notes its bit and enters the new place into the index, if
    // there is one.
    void indexAppended(std::int16_t id) {
        present_ |= bitOf(id);
        if (!index_.empty() || size_ > kScanLimit) indexLast(id);
    }
    void indexLast(std::int16_t id);
    void rebuildIndex(std::size_t forCount);
    // Moves the other map's cells and index here (this map empty, inside); leaves the other
    // empty and inside.
    void take(PropertyMap& other) noexcept;
    // Destroys the cells and frees the block; leaves the map in no valid state.
    void destroy() noexcept;

    PropertyCell* cells_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInlineCells;
    // The bits of the ids held (bitOf); a removed id's bit may stay.
    std::uint64_t present_ = 0;
    // Power-of-two table of place + 1 (0 = empty slot), linear probing; empty while small.
    std::vector<std::uint32_t> index_;
    alignas(PropertyCell) std::byte inline_[kInlineCells * sizeof(PropertyCell)];
};

}  // namespace foundation
