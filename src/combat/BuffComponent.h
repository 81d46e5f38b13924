#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "foundation/QVComponent.h"

namespace combat {

// The scene-level buff component, made with each scene. The skills subsystem supplies the
// component (Implement); until then a scene has none.
class BuffComponent {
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

}  // namespace combat
