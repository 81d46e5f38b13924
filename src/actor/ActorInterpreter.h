#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/PerRun.h"
#include "net/QVSkillInfo.h"

namespace combat {
struct SkillInputData;
}
namespace net {
struct ChainLightingSkillInfo;
}

namespace actor {

class AbstractActor;
class ActorVo;

// The actor interpreter's work as the scene and the actors reach it; the interpreter
// installs its one.
class ActorInterpreterImplement {
public:
    virtual ~ActorInterpreterImplement() = default;
    virtual int32_t getMode() const = 0;
    virtual void setMode(int32_t value) = 0;
    // Empties the waiting actor records, the damage record, the trap queue and the waiting
    // scene objects.
    virtual void clearCache() = 0;
    // Drops every parked server behaviour.
    virtual void ClearBhvCache() = 0;
    // Queues a record to be built once the scene has loaded.
    virtual void cacheRemoteActor(std::shared_ptr<ActorVo> vo) {}
    // Removes the actor of that instance key from the scene (or from the queue).
    virtual void removeActor(const std::string& instId) {}
    // The server's echo of a skill use and of a chain-lightning skill.
    virtual void receiveSkill(int64_t casterId, const net::QVSkillInfo& skilllInfo, int32_t cd) {}
    virtual void receiveChainLightingSkill(int64_t casterId, int32_t skillId, float posX,
                                           float posY,
                                           const std::vector<net::ChainLightingSkillInfo>& infos,
                                           int32_t cd) {}
};

// The static front of the actor interpreter. Without an installed implementation (or without
// a runtime) the mode is kept here (0 at the start of a run: no live game scene), the caches
// have nothing to clear and nothing is queued or played.
class ActorInterpreter {
public:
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
    static void cacheRemoteActor(std::shared_ptr<ActorVo> vo) {
        if (auto impl = Implement()) impl->cacheRemoteActor(std::move(vo));
    }
    static void removeActor(const std::string& instId) {
        if (auto impl = Implement()) impl->removeActor(instId);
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

    // The hero's requests to the server. A move (C2G_Scene_Start_Move) goes out only once the
    // level has loaded and carries the start (x, z), the target (x, z) with negative values
    // sent as 0, and the direction code: `code` when above 0, else the signed yaw of `dir`.
    // A stop (C2G_Scene_Stop_Move) carries the position, clamped the same way, and the code
    // as given. Both stamp the real time the server's answer is measured from.
    static void sendMoveVector2(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code);
    static void sendMoveStop(glm::vec3 startpos, glm::vec3 pos, glm::vec3 dir, float code);
    // The real time (seconds since start-up) of the last request stamped.
    static double serverLagStart();

    // The measured skill round trip in seconds (the hero's last use sent to its echo), at most
    // kMaxServerLag; 0 until measured.
    static float serverLagFix() { return engine::perRun<Lag>().serverLagFix; }
    static constexpr float kMaxServerLag = 0.05f;
    // The hero's use of a skill goes to the server (C2G_Use_Skill) once the level has loaded:
    // the skill id and its use counter as decimal text, the input's target's long id (-1
    // without target), the aimed point and the actor's position on the ground plane (x, z).
    // The send time is stamped for the lag measure.
    static void sendSkillBhv2(int32_t skillId, int32_t skillObjId, const AbstractActor& actor,
                              const combat::SkillInputData& input);
    // The hero's echoed use is applied: the lag is the real time since the stamp, capped at
    // kMaxServerLag, and the stamp is renewed.
    static void CalculateDelay();
    // Stamps the real time that the server's next answer is measured from.
    static void stampLag();

private:
    struct Mode {
        int32_t value = 0;
    };
    struct Lag {
        double serverLagStart = 0;
        float serverLagFix = 0;
    };
};

}  // namespace actor
