#pragma once

#include <string>

#include "engine/Object.h"
#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// The scripts' calls for the scene: touchable common items and other scene objects, statues
// of ranked players, doors by wave, the light tone, dramas, NPC voices and the talk with an
// NPC. They build the records the scene expects and hand them
// over directly or as action events, the road the server's messages take. Registered as
// functions of the script class LuaHelper.
class SceneCalls {
public:
    // A scene object of kind 6; a touch calls the function (when given) with the table.
    static void AddCommonItem(const std::string& name, const std::string& modelName, float x,
                              float y, float z, int32_t id, const LuaFunctionRef& func,
                              const LuaTableRef& table);
    static void RemoveCommonItem(int32_t id);
    static void RemoveSceneObject(int32_t kind, int32_t id);
    // A JSON list of scene object records; each is queued to be built.
    static void AddSceneObjectList(const std::string& json);
    static void RemoveSceneObjectList(const std::string& json);
    // A script number truncated toward zero; 0 for nil (and for anything not a number).
    static int32_t Convert2Int(const ScriptValue& value);
    static void changeSceneLightTone(int32_t sceneId, int32_t index, bool asDefault);
    // Opens the doors of waves 1 up to the wave, in order.
    static void CopyStartOpenDoor(int32_t wave);
    static void CloseDoor(int32_t wave);
    static void PlayDramaCutScene(const std::string& dramaId);
    static void PlayDramaCutSceneById(int32_t pointId);
    static void SkipDramaCutScene();
    static void SkipDramaTalk();
    // A statue of the player the table describes (nil: the empty place of the default model)
    // at the position, turned to the rotation, among the scene's NPCs.
    static void ShowSceneStatue(const LuaTableRef& table, float x, float y, float z, float rx,
                                float ry, float rz, int32_t defaultModelId);
    static void PlayNPCSoundById(int32_t soundId, engine::Object* go);
    // The talk with the NPC of that template begins (true) or ends.
    static void ShowNpcTalk(bool show, int32_t npcRefId);
    // The hero may act again during the talk.
    static void TmpUnlockNpcTalk();

    static void Bind(lua_State* L);
};

}  // namespace script
