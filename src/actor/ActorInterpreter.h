#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace actor {

// The actor interpreter's work as the scene reaches it; the actor subsystem installs its
// interpreter's one.
class ActorInterpreterImplement {
public:
    virtual ~ActorInterpreterImplement() = default;
    virtual int32_t getMode() const = 0;
    virtual void setMode(int32_t value) = 0;
    // Empties the waiting actor records, the damage record, the trap queue and the waiting
    // scene objects.
    virtual void clearCache() = 0;
    // Drops every parked server behaviour.
    virtual void ClearBhvCache() = 0;
};

// The static front of the actor interpreter. Without an installed implementation (or without
// a runtime) the mode is kept here (0 at the start of a run: no live game scene) and the
// caches have nothing to clear.
class ActorInterpreter {
public:
    static void Implement(std::shared_ptr<ActorInterpreterImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<ActorInterpreterImplement> Implement() {
        const Slot* slot = findSlot();
        return slot ? slot->implementation : nullptr;
    }

    // 0: no live game scene (offline); 1: online.
    static int32_t mode() {
        if (auto impl = Implement()) return impl->getMode();
        const Slot* slot = findSlot();
        return slot ? slot->mode : 0;
    }
    static void setMode(int32_t value) {
        if (auto impl = Implement()) return impl->setMode(value);
        if (engine::Runtime::tryCurrent())
            engine::Runtime::current().singleton<Slot>().mode = value;
    }
    static void clearCache() {
        if (auto impl = Implement()) impl->clearCache();
    }
    static void ClearBhvCache() {
        if (auto impl = Implement()) impl->ClearBhvCache();
    }

private:
    struct Slot {
        std::shared_ptr<ActorInterpreterImplement> implementation;
        int32_t mode = 0;
    };
    static const Slot* findSlot() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        return runtime ? runtime->find<Slot>() : nullptr;
    }
};

}  // namespace actor
