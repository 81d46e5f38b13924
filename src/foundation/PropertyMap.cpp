/*
 * Implements the text storage and comparison of property cells, and the ordered map that holds
 * them. Additions make room, construct the cell behind the last one, then record its id; lookups
 * depend on that record, so cells, size, index and presence bits must change together. The index
 * stores places rather than pointers, so it survives a move of the cells to another block but not
 * a shift of their order.
 */
#include "foundation/PropertyMap.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace foundation {

// Overwrites the payload without freeing earlier text, so the cell must own none. The length takes
// the first four payload bytes and the pointer follows at offset 4; memcpy is used because that
// position need not be aligned for a pointer.
void PropertyCell::initHeapText(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("property text too long");
    }
    const auto size = static_cast<std::uint32_t>(bytes.size());
    char* data = new char[size];
    std::memcpy(data, bytes.data(), size);
    std::memcpy(payload_, &size, sizeof size);
    std::memcpy(payload_ + 4, &data, sizeof data);
    text_ = kHeapText;
}

void PropertyCell::releaseHeapText() {
    delete[] heapData();
    text_ = kNoText;
}

// Values are compared only after id and type agree, so the payload is read as the type it holds.
// Floats follow the usual rules: NaN differs from itself, and 0 equals -0.
bool PropertyCell::operator==(const PropertyCell& other) const {
    if (id_ != other.id_ || type_ != other.type_) return false;
    switch (type_) {
        case PropertyType::Int8:
            return get<std::uint8_t>() == other.get<std::uint8_t>();
        case PropertyType::Int16:
            return get<std::int16_t>() == other.get<std::int16_t>();
        case PropertyType::Int32:
            return get<std::int32_t>() == other.get<std::int32_t>();
        case PropertyType::Int64:
            return get<std::int64_t>() == other.get<std::int64_t>();
        case PropertyType::Float32:
            return get<float>() == other.get<float>();
        case PropertyType::String:
            break;
    }
    return textView() == other.textView();
}

namespace {

// The high half of the product is used because it is better mixed than the low bits. With 64
// slots, id 1 gives 0x9E37 & 63, which is slot 55.
std::size_t slotOf(std::int16_t id, std::size_t mask) {
    // Fibonacci hashing of the 16-bit id; the table size is a power of two.
    const std::uint32_t h =
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(id)) * 0x9E3779B1u;
    return static_cast<std::size_t>(h >> 16) & mask;
}

}  // namespace

// Delegating first means the destructor runs if copying a cell throws, and counting after each
// construction tells it how many to destroy. Places are identical in the copy, so the index can be
// taken as it is.
PropertyMap::PropertyMap(const PropertyMap& other) : PropertyMap() {
    reserve(other.size_);
    for (const PropertyCell& cell : other) {
        ::new (static_cast<void*>(cells_ + size_)) PropertyCell(cell);
        ++size_;
    }
    index_ = other.index_;
    present_ = other.present_;
}

// Copying into a temporary first leaves this map unchanged if the copy throws.
PropertyMap& PropertyMap::operator=(const PropertyMap& other) {
    if (this != &other) *this = PropertyMap(other);
    return *this;
}

PropertyMap& PropertyMap::operator=(PropertyMap&& other) noexcept {
    if (this != &other) {
        destroy();
        cells_ = inlineCells();
        size_ = 0;
        capacity_ = kInlineCells;
        index_.clear();
        present_ = 0;
        take(other);
    }
    return *this;
}

// A heap block just changes owner, but inline cells live inside the other object and must be moved
// singly. Resetting the other map keeps its destructor from releasing them again.
void PropertyMap::take(PropertyMap& other) noexcept {
    if (other.onHeap()) {
        cells_ = other.cells_;
        capacity_ = other.capacity_;
    } else {
        for (std::uint32_t place = 0; place < other.size_; ++place) {
            ::new (static_cast<void*>(cells_ + place)) PropertyCell(std::move(other.cells_[place]));
            other.cells_[place].~PropertyCell();
        }
    }
    size_ = other.size_;
    index_ = std::move(other.index_);
    present_ = other.present_;
    other.cells_ = other.inlineCells();
    other.size_ = 0;
    other.capacity_ = kInlineCells;
    other.index_.clear();
    other.present_ = 0;
}

void PropertyMap::destroy() noexcept {
    std::destroy_n(cells_, size_);
    if (onHeap()) ::operator delete(cells_);
}

