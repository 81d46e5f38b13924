#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/Runtime.h"

namespace actor {
class AbstractActor;
}

namespace combat {

class ISkillVo;

// The answer of a hit test: a target was damaged (and not missed), one of those hits was
// critical, the test touched a target (or was a processor check).
struct SkillHit {
    bool isHit = false;
    bool isCrit = false;
    bool isImpact = false;
};

// The hit processor of a projectile, one per effect behaviour, as the effects reach it: it
// keeps the skill, the caster and the key under which the projectile is registered with the
// scene, and answers the behaviour's hit checks. The combat subsystem installs the maker of
// the real one at its set-up; without a maker (or without a runtime) a behaviour gets none
// and its checks hit nothing.
class MagicSkillProcesser {
public:
    using Maker = std::function<std::unique_ptr<MagicSkillProcesser>()>;

    static std::unique_ptr<MagicSkillProcesser> create() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot && slot->maker ? slot->maker() : nullptr;
    }
    static void Implement(Maker maker) {
        engine::Runtime::current().singleton<Slot>().maker = std::move(maker);
    }

    virtual ~MagicSkillProcesser() = default;

    // The projectile's key with the scene's projectile registry (caster object id, skill id
    // and projectile number joined by "_"); empty before the skill data is set.
    virtual const std::string& skillObjId() const = 0;
    virtual void reset() = 0;
    // Hits come from the server: no local hit tests.
    virtual void setRemoteMode() = 0;
    virtual void setSkillData(ISkillVo* vo, actor::AbstractActor* caster, int skillObj,
                              int dmgPhase, float dmgR, float trailR, float trailH, bool isAoe) = 0;
    virtual void initBoxTest() {}
    // A hit at pos on the target (or around pos for an area projectile).
    virtual SkillHit checkHit(glm::vec3 pos, actor::AbstractActor* target, int hitEffect,
                              glm::vec3 hitDir, float hitBackPower) = 0;
    // The targets the box swept from pos along dir over intervalTime touches.
    virtual SkillHit checkImpactHit(glm::vec3 pos, glm::vec3 dir, bool oneShot, int hitEffect,
                                    float hitbackDis, float intervalTime) = 0;

private:
    struct Slot {
        Maker maker;
    };
};

}  // namespace combat
