/*
 * Plays a hit locally and decides who may attack whom. A hit runs from calculateDamage to
 * doDamage, which changes hit points in onHurt and then hands the attacker to the target's AI in
 * targetReact. Permission is separate: both public tests go through rule, and applySkillDamage
 * does not consult it, so callers that need it must ask beforehand. No state is kept here between
 * calls.
 */
#include "combat/DamageProcesser.h"

#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "combat/ISkillManager.h"
#include "combat/PvPInfoManager.h"
#include "control/IAiManager.h"
#include "foundation/Define.h"
#include "foundation/PropertyAccessor.h"

namespace combat {

namespace {

using foundation::Define;

// Hero, monster, player, guard, 3v3 guard and 3v3 flag.
constexpr int32_t kPlayableKinds = 459;

// A bit test: 459 is 256+128+64+8+2+1, so a type of 2 passes and a type of 4 does not.
bool playable(const actor::ActorVo& vo) {
    return (vo.type & kPlayableKinds) != 0;
}

}  // namespace

DamageData DamageProcesser::applySkillDamage(const data::TplSkill* skillTpl, actor::Actor* caster,
                                             actor::Actor* target) {
    DamageData dd = calculateDamage(skillTpl, caster, target);
    dd.isDead = doDamage(dd, skillTpl, caster, target);
    return dd;
}

DamageData DamageProcesser::calculateDamage(const data::TplSkill*, actor::Actor*,
                                            actor::Actor* target) {
    DamageData dd;
    if (target == nullptr || !target->actorVo) return dd;
    checkSpecialCondition(dd);
    return dd;
}

bool DamageProcesser::doDamage(DamageData& dd, const data::TplSkill*, actor::Actor* caster,
                               actor::Actor* target) {
    // False also for a target that was already dead, so true means this hit killed it. Past this
    // point a missed or immune hit changes no hit points but still reaches targetReact.
    if (target == nullptr || target->isDead) return false;
    bool dead = false;
    if (!dd.isMiss && dd.imm == 0) dead = onHurt(dd, caster, target);
    targetReact(caster, target, dd);
    return dead;
}

bool DamageProcesser::onHurt(DamageData& dd, actor::Actor* caster, actor::Actor* target) {
    // The drain goes to the caster before the target is hurt, and its result is dropped; only the
    // target's outcome is returned.
    if (dd.drain > 0 && !dd.isMiss && caster != nullptr)
        caster->setHpVar(nullptr, dd.drain, -1, 0, false);
    return target->setHpVar(caster, -dd.damage, -1, dd.absorbs, dd.isCrit);
}

void DamageProcesser::targetReact(actor::Actor* caster, actor::Actor* target, const DamageData&) {
    if (caster == nullptr || target == nullptr || !caster->actorVo) return;
    if (caster->actorVo->type != Define::ACTOR_TYPE_PLAYER) return;
    if (control::IAiManager* ai = target->AiMgr())
        ai->setThreatTarget(caster, ai->linkageType() == 1);
}

void DamageProcesser::checkSpecialCondition(DamageData& dd) {
    if (dd.damage < 0) dd.damage = static_cast<int32_t>(static_cast<float>(dd.damage) * effectMul);
}

bool DamageProcesser::canAttack(const data::TplSkill*, const actor::ActorVo* attacker,
                                const actor::ActorVo* receiver, int32_t flagType) {
    return rule(attacker, receiver, flagType, true);
}

bool DamageProcesser::canAttack2(const data::TplSkill*, const actor::ActorVo* attacker,
                                 const actor::ActorVo* receiver, int32_t flagType) {
    return rule(attacker, receiver, flagType, false);
}

bool DamageProcesser::rule(const actor::ActorVo* attacker, const actor::ActorVo* receiver,
                           int32_t flagType, bool bornTest) {
    if (attacker == nullptr || receiver == nullptr) return false;
    // Friendly skills are settled here, without looking at the attacker's target mask, camps or PK
    // mode.
    if (flagType == SkillCommonData::FLAG_TYPE_FRIEND)
        return (receiver->type & Define::ACTOR_TYPE_HERO) != 0;
    if (flagType != SkillCommonData::FLAG_TYPE_ENEMY) return false;
    if ((receiver->type & attacker->targetType) == 0) return false;
    if (bornTest && receiver->wasBorn) return false;
    if ((receiver->type & Define::ACTOR_TYPE_MONSTER) != 0 && receiver->tplMonster &&
        receiver->tplMonster->type == 2)
        return false;
    if ((receiver->type & Define::ACTOR_TYPE_PET) != 0) return false;
    if (attacker->pd && receiver->pd) {
        const auto mine = foundation::PropertyAccessor::GetGodevilcamp(*attacker->pd);
        const auto theirs = foundation::PropertyAccessor::GetGodevilcamp(*receiver->pd);
        // Two nonzero camps decide before the PK mode does: 1 against 2 may fight even in peace
        // mode, 1 against 1 may not even in PVP_MODE_ALL. If either is 0, the PK mode decides.
        if (mine != 0 && theirs != 0) return mine != theirs;
    }
    switch (attacker->pvpMode) {
        case Define::PVP_MODE_PEACE:
        case Define::PVP_MODE_GUILD:
        case Define::PVP_MODE_SERVER:
            // Monsters that passed the tests above are open to attack in these three modes; other
            // kinds need an enemy relation.
            return (receiver->type & Define::ACTOR_TYPE_MONSTER) != 0 ||
                   PvPInfoManager::getSkillAttackModel(attacker, receiver) ==
                       PvPInfoManager::SKILL_ATTACK_MODEL_ENEMY;
        case Define::PVP_MODE_TEAM:
            // Team 0 counts as no team: without its own test, two teamless actors would compare
            // equal and be spared as teammates.
            return playable(*receiver) &&
                   (receiver->teamID == 0 || receiver->teamID != attacker->teamID);
        case Define::PVP_MODE_ALL:
            return playable(*receiver);
        case Define::PVP_MODE_CLAN:
            // Clan 0 is no shared clan either, so two clanless actors can attack each other in
            // this mode.
            if (attacker->clan != 0 && attacker->clan == receiver->clan) return false;
            return playable(*receiver);
        default:
            return false;
    }
}

}  // namespace combat
