/*
 * Moves, turns and locks one actor and, for the main actor, reports its position to the network
 * layer. Requests such as setMoveState, setPath, setDrift or setHitRecover mostly store state;
 * update then runs the timers, actions, turning and path following, and lateUpdate moves the body
 * by a walking step and then a drift step. Path following feeds walking through _accDir,
 * _moveState and a one-frame speed, so update has to run before lateUpdate in a frame. Hit
 * recovery, facing locks, drift locks and the role and move locks decide which requests get
 * through. initCtrl comes first, since the other set-up methods use its actor, and lateUpdate does
 * nothing until setCharCtrl has provided a body.
 */
#include "control/ActorCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorVo.h"
#include "actor/AnimationCtrl.h"
#include "actor/ModelObject.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/IFightStateMachine.h"
#include "combat/ISkillManager.h"
#include "control/CollisionCtrl.h"
#include "control/IAiManager.h"
#include "control/ManualCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/CharacterController.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/MathUtils.h"
#include "foundation/TimeManager.h"
#include "foundation/TransformUtils.h"
#include "fx/Effect.h"
#include "fx/EffectGenRipple.h"
#include "fx/ICameraCtrl.h"
#include "fx/PostFXHelper.h"
#include "fx/SoundFxManager.h"
#include "scene/AbstractScene.h"
#include "scene/InteractGrassUtils.h"
#include "scene/LevelManager.h"
#include "scene/SceneDataManager.h"
#include "ui/AbstractControlFactory.h"

