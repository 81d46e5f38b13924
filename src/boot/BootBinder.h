#pragma once

struct lua_State;

// The start-up classes the scripts call, registered on every new script state (start-up adds
// Bind to the script host's registrations):
//   LuaCallSDK   every operation of the scripts' SDK bridge: the gated account operations,
//                Pay, the role reports, the user centre, the channel's facts, the check
//                points, and the three result callbacks (script functions)
class BootBinder {
public:
    static void Bind(lua_State* L);
};
