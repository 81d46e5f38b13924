#pragma once

#include <memory>
#include <utility>

#include "engine/Runtime.h"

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
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<ModelObjectImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    static void clearPool() {
        if (auto impl = Implement()) impl->clearPool();
    }

private:
    struct Slot {
        std::shared_ptr<ModelObjectImplement> implementation;
    };
};

}  // namespace actor
