/*
 * Holds what the server reports about actors until the scene can take it, and sends the hero's
 * moves and skills the other way. The receive methods turn a report into an ActorBhv and hand it
 * to addBhv, which queues it and normally runs update at once. While the scene is loaded, that
 * step first builds waiting actors, then places scene objects and traps; loaded or not, it then
 * plays the queue. A behaviour whose actor is not built yet is parked under its key, and
 * UpdateCacheVo plays it once the actor exists. Damage skips the queue: applyDamage acts at once
 * and can feed a record that the step reports to the scripts.
 */
#include "actor/ActorInterpreterCore.h"

#include <algorithm>
#include <string_view>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorVo.h"
#include "actor/ActorVoUpdator.h"
#include "combat/DamageData.h"
#include "combat/ISkillManager.h"
#include "combat/SkillActionData.h"
#include "combat/SkillDamageManager.h"
#include "combat/TrapMono.h"
#include "control/PathFindingHelper.h"
#include "data/tpl/CTplSkill.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/TransformHelper.h"
#include "fx/EffectBhv.h"
#include "net/C2G_Scene_Start_Move.h"
#include "net/C2G_Scene_Stop_Move.h"
#include "net/C2G_Use_Skill.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneObjectComponent.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"
#include "scene/SceneBase.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneObjectManager.h"
#include "script/CSHelper.h"

