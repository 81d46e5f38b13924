/*
 * Drives one effect instance from settings stored by the set... calls, which mostly arm timers and
 * modes that update() then works off. Each step moves the instance first and then runs the shake,
 * the timed check, the impact check and the flight sound, stopping as soon as the instance is
 * disposed. Hit checks go through effectSP, which exists only after setSkillData(), so calls that
 * need it come later. Timers share one convention: a negative value means off. reset() returns the
 * object to its resting state for the next use.
 */
#include "fx/EffectBhv.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "actor/AbstractActor.h"
#include "actor/ActorAddEffectActionEvent.h"
#include "actor/ActorInterpreter.h"
#include "combat/SkillDamageManager.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/ICameraCtrl.h"
#include "fx/SoundFxManager.h"
#include "ui/AbstractControlFactory.h"

namespace fx {

namespace {

// The unit vector along v, or `fallback` for a vector too short to have a direction.
glm::vec3 direction(glm::vec3 v, glm::vec3 fallback) {
    // Compares the squared length, so the limit of 1e-12 means a length of 1e-6; shorter vectors
    // would divide by almost zero.
    const float len2 = glm::dot(v, v);
    return len2 > 1e-12f ? v / std::sqrt(len2) : fallback;
}

void putOnLayer(engine::Object& object, int layer) {
    object.setLayer(layer);
    for (engine::Object* child : object.children()) putOnLayer(*child, layer);
}

// An effect at the position for two seconds, shown at once with its detail.
void showAt(int effectId, glm::vec3 position, bool counted) {
    // getEffect() may give nothing, and then there is nothing to place.
    if (Effect* fx = Effect::getEffect(effectId, 2, 0, true, true, counted))
        fx->transform().setPosition(position);
}

}  // namespace

actor::AbstractActor* EffectBhv::caster() const {
    return _caster.get();
}

actor::AbstractActor* EffectBhv::target() const {
    return _target.get();
}

engine::Transform& EffectBhv::own() const {
    return _effect->transform();
}

glm::vec3 EffectBhv::position() const {
    return own().position();
}

// A missing caster counts as the hero, so hit stop and hit sounds still come when the caster is
// gone.
bool EffectBhv::casterIsHeroOrNone() const {
    const actor::AbstractActor* c = _caster.get();
    return c == nullptr || c->isMain;
}

void EffectBhv::end() {
    _effect->dispose(1);
}

// --- configuration ---

void EffectBhv::setSkillData(combat::ISkillVo* skillVo, actor::AbstractActor* caster,
                             int skillObjId, int dmgPhase, float dmgRange, float trailRange,
                             float trailHeight, bool aoe, bool dmgHit) {
    active = true;
    // The processor is made on first use and kept through reset(), so a reused instance only has
    // its data replaced.
    if (!effectSP) effectSP = combat::MagicSkillProcesser::create();
    dmgOnHit = dmgHit;
    _caster = caster;
    if (effectSP)
        effectSP->setSkillData(skillVo, caster, skillObjId, dmgPhase, dmgRange, trailRange,
                               trailHeight, aoe);
}

void EffectBhv::setRemoteMode() {
    // Does nothing before setSkillData() has made the processor.
    if (effectSP) effectSP->setRemoteMode();
}

void EffectBhv::setMovement(int type, actor::AbstractActor* targetActor, engine::Object* targetNode,
                            bool destroy, int hitEffect, glm::vec3 flyDir, glm::vec3 /*targetPos*/,
                            float speed, float acceleration, float delay) {
    _transUpdateType = type;
    _target = targetActor;
    _flyDir = flyDir;
    _speed = speed;
    _acceleration = acceleration;
    _moveDelay = delay;
    destroyOnHit = destroy;
    hitEffectId = hitEffect;
    _sumTime = 0;
    // With an actor the aim point is raised by 0.3 of its height: a height of 2 aims 0.6 above its
    // position. With a bare node the offset is left alone, which after reset() is zero.
    if (type == TRANS_TRACE) {
        if (targetActor != nullptr) {
            _traceTarget = &targetActor->object();
            _traceOffset = glm::vec3(0, 1, 0) * (0.3f * targetActor->getOriginHeight());
        } else {
            _traceTarget = targetNode;
        }
    }
}

// Call it after setMovement(): it turns the _flyDir stored there, and setMovement() would
// overwrite the result.
void EffectBhv::setTwist(float turn, glm::vec3 dir, glm::vec3 rand) {
    _sumTime = 0;
    _flyTurnRate = turn;
    engine::Random& random = engine::Random::shared();
    auto factor = [&random](float c) {
        // The sign of a component picks the spread: 2 adds something from 0 to 2, while -2 adds
        // something from -2 to 2.
        return c > 0 ? random.range(0.0f, 1.0f) : random.range(-1.0f, 1.0f);
    };
    // Drawn into separate locals because C++ leaves the evaluation order of function arguments
    // open; this fixes the order as x, y, z.
    const float fx = factor(rand.x);
    const float fy = factor(rand.y);
    const float fz = factor(rand.z);
    const glm::vec3 v =
        dir + glm::vec3(std::abs(rand.x) * fx, std::abs(rand.y) * fy, std::abs(rand.z) * fz);
    // dir and rand are given relative to the flight, with +z as forward, so the twisted vector is
    // rotated from +z onto the flight direction.
    const glm::quat toFlight =
        glm::rotation(glm::vec3(0, 0, 1), direction(_flyDir, glm::vec3(0, 0, 1)));
    _flyDir = toFlight * direction(v, glm::vec3(0, 0, 1));
}

void EffectBhv::setTimeScale(float scale, float time, float delay) {
    _timeScale = scale;
    _timeScaleTime = time;
    _timeScaleDelay = delay;
}

void EffectBhv::setShake(int type, float amount, float time, float delay, float frequency) {
    _shakeType = type;
    _shakeAmount = amount;
    _shakeTime = time;
    _shakeDelay = delay;
    _shakeFreq = frequency;
}

void EffectBhv::setSound(std::string soundId, std::string hitSoundId, float delay) {
    _soundId = std::move(soundId);
    _hitSoundId = std::move(hitSoundId);
    _soundTime = delay;
}

void EffectBhv::setImpactCheck(float interval, bool oneShot) {
    _impactCheckInterval = interval;
    _impactOneShot = oneShot;
    // Zero arms the check so that it runs on the next step that has a positive dt, not after a
    // full interval.
    _impactCheckTimer = 0;
    if (effectSP) effectSP->initBoxTest();
}

// With delay 0.5, times 3 and interval 0.2 the checks come at about 0.5, 0.7 and 0.9 seconds, each
// up to a frame late. A count of 1 or less still gives one check, and a negative delay gives none.
void EffectBhv::setTimerCheck(float delay, int times, float interval) {
    _timeCheckTimer = delay;
    _timeCheckTimes = times;
    _timeCheckInterval = interval;
}

// Works on the target stored by setMovement(), so that call goes first. Switching off sends a
// request only if switching on did.
void EffectBhv::setFollowTargetVisible(bool on) {
    actor::AbstractActor* t = _target.get();
    if (t == nullptr) return;
    if (on) {
        actor::ActorAddEffectActionEvent request;
        request.effect = _effect;
        t->RequestAction(request);
        isFollowTargetVisible = true;
    } else if (isFollowTargetVisible) {
        actor::ActorRemoveEffectActionEvent request;
        request.effect = _effect;
        t->RequestAction(request);
        isFollowTargetVisible = false;
    }
}

engine::Transform* EffectBhv::findMountTarget(actor::AbstractActor* target,
                                              const std::string& name) {
    return target ? target->getMount(name) : nullptr;
}

void EffectBhv::setLayer(int layer) {
    if (layer != 0) putOnLayer(_effect->object(), layer);
}

// --- the frame step ---

void EffectBhv::update(float dt) {
    if (_linkData) {
        _linkData->_delay -= dt;
        if (_linkData->_delay <= 0) _linkData.reset();
    }
    // Movement goes first so that the checks below use this frame's position and direction.
    moveStep(dt);
    // An instance ended by its movement does nothing more this frame.
    if (_effect->disposed) return;
    if (_shakeDelay >= 0 && _shakeAmount != 0) {
        _shakeDelay -= dt;
        if (_shakeDelay <= 0) {
            shake();
            _shakeDelay = 0;
            // Clearing the amount is what keeps the shake from repeating, since a delay of 0 would
            // pass the test again. It must follow shake(), which reads the amount.
            _shakeAmount = 0;
        }
    }
    if (_timeCheckTimer >= 0) {
        _timeCheckTimer -= dt;
        if (_timeCheckTimer < 0) {
            _timeCheckTimer = -1;
            --_timeCheckTimes;
            timedHit();
            if (_effect->disposed) return;
            if (_timeCheckTimes > 0) _timeCheckTimer = _timeCheckInterval;
        }
    }
    if (_impactCheckTimer >= 0) {
        _impactCheckTimer -= dt;
        if (_impactCheckTimer < 0) {
            // Rearmed before the check, because impactHit() may set the timer to -1 to stop
            // further checks and a later rearm would undo that.
            _impactCheckTimer = _impactCheckInterval;
            // The timer can run out up to one frame late, so the span covers the interval plus
            // this frame: 0.1 and a dt of 0.02 give 0.12 seconds.
            impactHit(_impactCheckInterval + dt);
            if (_effect->disposed) return;
        }
    }
    if (_soundTime == 0 && !_soundId.empty()) {
        // At -99 neither branch matches, so the flight sound plays once until it is set again.
        _soundTime = -99;
        playSound(_soundId);
    } else if (_soundTime > 0) {
        _soundTime -= dt;
        if (_soundTime <= 0) {
            // Played: it may not come again when the count lands on 0 exactly.
            _soundTime = -99;
            playSound(_soundId);
        }
    }
}

void EffectBhv::moveStep(float dt) {
    if (_moveDelay > 0) {
        _moveDelay -= dt;
        if (_moveDelay > 0) return;
    }
    engine::Transform& t = own();
    // Without a movement mode the direction follows the node's own forward, which keeps _flyDir
    // meaningful for impactHit().
    if (_transUpdateType < TRANS_TRACE || _transUpdateType > TRANS_FOLLOW) {
        _flyDir = t.forward();
        return;
    }
    _sumTime += dt;
    switch (_transUpdateType) {
        case TRANS_TRACE: {
            engine::Object* node = _traceTarget.get();
            if (node == nullptr) {
                end();
                return;
            }
            _speed += _acceleration * dt;
            const glm::vec3 d = node->transform().position() + _traceOffset - t.position();
            // The homing weight grows from _flyTurnRate to 1 over the first second. With a rate of
            // 0.2, half a second gives 0.2 + 0.5 * 0.8 = 0.6; a rate of 1 homes fully from the
            // start.
            const float w = _sumTime > 1 ? 1.0f : _flyTurnRate + _sumTime * (1 - _flyTurnRate);
            // If the blend cancels out or the target is reached exactly, the previous direction is
            // kept.
            _flyDir = direction(direction(d, _flyDir) * w + _flyDir * (1 - w), _flyDir);
            t.setRotation(engine::lookRotation(_flyDir));
            const glm::vec3 step = _flyDir * _speed * dt;
            const float step2 = glm::dot(step, step);
            const float d2 = glm::dot(d, d);
            // The hit is checked once, as soon as this step or preHitDis reaches the target. With
            // preHitDis 2 and a step of 0.5, a distance of 2.05 qualifies: 0.25 >= 4.2025 - 4.
            if (!_checkedDmg && step2 >= d2 - preHitDis * preHitDis) {
                _checkedDmg = true;
                traceHitCheck();
            }
            // Squared distances again: within about 0.32 of the aim point (0.1 squared) it counts
            // as arrived even with a tiny step. Without destroyOnHit it then stays in place and
            // keeps stepping.
            if (step2 < d2 - 0.1f) {
                t.setPosition(t.position() + step);
            } else if (destroyOnHit) {
                playSound(_hitSoundId);
                if (hitEffectId > 0) showAt(hitEffectId, t.position(), false);
                end();
                return;
            }
            sceneInteraction(dt);
            break;
        }
        case TRANS_FLY_DIR:
            // The lower bound of 0 lets a negative acceleration brake the projectile without
            // sending it backwards.
            _speed = std::clamp(_speed + _acceleration * dt, 0.0f, MAX_FLY_SPEED);
            t.setPosition(t.position() + direction(_flyDir, glm::vec3(0.0f)) * _speed * dt);
            sceneInteraction(dt);
            break;
        case TRANS_FOLLOW: {
            actor::AbstractActor* followed = _target.get();
            if (followed != nullptr && !followed->isDead) {
                const glm::vec3 at = followed->transform().position();
                if (_speed != 0) {
                    t.setPosition(t.position() +
                                  direction(at - t.position(), glm::vec3(0.0f)) * _speed * dt);
                } else {
                    // With no speed the instance is pinned to the actor, and _flyDir serves as the
                    // offset from it rather than as a direction.
                    t.setPosition(at + _flyDir);
                }
            } else if (destroyOnHit) {
                end();
            }
            break;
        }
        default:
            break;
    }
}

void EffectBhv::sceneInteraction(float dt) {
    // The timer rests at 0, so the first moving step interacts at once and later ones every
    // _sceneCheckInterval. A negative timer would switch this off.
    if (_sceneCheckTimer < 0) return;
    _sceneCheckTimer -= dt;
    if (_sceneCheckTimer <= 0) {
        combat::SkillDamageManager::interactScene(position(), 2, 2.0f);
        _sceneCheckTimer = _sceneCheckInterval;
    }
}

// --- hits ---

void EffectBhv::hitStop(bool secondFlag) {
    if (_timeScaleTime <= 0 || actor::ActorInterpreter::mode() != 0) return;
    // A scale of 0 would freeze time entirely, so it is read as 0.08.
    const float scale = _timeScale == 0 ? 0.08f : _timeScale;
    foundation::TimeManager::Instance()->setTimeScale(
        scale, _timeScaleTime * (secondFlag ? 1.0f : HIT_MUL), _timeScaleDelay, false);
}

void EffectBhv::shake() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    ICameraCtrl* camera = factory ? factory->GetCameraCtrl() : nullptr;
    const actor::AbstractActor* c = _caster.get();
    // Stricter than casterIsHeroOrNone(): a missing caster passes there but gets no shake here.
    if (camera == nullptr || c == nullptr || !c->isSkillImportant) return;
    if (_shakeType == 1) {
        camera->startShake(camera->vShake() * _shakeAmount, glm::vec3(0.0f), _shakeTime, false,
                           _shakeFreq, 0);
    } else if (_shakeType == 2) {
        camera->startShake(glm::vec3(0.0f), camera->rShake() * _shakeAmount, _shakeTime, false,
                           _shakeFreq, 0);
    }
}

