#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace actor {

// The player record: the player's own character, kept for the whole run.
struct PlayerVo {
    int32_t currentRoleLevel = 1;
    int64_t currentRoleHp = 1;
    int64_t currentRoleHpMax = 1;
    int64_t currentRoleGodHp = 0;
    int64_t currentRoleGodHpMax = 0;
    int32_t currentRoleMp = 1;
    int32_t currentRoleMpMax = 1;
    std::string currentRoleName;
    std::string factionName;
    std::string spouseName;
    std::string serverName;
    std::string crossServerTeamName;
    int32_t clan = 0;
    int32_t looks_ID = 0;
    int64_t teamID = 0;
    int64_t long_id = 0;
    std::vector<int32_t> skillList;
    bool red_name = false;
    bool bShowGod_Colth = true;
    bool bShowGod_Equip = true;
    bool bShowWing = true;
    bool bShowNameInfo = true;
};

}  // namespace actor
