#pragma once

#include <memory>
#include <utility>

#include "engine/PerRun.h"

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
        engine::InstalledSlot<TailProxyImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<TailProxyImplement> Implement() {
        return engine::InstalledSlot<TailProxyImplement>::get();
    }
    static void clear() {
        if (auto impl = Implement()) impl->clear();
    }
};

}  // namespace actor
