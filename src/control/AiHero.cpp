/*
 * Plays the hero automatically, steered by two things: the main type, a mode that lasts until it
 * is changed, and the state, which says what the hero does at the moment. update() runs the
 * current state once a frame, and the idle state asks the modes for work. Walks go to ManualCtrl,
 * whose callbacks bring the result back as a state change, a response from the contacted actor or
 * a pick-up request. setActor() has to come before start(), because start() subscribes to that
 * actor and setActor() drops earlier subscriptions.
 */
#include "control/AiHero.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorVo.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/DamageProcesser.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/IFightStateMachine.h"
#include "combat/SkillManager.h"
#include "combat/SkillVo.h"
#include "control/AIHangBrain.h"
#include "control/ActorCtrl.h"
#include "control/AiManager.h"
#include "control/GameUtils.h"
#include "control/ManualCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GlobalData.h"
#include "engine/Object.h"
#include "fx/ICameraCtrl.h"
#include "net/C2G_Scene_PickUp.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/SceneLoot.h"
#include "scene/SceneObjectData.h"
#include "scene/SceneObjectManager.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace control {

namespace StateMachine = foundation::StateMachine;

namespace {

using State = StateMachine::AbstractState<AiHero>;
using SkillHandler = foundation::HandlerList<void(combat::ISkillVo*)>::Handler;

// The AI states hold no behaviour of the base state's enter and exit (the scripts hear only
// the temporary manual state).
class AIStateBase : public State {
public:
    explicit AIStateBase(int key) { StateKey(key); }
    void Enter(AiHero*) override {}
    void Exit(AiHero*) override {}
    void Update(float dt, AiHero* hero) override {
        timeElapse += dt;
        if (hero) step(*hero);
    }
    virtual void step(AiHero& hero) {}
};

// Hang is asked before collect, and each answers false if it is not the mode in force. An answer
// of true skips the reset, so the question comes again next frame and _stateTimer sets the pace;
// otherwise the wait starts over.
class AIIdleState : public AIStateBase {
public:
    AIIdleState() : AIStateBase(AiHero::STATE_IDLE) {}
    void step(AiHero& hero) override {
        if (!TimeOut()) return;
        if (hero.checkAiHang()) return;
        if (hero.checkAiCollect(timeElapse)) return;
        reset();
    }
};

// Passes itself to attackStep(), which sets the wait before the next attack.
class AIAttackState : public AIStateBase {
public:
    AIAttackState() : AIStateBase(AiHero::STATE_ATTACK) {}
    void step(AiHero& hero) override {
        if (TimeOut()) hero.attackStep(*this);
    }
};

// Has no step of its own, so the hang, collect and attack steps rest while the hero walks;
// onContact() and onCancelGoto() lead back to idle.
class AIAutoPathState : public AIStateBase {
public:
    AIAutoPathState() : AIStateBase(AiHero::STATE_AUTO_PATH) {}
};

// Goes on as long as checkLoot() finds something and falls back to idle when it does not or when
// the mode is manual.
class AILootState : public AIStateBase {
public:
    AILootState() : AIStateBase(AiHero::STATE_LOOT) {}
    void step(AiHero& hero) override {
        if (!TimeOut()) return;
        if (hero.getMainType() == AiHero::AI_MANUAL) {
            hero.changeState(AiHero::STATE_IDLE, 0.25f);
        } else if (!hero.checkLoot()) {
            hero.changeState(AiHero::STATE_IDLE, 0.5f);
        } else {
            reset();
        }
    }
};

class AITmpManualState : public AIStateBase {
public:
    AITmpManualState() : AIStateBase(AiHero::STATE_TMP_MANUAL) {}
    void Enter(AiHero*) override {
        script::CSHelper::BrocastEvent2Lua("AITmpManualStateEnter",
                                           script::ScriptArgs{script::ScriptValue{std::string()}});
    }
    void Exit(AiHero*) override {
        script::CSHelper::BrocastEvent2Lua("AITmpManualStateExit",
                                           script::ScriptArgs{script::ScriptValue{std::string()}});
    }
    void step(AiHero& hero) override {
        // Refills the collect delay once it has run out, so checkAiCollect() waits before it
        // contacts a point after this state.
        if (hero.getMainType() == AiHero::AI_AUTO_COLLECT && hero.getCollectTimer() <= 0)
            hero.setCollectTimer(0.5f);
        if (TimeOut()) hero.changeState(AiHero::STATE_IDLE, 0.2f);
    }
};

ActorCtrl* ctrlOf(actor::Actor* actor) {
    return actor ? dynamic_cast<ActorCtrl*>(actor->ActCtrl) : nullptr;
}

void endSmoothLock() {
    if (ui::AbstractControlFactory* ui = ui::AbstractControlFactory::Instance())
        if (fx::ICameraCtrl* camera = ui->GetCameraCtrl()) camera->endSmoothLockTo();
}

// Cast types 1 and 2 leave a collection running. A missing skill counts as type 0 and breaks it.
bool breaksCollect(const combat::ISkillVo* skill) {
    const int32_t cast = skill ? skill->getCastType() : 0;
    return cast != 1 && cast != 2;
}

void playAnim(actor::Actor* actor, int state) {
    if (actor == nullptr) return;
    if (actor::QVActorProxy3DComponent* proxy = actor->Proxy3DComponent())
        proxy->setAnimState(actor->isDead, state);
}

}  // namespace

