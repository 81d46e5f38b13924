#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// One run of the program (or one test): the clock, the frame timing, the world and every
// process-wide singleton. At most one runtime exists at a time; Runtime::current() reaches it.
// The thread that creates it becomes the main thread.
//
// Singletons of the other folders live in the runtime's registry, keyed by type, so that each
// test starts from a fresh state and nothing outlives the run:
//
//     TimeManager& TimeManager::Instance() {
//         return engine::Runtime::current().singleton<TimeManager>();   // made on first use
//     }
//     engine::Runtime::current().emplace<AppPaths>(dataDir, appDir);     // made with arguments
//     if (auto* p = engine::Runtime::current().find<Preferences>()) ...  // only if present
//     engine::Runtime::current().reset<TimeManager>();                   // gone now
//
// A class whose instance is an engine behaviour keeps a Ref to it in a small registry entry
// (or finds it on the persistent object), since the world owns behaviours.
//
// When the runtime ends, the world is torn down first (every object destroyed, routines
// ended, callbacks run while the singletons still exist), then the singletons are destroyed
// in the reverse order of their creation. A singleton created during that teardown is
// destroyed too.
class Runtime {
public:
    // Real time from the machine's clocks.
    Runtime();
    // Real time from an injected clock (tests: ManualClock). The runtime owns it.
    explicit Runtime(std::unique_ptr<Clock> clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that exists now; none is a programming error (std::logic_error).
    static Runtime& current() {
        Runtime* rt = current_.load(std::memory_order_acquire);
        if (rt == nullptr) [[unlikely]]
            noRuntime();
        return *rt;
    }
    static Runtime* tryCurrent();

    World& world() { return *world_; }
    Time& time() { return *time_; }
    Clock& clock() { return *clock_; }

    // One frame of the given unscaled length, for tests and tools.
    void step(double unscaledDelta);
    // Runs `frames` frames in real time, paced to the time's target frame rate (read again
    // each frame); each frame's unscaled length is the real time since the previous frame
    // began (the first frame: one period), and the updates step by at most the maximum frame
    // time (Time::deltaTime). Stops early after requestQuit(), once the frame that asked has
    // ended.
    void run(int frames);
    // Asks the run to end with `exitCode` (the headless program returns it); a later request
    // replaces the code.
    void requestQuit(int exitCode = 0) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // The instance of T, default-constructed on first use.
    template <class T>
    T& singleton() {
        if (T* t = find<T>()) [[likely]]
            return *t;
        return firstUse<T>();
    }
    // Creates the instance of T from args; one that exists already is a programming error.
    template <class T, class... A>
    T& emplace(A&&... args) {
        if (find<T>() != nullptr)
            throw std::logic_error("engine::Runtime: the singleton exists already");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        entries_.push_back(Entry{&Slot<T>::instance, Holder(owned.release(), &destroy<T>)});
        Slot<T>::instance.store(&ref, std::memory_order_release);
        return ref;
    }
    // The instance of T, or nullptr: one load from the type's own slot, which the runtime
    // fills when it makes the instance and empties before it destroys it (at most one
    // runtime exists at a time, so the slot is this runtime's).
    template <class T>
    T* find() const {
        void* t = Slot<T>::instance.load(std::memory_order_acquire);
#ifndef NDEBUG
        checkSlot(&Slot<T>::instance, t);
#endif
        return static_cast<T*>(t);
    }
    // Destroys the instance of T now, if there is one.
    template <class T>
    void reset() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->slot == &Slot<T>::instance) {
                it->slot->store(nullptr, std::memory_order_release);
                Holder h = std::move(it->holder);
                entries_.erase(it);
                return;  // h destroys T here, after the registry no longer lists it
            }
        }
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    // Where find<T>() looks: the instance of T in the runtime that exists, or null.
    template <class T>
    struct Slot {
        static inline std::atomic<void*> instance{nullptr};
    };
    struct Entry {
        std::atomic<void*>* slot;  // also the type's key
        Holder holder;
    };
    template <class T>
    static void destroy(void* p) {
        delete static_cast<T*>(p);
    }
    // Out of line: the lookup of a singleton that exists stays a load and a test.
    template <class T>
    [[gnu::noinline]] T& firstUse() {
        return emplace<T>();
    }
    [[noreturn]] static void noRuntime();
    // Debug builds: on the main thread, the slot holds what the registry lists for its type.
    void checkSlot(const std::atomic<void*>* slot, const void* found) const;

    static inline std::atomic<Runtime*> current_{nullptr};
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<World> world_;
    std::vector<Entry> entries_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
