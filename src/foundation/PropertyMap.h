#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/QVSimulationProperty.h"

namespace foundation {

// The cells of a property dictionary: at most one per id, iterated in the order in which the
// ids were first added; replacing a cell keeps its place. The cells sit in one array in that
// order, with the ids in a parallel array that small maps scan and an open-addressing index
// over them once the map grows; there is no node per cell. The ids of a small map sit inside
// the map itself, so a small map costs one block (its cells).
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
    const PropertyCell* find(std::int16_t id) const {
        const std::ptrdiff_t place = placeOf(id);
        return place < 0 ? nullptr : &cells_[static_cast<std::size_t>(place)];
    }
    PropertyCell* find(std::int16_t id) {
        const std::ptrdiff_t place = placeOf(id);
        return place < 0 ? nullptr : &cells_[static_cast<std::size_t>(place)];
    }

    // Adds the cell at the end; false, with nothing changed, when its id is present.
    bool insert(PropertyCell cell);
    // Replaces the cell under the cell's id in its place, or adds it at the end.
    void assign(PropertyCell cell);
    // Adds at the end a cell whose id the caller found absent (find gave none); saves the
    // second lookup of insert.
    void appendAbsent(PropertyCell cell);
    // The same for a cell made in place from its id and value (moved in once, not through a
    // cell in between).
    template <class V>
    requires PropertyValueType<std::remove_cvref_t<V>>
    void emplaceAbsent(std::int16_t id, V&& value) {
        using Cell = QVSimulationProperty<std::remove_cvref_t<V>>;
        makeRoom();
        ids_.push_back(id);
        std::get<Cell>(cells_.emplace_back(std::in_place_type<Cell>, id)).data =
            std::forward<V>(value);
        indexAppended(id);
    }
    // Removes the cell under the id; false when there is none.
    bool erase(std::int16_t id);

    void reserve(std::size_t capacity);
    void clear();

private:
    // Up to this many cells the ids are scanned; above it the index is used.
    static constexpr std::size_t kScanLimit = 32;
    // The first cell makes room for this many.
    static constexpr std::size_t kFirstCapacity = 8;

    // The ids in place order: inside the map up to kInlineIds, then in a block of their own.
    class IdList {
    public:
        IdList() = default;
        IdList(const IdList&) = default;
        IdList& operator=(const IdList&) = default;
        IdList(IdList&& other) noexcept
            : inline_(other.inline_),
              size_(other.size_),
              onHeap_(other.onHeap_),
              heap_(std::move(other.heap_)) {
            other.size_ = 0;
            other.heap_.clear();
        }
        IdList& operator=(IdList&& other) noexcept {
            inline_ = other.inline_;
            size_ = other.size_;
            onHeap_ = other.onHeap_;
            heap_ = std::move(other.heap_);
            other.size_ = 0;
            other.heap_.clear();
            return *this;
        }

        const std::int16_t* data() const { return onHeap_ ? heap_.data() : inline_.data(); }
        std::size_t size() const { return onHeap_ ? heap_.size() : size_; }
        std::int16_t operator[](std::size_t place) const { return data()[place]; }
        void push_back(std::int16_t id) {
            if (!onHeap_ && size_ < inline_.size()) {
                inline_[size_++] = id;
            } else {
                pushOnHeap(id);
            }
        }
        void reserve(std::size_t capacity) {
            if (onHeap_) {
                heap_.reserve(capacity);
            } else if (capacity > inline_.size()) {
                spill(capacity);
            }
        }
        void erase(std::size_t place);
        void clear() {
            size_ = 0;
            heap_.clear();
        }

    private:
        void spill(std::size_t capacity);
        void pushOnHeap(std::int16_t id);

        std::array<std::int16_t, 24> inline_{};
        std::size_t size_ = 0;  // while the ids are inside
        bool onHeap_ = false;
        std::vector<std::int16_t> heap_;
    };

    std::ptrdiff_t placeOf(std::int16_t id) const {
        if (!index_.empty()) return placeInIndex(id);
        const std::int16_t* ids = ids_.data();
        const std::size_t n = ids_.size();
        for (std::size_t place = 0; place < n; ++place) {
            if (ids[place] == id) return static_cast<std::ptrdiff_t>(place);
        }
        return -1;
    }
    std::ptrdiff_t placeInIndex(std::int16_t id) const;
    void append(std::int16_t id, PropertyCell&& cell);
    // Before an append: the first cell makes room for kFirstCapacity.
    void makeRoom() {
        if (cells_.capacity() == 0) {
            cells_.reserve(kFirstCapacity);
        }
    }
    // After an append of the id: enters the new place into the index, if there is one.
    void indexAppended(std::int16_t id) {
        if (!index_.empty() || cells_.size() > kScanLimit) indexLast(id);
    }
    void indexLast(std::int16_t id);
    void rebuildIndex(std::size_t forCount);

    IdList ids_;
    std::vector<PropertyCell> cells_;
    // Power-of-two table of place + 1 (0 = empty slot), linear probing; empty while small.
    std::vector<std::uint32_t> index_;
};

}  // namespace foundation