AiHero::AiHero() = default;

// The subscriptions hold this object's address and must be gone before it is.
AiHero::~AiHero() {
    unbind();
}

void AiHero::unbind() {
    for (auto& undo : _unsubscribe) undo();
    _unsubscribe.clear();
}

bool AiHero::isMainHero() const {
    return _actor != nullptr && _actor->isMain;
}

ManualCtrl* AiHero::manual() const {
    ActorCtrl* c = ctrlOf(_actor);
    return c ? dynamic_cast<ManualCtrl*>(c->manual) : nullptr;
}

AiManager* AiHero::aiManager() const {
    return AiManager::of(_actor);
}

// Unbinds first, so a change of actor leaves no handler on the old one. The skill manager and the
// manual control must already be attached, since their events are subscribed to only if they exist
// at this moment.
void AiHero::setActor(actor::Actor* actor) {
    unbind();
    AiBase::setActor(actor);
    if (actor == nullptr) return;
    using ActorHandler = actor::Actor::ActorHandler::Handler;
    const ActorHandler onDead(this, &AiHero::dead);
    const ActorHandler onHurt(this, &AiHero::hurt);
    actor->DEAD.add(onDead);
    actor->HURT.add(onHurt);
    engine::Ref<actor::Actor> owner(actor);
    // The undo steps look up the actor, and further down its skill manager and manual control,
    // when they run, because these may be gone or replaced by then.
    _unsubscribe.push_back([owner, onDead, onHurt] {
        if (actor::Actor* a = owner.get()) {
            a->DEAD.remove(onDead);
            a->HURT.remove(onHurt);
        }
    });
    if (combat::ISkillManager* skills = actor->skillMgr) {
        const SkillHandler onAttempt(this, &AiHero::skillAttemptUse);
        skills->SKILL_ATTEMPT_USE.add(onAttempt);
        _unsubscribe.push_back([owner, onAttempt] {
            if (actor::Actor* a = owner.get())
                if (a->skillMgr) a->skillMgr->SKILL_ATTEMPT_USE.remove(onAttempt);
        });
    }
    if (ManualCtrl* m = manual()) {
        const ManualCtrl::ActorHandler::Handler onMove(this, &AiHero::attemptMove);
        m->ATTEMPT_MOVE.add(onMove);
        _unsubscribe.push_back([owner, onMove] {
            if (actor::Actor* a = owner.get())
                if (a->ActCtrl)
                    if (auto* mc = dynamic_cast<ManualCtrl*>(a->ActCtrl->manual))
                        mc->ATTEMPT_MOVE.remove(onMove);
        });
    }
    // Other actors get the event handlers but no states and no hang brain, hence the null tests on
    // _hangBrain elsewhere.
    if (!isMainHero()) return;
    _stateMachine.AddState(std::make_shared<AIIdleState>());
    _stateMachine.AddState(std::make_shared<AIAttackState>());
    _stateMachine.AddState(std::make_shared<AIAutoPathState>());
    _stateMachine.AddState(std::make_shared<AILootState>());
    _stateMachine.AddState(std::make_shared<AITmpManualState>());
    _stateMachine.Owner(this);
    _hangBrain = std::make_unique<AIHangBrain>();
    _hangBrain->Body(this);
}

