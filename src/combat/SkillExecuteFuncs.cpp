/*
 * Carries out the fired events of a skill's timeline, each executor turning one event type into
 * calls on the controller, damage manager, effects, camera, sound or summoning code. An event is
 * cast to its concrete class with no runtime check, so it has to reach the executor whose getType
 * matches it. The caster comes from the SkillExecutor, while the target and the aimed point come
 * from the first input entry. The small helpers at the top turn these into positions and headings,
 * which damage, effects, dashes and warnings then combine with the event's own offsets.
 * registerSkillExecutors files the executors by type, so that an event's type can find its
 * function.
 */
#include "combat/SkillExecuteFuncs.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorInterpreter.h"
#include "actor/AnimationCtrl.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/CombatMath.h"
#include "combat/SkillDamageManager.h"
#include "combat/SkillEvents.h"
#include "combat/SkillExecutor.h"
#include "combat/SkillResourcesManager.h"
#include "combat/SkillVo.h"
#include "combat/WarningSprite.h"
#include "control/IActorCtrl.h"
#include "control/PathFindingUtils.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/MathUtils.h"
#include "foundation/TimeManager.h"
#include "foundation/TransformHelper.h"
#include "fx/Effect.h"
#include "fx/ICameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "fx/SoundFxManager.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace combat {

namespace {

using actor::Actor;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The offset turned about the vertical axis by the heading of the base direction.
glm::vec3 turned(glm::vec3 offset, glm::vec3 base) {
    // The arguments change places: the helper takes the base first and the offset second. Both are
    // vec3, so a swap would compile without complaint and turn the wrong vector.
    return foundation::TransformHelper::rotateAxixsY(base, offset);
}

// Mode 1 counts as online. There the time scale is left alone, nothing is summoned locally, and a
// buff event goes through the damage manager instead of straight to a buff component.
bool online() {
    return actor::ActorInterpreter::mode() == 1;
}

// Null when the input holds no target. The damage manager calls pass that null on, while the
// offline buff path tests for it first.
Actor* targetOf(const SkillInputData& input) {
    actor::AbstractActor* target = input.target.get();
    return target ? target->asActor() : nullptr;
}

// A target's position is read at the moment of the call, so an event late in the timeline follows
// a target that has moved since the input was made. The recorded skillPos serves when there is no
// target.
glm::vec3 targetPosition(const SkillInputData& input) {
    actor::AbstractActor* target = input.target.get();
    return target ? target->transform().position() : input.skillPos;
}

// Just the first entry counts for the executors here. An empty list yields one shared default
// entry, so callers need no check for it. The result is a reference, into the caller's list when
// there is one, and must not outlive that list.
const SkillInputData& primary(const std::vector<SkillInputData>& inputs) {
    static const SkillInputData none;
    return inputs.empty() ? none : inputs.front();
}

// Where the caster turns to (its own horizontal facing when the controller does not know).
glm::vec3 headingOf(Actor& caster) {
    glm::vec3 heading = caster.ActCtrl ? caster.ActCtrl->getTargetHRotateDir() : glm::vec3(0.0f);
    // An exact zero vector is the mark for "not known", and a missing controller produces the same
    // mark, so one test covers both. The fallback is flattened before it is normalised; the other
    // way round, a tilted forward would come out shorter than unit length.
    if (glm::dot(heading, heading) == 0) {
        heading = caster.transform().forward();
        heading.y = 0;
        heading = unitOrZero(heading);
    }
    return heading;
}

// Unlike headingOf, this does not ask the controller and keeps the vertical part of the facing.
glm::vec3 forwardOf(const actor::AbstractActor& a) {
    return a.transform().forward();
}

bool detailOf(const Actor& caster) {
    // The main actor gets detailed effects whatever the setting says; the setting decides for the
    // others.
    return caster.isMain || data::GameSetting::Instance().otherEffectDetail;
}

}  // namespace

void faceToward(engine::Transform& transform, glm::vec3 dir) {
    // The limit is on the squared length, so directions shorter than about 0.00001 leave the
    // rotation as it was. Callers can therefore pass the difference of two equal positions.
    if (glm::dot(dir, dir) > 1e-10f) transform.setRotation(engine::lookRotation(dir));
}

