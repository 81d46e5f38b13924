/*
 * Keeps, for each actor type, the ids of the actors in the scene, and turns the server's area
 * messages into actors, scene objects and queued moves. Area messages wait in a queue that one
 * routine empties list by list over several frames; the records it builds go to ActorInterpreter.
 * Actors join the id sets through the enter-scene event and leave them through the leave-scene
 * event or a full removal. The sets hold ids, not pointers: actor queries resolve them through the
 * QVActorManager and skip those it no longer knows.
 */
#include "actor/AOIComponent.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "actor/Actor.h"
#include "actor/ActorGameEventDefine.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorUpdatePlayerHpBarColor.h"
#include "actor/ActorUpdatePlayerNameColor.h"
#include "actor/ActorVo.h"
#include "actor/Actor_Dead_GE.h"
#include "actor/ModelObject.h"
#include "actor/QVActorManager.h"
#include "combat/ICombatUIManager.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Log.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "foundation/QVGameEventManager.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeManager.h"
#include "net/G2C_EffectResult.h"
#include "net/G2C_Monster_owner_transfer.h"
#include "net/G2C_Player_KillerInfo.h"
#include "net/G2C_Player_Revive.h"
#include "net/G2C_Scene_PickUp.h"
#include "net/G2C_Scene_ShowTeXiao.h"
#include "net/G2C_Scene_State_Change.h"
#include "net/G2C_Scene_Switch.h"
#include "net/G2C_Skill_Process.h"
#include "net/QVGameContext.h"
#include "res/ResPaths.h"
#include "scene/QVSceneTargetComponent.h"
#include "scene/SceneActorEnterSceneActionEvent.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"
#include "scene/SceneClearDramaActorActionEvent.h"
#include "scene/SceneDramaActorEnterSceneActionEvent.h"
#include "scene/SceneHideAllNpcActionEvent.h"
#include "scene/SceneObjectManager.h"
#include "scene/Scene_HideAllActor_AE.h"
#include "scene/SwitchSceneEvent.h"
#include "script/CSHelper.h"

namespace actor {

namespace {

using foundation::PropertyAccessor;
using foundation::PropertyDefine;
using foundation::QVPropertyDictionary;
using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
using GamePack = foundation::QVEventPack<foundation::QVGameEvent>;

// With no current Runtime the game context is not touched at all. The cast gives null when the
// context's manager is of another class, so callers must test the result.
QVActorManager* registry() {
    if (engine::Runtime::tryCurrent() == nullptr) return nullptr;
    return dynamic_cast<QVActorManager*>(&net::QVGameContext::Instance()->getActorManager());
}

// Unlike textIn this gives a copy, which stays valid when the dictionary changes; absent text
// becomes an empty string.
std::string text(const foundation::PropertyText& value) {
    return value.value_or(std::string());
}

// The text under the id in place, empty when absent or no text; read before the dictionary
// changes again.
std::string_view textIn(const QVPropertyDictionary& pd, int16_t id) {
    return pd.GetTextView(id).value_or(std::string_view());
}

// A record's key: the decimal text of the server's id.
void identify(ActorVo& vo, int64_t id) {
    // The cast keeps only the low 32 bits: id 4294967301 gives obj_id 5. Only long_id and instId
    // carry the whole id, and instId is the key the sets and the manager use.
    vo.obj_id = static_cast<int32_t>(id);
    vo.long_id = id;
    vo.role_id = 0;
    vo.instId = std::to_string(id);
}

// The server's positions are flat: FY becomes the world's z and the height is 0, so FX 3 and FY 4
// give (3, 0, 4).
glm::vec3 groundPoint(const net::PositionInfo& entry) {
    return {entry.FX, 0.0f, entry.FY};
}

// Applies one entry; an entry whose values the tables type otherwise than the code (a
// programming error of the data) is logged and skipped, so the rest of the list still applies.
template <class Work>
void guarded(const char* what, int64_t id, Work work) {
    // Nothing is rolled back: what the work did before it threw stays done. Exceptions not derived
    // from std::exception pass through.
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::error("AOI {} {} skipped: {}", what, id, e.what());
    }
}

}  // namespace

// --- the kind sets ---

AOIComponent::KindSet::Found AOIComponent::KindSet::find(std::string_view id,
                                                        std::size_t hash) const {
    // Linear probing over slots that hold 0 when free and otherwise the entry's place plus one. An
    // unused or cleared set has no slots; the slot 0 given here must not be written to, and insert
    // grows the table and searches again before it stores anything.
    if (slots_.empty()) return {kAbsent, 0};
    // The mask works only because the slot count is a power of two: 16 at first, then doubled.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = slots_[slot];
        // A free slot ends the search, and its position is where insert may store the id. There is
        // always one to meet, because insert keeps at least half of the slots free.
        if (taken == 0) return {kAbsent, slot};
        const std::size_t place = taken - 1;
        // The kept hashes are compared first, so the strings are compared only when the hashes
        // agree.
        if (entries_[place].hash == hash && ids_[place] == id) return {place, slot};
    }
}

// Rebuilds all slots from the entries. The slot count must be a power of two and greater than the
// number of members, or the search for a free slot below would not end.
void AOIComponent::KindSet::index(std::size_t slots) const {
    slots_.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t place = 0; place < entries_.size(); ++place) {
        // An erased entry keeps its place in the list until the gaps are closed, but it must not
        // be found any more.
        if (!entries_[place].member) continue;
        std::size_t slot = entries_[place].hash & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(place + 1);
    }
}

