#include "combat/BuffComponent.h"

#include <string>

#include "actor/AbstractActorManager.h"
#include "actor/Actor.h"
#include "actor/QVActorBuffComponent.h"
#include "combat/Buff_Attach_Event.h"
#include "data/GlobalData.h"
#include "foundation/PropertyAccessor.h"
#include "net/QVGameContext.h"
#include "script/CSHelper.h"

namespace combat {
namespace {

actor::Actor* findActor(int64_t targetId) {
    actor::AbstractActor* found =
        net::QVGameContext::Instance()->getActorManager().findActor(std::to_string(targetId));
    return found ? found->asActor() : nullptr;
}

int64_t stackCount(const BuffInfo& info) {
    return info.specialPD ? foundation::PropertyAccessor::GetAttachrepeatcount(*info.specialPD) : 0;
}

bool isBoss(const actor::Actor& actor) {
    return actor.actorVo && actor.actorVo->isBoss;
}

}  // namespace

void BuffComponent::ready() {
    using Handler = foundation::QVSimulationObject::ActionHandler;
    addActionEventListener(BuffEventDefine::Buff_Detach_Event,
                           Handler(this, &BuffComponent::OnDetach));
    addActionEventListener(BuffEventDefine::Buff_Attach_Event,
                           Handler(this, &BuffComponent::OnAttach));
}

void BuffComponent::OnAttach(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* message = dynamic_cast<const Buff_Attach_Event*>(pack.Data());
    if (message == nullptr) return;
    using script::ScriptValue;
    for (const BuffInfo& info : message->infoList) {
        actor::Actor* target = findActor(info.targetId);
        if (target == nullptr) continue;
        if (actor::QVActorBuffComponent* buffs = target->buffComponent())
            buffs->addBuff(info.modelId, static_cast<float>(info.leftTime) / 1000.0f, true);
        const int64_t stack = stackCount(info);
        if (target->isMain) {
            script::CSHelper::BrocastEvent2Lua(
                "BuffAttach", {ScriptValue{std::to_string(info.buffId)},
                               ScriptValue{std::to_string(info.leftTime)}, ScriptValue{stack}});
        }
        if (isBoss(*target)) {
            script::CSHelper::BrocastEvent2Lua(
                "BossBuffAttach", {ScriptValue{std::to_string(info.buffId)},
                                   ScriptValue{std::to_string(info.targetId)}, ScriptValue{stack}});
        }
    }
}

void BuffComponent::OnDetach(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* message = dynamic_cast<const Buff_Detach_Event*>(pack.Data());
    if (message == nullptr) return;
    using script::ScriptValue;
    for (const BuffInfo& info : message->infoList) {
        actor::Actor* target = findActor(info.targetId);
        if (target != nullptr) {
            if (actor::QVActorBuffComponent* buffs = target->buffComponent())
                buffs->removeBuff(info.modelId);
            if (isBoss(*target)) {
                script::CSHelper::BrocastEvent2Lua("BossBuffDetach",
                                                   {ScriptValue{std::to_string(info.buffId)},
                                                    ScriptValue{std::to_string(info.targetId)}});
            }
        }
        actor::AbstractActor* hero = net::QVGameContext::Instance()->getHero();
        if (hero != nullptr && hero->actorVo && hero->actorVo->long_id == info.targetId) {
            script::CSHelper::CallMethod(
                "GameManager", "ExternalEvent",
                {ScriptValue{std::string("BuffDetach")}, ScriptValue{int64_t{info.buffId}}});
        }
        if (data::GlobalData::Instance().playerVo.long_id == info.targetId)
            data::GlobalData::removeCacheBuff(info.modelId);
    }
}

}  // namespace combat
