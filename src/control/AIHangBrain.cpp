/*
 * Plays the hero unattended by choosing at most one act per think, in a fixed order: loot, then
 * collecting where the scene calls for it, then the locked target, then a new target or a walk.
 * The lock target held by ActorCtrl links one think to the next: one think sets it and a later one
 * acts on it. Orders leave through the body, which changes state, loots or contacts a point, and
 * through ManualCtrl, which walks to hang points. The hang point index is -1 until the first
 * search and then moves round the list.
 */
#include "control/AIHangBrain.h"

#include <glm/geometric.hpp>
#include <limits>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "combat/DamageProcesser.h"
#include "combat/IFightStateMachine.h"
#include "control/ActorCtrl.h"
#include "control/AiHero.h"
#include "control/AiManager.h"
#include "control/GameUtils.h"
#include "control/ManualCtrl.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplSceneData.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/TimeManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneLoot.h"
#include "script/CSHelper.h"

namespace control {

namespace {

// Gives null for a missing actor and also for one driven by another kind of controller, so callers
// test the result before using the lock target.
ActorCtrl* ctrlOf(actor::Actor* actor) {
    return actor ? dynamic_cast<ActorCtrl*>(actor->ActCtrl) : nullptr;
}

// The hero's posture while it collects.
constexpr int kCollectPosture = 106;
// A point this close counts as reached.
constexpr float kReachedDistance = 0.4f;
// A point contacted more often than this without its cool-down starting is rested.
constexpr int kMaxContacts = 1;
// Written to a rested point both as its cool-down length and, added to the server time, as the
// moment the rest ends.
constexpr int32_t kRestSeconds = 5;

}  // namespace

// Null while the brain has no body. The callers check for this, since thinking and searching can
// be asked for before one is there.
actor::Actor* AIHangBrain::hero() const {
    return body ? body->getActor() : nullptr;
}

// Forgets the place in the route but keeps the points, so a restarted brain searches from point 0
// again.
bool AIHangBrain::start() {
    _hangPointIndex = -1;
    return AIBrain::start();
}

// The index is reset with the list because an old index could lie past the end of a shorter new
// one.
void AIHangBrain::setHangPoint(std::vector<glm::vec3> points) {
    _hangPointList = std::move(points);
    _hangPointIndex = -1;
}

void AIHangBrain::clearHangPoint() {
    _hangPointList.clear();
    _hangPointIndex = -1;
}

// Every path returns true. The bag timer drops by 0.25 per call, before anything can return, so a
// wait of 5 lasts 20 thinks whatever the hero does meanwhile.
bool AIHangBrain::Think() {
    _checkBagTimer -= 0.25f;
    if (body == nullptr) return true;
    // checkLoot has already handed the body the item's position when it returns true, so only the
    // state change is left to do here.
    if (checkLoot()) {
        body->changeState(AiHero::STATE_LOOT, 0.4f);
        return true;
    }
    // Collecting scenes end here, so the fighting and area search below never run in them.
    if (NeedAutoCollect()) {
        autoCollectThink();
        return true;
    }
    actor::Actor* me = hero();
    ActorCtrl* c = ctrlOf(me);
    actor::Actor* locked = c ? c->getLockTarget() : nullptr;
    // A dead target falls through to the search below, which can replace it.
    if (locked && !locked->isDead) {
        body->changeState(AiHero::STATE_ATTACK, 0);
        return true;
    }
    auto* scene = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
    // In PvP scenes the hero fights a target that is already locked but picks none by itself.
    if (scene && scene->IsInPVP()) return true;
    if (!_hangPointList.empty() && me) {
        // Battle scenes look for players, other scenes for monsters. A scene that is not a
        // SceneBase counts as no battle.
        const bool battle = scene && scene->IsInBattleScene();
        if (actor::Actor* target = findNearTarget(battle ? actor::ActorVo::TYPE_PLAYER
                                                         : actor::ActorVo::TYPE_MONSTER)) {
            // Only locks the target. The attack starts at the next think, which finds it locked
            // and alive.
            if (c) c->setLockTarget(target);
        } else {
            searhHangPoint(true);
        }
    } else if (_hangPointList.empty() && body->IsAutoFindArea() && me) {
        // Without a route the scripts are asked instead. The coordinates are cut towards zero, so
        // 12.7 is sent as 12 and -3.9 as -3.
        const glm::vec3 p = me->transform().position();
        script::CSHelper::CallMethod(
            "SceneManager", "SeekNearMoster",
            script::ScriptArgs{script::ScriptValue{int64_t{static_cast<int32_t>(p.x)}},
                               script::ScriptValue{int64_t{static_cast<int32_t>(p.z)}},
                               script::ScriptValue{false}});
    }
    return true;
}

// True means an item was found and the body was told to go to it. The caller still has to change
// the state.
bool AIHangBrain::checkLoot() {
    if (_checkBagTimer > 0) return false;
    if (data::GlobalData::Instance().isFullBag) {
        // A full bag puts off the next look for 20 thinks. Otherwise the timer stays at or below
        // zero and the search runs at every think.
        _checkBagTimer = 5;
        return false;
    }
    actor::Actor* me = hero();
    if (!isActive || me == nullptr || body == nullptr) return false;
    scene::SceneLoot* item =
        AiHero::findManualLoot(me->transform().position(), AiHero::LOOT_SEARCH_RANGE);
    if (item == nullptr) return false;
    body->lootPosition(item->transform().position(),
                       foundation::ObjectArray{item->data, LOOT_RANGE});
    return true;
}

// The load check comes first, so scene data is not read while a level is still loading.
bool AIHangBrain::NeedAutoCollect() const {
    if (!scene::LevelManager::Instance().HasLoaded()) return false;
    const scene::AbstractScene* scene = scene::LevelManager::existingScene();
    return scene && scene->sceneData && scene->sceneData->speciallogic_type == AI_HANG_TYPE_COLLECT;
}

// Works one point at a time: wait while collecting, drop a point that is cooling down, contact the
// locked one, or look for another.
bool AIHangBrain::autoCollectThink() {
    actor::Actor* me = hero();
    if (me == nullptr) return true;
    combat::IFightStateMachine* fsm = me->StateMachineComponent();
    // While the hero is in the collecting posture the think only counts time, which keeps it from
    // contacting the point again and disturbing the work.
    if (fsm && fsm->IsState(kCollectPosture) &&
        blackBoard.idleTime < AutoCollectBlackBoard::MAX_IDLE_TIME) {
        blackBoard.idleTime += 0.25f;
        return true;
    }
    // Waited long enough: go on to the next point of the route, not the nearest, which could be
    // the one the hero stands at. The rest of the think still runs.
    if (blackBoard.idleTime >= AutoCollectBlackBoard::MAX_IDLE_TIME) {
        searhHangPoint(false);
        blackBoard.idleTime = 0;
    }
    ActorCtrl* c = ctrlOf(me);
    actor::Actor* target = c ? c->getLockTarget() : nullptr;
    if (target && target->actorVo && target->actorVo->type == actor::ActorVo::TYPE_COLLECT) {
        // Dropping the lock lets the next think choose a different point.
        if (!checkCollectCD(target)) {
            c->setLockTarget(nullptr);
            return true;
        }
        const std::string& id = target->actorVo->instId;
        // The id tells a newly locked point from one being tried again. Only a repeat is tested
        // against the contact limit.
        if (blackBoard.currentTargetId() != id) {
            body->contactActor(target, foundation::ObjectArray{target});
            blackBoard.currentTargetId(id);
        } else if (blackBoard.contactCount > kMaxContacts) {
            // Contacted again and again without its cool-down starting: rest it for a while.
            if (const auto& pd = target->PropertyDictionary()) {
                const foundation::TimeManager* time = foundation::TimeManager::existing();
                // With a server time of 1000 the point rests until 1005. The lock stays for now;
                // it is dropped once checkCollectCD refuses the point.
                const auto now = static_cast<int32_t>(time ? time->GetServerTimeStamp() : 0);
                foundation::PropertyAccessor::SetCdtime(*pd, kRestSeconds);
                foundation::PropertyAccessor::SetPlucktime(*pd, now + kRestSeconds);
            }
            return true;
        } else {
            body->contactActor(target, foundation::ObjectArray{target});
        }
        blackBoard.IncreaseCount(1);
        return true;
    }
    if (actor::Actor* point = findNearTarget(actor::ActorVo::TYPE_COLLECT)) {
        if (c) c->setLockTarget(point);
    } else {
        searhHangPoint(true);
    }
    return true;
}

// Sends the hero to one hang point, either the nearest from the current index on or simply the
// next. If it already stands there, only the index moves.
void AIHangBrain::searhHangPoint(bool findNear) {
    actor::Actor* me = hero();
    if (_hangPointList.empty() || me == nullptr) return;
    const int count = static_cast<int>(_hangPointList.size());
    if (_hangPointIndex == -1) _hangPointIndex = 0;
    if (findNear)
        _hangPointIndex = FindNearestPoint(_hangPointIndex);
    else
        _hangPointIndex = (_hangPointIndex + 1) % count;
    const glm::vec3 at = me->transform().position();
    glm::vec3 point = _hangPointList[static_cast<std::size_t>(_hangPointIndex)];
    // Levelled to the hero's height so that a slope or step between the two cannot keep the point
    // from counting as reached.
    point.y = at.y;
    if (glm::distance(point, at) > kReachedDistance) {
        ManualCtrl* m = body->manual();
        if (m == nullptr) return;
        AiHero* hero = body;
        // Run when the walk finishes, to set hang mode again with the settings of that moment. It
        // holds the hero by plain pointer and not this brain, so the hero has to outlive the walk.
        AiHero::onActionFinish again = [hero] {
            ManualCtrl* mc = hero->manual();
            AiManager* ai = hero->aiManager();
            if (mc)
                mc->setHang(true, ai ? ai->AutoFindMonsterRef() : std::string(),
                            hero->IsAutoFindArea());
        };
        m->reachPlace(GameUtils::findPositionWithinRange(point, 0),
                      foundation::ObjectArray{std::move(again), std::string()});
        return;
    }
    // Moving past the reached point keeps the next nearest search from choosing it again. With 4
    // points, reaching index 2 gives 3, and reaching 3 gives 0, which opens the whole list again.
    _hangPointIndex = (_hangPointIndex + 1) % count;
}

// Looks from start to the end of the list without wrapping, so points passed on this round are
// left out. Squared ground distance is enough, as only the order matters; on a tie the earlier
// point wins.
int AIHangBrain::FindNearestPoint(int start) const {
    actor::Actor* me = hero();
    if (me == nullptr) return start;
    const glm::vec3 at = me->transform().position();
    int best = start;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = start; i < static_cast<int>(_hangPointList.size()); ++i) {
        const glm::vec3 p = _hangPointList[static_cast<std::size_t>(i)];
        const float dx = p.x - at.x, dz = p.z - at.z;
        const float d = dx * dx + dz * dz;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

actor::Actor* AIHangBrain::findNearTarget(int actorType) const {
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    actor::Actor* me = hero();
    if (aoi == nullptr || me == nullptr) return nullptr;
    const glm::vec3 at = me->transform().position();
    actor::Actor* best = nullptr;
    // Starting from the limit makes it the search radius: an actor exactly at that distance or
    // beyond is not chosen.
    float bestDistance = AiManager::FIND_LIMIT;
    for (actor::Actor* a : aoi->getActorsByType(actorType)) {
        if (!isValidateTarget(a)) continue;
        const float d = glm::distance(a->transform().position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}

// Fighters must be alive and attackable by the hero; collection points must have their cool-down
// behind them. Other types are refused, as is the hero itself.
bool AIHangBrain::isValidateTarget(actor::Actor* target) const {
    actor::Actor* me = hero();
    if (target == nullptr || target == me || !target->actorVo) return false;
    const int type = target->actorVo->type;
    // A bit test, so one mask covers several actor types.
    if (type & AiManager::COMBAT_TYPES)
        return me && me->actorVo &&
               combat::DamageProcesser::canAttack2(nullptr, me->actorVo.get(),
                                                   target->actorVo.get(), 1) &&
               !target->isDead;
    if (type == actor::ActorVo::TYPE_COLLECT) return checkCollectCD(target);
    return false;
}

bool AIHangBrain::checkCollectCD(actor::Actor* point) {
    return AiManager::collectCDPassed(point);
}

}  // namespace control