namespace control {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kBlurCentre{0.5f, 0.5f, 0.0f};

// Animation states the controller asks for.
constexpr int ANIM_KNOCK_END = 1;
constexpr int ANIM_BOOST = 21;
constexpr int ANIM_CHARGE = 24;
constexpr int ANIM_JUMP = 40;
constexpr int ANIM_HIT = 50;
constexpr int ANIM_HIT_KNOCKED = 51;
constexpr int ANIM_RUN_START = 60;
constexpr int ANIM_RUN_STOP = 61;
constexpr int ANIM_LAND = 2040;

// Effects the controller shows.
constexpr int FX_STEP = 900001;
constexpr int FX_WATER_STEP = 10005;
constexpr int FX_DRIFT = 10000112;

// The fight states of riding (mount layer).
constexpr int STATE_RIDING = 301;

// Gives null when there is no control factory, so callers test the result before use.
fx::ICameraCtrl* camera() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

float globalGravity() {
    return data::GameSetting::Instance().gravity;
}

// Position messages leave this controller in mode 1 alone. In other nonzero modes _lastSendPoint
// is still kept current at several places, though the send methods drop the message.
int netMode() {
    return actor::ActorInterpreter::mode();
}

glm::vec3 normalized(glm::vec3 v) {
    return foundation::TransformUtils::normalized(v);
}

// The angle in degrees between two rotations (0 for equal ones).
float angleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from pushing acos out of its range. A dot product of 0.7071 gives about 90
    // degrees, and nearly equal rotations give exactly 0, which calculateAngleSpeed tests for.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

// The normalized linear blend of two rotations, along the shorter way.
glm::quat blend(const glm::quat& a, glm::quat b, float t) {
    // Flipping the sign keeps the rotation but puts both quaternions on the same side, so the
    // blend does not take the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

// The end of a boost's camera and blur, 0.35 s after it began.
void endBoost(const foundation::ObjectArray&) {
    // Uses no controller state, so the delayed call does not depend on the actor that boosted. The
    // camera is looked up again because it may have gone in the meantime.
    if (fx::ICameraCtrl* cam = camera()) cam->restoreFov();
    fx::PostFXHelper::postFXRadioBlur(0.76f, 0.0f, kBlurCentre, 75);
}

}  // namespace

ActorCtrl::ActorCtrl() = default;
ActorCtrl::~ActorCtrl() = default;

// --- set-up ---

void ActorCtrl::initCtrl(actor::Actor* actor) {
    // The actor's speed is stored in thousandths: 4500 becomes 4.5 units per second. A missing
    // actor or missing data gives 0, and a negative speed is raised to 0.
    _actor = actor;
    const int32_t speed = actor && actor->actorVo ? actor->actorVo->speed : 0;
    _maxMoveSpeedValue = std::max(static_cast<float>(speed) / 1000.0f, 0.0f);
    gravity = globalGravity() * gravityMul;
}

// May be called again: the owned input controller is created once and then set up anew with the
// current actor. Call it after initCtrl, because it passes on _actor.
void ActorCtrl::initManual() {
    if (!ownManual_) ownManual_ = std::make_unique<ManualCtrl>();
    ownManual_->initCtrl(_actor);
    manual = ownManual_.get();
}

void ActorCtrl::setCharCtrl(float radius, float height) {
    if (_actor == nullptr) return;
    auto& body = _actor->object().getOrAddBehaviour<engine::CharacterController>();
    _charCtrl = &body;
    changeCharCtrlSize(radius, height, 0);
    body.stepOffset = 0.1f;
    body.slopeLimit = 50;
    body.skinWidth = 0.05f;
}

void ActorCtrl::changeCharCtrlSize(float radius, float height, float centerAdd) {
    engine::CharacterController* body = charCtrl();
    if (body == nullptr) return;
    // Puts the capsule's lowest point 0.06 plus centerAdd above the actor's origin. With height
    // 1.8, radius 0.3 and no addition the centre is at 0.96; a height of at most two radii leaves
    // just a sphere, so the radius takes the place of half the height.
    body->center = kUp * ((height > 2 * radius ? height * 0.5f : radius) + 0.06f + centerAdd);
    body->radius = radius;
    body->height = height;
}

engine::CharacterController* ActorCtrl::charCtrl() const {
    return _charCtrl.get();
}

// Null before initCollitionCtrl and after dispose.
CollisionCtrl* ActorCtrl::collisionCtrl() const {
    engine::Object* probe = _coCtrl.get();
    return probe ? probe->getBehaviour<CollisionCtrl>() : nullptr;
}

// Creates the probe object once; further calls return early until dispose has cleared the
// reference.
void ActorCtrl::initCollitionCtrl() {
    if (_coCtrl.get() != nullptr) return;
    engine::Object& probe = engine::Object::create("RB");
    probe.setLayer(foundation::LayerTypeDefine::get().ROLE);
    probe.addBehaviour<CollisionCtrl>().init(_actor);
    _coCtrl = &probe;
}

// Drops the listeners of both move events and destroys the probe object. The reference is reset
// afterwards, so a second call finds nothing to destroy.
void ActorCtrl::dispose() {
    STOP_MOVE.clear();
    MOVE.clear();
    if (engine::Object* probe = _coCtrl.get()) engine::Object::destroy(probe);
    _coCtrl.reset();
}

// Passes the hit on to the AI that is currently running, if there is one. The result is false in
// every case.
bool ActorCtrl::onHurt() {
    if (_actor != nullptr)
        if (IAiManager* ai = _actor->AiMgr())
            if (IAiBase* current = ai->getCurrentAi()) current->onDamage();
    return false;
}

// --- speed ---

void ActorCtrl::updateMoveSpeed(float speed, bool) {
    _maxMoveSpeedValue = std::max(speed, 0.0f);
}

// Scales the actor's base speed, not the current maximum, so repeated calls do not pile up: base
// 4500 with scale 0.5 gives 2.25 however often it is asked for. It also replaces a speed set by
// updateMoveSpeed.
void ActorCtrl::updateMoveSpeedScale(float scale, bool) {
    const int32_t speed = _actor && _actor->actorVo ? _actor->actorVo->speed : 0;
    _maxMoveSpeedValue = std::max(static_cast<float>(speed) / 1000.0f * scale, 0.0f);
}

// --- move animation values ---

void ActorCtrl::refreshMoveAnim(int count) {
    // The sets lie in idle and move pairs spread evenly over 0 to 1, so 2 * count - 1 steps
    // separate the first clip from the last. Two sets give a step of 1/3: idle 0 and move 1/3 for
    // the first, idle 2/3 and move 1 for the second.
    _moveAnimCount = count;
    _moveAnimIndex = 0;
    // A row without move animations keeps the one-set layout.
    _moveAnimTimeMul = count > 0 ? 1.0f / static_cast<float>(2 * count - 1) : 1.0f;
}

// Indices past the last set are ignored. The last applied state is set again, so a change of set
// shows at once, with a 0.1 s fade, without waiting for the next move or stop.
void ActorCtrl::setMoveAnimIndex(int value) {
    if (value >= _moveAnimCount) return;
    _moveAnimIndex = value;
    setMoveValue(_moveAnimState, 0.1f);
}

float ActorCtrl::moveMixValue(int state) const {
    // State 1 is moving and state 0 is idle; another state gives -1, which setMoveValue takes as
    // nothing to apply.
    if (state == 1) return _moveAnimTimeMul * static_cast<float>(2 * _moveAnimIndex + 1);
    if (state == 0) return _moveAnimTimeMul * static_cast<float>(2 * _moveAnimIndex);
    return -1;
}

actor::AnimationCtrl* ActorCtrl::animCtrl() const {
    actor::QVActorProxy3DComponent* proxy = _actor ? _actor->Proxy3DComponent() : nullptr;
    return proxy ? proxy->AnimCtrl() : nullptr;
}

void ActorCtrl::setMoveValue(int state, float time) {
    // The animation controller blends the idle and move clips of the current set by this
    // value; it comes with the body's first animator.
    actor::AnimationCtrl* animation = animCtrl();
    // Returning here leaves _moveAnimState as it was, so it names the last state that really
    // reached an animation controller.
    if (animation == nullptr) return;
    const float value = moveMixValue(state);
    if (value < 0) return;
    animation->setMixValue(value, time);
    _moveAnimState = state;
}

// In the air the animation state is left alone, so a jump or boost is not replaced by the walk;
// the mix value still changes and is ready for landing.
void ActorCtrl::setMoveAnimation(int state, float time) {
    if (!_inAir && _actor != nullptr) {
        _actor->setAnimState(0);
        _actor->setWalkAnimSpeed(state);
    }
    setMoveValue(state, time);
}

// --- hit recovery ---

void ActorCtrl::setHitRecover(float time, const Locker& locker, bool force, bool resetWalk) {
    // The longer lock wins: with 0.5 s left, another locker's 0.3 s is dropped, while 0.8 s or a
    // forced request takes over. An empty locker extends the time but leaves the earlier owner's
    // name in place.
    if (time >= _hitRecover || force) {
        _hitRecover = time;
        if (!locker.empty()) _hitRecoverLocker = locker;
    } else if (locker == _hitRecoverLocker) {
        _hitRecover = time;  // the owner may shorten its own lock
    }
    // The walk value drops to idle even when the lock request above was refused. A time of 0
    // releases a lock and leaves the animation as it is.
    if (time != 0 && resetWalk) setMoveValue(0, 0.1f);
}

glm::vec3 ActorCtrl::randAround(glm::vec3 point, float dis) const {
    return PathFindingHelper::randAround(point, dis);
}

// --- locks ---

void ActorCtrl::lockRoleActionImm() {
    // No stop message is sent from here. Movement state is cleared once more after the skill
    // interrupt, so the lock begins at rest whatever the interrupt changed.
    stopMove(STOP_ANIM_TYPE_ANIM_VALUE, false, false);
    if (_actor != nullptr) {
        if (_actor->skillMgr) _actor->skillMgr->forceInterrupt();
        _actor->aiActive = false;
    }
    if (manual) manual->setInputEnable(false);
    _moveState = MOVE_STATE_NONE;
    _accDir = glm::vec3(0.0f);
    lockAction = true;
}

// Locks are flags, not counts: one call undoes several earlier locks, and it switches AI and input
// on even if something else had switched them off.
void ActorCtrl::unlockRoleAction() {
    if (_actor != nullptr) _actor->aiActive = true;
    if (manual) manual->setInputEnable(true);
    lockAction = false;
    _moveState = MOVE_STATE_NONE;
}

// Narrower than lockRoleActionImm: the AI stays active and just the movement part of the input is
// disabled, but the running skill is interrupted and queued actions are cleared.
void ActorCtrl::lockMoveActionImm() {
    stopMove(STOP_ANIM_TYPE_ANIM_VALUE, false, false);
    if (_actor != nullptr && _actor->skillMgr) _actor->skillMgr->forceInterrupt();
    if (manual) manual->setMoveInputEnable(false);
    _moveState = MOVE_STATE_NONE;
    _accDir = glm::vec3(0.0f);
    clearAllAction(3, false, "");
    lockMoveAction = true;
}

void ActorCtrl::unlockMoveAction() {
    lockMoveAction = false;
    _moveState = MOVE_STATE_NONE;
    if (manual) manual->setMoveInputEnable(true);
}

// --- rotation ---

void ActorCtrl::setDesRotationDir(glm::vec3 dir, float lockSec, float speed) {
    // moveOneStep asks for a facing on each moving frame with a lock of 0, so this test is what
    // lets a timed facing, such as the one in skillDrift, survive while the actor moves.
    if (lockSec <= 0 && _lockDir > 0) return;  // a timed facing lock blocks untimed requests
    // Set before the direction is checked, so a timed request with a zero direction still holds
    // the facing. A new timed request replaces the running one even if it is shorter.
    _lockDir = lockSec;
    // Height is dropped so that the actor turns about the vertical axis and does not tilt towards
    // a higher or lower target.
    const glm::vec3 flat(dir.x, 0.0f, dir.z);
    if (flat == glm::vec3(0.0f) || _actor == nullptr) return;
    _originHRotate = _actor->transform().rotation();
    // A walker asks along the same direction frame after frame: the same bits give the same
    // rotation. Its direction is its way's point less its position, whose low bits change as
    // it walks; made a unit, the direction mostly comes out the same as the frame before, and
    // the rotation depends on the unit alone.
    if (std::memcmp(&flat, &_lookFlat, sizeof flat) != 0) {
        _lookFlat = flat;
        if (glm::length2(flat) < 1e-12f) {
            // _lookUnit has to match _lookRotation. A zero vector equals no normalized direction,
            // so the next usable direction is forced to compute its own rotation and cannot pick
            // up this one.
            _lookUnit = glm::vec3(0.0f);
            _lookRotation = engine::lookRotation(flat, kUp);
        } else if (const glm::vec3 unit = glm::normalize(flat);
                   std::memcmp(&unit, &_lookUnit, sizeof unit) != 0) {
            _lookUnit = unit;
            _lookRotation = engine::lookRotationOfUnit(unit, kUp);
        }
    }
    _targetHRotate = _lookRotation;
    calculateAngleSpeed(speed);
}

void ActorCtrl::setDesRotationTarget(glm::vec3 target, float lockSec, float speed) {
    setDesRotationDir(target - position(), lockSec, speed);
}

// Takes degrees about the vertical axis and follows the same facing-lock rule as
// setDesRotationDir.
void ActorCtrl::setDesRotationHAngle(float angle, float lockSec, float speed) {
    if (lockSec <= 0 && _lockDir > 0) return;
    _lockDir = lockSec;
    if (_actor == nullptr) return;
    _originHRotate = _actor->transform().rotation();
    _targetHRotate = glm::angleAxis(glm::radians(angle), kUp);
    calculateAngleSpeed(speed);
}

void ActorCtrl::calculateAngleSpeed(float speed) {
    // Sets up the turn from _originHRotate to _targetHRotate, so both must be assigned before the
    // call. Equal rotations cancel a turn in progress.
    const float angle = angleBetween(_originHRotate, _targetHRotate);
    if (angle == 0) {
        _rotationHRate = ROTATE_RATE_NONE;
        return;
    }
    // Speed 0 snaps to the target at once. This bypasses _canUpdateDir, which holds back just the
    // gradual turn in rotateUpdate.
    if (speed == 0) {
        if (_actor != nullptr) _actor->transform().setRotation(_targetHRotate);
        _rotationHRate = ROTATE_RATE_NONE;
        _rotationHSpeed = 0;
        return;
    }
    _rotationHRate = ROTATE_RATE_ZERO;
    // A share of the whole turn per second, not degrees. At speed 1 a 90 degree turn is clamped to
    // 50 and gives 4 per second, while 10 degrees is raised to 12.5 and gives 1 per second, so
    // small turns run slower but do not stall.
    _rotationHSpeed = std::clamp(angle, 12.5f, 50.0f) * speed * 0.08f;
}

// The facing being turned to, which can differ from the actor's present rotation until the turn is
// done.
glm::vec3 ActorCtrl::getTargetHRotateDir() const {
    return _targetHRotate * kForward;
}

void ActorCtrl::rotateUpdate(float deltaTime) {
    if (_rotationHRate != ROTATE_RATE_NONE && _canUpdateDir && _actor != nullptr) {
        // The rate is progress since _originHRotate, so the blend starts from that stored rotation
        // and not from the present one. A walking actor restarts the turn each frame from where it
        // stands, which eases it in. At the end the exact target is set, so no blending error
        // stays behind.
        _rotationHRate += _rotationHSpeed * deltaTime;
        if (_rotationHRate >= ROTATE_RATE_FULL) {
            _actor->transform().setRotation(_targetHRotate);
            _rotationHRate = ROTATE_RATE_NONE;
        } else {
            _actor->transform().setRotation(blend(_originHRotate, _targetHRotate, _rotationHRate));
        }
    }
    // Runs down whether or not a turn is in progress. Going below zero does no harm, as just
    // values above zero count as a lock.
    _lockDir -= deltaTime;
}

// --- move state ---

void ActorCtrl::setMoveState(int state, glm::vec3 dir, bool manualMove) {
    // Repeating a state does nothing, except for MOVE_STATE_MOVE_DIR, whose direction may be new
    // on each call.
    if (state != MOVE_STATE_MOVE_DIR && state == _moveState) return;
    if (manualMove) {
        _manualMoving = state != MOVE_STATE_NONE;
        if (fx::ICameraCtrl* cam = camera()) cam->endSmoothLockTo();
    }
    // Start effects, the MOVE event and the first message belong to the beginning of a movement.
    // Path following calls this each frame with MOVE_STATE_MOVE_DIR, so that state counts as a
    // start just when the actor was at rest.
    if (state != MOVE_STATE_NONE && _lockMoveState <= 0 &&
        (state != MOVE_STATE_MOVE_DIR || _moveState == MOVE_STATE_NONE)) {
        if (detailAnimation && !_inAir && !isHitRecover() && _actor != nullptr) {
            _actor->setAnimState(ANIM_RUN_START);
            mountEffect(FX_STEP, 1.5f);
        }
        // Listeners run before _moveState and _accDir are updated and therefore still see the
        // previous values.
        MOVE.fire(this);
        const int mode = netMode();
        if (isHero() && mode == 1 && !isHitRecover()) {
            sendMoveVector(position(), normalized(dir), 0, mode);
            _lastSendPoint = position();
        }
    }
    // During hit recovery the state is cleared without stopMove, so the path is kept and no stop
    // event or message goes out.
    if (state == MOVE_STATE_NONE && !isHitRecover())
        stopMove(STOP_ANIM_TYPE_ANIM_VALUE, false, true);
    // Must follow stopMove, which zeroes both fields. moveOneStep multiplies _accDir by the speed
    // whatever the state is, so a caller passing MOVE_STATE_NONE should pass a zero direction as
    // well.
    _accDir = dir;
    _moveState = state;
}

void ActorCtrl::stopMove(int animType, bool animImm, bool send) {
    if (_actor != nullptr && _actor->actorVo && _actor->actorVo->type == 1)
        if (fx::ICameraCtrl* cam = camera()) cam->endSmoothLockTo();
    // Fired before the fields are cleared, so listeners can still read the movement and path that
    // are ending.
    STOP_MOVE.fire(this);
    _moveState = MOVE_STATE_NONE;
    _accDir = glm::vec3(0.0f);
    clearPath();
    const float t = animImm ? 0.0f : 0.2f;
    // In hit recovery the animation state belongs to the hit: STOP_ANIM_TYPE_ANIM_VALUE then
    // changes the mix value alone and STOP_ANIM_TYPE_ANIM changes nothing.
    switch (animType) {
        case STOP_ANIM_TYPE_ANIM_VALUE:
            if (isHitRecover()) {
                setMoveValue(0, t);
            } else {
                setMoveAnimation(0, t);
            }
            break;
        case STOP_ANIM_TYPE_ANIM:
            if (!isHitRecover()) setMoveAnimation(0, t);
            break;
        case STOP_ANIM_TYPE_VALUE:
            setMoveValue(0, t);
            break;
        default:
            break;
    }
    // actualSpeedVec still holds the speed of the last body step. With a maximum of 5 the stopping
    // animation needs at least 4.5, so an actor that was already slow simply goes idle.
    if (!_inAir && detailAnimation && !isHitRecover() && _actor != nullptr &&
        glm::length(actualSpeedVec) >= 0.9f * _maxMoveSpeedValue)
        _actor->setAnimState(ANIM_RUN_STOP);
    if (send && isHero()) {
        const int mode = netMode();
        if (mode != 0) {
            sentMoveStop(position(), glm::vec3(0.0f), DIR_CODE_STOP, mode);
            _lastSendPoint = position();
        }
    }
}

// --- air state ---

void ActorCtrl::setJump(float value) {
    // Refused in recovery, during the cooldown, and once jumpLimit jumps were made since landing;
    // a negative limit means no limit. With a limit of 2 the third jump is refused until
    // moveOneStep finds the ground and resets the count.
    if (isHitRecover() || _jumpTimer > 0) return;
    if (_jumpTimes >= jumpLimit && jumpLimit >= 0) return;
    _vSpeed = jumpPower * value;
    if (_actor != nullptr) _actor->setAnimState(ANIM_JUMP);
    _inAir = true;
    _jumpTimes += 1;
    _jumpTimer = jumpCD;
}

void ActorCtrl::setBoost(float value) {
    // Works in the air alone. The recovery and the locked drift set below both last 0.5 s, so the
    // actor cannot jump again and other drifts are refused while it runs; value is the distance
    // covered.
    if (!_inAir || isHitRecover() || _actor == nullptr) return;
    if (isHero()) {
        if (fx::ICameraCtrl* cam = camera()) cam->addFov(-7, 15);
        fx::PostFXHelper::postFXRadioBlur(0.35f, 0.3f, kBlurCentre, 75);
        foundation::TimeManager::delayCall(0.35f, &endBoost);
    }
    _actor->setAnimState(ANIM_BOOST);
    setHitRecover(0.5f, HR_JUMP);
    setDrift(_actor->transform().forward(), value, 0.5f, 2, false, true);
}

void ActorCtrl::setForce(float power, glm::vec3 dir, float vPower) {
    // The horizontal values hold until the next moveOneStep, which computes them anew from
    // _accDir. The power is capped at the actor's maximum speed.
    _currentMoveDir = normalized(dir);
    _currentSpeedValue = std::min(power, _maxMoveSpeedValue);
    actualSpeedVec = _currentMoveDir * _currentSpeedValue;
    _vSpeed = vPower;
}

// --- per-frame steps ---

void ActorCtrl::update(float deltaTime) {
    _comboTimer -= deltaTime;
    _jumpTimer -= deltaTime;
    if (_seekTimer > 0) _seekTimer -= deltaTime;
    if (_hitRecover > 0) {
        _hitRecover -= deltaTime;
        // The owner's name goes with the lock, so an earlier owner cannot later pass as the holder
        // of a lock that has run out.
        if (_hitRecover <= 0) _hitRecoverLocker = Locker();
    }
    if (_knockTimer > 0) {
        _knockTimer -= deltaTime;
        // The check keeps an actor that died while knocked down from playing the get-up animation.
        if (_knockTimer <= 0 && isAlive()) _actor->setAnimState(ANIM_KNOCK_END);
    }
    onKeyTime(deltaTime);
    // The hero's keyboard is polled once a frame, before its actions step.
    if (ownManual_ && manual == ownManual_.get() && isHero()) ownManual_->inputCheck();
    // Actions step before turning and path following, so a facing or path set by an action takes
    // effect in the same frame.
    updateBufferedAction();
    doAction(deltaTime);
    rotateUpdate(deltaTime);
    pathMovement(deltaTime);
}

void ActorCtrl::lateUpdate(float deltaTime) {
    if (charCtrl() == nullptr) return;
    // Walking comes first because driftMove heads for an absolute point on its line. It thereby
    // corrects whatever the walking step and gravity did to the position, instead of adding to it.
    moveOneStep(deltaTime);
    driftMove(deltaTime);
}

void ActorCtrl::onKeyTime(float deltaTime) {
    if (isHero() && data::GameSetting::Instance().sceneInteract) checkFootPrint(deltaTime);
}

void ActorCtrl::moveOneStep(float deltaTime) {
    engine::CharacterController* body = charCtrl();
    if (body == nullptr || _actor == nullptr) return;
    float speed = 0;
    // On the ground, recovery blocks turning, the walk animation and speed. In the air the first
    // two go on and just the speed is set to 0.
    if (!(isHitRecover() && !_inAir)) {
        if (_moveState != MOVE_STATE_NONE) {
            setDesRotationTarget(position() + _accDir, 0, DEFAULT_ROTATE_SPEED);
            setMoveAnimation(1, 0.1f);
        }
        speed = _maxMoveSpeedValue;
        if (isHitRecover()) {
            speed = 0;  // recovering in the air
        } else if (_nextSpeedValue >= 0) {
            speed = _nextSpeedValue;
            // Used for a single frame. Left in place, the shortened last step before a path point
            // would slow the whole next stretch.
            _nextSpeedValue = -1;
        }
    }
    _currentSpeedValue = speed;
    // The speed is the full maximum even at rest; it is the zero _accDir that keeps a stopped
    // actor in place.
    actualSpeedVec = _accDir * speed;
    _currentMoveDir = normalized(actualSpeedVec);

    // The vertical speed is kept but never moves the body: the fall is the global gravity.
    const glm::vec3 motion =
        actualSpeedVec * deltaTime + glm::vec3(0.0f, -globalGravity(), 0.0f) * deltaTime;
    // Gravity makes this nonzero for a standing actor too, so the body is pressed down and the
    // isGrounded check below has a fresh move to go by.
    if (motion != glm::vec3(0.0f) && body->enabled()) body->Move(motion);

    if (_actor->isMain && manual && !isPathMove) manual->onHitCollider();

    if (_gravityTimer > 0) {
        _gravityTimer -= deltaTime;
        if (_gravityTimer <= 0) gravity = globalGravity() * gravityMul;
    }
    if (body->isGrounded()) {
        if (_inAir) {
            // Until the next step stopMove sees half the speed, which is below its 0.9 threshold,
            // so a stop right after landing does not replace the landing animation with the
            // stopping one.
            actualSpeedVec *= 0.5f;
            _actor->setAnimState(ANIM_LAND);
            _jumpTimes = 0;
        }
        _vSpeed = 0;
        _inAir = false;
    } else {
        _vSpeed -= gravity * deltaTime;
    }

    if (_actor->getRootMotion()) {
        actor::ModelObject* model = _actor->MetaModelObject();
        if (engine::Object* node = model ? model->getModel() : nullptr) {
            // Animation has carried the model away from the actor. The body makes up that offset
            // and the model goes back to the actor's origin; without the reset the same offset
            // would be added again next frame.
            const glm::vec3 offset = node->transform().position() - position();
            if (body->enabled()) body->Move(offset);
            model->setModelPos(glm::vec3(0.0f));
        }
    }

    if (isHero()) {
        const int mode = netMode();
        if (mode != 0 && !lockAction) {
            _actionMoveSendTimer += deltaTime;
            if (_actionMoveSendTimer > actionMoveInterval) {
                // The timer restarts even when the actor has moved too little to report.
                // _lastSendPoint stays put in that case, so slow movement adds up until it exceeds
                // actionMoveLength.
                _actionMoveSendTimer = 0;
                const glm::vec3 now = position();
                if (mode == 1 && glm::distance(now, _lastSendPoint) > actionMoveLength) {
                    sendMoveVector(now, normalized(now - _lastSendPoint), 0, mode);
                    _lastSendPoint = now;
                }
            }
        }
    }

    if (_lockMoveState > 0) {
        _lockMoveState -= deltaTime;
        // The movement state ends without stopMove, so no stop event, animation or message comes
        // from here.
        if (_lockMoveState <= 0) _moveState = MOVE_STATE_NONE;
    }
}

// --- paths ---

void ActorCtrl::goToPosition(glm::vec3 dest) {
    // Both the controller and the scene must allow path seeking; otherwise the actor walks
    // straight to dest as a one-point path. If the search fails, the method returns and the
    // current path stays in force.
    if (isSeekPath && scene::SceneDataManager::statics().isSeekPath) {
        if (!PathFindingHelper::seekPath(position(), PathFindingHelper::getRealPos(dest, kDown),
                                         _seekCorners, -1, 7.0f))
            return;
    } else {
        _seekCorners.assign(1, dest);
    }
    setPath(_seekCorners, _seekCorners.size() > 1 ? 1 : 0, true);
}

void ActorCtrl::setPath(const std::vector<glm::vec3>& path, int index, bool endAnim) {
    // Assigning a vector from its own elements is not allowed, so passing _path itself skips the
    // copy and just restarts it at the given index.
    if (&path != &_path) _path.assign(path.begin(), path.end());
    // The same index may now stand for another point, so the cached index must not match in
    // pathGround.
    _pathGroundIndex = -1;
    isPathMove = true;
    _pathIndex = index;
    _pathEndAnim = endAnim;
    if (cameraFollowsPath() && index >= 0 && index < static_cast<int>(_path.size()))
        if (fx::ICameraCtrl* cam = camera())
            cam->setSmoothLockTo(PathFindingHelper::getRealPos(_path[index], kDown));
}

void ActorCtrl::clearPath() {
    isPathMove = false;
    _path.clear();
    _pathIndex = 0;
    _pathGroundIndex = -1;
}

// Steers towards the current point and writes what moveOneStep will use. With 0.15 left, speed 5
// and a 0.05 s frame, a full step would be 0.25, so the next speed becomes 3 and the step covers
// exactly 0.15. The speed compared is the one from the last body step.
void ActorCtrl::pathMovement(float deltaTime) {
    if (isHitRecover() || !isPathMove || _pathIndex < 0 ||
        _pathIndex >= static_cast<int>(_path.size()))
        return;
    const glm::vec3 target = pathGround();
    const glm::vec3 offset = target - position();
    const float length = glm::length(offset);
    // Closer than 0.1 counts as arrived. This also keeps the division by length further down away
    // from zero.
    if (length < 0.1f) {
        _pathIndex += 1;
        if (_pathIndex >= static_cast<int>(_path.size())) {
            stopMove(_pathEndAnim ? STOP_ANIM_TYPE_ANIM_VALUE : STOP_ANIM_TYPE_NONE, false, true);
        } else if (cameraFollowsPath()) {
            if (fx::ICameraCtrl* cam = camera())
                cam->setSmoothLockTo(PathFindingHelper::getRealPos(_path[_pathIndex], kDown));
        }
        // The target is used up, and stopMove may just have emptied the path, so steering waits
        // for the next frame.
        return;
    }
    // No overshoot: the last step before the point covers exactly what is left.
    if (deltaTime > 0 && length < _currentSpeedValue * deltaTime)
        _nextSpeedValue = length / deltaTime;
    setMoveState(MOVE_STATE_MOVE_DIR, offset / length, false);
}

glm::vec3 ActorCtrl::pathGround() {
    // The ground under a point changes only with the scene layer: the ground point is cast
    // again only for another point, or once something on that layer has changed.
    const std::uint64_t stamp = engine::PhysicsScene::current().layersStamp(
        foundation::LayerTable::bit(foundation::LayerTypeDefine::get().SCENE));
    // The path's points lie apart from the controller: for the index last asked for, on the
    // same path, the point is the one the ground was cast for and is not read again.
    if (_pathGroundKnown && stamp == _pathGroundStamp && _pathGroundIndex == _pathIndex)
        return _pathGround;
    // The index must be valid, which pathMovement checks beforehand. A new order to the same point
    // lands here because setPath cleared the index, but the comparison below still spares the ray
    // cast if the scene layer is unchanged.
    const glm::vec3 point = _path[static_cast<std::size_t>(_pathIndex)];
    _pathGroundIndex = _pathIndex;
    if (!_pathGroundKnown || stamp != _pathGroundStamp || point != _pathGroundOf) {
        _pathGround = PathFindingHelper::getRealPos(point, kDown);
        _pathGroundOf = point;
        _pathGroundStamp = stamp;
        _pathGroundKnown = true;
    }
    return _pathGround;
}

// True for the main actor alone, when the camera mode is not 1 and the loaded level has
// cam_rotation 1. Without a loaded scene it is false.
bool ActorCtrl::cameraFollowsPath() const {
    if (!isHero() || data::GameSetting::Instance().CameraMode == 1) return false;
    const scene::AbstractScene* level = scene::LevelManager::existingScene();
    return level != nullptr && level->sceneData && level->sceneData->cam_rotation == 1;
}

// --- drift and knock-back ---

void ActorCtrl::setDrift(glm::vec3 pos, float time, float actPow, bool immediate, bool lockMove) {
    // The drift stays level, so the target's height is ignored. A target straight above, below or
    // at the actor gives a zero direction instead of a division by zero.
    glm::vec3 flat = pos - position();
    flat.y = 0;
    const float distance = glm::length(flat);
    setDrift(distance > 0 ? flat / distance : glm::vec3(0.0f), distance, time, actPow, immediate,
             lockMove);
}

void ActorCtrl::setDrift(glm::vec3 dir, float distance, float time, float actPow, bool immediate,
                         bool lockMove) {
    // A locked drift refuses new ones until driftMove finishes it or cancelDrift releases it; an
    // unlocked drift is simply replaced.
    if (_driftLock) return;
    _driftLock = lockMove;
    const glm::vec3 start = position();
    const glm::vec3 end = start + dir * distance;
    const int mode = netMode();
    if (immediate) {
        moveBy(end - start);
        if (isHero() && mode != 0) _lastSendPoint = position();
    } else {
        // The start, direction and length are fixed here, and driftMove works out each position
        // from them and the time left.
        _driftPosOri = start;
        _driftDir = normalized(end - start);
        _driftDistance = glm::length(end - start);
        _driftTime = time;
        _driftTimer = time;
        _driftPow = actPow;
    }
    if (isHero() && mode == 1) {
        // The end point is reported at the start of the drift, not on arrival. _lastSendPoint is
        // then renewed so that the periodic check does not count the drift as walking.
        sendMoveVector(end, dir, DIR_CODE_CORRECTION, mode);
        _lastSendPoint = position();
    }
}

// Leaves the actor where it is and does not run the drift callback.
void ActorCtrl::cancelDrift() {
    _driftLock = false;
    _driftTimer = 0;
}

void ActorCtrl::skillDrift(glm::vec3 dir, float distance, float time, float actPow, bool immediate,
                           std::function<void()> callback) {
    // Replaces a callback still waiting from an earlier drift; passing null clears it.
    _driftCallback = std::move(callback);
    // A negative distance slides backwards over its length in the same time.
    const float sign = distance < 0 ? -1.0f : 1.0f;
    setDrift(dir * sign, std::abs(distance), time, actPow, immediate, false);
}

void ActorCtrl::skillDrift(glm::vec3 targetPos, float time, float pow) {
    if (_actor == nullptr) return;
    // A riding actor is taken off its mount before the charge starts.
    if (combat::IFightStateMachine* states = _actor->StateMachineComponent())
        if (states->IsState(STATE_RIDING))
            states->ChangeState(combat::IFightStateMachine::MOUNT_OFF, 0);
    // Has to come before the charge animation, because stopping sets the idle state and would
    // overwrite it. The facing and the recovery then hold for the whole slide, and a time of 0
    // moves the actor at once.
    stopMove(STOP_ANIM_TYPE_ANIM_VALUE, false, false);
    _actor->setAnimState(ANIM_CHARGE);
    setDesRotationTarget(targetPos, time, DEFAULT_ROTATE_SPEED);
    setHitRecover(time, HR_JUMP);
    const glm::vec3 from = position();
    const float distance = glm::distance(targetPos, from);
    showDriftEffect(FX_DRIFT, time + 0.5f, glm::vec3(0.0f));
    skillDrift(normalized({targetPos.x - from.x, 0.0f, targetPos.z - from.z}), distance, time, pow,
               time == 0, nullptr);
}

void ActorCtrl::showDriftEffect(int effectId, float time, glm::vec3 offset) {
    if (_actor == nullptr) return;
    const bool detail = _actor->isMain || data::GameSetting::Instance().otherEffectDetail;
    if (fx::Effect* effect = fx::Effect::getEffect(effectId, time, 0, true, detail, false))
        effect->mountEffect(_actor, true, true, offset);
}

void ActorCtrl::hitBack(glm::vec3 dir, float distance, float time, float actPow) {
    // Written as a negation so that a distance that is not a number is refused along with zero and
    // negative ones.
    if (_actor == nullptr || !_actor->canHitBack || !(distance > 0)) return;
    // A time above 0.1 s is taken as given. Otherwise the slide lasts 0.1 s, or less if
    // HIT_BACK_SPEED covers the distance sooner.
    float duration = 0.1f;
    if (time > 0.1f) {
        duration = time;
    } else if (distance / HIT_BACK_SPEED < 0.1f) {
        duration = distance / HIT_BACK_SPEED;
    }
    setDrift(dir, distance, duration, actPow, false, false);
}

void ActorCtrl::hitBack(glm::vec3 pos, float time, float actPow) {
    if (_actor == nullptr || !_actor->canHitBack) return;
    const glm::vec3 at = position();
    const float d = glm::distance(glm::vec3(at.x, 0.0f, at.z), pos);
    if (!(d > 0)) return;
    // Here time is an upper limit. The slide takes as long as HIT_BACK_SPEED needs, with a floor
    // of 0.02 s, but a smaller time still wins: 0.01 gives 0.01.
    const float duration = std::min(std::max(d / HIT_BACK_SPEED, 0.02f), time);
    setDrift(pos, duration, actPow, false, false);
}

void ActorCtrl::hitResponse(bool inter, int type, glm::vec3 dir, float HRTime) {
    if (_actor == nullptr || _actor->isDead) return;
    if (inter) {
        if (_actor->skillMgr) _actor->skillMgr->forceInterrupt();
        stopMove(STOP_ANIM_TYPE_VALUE, false, false);
    }
    const actor::ActorVo* vo = _actor->actorVo.get();
    if (type == 0) {
        // A hit on an actor already knocked down restarts its second on the ground and replaces
        // the caller's recovery time with 0.5 s.
        if (_knockTimer > 0) {
            _actor->setAnimState(ANIM_HIT_KNOCKED);
            _knockTimer = 1;
            HRTime = 0.5f;
        } else if (actor::AnimationCtrl* animation = animCtrl();
                   animation != nullptr && animation->canDoHitAct() && !_actor->onMount &&
                   vo != nullptr && vo->type == 2 && !vo->isBoss) {
            // The flash below comes with each such hit, while the flinch plays in about 70% of
            // them. Both are limited to unmounted, non-boss actors of type 2 whose animation
            // allows it.
            if (foundation::MathUtils::getChance(0.7f)) _actor->setAnimState(ANIM_HIT);
            _actor->setFlashFade(1, hitColor, 1);
        }
    } else if (type > 0) {
        // Starts the knock-down; update plays the get-up animation when this second has run out.
        _knockTimer = 1;
        HRTime = 0.5f;
    }
    if (vo != nullptr && vo->tplRes && !vo->tplRes->hit_sound.empty())
        fx::SoundFxManager::doPlaySound("NPC_sound/" + vo->tplRes->hit_sound, false,
                                        fx::SoundFxManager::AUDIO_CHANNEL_FX, &_actor->object(),
                                        "");
    // Not forced, so a longer recovery held by another locker stays in place.
    if (HRTime > 0) setHitRecover(HRTime, HR_HITBACK, false, true);
}

void ActorCtrl::driftMove(float deltaTime) {
    if (_driftTimer <= 0) return;
    _driftTimer -= deltaTime;
    engine::CharacterController* body = charCtrl();
    const int mode = netMode();
    if (_driftTimer <= 0) {
        // Released before the callback runs, so the callback can start another drift, even a
        // locked one.
        _driftLock = false;
        const glm::vec3 end = _driftPosOri + _driftDir * _driftDistance;
        if (body == nullptr) {
            placeAt(end);
        } else if (body->enabled()) {
            const float remaining = glm::distance(end, position());
            // The last correction is capped at 0.5. A body stopped by an obstacle 3 units short
            // moves at most that much further instead of making up the whole distance in one
            // frame.
            if (remaining > 0.1f) body->Move(_driftDir * std::min(remaining, 0.5f));
        }
        _driftPosOri = position();
        if (isHero() && mode != 0) _lastSendPoint = position();
        // The callback belongs to the drift that ends here: a later drift does not run it.
        if (_driftCallback) {
            // Moved out and cleared before the call, so the callback can store a new one through
            // skillDrift without it being wiped afterwards.
            std::function<void()> callback = std::move(_driftCallback);
            _driftCallback = nullptr;
            callback();
        }
    } else if (_driftTimer <= _driftTime) {
        _vSpeed = 0;
        // Progress runs from 0 to 1 and the power shapes it. For a drift of 4 units over 0.5 s
        // with power 2, half the time gives 0.25, or 1 unit, and 0.1 s before the end gives 0.64,
        // or 2.56 units. Powers above 1 start slowly and end fast.
        const float k = std::pow(1.0f - _driftTimer / _driftTime, _driftPow);
        const glm::vec3 wanted = _driftPosOri + _driftDir * (_driftDistance * k);
        moveBy(wanted - position());
        if (isHero() && mode != 0) _lastSendPoint = position();
    }
}

void ActorCtrl::checkFootPrint(float deltaTime) {
    // Keeps counting down while the actor stands, so the first step after a rest leaves its mark
    // at once; after that one follows at most every 0.3 s.
    _footPrintTimer -= deltaTime;
    if (_footPrintTimer > 0 || _moveState == MOVE_STATE_NONE || _actor == nullptr) return;
    _footPrintTimer = 0.3f;
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::raycastAll(position() + kUp * 5.0f, kDown, 10.0f,
                                    foundation::LayerTypeDefine::get().sceneInteractLayerMask);
    // Starts beyond the ray's length of 10, so the first surface found qualifies. Just ordinary
    // surfaces lower it: water and grass do not hide what comes later in the loop, but water
    // farther away than a surface already found is skipped.
    float best = 20;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        engine::Object* object = it->object();
        if (object == nullptr) continue;
        if (object->tag() == "Water") {
            if (it->distance <= best) {
                if (auto* ripple = object->getBehaviour<fx::EffectGenRipple>())
                    ripple->setDrop(it->point);
                mountEffect(FX_WATER_STEP, 1);
            }
        } else if (object->tag() == "Grass") {
            if (data::GameSetting::Instance().GraphicLevel == 3)
                if (auto* grass = object->getBehaviour<scene::InteractGrassUtils>())
                    grass->addForce(it->point, _actor->onMount ? 2.0f : 1.0f, 1, 4.0f);
        } else if (it->distance <= best) {
            best = it->distance;
            mountEffect(FX_STEP, 1.5f);
        }
    }
}