// --- 0: hit recovery, screen shake, time scale ---

void SkillExecuteBasic::execute(SkillExecutor& ect, SkillVo& skillVo,
                                const BaseSkillEvent& skillEvt,
                                const std::vector<SkillInputData>&) {
    const auto& e = static_cast<const SkillEventMisc&>(skillEvt);
    // Comes before the checks below, so hit recovery is set for casters that are not important
    // too. What follows acts on the game's time and camera, shared by all actors, and is kept to
    // important skills.
    ect.setHitRecovery(e.hitRecoveryTime, &skillVo);
    Actor* caster = ect.actor;
    if (caster == nullptr || !caster->isSkillImportant) return;
    // A scale of 1 means the event asks for no change, so a time scale already running is not
    // disturbed by it.
    if (e.timeScale != 1 && !online())
        if (foundation::TimeManager* time = foundation::TimeManager::Instance())
            time->setTimeScale(e.timeScale, e.timeScaleTime, 0, false);
    fx::ICameraCtrl* cam = gameCamera();
    if (cam == nullptr) return;
    const glm::vec3 zero(0.0f);
    // Type 3 passes both tests and starts two shakes. With shakePower 2 the first call carries
    // vShake doubled and a zero second vector, the next a zero first vector and rShake doubled.
    // Type 0 passes neither test.
    if (e.shakeType == 1 || e.shakeType == 3)
        cam->startShake(cam->vShake() * e.shakePower, zero, e.shakeTime, false, e.shakeFreq, 0);
    if (e.shakeType == 2 || e.shakeType == 3)
        cam->startShake(zero, cam->rShake() * e.shakePower, e.shakeTime, false, e.shakeFreq, 0);
}

// --- 1: animation ---

void SkillExecuteAct::execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                              const std::vector<SkillInputData>& inputDatas) {
    const auto& e = static_cast<const SkillEventAction&>(skillEvt);
    ect.setHitRecovery(e.hitRecoveryTime, &skillVo);
    bool force = e.forceAnim;
    // forceFirstAnim is used up by the first animation event that does not force itself. An event
    // with its own forceAnim leaves the flag set for a later one.
    if (!force) {
        force = ect.forceFirstAnim;
        ect.forceFirstAnim = false;
    }
    ect.setAnimState(e.actState, force, e.actName);
    Actor* caster = ect.actor;
    // The point is sampled once, here: this call does not follow a target that moves on
    // afterwards.
    if (e.turnToTarget && caster != nullptr && caster->ActCtrl != nullptr)
        caster->ActCtrl->setDesRotationTarget(targetPosition(primary(inputDatas)),
                                              e.turnToTargetTime, 6);
}

// --- 2: effect ---