bool AOIComponent::KindSet::contains(const std::string& id) const {
    return find(id, std::hash<std::string_view>{}(id)).place != kAbsent;
}

// Answers false and changes nothing when the id is already a member. A new id goes to the end of
// the list, also when it was erased before, so the ids stand in the order of their insertion.
bool AOIComponent::KindSet::insert(const std::string& id) {
    const std::size_t hash = std::hash<std::string_view>{}(id);
    Found found = find(id, hash);
    if (found.place != kAbsent) return false;
    // Grows when the new member would take more than half of the slots: the first insertion makes
    // 16, and the ninth member makes 32, since 9 * 2 is more than 16.
    if ((members_ + 1) * 2 > slots_.size()) {
        index(std::max<std::size_t>(16, slots_.size() * 2));
        // The rebuild has moved the entries, so the free slot found before no longer holds.
        found = find(id, hash);
    }
    ids_.push_back(id);
    entries_.push_back({hash, true});
    // After the push the size of the list is the new entry's place plus one, which is the form the
    // slots store.
    slots_[found.slot] = static_cast<std::uint32_t>(ids_.size());
    ++members_;
    return true;
}

// The entry stays in the list as a gap, so the places of the other entries, and with them the
// slots' numbers, remain valid. The slots themselves are repaired at once, without a mark for
// deleted ones.
bool AOIComponent::KindSet::erase(const std::string& id) {
    const Found found = find(id, std::hash<std::string_view>{}(id));
    if (found.place == kAbsent) return false;
    entries_[found.place].member = false;
    // The members searched for past the freed slot move back into it.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = found.slot;
    // Walks to the end of the run. With A (home 3) in slot 3, B (home 3) in slot 4 and C (home 5)
    // in slot 5, erasing A moves B to slot 3, leaves C, and frees slot 4. Without the move a
    // search for B would stop at the empty slot 3.
    for (std::size_t slot = (hole + 1) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        // Where the run passes the last slot, hole is greater than slot: with hole 15 and slot 0,
        // an entry with home 15 moves back and one with home 0 stays.
        const std::size_t home = entries_[slots_[slot] - 1].hash & mask;
        // Moves unless its home lies cyclically in (hole, slot].
        const bool stays = hole <= slot ? (home > hole && home <= slot)
                                        : (home > hole || home <= slot);
        // A search starts at the entry's home, which lies after the hole here; moved into the
        // hole, the entry would never be met.
        if (stays) continue;
        slots_[hole] = slots_[slot];
        hole = slot;
    }
    slots_[hole] = 0;
    --members_;
    ++gaps_;
    // Keeps the list from growing without bound under steady coming and going: with 3 members
    // left, the fourth gap triggers the compaction.
    if (gaps_ > members_) closeGaps();
    return true;
}

// Closes the gaps first, so the caller sees members only, although the method is const. The vector
// is the set's own storage: insert, erase and clear may move or change the strings, so a loop
// whose body can make actors enter or leave must copy the ids first, as removeAll does.
const std::vector<std::string>& AOIComponent::KindSet::ids() const {
    if (gaps_ != 0) closeGaps();
    return ids_;
}

// Slides the members down over the gaps in their old order. This changes their places, so the
// slots must be rebuilt afterwards; the number of slots stays, as the number of members does.
void AOIComponent::KindSet::closeGaps() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (!entries_[i].member) continue;
        // Skips entries that are already in place, since moving a string onto itself may leave it
        // without its text.
        if (kept != i) {
            ids_[kept] = std::move(ids_[i]);
            entries_[kept] = entries_[i];
        }
        ++kept;
    }
    ids_.resize(kept);
    entries_.resize(kept);
    gaps_ = 0;
    if (!slots_.empty()) index(slots_.size());
}

void AOIComponent::KindSet::clear() {
    ids_.clear();
    entries_.clear();
    slots_.clear();
    members_ = 0;
    gaps_ = 0;
}

// Makes an empty set the first time a type is asked for. Queries go through findKind instead,
// which answers null and adds nothing.
AOIComponent::KindSet& AOIComponent::kindSet(int32_t type) {
    for (auto& [kind, set] : _actorTypeDict)
        if (kind == type) return set;
    return _actorTypeDict.emplace_back(type, KindSet()).second;
}

const AOIComponent::KindSet* AOIComponent::findKind(int32_t type) const {
    for (const auto& [kind, set] : _actorTypeDict)
        if (kind == type) return &set;
    return nullptr;
}

// Appends to the output without clearing it. Ids the manager does not resolve are left out, so the
// result can be shorter than the set.
void AOIComponent::collect(const KindSet& set, std::vector<Actor*>& out) const {
    QVActorManager* actors = registry();
    if (actors == nullptr) return;
    for (const std::string& id : set.ids())
        if (Actor* actor = actors->getActor(id)) out.push_back(actor);
}

// --- life ---

AOIComponent::AOIComponent() = default;
AOIComponent::~AOIComponent() = default;

void AOIComponent::ready() {
    // Registers the listeners once: a second call returns before listen().
    if (_listening) return;
    _listening = true;
    listen();
}

void AOIComponent::destroy() {
    _messages.clear();
}

