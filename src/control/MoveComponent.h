#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/PerRun.h"
#include "foundation/QVComponent.h"

namespace control {

// The movement component of an actor (move events and messages), which every actor adds at
// construction under "MoveComponent". The control subsystem supplies it (Implement); until
// then an actor has none.
class MoveComponent {
public:
    using Slot = engine::InstalledMaker<MoveComponent, std::shared_ptr<foundation::QVComponent>()>;
    using Maker = Slot::Maker;

    static std::shared_ptr<foundation::QVComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }
};

}  // namespace control