void AiHero::start() {
    AiBase::start();
    _stateTimer = 0.25f;
    // The undo joins the same list, so a later setActor() takes this handler off too and another
    // start() is needed to put it back.
    if (_actor && _actor->skillMgr) {
        const SkillHandler onUsed(this, &AiHero::skillUsed);
        _actor->skillMgr->SKILL_USED.add(onUsed);
        engine::Ref<actor::Actor> owner(_actor);
        _unsubscribe.push_back([owner, onUsed] {
            if (actor::Actor* a = owner.get())
                if (a->skillMgr) a->skillMgr->SKILL_USED.remove(onUsed);
        });
    }
}

// Changes the mode but not the running state; _stateTimer gives a short wait before the new mode
// acts. ref matters to hang, collect and find only, and a type without a case is stored and stops
// the hang brain, nothing more.
void AiHero::setMainType(int type, const std::string& ref) {
    _mainType = type;
    if (type != AI_HANG && _hangBrain) _hangBrain->Stop();
    AiManager* ai = aiManager();
    switch (type) {
        case AI_MANUAL:
            if (ai) ai->cancelAutoFind();
            _stateTimer = 0.2f;
            break;
        case AI_HANG:
            if (ai) ai->setAutoFindMonster(ref);
            _stateTimer = 0.2f;
            if (_hangBrain) _hangBrain->start();
            break;
        case AI_FOLLOW_LEADER:
            if (ai) ai->cancelAutoFind();
            _stateTimer = 0.5f;
            break;
        case AI_AUTO_COLLECT:
            if (ai) ai->setAutoFindCollect(ref);
            _stateTimer = 0.5f;
            break;
        case AI_AUTO_FIND:
            if (ai) ai->setAutoFindMonster(ref);
            _stateTimer = 0.2f;
            break;
        default:
            break;
    }
}

int AiHero::getAIState() const {
    const State* state = _stateMachine.State();
    return state ? state->StateKey() : -1;
}

void AiHero::update(float deltaTime) {
    // Until the level has loaded everything stands still, timers included.
    if (!scene::LevelManager::Instance().HasLoaded()) return;
    _stateTimer -= deltaTime;
    _checkBagTimer -= deltaTime;
    _checkSeekPathTimer -= deltaTime;
    _autoLootTimer -= deltaTime;
    // Runs backwards because erasing moves later entries down by one, and a forward loop would
    // skip the entry after each erased one.
    for (std::size_t i = _usedSkill.size(); i-- > 0;) {
        combat::SkillVo& skill = *_usedSkill[i];
        skill.useTimer -= deltaTime;
        if (skill.useTimer <= 0 || skill.trash)
            _usedSkill.erase(_usedSkill.begin() + static_cast<std::ptrdiff_t>(i));
    }
    _stateMachine.Update(deltaTime);
    autoFindCheck();
    // Independent of mode and state, so it also works during manual play.
    if (data::GlobalData::Instance().isAutoLoot && _autoLootTimer <= 0) autoLoot();
}

// Writes the same wait to two clocks, the state's own and _stateTimer, which checkAiHang() and
// checkAiCollect() test. After changeState(STATE_IDLE, 0.5f) both must run out before a mode acts.
void AiHero::changeState(int state, float seconds) {
    _stateTimer = seconds;
    _stateMachine.ForceChangeState(state, seconds);
}

bool AiHero::checkAiHang() {
    if (_stateTimer > 0 || _mainType != AI_HANG) return false;
    _stateTimer = 0.2f;
    return _hangBrain ? _hangBrain->Think() : false;
}

