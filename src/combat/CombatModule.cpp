#include "combat/CombatModule.h"

#include <memory>

#include "combat/FightStateMachineComponent.h"
#include "combat/SkillManager.h"

namespace combat {

void CombatModule::install() {
    ISkillManager::Implement([] { return std::make_unique<SkillManager>(); });
    IFightStateMachine::Implement([] { return std::make_shared<FightStateMachineComponent>(); });
}

}  // namespace combat
