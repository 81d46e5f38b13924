/*
 * Queues what an actor is told to do (walk, go to a place, use a skill) and carries it out one
 * action at a time. The add methods fill a pooled record and pass it to addAction, which clears
 * out weaker actions and appends it. updateBufferedAction ages the waiting records, while doAction
 * takes the front one and runs it until it is done, fails or times out. A skill goes through its
 * target and range checks, which store the input data, before useSkill sends the request. Records
 * have a single owner throughout and return to the shared pool when dropped.
 */
#include "control/ActorAction.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <utility>

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorVo.h"
#include "actor/QVActorBuffComponent.h"
#include "combat/BuffMgr.h"
#include "combat/DamageProcesser.h"
#include "combat/ISkillManager.h"
#include "combat/QVUseSkillEvent.h"
#include "combat/SkillManager.h"
#include "combat/SkillVo.h"
#include "control/ActorCtrl.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/Define.h"
#include "script/CSHelper.h"

namespace control {

namespace {

// The shared free queue of actions, and the counter of skill inputs set.
struct ActionPool {
    // Holds only records that were reset on the way in, so a waiting record keeps no skill or
    // callback alive.
    std::vector<std::unique_ptr<ActorAction>> free;
    int skillInstKey = 0;
};

// One pool per run, shared by all controllers, so the input counter does not belong to a single
// actor.
ActionPool& actionPool() {
    return engine::perRun<ActionPool>();
}

// The buff state bit of the mute buff (buff type 3): only the default skill may be used.
constexpr int32_t kMuteBit = 4;

// The rim flash of a skill cutting into a hit recovery, by profession.
glm::vec4 classColour(int32_t profession) {
    switch (profession) {
        case 3:
            return {0.15f, 0.35f, 1.0f, 1.0f};
        case 2:
            return {0.5f, 0.2f, 1.0f, 1.0f};
        case 1:
            return {1.0f, 0.35f, 0.1f, 1.0f};
        default:
            return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// Taken off centre distances, so that reach is measured to the target's edge and a wide target can
// be hit from further away.
float halfWidth(actor::Actor& target) {
    return target.getAttRect().width * 0.5f;
}

// Game speed does not affect this time, so slow motion does not make queued input last longer.
// Without a runtime it is 0 and nothing ages.
float unscaledFrameTime() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    return runtime ? runtime->world().time().unscaledDeltaTime() : 0.0f;
}

// Null for a missing actor or another kind of skill manager. Callers differ in how they take null:
// the add methods give up, while canTakeOver treats it as no cancel time left.
combat::SkillManager* skillsOf(actor::Actor* actor) {
    return actor ? dynamic_cast<combat::SkillManager*>(actor->skillMgr) : nullptr;
}

}  // namespace

// --- the action record ---

std::unique_ptr<ActorAction> ActorAction::getAction(int type) {
    // Reuses the record returned last, or makes one if the pool is empty. Either way the caller
    // gets default values with only the type set.
    ActionPool& pool = actionPool();
    std::unique_ptr<ActorAction> action;
    if (!pool.free.empty()) {
        action = std::move(pool.free.back());
        pool.free.pop_back();
        action->reset();
    } else {
        action = std::make_unique<ActorAction>();
    }
    action->actionType = type;
    return action;
}

// Takes over ownership and runs no callback; a caller that wants the cancel callback must run it
// first. Null is ignored.
void ActorAction::recycle(std::unique_ptr<ActorAction> action) {
    if (!action) return;
    // Resetting now, not just at reuse, releases the skill and whatever the callbacks captured as
    // soon as the action is over.
    action->reset();
    actionPool().free.push_back(std::move(action));
}

// Assigning a fresh record also covers fields added later, with no list to keep up to date.
void ActorAction::reset() {
    *this = ActorAction();
}

// --- the controller's queue ---

int ActorCtrl::skillInstKey() {
    return actionPool().skillInstKey;
}

// Has the lowest priority of the add methods that set their own, 0, and overrides equals, so a new
// walk replaces one still waiting and the latest destination wins.
void ActorCtrl::addWalkAction(glm::vec3 dest, float expireTime, float blockTime) {
    auto action = ActorAction::getAction(ActorAction::TYPE_WALK);
    action->actPos = dest;
    action->priority = 0;
    action->priorityOverride = true;
    action->force = false;
    action->expireTime = expireTime;
    action->blockTime = blockTime;
    addAction(std::move(action));
}

// Priority 2 puts it above a walk while it waits. Once it starts moving, checkDestinationRange
// lowers it to -1 and even a walk can cancel it.
void ActorCtrl::addGotoAction(glm::vec3 dest, foundation::ObjectArray data, actor::Actor* target,
                              float range, ActorAction::Callback startCall,
                              ActorAction::Callback endCall, ActorAction::Callback cancelCall,
                              float expireTime, float blockTime) {
    auto action = ActorAction::getAction(ActorAction::TYPE_GOTO);
    action->actPos = dest;
    action->data = std::move(data);
    action->target = target;
    action->range = range;
    action->startCallback = std::move(startCall);
    action->endCallback = std::move(endCall);
    action->cancelCallback = std::move(cancelCall);
    action->priority = 2;
    action->priorityOverride = true;
    action->expireTime = expireTime;
    action->blockTime = blockTime;
    addAction(std::move(action));
}

void ActorCtrl::addSkillAction(combat::SkillVo* vo, actor::Actor* target, glm::vec3 pos,
                               glm::vec3 dir, int priority, bool priorityOverride, bool force,
                               float expireTime) {
    // The lookups by index and by id pass their result on unchecked and rely on this test when no
    // skill is found.
    if (vo == nullptr) return;
    auto action = ActorAction::getAction(ActorAction::TYPE_SKILL);
    // The action shares ownership, so the skill survives while queued. The skill must already be
    // held by a shared_ptr, or shared_from_this throws.
    action->skillVo = vo->shared_from_this();
    action->target = target;
    action->actPos = pos;
    action->actDir = dir;
    action->priority = priority;
    action->priorityOverride = priorityOverride;
    action->force = force;
    action->expireTime = expireTime;
    // The same limit serves twice: while the action waits and, copied by doAction, once it is the
    // current one.
    action->blockTime = expireTime;
    addAction(std::move(action));
}

void ActorCtrl::addSkillActionDirect(combat::SkillVo* vo, glm::vec3 pos, glm::vec3 dir,
                                     int priority, bool priorityOverride, bool force,
                                     float expireTime) {
    // The target is the one locked at this moment. Changing the lock later does not redirect an
    // action already queued.
    addSkillAction(vo, getLockTarget(), pos, dir, priority, priorityOverride, force, expireTime);
}

void ActorCtrl::addSkillActionByIndex(int index, glm::vec3 pos, glm::vec3 dir, int priority,
                                      bool priorityOverride, bool force, float expireTime) {
    combat::SkillManager* skills = skillsOf(_actor);
    if (skills == nullptr) return;
    addSkillAction(skills->getSkillByIndex(index), getLockTarget(), pos, dir, priority,
                   priorityOverride, force, expireTime);
}

void ActorCtrl::addSkillActionBySkillId(int skillId, glm::vec3 pos, glm::vec3 dir, int priority,
                                        bool priorityOverride, bool force, float expireTime) {
    combat::SkillManager* skills = skillsOf(_actor);
    if (skills == nullptr) return;
    addSkillAction(skills->getSkillBySkillId(skillId), getLockTarget(), pos, dir, priority,
                   priorityOverride, force, expireTime);
}

// Takes ownership in every case. A refused action goes back to the pool without its callbacks
// being run, so the caller gets no notice.
void ActorCtrl::addAction(std::unique_ptr<ActorAction> action) {
    if (!action) return;
    const bool moves = action->actionType == ActorAction::TYPE_WALK ||
                       action->actionType == ActorAction::TYPE_GOTO;
    // lockAction stops everything, lockMoveAction only walks and gotos, so skills still get
    // through the second.
    if (lockAction || (moves && lockMoveAction)) {
        ActorAction::recycle(std::move(action));
        return;
    }
    // Weaker actions go first and the new one then joins the back. An action of higher priority
    // stays and runs before it.
    clearAllAction(action->priority, action->priorityOverride, "");
    _nextActionBuffer.push_back(std::move(action));
}

// Cancels the current action if it ranks below the given priority, or equal to it when override is
// set. doAction also ends finished actions this way, so a cancel callback runs after success too.
void ActorCtrl::clearCurAction(int priority, bool priorityOverride, const std::string& clearType) {
    if (!_currentAction) return;
    const int current = _currentAction->priority;
    if (!(current < priority || (current == priority && priorityOverride))) return;
    // Out of the controller before its callback runs: the callback may queue anew.
    std::unique_ptr<ActorAction> cancelled = std::move(_currentAction);
    if (cancelled->cancelCallback) cancelled->cancelCallback({clearType});
    ActorAction::recycle(std::move(cancelled));
}

void ActorCtrl::clearAllAction(int priority, bool priorityOverride, const std::string& clearType) {
    // Override is deliberately false for the running action. A second walk (0 against 0) leaves
    // the current walk alone and only replaces the waiting one, while a goto already at -1 is
    // cancelled.
    clearCurAction(priority, false, clearType);
    // Going from the back keeps the indexes still to be visited valid after an erase. Waiting
    // actions are dropped without their cancel callback.
    for (std::size_t i = _nextActionBuffer.size(); i-- > 0;) {
        const int p = _nextActionBuffer[i]->priority;
        if (p < priority || (p == priority && priorityOverride)) {
            ActorAction::recycle(std::move(_nextActionBuffer[i]));
            _nextActionBuffer.erase(_nextActionBuffer.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void ActorCtrl::setLockTarget(actor::Actor* target) {
    _lockTarget = target;
    // Locking an enemy that can be attacked also sets the ready timer, unless actions are locked.
    // Clearing the lock with null skips this.
    if (target != nullptr && _actor != nullptr &&
        combat::DamageProcesser::canAttack(nullptr, _actor->actorVo.get(), target->actorVo.get(),
                                           combat::SkillCommonData::FLAG_TYPE_ENEMY) &&
        !lockAction)
        _actor->setReadyTimer(5);
    // Only the hero's lock is passed on to ActorHelper, null included, so other actors cannot
    // overwrite it.
    if (isHero()) actor::ActorHelper::setLockTarget(target);
}

actor::Actor* ActorCtrl::getLockTarget() const {
    return _lockTarget.get();
}

// Ages only waiting actions; the current one is timed in doAction with the delta passed there. A
// negative expireTime means an action can wait without limit.
void ActorCtrl::updateBufferedAction() {
    const float dt = unscaledFrameTime();
    for (std::size_t i = _nextActionBuffer.size(); i-- > 0;) {
        ActorAction& action = *_nextActionBuffer[i];
        if (action.expired) continue;
        action._actionTimer += dt;
        if (action.expireTime >= 0 && action._actionTimer >= action.expireTime) {
            // The reference taken above must not be used after this line, because the record has
            // moved to the pool and its slot is about to go.
            ActorAction::recycle(std::move(_nextActionBuffer[i]));
            _nextActionBuffer.erase(_nextActionBuffer.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Starts the next action if none is running, then gives the current one a single step. An action
// that is still approaching stays current and is checked again at the next call.
void ActorCtrl::doAction(float deltaTime) {
    if (!_currentAction && !_nextActionBuffer.empty()) {
        _currentAction = std::move(_nextActionBuffer.front());
        _nextActionBuffer.erase(_nextActionBuffer.begin());
        // From here the block time is the limit. The timer is not restarted, so time spent waiting
        // counts: 0.3 s in the queue leaves 0.7 s of a block time of 1.
        _currentAction->expireTime = _currentAction->blockTime;
        // Zero lets the first check order a move at once instead of waiting out the previous
        // action's interval.
        _seekTimer = 0;
    }
    if (!_currentAction) return;
    switch (_currentAction->actionType) {
        case ActorAction::TYPE_SKILL: {
            // Held for the checks: a check may clear the action.
            const std::shared_ptr<combat::SkillVo> vo = _currentAction->skillVo;
            if (!vo) {
                clearCurAction(3);
                break;
            }
            const int targetless = checkSkillTargetless(*vo);
            if (targetless == SKILL_TARGET_FAIL) {
                clearCurAction(3);
            } else if (targetless == SKILL_TARGET_PASS) {
                // useSkill has to come before the clear, since preUseSkill reads the direction and
                // the skill from the current action.
                useSkill(*vo);
                clearCurAction(3);
            } else if (targetless == SKILL_TARGET_TRACING) {
                const int range = checkSkillRange(*vo);
                if (range == SKILL_PREUSE_FAILED) {
                    clearCurAction(3);
                } else if (range == SKILL_PREUSE_SUCCESS) {
                    useSkill(*vo);
                    clearCurAction(3);
                }
            }
            break;
        }
        case ActorAction::TYPE_WALK:
            // A walk only gives the order and ends; the movement goes on without it. During hit
            // recovery it stays current until the recovery ends or its time runs out.
            if (!isHitRecover()) {
                goToPosition(_currentAction->actPos);
                clearCurAction(3);
            }
            break;
        case ActorAction::TYPE_GOTO:
            if (!isHitRecover() && checkDestinationRange(_currentAction->range)) clearCurAction(3);
            break;
        default:
            break;
    }
    // The step above may have cleared the action, directly or through a callback, so it is tested
    // again before its timer is touched.
    if (!_currentAction) return;
    _currentAction->_actionTimer += deltaTime;
    if (_currentAction->expireTime >= 0 &&
        _currentAction->_actionTimer >= _currentAction->expireTime) {
        _currentAction->expired = true;
        clearCurAction(3);
    }
}

// Returns true on arrival, after the end callback has run. Otherwise it orders the move again each
// time the seek timer has run out, which lets it follow a moving target.
bool ActorCtrl::checkDestinationRange(float range) {
    ActorAction& action = *_currentAction;
    glm::vec3 destination = action.actPos;
    // A range of 0 stands for 0.15, as an exact hit on a point would hardly ever happen. With a
    // target 1 wide the reach becomes 0.65 from its centre.
    float reach = range != 0 ? range : 0.15f;
    if (actor::Actor* target = action.target.get()) {
        destination = target->transform().position();
        reach += halfWidth(*target);
    }
    if (reach >= glm::distance(position(), destination)) {
        stopMove(STOP_ANIM_TYPE_ANIM_VALUE, false, true);
        // Copied: the callback may clear the action.
        const ActorAction::Callback end = action.endCallback;
        const foundation::ObjectArray data = action.data;
        if (end) end(data);
        return true;
    }
    if (_seekTimer <= 0) {
        _seekTimer = 5 * _skillSeekInterval;
        // Under way, the goto gives way to any new action of priority 0 or more.
        action.priority = -1;
        // Copied for the same reason as the end callback, after the last use of the action. It
        // runs at every renewed move order, not just the first.
        const ActorAction::Callback start = action.startCallback;
        if (start) start({destination});
        goToPosition(destination);
    }
    return false;
}

// Settles what can be decided without distance: fail, use at once, or go on to the range check
// (tracing). On a pass the input data is already stored for useSkill.
int ActorCtrl::checkSkillTargetless(combat::SkillVo& vo) {
    ActorAction& action = *_currentAction;
    actor::Actor* target = action.target.get();
    const int targetNeed = vo.tpl ? vo.tpl->target_need : SKILL_T_TARGETLESS;
    glm::vec3 point = action.actPos;
    if (targetNeed == SKILL_T_NEED_TARGET) {
        if (target == nullptr) {
            script::CSHelper::NoticeMsg("목표물 없음!");
            return SKILL_TARGET_FAIL;
        }
        if (_actor != nullptr && combat::DamageProcesser::canAttack(
                                     vo.tpl.get(), _actor->actorVo.get(), target->actorVo.get(),
                                     combat::SkillCommonData::FLAG_TYPE_ENEMY))
            return SKILL_TARGET_TRACING;
        script::CSHelper::NoticeMsg("스킬을 사용할 수 없습니다!");
        return SKILL_TARGET_FAIL;
    }
    // A skill that can use a target but does not need one is aimed at it if there is one. Without
    // one it is used at once, like a targetless skill.
    if (targetNeed == SKILL_T_USE_TARGET && target != nullptr) return SKILL_TARGET_TRACING;
    // These skills aim ahead of the given position along the direction: position (2, 0, 0) and
    // direction (0, 0, 1) give the point (2, 0, 1). Other kinds use the position itself.
    if (targetNeed == SKILL_T_TARGETLESS || targetNeed == SKILL_T_USE_TARGET)
        point = action.actPos + action.actDir;
    if (!canTakeOver(action)) return SKILL_TARGET_FAIL;
    // The recovery is broken only once canTakeOver has agreed, so a refused skill leaves it
    // untouched.
    if (isHitRecover()) breakRecovery();
    setSkillInputData(target, point);
    return SKILL_TARGET_PASS;
}

// Success means in reach with the input stored, tracing means still moving and to be asked again,
// failed makes doAction give up the skill.
int ActorCtrl::checkSkillRange(combat::SkillVo& vo) {
    ActorAction& action = *_currentAction;
    actor::Actor* target = action.target.get();
    const glm::vec3 here = position();
    glm::vec3 destination = target ? target->transform().position() : action.actPos;
    const float w = target ? halfWidth(*target) : 0.0f;
    const float d = glm::distance(here, destination);
    const float gap = d - w;
    // The table holds thousandths: 3000 is a reach of 3. With a target 1 wide at distance 8, the
    // gap is 7.5 and the actor has to close in.
    const float reach = vo.tpl ? static_cast<float>(vo.tpl->attack_range) / 1000.0f : 0.0f;
    if (gap > reach && !isHitRecover() && _maxMoveSpeedValue > 0) {
        // Movement by hand wins: the skill is given up instead of pulling the actor towards the
        // target.
        if (_manualMoving) return SKILL_PREUSE_FAILED;
        if (_seekTimer > 0) return SKILL_PREUSE_TRACING;
        if (target != nullptr) {
            const glm::vec3 toward = d > 0 ? (destination - here) / d : glm::vec3(0.0f);
            // Aims one unit inside the reach, so a small step by the target does not put it out of
            // reach again. In the example above the actor moves 7.5 - 3 + 1 = 5.5 and ends with a
            // gap of 2.
            destination = here + toward * (gap - reach + 1);
            action.priority = -1;
        }
        combat::SkillManager* skills = skillsOf(_actor);
        // Profession 1 covers a gap between 3 and 10 by a quick drift instead of walking, if the
        // skill qualifies and no cancel time is left.
        const bool charges =
            gap > 3 && gap < 10 && _actor && _actor->actorVo && _actor->actorVo->prof == 1 &&
            vo.tpl && (vo.tpl->attackinfo == 1 || vo.tpl->target_need == SKILL_T_NEED_TARGET) &&
            skills && skills->skillCancelTime <= 0 && !isHitRecover();
        const float speed =
            _actor && _actor->actorVo ? static_cast<float>(_actor->actorVo->speed) : 0;
        if (charges && speed > 0) {
            // An eighth of the time the gap would take at normal speed. A gap of 7.5 at speed 5000
            // gives 7.5 / 5 * 0.125, about 0.19 s.
            const float time = gap / (speed / 1000.0f) * 0.125f;
            action._actionTimer = 0;
            // The drift's length is both the action's time limit and the wait before the next
            // seek.
            action.expireTime = time;
            _seekTimer = time;
            skillDrift(destination, time, 4);
            return SKILL_PREUSE_TRACING;
        }
        // Each new move order gives the approach a fresh second, so the original block time no
        // longer applies once the actor is on its way.
        action.expireTime = 1;
        action._actionTimer = 0;
        _seekTimer = _skillSeekInterval;
        goToPosition(destination);
        return SKILL_PREUSE_TRACING;
    }
    if (gap <= reach) {
        // The hero stands inside a wide target, nearer its centre than half its width, so it steps
        // out before using the skill.
        if (w > d && w > 1.5f && isHero()) {
            _seekTimer = _skillSeekInterval;
            glm::vec3 out = destination;
            if (target != nullptr) {
                const glm::vec3 toward =
                    d > 0 ? (destination - here) / d : glm::vec3(0.0f, 0.0f, 1.0f);
                // The negative factor leads away from the centre. With w 2 and d 1 the hero moves
                // back 4 and ends 5 from the centre; exactly on the centre, +z stands in for the
                // missing direction.
                out = here + toward * (-2 - w);
            }
            if (out != here) {
                action.expireTime = 1;
                action._actionTimer = 0;
                action.priority = -1;
                goToPosition(out);
                return SKILL_PREUSE_TRACING;
            }
        }
        if (canTakeOver(action)) {
            if (isHitRecover()) breakRecovery();
            setSkillInputData(target, destination);
            return SKILL_PREUSE_SUCCESS;
        }
        return SKILL_PREUSE_FAILED;
    }
    // Reached when the target is out of reach and the actor cannot approach, because of hit
    // recovery or having no move speed.
    return SKILL_PREUSE_FAILED;
}

// Decides whether a skill may start now, given what holds the actor. It changes nothing; the
// caller breaks the recovery afterwards.
bool ActorCtrl::canTakeOver(const ActorAction& act) const {
    const combat::SkillVo* vo = act.skillVo.get();
    if (vo == nullptr || !vo->getCanUse(_actor)) return false;
    const combat::SkillManager* skills = skillsOf(_actor);
    const bool free = skills == nullptr || skills->skillCancelTime <= 0;
    if (!isHitRecover()) return free;
    const Locker& locker = getHitRecoverLocker();
    // Held by a skill: normally its cancel time must be over. A forced action may also cut in
    // earlier if the holding skill has can_break set.
    if (locker.isSkill()) {
        const auto* holder = dynamic_cast<const combat::SkillVo*>(locker.skillObject());
        const bool canBreak = holder && holder->tpl && holder->tpl->can_break != 0;
        return act.force ? (free || canBreak) : free;
    }
    if (!free && !act.force) return false;
    const std::string& reason = locker.reason();
    // A forced action can end other recoveries early, but stun, hitback and the network wait hold
    // against every skill.
    return !(reason == HR_STUN || reason == HR_HITBACK || reason == HR_NET);
}

// Interrupts the running skill before clearing the recovery lock, then shows the flash. An actor
// without data gets the default white.
void ActorCtrl::breakRecovery() {
    if (_actor == nullptr) return;
    if (_actor->skillMgr) _actor->skillMgr->forceInterrupt();
    setHitRecover(0, Locker(), true);
    const int32_t profession = _actor->actorVo ? _actor->actorVo->prof : 0;
    _actor->setRimFade(0.5f, classColour(profession), 5);
}

// Must run before useSkill, which puts the stored data into its request. The counter goes up once
// per input, across all controllers.
void ActorCtrl::setSkillInputData(actor::Actor* target, glm::vec3 pos) {
    actionPool().skillInstKey += 1;
    _skillInputData = combat::SkillManager::initTargets(target, pos);
}

// Prepares the body just before the request: turn, hold in the air, lock if needed, stop moving.
// It expects the current action to be still in place.
void ActorCtrl::preUseSkill() {
    const glm::vec3 dir = _currentAction ? _currentAction->actDir : glm::vec3(0.0f);
    const combat::SkillVo* vo = _currentAction ? _currentAction->skillVo.get() : nullptr;
    // Only the hero turns here, and only with a direction given. A direction of zero would name no
    // heading to turn to.
    if (isHero() && dir != glm::vec3(0.0f) && vo && vo->tpl &&
        vo->tpl->target_need != SKILL_T_TARGETLESS)
        setDesRotationDir(dir, 0, DEFAULT_ROTATE_SPEED);
    if (_inAir) {
        gravity = 0;
        _vSpeed = 0.15f;
        _gravityTimer = 0.35f;
    }
    // With the server deciding, the hero is held for 0.5 under HR_NET. canTakeOver refuses that
    // reason even when forced, so a second skill cannot start during the wait.
    if (isHero() && actor::ActorInterpreter::mode() == foundation::Define::SERVER_MODE)
        setHitRecover(0.5f, HR_NET);
    stopMove(STOP_ANIM_TYPE_VALUE, false, true);
}

// Sends the request for a skill whose input data is already stored. A muted actor stops without a
// message, and the default skill is exempt from that test.
void ActorCtrl::useSkill(combat::SkillVo& skill) {
    if (_actor == nullptr) return;
    combat::SkillManager* skills = skillsOf(_actor);
    if (skills && &skill != skills->getDefaultSkill()) {
        const actor::QVActorBuffComponent* buffs = _actor->buffComponent();
        const combat::BuffMgr* mgr = buffs ? buffs->BuffMgr() : nullptr;
        if (mgr && (mgr->buffState & kMuteBit) != 0) return;
    }
    // Asked again although canTakeOver has asked, because breaking the recovery in between
    // interrupts skills and may change the answer.
    if (skill.getCanUse(_actor)) {
        preUseSkill();
        // Raised on the actor itself, whose skill component takes it to its own skills.
        combat::QVUseSkillEvent request;
        // The event is a local holding a plain pointer to the skill, so a receiver must not keep
        // the event's address after the call.
        request.skilllInfo = &skill;
        request.data = _skillInputData;
        _actor->RequestAction(request);
        return;
    }
    // Reached only when the skill cannot be used. Too little mp is the one cause the player is
    // told about here.
    if (_actor->actorVo && skill.tpl && _actor->actorVo->mp < skill.tpl->mp)
        script::CSHelper::NoticeMsg("法力值不足");
}

}  // namespace control
