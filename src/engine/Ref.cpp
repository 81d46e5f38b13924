#include "engine/Ref.h"

#include <stdexcept>
#include <vector>

namespace engine::detail {

Slot* g_slotChunks[kSlotChunks] = {};
std::uint64_t g_linkEpoch = 0;

namespace {

// The chunks are never freed, so that handles stay safe to test until the process ends,
// whatever order static objects go in.
struct SlotTable {
    std::uint32_t used = 1;  // slot 0 stays empty: index 0 is the null handle
    std::uint32_t chunks = 0;
    std::vector<std::uint32_t> freeSlots;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

}  // namespace

std::uint32_t acquireSlot(Tracked* ptr) {
    SlotTable& t = table();
    if (!t.freeSlots.empty()) {
        std::uint32_t index = t.freeSlots.back();
        t.freeSlots.pop_back();
        slotAt(index).ptr = ptr;
        return index;
    }
    const std::uint32_t index = t.used;
    const std::uint32_t chunk = index >> kSlotChunkBits;
    if (chunk >= kSlotChunks) throw std::logic_error("engine::Ref: too many live objects");
    if (chunk == t.chunks) {
        g_slotChunks[chunk] = new Slot[kSlotChunkSize];
        ++t.chunks;
    }
    ++t.used;
    Slot& s = slotAt(index);
    s.ptr = ptr;
    return index;
}

void releaseSlot(std::uint32_t index) {
    SlotTable& t = table();
    Slot& s = slotAt(index);
    s.ptr = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 never names a live occupant
    ++g_linkEpoch;
    t.freeSlots.push_back(index);
}

}  // namespace engine::detail
