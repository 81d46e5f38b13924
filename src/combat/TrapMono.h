#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/PerRun.h"

namespace combat {

// The traps' work as the scene reaches it; the skills subsystem installs its one.
class TrapMonoImplement {
public:
    virtual ~TrapMonoImplement() = default;
    // Disposes every trap block and empties the table of all traps.
    virtual void clearAllTraps() = 0;
    // The trap the server reports for an object (kind 2, without an owner), with its buff and
    // the ground coordinates of its blocks; nothing when the scene holds a trap under that
    // object id already.
    virtual void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) {
    }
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
    static void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& coods) {
        if (auto impl = Implement()) impl->addServerTrap(objId, buffId, coods);
    }
};

}  // namespace combat
