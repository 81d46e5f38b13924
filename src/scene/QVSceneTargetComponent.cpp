#include "scene/QVSceneTargetComponent.h"

#include <glm/vec3.hpp>
#include <string>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "combat/ICombatUIManager.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Object.h"
#include "fx/Effect.h"
#include "fx/EffectBhv.h"
#include "net/QVGameContext.h"
#include "script/CSHelper.h"

namespace scene {

namespace {

using actor::ActorVo;
using script::ScriptValue;

int32_t kindOf(actor::AbstractActor* actor) {
    return actor && actor->actorVo ? actor->actorVo->type : 0;
}

void showOverhead(actor::AbstractActor* actor) {
    if (combat::ICombatUIManager* ui = actor->CombatUIMgr) {
        ui->showNamePad(true);
        ui->showBloodBar(true);
    }
}

}  // namespace

void QVSceneTargetComponent::setLockTarget(actor::AbstractActor* target) {
    actor::AbstractActor* old = lockTarget_.get();
    if (target != nullptr && !target->showAllClickInfo) {
        if (target == old) {
            lockTarget_ = nullptr;
            disposeLockEffect();
        }
        return;
    }
    if (target == old) return;
    if (old != nullptr && old->actorVo) {
        const std::string& id = old->actorVo->instId;
        script::CSHelper::BrocastEvent2Lua("LostTarget", {ScriptValue{id}});
        if (kindOf(old) == ActorVo::TYPE_PLAYER)
            script::CSHelper::BrocastEvent2Lua("LostPlayerTarget", {ScriptValue{id}});
        if (kindOf(old) == ActorVo::TYPE_MONSTER && old->CombatUIMgr)
            old->CombatUIMgr->showNamePad(false);
    }
    lockTarget_ = target;
    if (target == nullptr) {
        script::CSHelper::BrocastEvent2Lua("LostTarget");
        disposeLockEffect();
        return;
    }
    const int32_t kind = kindOf(target);
    if (target->actorVo && kind != ActorVo::TYPE_NPC && kind != ActorVo::TYPE_COLLECT) {
        const ActorVo& vo = *target->actorVo;
        showOverhead(target);
        if (const auto& row = vo.tplMonster)
            script::CSHelper::BrocastEvent2Lua(
                "UpdateTargetHPBar",
                {ScriptValue{vo.name}, ScriptValue{std::to_string(vo.hp)},
                 ScriptValue{std::to_string(vo.hp_max)}, ScriptValue{int64_t{vo.level}},
                 ScriptValue{int64_t{row->hpBar}}, ScriptValue{vo.instId},
                 ScriptValue{int64_t{row->id}}, ScriptValue{int64_t{vo.sex}},
                 ScriptValue{int64_t{row->kind}}});
        if (kind == ActorVo::TYPE_PLAYER)
            script::CSHelper::BrocastEvent2Lua(
                "UpdatePlayerTarget",
                {ScriptValue{vo.name}, ScriptValue{std::to_string(vo.hp)},
                 ScriptValue{std::to_string(vo.hp_max)}, ScriptValue{int64_t{vo.level}},
                 ScriptValue{vo.instId}, ScriptValue{int64_t{vo.prof}}, ScriptValue{vo.factionName},
                 ScriptValue{vo.awakeTitleRefId}, ScriptValue{vo.FrameFacadeRefId}});
    }
    checkLockEffect(target);
    if (fx::Effect* ring = lockFX_.get()) {
        fx::EffectBhv& movement = ring->behaviour();
        movement.setMovement(fx::EffectBhv::TRANS_FOLLOW, target, nullptr, false, 0,
                             glm::vec3(0, 0.1f, 0), glm::vec3(0.0f), 0, 0, 0);
        movement.setFollowTargetVisible(true);
        ring->object().setActive(true);
    }
}

void QVSceneTargetComponent::disposeLockTarget(actor::AbstractActor* actor) {
    if (actor == nullptr || actor != lockTarget_.get()) return;
    net::QVGameContext* context = net::QVGameContext::Instance();
    actor::AbstractActor* hero = context ? context->getHero() : nullptr;
    if (hero != nullptr && hero->ActCtrl != nullptr) {
        hero->ActCtrl->setLockTarget(nullptr);
        if (control::IManualCtrl* manual = hero->ActCtrl->manual) manual->targetDispose();
    }
    // Without a hero, or when its controller did not come back here, the lock ends now.
    if (lockTarget_.get() == actor) setLockTarget(nullptr);
}

int32_t QVSceneTargetComponent::getTargetEffectId(actor::AbstractActor* target) {
    if (kindOf(target) != ActorVo::TYPE_MONSTER) return OTHER_EFFECT;
    return target->actorVo->isBoss ? BOSS_EFFECT : MONSTER_EFFECT;
}

void QVSceneTargetComponent::createLockEffect(actor::AbstractActor* target, int32_t effectId) {
    if (target == nullptr || !target->showAllClickInfo) return;
    fx::Effect* ring = fx::Effect::getEffect(effectId, 0, 0, true, false, false);
    lockFX_ = ring;
    lockFXId_ = ring ? effectId : 0;
    if (ring == nullptr) return;
    const float width = target->attRect.width;
    const bool boss = target->actorVo && target->actorVo->isBoss;
    ring->setScale(width > 1 && !boss ? width * 0.5f : 1.0f);
}

void QVSceneTargetComponent::checkLockEffect(actor::AbstractActor* target) {
    const int32_t wanted = getTargetEffectId(target);
    if (lockFX_.get() != nullptr && lockFXId_ == wanted) return;
    disposeLockEffect();
    createLockEffect(target, wanted);
}

void QVSceneTargetComponent::disposeLockEffect() {
    if (fx::Effect* ring = lockFX_.get()) ring->dispose();
    lockFX_ = nullptr;
    lockFXId_ = 0;
}

}  // namespace scene