// Registers two kinds of wrapper: one calls a member function with the event, the other a lambda
// that does its own cast. A null event fails the cast like one of a wrong class. Most lambdas hold
// this, so they may run only while the component lives.
void AOIComponent::listen() {
    using Handler = foundation::QVSimulationObject::ActionHandler;
    // Each handler checks the class of what it gets and ignores anything else.
    auto on = [this](int16_t id, auto handle) {
        addActionEventListener(
            id, Handler::fromCallable(
                    [this, handle](foundation::QVSimulationObject*, const Pack& pack) {
                        (this->*handle)(pack.Data());
                    }));
    };
    using Self = AOIComponent;
    auto typed = [this](int16_t id, auto work) {
        addActionEventListener(
            id, Handler::fromCallable([work](foundation::QVSimulationObject*, const Pack& pack) {
                work(pack.Data());
            }));
    };
    // The list is copied because the query returns the shared tmpActorList, which any further
    // query made during hide() would refill under the loop.
    typed(scene::SceneHideAllNpcActionEvent::kId, [this](foundation::QVActionEvent* e) {
        if (dynamic_cast<scene::SceneHideAllNpcActionEvent*>(e) == nullptr) return;
        for (Actor* npc : std::vector<Actor*>(getActorsByType(ActorVo::TYPE_NPC)))
            npc->hide(0, false);
    });
    typed(scene::SceneActorLeaveSceneActionEvent::kId, [this](foundation::QVActionEvent* e) {
        if (auto* leave = dynamic_cast<scene::SceneActorLeaveSceneActionEvent*>(e))
            leaveScene(leave->ActorId, leave->isIncludeDead, leave->isDispose);
    });
    typed(scene::SceneActorEnterSceneActionEvent::kId, [this](foundation::QVActionEvent* e) {
        if (auto* enter = dynamic_cast<scene::SceneActorEnterSceneActionEvent*>(e))
            enterScene(enter->actor);
    });
    // Drama actors are handed straight to the manager; this handler puts them in no kind set, so
    // it needs nothing of the component.
    typed(scene::SceneDramaActorEnterSceneActionEvent::kId, [](foundation::QVActionEvent* e) {
        auto* enter = dynamic_cast<scene::SceneDramaActorEnterSceneActionEvent*>(e);
        if (enter == nullptr || enter->actor == nullptr) return;
        if (QVActorManager* actors = registry()) actors->addDramaActor(enter->actor->asActor());
    });
    typed(scene::SceneClearDramaActorActionEvent::kId, [this](foundation::QVActionEvent* e) {
        if (dynamic_cast<scene::SceneClearDramaActorActionEvent*>(e)) clearDrama();
    });
    typed(scene::Scene_HideAllActor_AE::kId, [this](foundation::QVActionEvent* e) {
        if (auto* all = dynamic_cast<scene::Scene_HideAllActor_AE*>(e))
            hideAll(all->value, all->hideUI);
    });
    typed(net::G2C_Scene_AOI::MSG_ID, [this](foundation::QVActionEvent* e) {
        if (auto* aoi = dynamic_cast<net::G2C_Scene_AOI*>(e)) onAOI(*aoi);
    });
    on(net::G2C_Scene_Switch::MSG_ID, &Self::onSceneSwitch);
    on(scene::SwitchSceneEvent::kId, &Self::onLocalSwitch);
    on(net::G2C_Skill_Process::MSG_ID, &Self::onSkillProcess);
    on(net::G2C_Scene_State_Change::MSG_ID, &Self::onStateChange);
    on(net::G2C_Monster_owner_transfer::MSG_ID, &Self::onOwnerTransfer);
    on(net::G2C_Player_KillerInfo::MSG_ID, &Self::onKillerInfo);
    on(net::G2C_Player_Revive::MSG_ID, &Self::onRevive);
    on(net::G2C_EffectResult::MSG_ID, &Self::onEffectResult);
    on(ActorUpdatePlayerNameColor::kId, &Self::onNameColor);
    on(ActorUpdatePlayerHpBarColor::kId, &Self::onHpBarColor);
    on(net::G2C_Scene_PickUp::MSG_ID, &Self::onPickUp);
    on(net::G2C_Scene_ShowTeXiao::MSG_ID, &Self::onShowTeXiao);

    using GameHandler = foundation::QVSimulationObject::GameHandler;
    addGameEventListener(
        ActorGameEventDefine::Actor_RoleDead_GE,
        GameHandler::fromCallable([](foundation::QVSimulationObject* sender, const GamePack& pack) {
            // In these three game events the actor concerned is the sender. Only the death event's
            // data is read, for the dispose flag; a death without Actor_Dead_GE data counts as one
            // without disposal.
            auto* actor = dynamic_cast<Actor*>(sender);
            auto* dead = dynamic_cast<Actor_Dead_GE*>(pack.Data());
            if (actor == nullptr) return;
            if (QVActorManager* actors = registry())
                actors->onRoleDead(actor, dead != nullptr && dead->isDispose());
        }));
    addGameEventListener(
        ActorGameEventDefine::Actor_RoleDispose_GE,
        GameHandler::fromCallable([](foundation::QVSimulationObject* sender, const GamePack&) {
            QVActorManager* actors = registry();
            if (auto* actor = dynamic_cast<Actor*>(sender); actor && actors)
                actors->onRoleDes(actor);
        }));
    addGameEventListener(
        ActorGameEventDefine::Actor_RoleRevive_GE,
        GameHandler::fromCallable([](foundation::QVSimulationObject* sender, const GamePack&) {
            QVActorManager* actors = registry();
            if (auto* actor = dynamic_cast<Actor*>(sender); actor && actors)
                actors->onRoleRevive(actor);
        }));
}

