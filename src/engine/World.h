#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

// The parts of one frame, in the order they run.
enum class FramePhase {
    None,        // between frames
    Input,       // input hooks
    FixedStep,   // fixed-step hooks, once per fixed step that fits the time passed
    Update,      // onUpdate of every live behaviour (onStarted first where due)
    Routines,    // routines waiting for the next frame, for seconds or for an operation
    Animation,   // animation-step hooks
    LateUpdate,  // onLateUpdate
    Gui,         // onGui
    EndOfFrame,  // routines waiting for the end of the frame
    BeforeDraw,  // before-draw hooks
    Image,       // image hooks
};

// The frame phases that other layers hook into.
enum class FrameHook { Input, Animation, BeforeDraw, Image, FixedStep };

using HookId = std::uint64_t;

// What one instantiate copied: each object and behaviour of the original tree with its copy.
class CloneMap {
public:
    // The copy of a thing of the copied tree; anything else (null included) as it is.
    Object* map(Object* original) const { return lookup(original); }
    Behaviour* map(Behaviour* original) const { return lookup(original); }
    template <class T>
    Ref<T> map(const Ref<T>& ref) const {
        return Ref<T>(lookup(ref.get()));
    }

private:
    friend class World;
    template <class T>
    T* lookup(T* original) const {
        if (original == nullptr) return nullptr;
        const auto it = copies_.find(static_cast<const Tracked*>(original));
        return it == copies_.end() ? original : static_cast<T*>(it->second);
    }
    std::unordered_map<const Tracked*, Tracked*> copies_;
};

// Owns the engine objects of one runtime, runs the frame and hosts the routines.
//
// Destruction: destroy() requested while a frame phase runs takes effect when that phase ends
// (the rest of the phase still sees the object, and Refs still read it as present); outside a
// frame it takes effect at once, and destroyImmediate() always does. Taking effect means: the
// routines of its behaviours end, each enabled behaviour gets onDisabled, every behaviour gets
// onDestroyed (object first, then its children in order, each with its behaviours in attach
// order), the object leaves its parent, and every Ref to it or its behaviours reads absent.
// The memory itself goes once no engine call is running, so a callback that destroys its own
// object can still return safely.
class World {
public:
    explicit World(Time& time);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // --- objects ---
    Object& createObject(std::string name = {}, Object* parent = nullptr);
    void destroy(Object* object);
    void destroyImmediate(Object* object);
    void destroy(Behaviour* behaviour);
    void destroyImmediate(Behaviour* behaviour);
    // A deep copy of `original`: its name, tag, layer, own active flag, local transform, its
    // children and its behaviours (through their clone hook), placed under `parent` (null: a
    // new root) with the same local values. The copies' onCreated and onEnabled run after the
    // whole copy is built, in hierarchy order. The survive-scene-change flag is not copied.
    // A behaviour without a clone hook makes this a programming error (std::logic_error),
    // reported before anything is built.
    Object& instantiate(const Object& original, Object* parent = nullptr);

    // Objects of the world, depth first through the roots in order. Objects whose destruction
    // has taken effect are never found. A text with "/" is a path (below).
    Object* find(std::string_view nameOrPath) const;
    // "a/b/c": a root named a with a child b with a child c (a leading "/" is allowed).
    Object* findByPath(std::string_view path) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    const std::vector<Object*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t behaviourCount() const;
    // Destroys every object at once (the runtime does so when it ends).
    void destroyAll();

    // --- scenes ---
    const std::string& sceneName() const { return sceneName_; }
    // Makes `name` the active scene and destroys every root object that does not survive
    // scene changes (deferred like destroy() while a phase runs).
    void changeScene(std::string name);

    // --- frame ---
    // One frame of the given unscaled length (seconds): advances the time, then runs the
    // phases in FramePhase order; `measured` when the real-time loop took the length from the
    // clock (Time::deltaTime). Calling it from inside a frame is a programming error.
    void step(double unscaledDelta, bool measured = false);
    FramePhase phase() const { return phase_; }
    bool inFrame() const { return phase_ != FramePhase::None; }

