#pragma once

#include <cstdint>

#include "combat/DamageData.h"

namespace actor {
class Actor;
class ActorVo;
}  // namespace actor
namespace data {
struct TplSkill;
}

namespace combat {

// The one rule that decides whether an actor may be attacked by another (for skill hit tests,
// target locks and the AI's target choice), and the local damage of a hit played without a
// server: its damage is always 0, but the hit still lands (hit points, threat).
class DamageProcesser {
public:
    static constexpr int32_t FORMULA_TYPE_NORMAL = 1;
    static constexpr float HIT_BACK_SPEED = 10.0f;
    static constexpr float effectMul = 1.0f;

    // calculateDamage, then doDamage; the record tells whether the target died.
    static DamageData applySkillDamage(const data::TplSkill* skillTpl, actor::Actor* caster,
                                       actor::Actor* target);
    // An all-zero record (through checkSpecialCondition) for a present target with a record.
    static DamageData calculateDamage(const data::TplSkill* skillTpl, actor::Actor* caster,
                                      actor::Actor* target);
    // Applies the record to a live target (onHurt unless missed or immune, then targetReact);
    // whether the target died.
    static bool doDamage(DamageData& dd, const data::TplSkill* skillTpl, actor::Actor* caster,
                         actor::Actor* target);
    static bool onHurt(DamageData& dd, actor::Actor* caster, actor::Actor* target);
    // A player's attack makes the target's AI take the attacker as its threat.
    static void targetReact(actor::Actor* caster, actor::Actor* target, const DamageData& dd);
    // A negative damage scaled by effectMul.
    static void checkSpecialCondition(DamageData& dd);
    static void onBuff() {}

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
