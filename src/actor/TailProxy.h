#pragma once

#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace actor {

// The trail hand-over's work as the scene reaches it; the actor subsystem installs its one.
class TailProxyImplement {
public:
    virtual ~TailProxyImplement() = default;
    // Drops every trail taken over (a scene is left).
    virtual void clear() = 0;
};

// The static front of the trail hand-over. Without an installed implementation (or without a
// runtime) no trail was taken over, so there is nothing to clear.
class TailProxy {
public:
    static void Implement(std::shared_ptr<TailProxyImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<TailProxyImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    static void clear() {
        if (auto impl = Implement()) impl->clear();
    }

private:
    struct Slot {
        std::shared_ptr<TailProxyImplement> implementation;
    };
};

}  // namespace actor
