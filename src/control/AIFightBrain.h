#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "foundation/QVComponent.h"

namespace control {

// The hero's fight brain, a component the actor factory adds to the main hero under the tag
// "AIFightBrain". The control subsystem supplies it (Implement); until then the hero has none.
class AIFightBrain {
public:
    using Maker = std::function<std::shared_ptr<foundation::QVComponent>()>;

    static std::shared_ptr<foundation::QVComponent> Create() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot && slot->maker ? slot->maker() : nullptr;
    }
    static void Implement(Maker maker) {
        engine::Runtime::current().singleton<Slot>().maker = std::move(maker);
    }

private:
    struct Slot {
        Maker maker;
    };
};

}  // namespace control