const PropertyCell& PropertyMap::at(std::size_t place) const {
    if (place >= size_) throw std::out_of_range("PropertyMap::at");
    return cells_[place];
}

// The index is kept at most half full, so probing meets an empty slot and ends even for an absent
// id.
std::ptrdiff_t PropertyMap::placeInIndex(std::int16_t id) const {
    const std::size_t mask = index_.size() - 1;
    for (std::size_t s = slotOf(id, mask);; s = (s + 1) & mask) {
        const std::uint32_t entry = index_[s];
        if (entry == 0) return -1;
        if (cells_[entry - 1].id() == id) return static_cast<std::ptrdiff_t>(entry - 1);
    }
}

bool PropertyMap::insert(PropertyCell cell) {
    if (placeOf(cell.id()) >= 0) return false;
    append(std::move(cell));
    return true;
}

void PropertyMap::assign(PropertyCell cell) {
    const std::ptrdiff_t place = placeOf(cell.id());
    if (place >= 0) {
        // Id and place stay the same, so the index and presence bits need no update.
        cells_[place] = std::move(cell);
    } else {
        append(std::move(cell));
    }
}

void PropertyMap::appendAbsent(PropertyCell cell) {
    assert(placeOf(cell.id()) < 0);
    append(std::move(cell));
}

// Later cells move down one place, which makes their index entries wrong, hence the full rebuild.
// The presence bit stays because another id may share it; a stale bit costs only a search.
bool PropertyMap::erase(std::int16_t id) {
    const std::ptrdiff_t place = placeOf(id);
    if (place < 0) return false;
    std::move(cells_ + place + 1, cells_ + size_, cells_ + place);
    cells_[size_ - 1].~PropertyCell();
    --size_;
    if (!index_.empty()) rebuildIndex(size_);
    return true;
}

// Beyond the scan limit the index is sized in advance too: 40 cells get 128 slots.
void PropertyMap::reserve(std::size_t capacity) {
    if (capacity > capacity_) grow(capacity);
    if (capacity > kScanLimit) rebuildIndex(capacity);
}

// Keeps the allocated capacity for reuse; lookups go back to scanning until the index is built
// again.
void PropertyMap::clear() {
    std::destroy_n(cells_, size_);
    size_ = 0;
    index_.clear();
    present_ = 0;
}

void PropertyMap::append(PropertyCell&& cell) {
    makeRoom();
    const std::int16_t id = cell.id();
    ::new (static_cast<void*>(cells_ + size_)) PropertyCell(std::move(cell));
    ++size_;
    indexAppended(id);
}

// The new capacity must exceed the old one. The old block is freed before capacity_ changes, since
// onHeap() judges by that field.
void PropertyMap::grow(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("property map too large");
    }
    auto* block = static_cast<PropertyCell*>(::operator new(capacity * sizeof(PropertyCell)));
    static_assert(alignof(PropertyCell) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    for (std::uint32_t place = 0; place < size_; ++place) {
        ::new (static_cast<void*>(block + place)) PropertyCell(std::move(cells_[place]));
        cells_[place].~PropertyCell();
    }
    if (onHeap()) ::operator delete(cells_);
    cells_ = block;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

// The 33rd cell builds an index of 128 slots, and the 65th doubles it to 256. The stored count is
// the new cell's place plus 1.
void PropertyMap::indexLast(std::int16_t id) {
    const std::size_t count = size_;
    if (index_.empty()) {
        if (count > kScanLimit) rebuildIndex(count);
        return;
    }
    if (count * 2 > index_.size()) {
        rebuildIndex(count);
        return;
    }
    const std::size_t mask = index_.size() - 1;
    std::size_t s = slotOf(id, mask);
    while (index_[s] != 0) s = (s + 1) & mask;
    index_[s] = static_cast<std::uint32_t>(count);
}

// Never shrinks the table. Clearing all slots first matters because open addressing cannot simply
// blank one entry without cutting probe chains that pass through it.
void PropertyMap::rebuildIndex(std::size_t forCount) {
    std::size_t size = 32;
    while (size < forCount * 2) size *= 2;
    index_.assign(std::max(size, index_.size()), 0);
    const std::size_t mask = index_.size() - 1;
    for (std::size_t place = 0; place < size_; ++place) {
        std::size_t s = slotOf(cells_[place].id(), mask);
        while (index_[s] != 0) s = (s + 1) & mask;
        index_[s] = static_cast<std::uint32_t>(place + 1);
    }
}

}  // namespace foundation
