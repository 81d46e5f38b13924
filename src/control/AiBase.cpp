/*
 * Gives an AI its basic queries and one reset: which skill it can use, which actors around it it
 * may attack, and how to drop its current behaviour. Skill choice is passed on to the actor's
 * skill manager, while the target searches scan the current AOI component's actors anew on each
 * call. Without an actor or the component needed, the queries return null or an empty list.
 */
#include "control/AiBase.h"

#include <glm/geometric.hpp>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "combat/DamageProcesser.h"
#include "combat/SkillManager.h"
#include "control/ActorCtrl.h"
#include "control/AiManager.h"
#include "engine/Random.h"

namespace control {

namespace {

// The cast gives null when the actor's manager is of another kind, which callers treat as having
// no skill.
combat::SkillManager* skillsOf(actor::Actor* actor) {
    return actor ? dynamic_cast<combat::SkillManager*>(actor->skillMgr) : nullptr;
}

}  // namespace

combat::SkillVo* AiBase::getCanUseSkill() const {
    combat::SkillManager* skills = skillsOf(_actor);
    return skills ? skills->getCanUseSkill() : nullptr;
}

combat::SkillVo* AiBase::getCanUseSkillExcept(
    const std::vector<const combat::SkillVo*>& except) const {
    combat::SkillManager* skills = skillsOf(_actor);
    return skills ? skills->getCanUseSkillExcept(except) : nullptr;
}

// The type is a bit mask, and 0 accepts every type: 6 lets through actors of type 2 or 4. An actor
// exactly at the distance counts. The result holds plain pointers, which keep no actor alive.
std::vector<actor::Actor*> AiBase::findDisTargets(int type, float dis) const {
    std::vector<actor::Actor*> found;
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    if (aoi == nullptr || _actor == nullptr || !_actor->actorVo) return found;
    const glm::vec3 from = _actor->transform().position();
    for (actor::Actor* a : aoi->getActors()) {
        if (a == nullptr || a == _actor || a->isDead || !a->actorVo) continue;
        if (type != 0 && (a->actorVo->type & type) == 0) continue;
        if (!combat::DamageProcesser::canAttack(nullptr, _actor->actorVo.get(), a->actorVo.get(),
                                                1))
            continue;
        if (glm::distance(from, a->transform().position()) <= dis) found.push_back(a);
    }
    return found;
}

actor::Actor* AiBase::findRandomTarget(int type, float dis) const {
    const std::vector<actor::Actor*> list = findDisTargets(type, dis);
    // An empty list has no valid index to draw, so it must return before the random pick.
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(
        engine::Random::shared().range(0, static_cast<int>(list.size())))];
}

actor::Actor* AiBase::findNearTarget(int type, float sight) const {
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    if (aoi == nullptr || _actor == nullptr || !_actor->actorVo) return nullptr;
    const glm::vec3 from = _actor->transform().position();
    actor::Actor* best = nullptr;
    float bestDistance = AiManager::FIND_LIMIT;
    for (actor::Actor* a : aoi->getActors()) {
        if (a == nullptr || a == _actor || a->isDead || !a->actorVo) continue;
        if (type != 0 && (a->actorVo->type & type) == 0) continue;
        if (!combat::DamageProcesser::canAttack(nullptr, _actor->actorVo.get(), a->actorVo.get(),
                                                1))
            continue;
        const float d = glm::distance(from, a->transform().position());
        // Both limits are strict, so a sight beyond FIND_LIMIT gains nothing, and of two equally
        // near actors the first in the list wins.
        if (d < bestDistance && d < sight) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}

void AiBase::clearAllBhv() {
    auto* c = _actor ? dynamic_cast<ActorCtrl*>(_actor->ActCtrl) : nullptr;
    if (c == nullptr) return;
    // Orders are cleared before the stop. Without the override, priority 3 removes only orders
    // below 3; those at 3 or above stay.
    c->clearAllAction(3, false, "");
    c->stopMove(ActorCtrl::STOP_ANIM_TYPE_ANIM_VALUE, false, false);
}

}  // namespace control
