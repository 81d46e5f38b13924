#pragma once

#include <cstdint>

#include "combat/QVUseSkillEvent.h"
#include "foundation/EventDefine.h"
#include "net/C2G_Use_Skill.h"
#include "net/G2C_EffectResult.h"
#include "net/G2C_Skill_CD.h"
#include "net/G2C_Skill_Process.h"
#include "net/G2C_Use_ChainLightingSkill.h"
#include "net/G2C_Use_Skill.h"
#include "net/QVMessageFactory.h"

namespace combat {

// The skill module's message ids and their registration.
struct QVSkillEventDefine {
    using E = foundation::EventDefine;
    static constexpr int16_t C2G_Use_Skill = E::Skill_Message_Begin + 1;
    static constexpr int16_t G2C_Use_Skill = E::Skill_Message_Begin + 2;
    static constexpr int16_t G2C_Skill_process = E::Skill_Message_Begin + 3;
    static constexpr int16_t G2C_EffectResult = E::Skill_Message_Begin + 12;
    static constexpr int16_t G2C_Skill_CD = E::Skill_Message_Begin + 13;
    static constexpr int16_t G2C_Use_ChainLightingSkill = E::Skill_Message_Begin + 14;
    // The local use-skill request: 50401 kept in 16 bits.
    static constexpr int16_t Use_Skill = QVUseSkillEvent::kId;

    // The skill messages and the local use-skill request, in the order of the skill module.
    static void registerActionEvent() {
        using F = net::QVMessageFactory;
        F::addMessage<net::G2C_Skill_Process>(G2C_Skill_process);
        F::addMessage<net::G2C_Use_Skill>(G2C_Use_Skill);
        F::addMessage<net::C2G_Use_Skill>(C2G_Use_Skill);
        F::addMessage<QVUseSkillEvent>(Use_Skill);
        F::addMessage<net::G2C_Skill_CD>(G2C_Skill_CD);
        F::addMessage<net::G2C_EffectResult>(G2C_EffectResult);
        F::addMessage<net::G2C_Use_ChainLightingSkill>(G2C_Use_ChainLightingSkill);
    }
};

}  // namespace combat
