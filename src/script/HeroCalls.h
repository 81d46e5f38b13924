#pragma once

#include <string>

#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// The scripts' calls for the player's hero: its fight states, locked target, buffs,
// property dictionary and player record, skills and team, and its locks. Without a hero a
// call does nothing or answers its empty value ("", -1 or false); buffs then wait in the
// game data for the hero. Registered as functions of the script class LuaHelper.
class HeroCalls {
public:
    static void ChangeHeroState(int32_t stateKey, float time);
    static void CancelHeroState(int32_t stateKey);
    static void SetHeroBattleTitleLevel(int32_t level);
    // Mounts the hero on the mount of that monster template; 0 gets it off.
    static void SetPlayerOnMount(int32_t mountId);
    static bool SelectTargetById(const std::string& instId);
    static std::string GetSelectTarget();
    static int32_t GetSelectTargetType();
    static void ClearTarget();
    // The duration in milliseconds.
    static void AddBuff(int32_t buffId, double durationMs);
    static void ClearHeroBuff();
    // The 64-bit id as decimal text (an error when it is none) and the properties by key.
    static void initHeroData(const std::string& id, const LuaTableRef& table);
    static std::string getHeroCurrentState();
    static void initPlayerData(const std::string& name, int32_t roleId, int32_t prof, int32_t sex,
                               int32_t rebirth, int32_t level, int64_t hp, int64_t hpMax,
                               int32_t mp, int32_t mpMax);
    static void updatePlayerData(int32_t rebirth, int32_t level, int64_t hp, int64_t hpMax,
                                 int32_t mp, int32_t mpMax);
    static void SetPlayerTargetType(int32_t value);
    static void setTranport(bool value);
    static bool IsState(int32_t stateKey);
    static bool isInCombat();
    static void setPVPMode(int32_t mode);
    static int32_t GetPVPMode();
    static void heroSkillList(const std::string& ids);
    static void setHeroTeam(int64_t teamId, bool isLeader);
    static void setHeroTeamStringId(const std::string& teamId, bool isLeader);
    static void SetAISightRange(float range);
    static void SetLockHero(bool lock);
    // The level-up show: the level, the effect over the hero and its glow.
    static void heroLevelUp(int32_t level);
    // The temporary skill set of the change id with the skills (ids joined with ","); the
    // object id is not used.
    static void SetHeroChange(int32_t changeId, int32_t objId, const std::string& ids);
    // The battle panel's skill buttons, ids joined with ";".
    static void setSkillList(const std::string& ids);
    // The skills automatic combat uses, ids joined with ";".
    static void setHandupSkillList(const std::string& ids);
    // The usable skill of the lowest slot index as decimal text, or "".
    static std::string getCanUseSkillId();
    // A request to use the hero's skill on the target, made as the hero's own press is.
    static void requestUseSkill(const std::string& skillId, const std::string& targetId);
    // Plays the skills (ids joined with ",") one after another on the caster at the target.
    static void PlaySkill(const std::string& casterId, const std::string& targetId,
                          const std::string& ids);
    static void PlayAnimation(const std::string& actorId, int32_t state);
    // Shows or hides the hero with its partner (and, hiding, its pets), unlocking or locking
    // its actions.
    static void ShowHero(bool show);

    static void Bind(lua_State* L);
};

}  // namespace script
