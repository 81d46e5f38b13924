#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "foundation/QVComponent.h"

namespace control {

// The movement component of an actor (move events and messages), which every actor adds at
// construction under "MoveComponent". The control subsystem supplies it (Implement); until
// then an actor has none.
class MoveComponent {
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
