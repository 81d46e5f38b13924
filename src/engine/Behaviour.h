#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class CloneMap;
class Object;
class Transform;
class World;

// A behaviour is attached to one engine object and receives the engine's callbacks:
//
//   onCreated      inside addBehaviour (or instantiate), once, whether or not the object is active
//   onEnabled      when it becomes enabled on an active object: right after onCreated when it
//                  is, and on each later change to enabled-and-active
//   onDisabled     when it stops being enabled-and-active, and before onDestroyed
//   onStarted      once, just before its first update
//   onUpdate       every frame in the update phase, in attach order
//   onLateUpdate   every frame in the late-update phase, once started
//   onGui          every frame in the GUI pass, once started
//   onDestroyed    when it or its object is destroyed (its routines have ended by then)
//   onApplicationFocus / onApplicationPause  when the world broadcasts them
//
// Only behaviours that are enabled on an object active in the hierarchy get the per-frame
// callbacks. A behaviour added during a frame phase first updates in the next frame. An
// exception leaving a callback is written to the engine log and the frame goes on.
//
// For instantiate, a behaviour needs a clone hook: derive from Cloneable<Self> (copies it with
// its copy constructor) or override clone() yourself.
class Behaviour : public Tracked {
public:
    virtual ~Behaviour();

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return (run_ & kActive) != 0; }
    bool started() const { return (run_ & kStarted) != 0; }

    // Runs the routine at once up to its first wait; it then lives until it ends, is stopped,
    // or this behaviour is destroyed (disabling it, or its object, does not pause it). A
    // destroyed behaviour starts nothing (empty handle, and a warning).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // A fresh copy of this behaviour for instantiate, not yet attached; nullptr when the
    // behaviour cannot be copied (instantiate then refuses the whole copy).
    virtual std::unique_ptr<Behaviour> clone() const { return nullptr; }
    // Called on every copy instantiate makes, once the whole copy is built and before any
    // onCreated: turns the references the copy holds to objects and behaviours of the copied
    // tree into references to their copies (CloneMap::map). References outside the tree
    // stay as they are.
    virtual void remapClone(const CloneMap& map) {}

    Ref<Behaviour> ref() { return Ref<Behaviour>(this); }

    // Behaviours come from pools of their own, one per size, so that behaviours attached one
    // after another lie next to each other and the frame loop walks memory in order instead
    // of jumping between objects. The pools keep their memory for the process.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept;
    static void operator delete(void*, void*) noexcept {}

protected:
    Behaviour() = default;
    // For clone(): copies the enabled flag only; the copy belongs to no object yet.
    Behaviour(const Behaviour& other) : Tracked(), calls_(other.calls_), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onStarted() {}
    // The per-frame callbacks do nothing here; they are defined out of line, so that the
    // frame loop calls the class's own through the table without guessing at this one.
    virtual void onUpdate();
    virtual void onLateUpdate();
    virtual void onGui();
    virtual void onDestroyed() {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationPause(bool paused) {}

private:
    friend class World;
    friend class Object;

    // The per-frame callbacks a behaviour class overrides; the frame loop skips the others
    // without touching the behaviour. When in doubt a callback counts as overridden.
    enum : std::uint8_t { kCallUpdate = 1, kCallLateUpdate = 2, kCallGui = 4, kCallAll = 7 };
    template <class T>
    static constexpr std::uint8_t frameCallsOf() {
        std::uint8_t calls = 0;
        if (overrides<T>(0)) calls |= kCallUpdate;
        if (overrides<T>(1)) calls |= kCallLateUpdate;
        if (overrides<T>(2)) calls |= kCallGui;
        return calls;
    }
    // Naming the callback through T gives Behaviour's own member exactly when T does not
    // declare one; a callback T declares (and does not expose) cannot be named here at all.
    template <class T>
    static constexpr bool overrides(int which) {
        using Own = void (Behaviour::*)();
        if (which == 0) {
            if constexpr (requires { &T::onUpdate; })
                return !std::is_same_v<decltype(&T::onUpdate), Own>;
        } else if (which == 1) {
            if constexpr (requires { &T::onLateUpdate; })
                return !std::is_same_v<decltype(&T::onLateUpdate), Own>;
        } else {
            if constexpr (requires { &T::onGui; }) return !std::is_same_v<decltype(&T::onGui), Own>;
        }
        return true;
    }

    // What the frame loop reads of a behaviour, in one byte: active (enabled, on an object
    // active in the hierarchy, and not destroyed), started, and whether its class has an
    // onUpdate; an updating behaviour that is due has all three.
    enum : std::uint8_t { kActive = 1, kStarted = 2, kUpdates = 4, kDue = 7 };
    void setActiveFlag(bool active) {
        run_ = static_cast<std::uint8_t>(active ? run_ | kActive : run_ & ~kActive);
    }

    // The flags the frame loop reads sit right after the vtable pointer, so one cache line
    // serves both.
    std::uint8_t calls_ = kCallAll;
    std::uint8_t run_ = 0;
    bool enabled_ = true;
    Object* object_ = nullptr;
    std::uint32_t listIndex_ = 0;  // place in the world's list of behaviours
    bool created_ = false;         // onCreated has run
    bool destroying_ = false;
};

// Gives a behaviour a clone hook made of its copy constructor.
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Behaviour> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    Cloneable() = default;
    Cloneable(const Cloneable&) = default;
};

}  // namespace engine
