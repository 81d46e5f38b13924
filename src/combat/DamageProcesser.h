#pragma once

#include <cstdint>

namespace actor {
class ActorVo;
}
namespace data {
struct TplSkill;
}

namespace combat {

// The one rule that decides whether an actor may be attacked by another: for skill hit tests,
// target locks and the AI's target choice. What this build has of the damage processing is
// this rule; hits and damage come with the combat resolution.
class DamageProcesser {
public:
    // The attacker may hit the receiver with a skill of the flag type (SkillCommonData: 1 an
    // enemy skill, 2 a friendly one): the kinds the attacker may hit, the protected kinds,
    // god-evil camps, then the attacker's PK mode against the relation of the two. The
    // template is not read.
    static bool canAttack(const data::TplSkill* skillTpl, const actor::ActorVo* attacker,
                          const actor::ActorVo* receiver, int32_t flagType);
    // The same without the newborn test.
    static bool canAttack2(const data::TplSkill* skillTpl, const actor::ActorVo* attacker,
                           const actor::ActorVo* receiver, int32_t flagType);

private:
    static bool rule(const actor::ActorVo* attacker, const actor::ActorVo* receiver,
                     int32_t flagType, bool bornTest);
};

}  // namespace combat
