#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "actor/ActorBhv.h"
#include "combat/SkillInputData.h"
#include "engine/PerRun.h"
#include "net/QVSkillInfo.h"
#include "net/SkillProcessInfo.h"
#include "scene/SceneObjectData.h"

namespace combat {
class ISkillVo;
}

namespace actor {

class Actor;
class ActorVo;

// A trap the server reports, waiting for the scene: its blocks' ground coordinates, its buff
// and its object id.
struct TrapData {
    std::vector<glm::vec3> coods;
    int32_t buffId = 0;
    int32_t objId = 0;
};

// The actor interpreter's work as every layer reaches it; the actor subsystem's set-up
// installs the real one (ActorInterpreterCore), tests install recorders. Apart from the mode
// and the two clearings, every operation has a harmless default.
class ActorInterpreterImplement {
public:
    virtual ~ActorInterpreterImplement() = default;

    // --- the mode and the caches ---
    virtual int32_t getMode() const = 0;
    virtual void setMode(int32_t value) = 0;
    // Empties the waiting actor records, the damage record, the trap queue and the waiting
    // scene objects.
    virtual void clearCache() = 0;
    // Drops every parked server behaviour.
    virtual void ClearBhvCache() = 0;
    // Drops the behaviour parked for that actor.
    virtual void clearParkedBhv(const std::string& actorId) {}
    // Queues a record to be built once the scene has loaded; a waiting record of the same key
    // is replaced (the new one goes to the end).
    virtual void cacheRemoteActor(std::shared_ptr<ActorVo> vo) {}
    virtual void clearCacheActor(const std::string& instId) {}
    // The first waiting record of that object id; the last one of that key; the one the key
    // maps to. None when there is none.
    virtual std::shared_ptr<ActorVo> getCacheActorVo(int32_t objId) { return nullptr; }
    virtual std::shared_ptr<ActorVo> findActorInCache(const std::string& instId) { return nullptr; }
    virtual std::shared_ptr<ActorVo> findActorInCache2(const std::string& id) { return nullptr; }
    // The actor of that key leaves the area of interest (its waiting record is dropped); true
    // when an actor was registered under the key.
    virtual bool removeActor(const std::string& instId) { return false; }
    virtual void addSceneObject(const scene::SceneObjectData& data) {}
    virtual void removeCacheSceneObject(int64_t longId) {}
    virtual void addSceneTrap(TrapData data) {}
    // Builds the record now through the builder of its kind.
    virtual void UpdateCacheVo(std::shared_ptr<ActorVo> vo) {}
    // Every other player of that object id leaves the scene.
    virtual void removeActorId(int32_t playerId) {}
    virtual void teleportActor(int64_t objID, glm::vec3 pos) {}

    // --- what the server reports actors doing ---
    virtual void receive(std::span<const uint8_t> bytes) {}
    virtual void receiveMove(int64_t objId, glm::vec3 dest, float angle) {}
    virtual void receiveSkill2(int64_t objId, int32_t skillId, int32_t skillObjId, glm::vec3 pos,
                               glm::vec3 skillPos, int64_t targetId, int32_t cd) {}
    // The server's echo of a skill use and of a chain-lightning skill.
    virtual void receiveSkill(int64_t casterId, const net::QVSkillInfo& skilllInfo, int32_t cd) {}
    virtual void receiveChainLightingSkill(int64_t casterId, int32_t skillId, float posX,
                                           float posY,
                                           const std::vector<net::ChainLightingSkillInfo>& infos,
                                           int32_t cd) {}
    virtual void receiveDead(int64_t objId) {}
    virtual void receiveRevive2(int64_t objId, glm::vec3 pos, int64_t hp) {}
    // Queues the behaviour; unless notUpdate, the whole step runs at once, so that it plays in
    // the frame it arrives.
    virtual void addBhv(ActorBhv bhv, bool notUpdate) {}
    virtual void doActorBhv(Actor* actor, ActorBhv& bhv) {}

    // --- the hero's requests ---
    virtual void sendMoveVector2(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code) {}
    virtual void sendMoveStop(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code) {}
    virtual void sendSkillBhv2(const combat::ISkillVo& vo, Actor* actor,
                               const combat::SkillInputData& inputData) {}
    // A behaviour of the hero came back: the lag since the last request.
    virtual void CalculateDelay() {}
    // Seconds of real time: the last measured lag, that lag capped at 0.05 s, and the time of
    // the last request.
    virtual float serverLag() const { return 0; }
    virtual float serverLagFix() const { return 0; }
    virtual double serverLagStart() const { return 0; }

