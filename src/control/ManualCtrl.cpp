#include "control/ManualCtrl.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "combat/DamageProcesser.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/SkillManager.h"
#include "combat/SkillVo.h"
#include "control/ActorCtrl.h"
#include "control/AiHero.h"
#include "control/AiManager.h"
#include "control/GameUtils.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/TransformHelper.h"
#include "fx/CameraCtrlFront.h"
#include "scene/SceneObject.h"
#include "script/CSHelper.h"

namespace control {

namespace {

constexpr float kTmpManualTime = 1.0f;
// The contacted NPC is left once the hero is farther away than this.
constexpr float kLeaveNpcDistance = 5.0f;

glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float len = glm::length(v);
    return len > 0.0f ? v / len : glm::vec3(0.0f);
}

combat::SkillManager* skillsOf(actor::Actor* actor) {
    return actor ? dynamic_cast<combat::SkillManager*>(actor->skillMgr) : nullptr;
}

void sendFlag(const char* event, bool value) {
    script::CSHelper::BrocastEvent2Lua(event, script::ScriptArgs{script::ScriptValue{value}});
}

}  // namespace

ActorCtrl* ManualCtrl::ctrl() const {
    return _actor ? dynamic_cast<ActorCtrl*>(_actor->ActCtrl) : nullptr;
}

bool ManualCtrl::heroDead() const {
    return _actor == nullptr || _actor->isDead;
}

bool ManualCtrl::refused() const {
    return _disableInput || heroDead() || _disableMove;
}

glm::vec3 ManualCtrl::heroPosition() const {
    return _actor ? _actor->transform().position() : glm::vec3(0.0f);
}

