/*
 * Routes four skill events, all registered in ready(), by unpacking each event's payload and
 * making one call with its fields. Each handler casts the payload to the message type it expects
 * and returns without effect when the cast gives null, so an empty or mismatched payload is
 * ignored. The two skill-use messages go to static interpreter calls and need no actor, while the
 * cool-down and the local request need a skill manager.
 */
#include "actor/QVActorSkillComponent.h"

#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "combat/ISkillManager.h"
#include "combat/QVSkillEventDefine.h"
#include "combat/QVUseSkillEvent.h"
#include "foundation/StringUtils.h"
#include "net/G2C_Skill_CD.h"
#include "net/G2C_Use_ChainLightingSkill.h"
#include "net/G2C_Use_Skill.h"

namespace actor {

void QVActorSkillComponent::ready() {
    Actor* actor = ParentT();
    // Read once and not owned: RequestUseSkill keeps using this pointer, and with no actor it
    // stays null, which turns local requests into no-ops.
    skillMgr_ = actor ? actor->skillMgr : nullptr;
    using Handler = foundation::QVSimulationObject::ActionHandler;
    using E = combat::QVSkillEventDefine;
    addActionEventListener(E::G2C_Use_ChainLightingSkill,
                           Handler(this, &QVActorSkillComponent::HandleG2C_Use_ChainLightSkill));
    addActionEventListener(E::G2C_Use_Skill,
                           Handler(this, &QVActorSkillComponent::HandleG2C_Use_Skill));
    addActionEventListener(E::G2C_Skill_CD,
                           Handler(this, &QVActorSkillComponent::HandleG2C_Skill_CD));
    addActionEventListener(E::Use_Skill, Handler(this, &QVActorSkillComponent::RequestUseSkill));
}

void QVActorSkillComponent::HandleG2C_Use_Skill(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* message = dynamic_cast<const net::G2C_Use_Skill*>(pack.Data());
    if (message == nullptr) return;
    // The caster is named by the message, so the parent actor is not consulted here.
    ActorInterpreter::receiveSkill(message->casterId, message->skilllInfo, message->cd);
}

void QVActorSkillComponent::HandleG2C_Use_ChainLightSkill(foundation::QVSimulationObject*,
                                                          const Pack& pack) {
    const auto* message = dynamic_cast<const net::G2C_Use_ChainLightingSkill*>(pack.Data());
    if (message == nullptr) return;
    ActorInterpreter::receiveChainLightingSkill(message->casterId, ActorVo::toInt(message->skillid),
                                                message->posX, message->posY, message->skilllInfo,
                                                message->cd);
}

void QVActorSkillComponent::HandleG2C_Skill_CD(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* message = dynamic_cast<const net::G2C_Skill_CD*>(pack.Data());
    if (message == nullptr) return;
    Actor* actor = ParentT();
    // Read from the actor on each message, unlike the pointer kept by ready().
    combat::ISkillManager* skills = actor ? actor->skillMgr : nullptr;
    if (skills == nullptr) return;
    // A skill id the manager does not find yields null, and the cool-down is dropped.
    if (combat::ISkillVo* skill = skills->getAppendSkillBySkillId(ActorVo::toInt(message->skillId)))
        skill->setCD(message->cd, 1000);
}

void QVActorSkillComponent::RequestUseSkill(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* request = dynamic_cast<const combat::QVUseSkillEvent*>(pack.Data());
    // Before ready() has run skillMgr_ is still null, so the request ends here.
    if (request == nullptr || skillMgr_ == nullptr) return;
    skillMgr_->attemptUseSkill(request->skilllInfo, request->data);
}

}  // namespace actor
