#include "engine/Ref.h"

#include <deque>
#include <vector>

namespace engine::detail {
namespace {

struct SlotTable {
    // Slot 0 stays empty: index 0 is the null handle.
    std::deque<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

}  // namespace

Slot& slotAt(std::uint32_t index) {
    return table().slots[index];
}

std::uint32_t acquireSlot(Tracked* ptr) {
    SlotTable& t = table();
    if (!t.freeSlots.empty()) {
        std::uint32_t index = t.freeSlots.back();
        t.freeSlots.pop_back();
        t.slots[index].ptr = ptr;
        return index;
    }
    t.slots.push_back(Slot{ptr, 1});
    return static_cast<std::uint32_t>(t.slots.size() - 1);
}

void releaseSlot(std::uint32_t index) {
    SlotTable& t = table();
    Slot& s = t.slots[index];
    s.ptr = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 never names a live occupant
    t.freeSlots.push_back(index);
}

}  // namespace engine::detail
