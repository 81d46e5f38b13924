#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "combat/DamageData.h"
#include "combat/SkillActionData.h"
#include "engine/Runtime.h"

namespace actor {
class AbstractActor;
class Actor;
}  // namespace actor

namespace combat {

struct SkillHit;
class SkillVo;

// The hit reaction of one damage phase of a skill configuration, as the server's hit reports
// take it: from the phase's magic event (flying effects), with the magic's kind and hit effect,
// or from the phase's damage event.
struct SkillHitReaction {
    SkillActionData actionData;
    bool fromMagic = false;
    int32_t magicType = 0;
    int32_t hitFxResId = 0;
};

// The damage manager's work as the lower layers reach it; the combat subsystem installs its
// one at set-up, tests install recorders.
class SkillDamageManagerImplement {
public:
    virtual ~SkillDamageManagerImplement() = default;
    // The scenery's reaction to a hit at pos (grass bending, water ripples).
    virtual void interactScene(glm::vec3 pos, int power, float range) = 0;
    // Shows and applies one hit the server reported: the damage record, the server's hit
    // points of the target (-1: none), caster (none when gone) and target, and the reaction.
    virtual void applySkillDamageRemote(const DamageData& dd, int64_t syncHp,
                                        actor::AbstractActor* caster, actor::AbstractActor* target,
                                        const SkillActionData& actData) {}
    // The reaction of the damage phase of the skill configuration: a configuration with magic
    // takes the magic event that holds the phase, any other the damage event of the phase
    // (made by the skill executor); none when the configuration or the phase is unknown.
    virtual std::optional<SkillHitReaction> hitReaction(int32_t configId, int32_t dmgPhase) {
        return std::nullopt;
    }
};

// The static front of the damage manager. Without an installed implementation (or without a
// runtime) the scenery does not react, and server hits are neither shown nor applied.
class SkillDamageManager {
public:
    static void Implement(std::shared_ptr<SkillDamageManagerImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<SkillDamageManagerImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    static void interactScene(glm::vec3 pos, int power, float range) {
        if (auto impl = Implement()) impl->interactScene(pos, power, range);
    }
    static void applySkillDamageRemote(const DamageData& dd, int64_t syncHp,
                                       actor::AbstractActor* caster, actor::AbstractActor* target,
                                       const SkillActionData& actData) {
        if (auto impl = Implement())
            impl->applySkillDamageRemote(dd, syncHp, caster, target, actData);
    }
    static std::optional<SkillHitReaction> hitReaction(int32_t configId, int32_t dmgPhase) {
        auto impl = Implement();
        return impl ? impl->hitReaction(configId, dmgPhase) : std::nullopt;
    }

    // --- the hit tests and the damage, the skills subsystem's own (not for the layers below) ---

    // The implementation the skills subsystem installs.
    static std::shared_ptr<SkillDamageManagerImplement> create();

    // The live actors of the area of interest, in its order, that the caster may hit with the
    // skill (the flag type's rule), not dead, selectable, not the caster unless includeSelf,
    // and with range > 0 no farther than range from center (each measured from its attack
    // centre). Empty without a skill or a caster.
    static std::vector<actor::Actor*> getTargetList(const SkillVo* vo, actor::Actor* caster,
                                                    float range, glm::vec3 center, bool includeSelf,
                                                    int32_t flagType);
    // One target: offline the local damage; online nothing is sent and nothing is hit.
    static SkillHit doSingleSkillDamage(SkillVo* vo, int32_t dmgPhase, actor::Actor* caster,
                                        actor::Actor* target, const SkillActionData& sad,
                                        int32_t flagType);
    // The targets whose ground rectangles meet the circle (candidates within twice the radius).
    // Online the hits are only listed (objIdList, the caster's locked target first).
    static SkillHit doAoeCircle(SkillVo* vo, int32_t dmgPhase, actor::Actor* caster, float radius,
                                glm::vec3 center, const SkillActionData& sad, int32_t flag);
    // The targets whose ground rectangles meet the box centred on center along dir.
    static SkillHit doAoeFront(SkillVo* vo, int32_t dmgPhase, actor::Actor* caster, float width,
                               float length, float height, glm::vec3 center, glm::vec3 dir,
                               const SkillActionData& sad, int32_t flag);
    // The local hit: the local damage (always 0), the combat timers, and in the caster's normal
    // mode the delayed hit effect, reaction, sound and number and the impact feedback.
    static DamageData applySkillDamage(SkillVo* vo, actor::Actor* caster, actor::Actor* target,
                                       const SkillActionData& actData);
    // The server's hit: the target's reaction to the attacker, the combat timers, the hit
    // points, the delayed steps (no reaction with notAction) and the impact feedback.
    static DamageData applyRemote(const DamageData& dd, int64_t syncHp, actor::Actor* caster,
                                  actor::Actor* target, const SkillActionData& actData);
    // The scenery under pos reacts: water ripples, bending grass.
    static void interactSceneAt(glm::vec3 pos, int power, float range);
    // The object ids the last area test hit online.
    static const std::vector<uint32_t>& objIdList();

private:
    struct Slot {
        std::shared_ptr<SkillDamageManagerImplement> implementation;
    };
};

}  // namespace combat
