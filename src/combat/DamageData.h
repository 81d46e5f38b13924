#pragma once

#include <cstdint>

namespace combat {

// One hit as the damage manager applies it: the change of hit points (negative for damage),
// how it landed, what the target absorbed or drained and how it is shown.
struct DamageData {
    int64_t damage = 0;
    bool isMiss = false;
    bool isCrit = false;
    int64_t absorbs = 0;
    int32_t buff = 0;
    int32_t drain = 0;
    int32_t imm = 0;
    bool isDead = false;
    int32_t attackType = 0;
    // The target shows no hit reaction.
    bool notAction = false;
};

}  // namespace combat
