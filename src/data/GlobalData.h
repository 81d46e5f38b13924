#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "actor/PlayerVo.h"
#include "combat/BuffVo.h"
#include "foundation/QVPropertyDictionary.h"
#include "script/CSHelper.h"
#include "script/LuaData.h"

namespace actor {
class AbstractActor;
}

namespace data {

// A team member's position, handed to the scripts.
struct TeamPositionInfo {
    int32_t sceneID = 0;
    int32_t roleID = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// The process-wide game data that outlives the hero actor, which is rebuilt at every scene
// change: the player record, the hero's property dictionary with the observers that keep the
// record and the hero's presentation in step, the automatic-play settings, the cool-downs and
// buffs carried over a rebuild, and the last path seek. One set per runtime (Instance); main
// thread only; nothing is stored.
class GlobalData {
public:
    static GlobalData& Instance();

    // The record is the run's PlayerRecord while this set exists.
    GlobalData();
    ~GlobalData();
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    glm::vec3 HIDE_POS{10000, -10000, 0};
    bool firstEnter = false;
    bool isAutoLoot = false;
    bool isFullBag = false;
    actor::PlayerVo playerVo;
    float useHPItemPercent = 0.8f;
    bool isBuyHPItem = false;
    bool isRestore = false;
    bool isBuyAndUseExp = false;
    bool isBuyAndUsePower = false;
    bool isBattleCollecting = true;
    bool CollectTypeList[3] = {true, true, true};
    bool CollectEquipColorList[5] = {false, false, true, true, true};
    int32_t AutoRangeType = 2;
    bool isDropEquipFalse = false;
    std::vector<TeamPositionInfo> _teamPosInfos;
    // Skill cool-downs carried over a rebuild of the hero: pairs of skill id and remaining
    // milliseconds; none when nothing is kept.
    std::unique_ptr<std::vector<int32_t>> _skillCDs;
    // The hero's buff records carried over a scene change: the same records, started again on
    // the next hero.
    std::unique_ptr<std::vector<std::shared_ptr<combat::BuffVo>>> _buffCache;
    int32_t _lastSeekType = 0;
    script::ScriptArgs _lastSeekdata;
    glm::vec3 heroPos{0, 0, 0};
    // Script tables that the scripts store by key.
    script::GlobalLuaDatas globalLuaDatas;
    foundation::QVPropertyDictionary heroPropertyDictionary;
    bool hasInitPDEvent = false;

    // On the first call registers the observers of the hero's dictionary.
    static foundation::QVPropertyDictionary& getHeroPD();
    static void updatePlayerProperties(int64_t hp, int64_t hp_max, int32_t mp, int32_t mp_max,
                                       bool sync);
    static void updatePlayerTeam(int64_t id, bool isTeamLeader);
    static void updatePlayerSkill(const std::vector<int32_t>& list);
    static void storePlayerSkillCD(const std::vector<int32_t>& list);
    static void updatePlayerSkillCD();
    // Replaces the cache; none clears it.
    static void cacheBuff(const std::vector<std::shared_ptr<combat::BuffVo>>* list);
    static void cacheBuff(int32_t buffID, float time);
    static void restoreBuff(actor::AbstractActor* hero);
    static void removeCacheBuff(int32_t id);
    static std::vector<TeamPositionInfo> getTeamPostion();
    static void recordLastSeek(int32_t kind, script::ScriptArgs values);
    static void clearLastSeek();
    static void recallLastSeek();
    static void clearAll();

private:
    static void registerObservers(foundation::QVPropertyDictionary& pd);
};

}  // namespace data
