#pragma once

// Counts the heap allocations of a benchmark program, so a run can show that a hot path
// allocates nothing once warm. It replaces the global operator new and delete: include it
// from the one source file of a program, no more.
//
// Each thread counts in a slot of its own, which only that thread writes: a plain add, where
// one shared atomic counter took a locked add on every allocation. A locked add waits for
// every store before it to reach the cache, and on a path that writes fresh memory (actors
// being built) that wait alone was a tenth of the time measured. A reading sums the slots.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

namespace detail {

struct AllocationSlot {
    std::atomic<std::uint64_t> count{0};
    AllocationSlot* next = nullptr;
};

// Every thread's slot. A slot outlives its thread, so its count stays in the sum.
inline std::atomic<AllocationSlot*> g_allocationSlots{nullptr};

inline AllocationSlot& threadAllocationSlot() {
    // Initialised by a constant, so reaching it costs no guard.
    thread_local AllocationSlot* slot = nullptr;
    if (slot == nullptr) [[unlikely]] {
        // malloc, not new: this runs inside operator new.
        void* raw = std::malloc(sizeof(AllocationSlot));
        if (raw == nullptr) throw std::bad_alloc();
        auto* made = new (raw) AllocationSlot;
        made->next = g_allocationSlots.load(std::memory_order_relaxed);
        while (!g_allocationSlots.compare_exchange_weak(made->next, made, std::memory_order_release,
                                                        std::memory_order_relaxed)) {
        }
        slot = made;
    }
    return *slot;
}

inline void countAllocation() {
    std::atomic<std::uint64_t>& count = threadAllocationSlot().count;
    count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// The allocations of every thread so far, read as `load()`.
struct AllocationTotal {
    std::uint64_t load() const {
        std::uint64_t total = 0;
        for (const AllocationSlot* s = g_allocationSlots.load(std::memory_order_acquire);
             s != nullptr; s = s->next) {
            total += s->count.load(std::memory_order_relaxed);
        }
        return total;
    }
};

}  // namespace detail

inline constexpr detail::AllocationTotal g_allocations{};

}  // namespace bench

// The replaced pair below is matched; GCC cannot see that through the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    bench::detail::countAllocation();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Over-aligned allocations (the small vectors' buffers among them) count too.
void* operator new(std::size_t size, std::align_val_t alignment) {
    bench::detail::countAllocation();
    const std::size_t align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
