#pragma once

#include <cstdint>
#include <string>

namespace actor {

// An actor's value record: the fields that the global game data writes, and its three
// appearance setters.
class ActorVo {
public:
    virtual ~ActorVo() = default;

    int64_t hp = 0;
    int64_t hp_max = 0;
    int32_t mp = 0;
    int32_t mp_max = 0;
    int64_t god_hp_max = 0;
    int32_t speed = 0;
    std::string factionName;
    std::string spouseName;
    std::string serverName;
    std::string crossServerTeamName;
    std::string GodEvilTitleStr;
    std::string name;
    int32_t clan = 0;
    int32_t wingResID = 0;
    int32_t cloth = 0;
    int32_t looks_ID = 0;
    int32_t pvpMode = 0;
    int32_t titleLevel = 0;
    int32_t battleTitleLevel = 0;
    int64_t teamID = 0;
    bool red_name = false;
    bool bShowNameInfo = true;
    int32_t FootEffectId = 0;

    // Sets the weapon resources from the weapon text.
    virtual void updateWeapon(const std::string& weaponStr) = 0;
    // Sets the artifact equipment from the artifact model text.
    virtual void setShenqiEquip(const std::string& strShenqiModelId) = 0;
    void SetFootEffect(int32_t footEffectId) { FootEffectId = footEffectId; }
};

}  // namespace actor
