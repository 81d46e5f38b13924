#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <utility>

#include "combat/DamageData.h"
#include "combat/SkillActionData.h"
#include "engine/Runtime.h"

namespace actor {
class AbstractActor;
}

namespace combat {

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

private:
    struct Slot {
        std::shared_ptr<SkillDamageManagerImplement> implementation;
    };
};

}  // namespace combat