// --- queries ---

Actor* AOIComponent::getActor(const std::string& id) {
    QVActorManager* actors = registry();
    return actors ? actors->getActor(id) : nullptr;
}

Actor* AOIComponent::getActor(const std::string& id, bool includeDeath) {
    QVActorManager* actors = registry();
    return actors ? actors->getActor(id, includeDeath) : nullptr;
}

Actor* AOIComponent::getDeadActor(const std::string& id) {
    QVActorManager* actors = registry();
    return actors ? actors->getDeadActor(id) : nullptr;
}

Actor* AOIComponent::getTmpDeadActor(const std::string& id) {
    QVActorManager* actors = registry();
    return actors ? actors->getTmpDeadActor(id) : nullptr;
}

// Both must agree: an id that is present under another type gives null, even though the manager
// knows the actor.
AbstractActor* AOIComponent::getActor(int32_t type, const std::string& id) {
    return containsActor(type, id) ? getActor(id) : nullptr;
}

bool AOIComponent::containsActor(int32_t type, const std::string& id) const {
    const KindSet* set = findKind(type);
    return set != nullptr && set->contains(id);
}

// Null means that the type has had no set yet; a type whose actors have all left gives an empty
// list. The list is live storage, with the same limits as KindSet::ids().
const std::vector<std::string>* AOIComponent::idsOf(int32_t type) const {
    const KindSet* set = findKind(type);
    return set ? &set->ids() : nullptr;
}

// Searches the actors of the scene first and returns the first match in set order; the manager's
// own search is only the fallback when includeDead is set. The loop reads actorVo without a test,
// so an actor whose id is in a set must keep its record; enterScene admits none without one.
Actor* AOIComponent::getActorByObjId(int32_t objId, bool includeDead) const {
    QVActorManager* actors = registry();
    if (actors == nullptr) return nullptr;
    for (const auto& [kind, set] : _actorTypeDict)
        for (const std::string& id : set.ids())
            if (Actor* actor = actors->getActor(id); actor && actor->actorVo->obj_id == objId)
                return actor;
    return includeDead ? actors->getActorByObjId(objId) : nullptr;
}

// Works as getActorByObjId does, over role_id. Records made from area messages start with role_id
// 0, so asking for 0 can match an arbitrary one of them.
Actor* AOIComponent::getActorByRoleId(int32_t roleId, bool includeDead) const {
    QVActorManager* actors = registry();
    if (actors == nullptr) return nullptr;
    for (const auto& [kind, set] : _actorTypeDict)
        for (const std::string& id : set.ids())
            if (Actor* actor = actors->getActor(id); actor && actor->actorVo->role_id == roleId)
                return actor;
    return includeDead ? actors->getActorByRoleId(roleId) : nullptr;
}

// Compares the id of the monster template, not of the actor, so several actors may fit and the
// first in set order is returned. Actors without a monster template never match.
Actor* AOIComponent::findActorByRefId(int32_t type, int32_t refId) const {
    const KindSet* set = findKind(type);
    QVActorManager* actors = registry();
    if (set == nullptr || actors == nullptr) return nullptr;
    for (const std::string& id : set->ids()) {
        Actor* actor = actors->getActor(id);
        if (actor && actor->actorVo->type == type && actor->actorVo->tplMonster &&
            actor->actorVo->tplMonster->id == refId)
            return actor;
    }
    return nullptr;
}

// The result is the one buffer shared with getActors(): the next call of either refills it. Copy
// it before doing anything that may query again.
const std::vector<Actor*>& AOIComponent::getActorsByType(int32_t type) {
    tmpActorList.clear();
    if (const KindSet* set = findKind(type)) collect(*set, tmpActorList);
    return tmpActorList;
}

const std::vector<Actor*>& AOIComponent::getActors() {
    tmpActorList.clear();
    for (const auto& [kind, set] : _actorTypeDict) collect(set, tmpActorList);
    return tmpActorList;
}

void AOIComponent::lookupPlayer(const std::function<void(Actor*)>& callback) {
    // An empty std::function would throw when called, so it is turned away before the lists are
    // built.
    if (!callback) return;
    // A copy: the callback may ask the component again.
    const std::vector<Actor*> players = getActorsByType(ActorVo::TYPE_PLAYER);
    for (Actor* player : players) callback(player);
}

void AOIComponent::lookupActors(const std::function<void(AbstractActor&)>& callback) {
    if (!callback) return;
    // Handles: the callback may ask the component again, or end an actor.
    const std::vector<Actor*>& all = getActors();
    const std::vector<engine::Ref<Actor>> actors(all.begin(), all.end());
    for (const auto& ref : actors)
        if (Actor* actor = ref.get()) callback(*actor);
}

// --- entering and leaving ---

