#pragma once

#include <memory>
#include <utility>

#include "engine/PerRun.h"

namespace fx {

// The effect pool's work as the scenes reach it; the effects subsystem installs its one.
class EffectImplement {
public:
    virtual ~EffectImplement() = default;
    // Empties the pool of cached effects and destroys the pool's holder object.
    virtual void clearPool() = 0;
};

// The static front of the pooled effects. Without an installed implementation (or without a
// runtime) no effect was pooled, so there is nothing to clear.
class Effect {
public:
    static void Implement(std::shared_ptr<EffectImplement> implementation) {
        engine::InstalledSlot<EffectImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<EffectImplement> Implement() {
        return engine::InstalledSlot<EffectImplement>::get();
    }
    static void clearPool() {
        if (auto impl = Implement()) impl->clearPool();
    }
};

}  // namespace fx