fx::Effect* doEffect(SkillExecutor& ect, const SkillEventEffect& e,
                     const std::vector<SkillInputData>& inputDatas) {
    Actor* caster = ect.actor;
    if (caster == nullptr || caster->disposed || !caster->IsShowEffect()) return nullptr;
    fx::Effect* effect =
        fx::Effect::getEffect(e.effectSrcId, e.effectTime, 0, true, detailOf(*caster), false);
    if (effect == nullptr) return nullptr;
    const SkillInputData& input = primary(inputDatas);
    actor::AbstractActor* target = input.target.get();
    const glm::vec3 casterPos = caster->transform().position();
    switch (e.effectPosType) {
        case SKILL_POS_TYPE::FIXED_POINT:
            // fxPos has two meanings. Bound, it goes along with the mount on the caster; unbound,
            // it is the position itself, so (3, 0, 5) puts the effect there wherever the caster
            // stands.
            if (e.isBind)
                effect->mountEffect(caster, true, false, e.fxPos);
            else
                effect->transform().setPosition(e.fxPos);
            break;
        case SKILL_POS_TYPE::CASTER:
            // With a named anchor, neither isBind nor fxPos is used; the anchor alone decides the
            // place.
            if (e.mountAnchor.empty())
                effect->mountEffect(caster, e.isBind, true, e.fxPos);
            else
                effect->mountEffect(caster, e.mountAnchor);
            break;
        case SKILL_POS_TYPE::TARGET:
            // Uses the aimed point even when there is a target, unlike damagePlace and the ground
            // warning, which take the target's current position. The two can lie apart once the
            // target has moved.
            effect->transform().setPosition(input.skillPos + e.fxPos);
            break;
        case SKILL_POS_TYPE::CASTER_TO_TARGET:
            // Four cases, by target and anchor. An anchor is looked for on the target if there is
            // one, otherwise on the caster. Without an anchor the effect is mounted on the caster
            // and then turned, so the direction set here has the last word over the mount.
            if (target != nullptr && e.mountAnchor.empty()) {
                effect->mountEffect(caster, e.isBind, true, e.fxPos);
                faceToward(effect->transform(),
                           unitOrZero(target->transform().position() - casterPos));
            } else if (target != nullptr) {
                effect->mountEffect(target, e.mountAnchor);
            } else if (!e.mountAnchor.empty()) {
                effect->mountEffect(caster, e.mountAnchor);
            } else {
                effect->mountEffect(caster, e.isBind, true, e.fxPos);
                glm::vec3 toward = input.skillPos - casterPos;
                // Towards a bare point the effect stays level. Towards a real target, above, the
                // height difference is kept and the effect tilts.
                toward.y = 0;
                faceToward(effect->transform(), unitOrZero(toward));
            }
            break;
        // Other position types still return the effect, left where getEffect put it.
        default:
            break;
    }
    return effect;
}

void SkillExecuteTX::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                             const std::vector<SkillInputData>& inputDatas) {
    const auto& e = static_cast<const SkillEventEffect&>(skillEvt);
    // A negative id is an order to remove: -1203 asks the executor to destroy effect 1203 and
    // starts nothing new.
    if (e.effectSrcId < 0) {
        ect.destroyFX(-e.effectSrcId);
        return;
    }
    if (fx::Effect* effect = doEffect(ect, e, inputDatas)) ect.addFX(effect);
}

// --- 3: hit test ---

DamagePlace damagePlace(Actor& caster, const SkillEventDamage& e, const SkillInputData& input) {
    // Position types not handled below keep the defaults: centre at the origin, facing world
    // forward.
    DamagePlace place;
    const glm::vec3 casterPos = caster.transform().position();
    const glm::vec3 targetPos = targetPosition(input);
    const glm::vec3 heading = headingOf(caster);
    auto byCaster = [&] {
        // The offset is relative to the heading. With an offset of (0, 0, 2) and a heading of (1,
        // 0, 0), the centre lies 2 units from the caster along x.
        place.center = casterPos + turned(e.damagePosOffset, heading);
        place.dir = heading;
    };
    switch (e.damagePosType) {
        case SKILL_POS_TYPE::CASTER:
            byCaster();
            break;
        case SKILL_POS_TYPE::TARGET:
            // Here the offset is added in world axes, not turned, so it does not depend on the
            // side the caster attacks from.
            place.center = targetPos + e.damagePosOffset;
            place.dir = unitOrZero(targetPos - casterPos);
            break;
        case SKILL_POS_TYPE::CASTER_TO_TARGET:
            // Without a target this acts like CASTER and does not aim at skillPos.
            if (input.target.get() != nullptr) {
                place.dir = unitOrZero(targetPos - casterPos);
                place.center = casterPos + turned(e.damagePosOffset, place.dir);
            } else {
                byCaster();
            }
            break;
        default:
            break;
    }
    return place;
}

SkillHit applyDamage(SkillExecutor& ect, const SkillEventDamage& e, const SkillInputData& input,
                     SkillVo& skillVo) {
    Actor* caster = ect.actor;
    if (caster == nullptr) return {};
    const DamagePlace place = damagePlace(*caster, e, input);
    SkillActionData sad = ect.genSkillActionData(e);
    switch (e.damageType) {
        case 0:
            // The push direction runs from the caster to the aimed point, not to the target's
            // current position. The area tests below leave hitBackDir as genSkillActionData made
            // it.
            sad.hitBackDir = unitOrZero(input.skillPos - caster->transform().position());
            return SkillDamageManager::doSingleSkillDamage(&skillVo, e.dmgPhase, caster,
                                                           targetOf(input), sad, e.flag);
        case 1:
        case 3:
            // The circle takes width as its size; length, height and the direction play no part.
            return SkillDamageManager::doAoeCircle(&skillVo, e.dmgPhase, caster, e.width,
                                                   place.center, sad, e.flag);
        case 2:
            return SkillDamageManager::doAoeFront(&skillVo, e.dmgPhase, caster, e.width, e.length,
                                                  e.height, place.center, place.dir, sad, e.flag);
        default:
            // An unknown damage type tests nothing and reports an empty hit.
            return {};
    }
}