// --- movement messages ---

void ActorCtrl::sendMoveVector(glm::vec3 pos, glm::vec3 dir, float code, int mode) {
    // Sends the actor's present position together with pos. They are the same while walking, but
    // differ for a drift, where pos is the end point.
    if (mode != 1) return;
    actor::ActorInterpreter::sendMoveVector2(position(), pos, dir, code);
}

void ActorCtrl::sentMoveStop(glm::vec3 pos, glm::vec3 dir, float code, int mode) {
    if (mode != 1) return;
    actor::ActorInterpreter::sendMoveStop(position(), pos, dir, code);
}

// Makes the present position the new starting point for the periodic distance check, so a
// relocation is not reported as walking.
void ActorCtrl::resetSendSync() {
    _lastSendPoint = position();
}

void ActorCtrl::setSerPosition(float x, float y) {
    if (netMode() != 1 || _actor == nullptr) return;
    _lastSendPoint = position();
    const glm::vec3 from = position();
    // The second coordinate is the world's z, and the present height is kept. The actor is placed
    // directly, without the collision handling that moveBy gets from the body.
    placeAt({x, from.y, y});
    _originHRotate = _actor->transform().rotation();
    const glm::vec3 moved(x - from.x, 0.0f, y - from.z);
    if (moved != glm::vec3(0.0f)) _targetHRotate = engine::lookRotation(moved, kUp);
}

