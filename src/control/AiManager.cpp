/*
 * Runs one actor's client-side behaviour and keeps its lock target up to date. Each update first
 * searches for a target, if auto find is on, and then steps the current behaviour, so the
 * behaviour sees the lock chosen in the same frame. The search prefers an acceptable threat target
 * over the nearest actor from the shared target grid, and both pass the same validity and
 * reference filters. Threats spread to group members through their own managers, one level deep.
 * The lock itself lives in the actor's ActorCtrl, so without one neither search nor attack does
 * anything.
 */
#include "control/AiManager.h"

#include <glm/geometric.hpp>
#include <string>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "combat/DamageProcesser.h"
#include "combat/SkillManager.h"
#include "combat/SkillVo.h"
#include "control/ActorCtrl.h"
#include "control/AiBehaviours.h"
#include "control/AiHero.h"
#include "control/AiTargetGrid.h"
#include "engine/Object.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/TimeManager.h"

namespace control {

namespace {

// Null both for a null actor and for one whose controller is another kind, so a non-null result
// also proves that the actor is there.
ActorCtrl* ctrlOf(actor::Actor* actor) {
    return actor ? dynamic_cast<ActorCtrl*>(actor->ActCtrl) : nullptr;
}

// Measures in three dimensions, so a height difference counts towards sight range. Both actors
// must be non-null.
float distanceBetween(actor::Actor* a, actor::Actor* b) {
    return glm::distance(a->transform().position(), b->transform().position());
}

bool alive(actor::Actor* a) {
    return a != nullptr && !a->isDead;
}

}  // namespace

AiManager* AiManager::of(actor::Actor* actor) {
    return actor ? dynamic_cast<AiManager*>(actor->AiMgr()) : nullptr;
}

bool AiManager::collectCDPassed(actor::Actor* point) {
    const auto& pd = point ? point->PropertyDictionary() : nullptr;
    // A point without properties has no cool-down to wait for and counts as ready.
    if (!pd) return true;
    const int32_t cd = foundation::PropertyAccessor::GetCdtime(*pd);
    if (cd < 1) return true;
    const int32_t pluck = foundation::PropertyAccessor::GetPlucktime(*pd);
    const foundation::TimeManager* time = foundation::TimeManager::existing();
    const int64_t now = time ? time->GetServerTimeStamp() : 0;
    // With a cool-down of 30 and a pluck time of 1000, the point is refused at 1029 and ready at
    // 1030. The subtraction is done in 64 bits because now is 64 bits wide.
    return now - pluck >= cd;
}

// The manager owns the result, and the pointer stays valid until another behaviour replaces it. A
// type without a case of its own gets AiAttack.
AiBase* AiManager::addAI(int bhvType) {
    if (bhvType == AiBase::AI_BHV_NONE) return nullptr;
    std::unique_ptr<AiBase> ai;
    switch (bhvType) {
        case AiBase::AI_BHV_HERO:
            ai = std::make_unique<AiHero>();
            break;
        case AiBase::AI_BHV_NPC:
            ai = std::make_unique<AiNPC>();
            break;
        case AiBase::AI_BHV_COLLECT:
            ai = std::make_unique<AiCollect>();
            break;
        case AiBase::AI_BHV_NPC_PATROL:
            ai = std::make_unique<AiPatrol>();
            break;
        case AiBase::AI_BHV_PET:
            ai = std::make_unique<AIPartner>();
            break;
        case AiBase::AI_BHV_RANDOM_ACT:
            ai = std::make_unique<AiRandomAct>();
            break;
        default:
            ai = std::make_unique<AiAttack>();
            break;
    }
    ai->bhvType = bhvType;
    // The new behaviour is bound to the actor while the old one is still current; the assignment
    // below then destroys the old one. Starting is left to doAi.
    ai->setActor(_actor);
    _currentAi = std::move(ai);
    return _currentAi.get();
}

void AiManager::update(float deltaTime) {
    if (enableAutoFind) AutoFind(deltaTime);
    doAi(deltaTime);
}

void AiManager::doAi(float deltaTime) {
    AiBase* ai = _currentAi.get();
    // A disabled behaviour is not started either; its start waits for the first run after it is
    // enabled.
    if (ai == nullptr || ai->disable) return;
    if (!ai->started) ai->start();
    ai->update(deltaTime);
}

// Keeps a fitting lock until it dies or leaves sight, and otherwise looks for a new one. A lock
// dropped for distance is replaced on the next call at the earliest.
void AiManager::AutoFind(float) {
    ActorCtrl* c = ctrlOf(_actor);
    if (c == nullptr) return;
    actor::Actor* locked = c->getLockTarget();
    // The kind matters only while a reference is set. With an empty reference, a living lock of
    // another type is kept.
    const bool wrongKind = locked && !autoFindActorRef.empty() &&
                           (!locked->actorVo || locked->actorVo->type != autoFindActorType);
    if (locked == nullptr || locked->isDead || wrongKind) {
        if (locked) c->setLockTarget(nullptr);
        actor::Actor* candidate = _threatTarget.get();
        // A threat is followed only under AGGRESSIVE or DEFENSIVE, and it must pass the same two
        // filters as a searched target.
        const bool threat = alive(candidate) &&
                            (_initiative == AGGRESSIVE || _initiative == DEFENSIVE) &&
                            isValieTarget(candidate) && compareRef(candidate);
        if (!threat)
            candidate = _initiative == AGGRESSIVE ? findNearTarget(autoFindActorType) : locked;
        if (!alive(candidate)) return;
        // A threat is taken at any distance, a found target only below the sight range. With a
        // sight of 20, an actor at exactly 20 is not newly locked, but one already locked there is
        // kept.
        if (threat || distanceBetween(candidate, _actor) < defaultAiSight) {
            c->setLockTarget(candidate);
            if (!threat) reactGroupThreat(candidate);
        }
        return;
    }
    if (distanceBetween(locked, _actor) > defaultAiSight) c->setLockTarget(nullptr);
}

actor::Actor* AiManager::findNearTarget(int actorType, const std::string&) {
    actor::AOIComponent* aoi = actor::AOIComponent::current();
    if (aoi == nullptr || _actor == nullptr) return nullptr;
    // The list's actors by ground cell: the nearest accepted one without a pass over all.
    const AiTargetGrid* grid = &AiTargetGrid::of(*aoi, actorType);
    // The fallback to players depends on the list being empty, not on the filters: if actors of
    // the wanted type exist but none is acceptable, the result is null. PVP mode 3 turns the
    // fallback off.
    if (grid->empty() && _actor->getPVPMode() != 3)
        grid = &AiTargetGrid::of(*aoi, actor::ActorVo::TYPE_PLAYER);
    // The limit here is FIND_LIMIT, not the sight range, which AutoFind checks afterwards on the
    // one actor returned.
    return grid->nearest(_actor->transform().position(), FIND_LIMIT,
                         [this](actor::Actor* a) { return isValieTarget(a) && compareRef(a); });
}

bool AiManager::isValieTarget(actor::Actor* target) const {
    if (target == nullptr || target == _actor || !target->actorVo) return false;
    const int type = target->actorVo->type;
    // This is a bit test: 42 is 32 + 8 + 2, so types 2, 8 and 32 pass, while 1, 4 and 16 do not.
    if (type & COMBAT_TYPES) {
        return _actor && _actor->actorVo &&
               combat::DamageProcesser::canAttack(nullptr, _actor->actorVo.get(),
                                                  target->actorVo.get(), 1) &&
               !target->isDead;
    }
    if (type == actor::ActorVo::TYPE_COLLECT) return collectCDPassed(target);
    return false;
}

bool AiManager::compareRef(actor::Actor* target) const {
    if (autoFindActorRef.empty()) return true;
    if (target == nullptr || !target->actorVo || !target->actorVo->tplMonster) return false;
    // The id is compared as decimal text, so id 1001 matches "1001" but not "01001".
    return std::to_string(target->actorVo->tplMonster->id) == autoFindActorRef;
}

bool AiManager::compareTargetType(actor::Actor* target) const {
    return target && target->actorVo && target->actorVo->type == autoFindActorType;
}

// Members are called with group false, so they do not pass the threat on; otherwise two members
// would call each other without end. A null target clears the threat here, and the lock too with
// fightBack, but is not shared.
void AiManager::setThreatTarget(actor::Actor* target, bool group) {
    _threatTarget = target;
    if (fightBack)
        if (ActorCtrl* c = ctrlOf(_actor)) c->setLockTarget(target);
    if (target == nullptr || !group) return;
    if (auto members = getGroup())
        for (actor::Actor* member : *members)
            if (alive(member) && member != _actor)
                if (AiManager* ai = of(member)) ai->setThreatTarget(target, false);
}

// Acts only with linkage 2. This actor is not skipped, so if the group lists it, its own threat
// target is set as well.
void AiManager::reactGroupThreat(actor::Actor* target) {
    if (linkage != 2) return;
    if (auto members = getGroup())
        for (actor::Actor* member : *members)
            if (AiManager* ai = of(member)) ai->setThreatTarget(target, false);
}

void AiManager::attackTarget(actor::Actor* target) {
    ActorCtrl* c = ctrlOf(_actor);
    if (target == nullptr || c == nullptr) return;
    // The lock is set before the skill is looked up, so it stays even when there is no default
    // skill.
    c->setLockTarget(target);
    auto* skills = dynamic_cast<combat::SkillManager*>(_actor->skillMgr);
    if (combat::SkillVo* skill = skills ? skills->getDefaultSkill() : nullptr)
        c->addSkillAction(skill, target, glm::vec3(0.0f), glm::vec3(0.0f), 1, true, false, 0.25f);
}

void AiManager::attackTargetBySkill(actor::Actor* target, combat::SkillVo* skill, float) {
    ActorCtrl* c = ctrlOf(_actor);
    // Unlike attackTarget, a missing skill leaves the lock untouched.
    if (target == nullptr || skill == nullptr || c == nullptr) return;
    c->setLockTarget(target);
    c->addSkillAction(skill, target, glm::vec3(0.0f), glm::vec3(0.0f), 1, true, false, 0.25f);
}

// Also switches the search back on after cancelAutoFind. The lock is not touched here; AutoFind
// replaces one of another type if the reference is not empty.
void AiManager::setAutoFindMonster(const std::string& ref) {
    autoFindActorRef = ref;
    autoFindActorType = actor::ActorVo::TYPE_MONSTER;
    enableAutoFind = true;
}

void AiManager::setAutoFindCollect(const std::string& ref) {
    autoFindActorRef = ref;
    autoFindActorType = actor::ActorVo::TYPE_COLLECT;
    enableAutoFind = true;
}

void AiManager::setGroup(std::vector<actor::Actor*> group) {
    _group.assign(group.begin(), group.end());
    // An empty list still counts as a group: getGroup then returns an empty vector, not nullopt.
    _hasGroup = true;
}

// A null object becomes a null entry, so the members keep their positions.
void AiManager::setGroup(const std::vector<engine::Object*>& group) {
    _group.clear();
    for (engine::Object* o : group)
        _group.emplace_back(o ? o->getBehaviour<actor::Actor>() : nullptr);
    _hasGroup = true;
}

// Returns a copy, so a caller's loop is unaffected if the group is replaced meanwhile. Entries can
// be null and must be checked.
std::optional<std::vector<actor::Actor*>> AiManager::getGroup() const {
    if (!_hasGroup) return std::nullopt;
    std::vector<actor::Actor*> members;
    members.reserve(_group.size());
    for (const auto& m : _group) members.push_back(m.get());
    return members;
}

void AiManager::Set_AI_SIGHT_RANGE(float range) {
    // Zero leaves the current range as it is.
    if (range == 0 || range == defaultAiSight) return;
    defaultAiSight = range;
}

}  // namespace control