void EffectBhv::playSound(const std::string& id) {
    if (!id.empty()) SoundFxManager::doPlaySkillSoundIndeed(id, &_effect->object());
}

void EffectBhv::impactHit(float span) {
    const combat::SkillHit hit = effectSP
                                     ? effectSP->checkImpactHit(position(), _flyDir, _impactOneShot,
                                                                hitEffectId, hitBackDis, span)
                                     : combat::SkillHit{};
    if (hit.isHit) {
        if (casterIsHeroOrNone()) {
            // The -1 is never counted down, so every qualifying hit shakes again.
            if (_shakeDelay == -1) shake();
            hitStop(hit.isCrit);
        }
        playSound(_hitSoundId);
        if (_impactOneShot) {
            end();
            return;
        }
    }
    if (hit.isImpact) {
        // Touched: no more impact checks, and the projectile coasts to a halt.
        _impactCheckTimer = -1;
        // In straight flight, a speed of 2 with acceleration -1 stops after two seconds, about 2
        // units further on.
        _speed = 2;
        _acceleration = -1;
    }
}

// Checks around the instance with no particular target. The check runs for any caster, but shake,
// hit stop and sound are only for the hero or a missing caster.
void EffectBhv::timedHit() {
    if (!effectSP) return;
    const combat::SkillHit hit =
        effectSP->checkHit(position(), nullptr, hitEffectId, own().forward(), hitBackDis);
    if (!hit.isHit || !casterIsHeroOrNone()) return;
    if (_shakeDelay == -1) shake();
    hitStop(hit.isCrit);
    playSound(_hitSoundId);
}

