#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Tracked;

namespace detail {

// The table behind every Ref: one slot per live tracked thing (object or behaviour). A slot
// keeps a generation that grows each time its occupant goes, so a handle taken earlier no
// longer matches. The table is process-wide and never shrinks, so a handle stays safe to test
// even after the world that made it is gone. Main thread only.
struct Slot {
    Tracked* ptr = nullptr;
    std::uint32_t generation = 1;
};

// The slots live in chunks that never move, reached through one fixed array of chunk
// pointers, so that testing a handle is two loads and no call.
inline constexpr std::uint32_t kSlotChunkBits = 12;
inline constexpr std::uint32_t kSlotChunkSize = 1u << kSlotChunkBits;
inline constexpr std::uint32_t kSlotChunks = 1u << 16;
extern Slot* g_slotChunks[kSlotChunks];
// Moves whenever a handle may have gone absent (a slot was released) or a link between
// tracked things was set anew (see linksChanged).
extern std::uint64_t g_linkEpoch;

inline Slot& slotAt(std::uint32_t index) {
    return g_slotChunks[index >> kSlotChunkBits][index & (kSlotChunkSize - 1)];
}
std::uint32_t acquireSlot(Tracked* ptr);
void releaseSlot(std::uint32_t index);

}  // namespace detail

// Base of everything a Ref can point to. Its slot is taken at construction and released when
// the owner (the world) declares it destroyed, which may be before the memory goes.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    // False once destroyed (the object's destruction has taken effect); Refs then read absent.
    bool alive() const { return slot_ != 0; }

protected:
    Tracked() : slot_(detail::acquireSlot(this)) {}
    ~Tracked() { invalidate(); }

    // Ends the liveness: every Ref to this reads absent from now on.
    void invalidate() {
        if (slot_ != 0) {
            detail::releaseSlot(slot_);
            slot_ = 0;
        }
    }

private:
    template <class T>
    friend class Ref;

    std::uint32_t slot_;
};

// A count that moves whenever a handle may have gone absent (an object or behaviour was
// destroyed) and whenever a layer says that links it keeps between tracked things changed: a
// result derived from handles and such links (the end of a chain of parents, say) stays right
// while the count has not moved.
inline std::uint64_t linkEpoch() {
    return detail::g_linkEpoch;
}
// Says that links kept between tracked things changed, which moves linkEpoch.
inline void linksChanged() {
    ++detail::g_linkEpoch;
}

// A weak handle with a generation. It reads as absent (false, get() == nullptr) once the
// engine object or behaviour it names is destroyed, and never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref(T& p) { assign(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        assign(other.get());
    }

    T* get() const {
        if (index_ == 0) return nullptr;
        const detail::Slot& s = detail::slotAt(index_);
        if (s.generation != generation_ || s.ptr == nullptr) return nullptr;
        return static_cast<T*>(s.ptr);
    }
    explicit operator bool() const { return get() != nullptr; }

    // Dereferencing an absent handle is a programming error.
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* p = get();
        if (p == nullptr) throw std::logic_error("engine::Ref: the referenced thing is destroyed");
        return *p;
    }

    void reset() {
        index_ = 0;
        generation_ = 0;
    }

    // Two handles are equal when they name the same slot occupant (absent ones included).
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    std::uint64_t key() const { return (std::uint64_t{index_} << 32) | generation_; }

private:
    void assign(T* p) {
        if (p == nullptr) return;
        const Tracked* t = p;
        if (t->slot_ == 0) return;  // already destroyed: stays absent
        index_ = t->slot_;
        generation_ = detail::slotAt(index_).generation;
    }

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}(r.key());
    }
};
