/*
 * Keeps actors findable by instance key and tracks the dead and drama ones in lists that live per
 * run, not per registry. Registering and removing go through actorDict and advance changes_, while
 * reports of death, revival and destruction edit just those lists. Handles are resolved at each
 * use, so an actor destroyed elsewhere drops out of lookups without being unregistered. A hero is
 * registered first and then announced to listeners, camera and sound; when it leaves, its position
 * is read before its handle is cleared.
 */
#include "actor/QVActorManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "actor/Actor.h"
#include "actor/ActorGameEventDefine.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorProxy3DComponent.h"
#include "control/IActorCtrl.h"
#include "data/GlobalData.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "foundation/QVGameEventManager.h"
#include "fx/ICameraCtrl.h"
#include "fx/SoundFxManager.h"
#include "net/QVGameContext.h"
#include "ui/AbstractControlFactory.h"

namespace actor {

namespace {

using ActorList = std::vector<engine::Ref<Actor>>;

// The lists every registry of a run shares.
struct RegistryLists {
    ActorList deadList;
    // Filled by onRoleDead when des is true. onRoleDes takes the actor out again; removeActor does
    // not touch this list.
    ActorList tmpDeadList;
    ActorList dramaList;
};

RegistryLists& lists() {
    return engine::perRun<RegistryLists>();
}

// Null when there is no control factory or it has no camera control, so callers test the result.
fx::ICameraCtrl* camera() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

std::vector<Actor*> live(const ActorList& list) {
    std::vector<Actor*> out;
    out.reserve(list.size());
    for (const auto& ref : list)
        if (Actor* actor = ref.get()) out.push_back(actor);
    return out;
}

// Searches in the order of insertion: of two entries with the same instId the older one wins.
Actor* firstWith(const ActorList& list, const std::string& instId) {
    for (const auto& ref : list) {
        Actor* actor = ref.get();
        if (actor && actor->actorVo && actor->actorVo->instId == instId) return actor;
    }
    return nullptr;
}

// Compares resolved pointers, so duplicate entries of the actor all go. A null actor matches the
// handles whose actor is gone and sweeps those out.
void eraseActor(ActorList& list, const Actor* actor) {
    std::erase_if(list, [actor](const engine::Ref<Actor>& ref) { return ref.get() == actor; });
}

// The hero counts as main; every other actor is disposed at once.
bool spared(const Actor* actor, bool includeMain) {
    return !includeMain && actor->isMain;
}

}  // namespace

QVActorManager& QVActorManager::Instance() {
    // The pointer form of the cast gives null for a manager of another class instead of throwing
    // std::bad_cast, which lets the check below name the cause.
    auto* registry =
        dynamic_cast<QVActorManager*>(&net::QVGameContext::Instance()->getActorManager());
    if (registry == nullptr)
        throw std::logic_error("QVActorManager: the game context was made before the actor set-up");
    return *registry;
}

QVActorManager::QVActorManager() = default;
QVActorManager::~QVActorManager() = default;

Actor* QVActorManager::getHeroActor() const {
    AbstractActor* hero = getHero();
    return hero ? hero->asActor() : nullptr;
}

void QVActorManager::activeHero(AbstractActor* hero) {
    if (hero == nullptr) return;
    // Set before the registration and the event, so that whoever looks at the hero from there on
    // already sees it as main.
    hero->isMain = true;
    if (Actor* actor = hero->asActor()) {
        actor->master(nullptr);
        actor->isSkillImportant = true;
    }
    addActor(hero);
    _hero = hero;
    // Fired after _hero is set: a listener that asks the registry for the hero gets this one.
    foundation::QVGameEventManager::Instance().fireEvent(hero,
                                                         ActorGameEventDefine::Actor_HeroActive);
    if (fx::ICameraCtrl* cam = camera()) cam->setTarget(&hero->transform(), false, false);
    fx::SoundFxManager::followTarget(&hero->object());
}

void QVActorManager::deactiveHero() {
    std::optional<glm::vec3> at;
    // Without a hero this stays empty; the saved position and the camera are then left alone, but
    // the event still goes out.
    if (AbstractActor* hero = getHero()) at = hero->transform().position();
    deactiveHeroAt(at);
}

// Takes the position by value because removeAll calls this after the hero has been disposed.
void QVActorManager::deactiveHeroAt(std::optional<glm::vec3> at) {
    if (at) {
        // floor rounds toward minus infinity: 2.7 is kept as 2, and -2.3 as -3.
        data::GlobalData::Instance().heroPos = {std::floor(at->x), std::floor(at->y),
                                                std::floor(at->z)};
        if (fx::ICameraCtrl* cam = camera()) cam->setTarget(nullptr, true, false);
    }
    _hero.reset();
    foundation::QVGameEventManager::Instance().fireEvent(nullptr,
                                                         ActorGameEventDefine::Actor_HeroDeactive);
    fx::SoundFxManager::followTarget(nullptr);
}

void QVActorManager::syncPlayerVo() {
    Actor* hero = getHeroActor();
    if (hero == nullptr || !hero->actorVo) return;
    const ActorVo& vo = *hero->actorVo;
    data::GlobalData::updatePlayerProperties(vo.hp, vo.hp_max, vo.mp, vo.mp_max, false);
    if (QVActorProxy3DComponent* proxy = hero->Proxy3DComponent();
        proxy && proxy->ActCtrl() && proxy->ActCtrl()->manual)
        data::GlobalData::Instance().playerVo.currentHangState = proxy->isHang();
    // Comes last, so the hp and mp copied above were read before the buffs are taken off.
    if (QVActorBuffComponent* buff = hero->buffComponent()) buff->removeAllBuff_scene();
}

void QVActorManager::addActor(AbstractActor* actor) {
    Actor* real = actor ? actor->asActor() : nullptr;
    if (real == nullptr || !real->actorVo) return;
    const auto [it, fresh] = actorDict.try_emplace(real->actorVo->instId, real);
    // A taken key keeps its first actor, unless that one has been destroyed meanwhile.
    if (!fresh) {
        if (it->second.get() != nullptr) return;
        it->second = real;
    }
    // Reached for a new key and for a lapsed handle that was replaced, but not for a refused
    // duplicate, so caches that compare changes() are not dropped for nothing.
    ++changes_;
}

void QVActorManager::removeAll(bool includeMain) {
    // The hero's place is kept before it goes with the others.
    std::optional<glm::vec3> heroAt;
    if (AbstractActor* hero = getHero(); hero && includeMain) heroAt = hero->transform().position();
    // Disposal raises events that may reach the registry again, and may end other actors:
    // the passes walk copies of the handles and look each actor up again.
    ActorList registered;
    registered.reserve(actorDict.size());
    for (const auto& entry : actorDict) registered.push_back(entry.second);
    for (const auto& ref : registered)
        if (Actor* actor = ref.get(); actor && !spared(actor, includeMain)) actor->dispose(0);
    // Copied only after the first pass, so an actor which that pass reported dead is covered here
    // too.
    const ActorList dead = lists().deadList;
    for (const auto& ref : dead)
        if (Actor* actor = ref.get(); actor && !spared(actor, includeMain)) actor->dispose(0);
    const ActorList tmpDead = lists().tmpDeadList;
    for (std::size_t i = tmpDead.size(); i-- > 0;) {
        Actor* actor = tmpDead[i].get();
        // disposed is tested because an earlier pass may already have ended this actor.
        if (actor == nullptr || spared(actor, includeMain) || actor->disposed) continue;
        actor->dispose(0);
    }
    // This drops a spared hero's entry as well; the last branch registers it again.
    actorDict.clear();
    ++changes_;
    lists().tmpDeadList.clear();
    lists().deadList.clear();
    clearDramaActor();
    if (includeMain) {
        deactiveHeroAt(heroAt);
    } else if (AbstractActor* hero = getHero()) {
        addActor(hero);
    }
}

void QVActorManager::clearDramaActor() {
    // The shared list is emptied before the first dispose, so a disposal that adds a drama actor
    // or comes back here does not disturb the walk. The clear is needed because a moved-from
    // vector is not guaranteed to be empty.
    const ActorList drama = std::move(lists().dramaList);
    lists().dramaList.clear();
    for (const auto& ref : drama)
        if (Actor* actor = ref.get()) actor->dispose(0);
}

void QVActorManager::addDramaActor(Actor* actor) {
    if (actor) lists().dramaList.emplace_back(actor);
}

void QVActorManager::removeActor(Actor* actor, bool isDispose) {
    if (actor == nullptr) return;
    // Unregistering comes before dispose, so callbacks of the disposal no longer find the actor
    // under its key.
    if (actor->actorVo && actorDict.erase(actor->actorVo->instId) != 0) ++changes_;
    eraseActor(lists().deadList, actor);
    if (isDispose) actor->dispose(0);
}

void QVActorManager::removeActor(const std::string& actorId, bool isDispose) {
    auto it = actorDict.find(actorId);
    if (it == actorDict.end()) return;
    // Copied before the erase, which destroys the entry that it->second refers to.
    const engine::Ref<Actor> registered = it->second;
    actorDict.erase(it);
    ++changes_;
    if (isDispose)
        if (Actor* actor = registered.get()) actor->dispose(0);
}

AbstractActor* QVActorManager::findActor(const std::string& actorId) {
    return getActor(actorId);
}

Actor* QVActorManager::getActor(const std::string& actorId) const {
    // Null means either an unknown key or an entry whose actor has been destroyed.
    auto it = actorDict.find(actorId);
    return it == actorDict.end() ? nullptr : it->second.get();
}

Actor* QVActorManager::getActor(const std::string& actorId, bool includeDeath) const {
    // A living actor wins over a corpse with the same key. Actors in tmpDeadList are not
    // considered.
    if (Actor* actor = getActor(actorId)) return actor;
    return includeDeath ? getDeadActor(actorId) : nullptr;
}

Actor* QVActorManager::getDeadActor(const std::string& instId) const {
    return firstWith(lists().deadList, instId);
}

Actor* QVActorManager::getTmpDeadActor(const std::string& instId) const {
    return firstWith(lists().tmpDeadList, instId);
}

void QVActorManager::onRoleDead(Actor* actor, bool des) {
    // The actor stays in actorDict. removeActor by pointer also strikes it from deadList, so a
    // corpse that must stay findable is reported after that call.
    if (actor == nullptr) return;
    (des ? lists().tmpDeadList : lists().deadList).emplace_back(actor);
}

void QVActorManager::onRoleDes(Actor* actor) {
    eraseActor(lists().tmpDeadList, actor);
}

void QVActorManager::onRoleRevive(Actor* actor) {
    eraseActor(lists().deadList, actor);
}

Actor* QVActorManager::getActorByRoleId(int32_t roleId) const {
    for (Actor* actor : live(lists().deadList))
        if (actor->actorVo && actor->actorVo->role_id == roleId) return actor;
    return nullptr;
}

Actor* QVActorManager::getActorByObjId(int32_t objId) const {
    for (Actor* actor : live(lists().deadList))
        if (actor->actorVo && actor->actorVo->obj_id == objId) return actor;
    return nullptr;
}

void QVActorManager::SetAnimPlayerResId(int32_t index, const std::string& resId) {
    animPlayerResIdList[index] = resId;
}

std::string QVActorManager::GetAnimPlayerResId(int32_t index) const {
    // find leaves the map unchanged for an unset index, where operator[] would add an entry.
    auto it = animPlayerResIdList.find(index);
    return it == animPlayerResIdList.end() ? std::string() : it->second;
}

std::vector<Actor*> QVActorManager::actors() const {
    std::vector<Actor*> out;
    // An upper bound: entries whose actor is gone still count in size() until their key is removed
    // or taken again.
    out.reserve(actorDict.size());
    for (const auto& [key, ref] : actorDict)
        if (Actor* actor = ref.get()) out.push_back(actor);
    return out;
}

std::size_t QVActorManager::actorCount() const {
    // Counted in place: no list of them is made.
    std::size_t count = 0;
    for (const auto& [key, ref] : actorDict) count += ref.get() != nullptr;
    return count;
}

std::vector<Actor*> QVActorManager::deadList() const {
    return live(lists().deadList);
}

std::vector<Actor*> QVActorManager::tmpDeadList() const {
    return live(lists().tmpDeadList);
}

std::vector<Actor*> QVActorManager::dramaList() const {
    return live(lists().dramaList);
}

}  // namespace actor
