#pragma once

#include <string>

#include "engine/Object.h"
#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// The scripts' calls for actors: lookups in the area of interest, properties read and
// written by their symbols' names, walks to an actor, AI data and damage records, and actors
// the scripts make and remove. Lookups answer their empty values (null, nil, "", 0 or -1)
// without a scene, an actor or the hero. Registered as functions of the script class
// LuaHelper.
class ActorCalls {
public:
    static engine::Object* GetPlayerByName(const std::string& name);
    static std::string GetSceneActorInfo();
    static int64_t getActorByRefId(int32_t kind, int32_t refId, int32_t searchType);
    static int64_t getActorByType(int32_t kind);
    static bool hasActor(const std::string& instId);
    static int64_t findLootInRange(float range);
    static std::string GetAllPlayerDataInAOI();
    static std::string getTeamMemberPosition();

    // The property as decimal text ("" for an unknown actor); nil for an unknown key.
    static ScriptValue getActorProperty(const ScriptValue& instId, const ScriptValue& key);
    // Text that does not parse is an error for every number type but "int32", which takes 0.
    static void setActorProperty(const std::string& instId, const std::string& key,
                                 const std::string& value);
    static void updateSymbol(int16_t id, const std::string& key, const std::string& typeName,
                             const std::string& name, const std::string& description);

    static void contactActor(const std::string& instId);
    static void setAIDataWithObjId(int32_t objId, const std::string& text);
    static void setPlayerDamageRecord(const std::string& pairs, int32_t monsterObjId);
    static void endPlayerDamageRecord();

    static void DynamicAddNPC(const LuaTableRef& table);
    // An actor the server did not send, built like one it did: a monster with a player's
    // looks (kind 2), a companion or a fairy (2048, 4096). Its numbers are required.
    static void DynamicAddActor(const LuaTableRef& table);
    static void DynamicRemoveActor(const std::string& instId);
    static void DynamicRemoveNPC(int32_t npcId);
    static void AddMonsterConfig2Tpl(int32_t id, int32_t resId, const std::string& name);

    static void Bind(lua_State* L);
};

}  // namespace script