void AOIComponent::enterScene(AbstractActor* entering) {
    Actor* actor = entering ? entering->asActor() : nullptr;
    QVActorManager* actors = registry();
    if (actor == nullptr || !actor->actorVo || actors == nullptr) return;
    // The manager learns of the actor first, so an id in a set already resolves for whatever the
    // later steps call.
    actors->addActor(actor);
    const ActorVo& vo = *actor->actorVo;
    // The counter rises only when the set really gained an id. Entering again with the same id
    // still applies the settings and fires the event below.
    if (kindSet(vo.type).insert(vo.instId)) ++_changes;
    const data::GameSetting& setting = data::GameSetting::Instance();
    switch (vo.type) {
        case ActorVo::TYPE_PLAYER: {
            if (ModelObject* wing = actor->WingModelObj()) wing->setModelVisible(setting.wingShow);
            actor->SetEquipDetailVisible(setting.equipShow);
            const auto* scene = ParentT();
            if (scene && scene->IsNeedShowInfo() && setting.othersTitleShow && actor->CombatUIMgr)
                actor->CombatUIMgr->ShowTitle(true);
            actor->showEffect = setting.othersEffectShow;
            break;
        }
        case ActorVo::TYPE_MONSTER:
            // Only a boss follows this setting; for other monsters showEffect stays as it was.
            if (vo.isBoss) actor->showEffect = setting.BossEffectShow;
            break;
        case ActorVo::TYPE_PET:
            // A pet without a master is treated as somebody else's. A pet of the main actor keeps
            // its showEffect.
            if (Actor* master = actor->master(); master == nullptr || !master->isMain)
                actor->showEffect = setting.othersEffectShow;
            break;
        default:
            break;
    }
    // A newcomer follows the hide-all state too, or it would stand visible among hidden actors.
    if (_shouldHideAllActor) {
        actor->hide(0, true);
    } else {
        actor->show(true);
    }
    // Fired last, so listeners find the actor registered, in its set and with its visibility
    // settled.
    foundation::QVGameEventManager::Instance().fireEvent(
        actor, ActorGameEventDefine::Actor_enter_scene_GE);
}

// Unknown ids are ignored, so a repeated leave request does nothing once the manager no longer
// finds the actor. The order matters: all that needs the living actor comes before removeActor.
void AOIComponent::leaveScene(const std::string& actorId, bool includeDead, bool isDispose) {
    QVActorManager* actors = registry();
    Actor* found = actors ? actors->getActor(actorId, includeDead) : nullptr;
    if (found == nullptr) return;
    // The disposal may end the actor at once: it is reached through its handle afterwards.
    const engine::Ref<Actor> actor(found);
    found->DequeueHidePlayer();
    const int32_t type = found->actorVo ? found->actorVo->type : 0;
    // Scripts hear of it while the player is still in its set and in the manager, so they can
    // still look it up.
    if (type == ActorVo::TYPE_PLAYER)
        script::CSHelper::BrocastEvent2Lua("leaveScene", script::ScriptArgs{actorId});
    if (found->actorVo) {
        for (auto& [kind, set] : _actorTypeDict)
            if (kind == type && set.erase(found->actorVo->instId)) ++_changes;
    }
    // The partner link is cut only when the manager still finds this very object under the
    // master's id; a master that has already been removed or replaced is left alone.
    if (Actor* master = found->master();
        master && master->actorVo && actors->getActor(master->actorVo->instId) == master)
        master->removePartner(found);
    // The lock is dropped while the actor still stands, so that the target component still
    // knows it for its own.
    if (scene::SceneBase* scene = ParentT())
        if (scene::QVSceneTargetComponent* target = scene->getSceneTargetComponent())
            target->disposeLockTarget(found);
    actors->removeActor(found, isDispose);
    // If the disposal ended the actor, the handle gives null here and the event goes out with a
    // null sender.
    foundation::QVGameEventManager::Instance().fireEvent(
        actor.get(), ActorGameEventDefine::Actor_leave_scene_GE);
}

void AOIComponent::removeAll(bool isChangeScene) {
    QVActorManager* actors = registry();
    // Disposal raises leave requests on these sets: the ids are taken first.
    std::vector<std::string> ids;
    for (const auto& [kind, set] : _actorTypeDict)
        ids.insert(ids.end(), set.ids().begin(), set.ids().end());
    // Emptied before the disposals, so a leave request raised by one of them finds nothing left to
    // erase here.
    for (auto& [kind, set] : _actorTypeDict) set.clear();
    ++_changes;
    if (actors != nullptr) {
        for (const std::string& id : ids) actors->removeActor(id, true);
        // Takes what the manager holds beyond the ids of the sets.
        actors->removeAll(isChangeScene);
    }
    // Cleared a second time for ids that came in while the actors were being disposed of. The sets
    // and the counter are handled even when there is no manager.
    for (auto& [kind, set] : _actorTypeDict) set.clear();
    ++_changes;
    Actor::ClearHidePlayerQueue();
}

void AOIComponent::clearDrama() {
    if (QVActorManager* actors = registry()) actors->clearDramaActor();
}

// --- the area-of-interest messages ---

void AOIComponent::onAOI(net::G2C_Scene_AOI& message) {
    // Without a scene there is nothing to run the routine on, and the message is dropped.
    scene::SceneBase* scene = ParentT();
    if (scene == nullptr) return;
    // The lists are taken: the sender drops the message once it is handled.
    _messages.push_back(std::move(message));
    // One routine works at a time: a message that comes while it runs only joins the queue, so
    // messages apply in the order of their arrival.
    if (_draining) return;
    _draining = true;
    scene->startRoutine(drainMessages());
}