    // Functions called in a hook phase, in the order of adding. A hook added while its phase
    // runs is first called in the next frame; one removed is not called again.
    HookId addHook(FrameHook hook, std::function<void()> fn);
    void removeHook(HookId id);

    // --- application events ---
    void notifyFocus(bool focused);  // onApplicationFocus of every enabled behaviour
    void notifyPause(bool paused);   // onApplicationPause of every enabled behaviour
    HookId addLowMemoryListener(std::function<void()> fn);
    void removeLowMemoryListener(HookId id);
    void notifyLowMemory();

    // Holds memory release back while an engine call that may still touch it runs. Code that
    // calls out to handlers which may destroy things (the widget toolkit's event dispatch)
    // holds one too: what it reads stays in memory, and Refs tell what is gone.
    class Busy {
    public:
        explicit Busy(World& w) : w_(w) { ++w_.busy_; }
        ~Busy() {
            if (--w_.busy_ == 0) w_.flush();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        World& w_;
    };

private:
    friend class Object;
    friend class Behaviour;

    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    struct HookList {
        std::vector<Hook> hooks;
        int firing = 0;
        bool dirty = false;
    };

    void attach(Object& object, std::unique_ptr<Behaviour> behaviour);
    // Puts a new behaviour at the end of the list of behaviours and of the phases it takes
    // part in.
    void enlist(Behaviour& b);
    void refreshActive(Behaviour& b);
    // Sets the behaviour's active flag and its copy beside the update list.
    void setActiveFlag(Behaviour& b, bool active);
    void refreshActiveTree(Object& o);
    void destroyNow(Object& object);
    void destroyNow(Behaviour& behaviour);
    void endBehaviour(Behaviour& b);
    void detach(Object& object);
    void reparent(Object& object, Object* parent, bool keepWorld);
    void beginPhase(FramePhase p);
    void endPhase();
    void processPending();
    void compact();
    void flush();
    void fire(HookList& list);
    void removeFrom(HookList& list, HookId id);

    RoutineScheduler routines_;  // first member: outlives every object
    Time& time_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    // The behaviours in attach order, each with its places in the phase lists below (kNotListed
    // where it takes no part); `behaviour` is null where one went.
    static constexpr std::uint32_t kNotListed = 0xffffffff;
    struct Entry {
        Behaviour* behaviour;
        std::uint32_t update;
        std::uint32_t lateUpdate;
        std::uint32_t gui;
    };
    std::vector<Entry> updateList_;
    std::size_t updateGaps_ = 0;  // entries of updateList_ whose behaviour went
    // What each per-frame phase walks, in attach order, contiguous: the update phase every
    // behaviour whose class has an onUpdate and every one not started yet; the late update
    // and GUI passes those whose class has that callback. Null where one went; compacted
    // when the frame phase that saw it go has ended.
    std::vector<Behaviour*> updaters_;
    // The run flags of each of updaters_, kept with them (0 where one went): the update phase
    // passes over the inactive ones (pooled models and effects, hidden actors' parts) without
    // reading the behaviours themselves.
    std::vector<std::uint8_t> updaterRun_;
    std::vector<Behaviour*> lateUpdaters_;
    std::vector<Behaviour*> guiPassers_;
    bool listDirty_ = false;
    int iterating_ = 0;
    int busy_ = 0;
    FramePhase phase_ = FramePhase::None;
    std::vector<Ref<Object>> pendingObjects_;
    std::vector<Ref<Behaviour>> pendingBehaviours_;
    std::vector<std::unique_ptr<Object>> deadObjects_;
    std::vector<std::unique_ptr<Behaviour>> deadBehaviours_;
    HookList hooks_[5];
    HookList lowMemory_;
    std::string sceneName_;
};

}  // namespace engine
