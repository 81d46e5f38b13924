#include "combat/CombatModule.h"

#include <memory>

#include "combat/BuffComponent.h"
#include "combat/Buff_Attach_Event.h"
#include "combat/FightStateEventDefine.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/SkillManager.h"
#include "foundation/EventDefine.h"

namespace combat {

void CombatModule::install() {
    ISkillManager::Implement([] { return std::make_unique<SkillManager>(); });
    IFightStateMachine::Implement([] { return std::make_shared<FightStateMachineComponent>(); });
    BuffComponent::Implement([] { return std::make_shared<BuffComponent>(); });
    using foundation::EventDefine;
    EventDefine::setRegistrationStep(EventDefine::Step::FightState,
                                     &FightStateEventDefine::registerActionEvent);
    EventDefine::setRegistrationStep(EventDefine::Step::Buff,
                                     &BuffEventDefine::registerActionEvents);
}

}  // namespace combat
