#include <glm/geometric.hpp>

#include "actor/Actor.h"
#include "combat/CombatMath.h"
#include "combat/SkillEvents.h"
#include "combat/SkillExecuteFuncs.h"
#include "combat/SkillExecutor.h"
#include "combat/SkillVo.h"
#include "data/GameSetting.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/TransformHelper.h"
#include "fx/Effect.h"
#include "fx/EffectBhv.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneObjectComponent.h"
#include "scene/SceneBase.h"

namespace combat {

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

void registerProjectile(fx::Effect& effect, const std::string& key) {
    auto* scene = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
    if (scene::QVSceneObjectComponent* objects = scene ? scene->getSceneObjectComponent() : nullptr)
        objects->addSkillMagic(&effect, key);
}

}  // namespace

void SkillExecuteMagic::execute(SkillExecutor& ect, SkillVo& skillVo,
                                const BaseSkillEvent& skillEvt,
                                const std::vector<SkillInputData>& inputDatas) {
    const auto& e = static_cast<const SkillEventMagic&>(skillEvt);
    actor::Actor* caster = ect.actor;
    const std::size_t count = inputDatas.size();
    if (count == 0) return;
    // A chain or a target-to-target flight runs from each entry to the next.
    const bool linked = e.magicType == SkillEventMagic::SPECIAL ||
                        e.effectPosType == SKILL_POS_TYPE::TARGET_TO_TARGET;
    const std::size_t launches = linked ? count - 1 : count;
    const auto* chain = e.bf && e.bf->type == ChainLightingFunc::TYPE
                            ? static_cast<const ChainLightingFunc*>(e.bf.get())
                            : nullptr;
    const float chainDelay = chain ? chain->clightningChainPlayDelay : 0;
    for (std::size_t i = 0; i < launches; ++i) {
        const SkillInputData& input = inputDatas[i];
        actor::AbstractActor* target = input.target.get();
        actor::AbstractActor* next = i + 1 < count ? inputDatas[i + 1].target.get() : nullptr;
        auto& random = engine::Random::shared();
        const glm::vec3 randomOffset{random.range(-e.randomPos, e.randomPos), 0,
                                     random.range(-e.randomPos, e.randomPos)};
        glm::vec3 start(0.0f);
        glm::vec3 dir = kForward;
        auto from = [&](actor::AbstractActor& a) {
            return a.transform().position() + foundation::TransformHelper::rotateAxixsY(
                                                  a.transform().forward(), e.startLocalPos);
        };
        switch (e.effectPosType) {
            case SKILL_POS_TYPE::FIXED_POINT:
                start = e.startLocalPos + randomOffset;
                break;
            case SKILL_POS_TYPE::CASTER:
                if (caster != nullptr) {
                    start = from(*caster);
                    dir = caster->transform().forward();
                }
                break;
            case SKILL_POS_TYPE::TARGET:
                if (target != nullptr) {
                    start = from(*target);
                    dir = target->transform().forward();
                }
                break;
            case SKILL_POS_TYPE::CASTER_TO_TARGET:
                if (target != nullptr && caster != nullptr) {
                    start = from(*caster);
                    dir = unitOrZero(target->transform().position() - start);
                }
                break;
            case SKILL_POS_TYPE::TARGET_TO_TARGET:
                if (target != nullptr && next != nullptr) {
                    start = from(*target) + kUp * 0.3f * target->getOriginHeight();
                    dir = unitOrZero(next->transform().position() - start);
                }
                break;
            default:
                break;
        }
        if (caster == nullptr || !caster->IsShowEffect()) continue;
        const bool detail = caster->isMain || data::GameSetting::Instance().otherEffectDetail;
        fx::Effect* effect =
            fx::Effect::getEffect(e.effectResId, e.deltaTime, 0, false, detail, false);
        if (effect == nullptr) continue;
        effect->isMagic = true;
        if (!e.bind) {
            effect->transform().setPosition(start);
            faceToward(effect->transform(), dir);
        } else {
            effect->mountEffect(caster, true, true, e.startLocalPos + randomOffset);
        }
        effect->object().setActive(true);
        fx::EffectBhv& bhv = effect->behaviour();
        if (e.skillDelayDamage || e.skillRunDamage || e.skillHitDamage) {
            bhv.setSkillData(&skillVo, caster, inputDatas[0].skillObjId, e.dmgPhase, e.dmgRange,
                             e.trailRange, e.trailHeight, e.aoe, true);
            if (MagicSkillProcesser* processor = bhv.processor())
                registerProjectile(*effect, processor->skillObjId());
        }
        const std::string flightSound = pickOne(e.soundId);
        const std::string hitSound = pickOne(e.hitSoundId);
        bhv.endEffectId = e.endFxResId;
        auto twist = [&] {
            if (e.turnRate > 0) bhv.setTwist(e.turnRate, e.twistDir, e.twistDirRand);
        };
        switch (e.magicType) {
            case SkillEventMagic::TRACKING:
                bhv.setMovement(1, target, nullptr, e.destoryOnHit, e.hitFxResId, dir,
                                glm::vec3(0.0f), e.speed, e.acceleration, e.delayTime);
                bhv.preHitDis = e.preHitDis;
                twist();
                break;
            case SkillEventMagic::STRAIGHT: {
                const glm::vec3 straight =
                    foundation::TransformHelper::rotateByAngle(e.startLocalAngle, dir, kUp);
                faceToward(effect->transform(), straight);
                bhv.setMovement(2, nullptr, nullptr, e.destoryOnHit, e.hitFxResId, straight,
                                glm::vec3(0.0f), e.speed, e.acceleration, e.delayTime);
                break;
            }
            case SkillEventMagic::PARABOLA:
                bhv.destroyOnHit = e.destoryOnHit;
                bhv.hitEffectId = e.hitFxResId;
                break;
            case SkillEventMagic::SPECIAL:
                if (count > 1 && i + 1 < count && target != nullptr && next != nullptr) {
                    const float delay = static_cast<float>(i) * chainDelay;
                    effect->setLife(delay + e.deltaTime);
                    bhv.setMovement(
                        1, e.effectPosType == SKILL_POS_TYPE::TARGET_TO_TARGET ? next : target,
                        nullptr, e.destoryOnHit, e.hitFxResId, dir, glm::vec3(0.0f), e.speed,
                        e.acceleration, delay);
                    bhv.preHitDis = e.preHitDis;
                    bhv.hitEffectId = e.hitFxResId;
                    twist();
                }
                break;
            default:
                break;
        }
        if (e.skillDelayDamage) bhv.setTimerCheck(e.damageDelay, e.damageTimes, e.damageInterval);
        bhv.setSound(flightSound, hitSound, e.soundTime);
        if (e.skillRunDamage) bhv.setImpactCheck(e.runDamageInterval, e.destoryOnHit);
        if (ect.skillMode == SkillCommonData::SKILL_MODE_REMOTE) bhv.setRemoteMode();
        if (caster->isSkillImportant) {
            const SkillActionData& r = e.skillActionData;
            bhv.setTimeScale(r.timeScale, r.timeScaleTime, r.timeScaleDelay);
            bhv.hitBackDis = r.hitBackPower;
            bhv.setShake(r.shakeType, r.shakePower, r.shakeTime, e.shakeOnHit ? -1 : r.shakeDelay,
                         r.shakeFreq);
        }
    }
}

}  // namespace combat