    // --- damage ---
    virtual void applyDamage(const std::string& instId, const std::string& casterId, int64_t syncHp,
                             int64_t damage, int32_t drain, int32_t skillId, int32_t skillObjId,
                             glm::vec3 hitbackPos, int32_t dmgPhase, bool isMiss, bool isCrit,
                             int32_t buff, int32_t imm) {}
    virtual void startRecordDamage(const std::vector<int32_t>& roleList, int32_t recordID) {}
    virtual void endRecordDamage() {}

    // The per-frame step.
    virtual void update(float deltaTime) {}
};

// The static hub between the server's view of the actors and the scene: the records waiting
// to be built, the queue of server behaviours and those parked for actors not built yet, the
// scene objects and traps waiting for the scene, the damage record, and the hero's requests
// to the server. Everything is inline and goes through the installed implementation, so that
// every layer reaches it. Without one (or without a runtime) the mode is kept here (0 at the
// start of a run: no live game scene), the caches have nothing to clear and nothing is
// queued, played or sent.
class ActorInterpreter {
public:
    // Does not limit anything: every waiting record is built in the same step.
    static constexpr int32_t MAX_INST_PER_FRAME = 5;

    static void Implement(std::shared_ptr<ActorInterpreterImplement> implementation) {
        engine::InstalledSlot<ActorInterpreterImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<ActorInterpreterImplement> Implement() {
        return engine::InstalledSlot<ActorInterpreterImplement>::get();
    }

    // 0: no live game scene (offline); 1: online.
    static int32_t mode() {
        if (auto impl = Implement()) return impl->getMode();
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Mode* kept = runtime ? runtime->find<Mode>() : nullptr;
        return kept ? kept->value : 0;
    }
    static void setMode(int32_t value) {
        if (auto impl = Implement()) {
            impl->setMode(value);
        } else if (engine::Runtime::tryCurrent()) {
            engine::Runtime::current().singleton<Mode>().value = value;
        }
    }
    static void clearCache() {
        if (auto impl = Implement()) impl->clearCache();
    }
    static void ClearBhvCache() {
        if (auto impl = Implement()) impl->ClearBhvCache();
    }
    static void ClearBhvCache(const std::string& actorId) {
        if (auto impl = Implement()) impl->clearParkedBhv(actorId);
    }
    static void cacheRemoteActor(std::shared_ptr<ActorVo> vo) {
        if (auto impl = Implement()) impl->cacheRemoteActor(std::move(vo));
    }
    static void clearCacheActor(const std::string& instId) {
        if (auto impl = Implement()) impl->clearCacheActor(instId);
    }
    static std::shared_ptr<ActorVo> getCacheActorVo(int32_t objId) {
        auto impl = Implement();
        return impl ? impl->getCacheActorVo(objId) : nullptr;
    }
    static std::shared_ptr<ActorVo> findActorInCache(const std::string& instId) {
        auto impl = Implement();
        return impl ? impl->findActorInCache(instId) : nullptr;
    }
    static std::shared_ptr<ActorVo> findActorInCache2(const std::string& id) {
        auto impl = Implement();
        return impl ? impl->findActorInCache2(id) : nullptr;
    }
    static bool removeActor(const std::string& instId) {
        auto impl = Implement();
        return impl && impl->removeActor(instId);
    }
    static void addSceneObject(const scene::SceneObjectData& data) {
        if (auto impl = Implement()) impl->addSceneObject(data);
    }
    static void removeCacheSceneObject(int64_t longId) {
        if (auto impl = Implement()) impl->removeCacheSceneObject(longId);
    }
    static void addSceneTrap(TrapData data) {
        if (auto impl = Implement()) impl->addSceneTrap(std::move(data));
    }
    static void UpdateCacheVo(std::shared_ptr<ActorVo> vo) {
        if (auto impl = Implement()) impl->UpdateCacheVo(std::move(vo));
    }
    static void removeActorId(int32_t playerId) {
        if (auto impl = Implement()) impl->removeActorId(playerId);
    }
    static void teleportActor(int64_t objID, glm::vec3 pos) {
        if (auto impl = Implement()) impl->teleportActor(objID, pos);
    }

    static void receive(std::span<const uint8_t> bytes) {
        if (auto impl = Implement()) impl->receive(bytes);
    }
    static void receiveMove(int64_t objId, glm::vec3 dest, float angle) {
        if (auto impl = Implement()) impl->receiveMove(objId, dest, angle);
    }
    static void receiveSkill(int32_t objId, int32_t skillId, int32_t skillObjId, glm::vec3 pos,
                             glm::vec3 skillPos, int32_t targetId) {
        if (auto impl = Implement())
            impl->receiveSkill2(objId, skillId, skillObjId, pos, skillPos, targetId, 0);
    }
    static void receiveSkill2(int64_t objId, int32_t skillId, int32_t skillObjId, glm::vec3 pos,
                              glm::vec3 skillPos, int64_t targetId, int32_t cd) {
        if (auto impl = Implement())
            impl->receiveSkill2(objId, skillId, skillObjId, pos, skillPos, targetId, cd);
    }
    static void receiveSkill(int64_t casterId, const net::QVSkillInfo& skilllInfo, int32_t cd) {
        if (auto impl = Implement()) impl->receiveSkill(casterId, skilllInfo, cd);
    }
    static void receiveChainLightingSkill(int64_t casterId, int32_t skillId, float posX, float posY,
                                          const std::vector<net::ChainLightingSkillInfo>& infos,
                                          int32_t cd) {
        if (auto impl = Implement())
            impl->receiveChainLightingSkill(casterId, skillId, posX, posY, infos, cd);
    }
    static void receiveDead(int64_t objId) {
        if (auto impl = Implement()) impl->receiveDead(objId);
    }
    static void receiveRevive(int32_t objId, glm::vec3 pos, int64_t hp) {
        if (auto impl = Implement()) impl->receiveRevive2(objId, pos, hp);
    }
    static void receiveRevive2(int64_t objId, glm::vec3 pos, int64_t hp) {
        if (auto impl = Implement()) impl->receiveRevive2(objId, pos, hp);
    }
    static void addBhv(ActorBhv bhv, bool notUpdate) {
        if (auto impl = Implement()) impl->addBhv(std::move(bhv), notUpdate);
    }
    static void doActorBhv(Actor* actor, ActorBhv& bhv) {
        if (auto impl = Implement()) impl->doActorBhv(actor, bhv);
    }

    static void sendMoveVector2(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code) {
        if (auto impl = Implement()) impl->sendMoveVector2(startpos, pos, dir, code);
    }
    static void sendMoveStop(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code) {
        if (auto impl = Implement()) impl->sendMoveStop(startpos, pos, dir, code);
    }
    static void sendSkillBhv2(const combat::ISkillVo& vo, Actor* actor,
                              const combat::SkillInputData& inputData) {
        if (auto impl = Implement()) impl->sendSkillBhv2(vo, actor, inputData);
    }
    // Does nothing.
    static void sendBhv(const ActorBhv& bhv) {}
    static void CalculateDelay() {
        if (auto impl = Implement()) impl->CalculateDelay();
    }
    static float serverLag() {
        auto impl = Implement();
        return impl ? impl->serverLag() : 0.0f;
    }
    static float serverLagFix() {
        auto impl = Implement();
        return impl ? impl->serverLagFix() : 0.0f;
    }
    static double serverLagStart() {
        auto impl = Implement();
        return impl ? impl->serverLagStart() : 0.0;
    }

    // One hit of the server's skill-process message: target and caster by their keys, the
    // target's hit points after it, the change of hit points, the skill and its object id,
    // the hit-back point (posX, 0, posY), the damage phase, miss, critical, buff and immunity.
    static void applyDamage(const net::SkillProcessInfo& info) {
        applyDamage(info.TargetId(), info.CasterId(), info.hp, info.damage, 0, info.skillId,
                    info.skillId2, glm::vec3(info.posX, 0.0f, info.posY), info.dmgPhase,
                    info.isMiss, info.isCrit, info.bufferId, info.damageType);
    }
    static void applyDamage(const std::string& instId, const std::string& casterId, int64_t syncHp,
                            int64_t damage, int32_t drain, int32_t skillId, int32_t skillObjId,
                            glm::vec3 hitbackPos, int32_t dmgPhase, bool isMiss, bool isCrit,
                            int32_t buff, int32_t imm) {
        if (auto impl = Implement())
            impl->applyDamage(instId, casterId, syncHp, damage, drain, skillId, skillObjId,
                              hitbackPos, dmgPhase, isMiss, isCrit, buff, imm);
    }
    static void startRecordDamage(const std::vector<int32_t>& roleList, int32_t recordID) {
        if (auto impl = Implement()) impl->startRecordDamage(roleList, recordID);
    }
    static void endRecordDamage() {
        if (auto impl = Implement()) impl->endRecordDamage();
    }

    static void update(float deltaTime) {
        if (auto impl = Implement()) impl->update(deltaTime);
    }

private:
    struct Mode {
        int32_t value = 0;
    };
};

}  // namespace actor
