#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/PerRun.h"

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
        engine::InstalledSlot<ActorInterpreterImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<ActorInterpreterImplement> Implement() {
        return engine::InstalledSlot<ActorInterpreterImplement>::get();
    }

    // 0: no live game scene (offline); 1: online.
    static int32_t mode() {
        if (auto impl = Implement()) return impl->getMode();
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Mode* kept = runtime ? runtime->find<Mode>() : nullptr;
        return kept ? kept->value : 0;
    }
    static void setMode(int32_t value) {
        if (auto impl = Implement()) {
            impl->setMode(value);
        } else if (engine::Runtime::tryCurrent()) {
            engine::Runtime::current().singleton<Mode>().value = value;
        }
    }
    static void clearCache() {
        if (auto impl = Implement()) impl->clearCache();
    }
    static void ClearBhvCache() {
        if (auto impl = Implement()) impl->ClearBhvCache();
    }

private:
    struct Mode {
        int32_t value = 0;
    };
};

}  // namespace actor
