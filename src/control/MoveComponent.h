#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "actor/Actor.h"
#include "engine/PerRun.h"
#include "foundation/QVConcreteComponent.h"
#include "foundation/QVSimulationObject.h"

namespace control {

// The movement component every actor adds at construction under "MoveComponent": it turns
// the control panel's move events on the hero (a tap on the ground, event 10000, and the
// stick, 10001) into calls on the hero's manual control. An event of another class under
// either id, or an actor without manual control, changes nothing.
//
// The actors make it through Create; the control subsystem installs the maker at set-up, so
// until then an actor has none.
class MoveComponent : public foundation::QVConcreteComponent<actor::Actor> {
public:
    using Slot = engine::InstalledMaker<MoveComponent, std::shared_ptr<foundation::QVComponent>()>;
    using Maker = Slot::Maker;

    static std::shared_ptr<foundation::QVComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    // Listens on the actor for both events.
    void ready() override;
    void suspend() override {}
    void destroy() override {}

private:
    using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
    void moveTo(foundation::QVSimulationObject* sender, const Pack& pack);
    void moveByDirection(foundation::QVSimulationObject* sender, const Pack& pack);
};

}  // namespace control
