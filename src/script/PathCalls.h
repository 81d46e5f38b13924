#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "script/LuaData.h"
#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// The scripts' calls for ground heights, reachable points and walkable paths (for the map
// screens and for guiding the hero), and the hero's walks to an NPC or a point with a script
// function called on arrival. Registered as functions of the script class LuaHelper.
class PathCalls {
public:
    // The ground under the point: its x and z with the height of the scene's ground below
    // (0 where there is none).
    static glm::vec3 GetRealPosition(float x, float y, float z);
    // Range 0: the ground under the point; otherwise a reachable ground point at that
    // distance from it (the ground under it when no drawn point is reachable).
    static glm::vec3 findPositionWithinRange(float x, float y, float z, float range);
    static engine::Object* getHeroGo();
    // The path from the hero to the target as JSON text of its spread points; "" without a
    // hero or without a path.
    static std::string seekPath(float x, float y, float z);
    static std::string seekPath(float sx, float sy, float sz, float tx, float ty, float tz);
    // The corners spread out for drawing: corners nearer than 9 to the last kept point are
    // dropped, and longer legs get points between at most 13 apart. Only the first point
    // keeps its height.
    static std::vector<SimpleVector3> InterpVector3Path(const std::vector<glm::vec3>& corners);
    static void heroSeekPathNPC(int32_t npcId, const ScriptValue& func, const ScriptValue& data);
    static void heroSeekPathPosition(float x, float y, float range, const ScriptValue& func,
                                     const ScriptValue& data);

    static void Bind(lua_State* L);
};

}  // namespace script
