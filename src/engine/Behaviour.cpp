#include "engine/Behaviour.h"

#include <cstddef>
#include <mutex>

#include "engine/Object.h"
#include "engine/World.h"

// Under the address sanitizer every behaviour gets memory of its own, so that a use after
// its release is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define GC_BEHAVIOUR_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GC_BEHAVIOUR_POOLS 0
#endif
#endif
#ifndef GC_BEHAVIOUR_POOLS
#define GC_BEHAVIOUR_POOLS 1
#endif

namespace engine {

namespace {

// Sizes in steps of 16 bytes up to 2048; larger behaviours come from the heap as they are.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestPooled = 2048;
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
    // Never destroyed: behaviours may still go while static objects are torn down.
    static Pools* p = new Pools;
    return *p;
}

std::size_t sizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* Behaviour::operator new(std::size_t size) {
    if (!GC_BEHAVIOUR_POOLS || size == 0 || size > kLargestPooled) return ::operator new(size);
    const std::size_t c = sizeClass(size);
    Pools& p = pools();
    const std::lock_guard<std::mutex> hold(p.lock);
    if (FreeBlock* b = p.released[c]) {
        p.released[c] = b->next;
        // Released blocks have mostly left the cache: the next one of the size is asked
        // for now, so that taking it does not wait for its link.
        if (b->next != nullptr) __builtin_prefetch(b->next, 1);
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

void* Behaviour::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Behaviour::operator delete(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!GC_BEHAVIOUR_POOLS || size == 0 || size > kLargestPooled) {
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

void Behaviour::operator delete(void* block, std::size_t size,
                                std::align_val_t alignment) noexcept {
    ::operator delete(block, alignment);
}

Behaviour::~Behaviour() = default;

void Behaviour::onUpdate() {}
void Behaviour::onLateUpdate() {}
void Behaviour::onGui() {}

Transform& Behaviour::transform() const {
    return object_->transform();
}

World& Behaviour::world() const {
    return object_->world();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ != nullptr) object_->world().refreshActive(*this);
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (object_ == nullptr) return {};
    World& w = object_->world();
    World::Busy busy(w);
    return w.routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    if (object_ != nullptr) object_->world().routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
    if (object_ != nullptr) object_->world().routines().stopAll(*this);
}

}  // namespace engine
