#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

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
    bool isActiveAndEnabled() const { return active_; }
    bool started() const { return started_; }

    // Runs the routine at once up to its first wait; it then lives until it ends, is stopped,
    // or this behaviour is destroyed (disabling it, or its object, does not pause it). A
    // destroyed behaviour starts nothing (empty handle, and a warning).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // A fresh copy of this behaviour for instantiate, not yet attached; nullptr when the
    // behaviour cannot be copied (instantiate then refuses the whole copy).
    virtual std::unique_ptr<Behaviour> clone() const { return nullptr; }

    Ref<Behaviour> ref() { return Ref<Behaviour>(this); }

protected:
    Behaviour() = default;
    // For clone(): copies the enabled flag only; the copy belongs to no object yet.
    Behaviour(const Behaviour& other) : Tracked(), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onStarted() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onGui() {}
    virtual void onDestroyed() {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationPause(bool paused) {}

private:
    friend class World;
    friend class Object;

    std::uint32_t listIndex_ = 0;  // place in the world's update list
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool active_ = false;   // enabled_ && object active in hierarchy && not destroyed
    bool created_ = false;  // onCreated has run
    bool started_ = false;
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