void SkillExecuteDamage::execute(SkillExecutor& ect, SkillVo& skillVo,
                                 const BaseSkillEvent& skillEvt,
                                 const std::vector<SkillInputData>& inputDatas) {
    // The damage, buff and camera executors share this gate. Animation, effect, dash and sound
    // have none, so they run in the other modes as well.
    if (ect.skillMode != SkillCommonData::SKILL_MODE_NORMAL) return;
    // A copy, not a reference, so the entry stays unchanged through the hit even if the caller's
    // list is altered meanwhile.
    const SkillInputData input = primary(inputDatas);
    applyDamage(ect, static_cast<const SkillEventDamage&>(skillEvt), input, skillVo);
}

// --- 5: buff ---

void SkillExecuteBuff::execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                               const std::vector<SkillInputData>& inputDatas) {
    if (ect.skillMode != SkillCommonData::SKILL_MODE_NORMAL) return;
    const auto& e = static_cast<const SkillEventBuff&>(skillEvt);
    Actor* caster = ect.actor;
    if (caster == nullptr) return;
    Actor* target = targetOf(primary(inputDatas));
    // Online, the buff id is not applied here. The use is reported as a single hit with phase 0
    // and empty action data, flagged friend for the caster itself and enemy for a target.
    if (online()) {
        SkillDamageManager::doSingleSkillDamage(
            &skillVo, 0, caster, e.isSelf ? caster : target, SkillActionData{},
            e.isSelf ? SkillCommonData::FLAG_TYPE_FRIEND : SkillCommonData::FLAG_TYPE_ENEMY);
        return;
    }
    if (e.isSelf) {
        if (actor::QVActorBuffComponent* buffs = caster->buffComponent()) {
            // The sign picks the action: 310 adds buff 310, -310 removes it, 0 does nothing.
            // Removal works on the caster alone; for a target, a negative id is ignored.
            if (e.buffId > 0)
                buffs->addBuff(e.buffId, -1, true);
            else if (e.buffId < 0)
                buffs->removeBuff(-e.buffId);
        }
    } else if (e.buffId > 0 && target != nullptr) {
        if (actor::QVActorBuffComponent* buffs = target->buffComponent())
            buffs->addBuff(e.buffId, -1, true);
    }
}

// --- 7: dash ---

void SkillExecuteMove::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                               const std::vector<SkillInputData>& inputDatas) {
    constexpr float ACT_MOVE_LIMIT = 2.0f;
    const auto& e = static_cast<const SkillEventMovement&>(skillEvt);
    Actor* caster = ect.actor;
    if (caster == nullptr || caster->ActCtrl == nullptr) return;
    const SkillInputData& input = primary(inputDatas);
    const bool hasTarget = input.target.get() != nullptr;
    const glm::vec3 point = targetPosition(input);
    const glm::vec3 casterPos = caster->transform().position();
    float distance = e.driftDis;
    // A negative driftPow asks for a stop 2 units short of the target; its size is still the
    // power, hence the abs below. With driftDis 8 and a target 7 away the distance is min(8, 5) =
    // 5. At 1.5 away it is -0.5, and the check at the end drops the dash.
    if (e.driftPow < 0 && hasTarget)
        distance = std::min(e.driftDis, glm::distance(casterPos, point) - ACT_MOVE_LIMIT);
    glm::vec3 dir(0.0f);
    auto towardTarget = [&] {
        dir = turned(e.driftDir, unitOrZero(point - casterPos));
        // Caps the dash so that it does not run past the target: driftDis 10 with a target 6 away
        // gives 6.
        distance = std::min(distance, glm::distance(casterPos, point));
    };
    switch (e.dirType) {
        case 0:
            // Heads straight for the target or the aimed point and ignores driftDir. The distance
            // is not capped here, so with a positive power, driftDis 10 towards a point 4 away
            // stays 10.
            dir = point - casterPos;
            break;
        case 1:
            dir = turned(e.driftDir, forwardOf(*caster));
            break;
        case 2:
            // Type 2 gives up without a target, while type 3 falls back to the caster's own
            // facing.
            if (!hasTarget) return;
            towardTarget();
            break;
        case 3:
            if (hasTarget)
                towardTarget();
            else
                dir = turned(e.driftDir, forwardOf(*caster));
            break;
        default:
            return;
    }
    // Distance and direction are kept apart until here, where dir is normalised; the type 0
    // direction still has its full length before that.
    if (distance > 0)
        caster->ActCtrl->skillDrift(unitOrZero(dir), distance, e.driftTime, std::abs(e.driftPow),
                                    e.driftTime == 0);
}