// True means that collection has dealt with this step, even if only by waiting; false means that
// another mode is in force or the pause is not over. The target is taken from the lock and not
// searched for here.
bool AiHero::checkAiCollect(float dt) {
    if (_stateTimer > 0 || _mainType != AI_AUTO_COLLECT) return false;
    if (combat::IFightStateMachine* fsm = _actor ? _actor->StateMachineComponent() : nullptr)
        if (fsm->IsState(306)) return true;
    if (_collectTimer > 0) {
        _collectTimer -= dt;
        return true;
    }
    ActorCtrl* c = ctrlOf(_actor);
    actor::Actor* locked = c ? c->getLockTarget() : nullptr;
    if (locked && locked->actorVo && locked->actorVo->type == actor::ActorVo::TYPE_COLLECT) {
        if (AiManager::collectCDPassed(locked)) {
            if (ManualCtrl* m = manual()) m->setHang(false, {}, false);
            contactActor(locked, foundation::ObjectArray{locked});
        } else {
            // Letting go of a point still on cooldown makes room for another lock. c is not null
            // here, because locked was read through it.
            c->setLockTarget(nullptr);
        }
    }
    _stateTimer = 0.5f;
    return true;
}

// Manual mode, a missing target and a target that may not be attacked lead to idle, with waits of
// 2, 0.2 and 0.5 seconds. The last case also drops the lock, or the same target would be rejected
// again.
void AiHero::attackStep(State& state) {
    ActorCtrl* c = ctrlOf(_actor);
    actor::Actor* target = c ? c->getLockTarget() : nullptr;
    if (_mainType == AI_MANUAL) {
        changeState(STATE_IDLE, 2.0f);
        return;
    }
    if (target == nullptr) {
        changeState(STATE_IDLE, 0.2f);
        return;
    }
    if (!_actor->actorVo || !target->actorVo ||
        !combat::DamageProcesser::canAttack(nullptr, _actor->actorVo.get(), target->actorVo.get(),
                                            1)) {
        c->setLockTarget(nullptr);
        changeState(STATE_IDLE, 0.5f);
        return;
    }
    AiManager* ai = aiManager();
    if (ai == nullptr) return;
    // Skills used a short while ago are passed over, which makes the hero rotate through the
    // usable ones. If none is left, or the one found is not enabled, the attack goes out without a
    // chosen skill.
    std::vector<const combat::SkillVo*> recent;
    recent.reserve(_usedSkill.size());
    for (const auto& s : _usedSkill) recent.push_back(s.get());
    combat::SkillVo* skill = getCanUseSkillExcept(recent);
    if (skill && skill->enabled())
        ai->attackTargetBySkill(target, skill, 0.25f);
    else
        ai->attackTarget(target);
    state.SetDuration(0.3f);
    state.reset();
}

// Acts once the lock target is the wanted one. Id and ref are compared as text, so "1203" fits
// template 1203 alone and an empty ref fits none. A template of type 5 goes to CheckCollect();
// another is approached and handed to setHang() with the same ref.
void AiHero::autoFindCheck() {
    if (_mainType != AI_AUTO_FIND) return;
    AiManager* ai = aiManager();
    ActorCtrl* c = ctrlOf(_actor);
    actor::Actor* target = c ? c->getLockTarget() : nullptr;
    if (ai == nullptr || target == nullptr || !target->actorVo || !target->actorVo->tplMonster)
        return;
    const auto& tpl = *target->actorVo->tplMonster;
    const std::string ref = ai->AutoFindMonsterRef();
    if (std::to_string(tpl.id) != ref) return;
    if (tpl.type == 5) {
        CheckCollect(target);
        return;
    }
    c->addWalkAction(target->transform().position(), 0.3f, -1);
    changeState(STATE_IDLE, 0.2f);
    if (ManualCtrl* m = manual()) m->setHang(true, ref, false);
}

// Does nothing until the hero is within 2 units; in find mode update() asks again every frame. The
// search is switched off before the contact, so it does not go on while the hero collects.
void AiHero::CheckCollect(actor::Actor* target) {
    if (glm::distance(target->transform().position(), _actor->transform().position()) > 2.0f)
        return;
    ManualCtrl* m = manual();
    if (m) m->resetManual(true);
    if (AiManager* ai = aiManager()) {
        ai->autoFindActorRef.clear();
        ai->autoFindActorType = actor::ActorVo::TYPE_MONSTER;
        ai->enableAutoFind = false;
    }
    if (m) m->contactTarget(target, foundation::ObjectArray{target});
}