// Plays no hit sound itself, since moveStep() plays it on arrival when destroyOnHit is set.
bool EffectBhv::traceHitCheck() {
    if (!dmgOnHit || !effectSP) return false;
    const combat::SkillHit hit =
        effectSP->checkHit(position(), _target.get(), hitEffectId, own().forward(), hitBackDis);
    if (!hit.isHit) return false;
    if (!casterIsHeroOrNone()) return true;
    if (_shakeDelay == -1) shake();
    hitStop(hit.isCrit);
    return true;
}

void EffectBhv::doRemoteHit(bool isHit, bool isCrit) {
    // A homing projectile finishes through its own arrival in moveStep(), so the report is
    // ignored.
    if (_transUpdateType == TRANS_TRACE) return;
    if (isHit) playSound(_hitSoundId);
    if (hitEffectId > 0) showAt(hitEffectId, position(), true);
    if (destroyOnHit) end();
}

// --- the instance's calls ---

void EffectBhv::dispose() {
    if (endEffectId > 0) showAt(endEffectId, position(), false);
    setFollowTargetVisible(false);
}

// Keeps the processor but clears its state. Values such as _speed and _flyDir stay until
// setMovement() replaces them; a new field that must not carry over has to be cleared here.
void EffectBhv::reset() {
    if (effectSP) effectSP->reset();
    active = false;
    _soundTime = 0;
    _soundId.clear();
    _hitSoundId.clear();
    _traceTarget.reset();
    _traceOffset = glm::vec3(0.0f);
    _checkedDmg = false;
    preHitDis = 0;
    hitBackDis = 0;
    endEffectId = 0;
    hitEffectId = 0;
    dmgOnHit = true;
    _timeScale = 1;
    _timeScaleTime = 0;
    _flyTurnRate = 1;
    destroyOnHit = false;
    _shakeDelay = 0;
    _shakeAmount = 0;
    _sceneCheckTimer = 0;
    _impactCheckTimer = -1;
    _timeCheckTimer = -1;
    _transUpdateType = NONE_TYPE;
}

}  // namespace fx
