#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace actor {

// The player record: the player's own character, kept for the whole run.
struct PlayerVo {
    int32_t obj_id = 0;
    int32_t role_id = 0;
    int64_t long_id = 0;
    std::string currentRoleName;
    int32_t currentRoleSex = 0;
    int32_t currentRoleProf = 0;
    int32_t currentRoleLevel = 1;
    int64_t currentRoleHpMax = 1;
    int64_t currentRoleHp = 1;
    int64_t currentRoleGodHpMax = 0;
    int64_t currentRoleGodHp = 0;
    int32_t currentRoleMpMax = 1;
    int32_t currentRoleMp = 1;
    // Automatic combat on.
    bool currentHangState = false;
    // Where the hero enters the next scene.
    glm::vec3 enterScenePos{0, 0, 0};
    int32_t pvpMode = 0;
    std::vector<int32_t> skillList;
    int64_t teamID = 0;
    int32_t clan = 0;
    int32_t cloth = 0;
    int32_t equip = 0;
    int32_t god_cloth = 0;
    int32_t god_equip = 0;
    int32_t wingResID = 0;
    int32_t montResID = 0;
    bool red_name = false;
    int32_t animal_soulID = 0;
    int32_t looks_ID = 0;
    bool bShowGod_Colth = true;
    bool bShowGod_Equip = true;
    bool bShowWing = true;
    int32_t titleLevel = 0;
    int32_t battleTitleLevel = 0;
    bool bShowNameInfo = true;
    std::string factionName;
    std::string spouseName;
    std::string serverName;
    std::string crossServerTeamName;
};

}  // namespace actor
