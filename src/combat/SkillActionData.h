#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace combat {

// The hit reaction of one damage: how the target is pushed and how the hit looks, sounds and
// shakes. Made from a damage event by the skill executor, or read as a projectile's reaction
// block; consumed where damage is applied.
struct SkillActionData {
    glm::vec3 hitBackDir{0.0f};
    glm::vec3 hitBackPos{0.0f};
    int32_t hitBackDirType = 0;
    float hitBackPower = 0;
    int32_t hitRespon = 0;
    int32_t hitFly = 0;
    // Empty: no hit sound.
    std::string soundId;
    float actDelay = 0;
    float bloodDelay = 0;
    float soundDelay = 0;
    float hitEffectDelay = 0;
    int32_t hitEffectId = 0;
    glm::vec3 hitEffectPos{0.0f};
    int32_t shakeType = 0;
    float shakeDelay = 0;
    float shakeTime = 0;
    float shakePower = 0;
    float shakeFreq = 0;
    float timeScale = 0;
    float timeScaleTime = 0;
    float timeScaleDelay = 0;
};

}  // namespace combat