// --- walks ---

void AiHero::contactActor(actor::Actor* target, const foundation::ObjectArray& data) {
    ManualCtrl* m = manual();
    if (m == nullptr || target == nullptr) return;
    // data travels with the walk and comes back in the callbacks; for a contact its first entry is
    // the target. The callbacks capture this, so the walk must not outlive this object.
    m->setMovePathDest(
        target->transform().position(), data, target, 1.0f,
        [this](const foundation::ObjectArray& d) { onStartGoto(d); },
        [this](const foundation::ObjectArray& d) { onContact(d); },
        [this](const foundation::ObjectArray& d) { onCancelGoto(d); }, 0.3f, -1);
}

// Goes to idle first, so a running attack or loot step ends even without a manual control. Unlike
// in contactActor(), the first entry of data is the action to run on arrival.
void AiHero::reachPosition(glm::vec3 position, const foundation::ObjectArray& data) {
    changeState(STATE_IDLE, 0.2f);
    ManualCtrl* m = manual();
    if (m == nullptr) return;
    m->setMovePathDest(
        position, data, nullptr, 0.0f, [this](const foundation::ObjectArray& d) { onStartGoto(d); },
        [this](const foundation::ObjectArray& d) { onReach(d); },
        [this](const foundation::ObjectArray& d) { onCancelGoto(d); }, 0.3f, -1);
}

void AiHero::onStartGoto(const foundation::ObjectArray&) {
    if (!isMainHero()) return;
    changeState(STATE_AUTO_PATH, 0.2f);
    if (ManualCtrl* m = manual()) m->setPathing(true);
}

void AiHero::onCancelGoto(const foundation::ObjectArray& data) {
    endSmoothLock();
    if (!isMainHero()) return;
    changeState(STATE_IDLE, _mainType == AI_AUTO_COLLECT ? 0.5f : 0.2f);
    if (ManualCtrl* m = manual()) m->setPathing(false);
    script::CSHelper::BrocastEvent2Lua("MiniMap_UpdateSeekPoint");
    // any_cast matches the exact type, so the entry has to be a std::string; a stored string
    // literal would not be recognised. A text that is not empty keeps the last seek.
    if (!data.empty())
        if (const auto* text = std::any_cast<std::string>(&data[0]); text && text->empty())
            data::GlobalData::clearLastSeek();
}

// Idle is entered first, so a state started by response() or by the final action is not
// overwritten. The contacted actor's behaviour answers before the contact is recorded, and the
// final action runs last.
void AiHero::onContact(const foundation::ObjectArray& data) {
    endSmoothLock();
    changeState(STATE_IDLE, _mainType == AI_AUTO_COLLECT ? 0.5f : 0.2f);
    if (!data.empty())
        if (auto* const* target = std::any_cast<actor::Actor*>(&data[0]); target && *target) {
            if (AiManager* theirs = AiManager::of(*target))
                if (AiBase* bhv = theirs->getCurrentAi()) bhv->response(_actor);
            if (AiManager* ai = aiManager()) ai->contactedActor = *target;
        }
    if (data.size() >= 3)
        if (const auto* finish = std::any_cast<onActionFinish>(&data[1]); finish && *finish)
            (*finish)();
}

void AiHero::onReach(const foundation::ObjectArray& data) {
    endSmoothLock();
    if (data.empty()) return;
    if (const auto* finish = std::any_cast<onActionFinish>(&data[0]); finish && *finish)
        (*finish)();
}

// --- loot ---

void AiHero::lootPosition(glm::vec3 position, const foundation::ObjectArray& data) {
    if (_actor == nullptr) return;
    // Within LOOT_RANGE the request goes out at once. Farther away the hero walks to a point found
    // around the item, or gives up quietly if there is none.
    if (glm::distance(_actor->transform().position(), position) <= LOOT_RANGE) {
        onLoot(data);
        return;
    }
    glm::vec3 free(0.0f);
    if (!PathFindingHelper::findAround(position, free, LOOT_RANGE)) return;
    // The start and cancel callbacks are empty, so a loot walk does not change the state.
    if (ManualCtrl* m = manual())
        m->setMovePathDest(
            free, data, nullptr, LOOT_RANGE, [](const foundation::ObjectArray&) {},
            [this](const foundation::ObjectArray& d) { onLoot(d); },
            [](const foundation::ObjectArray&) {}, 0.3f, -1);
}

