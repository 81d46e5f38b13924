#pragma once

#include <memory>
#include <utility>

#include "engine/PerRun.h"

namespace combat {

// The traps' work as the scene reaches it; the skills subsystem installs its one.
class TrapMonoImplement {
public:
    virtual ~TrapMonoImplement() = default;
    // Disposes every trap block and empties the table of all traps.
    virtual void clearAllTraps() = 0;
};

// The static front of the traps. Without an installed implementation (or without a runtime)
// no trap exists, so there is nothing to clear.
class TrapMono {
public:
    static void Implement(std::shared_ptr<TrapMonoImplement> implementation) {
        engine::InstalledSlot<TrapMonoImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<TrapMonoImplement> Implement() {
        return engine::InstalledSlot<TrapMonoImplement>::get();
    }
    static void clearAllTraps() {
        if (auto impl = Implement()) impl->clearAllTraps();
    }
};

}  // namespace combat