engine::Routine AOIComponent::drainMessages() {
    // Each list of a message is whole within one frame and the next list waits a frame,
    // unless another message waits behind this one: then the rest applies at once.
    while (!_messages.empty()) {
        // The reference is held across the waits, so the message must stay at the front until all
        // its lists are done; later messages only join at the back.
        const net::G2C_Scene_AOI& m = _messages.front();
        if (m.RemoveList()) {
            // Removals and deaths come before arrivals, so an id both removed and sent anew in one
            // message loses its old actor before its new record is handed over. An exception ends
            // this list only, and the following lists still apply.
            guarded("remove list", 0, [&] { applyRemoved(*m.RemoveList()); });
            // Tested anew after each list, so a message that arrives during a wait also speeds up
            // the rest of this one.
            if (!catchingUp()) co_await engine::nextFrame();
        }
        if (m.DeathList()) {
            guarded("death list", 0, [&] { applyDead(*m.DeathList()); });
            if (!catchingUp()) co_await engine::nextFrame();
        }
        if (m.PlayerList()) {
            guarded("player list", 0, [&] { applyPlayers(*m.PlayerList()); });
            if (!catchingUp()) co_await engine::nextFrame();
        }
        if (m.MonsterList()) guarded("monster list", 0, [&] { applyMonsters(*m.MonsterList()); });
        // From here on the wait comes even when the list was absent. A lone message therefore
        // waits six frames, plus one for each of the removed, dead and player lists it holds: nine
        // at most.
        if (!catchingUp()) co_await engine::nextFrame();
        if (m.LootList()) guarded("loot list", 0, [&] { applyLoot(*m.LootList()); });
        if (!catchingUp()) co_await engine::nextFrame();
        if (m.PluckList()) guarded("pluck list", 0, [&] { applyPlucks(*m.PluckList()); });
        if (!catchingUp()) co_await engine::nextFrame();
        if (m.OtherSpriteList())
            guarded("other list", 0, [&] { applyOthers(*m.OtherSpriteList()); });
        if (!catchingUp()) co_await engine::nextFrame();
        // Moves are queued after the arrivals, so a move for a sprite that entered with this same
        // message finds its record already handed over. The property changes follow in the same
        // frame.
        guarded("move lists", 0,
                [&] { applyMoves(m.MoveToList(), m.MoveStopList(), m.JumpList()); });
        if (m.PropertyChangeList())
            guarded("property list", 0, [&] { applyPropertyChanges(*m.PropertyChangeList()); });
        if (!catchingUp()) co_await engine::nextFrame();
        // One more frame before the message is done.
        if (!catchingUp()) co_await engine::nextFrame();
        _messages.pop_front();
    }
    // Lets the next message start a new routine; while this stayed true, onAOI would only queue.
    _draining = false;
}

void AOIComponent::applyRemoved(const std::vector<net::SpriteInfo>& list) {
    for (const net::SpriteInfo& entry : list) {
        // The decimal text is the same key that identify() stores in instId.
        if (ActorInterpreter::removeActor(std::to_string(entry.spriteId))) continue;
        // Neither a live actor nor (any more) a scene object: a scene object still waiting
        // for the scene must not appear after the load.
        scene::SceneObjectManager::RemoveObject(entry.spriteId);
        ActorInterpreter::removeCacheSceneObject(entry.spriteId);
    }
}

void AOIComponent::applyDead(const std::vector<net::SpriteInfo>& list) {
    for (const net::SpriteInfo& entry : list) ActorInterpreter::receiveDead(entry.spriteId);
}

// Builds the record for players and for agents, which applyOthers sends through here too. A
// missing dictionary is replaced by an empty one, so the record's pd is never null.
std::shared_ptr<ActorVo> AOIComponent::playerRecord(const net::SpriteDetailInfo& entry,
                                                    bool isAgent) {
    auto vo = std::make_shared<ActorVo>();
    const std::shared_ptr<QVPropertyDictionary> pd =
        entry.pd ? entry.pd : std::make_shared<QVPropertyDictionary>();
    const QVPropertyDictionary& p = *pd;
    vo->isAgent = isAgent;
    vo->cloth = ActorVo::toInt(textIn(p, PropertyDefine::Armormodleid));
    vo->equip = ActorVo::toInt(textIn(p, PropertyDefine::Weaponmodleid));
    vo->god_cloth = 0;
    vo->god_equip = 0;
    vo->looks_ID = 0;
    vo->wingResID = ActorVo::toInt(textIn(p, PropertyDefine::Wingmodleid));
    // The mount id names a row of the monster table, and the record keeps that row's res, not the
    // id; without such a row it is 0.
    const auto mount =
        data::CTplMonster::GetTpl(ActorVo::toInt(textIn(p, PropertyDefine::Mountmodleid)));
    vo->montResID = mount ? mount->res : 0;
    vo->level = PropertyAccessor::GetLevel(p);
    vo->teamID = PropertyAccessor::GetTeamid(p);
    // Called before the server's values below are written, so those have the last word wherever
    // both set a field.
    vo->fillNativeData(PropertyAccessor::GetProfessionid(p), vo->level,
                       PropertyAccessor::GetGender(p), ActorVo::TYPE_PLAYER);
    vo->hp = PropertyAccessor::GetHp_crt(p);
    vo->hp_max = PropertyAccessor::GetHp(p);
    // The property says whether to hide, so 0 means that the name information is shown.
    vo->bShowNameInfo = PropertyAccessor::GetHidenameinfo(p) == 0;
    identify(*vo, entry.info.spriteId);
    vo->name = entry.info.spriteName;
    vo->type = ActorVo::TYPE_PLAYER;
    vo->cachePos = groundPoint(entry);
    vo->speed = PropertyAccessor::GetMove_speed(p);
    vo->factionName = textIn(p, PropertyDefine::Unionname);
    vo->spouseName = textIn(p, PropertyDefine::Spouse);
    vo->serverName = textIn(p, PropertyDefine::Servername);
    vo->crossServerTeamName = textIn(p, PropertyDefine::Crossserverteamname);
    vo->clan = PropertyAccessor::GetPkcamp(p);
    vo->titleLevel = PropertyAccessor::GetHonour(p);
    vo->battleTitleLevel = PropertyAccessor::GetFighttitle(p);
    // This writes into the dictionary that the record shares with the message entry. No view taken
    // with textIn may be kept across it; the values read above are already stored in the record.
    PropertyAccessor::SetAi(*pd, std::string(isAgent ? "True" : "False"));
    vo->pd = pd;
    vo->awakeTitleRefId = textIn(p, PropertyDefine::Awaketitlerefid);
    vo->FrameFacadeRefId = textIn(p, PropertyDefine::Headfacaderefid);
    vo->newborn = true;
    // The red name begins at a value of 10; 9 does not give it yet.
    vo->red_name = PropertyAccessor::GetPkvalue(p) > 9;
    vo->cacheAngle = entry.Dir;
    if (entry.buffList) vo->BuffList(*entry.buffList);
    vo->looks_ID = PropertyAccessor::GetChangemodelid(p);
    vo->setShenqiEquip(text(PropertyAccessor::GetShenqimodelid(p)));
    vo->SetFootEffect(ActorVo::toInt(textIn(p, PropertyDefine::Footprintmodelid)));
    vo->updateWeapon(text(PropertyAccessor::GetWeaponmodleid(p)));
    // An empty title leaves the record's titles untouched instead of setting an empty list.
    if (const std::string_view title = textIn(p, PropertyDefine::Title); !title.empty())
        vo->setTitle(foundation::StringUtils::splitToInt(title, foundation::StringUtils::SEP_line));
    vo->GodEvilTitleStr = textIn(p, PropertyDefine::Godeviltitle);
    return vo;
}