void AiHero::onLoot(const foundation::ObjectArray& data) {
    Loot(data);
}

// Takes the item as a shared or raw pointer and ignores anything else. It sends the id as a
// request and changes nothing in the scene itself.
void AiHero::Loot(const foundation::ObjectArray& data) {
    if (data.empty()) return;
    int64_t id = 0;
    if (const auto* item = std::any_cast<std::shared_ptr<scene::SceneObjectData>>(&data[0]);
        item && *item)
        id = (*item)->longId;
    else if (const auto* raw = std::any_cast<scene::SceneObjectData*>(&data[0]); raw && *raw)
        id = (*raw)->longId;
    else
        return;
    net::C2G_Scene_PickUp message;
    message.add(id);
    net::QVGameContext::Instance()->C2G(message);
}

// True says that an item was found, not that it was picked up. After a full bag, calls return
// false for five seconds before the bag is looked at again.
bool AiHero::checkLoot() {
    if (_checkBagTimer > 0) return false;
    if (data::GlobalData::Instance().isFullBag) {
        _checkBagTimer = 5;
        return false;
    }
    if (!GameUtils::isHang() || _actor == nullptr) return false;
    scene::SceneLoot* item = findManualLoot(_actor->transform().position(), LOOT_SEARCH_RANGE);
    if (item == nullptr) return false;
    lootPosition(item->transform().position(), foundation::ObjectArray{item->data, LOOT_RANGE});
    return true;
}

// Sends the request from where the hero stands, without a walk. The interval starts only after a
// find, so an empty search is repeated on the next update.
bool AiHero::autoLoot() {
    if (data::GlobalData::Instance().isFullBag || _actor == nullptr) return false;
    scene::SceneLoot* item = findManualLoot(_actor->transform().position(), AUTO_LOOT_RANGE);
    if (item == nullptr) return false;
    Loot(foundation::ObjectArray{item->data});
    _autoLootTimer = AUTO_LOOT_INTERVAL;
    return true;
}

// A result always has data, so callers use item->data without a test.
scene::SceneLoot* AiHero::findManualLoot(glm::vec3 center, float range) {
    auto* item =
        dynamic_cast<scene::SceneLoot*>(scene::SceneObjectManager::findLootInRange(center, range));
    return item && item->data && !item->CanAutoCollect() ? item : nullptr;
}

void AiHero::setLoot() {
    if (_mainType == AI_HANG) changeState(STATE_LOOT, 0.2f);
}

// --- temporary manual control, collection and Mo ---

void AiHero::setTmpManual(bool value, float time) {
    if (!value) {
        _stateMachine.ChangeState(STATE_IDLE, 0.1f);
        return;
    }
    // While the state is on, a further call resets it instead of entering again: the scripts get
    // no second enter event, and time is not used.
    if (State* current = _stateMachine.State(); current && current->StateKey() == STATE_TMP_MANUAL)
        current->reset();
    else
        changeState(STATE_TMP_MANUAL, time);
}

// The 10000 also lands in _stateTimer, which keeps checkAiHang() and checkAiCollect() from acting
// until a shorter wait is set, as endCollect() does. The flag lets skillUsed() and dead() break
// the collection off.
void AiHero::beginCollect(int actionId) {
    _isCollecting = true;
    changeState(STATE_COLLECT, 10000);
    playAnim(_actor, actionId);
}

void AiHero::endCollect() {
    if (!_isCollecting) return;
    _isCollecting = false;
    playAnim(_actor, 2);
    changeState(STATE_IDLE, 0.2f);
}

// Queued actions and movement are cleared before the animation starts and the hero is locked. The
// lock is taken back in endMo(), not when the temporary manual state runs out. While _isMo is set,
// attempts to move or use a skill are reported to the scripts as Break_Mo.
void AiHero::beginMo(engine::Object* target) {
    _isMo = true;
    ActorCtrl* c = ctrlOf(_actor);
    if (c) {
        c->clearCurAction(3, false, "");
        c->stopMove(ActorCtrl::STOP_ANIM_TYPE_NONE, false, true);
    }
    playAnim(_actor, 90);
    if (c) c->lockRoleActionImm();
    setTmpManual(true, 1);
    if (target && c) c->setDesRotationTarget(target->transform().position(), 0.1f, 10);
}

