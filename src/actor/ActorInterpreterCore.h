#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "actor/ActorInterpreter.h"

namespace combat {
struct SkillActionData;
}

namespace actor {

// The actor interpreter of a run, installed behind ActorInterpreter by the actor subsystem's
// set-up: it builds the waiting records once the scene has loaded, plays the queued server
// behaviours (parking those for actors not built yet), hands waiting scene objects and traps
// to the scene, applies the server's hits, keeps the damage record that the scripts ask for,
// and sends the hero's move, stop and skill requests, measuring the round trip. Main thread
// only; its step may be re-entered from a behaviour's own effects, which then only queue.
class ActorInterpreterCore : public ActorInterpreterImplement {
public:
    // The damage a role dealt while recording: its total and the name of its last caster.
    struct DmgData {
        int64_t dmg = 0;
        std::string attackName;
    };

    // The one installed, or none.
    static ActorInterpreterCore* current();

    int32_t getMode() const override { return _mode; }
    void setMode(int32_t value) override { _mode = value; }
    void clearCache() override;
    void ClearBhvCache() override { _actorBhvCache.clear(); }
    void clearParkedBhv(const std::string& actorId) override { _actorBhvCache.erase(actorId); }
    void cacheRemoteActor(std::shared_ptr<ActorVo> vo) override;
    void clearCacheActor(const std::string& instId) override;
    std::shared_ptr<ActorVo> getCacheActorVo(int32_t objId) override;
    std::shared_ptr<ActorVo> findActorInCache(const std::string& instId) override;
    std::shared_ptr<ActorVo> findActorInCache2(const std::string& id) override;
    bool removeActor(const std::string& instId) override;
    void addSceneObject(const scene::SceneObjectData& data) override;
    void removeCacheSceneObject(int64_t longId) override;
    void addSceneTrap(TrapData data) override { _sceneTrapCache.push_back(std::move(data)); }
    void UpdateCacheVo(std::shared_ptr<ActorVo> vo) override;
    void removeActorId(int32_t playerId) override;
    void teleportActor(int64_t objID, glm::vec3 pos) override;

    void receive(std::span<const uint8_t> bytes) override;
    void receiveMove(int64_t objId, glm::vec3 dest, float angle) override;
    void receiveSkill2(int64_t objId, int32_t skillId, int32_t skillObjId, glm::vec3 pos,
                       glm::vec3 skillPos, int64_t targetId, int32_t cd) override;
    void receiveSkill(int64_t casterId, const net::QVSkillInfo& skilllInfo, int32_t cd) override;
    void receiveChainLightingSkill(int64_t casterId, int32_t skillId, float posX, float posY,
                                   const std::vector<net::ChainLightingSkillInfo>& infos,
                                   int32_t cd) override;
    void receiveDead(int64_t objId) override;
    void receiveRevive2(int64_t objId, glm::vec3 pos, int64_t hp) override;
    void addBhv(ActorBhv bhv, bool notUpdate) override;
    void doActorBhv(Actor* actor, ActorBhv& bhv) override;

    void sendMoveVector2(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code) override;
    void sendMoveStop(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code) override;
    void sendSkillBhv2(const combat::ISkillVo& vo, Actor* actor,
                       const combat::SkillInputData& inputData) override;
    void CalculateDelay() override;
    float serverLag() const override { return _serverLag; }
    float serverLagFix() const override { return _serverLagFix; }
    double serverLagStart() const override { return _serverLagStart; }

    void applyDamage(const std::string& instId, const std::string& casterId, int64_t syncHp,
                     int64_t damage, int32_t drain, int32_t skillId, int32_t skillObjId,
                     glm::vec3 hitbackPos, int32_t dmgPhase, bool isMiss, bool isCrit, int32_t buff,
                     int32_t imm) override;
    void startRecordDamage(const std::vector<int32_t>& roleList, int32_t recordID) override;
    void endRecordDamage() override;

    void update(float deltaTime) override;

    // A magic with a hit effect (kind 2) shows that effect at (0, 0.4, 0) on the target.
    static void checkMagicData(int32_t magicType, int32_t hitFxResId, combat::SkillActionData& sad);

    // What the tests and the developer tools read.
    std::size_t waitingCount() const { return _actorCache.size(); }
    std::size_t queuedBhvCount() const { return _actorBhvQueue.size() - _bhvHead; }
    const ActorBhv* parkedBhv(const std::string& instId) const;
    const std::vector<scene::SceneObjectData>& waitingSceneObjects() const {
        return _sceneObjectCache;
    }
    std::size_t waitingTrapCount() const { return _sceneTrapCache.size(); }
    bool recordingDamage() const { return _recordDMG; }
    const DmgData* damageOf(int32_t roleId) const;

private:
    // Takes the waiting records of the key out of the queue.
    void dropWaiting(const std::string& instId);
    void buildWaiting();
    void placeSceneObjects();
    void placeTraps();
    void playQueued();
    void reportDamage(float deltaTime);
    void recordDamage(Actor* caster, Actor* target, int64_t damage);
    static double now();

    // Played from _bhvHead on.
    std::vector<ActorBhv> _actorBhvQueue;
    std::size_t _bhvHead = 0;
    std::unordered_map<std::string, ActorBhv> _actorBhvCache;
    std::deque<std::shared_ptr<ActorVo>> _actorCache;
    std::unordered_map<std::string, std::shared_ptr<ActorVo>> _searchCache;
    // In the order the roles were entered.
    std::vector<std::pair<int32_t, DmgData>> _dmgRecord;
    bool _recordDMG = false;
    int32_t _recordMonId = -1;
    float _sendRecordInterval = 0;
    bool _recordChange = false;
    std::string _sb;
    std::vector<scene::SceneObjectData> _sceneObjectCache;
    std::deque<TrapData> _sceneTrapCache;
    int32_t _mode = 0;
    float _serverLag = 0;
    float _serverLagFix = 0;
    double _serverLagStart = 0;
    // The step is running: a behaviour added meanwhile only joins the queue.
    bool _updating = false;
};

}  // namespace actor
