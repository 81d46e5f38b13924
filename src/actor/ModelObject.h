#pragma once

#include <memory>
#include <utility>

#include "engine/PerRun.h"

namespace actor {

// The model pool's work as the scene reaches it; the actor subsystem installs its one.
class ModelObjectImplement {
public:
    virtual ~ModelObjectImplement() = default;
    // Destroys every pooled model (a scene is left).
    virtual void clearPool() = 0;
};

// The static front of the pooled actor models. Without an installed implementation (or
// without a runtime) no model was pooled, so there is nothing to clear.
class ModelObject {
public:
    static void Implement(std::shared_ptr<ModelObjectImplement> implementation) {
        engine::InstalledSlot<ModelObjectImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<ModelObjectImplement> Implement() {
        return engine::InstalledSlot<ModelObjectImplement>::get();
    }
    static void clearPool() {
        if (auto impl = Implement()) impl->clearPool();
    }
};

}  // namespace actor