void AiHero::endMo() {
    _isMo = false;
    playAnim(_actor, 2090);
    if (ActorCtrl* c = ctrlOf(_actor)) c->unlockRoleAction();
    setTmpManual(false, 1);
}

void AiHero::setHangPoint(std::vector<glm::vec3> points) {
    if (_hangBrain) _hangBrain->setHangPoint(std::move(points));
}

void AiHero::clearHangPoint() {
    if (_hangBrain) _hangBrain->clearHangPoint();
}

// --- events ---

void AiHero::skillUsed(combat::ISkillVo* used) {
    auto* skill = dynamic_cast<combat::SkillVo*>(used);
    if (skill == nullptr) return;
    const bool listed = std::any_of(_usedSkill.begin(), _usedSkill.end(),
                                    [&](const auto& s) { return s.get() == skill; });
    // A skill already listed keeps its running time. The list shares ownership, so the skill
    // object stays alive until update() removes the entry.
    if (!listed) {
        skill->useTimer = SKILL_USED_INTERVAL;
        _usedSkill.push_back(skill->shared_from_this());
    }
    if (_isCollecting && breaksCollect(skill)) {
        endCollect();
        script::CSHelper::BrocastEvent2Lua("Break_Collect", script::ScriptArgs{});
    }
}

// Hears the attempt, while skillUsed() hears the use. During Mo the scripts alone are told;
// otherwise a skill that breaks a collection cancels fight state 301.
void AiHero::skillAttemptUse(combat::ISkillVo* skill) {
    if (_isMo) {
        script::CSHelper::BrocastEvent2Lua("Break_Mo", script::ScriptArgs{});
        return;
    }
    if (!breaksCollect(skill)) return;
    if (auto* fsm = _actor ? dynamic_cast<combat::FightStateMachineComponent*>(
                                 _actor->StateMachineComponent())
                           : nullptr)
        fsm->CancelState(301, 0);
}

void AiHero::attemptMove(actor::Actor*) {
    if (_isMo) script::CSHelper::BrocastEvent2Lua("Break_Mo", script::ScriptArgs{});
}

// Ends a collection first, so the scripts get Break_Collect before the death notice. The name sent
// is the last one hurt() recorded.
void AiHero::dead(actor::Actor*) {
    if (_isCollecting) {
        endCollect();
        script::CSHelper::BrocastEvent2Lua("Break_Collect", script::ScriptArgs{});
    }
    script::CSHelper::BrocastEvent2Lua("Notify_Player_Death",
                                       script::ScriptArgs{script::ScriptValue{_lastHurtName}});
    // Server behaviours parked for the dead actor would play on it after its death.
    if (_actor && _actor->actorVo) actor::ActorInterpreter::ClearBhvCache(_actor->actorVo->instId);
    if (ActorCtrl* c = ctrlOf(_actor)) c->clearCurAction(3, false, "");
}

// Tells the scripts when a player hits whose name differs from the last attacker's. Hits by A, A,
// B, A give three notices; a monster of another name in between also counts as a change, so A,
// monster, A gives two.
void AiHero::hurt(actor::Actor* attacker) {
    if (attacker == nullptr || !attacker->actorVo) return;
    const actor::ActorVo& vo = *attacker->actorVo;
    if (vo.name != _lastHurtName && vo.type == actor::ActorVo::TYPE_PLAYER) {
        script::CSHelper::BrocastEvent2Lua(
            "Notify_Player_Hurt_By_Player",
            script::ScriptArgs{script::ScriptValue{vo.instId}, script::ScriptValue{vo.name},
                               script::ScriptValue{int64_t{vo.prof}},
                               script::ScriptValue{std::to_string(vo.hp_max)},
                               script::ScriptValue{std::to_string(vo.hp)}});
    }
    _lastHurtName = vo.name;
}

}  // namespace control