// --- 8: sound ---

void SkillExecuteMusic::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                                const std::vector<SkillInputData>&) {
    const auto& e = static_cast<const SkillEventSound&>(skillEvt);
    Actor* caster = ect.actor;
    // The empty test comes before pickOne, which therefore has something to choose from.
    if (caster == nullptr || e.soundId.empty()) return;
    // The chance is a probability: 1 always plays, 0.7 seven times in ten.
    if (!foundation::MathUtils::getChance(e.soundChance)) return;
    fx::SoundFxManager::doPlaySkillSoundIndeed(pickOne(e.soundId), caster->gameObject());
}

// --- 9: camera ---

void SkillExecuteCamera::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                                 const std::vector<SkillInputData>&) {
    if (ect.skillMode != SkillCommonData::SKILL_MODE_NORMAL) return;
    // The camera is shared, so other actors' skills must not move it.
    if (ect.actor == nullptr || !ect.actor->isMain) return;
    fx::ICameraCtrl* cam = gameCamera();
    if (cam == nullptr) return;
    const auto& e = static_cast<const SkillEventCamera&>(skillEvt);
    switch (e.cameraType) {
        case 0:
            // Zero means "back to normal", both for the field of view and for the distance below;
            // it is not applied as a value.
            if (e.fov != 0)
                cam->addFov(e.fov, 25);
            else
                cam->restoreFov();
            break;
        case 1:
            if (e.dis != 0)
                cam->distance(e.dis);
            else
                cam->restoreDis();
            break;
        case 2:
            cam->movementAxisDamping(e.damping);
            break;
        default:
            break;
    }
}

// --- 10: model ---

void SkillExecuteChangeModel::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                                      const std::vector<SkillInputData>&) {
    const auto& e = static_cast<const SkillEventModel&>(skillEvt);
    Actor* caster = ect.actor;
    if (e.targetType != 0 || caster == nullptr || !caster->actorVo) return;
    // The id must be in place before updateLooksByLooksID, which is given no argument. For the
    // main actor the copy in GlobalData is changed too, so the two stay in step.
    caster->actorVo->looks_ID = e.modelId;
    if (caster->isMain) data::GlobalData::Instance().playerVo.looks_ID = e.modelId;
    caster->updateLooksByLooksID();
}

// --- 11: material effect on the caster ---

void SkillExecuteActorEffect::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                                      const std::vector<SkillInputData>&) {
    const auto& e = static_cast<const SkillEventActorFX&>(skillEvt);
    Actor* caster = ect.actor;
    if (e.targetType != 0 || caster == nullptr) return;
    switch (e.rfxType) {
        case 0: {
            // The colour as the material takes it: 8 bits a channel.
            auto channel = [](float c) {
                // Clamped first, then rounded to the nearest of 256 steps: 0.5 gives 127.5,
                // rounded to 128, and comes out as about 0.502; 1.4 comes out as 1.
                return std::round(std::clamp(c, 0.0f, 1.0f) * 255) / 255;
            };
            const glm::vec4 colour{channel(e.fxColor.r), channel(e.fxColor.g), channel(e.fxColor.b),
                                   channel(e.fxColor.a)};
            caster->setFlashFade(e.fxTime, colour, e.fxPower);
            break;
        }
        case 1:
            // fxTimes serves as a switch here: above zero passes true, zero or less passes false.
            caster->setModelDisplay(e.fxTimes > 0);
            break;
        case 2: {
            actor::QVActorProxy3DComponent* proxy = caster->Proxy3DComponent();
            // Power goes first and time second, the reverse of setFlashFade above. A missing proxy
            // or animation control skips the freeze.
            if (actor::AnimationCtrl* anim = proxy ? proxy->AnimCtrl() : nullptr)
                anim->freez(e.fxPower, e.fxTime, 0, false);
            break;
        }
        default:
            break;
    }
}