// True means the position was accepted and nothing was changed, which includes other modes and a
// missing actor. False means the actor has already been moved to a corrected point and a
// correction was sent.
bool ActorCtrl::CheckSetSerPosition(float x, float y) {
    const int mode = netMode();
    if (mode != 1 || _actor == nullptr) return true;
    const auto& layers = foundation::LayerTypeDefine::get();
    const std::int32_t mask = layers.wallLayerMask | foundation::LayerTable::bit(layers.SCENE);
    const glm::vec3 from = position() + kUp * 0.2f;
    engine::RaycastHit hit;
    glm::vec3 point;
    // First looks for an obstacle on the level line to the target, 0.2 above the actor's origin,
    // and stops at it. If the way is clear, a vertical line through the target finds the surface
    // there.
    if (engine::Physics::linecast(from, {x, from.y, y}, hit, mask)) {
        point = hit.point;
    } else if (engine::Physics::linecast({x, -1000.0f, y}, {x, 1000.0f, y}, hit, mask)) {
        point = hit.point;
    } else {
        return true;
    }
    moveBy(point - position());
    sendMoveVector(point, glm::vec3(0.0f), DIR_CODE_CORRECTION, mode);
    _lastSendPoint = position();
    return false;
}

// --- helpers ---

void ActorCtrl::moveBy(glm::vec3 offset) {
    // With a body the move goes through its collision handling, and a disabled body does not move
    // at all. The direct placement is for actors without a body.
    if (engine::CharacterController* body = charCtrl()) {
        if (body->enabled()) body->Move(offset);
    } else {
        placeAt(position() + offset);
    }
}

void ActorCtrl::placeAt(glm::vec3 at) {
    if (_actor != nullptr) _actor->transform().setPosition(at);
}

// Gives the origin when there is no actor, so callers for which that matters check _actor first.
glm::vec3 ActorCtrl::position() const {
    return _actor != nullptr ? _actor->transform().position() : glm::vec3(0.0f);
}

bool ActorCtrl::isHero() const {
    return _actor != nullptr && _actor->isMain;
}

bool ActorCtrl::isAlive() const {
    return _actor != nullptr && !_actor->isDead;
}

void ActorCtrl::mountEffect(int effectId, float time) {
    if (fx::Effect* effect = fx::Effect::getEffect(effectId, time, 0, true, true, false))
        effect->mountEffect(_actor, "");
}

}  // namespace control
