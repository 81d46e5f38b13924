#include "foundation/PropertyMap.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace foundation {

namespace {

std::size_t slotOf(std::int16_t id, std::size_t mask) {
    // Fibonacci hashing of the 16-bit id; the table size is a power of two.
    const std::uint32_t h =
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(id)) * 0x9E3779B1u;
    return static_cast<std::size_t>(h >> 16) & mask;
}

}  // namespace

std::ptrdiff_t PropertyMap::placeInIndex(std::int16_t id) const {
    const std::size_t mask = index_.size() - 1;
    for (std::size_t s = slotOf(id, mask);; s = (s + 1) & mask) {
        const std::uint32_t entry = index_[s];
        if (entry == 0) return -1;
        if (ids_[entry - 1] == id) return static_cast<std::ptrdiff_t>(entry - 1);
    }
}

void PropertyMap::IdList::erase(std::size_t place) {
    if (onHeap_) {
        heap_.erase(heap_.begin() + static_cast<std::ptrdiff_t>(place));
        return;
    }
    std::copy(inline_.begin() + static_cast<std::ptrdiff_t>(place) + 1,
              inline_.begin() + static_cast<std::ptrdiff_t>(size_),
              inline_.begin() + static_cast<std::ptrdiff_t>(place));
    --size_;
}

void PropertyMap::IdList::spill(std::size_t capacity) {
    heap_.reserve(std::max(capacity, size_));
    heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
    onHeap_ = true;
}

void PropertyMap::IdList::pushOnHeap(std::int16_t id) {
    if (!onHeap_) spill(inline_.size() * 2);
    heap_.push_back(id);
}

bool PropertyMap::insert(PropertyCell cell) {
    const std::int16_t id = cellId(cell);
    if (placeOf(id) >= 0) return false;
    append(id, std::move(cell));
    return true;
}

void PropertyMap::assign(PropertyCell cell) {
    const std::int16_t id = cellId(cell);
    const std::ptrdiff_t place = placeOf(id);
    if (place >= 0) {
        cells_[static_cast<std::size_t>(place)] = std::move(cell);
    } else {
        append(id, std::move(cell));
    }
}

void PropertyMap::appendAbsent(PropertyCell cell) {
    const std::int16_t id = cellId(cell);
    assert(placeOf(id) < 0);
    append(id, std::move(cell));
}

bool PropertyMap::erase(std::int16_t id) {
    const std::ptrdiff_t place = placeOf(id);
    if (place < 0) return false;
    ids_.erase(static_cast<std::size_t>(place));
    cells_.erase(cells_.begin() + place);
    if (!index_.empty()) rebuildIndex(cells_.size());
    return true;
}

void PropertyMap::reserve(std::size_t capacity) {
    ids_.reserve(capacity);
    cells_.reserve(capacity);
    if (capacity > kScanLimit) rebuildIndex(capacity);
}

void PropertyMap::clear() {
    ids_.clear();
    cells_.clear();
    index_.clear();
}

void PropertyMap::append(std::int16_t id, PropertyCell&& cell) {
    makeRoom();
    ids_.push_back(id);
    cells_.push_back(std::move(cell));
    indexAppended(id);
}

void PropertyMap::indexLast(std::int16_t id) {
    const std::size_t count = cells_.size();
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

void PropertyMap::rebuildIndex(std::size_t forCount) {
    std::size_t size = 32;
    while (size < forCount * 2) size *= 2;
    index_.assign(std::max(size, index_.size()), 0);
    const std::size_t mask = index_.size() - 1;
    for (std::size_t place = 0; place < ids_.size(); ++place) {
        std::size_t s = slotOf(ids_[place], mask);
        while (index_[s] != 0) s = (s + 1) & mask;
        index_[s] = static_cast<std::uint32_t>(place + 1);
    }
}

}  // namespace foundation