// --- 12: full-screen effect ---

void SkillExecuteFullScreen::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                                     const std::vector<SkillInputData>&) {
    const auto& e = static_cast<const SkillEventFSFX&>(skillEvt);
    Actor* caster = ect.actor;
    if (caster == nullptr || e.fsType != 4) return;
    // The blur covers the whole screen, so it is kept to the main actor and bosses.
    if (!caster->isMain && !(caster->actorVo && caster->actorVo->isBoss)) return;
    const glm::vec3 forward = forwardOf(*caster);
    // Starts at the middle, (0.5, 0.5), and shifts by the facing's world x and z; the camera's own
    // angle is not consulted. Facing (0, 0, 1) with centerOffset 0.2 gives (0.5, 0.7).
    const glm::vec3 center =
        glm::vec3(0.5f, 0.5f, 0.0f) + glm::vec3(forward.x, forward.z, 0.0f) * e.centerOffset;
    // The first call asks for the full amount with no time, the second for zero over sceneTime.
    // The order matters: swapped, the last request would be for the full amount.
    fx::PostFXHelper::postFXRadioBlur(0, e.amount, center, 100);
    fx::PostFXHelper::postFXRadioBlur(e.sceneTime, 0, center, 100);
}

// --- 13, 19: nothing ---

void SkillExecuteCreatePosition::execute(SkillExecutor&, SkillVo&, const BaseSkillEvent&,
                                         const std::vector<SkillInputData>&) {}

// Does nothing, yet it is registered like the others, so a lookup of its type finds a function.
void SkillExecuteRecovery::execute(SkillExecutor&, SkillVo&, const BaseSkillEvent&,
                                   const std::vector<SkillInputData>&) {}

// --- 16: summon ---

void SkillExecuteSummon::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                                 const std::vector<SkillInputData>& inputDatas) {
    const auto& e = static_cast<const SkillEventSummon&>(skillEvt);
    Actor* caster = ect.actor;
    glm::vec3 point(0.0f);
    switch (e.posType) {
        case 0:
            point = e.posOffset;
            break;
        case 1:
            if (caster != nullptr)
                point = caster->transform().position() + turned(e.posOffset, forwardOf(*caster));
            break;
        case 2:
            // Takes the aimed point, not the target's current position, and adds the offset in
            // world axes. The caster case above turns its offset by the caster's facing.
            point = primary(inputDatas).skillPos + e.posOffset;
            break;
        default:
            break;
    }
    if (online()) return;
    auto vo = std::make_shared<actor::ActorVo>();
    vo->fillNativeDataMonster(e.monsterID);
    // Set after the monster data is filled in, so that the pet type wins over whatever the data
    // brought.
    vo->type = actor::ActorVo::TYPE_PET;
    Actor* summoned = actor::QVActorFactory::instMonster(vo, nullptr);
    if (summoned == nullptr) return;
    actor::ActorHelper::addActor(summoned);
    // The actor stands at what getRealPos returns for the point and the downward direction, not at
    // the raw point.
    summoned->transform().setPosition(control::PathFindingUtils::getRealPos(point, -kUp));
}

// --- 17: ground warning ---