void AOIComponent::applyPlayers(const std::vector<net::SpriteDetailInfo>& list) {
    for (const net::SpriteDetailInfo& entry : list) {
        // Each player is guarded on its own, so a bad entry costs only itself.
        guarded("player", entry.info.spriteId,
                [&] { ActorInterpreter::cacheRemoteActor(playerRecord(entry, false)); });
    }
    // Sent once for the whole list, not per player, and also when entries were skipped.
    if (!list.empty()) script::CSHelper::BrocastEvent2Lua("Notify_AOI_Player_Enter");
}

void AOIComponent::applyMonsters(const std::vector<net::SpriteDetailInfo>& list) {
    for (const net::SpriteDetailInfo& entry : list) {
        guarded("monster", entry.info.spriteId, [&] {
            auto vo = std::make_shared<ActorVo>();
            vo->fillNativeDataMonster(ActorVo::toInt(entry.info.refId));
            // A template level of -1 hands the choice to the server. With 12 in the message, a row
            // with level 5 gives 5, while a row with -1 or no row at all gives 12.
            const int32_t level = vo->tplMonster && vo->tplMonster->level != -1
                                      ? vo->tplMonster->level
                                      : entry.info.level;
            // "【level】name", made in one go.
            const std::string_view name =
                entry.pd ? textIn(*entry.pd, PropertyDefine::Name) : std::string_view();
            // Twelve characters hold any 32-bit number, the longest being -2147483648 with 11, so
            // the conversion cannot run out of room and ec needs no test.
            char digits[12];
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, level);
            const std::string_view open = "【";
            const std::string_view close = "】";
            std::string label;
            // Sized for the whole label: level 5 and the name wolf make 【5】wolf, 11 bytes in
            // UTF-8, as each bracket takes three.
            label.reserve(open.size() + static_cast<std::size_t>(end - digits) + close.size() +
                          name.size());
            label.append(open).append(digits, end).append(close).append(name);
            vo->name = std::move(label);
            identify(*vo, entry.info.spriteId);
            vo->type = ActorVo::TYPE_MONSTER;
            // Unlike players, a monster may come without a dictionary: its hit points then keep
            // the record's earlier values and pd below is null.
            if (entry.pd) {
                vo->hp = PropertyAccessor::GetHp_crt(*entry.pd);
                vo->hp_max = PropertyAccessor::GetHp(*entry.pd);
            }
            vo->cachePos = groundPoint(entry);
            vo->pd = entry.pd;
            if (entry.stateList) vo->stateList = *entry.stateList;
            vo->newborn = entry.newBorn;
            vo->cacheAngle = entry.Dir;
            if (entry.buffList) vo->BuffList(*entry.buffList);
            ActorInterpreter::cacheRemoteActor(std::move(vo));
        });
    }
}

void AOIComponent::applyLoot(const std::vector<net::LootInfo>& list) {
    foundation::TimeManager* clock = foundation::TimeManager::existing();
    // Without a time manager the stamp is 0, and the protect_time below is then the bare leftTime.
    const int64_t stamp = clock ? clock->GetTimeStamp() : 0;
    // Entries are not guarded one by one here: an exception ends the rest of the list and is
    // logged by drainMessages.
    for (const net::LootInfo& entry : list) {
        // The model name becomes part of an asset path: only a name inside the catalogue.
        if (!ResPaths::IsCatalogueName(entry.ResId)) {
            engine::Log::warn("AOI loot {} refused: its model name is no catalogue name",
                              entry.info.spriteId);
            continue;
        }
        scene::SceneObjectData data;
        data.id = static_cast<int32_t>(entry.info.spriteId);
        data.longId = entry.info.spriteId;
        data.parm = entry.Quality;
        data.pos = glm::vec3(entry.x, 0.0f, entry.y);
        data.type = scene::SceneObjectData::TYPE_LOOT;
        // Turns the remaining time into an end point on the server clock's scale: a stamp of 1000
        // and 30 left give 1030.
        data.protect_time = stamp + entry.leftTime;
        data.name = entry.Name;
        data.modelName = entry.ResId;
        data.isMine = entry.IsMine();
        data.source = entry.LootSource;
        ActorInterpreter::addSceneObject(data);
    }
}