namespace actor {

namespace {

constexpr glm::vec3 kDown{0, -1, 0};
// In seconds: reportDamage sends only once more than this has gathered.
constexpr float kReportInterval = 0.5f;
constexpr float kLagFixCap = 0.05f;

// Sets the flag for the life of the scope, so that the step is not entered twice.
class Running {
public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Null when nothing is installed or when the installed implementation is of another type, such as
// a test recorder. The raw pointer owns nothing and lasts only as long as the installation.
ActorInterpreterCore* ActorInterpreterCore::current() {
    return dynamic_cast<ActorInterpreterCore*>(ActorInterpreter::Implement().get());
}

double ActorInterpreterCore::now() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    return runtime ? runtime->time().realtimeSinceStartup() : 0.0;
}

// --- caches ---

void ActorInterpreterCore::clearCache() {
    // The list and the key map describe the same waiting records, so they are emptied together.
    // Queued and parked behaviours stay; ClearBhvCache drops the parked ones.
    _actorCache.clear();
    _searchCache.clear();
    _dmgRecord.clear();
    // With the record empty and this at -1, recordDamage adds nothing until startRecordDamage runs
    // again.
    _recordMonId = -1;
    _sceneTrapCache.clear();
    _sceneObjectCache.clear();
}

// Keeps one waiting record per key: the map finds it by key, the list holds the build order. A
// null record is ignored.
void ActorInterpreterCore::cacheRemoteActor(std::shared_ptr<ActorVo> vo) {
    if (!vo) return;
    // The key is looked up once: a record already waiting under it leaves for this one.
    const auto [found, fresh] = _searchCache.try_emplace(vo->instId, vo);
    if (!fresh) {
        // This changes only the list, so the map iterator stays valid for the next line.
        dropWaiting(vo->instId);
        found->second = vo;
    }
    _actorCache.push_back(std::move(vo));
}

void ActorInterpreterCore::clearCacheActor(const std::string& instId) {
    // Only a key in the map can have waiting records, so the scan is paid for a key that has.
    auto found = _searchCache.find(instId);
    if (found == _searchCache.end()) return;
    _searchCache.erase(found);
    dropWaiting(instId);
}

void ActorInterpreterCore::dropWaiting(const std::string& instId) {
    // Walks backwards. erase returns the position after the removed record, which has been checked
    // already, so the next decrement goes on with the one before it.
    for (auto it = _actorCache.end(); it != _actorCache.begin();) {
        --it;
        if ((*it)->instId == instId) it = _actorCache.erase(it);
    }
}

std::shared_ptr<ActorVo> ActorInterpreterCore::getCacheActorVo(int32_t objId) {
    for (const auto& vo : _actorCache)
        if (vo->obj_id == objId) return vo;
    return nullptr;
}

std::shared_ptr<ActorVo> ActorInterpreterCore::findActorInCache(const std::string& instId) {
    for (auto it = _actorCache.rbegin(); it != _actorCache.rend(); ++it)
        if ((*it)->instId == instId) return *it;
    return nullptr;
}

std::shared_ptr<ActorVo> ActorInterpreterCore::findActorInCache2(const std::string& id) {
    auto it = _searchCache.find(id);
    return it == _searchCache.end() ? nullptr : it->second;
}

bool ActorInterpreterCore::removeActor(const std::string& instId) {
    clearCacheActor(instId);
    Actor* actor = AOIComponent::getActor(instId);
    const ActorVo* vo = actor ? actor->actorVo.get() : nullptr;
    // A collectable with this death effect and a positive dead time is set dead instead of
    // leaving: no leave event is raised here, and the actor stays registered as far as this method
    // goes.
    if (vo && vo->type == ActorVo::TYPE_COLLECT && vo->tplMonster &&
        vo->tplMonster->die_effect == "1,2048" && vo->pd &&
        foundation::PropertyAccessor::GetDeadtime(*vo->pd) > 0) {
        actor->setDead(true, 6, true);
        return true;
    }
    scene::SceneActorLeaveSceneActionEvent leave;
    leave.ActorId = instId;
    leave.isIncludeDead = true;
    leave.isDispose = true;
    // Raised even when no actor is registered under the key. Afterwards the pointer is only
    // compared with null, never followed, since the event may have disposed of the actor.
    net::QVGameContext::Instance()->lookupActionEvent(leave);
    return actor != nullptr;
}

void ActorInterpreterCore::addSceneObject(const scene::SceneObjectData& data) {
    _sceneObjectCache.push_back(data);
}

void ActorInterpreterCore::removeCacheSceneObject(int64_t longId) {
    // Removes only the first waiting object with that id; a second one queued under the same id
    // would stay.
    auto it = std::find_if(_sceneObjectCache.begin(), _sceneObjectCache.end(),
                           [&](const scene::SceneObjectData& d) { return d.longId == longId; });
    if (it != _sceneObjectCache.end()) _sceneObjectCache.erase(it);
}

void ActorInterpreterCore::UpdateCacheVo(std::shared_ptr<ActorVo> vo) {
    if (!vo) return;
    const ActorVoUpdator::Updator build = ActorVoUpdator::GetVoUpdator(*vo);
    if (build == nullptr) return;
    // Copied because the record is moved into the builder on the next line, while the key is still
    // needed to find the parked behaviour.
    const std::string key = vo->instId;
    Actor* actor = build(std::move(vo));
    if (actor == nullptr) return;
    auto parked = _actorBhvCache.find(key);
    if (parked == _actorBhvCache.end()) return;
    ActorBhv bhv = std::move(parked->second);
    // Taken out of the map before it is played: outside a running step, a behaviour that adds
    // another starts a step at once, which may park into this same map.
    _actorBhvCache.erase(parked);
    doActorBhv(actor, bhv);
}

void ActorInterpreterCore::removeActorId(int32_t playerId) {
    AOIComponent* aoi = AOIComponent::current();
    if (aoi == nullptr) return;
    // The list is copied: each leave may use the component's list again.
    const std::vector<Actor*> actors = aoi->getActors();
    // Only actors of the hero type with this object id are sent away; a monster sharing the number
    // stays. Unlike in removeActor, the event keeps its defaults for dead actors and disposal.
    for (auto it = actors.rbegin(); it != actors.rend(); ++it) {
        const ActorVo* vo = (*it)->actorVo.get();
        if (vo == nullptr || vo->obj_id != playerId || vo->type != ActorVo::TYPE_HERO) continue;
        scene::SceneActorLeaveSceneActionEvent leave;
        leave.ActorId = vo->instId;
        net::QVGameContext::Instance()->lookupActionEvent(leave);
    }
}

void ActorInterpreterCore::teleportActor(int64_t objID, glm::vec3 pos) {
    // Actors are registered under the decimal text of their id, so 7001 is looked up as "7001". An
    // unknown id does nothing.
    if (Actor* actor = AOIComponent::getActor(std::to_string(objID)))
        actor->transform().setPosition(control::PathFindingHelper::getRealPos(pos, kDown));
}

// --- receiving ---

void ActorInterpreterCore::receive(std::span<const uint8_t> bytes) {
    ActorBhv bhv;
    // Bytes that cannot be unpacked are logged and dropped, so no half-read behaviour reaches the
    // queue.
    if (!bhv.unPack(bytes)) {
        engine::Log::warn("ActorInterpreter: a behaviour of {} bytes is unreadable", bytes.size());
        return;
    }
    addBhv(std::move(bhv), false);
}

void ActorInterpreterCore::receiveMove(int64_t objId, glm::vec3 dest, float angle) {
    ActorBhv bhv;
    bhv.actionType = ActorBhv::TYPE_MOVE;
    bhv.instId = std::to_string(objId);
    bhv.pathData.push_back(dest);
    bhv.setFacing(angle);
    addBhv(std::move(bhv), false);
}

void ActorInterpreterCore::receiveSkill2(int64_t objId, int32_t skillId, int32_t skillObjId,
                                         glm::vec3 pos, glm::vec3 skillPos, int64_t targetId,
                                         int32_t cd) {
    ActorBhv bhv;
    bhv.actionType = ActorBhv::TYPE_SKILL;
    bhv.instId = std::to_string(objId);
    bhv.position = pos;
    bhv.skillID = skillId;
    combat::SkillInputData& input = bhv.skillInputData.emplace_back();
    // Only the skill's target point goes through getRealPos; the caster's position above is kept
    // as reported.
    input.skillPos = control::PathFindingHelper::getRealPos(skillPos, kDown);
    input.targetId = std::to_string(targetId);
    input.skillObjId = skillObjId;
    input.cd = cd;
    addBhv(std::move(bhv), false);
}

void ActorInterpreterCore::receiveSkill(int64_t casterId, const net::QVSkillInfo& skilllInfo,
                                        int32_t cd) {
    // The message carries ground coordinates, so its Y becomes the world's z: posX 12 and posY 30
    // give (12, 0, 30).
    receiveSkill2(casterId, skilllInfo.SkillId(), skilllInfo.SkillId2(),
                  glm::vec3(skilllInfo.posX, 0.0f, skilllInfo.posY),
                  glm::vec3(skilllInfo.skillposX, 0.0f, skilllInfo.skillposY), skilllInfo.targetId,
                  cd);
}

void ActorInterpreterCore::receiveChainLightingSkill(
    int64_t casterId, int32_t skillId, float posX, float posY,
    const std::vector<net::ChainLightingSkillInfo>& infos, int32_t cd) {
    if (infos.empty()) return;
    ActorBhv bhv;
    bhv.actionType = ActorBhv::TYPE_SKILL;
    bhv.instId = std::to_string(casterId);
    bhv.position = glm::vec3(posX, 0.0f, posY);
    bhv.skillID = skillId;
    bhv.skillInputData.reserve(infos.size());
    // One behaviour carries the whole chain, with one input per target in the order received, so
    // the caster plays the skill once and not once per target. The inputs set no skill position.
    for (const net::ChainLightingSkillInfo& info : infos) {
        combat::SkillInputData& input = bhv.skillInputData.emplace_back();
        input.targetId = std::to_string(info.targetId);
        input.skillObjId = info.SkillId2();
        input.cd = cd;
    }
    addBhv(std::move(bhv), false);
}

void ActorInterpreterCore::receiveDead(int64_t objId) {
    ActorBhv bhv;
    bhv.actionType = ActorBhv::TYPE_DIE;
    bhv.instId = std::to_string(objId);
    addBhv(std::move(bhv), false);
}

void ActorInterpreterCore::receiveRevive2(int64_t objId, glm::vec3 pos, int64_t hp) {
    ActorBhv bhv;
    bhv.actionType = ActorBhv::TYPE_REVIVE;
    bhv.instId = std::to_string(objId);
    bhv.position = pos;
    bhv.intData = hp;
    addBhv(std::move(bhv), false);
}

void ActorInterpreterCore::addBhv(ActorBhv bhv, bool notUpdate) {
    _actorBhvQueue.push_back(std::move(bhv));
    // Zero time keeps this extra step from advancing the damage report's interval. While a step is
    // running the call returns at once, and the loop in playQueued picks the behaviour up if it
    // has not finished yet.
    if (!notUpdate) update(0);
}

void ActorInterpreterCore::doActorBhv(Actor* actor, ActorBhv& bhv) {
    if (actor == nullptr) return;
    // An action type for which the factory gives no command is skipped silently.
    if (ActorBhvCommand command = ActorBhvCommandFactory::GetActorBhvCommand(bhv.actionType))
        command(*actor, bhv);
}

// The pointer leads into the cache, so use it before the behaviour is replaced, played or cleared.
const ActorBhv* ActorInterpreterCore::parkedBhv(const std::string& instId) const {
    auto it = _actorBhvCache.find(instId);
    return it == _actorBhvCache.end() ? nullptr : &it->second;
}

// --- the step ---

void ActorInterpreterCore::update(float deltaTime) {
    // A behaviour's own effects may add behaviours: the running step plays them.
    if (_updating) return;
    // Cleared by the destructor on every way out, an exception included; a flag left set would
    // stop all later steps.
    const Running running(_updating);
    if (scene::SceneDataManager::statics().sceneLoaded) {
        // Building comes before playing, so that a behaviour arriving together with its actor's
        // record finds the actor instead of being parked.
        buildWaiting();
        placeSceneObjects();
        placeTraps();
    }
    playQueued();
    if (_recordDMG) reportDamage(deltaTime);
}

void ActorInterpreterCore::buildWaiting() {
    while (!_actorCache.empty()) {
        std::shared_ptr<ActorVo> vo = std::move(_actorCache.front());
        // Removed before it is built, so a builder may queue further records; the loop builds
        // those in this step too.
        _actorCache.pop_front();
        // The map entry goes only if it still points to this very record; an entry for another
        // record under the same key is kept.
        if (auto it = _searchCache.find(vo->instId); it != _searchCache.end() && it->second == vo)
            _searchCache.erase(it);
        UpdateCacheVo(std::move(vo));
    }
}

void ActorInterpreterCore::placeSceneObjects() {
    if (_sceneObjectCache.empty()) return;
    // Taken first: a scene object's set-up may queue another.
    std::vector<scene::SceneObjectData> waiting = std::move(_sceneObjectCache);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. Objects queued
    // during the loop below land here and wait for the next step.
    _sceneObjectCache.clear();
    for (const scene::SceneObjectData& data : waiting) scene::SceneObjectManager::AddObject(data);
}

void ActorInterpreterCore::placeTraps() {
    // Unlike the scene objects, traps added while one is being placed are still placed in this
    // step.
    while (!_sceneTrapCache.empty()) {
        TrapData trap = std::move(_sceneTrapCache.front());
        _sceneTrapCache.pop_front();
        combat::TrapMono::addServerTrap(trap.objId, trap.buffId, trap.coods);
    }
}

void ActorInterpreterCore::playQueued() {
    // Read from the head, behaviours added meanwhile included, and emptied once read
    // through, so the queue keeps its storage from frame to frame.
    while (_bhvHead < _actorBhvQueue.size()) {
        // Moved out and reached by index, because a command may append to the queue and make it
        // reallocate, which would leave a reference dangling.
        ActorBhv bhv = std::move(_actorBhvQueue[_bhvHead++]);
        if (bhv.actionType == ActorBhv::TYPE_REVIVE) {
            // A revival needs the corpse; without one it is dropped, not parked.
            if (Actor* dead = AOIComponent::getDeadActor(bhv.instId)) doActorBhv(dead, bhv);
            continue;
        }
        Actor* actor = AOIComponent::getActor(bhv.instId);
        if (actor == nullptr) {
            // Only the latest behaviour of an actor not built yet is kept.
            std::string key = bhv.instId;
            // The key is a separate copy, so the parked behaviour keeps its own instId. If a move
            // and then a death arrive for an unbuilt actor, only the death is played once it is
            // built.
            _actorBhvCache.insert_or_assign(std::move(key), std::move(bhv));
            continue;
        }
        doActorBhv(actor, bhv);
    }
    _actorBhvQueue.clear();
    // Reset together with the queue: a head left at 5 would skip the next five behaviours.
    _bhvHead = 0;
}

// --- the hero's requests ---

void ActorInterpreterCore::sendMoveVector2(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir,
                                           float code) {
    // Before the level has loaded nothing is sent, and the lag clock is not restarted either.
    if (!scene::LevelManager::Instance().HasLoaded()) return;
    _serverLagStart = now();
    net::C2G_Scene_Start_Move message;
    message.XX = startpos.x;
    message.YY = startpos.z;
    // The destination is held at zero or above on both axes, while the start point goes out as it
    // is: x -2 and z 7 are sent as X 0 and Y 7.
    message.X = std::max(0.0f, pos.x);
    message.Y = std::max(0.0f, pos.z);
    // A positive code is itself the direction sent, so 90 goes out as 90; zero or less means the
    // angle is worked out from dir.
    message.Dir = code > 0 ? code : foundation::TransformHelper::getAngleFromToAxixsY(dir);
    net::QVGameContext::Instance()->C2G(message);
}

void ActorInterpreterCore::sendMoveStop(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir,
                                        float code) {
    // Stopping does not wait for the level to be loaded, unlike starting a move or using a skill.
    _serverLagStart = now();
    net::C2G_Scene_Stop_Move message;
    message.X = std::max(0.0f, pos.x);
    message.Y = std::max(0.0f, pos.z);
    message.Dir = code > 0 ? code : foundation::TransformHelper::getAngleFromToAxixsY(dir);
    net::QVGameContext::Instance()->C2G(message);
}

void ActorInterpreterCore::sendSkillBhv2(const combat::ISkillVo& vo, Actor* actor,
                                         const combat::SkillInputData& inputData) {
    if (!scene::LevelManager::Instance().HasLoaded()) return;
    _serverLagStart = now();
    net::C2G_Use_Skill message;
    net::QVSkillInfo& info = message.skilllInfo;
    AbstractActor* target = inputData.target.get();
    // -1 stands for no target, and also for a target that has no record.
    info.targetId = target && target->actorVo ? target->actorVo->long_id : -1;
    info.skillid = std::to_string(vo.skillId());
    info.skillid2 = std::to_string(inputData.skillObjId);
    info.skillposX = inputData.skillPos.x;
    info.skillposY = inputData.skillPos.z;
    // Without an actor the message keeps its default caster position.
    if (actor != nullptr) {
        const glm::vec3 at = actor->transform().position();
        info.posX = at.x;
        info.posY = at.z;
    }
    net::QVGameContext::Instance()->C2G(message);
}

void ActorInterpreterCore::CalculateDelay() {
    const double at = now();
    // A request at 10.00 s answered at 10.08 s gives a lag of 0.08 and a capped lag of 0.05.
    _serverLag = static_cast<float>(at - _serverLagStart);
    _serverLagFix = std::min(_serverLag, kLagFixCap);
    // The clock restarts here, so a second behaviour coming back without a new request is measured
    // from this one, not from the old request.
    _serverLagStart = at;
}

// --- damage ---

void ActorInterpreterCore::checkMagicData(int32_t magicType, int32_t hitFxResId,
                                          combat::SkillActionData& sad) {
    // Only this magic type with a non-zero effect replaces the hit effect and its position;
    // otherwise the reaction's own values stand.
    if (magicType == 2 && hitFxResId != 0) {
        sad.hitEffectId = hitFxResId;
        sad.hitEffectPos = glm::vec3(0.0f, 0.4f, 0.0f);
    }
}

void ActorInterpreterCore::applyDamage(const std::string& instId, const std::string& casterId,
                                       int64_t syncHp, int64_t damage, int32_t drain,
                                       int32_t skillId, int32_t skillObjId, glm::vec3 hitbackPos,
                                       int32_t dmgPhase, bool isMiss, bool isCrit, int32_t buff,
                                       int32_t imm) {
    Actor* target = AOIComponent::getActor(instId);
    Actor* caster = AOIComponent::getActor(casterId);
    if (target != nullptr) {
        // A miss discards the hit points the server sent and passes -1 on in their place.
        if (isMiss) syncHp = -1;
        combat::SkillActionData actData;
        if (skillId >= 1) {
            if (auto tpl = data::CTplSkill::GetTpl(skillId)) {
                if (auto reaction =
                        combat::SkillDamageManager::hitReaction(tpl->config_id, dmgPhase)) {
                    actData = reaction->actionData;
                    if (reaction->fromMagic)
                        checkMagicData(reaction->magicType, reaction->hitFxResId, actData);
                }
            } else {
                // A missing template is only logged; the damage below is still applied, with a
                // default reaction.
                engine::ScriptLog::error("applyDamage no tplSkill:{}", skillId);
            }
        }
        // The hit-back point matters only to a reaction that pushes, so it is filled in only for a
        // positive power.
        if (actData.hitBackPower > 0) {
            actData.hitBackDirType = 4;
            actData.hitBackPos = hitbackPos;
        }
        if (skillObjId > 0 && caster != nullptr && caster->actorVo) {
            if (scene::SceneBase* scene =
                    dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene())) {
                if (scene::QVSceneObjectComponent* objects = scene->getSceneObjectComponent()) {
                    // Effects are found by caster id, skill id and skill object id: caster 7001,
                    // skill 305 and object 2 give "7001_305_2". The parts and their order must
                    // match the key the effect was registered under.
                    const std::string key = std::to_string(caster->actorVo->long_id) + "_" +
                                            std::to_string(skillId) + "_" +
                                            std::to_string(skillObjId);
                    if (fx::Effect* effect = objects->getEffectByObjId(key))
                        effect->behaviour().doRemoteHit(!isMiss, isCrit);
                }
            }
        }
        combat::DamageData dd;
        // The incoming value is a change of hit points, negative for a loss, while DamageData
        // takes a loss as positive: -120 becomes 120.
        dd.damage = -damage;
        dd.isMiss = isMiss;
        dd.isCrit = isCrit;
        dd.buff = buff;
        dd.drain = drain;
        dd.imm = imm;
        combat::SkillDamageManager::applySkillDamageRemote(dd, syncHp, caster, target, actData);
    }
    // Only losses count, so healing is left out, and both sides must be registered actors.
    if (_recordDMG && damage < 0 && caster != nullptr && target != nullptr)
        recordDamage(caster, target, -damage);
}

void ActorInterpreterCore::recordDamage(Actor* caster, Actor* target, int64_t gain) {
    const int32_t casterRole = caster->actorVo ? caster->actorVo->role_id : 0;
    const int32_t targetRole = target->actorVo ? target->actorVo->role_id : 0;
    const std::string name = caster->actorVo ? caster->actorVo->name : std::string();
    auto entry = std::find_if(_dmgRecord.begin(), _dmgRecord.end(),
                              [&](const auto& e) { return e.first == casterRole; });
    if (entry != _dmgRecord.end()) {
        // A role already listed gains from hits on the recorded target, or on any target when the
        // recorded id is negative. A role not listed is added only for a hit on the recorded
        // target, so a negative id adds nobody. With id 5001, a new role hitting 5001 for 300 and
        // then 200 ends at 500.
        if (_recordMonId >= 0 && targetRole != _recordMonId) return;
        entry->second.dmg += gain;
        entry->second.attackName = name;
    } else {
        if (_recordMonId < 0 || targetRole != _recordMonId) return;
        _dmgRecord.push_back({casterRole, DmgData{gain, name}});
    }
    _recordChange = true;
}

// The pointer leads into the record, so do not keep it across a call that may add to or clear the
// record.
const ActorInterpreterCore::DmgData* ActorInterpreterCore::damageOf(int32_t roleId) const {
    for (const auto& [role, data] : _dmgRecord)
        if (role == roleId) return &data;
    return nullptr;
}

void ActorInterpreterCore::startRecordDamage(const std::vector<int32_t>& roleList,
                                             int32_t recordID) {
    _dmgRecord.clear();
    _recordDMG = true;
    _recordMonId = recordID;
    // The list is flat pairs of role and damage so far: 12, 300, 15, 80 starts role 12 at 300 and
    // role 15 at 80. A last value without a partner is ignored, and a repeated role keeps its
    // later value. Names stay empty until that role's next recorded hit.
    for (std::size_t i = 0; i + 1 < roleList.size(); i += 2) {
        const int32_t role = roleList[i];
        auto entry = std::find_if(_dmgRecord.begin(), _dmgRecord.end(),
                                  [&](const auto& e) { return e.first == role; });
        if (entry != _dmgRecord.end()) {
            entry->second = DmgData{roleList[i + 1], std::string()};
        } else {
            _dmgRecord.push_back({role, DmgData{roleList[i + 1], std::string()}});
        }
    }
}

// The totals stay readable through damageOf; the next startRecordDamage or clearCache empties
// them.
void ActorInterpreterCore::endRecordDamage() {
    _recordDMG = false;
    _recordMonId = -1;
}

void ActorInterpreterCore::reportDamage(float deltaTime) {
    _sendRecordInterval += deltaTime;
    // Time gathers even while nothing changes, so the first hit after a quiet spell is reported by
    // the next step. During steady hits at 0.2 s a frame, the third frame, at 0.6 s, sends.
    if (_sendRecordInterval <= kReportInterval || !_recordChange) return;
    _sendRecordInterval = 0;
    _recordChange = false;
    _sb.clear();
    // Each role adds three fields, each followed by a comma: role 12 with 500 by "abc" and role 15
    // with 80 and no name give "12,500,abc,15,80,,".
    for (const auto& [role, data] : _dmgRecord) {
        _sb += std::to_string(role);
        _sb += ',';
        _sb += std::to_string(data.dmg);
        _sb += ',';
        _sb += data.attackName;
        _sb += ',';
    }
    script::CSHelper::BrocastEvent2Lua("UpdatePlayerDamge", script::ScriptArgs{_sb});
}

}  // namespace actor
