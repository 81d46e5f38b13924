#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/PerRun.h"
#include "foundation/QVComponent.h"

namespace combat {

// The fight state machine of an actor (its layered states and composite fight states) as
// the actors reach it. The actor factory makes the component through Create for the hero
// and the remote roles and adds it under "FightStateMachineComponent"; the skills subsystem
// installs the maker at start-up. Without a maker (or without a runtime) there is none.
class IFightStateMachine {
public:
    // Layer states the actors change to.
    static constexpr int MOUNT_OFF = 302;
    static constexpr int DEATH = 401;
    static constexpr int IDLE = 402;

    using Slot =
        engine::InstalledMaker<IFightStateMachine, std::shared_ptr<foundation::QVComponent>()>;
    using Maker = Slot::Maker;

    // A new component, which also is an IFightStateMachine; none without a maker.
    static std::shared_ptr<foundation::QVComponent> Create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    virtual ~IFightStateMachine() = default;

    // The layer holding the key changes to it, held at least `time` seconds; false when
    // refused.
    virtual bool ChangeState(int stateKey, float time) = 0;
    // Whether the layer holding the key is in it.
    virtual bool IsState(int stateKey) const = 0;
    virtual void update(float deltaTime) = 0;
};

}  // namespace combat
