#include "combat/FightStateMachineComponent.h"

#include <algorithm>

#include "actor/Actor.h"
#include "actor/DramaState.h"
#include "combat/FightStateEventDefine.h"

namespace combat {

FightStateMachineComponent::FightStateMachineComponent()
    : dramaState_(std::make_shared<actor::DramaState>()) {}

FightStateMachineComponent::~FightStateMachineComponent() = default;

void FightStateMachineComponent::ready() {
    using Handler = foundation::QVSimulationObject::ActionHandler;
    addActionEventListener(Add_Composit_State::kId,
                           Handler(this, &FightStateMachineComponent::OnAddCompositState));
    addActionEventListener(Remove_Composit_State::kId,
                           Handler(this, &FightStateMachineComponent::OnRemoveCompositState));
    addActionEventListener(Update_Composit_State_List::kId,
                           Handler(this, &FightStateMachineComponent::OnUpdateList));
}

void FightStateMachineComponent::OnAddCompositState(foundation::QVSimulationObject*,
                                                    const Pack& pack) {
    if (auto* request = dynamic_cast<Add_Composit_State*>(pack.Data())) {
        if (!checkCompositeState(request->state)) composite_.push_back(request->state);
    }
}

void FightStateMachineComponent::OnRemoveCompositState(foundation::QVSimulationObject*,
                                                       const Pack& pack) {
    if (auto* request = dynamic_cast<Remove_Composit_State*>(pack.Data()))
        std::erase(composite_, request->state);
}

void FightStateMachineComponent::OnUpdateList(foundation::QVSimulationObject*, const Pack& pack) {
    if (auto* request = dynamic_cast<Update_Composit_State_List*>(pack.Data()))
        composite_.assign(request->list.begin(), request->list.end());
}

void FightStateMachineComponent::destroy() {
    composite_.clear();
}

int FightStateMachineComponent::layerOf(int stateKey) {
    const int layer = stateKey / 100 - 1;
    return layer >= 0 && layer < 5 ? layer : -1;
}

bool FightStateMachineComponent::ChangeState(int stateKey, float time) {
    const int layer = layerOf(stateKey);
    if (layer < 0) return false;
    current_[layer] = stateKey;
    return true;
}

bool FightStateMachineComponent::IsState(int stateKey) const {
    const int layer = layerOf(stateKey);
    return layer >= 0 && current_[layer] == stateKey;
}

bool FightStateMachineComponent::checkCompositeState(int state) const {
    return std::find(composite_.begin(), composite_.end(), state) != composite_.end();
}

}  // namespace combat