void SkillExecuteForewarning::execute(SkillExecutor& ect, SkillVo&, const BaseSkillEvent& skillEvt,
                                      const std::vector<SkillInputData>& inputDatas) {
    const auto& e = static_cast<const SkillEventWarning&>(skillEvt);
    Actor* caster = ect.actor;
    // Also covers the isBoss read at the end, which relies on actorVo being there.
    if (caster == nullptr || !caster->actorVo || caster->actorVo->type == 16) return;
    const SkillInputData& input = primary(inputDatas);
    const glm::vec3 casterPos = caster->transform().position();
    glm::vec3 point(0.0f);
    glm::vec3 facing = kForward;
    if (e.wnType == WarningUtils::TYPE_BOX) {
        glm::vec3 base(0.0f);
        if (e.effectPosType == SKILL_POS_TYPE::CASTER ||
            e.effectPosType == SKILL_POS_TYPE::CASTER_TO_TARGET) {
            // Without a target, CASTER_TO_TARGET aims at skillPos here, since targetPosition falls
            // back to it; damagePlace uses the caster's heading in that case.
            base = e.effectPosType == SKILL_POS_TYPE::CASTER
                       ? headingOf(*caster)
                       : unitOrZero(targetPosition(input) - casterPos);
            point = casterPos + turned(e.wnPos, base);
            // The rotation that takes world forward to wnDir, applied to the base direction.
            // (None for a zero wnDir: the base direction itself.)
            facing = glm::dot(e.wnDir, e.wnDir) == 0 ? base : unitOrZero(turned(base, e.wnDir));
        } else if (e.effectPosType == SKILL_POS_TYPE::TARGET) {
            // The offset is in world axes and facing stays world forward, so a box on the target
            // does not turn with the caster.
            point = targetPosition(input) + e.wnPos;
        }
    } else if (e.wnType == WarningUtils::TYPE_CIRCLE) {
        if (e.effectPosType == SKILL_POS_TYPE::TARGET)
            point = targetPosition(input) + e.wnPos;
        else if (e.effectPosType == SKILL_POS_TYPE::CASTER)
            point = casterPos + e.wnPos;
    } else {
        // Any other sprite type leaves at once, before the boss notice as well.
        return;
    }
    // Raised by 0.1 so that the sprite does not share its height with the ground, where the two
    // would compete for the same depth.
    if (WarningSprite* sprite = WarningUtils::addSprite(e.wnType, point + glm::vec3(0, 0.1f, 0),
                                                        e.wnSize.x, e.wnSize.y, e.wnP)) {
        if (e.wnType == WarningUtils::TYPE_BOX) faceToward(sprite->transform(), facing);
        sprite->setTime(e.wnTime);
    }
    // Stands outside the sprite check, so a boss's notice is sent even when no sprite was made.
    if (caster->actorVo->isBoss)
        script::CSHelper::CallMethod("CSBridge", "showBossSkillNotice", {});
}

void registerSkillExecutors(SkillResourcesManager& resources) {
    auto add = [&](std::unique_ptr<SkillExecuteFunc> function) {
        // The first one filed under a type stays. An executor registered earlier is not replaced,
        // and a second call of registerSkillExecutors adds nothing.
        if (resources.getFunction(function->getType()) == nullptr)
            resources.addExecuteFunc(std::move(function));
    };
    // The order of these calls does not matter, as each has a type of its own. Types 6, 14, 15 and
    // 18 get no executor here.
    add(std::make_unique<SkillExecuteBasic>());
    add(std::make_unique<SkillExecuteAct>());
    add(std::make_unique<SkillExecuteTX>());
    add(std::make_unique<SkillExecuteDamage>());
    add(std::make_unique<SkillExecuteMagic>());
    add(std::make_unique<SkillExecuteBuff>());
    add(std::make_unique<SkillExecuteMove>());
    add(std::make_unique<SkillExecuteMusic>());
    add(std::make_unique<SkillExecuteCamera>());
    add(std::make_unique<SkillExecuteChangeModel>());
    add(std::make_unique<SkillExecuteActorEffect>());
    add(std::make_unique<SkillExecuteFullScreen>());
    add(std::make_unique<SkillExecuteCreatePosition>());
    add(std::make_unique<SkillExecuteSummon>());
    add(std::make_unique<SkillExecuteForewarning>());
    add(std::make_unique<SkillExecuteRecovery>());
}

}  // namespace combat
