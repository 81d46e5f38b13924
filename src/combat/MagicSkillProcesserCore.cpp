/*
 * Turns a projectile's position or sweep into damage on its caster's enemies. setSkillData binds
 * caster, skill and ranges and builds the registry key; checkImpactHit then finds the actors
 * touched by the swept box and passes each new one to checkHit, which hands over to
 * SkillDamageManager. Both checks share _sad, which carries the effect id and knock-back into the
 * damage call. Hit records last until reset, so a reused processor needs reset before its next
 * flight.
 */
#include "combat/MagicSkillProcesserCore.h"

#include <algorithm>

#include "actor/Actor.h"
#include "combat/DamageProcesser.h"
#include "combat/SkillDamageManager.h"
#include "combat/SkillVo.h"
#include "data/GameSetting.h"
#include "fx/Effect.h"

namespace combat {

// Returns a pointer without ownership. A skill owned by a shared pointer is tracked weakly and
// gives null once it is gone; any other is returned as given, so its owner must outlive its use
// here.
SkillVo* MagicSkillProcesserCore::skill() const {
    return _shared ? _skillVo.lock().get() : _skillRaw;
}

// Restores normal mode too, so setRemoteMode has to come after it. The key, damage phase and trail
// height keep their values until setSkillData replaces them.
void MagicSkillProcesserCore::reset() {
    _caster = nullptr;
    _skillVo.reset();
    _skillRaw = nullptr;
    _shared = false;
    aoe = false;
    _mode = SkillCommonData::SKILL_MODE_NORMAL;
    dmgRange = trailRange = 0;
    _sad = SkillActionData{};
    _hitRecords.clear();
}

void MagicSkillProcesserCore::setSkillData(ISkillVo* vo, actor::AbstractActor* caster, int skillObj,
                                           int dmgPhase, float dmgR, float trailR, float trailH,
                                           bool isAoe) {
    _caster = caster ? caster->asActor() : nullptr;
    if (auto* given = dynamic_cast<SkillVo*>(vo)) {
        _skillVo = given->weak_from_this();
        // weak_from_this is expired for an object no shared pointer owns, which selects the raw
        // pointer in skill().
        _shared = !_skillVo.expired();
        _skillRaw = given;
    }
    // With no skill given and none held, only phase and area flag are taken, and the key stays as
    // it was. With a skill still held, a null vo keeps that skill and the rest is refreshed.
    if (vo == nullptr && skill() == nullptr) {
        _dmgPhase = dmgPhase;
        aoe = isAoe;
        return;
    }
    dmgRange = dmgR;
    trailRange = trailR;
    trailHeight = trailH;
    // The key the server's hit reports find the projectile by: the caster's id, the skill id
    // and the projectile's number.
    const actor::Actor* owner = _caster.get();
    const SkillVo* held = skill();
    // Caster 12, skill 305 and projectile 2 give "12_305_2"; a missing caster or skill counts as
    // 0.
    _skillObjId = std::to_string(owner && owner->actorVo ? owner->actorVo->long_id : 0) + "_" +
                  std::to_string(held ? held->skillId() : 0) + "_" + std::to_string(skillObj);
    _dmgPhase = dmgPhase;
    aoe = isAoe;
}

bool MagicSkillProcesserCore::canAttack(const actor::ActorVo* target) const {
    const actor::Actor* caster = _caster.get();
    return DamageProcesser::canAttack(nullptr, caster ? caster->actorVo.get() : nullptr, target,
                                      SkillCommonData::FLAG_TYPE_ENEMY);
}

SkillHit MagicSkillProcesserCore::checkHit(glm::vec3 pos, actor::AbstractActor* target,
                                           int hitEffect, glm::vec3 hitDir, float hitBackPower) {
    SkillVo* vo = skill();
    // Without a skill the check reports a hit but no impact, and no damage is dealt.
    if (vo == nullptr) return SkillHit{true, false, false};
    _sad.hitEffectId = hitEffect;
    if (_mode != SkillCommonData::SKILL_MODE_NORMAL) return {};
    // A zero direction leaves the knock-back direction and power of the previous check in place.
    if (hitDir != glm::vec3(0.0f)) {
        _sad.hitBackDir = hitDir;
        _sad.hitBackPower = hitBackPower;
    }
    actor::Actor* caster = _caster.get();
    const SkillHit hit =
        aoe ? SkillDamageManager::doAoeCircle(vo, _dmgPhase, caster, dmgRange, pos, _sad,
                                              SkillCommonData::FLAG_TYPE_ENEMY)
            : SkillDamageManager::doSingleSkillDamage(vo, _dmgPhase, caster,
                                                      target ? target->asActor() : nullptr, _sad,
                                                      SkillCommonData::FLAG_TYPE_ENEMY);
    // Impact is reported even when the damage call missed.
    return SkillHit{hit.isHit, hit.isCrit, true};
}

SkillHit MagicSkillProcesserCore::checkImpactHit(glm::vec3 pos, glm::vec3 dir, bool oneShot,
                                                 int hitEffect, float hitbackDis,
                                                 float intervalTime) {
    SkillVo* vo = skill();
    if (vo == nullptr || _mode != SkillCommonData::SKILL_MODE_NORMAL) return {};
    actor::Actor* caster = _caster.get();
    const std::vector<actor::Actor*> candidates = SkillDamageManager::getTargetList(
        vo, caster, 0, pos, false, SkillCommonData::FLAG_TYPE_ENEMY);
    _bt.init(dir, pos, trailRange, intervalTime * 10);
    SkillHit result;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        actor::Actor* candidate = *it;
        const bool recorded =
            std::any_of(_hitRecords.begin(), _hitRecords.end(),
                        [&](const engine::Ref<actor::Actor>& r) { return r.get() == candidate; });
        // Actors recorded in earlier sweeps are skipped, so a projectile passing through someone
        // over several steps doesn't strike them again.
        if (recorded || !_bt.intersect(candidate->getAttRect())) continue;
        // Recorded before the damage is worked out, so a miss also uses up this actor's turn.
        _hitRecords.emplace_back(candidate);
        // The hit may end the actor, so the effect code below asks this reference again instead of
        // using the raw pointer.
        const engine::Ref<actor::Actor> keep(candidate);
        // A one-shot projectile passes effect 0 here because it creates its own effect below.
        const SkillHit hit = checkHit(pos, candidate, oneShot ? 0 : hitEffect, dir, hitbackDis);
        result.isImpact = true;
        if (hit.isHit) {
            result.isHit = true;
            if (oneShot) {
                result.isCrit = hit.isCrit;
                const bool detail =
                    caster != nullptr &&
                    (caster->isMain || data::GameSetting::Instance().otherEffectDetail);
                if (hitEffect > 0)
                    if (fx::Effect* effect =
                            fx::Effect::getEffect(hitEffect, 2.0f, 0, true, detail, false)) {
                        if (aoe)
                            effect->transform().setPosition(pos);
                        else if (actor::Actor* still = keep.get())
                            effect->mountEffect(
                                still, false, false,
                                glm::vec3(0, 1, 0) * 0.6f * still->getOriginHeight());
                    }
            } else {
                result.isCrit |= hit.isCrit;
            }
        }
        // A one-shot projectile stops at the first new actor it touches, even if that hit missed.
        if (oneShot) break;
    }
    return result;
}

}  // namespace combat