void AOIComponent::applyPlucks(const std::vector<net::PositionInfo>& list) {
    // As with the loot, an exception in one entry ends the rest of this list. These records get no
    // property dictionary.
    for (const net::PositionInfo& entry : list) {
        auto vo = std::make_shared<ActorVo>();
        vo->fillNativeDataCollect(ActorVo::toInt(entry.info.refId));
        vo->type = ActorVo::TYPE_COLLECT;
        identify(*vo, entry.info.spriteId);
        vo->cachePos = groundPoint(entry);
        vo->name = entry.info.spriteName;
        ActorInterpreter::cacheRemoteActor(std::move(vo));
    }
}

void AOIComponent::applyOthers(const std::vector<net::SpriteDetailInfo>& list) {
    // Type 3 becomes an NPC and type 5 an agent; every other type is built as a pet.
    constexpr int kNpc = 3;
    constexpr int kAgent = 5;
    for (const net::SpriteDetailInfo& entry : list) {
        guarded("other sprite", entry.info.spriteId, [&] {
            const std::shared_ptr<QVPropertyDictionary> pd =
                entry.pd ? entry.pd : std::make_shared<QVPropertyDictionary>();
            const int32_t model = ActorVo::toInt(text(PropertyAccessor::GetModelid(*pd)));
            if (entry.info.spriteType == kAgent) {
                // The list is const, so a copy takes the changes: an agent's name comes from the
                // dictionary, and a missing dictionary is replaced before playerRecord reads the
                // entry.
                net::SpriteDetailInfo agent = entry;
                agent.pd = pd;
                agent.info.spriteName = text(PropertyAccessor::GetName(*pd));
                ActorInterpreter::cacheRemoteActor(playerRecord(agent, true));
                return;
            }
            auto vo = std::make_shared<ActorVo>();
            if (entry.info.spriteType == kNpc) {
                // A model of 0 falls back to template 900001, so the NPC is still built; pets do
                // the same with 704001.
                vo->fillNativeDataNPC(model != 0 ? model : 900001);
                identify(*vo, entry.info.spriteId);
                vo->type = ActorVo::TYPE_NPC;
                vo->cachePos = groundPoint(entry);
                vo->pd = pd;
                vo->newborn = entry.newBorn;
            } else {
                vo->fillNativeDataPet(model != 0 ? model : 704001);
                vo->updateWeapon(text(PropertyAccessor::GetWeaponmodleid(*pd)));
                vo->name = text(PropertyAccessor::GetName(*pd));
                identify(*vo, entry.info.spriteId);
                vo->type = ActorVo::TYPE_PET;
                vo->hp = PropertyAccessor::GetHp_crt(*pd);
                vo->hp_max = PropertyAccessor::GetHp(*pd);
                vo->cachePos = groundPoint(entry);
                vo->pd = pd;
                vo->speed = PropertyAccessor::GetMove_speed(*pd);
                if (entry.stateList) vo->stateList = *entry.stateList;
                // Ties the pet to its owner through the dictionary's owner id; enterScene later
                // looks at the master to choose the effect setting.
                vo->masterId = PropertyAccessor::GetOwnerid(*pd);
                vo->newborn = entry.newBorn;
            }
            ActorInterpreter::cacheRemoteActor(std::move(vo));
        });
    }
}

void AOIComponent::applyMoves(const std::vector<net::PositionInfo>* moves,
                              const std::vector<net::PositionInfo>* stops,
                              const std::vector<net::PositionInfo>* jumps) {
    // A stop is queued as a move to the place where the sprite stopped. Stops come after moves, so
    // for a sprite in both lists the stop is the later order.
    for (const auto* list : {moves, stops}) {
        if (list == nullptr) continue;
        for (const net::PositionInfo& entry : *list) {
            ActorBhv bhv;
            bhv.actionType = ActorBhv::TYPE_MOVE;
            bhv.instId = std::to_string(entry.info.spriteId);
            // The path is this single point. The facing is set separately from the entry, not
            // worked out from the path.
            bhv.pathData.push_back(groundPoint(entry));
            bhv.setFacing(entry.Dir);
            ActorInterpreter::addBhv(std::move(bhv), false);
        }
    }
    if (jumps == nullptr) return;
    for (const net::PositionInfo& entry : *jumps) {
        ActorBhv bhv;
        // A jump is an action at a given position, so it fills position and leaves the path empty.
        // It is queued after the moves and stops of the same message.
        bhv.actionType = ActorBhv::TYPE_ACTION;
        bhv.instId = std::to_string(entry.info.spriteId);
        bhv.setFacing(entry.Dir);
        bhv.position = groundPoint(entry);
        ActorInterpreter::addBhv(std::move(bhv), false);
    }
}

}  // namespace actor
