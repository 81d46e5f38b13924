#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class QVPropertyDictionary;
}

namespace actor {

// An actor's value record: the fields that the global game data and the scene controllers
// write, and the operations they call. The actor subsystem makes the records (its kind
// fills the operations); the defaults here change nothing.
class ActorVo {
public:
    virtual ~ActorVo() = default;

    // The actor's property dictionary, shared with the record it came from.
    std::shared_ptr<foundation::QVPropertyDictionary> pd;
    int32_t type = 0;
    int32_t speed = 0;
    int32_t pvpMode = 3;
    int32_t obj_id = 0;
    int64_t long_id = 0;
    int32_t role_id = 0;
    std::string name;
    int32_t prof = 0;
    int32_t level = 0;
    int32_t sex = 0;
    int32_t clan = 0;
    std::string factionName;
    std::string GodEvilTitleStr;
    std::string spouseName;
    std::string serverName;
    std::string crossServerTeamName;
    int64_t hp = 0;
    int64_t hp_max = 0;
    int64_t god_hp = 0;
    int64_t god_hp_max = 0;
    int32_t mp = 0;
    int32_t mp_max = 0;
    bool bShowGod_Colth = true;
    bool bShowGod_Equip = true;
    int32_t cloth = 0;
    int32_t equip = 0;
    int32_t god_cloth = 0;
    int32_t god_equip = 0;
    int32_t wingResID = 0;
    int32_t montResID = 0;
    bool red_name = false;
    int32_t animal_soulID = 0;
    int32_t looks_ID = 0;
    int64_t teamID = 0;
    int32_t FootEffectId = 0;
    std::vector<int32_t> titleList;
    int32_t titleLevel = 0;
    int32_t battleTitleLevel = 0;
    int32_t aiType = 0;
    bool bShowNameInfo = true;

    // Sets profession, level and sex and chooses the body from them and the kind.
    virtual void fillNativeData(int32_t profession, int32_t lvl, int32_t sx, int32_t kind) {}
    // Sets the weapon resources from the weapon text.
    virtual void updateWeapon(const std::string& weaponStr) = 0;
    // Sets the weapon resources from the two weapon resource ids.
    void updateWeapon(int32_t weaponResId, int32_t weaponResId2) {
        updateWeaponIds(weaponResId, weaponResId2);
    }
    // Sets the artifact equipment from the artifact model text.
    virtual void setShenqiEquip(const std::string& strShenqiModelId) = 0;
    // Appends the titles.
    void setTitle(const std::vector<int32_t>& titleArr) {
        titleList.insert(titleList.end(), titleArr.begin(), titleArr.end());
    }
    void SetFootEffect(int32_t footEffectId) { FootEffectId = footEffectId; }

protected:
    // The work of updateWeapon by resource ids.
    virtual void updateWeaponIds(int32_t weaponResId, int32_t weaponResId2) {}
};

}  // namespace actor
