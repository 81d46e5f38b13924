#pragma once

#include <array>
#include <memory>
#include <vector>

#include "actor/Actor.h"
#include "combat/IFightStateMachine.h"
#include "foundation/QVConcreteComponent.h"

namespace actor {
class Actor;
class DramaState;
}  // namespace actor

namespace combat {

// The actor component that holds an actor's fight states: one current state in each of the
// five layers (posture, movement, mount, action, control) and the set of composite states the
// server or the buffs give. What this build has of it: the layers' current keys, changed
// without the states' own rules, and the composite set kept from the add, remove and list
// requests; the state objects and their cross-layer rules come with the fight states.
class FightStateMachineComponent : public foundation::QVConcreteComponent<actor::Actor>,
                                   public IFightStateMachine {
public:
    static constexpr const char* kTag = "FightStateMachineComponent";

    FightStateMachineComponent();
    ~FightStateMachineComponent() override;

    void ready() override;
    void suspend() override {}
    void destroy() override;

    bool ChangeState(int stateKey, float time) override;
    bool IsState(int stateKey) const override;
    void update(float deltaTime) override {}
    bool checkCompositeState(int state) const;
    const std::vector<int>& compositeStates() const { return composite_; }

private:
    using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
    static int layerOf(int stateKey);
    void OnAddCompositState(foundation::QVSimulationObject* sender, const Pack& pack);
    void OnRemoveCompositState(foundation::QVSimulationObject* sender, const Pack& pack);
    void OnUpdateList(foundation::QVSimulationObject* sender, const Pack& pack);

    std::array<int, 5> current_{101, 202, 302, 402, 501};
    std::vector<int> composite_;
    std::shared_ptr<actor::DramaState> dramaState_;
};

}  // namespace combat
