#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Runtime.h"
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

    using Maker = std::function<std::shared_ptr<foundation::QVComponent>()>;

    // A new component, which also is an IFightStateMachine; none without a maker.
    static std::shared_ptr<foundation::QVComponent> Create() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot && slot->maker ? slot->maker() : nullptr;
    }
    static void Implement(Maker maker) {
        engine::Runtime::current().singleton<Slot>().maker = std::move(maker);
    }

    virtual ~IFightStateMachine() = default;

    // The layer holding the key changes to it, held at least `time` seconds; false when
    // refused.
    virtual bool ChangeState(int stateKey, float time) = 0;
    // Whether the layer holding the key is in it.
    virtual bool IsState(int stateKey) const = 0;
    virtual void update(float deltaTime) = 0;

private:
    struct Slot {
        Maker maker;
    };
};

}  // namespace combat
