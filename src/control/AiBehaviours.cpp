/*
 * Runs the behaviour of monsters, NPCs, collection points, patrols and partners. Monsters and
 * patrols count a timer down in update() and hand the next step to the actor's ActorCtrl when it
 * runs out, while a partner compares its place with its master's. NPCs and collection points have
 * no update of their own; they act in response(), when the hero has reached them, and pass the
 * news to the scripts. startfocus() and endFocus() are static and belong together: the second
 * undoes what the first hid, locked and moved.
 */
#include "control/AiBehaviours.h"

#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorVo.h"
#include "actor/ModelObject.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/ISkillManager.h"
#include "combat/SkillVo.h"
#include "control/ActorCtrl.h"
#include "control/AiManager.h"
#include "data/GameSetting.h"
#include "engine/CharacterController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/StringUtils.h"
#include "foundation/TransformHelper.h"
#include "fx/CameraCtrl.h"
#include "fx/Effect.h"
#include "net/QVGameContext.h"
#include "scene/Scene_HideAllActor_AE.h"
#include "script/CSHelper.h"

namespace control {

namespace {

ActorCtrl* ctrlOf(actor::Actor* actor) {
    return actor ? dynamic_cast<ActorCtrl*>(actor->ActCtrl) : nullptr;
}

// The upper bound is left out: randomInt(-5, 5) gives -5 to 4, and randomInt(0, size) is a valid
// index for a list that is not empty.
int randomInt(int min, int maxExclusive) {
    return engine::Random::shared().range(min, maxExclusive);
}

void playState(actor::Actor* actor, int state) {
    if (actor == nullptr) return;
    if (actor::QVActorProxy3DComponent* proxy = actor->Proxy3DComponent())
        proxy->setAnimState(actor->isDead, state);
}

void walkTo(actor::Actor* actor, glm::vec3 dest) {
    if (ActorCtrl* c = ctrlOf(actor)) c->addWalkAction(dest, 0.3f, -1);
}

// Sets the actor down at once, its character body with it.
void place(actor::Actor& actor, glm::vec3 at) {
    actor.transform().setPosition(at);
    if (auto* body = actor.object().getBehaviour<engine::CharacterController>()) body->teleport(at);
}

void hideAllActors(bool value) {
    scene::Scene_HideAllActor_AE event;
    event.value = value;
    event.hideUI = false;
    net::QVGameContext::Instance()->lookupActionEvent(event);
}

ActorCtrl* heroCtrl() {
    actor::AbstractActor* hero = actor::ActorHelper::getMainHero();
    return hero ? dynamic_cast<ActorCtrl*>(hero->ActCtrl) : nullptr;
}

// An angle difference brought into -180..180 degrees.
float wrapDegrees(float d) {
    // Whole turns come off first, then one more turn at most: 730 becomes 10, 350 becomes -10 and
    // -200 becomes 160.
    d -= 360.0f * std::trunc(d / 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

// --- monsters ---

void AiAttack::start() {
    AiBase::start();
    // Time spent in the born state, during which a lock target is ignored.
    _stateTimer = 4;
    _state = STATE_BORN;
}

// The zeroed timer lets the new state act on its next update instead of waiting out the old
// state's time.
void AiAttack::changeState(int state) {
    _state = state;
    _stateTimer = 0;
}

// Wandering lasts until a target is locked, then attack and invade alternate, depending on whether
// getCanUseSkill() finds a skill. Losing the lock leads from both back to wandering, after the
// queued actions are cleared.
void AiAttack::update(float deltaTime) {
    _stateTimer -= deltaTime;
    ActorCtrl* c = ctrlOf(_actor);
    actor::Actor* locked = c ? c->getLockTarget() : nullptr;
    AiManager* ai = AiManager::of(_actor);
    switch (_state) {
        case STATE_BORN:
            if (_stateTimer <= 0) changeState(STATE_WANDER);
            break;
        case STATE_WANDER:
            // Every five seconds a new stroll, measured from where the monster stands now and not
            // from a fixed centre, so it can drift away from its start.
            if (_stateTimer <= 0 && _actor) {
                _stateTimer = 5;
                walkTo(_actor, _actor->transform().position() +
                                   glm::vec3(randomInt(-5, 5), 0, randomInt(-5, 5)));
            }
            if (locked) changeState(STATE_ATTACK);
            break;
        case STATE_ATTACK: {
            if (locked == nullptr) {
                clearAllBhv();
                changeState(STATE_WANDER);
                break;
            }
            // Waits out the pause after the last skill and any hit recovery without leaving the
            // state.
            if (_stateTimer > 0 || (c && c->isHitRecover())) break;
            if (combat::SkillVo* skill = getCanUseSkill()) {
                _stateTimer = 2;
                if (ai) ai->attackTargetBySkill(locked, skill, 0.25f);
            } else {
                changeState(STATE_INVADE);
            }
            break;
        }
        case STATE_INVADE:
            if (_stateTimer <= 0) _stateTimer = 3;
            if (locked == nullptr) {
                clearAllBhv();
                changeState(STATE_WANDER);
            } else if (getCanUseSkill() != nullptr) {
                changeState(STATE_ATTACK);
            }
            break;
        default:
            break;
    }
}

// --- NPCs ---

void AiNPC::response(actor::Actor* target) {
    // The scripts hear of the arrival first, with 0 as template id if there is no template; the
    // animation and the turn to the visitor follow.
    if (_actor == nullptr || !_actor->actorVo) return;
    const auto& vo = *_actor->actorVo;
    const int64_t tplId = vo.tplMonster ? vo.tplMonster->id : 0;
    script::CSHelper::BrocastEvent2Lua(
        "Arrive_NPC",
        script::ScriptArgs{script::ScriptValue{tplId}, script::ScriptValue{vo.instId}});
    if (vo.tplMonster && !vo.tplMonster->idle_anim.empty())
        showContactAnim(vo.tplMonster->idle_anim);
    if (target)
        if (ActorCtrl* c = ctrlOf(_actor))
            c->setDesRotationTarget(target->transform().position(), 0.1f, 6);
}

void AiNPC::showContactAnim(const std::string& text) {
    const auto pieces =
        foundation::StringUtils::splitToStr(text, foundation::StringUtils::SEP_semicolon);
    if (pieces.empty()) return;
    const std::string& chosen =
        pieces[static_cast<std::size_t>(randomInt(0, static_cast<int>(pieces.size())))];
    int32_t state = 0;
    // The whole piece has to be a number: "12" plays state 12, while "12a", " 12" or an empty
    // piece plays nothing.
    const auto [end, ec] = std::from_chars(chosen.data(), chosen.data() + chosen.size(), state);
    if (ec != std::errc() || end != chosen.data() + chosen.size()) return;
    playState(_actor, state);
}

void AiNPC::startfocus(int32_t npcRefId) {
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    actor::Actor* npc = aoi ? aoi->findNpcByRefId(npcRefId) : nullptr;
    if (npc == nullptr) {
        engine::Log::error("startfocus: no NPC of reference id {}", npcRefId);
        return;
    }
    // Hiding and locking come before the camera is looked up, so endFocus() is needed afterwards
    // even if there is no camera.
    hideAllActors(true);
    if (ActorCtrl* c = heroCtrl()) c->lockRoleActionImm();
    fx::CameraCtrl* camera = fx::CameraCtrl::inst();
    if (camera == nullptr) return;
    glm::vec3 offset(0, 1.5f, 0);
    float distance = 2, pitch = 15;
    float yaw = foundation::TransformHelper::getAngleFromToAxixsY(-npc->transform().forward());
    const auto& tpl = npc->actorVo ? npc->actorVo->tplMonster : nullptr;
    // The numbers replace the defaults as far as the list reaches: "0,1,0,3" sets the offset to
    // (0, 1, 0) and the distance to 3, while the pitch stays 15.
    if (tpl && !tpl->drama_camera.empty()) {
        const auto v = foundation::StringUtils::splitToFloat(tpl->drama_camera,
                                                             foundation::StringUtils::SEP_comma);
        if (v.size() > 2) offset = glm::vec3(v[0], v[1], v[2]);
        if (v.size() > 3) distance = v[3];
        if (v.size() > 4) {
            pitch = v[4];
            yaw += v[4];
        }
    }
    camera->focusPos(true, false, npc->transform().position());
    camera->Distance(distance);
    camera->targetOffset = offset;
    // Adding the wrapped difference turns the short way: from 350 to a yaw of 10, -340 becomes 20
    // and the angle ends at 370.
    camera->horAngle += wrapDegrees(yaw - camera->horAngle);
    camera->Angle(pitch);
    camera->setParamsImm();
    camera->Distance(distance);
}

// Frees the hero while the camera and the hidden actors stay as startfocus() left them.
void AiNPC::tmpUnlock() {
    if (ActorCtrl* c = heroCtrl()) c->unlockRoleAction();
}

void AiNPC::endFocus() {
    if (ActorCtrl* c = heroCtrl()) c->unlockRoleAction();
    if (fx::CameraCtrl* camera = fx::CameraCtrl::inst()) {
        camera->focusPos(false, false, glm::vec3(0.0f));
        camera->restoreDis();
        camera->restoreAngle();
        camera->restoreOffset();
    }
    hideAllActors(false);
}

// --- collection points ---

void AiCollect::response(actor::Actor* target) {
    if (target == nullptr || !target->isMain || _actor == nullptr || !_actor->actorVo) return;
    // The hero is stopped before the scripts hear of the arrival, so what they start does not
    // begin on a walking hero.
    if (ActorCtrl* c = ctrlOf(target)) c->stopMove(ActorCtrl::STOP_ANIM_TYPE_NONE, false, true);
    if (auto* fsm =
            dynamic_cast<combat::FightStateMachineComponent*>(target->StateMachineComponent()))
        fsm->ChangeState(101, 0);
    const auto& vo = *_actor->actorVo;
    script::CSHelper::BrocastEvent2Lua(
        "Arrive_Collect",
        script::ScriptArgs{script::ScriptValue{static_cast<double>(vo.long_id)},
                           script::ScriptValue{int64_t{vo.tplMonster ? vo.tplMonster->id : 0}}});
}

// --- patrols ---

void AiPatrol::start() {
    AiBase::start();
    _stateTimer = 4;
    if (_actor) patrolPoint = _actor->transform().position();
}

// Points are added to the list, so a second call lengthens the route. "3,5;8,2" gives (3, 0, 5)
// and (8, 0, 2); a piece with fewer than two numbers is dropped.
void AiPatrol::setData(const std::string& data) {
    for (const std::string& piece :
         foundation::StringUtils::splitToStr(data, foundation::StringUtils::SEP_semicolon)) {
        const auto xz =
            foundation::StringUtils::splitToFloat(piece, foundation::StringUtils::SEP_comma);
        if (xz.size() >= 2) patrolList.emplace_back(xz[0], 0, xz[1]);
    }
}

// A walk is left alone until it ends or has lasted 15 seconds. Three random walks are followed by
// one to the next route point, which becomes the centre of the next three.
void AiPatrol::update(float deltaTime) {
    ActorCtrl* c = ctrlOf(_actor);
    if (c == nullptr) return;
    const bool walking = c->isPathMove || !c->path().empty();
    if (walking && actionTime < 15) {
        actionTime += deltaTime;
        return;
    }
    const bool timedOut = actionTime >= 15;
    actionTime = 0;
    // A walk that ran out of time gets a successor in the same frame. After one that ended by
    // itself the pause of three seconds follows, as it does not count down during the walk.
    if (timedOut)
        _stateTimer = 0;
    else
        _stateTimer -= deltaTime;
    if (_stateTimer > 0) return;
    _stateTimer = 3;
    if (patrolCount > MAX_PATROL_COUNT - 1)
        nextPoint();
    else
        randomWalk();
}

void AiPatrol::randomWalk() {
    // A patrolPoint of exactly zero counts as not set.
    const glm::vec3 centre =
        patrolPoint == glm::vec3(0.0f) && _actor ? _actor->transform().position() : patrolPoint;
    walkTo(_actor, centre + glm::vec3(randomInt(-3, 3), 0, randomInt(-3, 3)));
    ++patrolCount;
}

void AiPatrol::nextPoint() {
    // Without a route the count just starts over: one pause without a walk, then random walks
    // again.
    if (patrolList.empty()) {
        patrolCount = 0;
        return;
    }
    if (currentIndex >= static_cast<int>(patrolList.size())) currentIndex = 0;
    const glm::vec3 point = patrolList[static_cast<std::size_t>(currentIndex)];
    walkTo(_actor, point);
    ++currentIndex;
    patrolCount = 0;
    patrolPoint = point;
}

// --- partners ---

AIPartner::~AIPartner() {
    // The subscription holds this object's address, so it must be off the master's list before the
    // object goes.
    release();
}

// The offset is nested: the second piece at SEP_line, in it the second part at SEP_pound, in that
// three numbers at SEP_underLine. If a level is missing, the offset stays as it was.
void AIPartner::setData(const std::string& data) {
    if (data.empty()) return;
    const auto pieces =
        foundation::StringUtils::splitToStr(data, foundation::StringUtils::SEP_line);
    if (pieces.size() < 2) return;
    const auto parts =
        foundation::StringUtils::splitToStr(pieces[1], foundation::StringUtils::SEP_pound);
    if (parts.size() < 2) return;
    const auto v =
        foundation::StringUtils::splitToFloat(parts[1], foundation::StringUtils::SEP_underLine);
    if (v.size() >= 3) _pos = glm::vec3(v[0], v[1], v[2]);
}

void AIPartner::start() {
    AiBase::start();
    _master = _actor ? _actor->master() : nullptr;
    if (actor::Actor* m = _master.get()) {
        if (m->skillMgr) {
            m->skillMgr->SKILL_USED.add(foundation::HandlerList<void(combat::ISkillVo*)>::Handler(
                this, &AIPartner::onSkillUse));
            _subscribed = true;
        }
        // Lies 3 units off the master on each axis at the default moveDistance of 2, so with a
        // zero offset the first follow check sees a moved goal and starts a walk.
        lastTargetPosition = m->transform().position() + glm::vec3(1.0f) * (moveDistance + 1);
        if (_actor) place(*_actor, lastTargetPosition + _pos);
    }
    const auto& tpl = _actor && _actor->actorVo ? _actor->actorVo->tplMonster : nullptr;
    if (tpl && !tpl->skills.empty()) {
        const auto ids =
            foundation::StringUtils::splitToInt(tpl->skills, foundation::StringUtils::SEP_line);
        if (!ids.empty()) skillList = std::set<int32_t>(ids.begin(), ids.end());
    }
    _runTime = engine::Random::shared().range(0.3f, 0.7f);
}

void AIPartner::release() {
    if (!_subscribed) return;
    _subscribed = false;
    if (actor::Actor* m = _master.get())
        if (m->skillMgr)
            m->skillMgr->SKILL_USED.remove(
                foundation::HandlerList<void(combat::ISkillVo*)>::Handler(this,
                                                                          &AIPartner::onSkillUse));
}

void AIPartner::update(float deltaTime) {
    actor::Actor* m = _master.get();
    if (m == nullptr || _actor == nullptr) return;
    _dynimicHideTimer += deltaTime;
    // The timer is not set back, so _runTime is a single delay after the start and not an
    // interval.
    if (_dynimicHideTimer <= _runTime) return;
    // The model floats at the offset's height over the partner's own place.
    if (actor::QVActorProxy3DComponent* proxy = _actor->Proxy3DComponent())
        if (actor::ModelObject* body = proxy->getModel(actor::Actor::MODEL_BODY))
            if (engine::Object* model = body->getModel())
                model->transform().setLocalPosition({0, _pos.y, 0});
    ActorCtrl* c = ctrlOf(_actor);
    if (m->actorVo && _actor->actorVo && m->actorVo->speed != _actor->actorVo->speed) {
        _actor->actorVo->speed = m->actorVo->speed;
        // Units per second from the record's thousandths, without losing the fraction.
        if (c) c->updateMoveSpeed(static_cast<float>(_actor->actorVo->speed) / 1000.0f, true);
    }
    const glm::vec3 p = m->transform().position() + _pos;
    const glm::vec3 at = _actor->transform().position();
    // The goal must shift by moveDistance before the partner reacts, which keeps small steps of
    // the master from restarting the walk. At 2, a shift of 1.5 is ignored; one of 2.5 starts a
    // walk, or a jump if the partner is more than 20 away.
    if (glm::distance(p, lastTargetPosition) >= moveDistance) {
        if (glm::distance(at, p) > FLY_DISTANCE) {
            place(*_actor, p);
        } else {
            walkTo(_actor, p);
            hasMoved = true;
        }
        lastTargetPosition = p;
    } else if (hasMoved && glm::distance(at, p) < moveDistance) {
        // The walk ends within moveDistance of the goal, not exactly on it.
        if (c) c->stopMove(ActorCtrl::STOP_ANIM_TYPE_ANIM_VALUE, false, false);
        hasMoved = false;
        lastTargetPosition = p;
    }
}

void AIPartner::onSkillUse(combat::ISkillVo* skill) {
    actor::Actor* m = _master.get();
    if (m == nullptr || m->isShow() || skill == nullptr || !skillList) return;
    if (skillList->count(skill->skillId()) == 0) return;
    playState(_actor, 10);
    showEffect(SKILL_EFFECT, 0.5f, glm::vec3(0, 1.2f, 0));
}

void AIPartner::showEffect(int32_t effectId, float time, glm::vec3 offset) {
    if (_actor == nullptr) return;
    const bool detail = _actor->isMain || data::GameSetting::Instance().otherEffectDetail;
    if (fx::Effect* effect = fx::Effect::getEffect(effectId, time, 0, true, detail, false))
        effect->mountEffect(_actor, true, false, offset);
}

// --- looping animations ---

void AiRandomAct::update(float deltaTime) {
    time += deltaTime;
    if (time < interval) return;
    // Time past the interval is dropped, so the steps are never shorter than two seconds.
    time = 0;
    if (currentIndex >= static_cast<int>(playList.size())) currentIndex = 0;
    playState(_actor, playList[static_cast<std::size_t>(currentIndex)]);
    ++currentIndex;
}

}  // namespace control
