#include "engine/BlockPool.h"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GC_BLOCK_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GC_BLOCK_POOLS 0
#endif
#endif
#ifndef GC_BLOCK_POOLS
#define GC_BLOCK_POOLS 1
#endif

namespace engine::detail {
namespace {

// Sizes in steps of 16 bytes.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kSizes = kLargestPooled / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One pool per size: a list of released blocks, reused first, and the rest of the slab
// being cut, so that blocks taken one after another lie one after another.
struct Pools {
    std::mutex lock;
    FreeBlock* released[kSizes] = {};
    char* next[kSizes] = {};
    char* end[kSizes] = {};
};

Pools& pools() {
    // Never destroyed: objects and behaviours may still go while static objects are torn down.
    static Pools* p = new Pools;
    return *p;
}

std::size_t sizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* poolAllocate(std::size_t size) {
    if (!GC_BLOCK_POOLS || size == 0 || size > kLargestPooled) return ::operator new(size);
    const std::size_t c = sizeClass(size);
    Pools& p = pools();
    const std::lock_guard<std::mutex> hold(p.lock);
    if (FreeBlock* b = p.released[c]) {
        p.released[c] = b->next;
        return b;
    }
    const std::size_t bytes = (c + 1) * kGrain;
    if (static_cast<std::size_t>(p.end[c] - p.next[c]) < bytes) {
        p.next[c] = static_cast<char*>(::operator new(kSlabBytes));
        p.end[c] = p.next[c] + kSlabBytes;
    }
    void* block = p.next[c];
    p.next[c] += bytes;
    return block;
}

void poolRelease(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!GC_BLOCK_POOLS || size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Pools& p = pools();
    const std::lock_guard<std::mutex> hold(p.lock);
    auto* b = static_cast<FreeBlock*>(block);
    const std::size_t c = sizeClass(size);
    b->next = p.released[c];
    p.released[c] = b;
}

}  // namespace engine::detail