glm::vec3 ManualCtrl::heroFacing() const {
    return _actor ? _actor->transform().forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

void ManualCtrl::tmpManual(bool value) {
    if (_mainAI == nullptr) return;
    if (_hang) _mainAI->setTmpManual(value, kTmpManualTime);
    if (_follow) _mainAI->setTmpManual(value, kTmpManualTime);
}

void ManualCtrl::setMainAI() {
    AiManager* ai = AiManager::of(_actor);
    _mainAI = ai ? dynamic_cast<AiHero*>(ai->getCurrentAi()) : nullptr;
    if (_mainAI) _mainAI->setMainType(MODE_MANUAL, {});
}

// --- movement input ---

void ManualCtrl::setMovePathDest(glm::vec3 position) {
    if (!ATTEMPT_MOVE.empty()) ATTEMPT_MOVE.fire(_actor);
    ActorCtrl* c = ctrl();
    if (refused() || c == nullptr) return;
    auto start = [this](const foundation::ObjectArray&) {
        if (_hang && _mainAI) _mainAI->setTmpManual(true, kTmpManualTime);
        _seekingPath = true;
    };
    auto end = [this](const foundation::ObjectArray&) {
        if (_hang && _mainAI) _mainAI->setTmpManual(false, kTmpManualTime);
        _seekingPath = false;
    };
    c->addGotoAction(position, {}, nullptr, 0, start, end, end, 0.3f, -1);
}

void ManualCtrl::setMovePathDest(glm::vec3 position, foundation::ObjectArray data,
                                 actor::Actor* target, float range, ActorAction::Callback startCall,
                                 ActorAction::Callback endCall, ActorAction::Callback cancelCall,
                                 float expireTime, float blockTime) {
    if (!ATTEMPT_MOVE.empty()) ATTEMPT_MOVE.fire(_actor);
    ActorCtrl* c = ctrl();
    if (refused() || c == nullptr) return;
    c->addGotoAction(position, std::move(data), target, range, std::move(startCall),
                     std::move(endCall), std::move(cancelCall), expireTime, blockTime);
}

void ManualCtrl::setMoveState(int state) {
    ActorCtrl* c = ctrl();
    if (refused() || c == nullptr) return;
    glm::vec3 sum(0.0f);
    if (state & ActorCtrl::MOVE_STATE_MOVE_LEFT) sum += glm::vec3(-1, 0, 0);
    if (state & ActorCtrl::MOVE_STATE_MOVE_RIGHT) sum += glm::vec3(1, 0, 0);
    if (state & ActorCtrl::MOVE_STATE_MOVE_UP) sum += glm::vec3(0, 0, 1);
    if (state & ActorCtrl::MOVE_STATE_MOVE_DOWN) sum += glm::vec3(0, 0, -1);
    glm::vec3 d = fx::CameraCtrlFront::fixDirByCam(sum);
    const glm::vec3 keyDir = d;
    if (state == ActorCtrl::MOVE_STATE_NONE || d != _stickDir) {
        _autoDir = glm::vec3(0.0f);
    } else if (_autoDir != glm::vec3(0.0f)) {
        d = _autoDir;
        _autoDir = glm::vec3(0.0f);
    }
    _stickDir = keyDir;
    c->clearPath();
    c->clearCurAction(1, false, "");
    c->setMoveState(state != 0 ? ActorCtrl::MOVE_STATE_MOVE_DIR : ActorCtrl::MOVE_STATE_NONE,
                    normalizedOrZero(d), true);
    tmpManual(state != 0);
}

void ManualCtrl::setStickMove(glm::vec3 direction) {
    ActorCtrl* c = ctrl();
    if (refused() || c == nullptr) return;
    glm::vec3 d = fx::CameraCtrlFront::fixDirByCam(direction);
    _stickDir = d;
    if (_autoDir != glm::vec3(0.0f)) {
        d = _autoDir;
        _autoDir = glm::vec3(0.0f);
    }
    c->clearPath();
    c->clearCurAction(1, false, "");
    c->setMoveState(ActorCtrl::MOVE_STATE_MOVE_DIR, d, true);
    tmpManual(true);
    _seekingPath = true;
}

void ManualCtrl::setStickStop() {
    ActorCtrl* c = ctrl();
    if (refused() || c == nullptr) return;
    _autoDir = glm::vec3(0.0f);
    _stickDir = glm::vec3(0.0f);
    c->setMoveState(ActorCtrl::MOVE_STATE_NONE, glm::vec3(0.0f), true);
    tmpManual(false);
    _seekingPath = false;
}

void ManualCtrl::inputCheck() {
    if (AiManager* ai = AiManager::of(_actor)) {
        actor::Actor* npc = ai->contactedActor.get();
        if (npc && glm::distance(npc->transform().position(), heroPosition()) > kLeaveNpcDistance) {
            script::CSHelper::BrocastEvent2Lua("Leave_NPC");
            ai->contactedActor = nullptr;
        }
    }
    if (_disableInput || heroDead()) return;
    using engine::KeyCode;
    int state = 0;
    if (engine::Input::GetKey(KeyCode::W)) state |= ActorCtrl::MOVE_STATE_MOVE_UP;
    if (engine::Input::GetKey(KeyCode::S)) state |= ActorCtrl::MOVE_STATE_MOVE_DOWN;
    if (engine::Input::GetKey(KeyCode::A)) state |= ActorCtrl::MOVE_STATE_MOVE_LEFT;
    if (engine::Input::GetKey(KeyCode::D)) state |= ActorCtrl::MOVE_STATE_MOVE_RIGHT;
    if (state != 0) {
        setMoveState(state);
        _moveKeyPressed = true;
    } else if (_moveKeyPressed) {
        setMoveState(ActorCtrl::MOVE_STATE_NONE);
        _moveKeyPressed = false;
    }
}

void ManualCtrl::onHitCollider() {
    if (_actor == nullptr) return;
    const glm::vec3 from = heroPosition() + glm::vec3(0, 1, 0);
    engine::RaycastHit hit;
    if (!engine::Physics::linecast(from, from + _stickDir, hit,
                                   foundation::LayerTypeDefine::get().wallLayerMask)) {
        _autoDir = glm::vec3(0.0f);
        return;
    }
    glm::vec3 n = hit.normal;
    n.y = 0.0f;
    const glm::vec3 t =
        normalizedOrZero(foundation::TransformHelper::rotateByAngle(90.0f, n, glm::vec3(0, 1, 0)));
    const float k = glm::dot(t, _stickDir);
    _autoDir = k != 0.0f ? normalizedOrZero(t * k) : t;
}

// --- automatic-play switches ---

void ManualCtrl::setHang(bool value, const std::string& monsterRefId, bool autoArea) {
    if (value) {
        if (_hang) return;
        if (_follow) setFollow(false);
        if (_collect) setAutoCollect(false, {});
        _hang = true;
        sendFlag("UpdateHeroHang", true);
        if (_mainAI) {
            _mainAI->setTmpManual(false, kTmpManualTime);
            _mainAI->setMainType(MODE_HANG, monsterRefId);
            _mainAI->setAutoFindArea(autoArea);
        }
        return;
    }
    if (!_hang) return;
    _hang = false;
    if (ActorCtrl* c = ctrl()) {
        c->clearCurAction(3, false, "");
        c->stopMove(ActorCtrl::STOP_ANIM_TYPE_ANIM_VALUE, false, true);
    }
    sendFlag("UpdateHeroHang", false);
    if (_mainAI) _mainAI->setMainType(MODE_MANUAL, {});
}

void ManualCtrl::SwitchHang(bool autoArea) {
    setHang(!_hang, {}, autoArea);
}

void ManualCtrl::setFollow(bool value) {
    if (value == _follow) return;
    if (value) {
        if (_hang) setHang(false, {}, false);
        if (_collect) setAutoCollect(false, {});
    }
    _follow = value;
    sendFlag("UpdateHeroFollow", value);
    if (_mainAI) _mainAI->setMainType(value ? MODE_FOLLOW : MODE_MANUAL, {});
}

void ManualCtrl::setAutoCollect(bool value, const std::string& collectRef) {
    if (value && !_collect) {
        if (_follow) setFollow(false);
        if (_hang) setHang(false, {}, false);
        _collect = true;
        if (_mainAI) _mainAI->setMainType(MODE_COLLECT, collectRef);
        return;
    }
    if (!_collect) return;
    _collect = false;
    if (_mainAI) {
        _mainAI->endCollect();
        _mainAI->setMainType(MODE_MANUAL, {});
    }
    if (_actor && _actor->isMain)
        if (auto* fsm =
                dynamic_cast<combat::FightStateMachineComponent*>(_actor->StateMachineComponent()))
            fsm->CancelState(106, 0);
}

void ManualCtrl::resetManual(bool resetHang) {
    if (_follow) setFollow(false);
    if (_collect) setAutoCollect(false, {});
    if (_hang && resetHang) setHang(false, {}, false);
    if (ActorCtrl* c = ctrl()) {
        c->clearCurAction(3, false, "");
        c->stopMove(ActorCtrl::STOP_ANIM_TYPE_ANIM_VALUE, false, true);
    }
}

int ManualCtrl::getAIState() const {
    return _mainAI ? _mainAI->getAIState() : -1;
}

void ManualCtrl::setHangPoint(const std::vector<glm::vec3>* points) {
    if (_mainAI == nullptr) return;
    if (points && !points->empty())
        _mainAI->setHangPoint(*points);
    else
        _mainAI->clearHangPoint();
}

// --- hand-overs to the automatic play ---
// Without a bound automatic play these do nothing (the flags above still change).

void ManualCtrl::targetDispose() {
    if (_mainAI) _mainAI->setLoot();
}

void ManualCtrl::setCollect(bool value, int actionId) {
    if (_mainAI == nullptr) return;
    if (value)
        _mainAI->beginCollect(actionId);
    else
        _mainAI->endCollect();
}

void ManualCtrl::setMo(bool value, engine::Object* target) {
    if (_mainAI == nullptr) return;
    if (value)
        _mainAI->beginMo(target);
    else
        _mainAI->endMo();
}

void ManualCtrl::reachPlace(glm::vec3 position, foundation::ObjectArray data) {
    if (_mainAI) _mainAI->reachPosition(position, data);
}

void ManualCtrl::loot(engine::Object* lootObject) {
    if (_mainAI == nullptr || lootObject == nullptr) return;
    const auto* item = lootObject->getBehaviour<scene::SceneObject>();
    if (item == nullptr || !item->data) return;
    _mainAI->lootPosition(lootObject->transform().position(), foundation::ObjectArray{item->data});
}

void ManualCtrl::seekPathPosition(float x, float z, float range, std::function<void()> arrive) {
    GameUtils::heroSeekPathPositionWithDelegate(x, z, range, std::move(arrive));
}

void ManualCtrl::contactTarget(actor::Actor* target, foundation::ObjectArray data) {
    ActorCtrl* c = ctrl();
    if (c) c->setLockTarget(target);
    if (target == nullptr) return;
    if (c && c->manual) c->manual->setHang(false, {}, false);
    if (_mainAI) _mainAI->contactActor(target, data);
}

void ManualCtrl::contactCollect(int32_t refId) {
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    if (aoi == nullptr) return;
    for (actor::Actor* point : aoi->getActorsByType(actor::ActorVo::TYPE_COLLECT)) {
        const auto& vo = point ? point->actorVo : nullptr;
        if (!vo || !vo->tplMonster || vo->tplMonster->id != refId) continue;
        if (!checkCollectCD(point)) continue;
        ActorCtrl* c = ctrl();
        auto* manual = c ? dynamic_cast<ManualCtrl*>(c->manual) : nullptr;
        (manual ? manual : this)->contactTarget(point, foundation::ObjectArray{point});
        engine::Log::debug("contactTarget:{0}", refId);
        return;
    }
}

bool ManualCtrl::checkCollectCD(actor::Actor* point) {
    return AiManager::collectCDPassed(point);
}

// --- attacks and targets ---

float ManualCtrl::getSkillTargetRange(const combat::SkillVo* skill) {
    return skill && skill->tpl ? static_cast<float>(skill->tpl->target_range) / 1000.0f : 0.0f;
}

glm::vec3 ManualCtrl::aimDirection(const combat::SkillVo* skill, bool skipCollectPoints) {
    ActorCtrl* c = ctrl();
    actor::Actor* locked = c ? c->getLockTarget() : nullptr;
    const int kind = locked && locked->actorVo ? locked->actorVo->type : 0;
    if (locked == nullptr || kind == actor::ActorVo::TYPE_NPC ||
        (skipCollectPoints && kind == actor::ActorVo::TYPE_COLLECT))
        return reAimNearestDirEnemy(nullptr, getSkillTargetRange(skill), _stickDir);
    return normalizedOrZero(locked->transform().position() - heroPosition());
}

void ManualCtrl::attackDefault() {
    ActorCtrl* c = ctrl();
    if (heroDead() || _disableInput || c == nullptr) return;
    combat::SkillManager* skills = skillsOf(_actor);
    const glm::vec3 dir = aimDirection(skills ? skills->getDefaultSkill() : nullptr, false);
    c->addSkillActionByIndex(0, heroPosition(), dir, 1, false, false, 0.25f);
}

void ManualCtrl::attackBySkill(int32_t index, float exTime) {
    ActorCtrl* c = ctrl();
    if (heroDead() || _disableInput || c == nullptr) return;
    combat::SkillManager* skills = skillsOf(_actor);
    auto* skill = skills ? dynamic_cast<combat::SkillVo*>(skills->getSkillByIndex(index)) : nullptr;
    if (skill == nullptr) {
        engine::Log::error("No Skill Index:{}", index);
        return;
    }
    const glm::vec3 dir = aimDirection(skill, false);
    c->addSkillActionByIndex(index, heroPosition(), dir, 2, true, false, exTime);
}

void ManualCtrl::attackBySkillVo(combat::SkillVo* skill, float exTime) {
    ActorCtrl* c = ctrl();
    if (heroDead() || _disableInput || c == nullptr || skill == nullptr) return;
    const glm::vec3 dir = aimDirection(skill, true);
    c->addSkillActionDirect(skill, heroPosition(), dir, 2, true, false, exTime);
}

void ManualCtrl::attackTarget(actor::Actor* target) {
    ActorCtrl* c = ctrl();
    if (heroDead() || _disableInput || c == nullptr) return;
    c->setLockTarget(target);
    combat::SkillManager* skills = skillsOf(_actor);
    c->addSkillAction(skills ? skills->getDefaultSkill() : nullptr, target, glm::vec3(0.0f),
                      glm::vec3(0.0f), 1, false, false, 0.25f);
}

void ManualCtrl::switchTarget() {
    combat::SkillManager* skills = skillsOf(_actor);
    reAimNearestDirEnemy(&_targetRecord,
                         getSkillTargetRange(skills ? skills->getDefaultSkill() : nullptr),
                         _stickDir);
}

namespace {

// The walk shared by both aims: every candidate the hero may attack within range, scored; the
// best (the first of equal ones) is returned.
actor::Actor* bestEnemy(actor::Actor* hero, const ManualCtrl::TargetRecord* record, float range,
                        bool hpTerm) {
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    if (aoi == nullptr || hero == nullptr) return nullptr;
    const glm::vec3 from = hero->transform().position();
    actor::Actor* best = nullptr;
    float bestScore = 0;
    for (actor::Actor* a : aoi->getActors()) {
        if (a == nullptr || a == hero || a->isDead || !a->actorVo) continue;
        if (record && std::any_of(record->begin(), record->end(),
                                  [a](const engine::Ref<actor::Actor>& r) { return r.get() == a; }))
            continue;
        if (!combat::DamageProcesser::canAttack(nullptr, hero->actorVo.get(), a->actorVo.get(), 1))
            continue;
        const float d = glm::distance(from, a->transform().position());
        if (d > range) continue;
        // The kind weighs by whole hundred millions, in 32-bit arithmetic as the scores
        // always were (large kinds wrap).
        const auto kindWeight =
            static_cast<int32_t>(static_cast<uint32_t>(a->actorVo->type) * 100000000u);
        float score = 1000000.0f - d + static_cast<float>(kindWeight);
        if (hpTerm) {
            const int64_t hpMax = a->actorVo->hp_max;
            const int64_t h = hpMax != 0 ? 100 * (a->actorVo->hp / hpMax) : 0;
            score -= static_cast<float>(h);
        }
        if (bestScore == 0 || score > bestScore) {
            bestScore = score;
            best = a;
        }
    }
    return best;
}

}  // namespace

glm::vec3 ManualCtrl::reAimNearestDirEnemy(TargetRecord* record, float range, glm::vec3 dir) {
    actor::Actor* found = bestEnemy(_actor, record, range, true);
    if (found == nullptr) return reAimNearestEnemy(record, range);
    if (record) record->emplace_back(found);
    if (ActorCtrl* c = ctrl()) c->setLockTarget(found);
    return normalizedOrZero(found->transform().position() - heroPosition());
}

glm::vec3 ManualCtrl::reAimNearestEnemy(TargetRecord* record, float range) {
    actor::Actor* found = bestEnemy(_actor, record, range, false);
    if (found == nullptr) {
        if (record) record->clear();
        return heroFacing();
    }
    if (ActorCtrl* c = ctrl()) c->setLockTarget(found);
    if (record) record->emplace_back(found);
    return normalizedOrZero(found->transform().position() - heroPosition());
}

}  // namespace control
