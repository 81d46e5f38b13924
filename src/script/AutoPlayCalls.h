#pragma once

#include <string>

struct lua_State;

namespace script {

// The scripts' calls for automatic play: the settings screen's values, held in the game
// data for the run, and the switches of the hero's automatic modes (hang, follow, collect,
// find, approach an NPC). Without a hero the switches do nothing and the getters answer
// false (-1 for the AI state); setHang then only remembers the flag for the hero's entry.
// Registered as functions of the script class LuaHelper.
class AutoPlayCalls {
public:
    static float GetUseHPItemPercent();
    static void SetUseHPItemPercent(float value);
    static int32_t GetUseMPItemPercent() { return 60; }
    static void SetUseMPItemPercent(float) {}
    static bool GetBuyHPItem();
    static void SetBuyHPItem(bool value);
    static bool GetIsAutoRestore();
    static void SetIsAutoRestore(bool value);
    static bool GetIsAutoBuyAndUseExp();
    static void SetIsAutoBuyAndUseExp(bool value);
    static bool GetIsAutoBuyAndUsePower();
    static void SetIsAutoBuyAndUsePower(bool value);
    static bool GetIsAutoBattleCollecting();
    static void SetIsAutoBattleCollecting(bool value);
    // The lists as JSON arrays; the setters take a position from 1 and ignore others.
    static std::string GetIsAutoCollectType();
    static void SetIsAutoCollectType(int32_t position, bool value);
    static std::string GetIsAutoEquipColorList();
    static void SetIsAutoEquipColorList(int32_t position, bool value);
    static int32_t GetAutoRangeType();
    // Type 1 keeps the hero's automatic play to 25 around it; any other to 10000.
    static void SetAutoRangeType(int32_t type);
    static bool GetDropEquipFalse();
    static void SetDropEquipFalse(bool value);
    static void SetAutoPickup(bool value);
    static void SetFullBag(bool value);

    static bool isHang();
    // Hangs for the monster template (anywhere when the id is empty).
    static void setHang(bool value, const std::string& monsterRefId);
    static void StopHeroCurAction();
    static void SetAutoFind(const std::string& monsterRefId);
    static void resetManual();
    // Points "x,z" joined by "#"; a part of another shape is skipped; none clears them.
    static void setHangPoint(const std::string& points);
    static void setCollect(bool value, const std::string& refId);
    static void contactCollect(int32_t refId);
    static bool isFollow();
    static void setFollow(bool value);
    static bool isSeekingPath();
    static int32_t getHeroAIState();
    static void setMoState(bool value, int32_t npcRefId);

    static void Bind(lua_State* L);
};

}  // namespace script
