#pragma once

struct lua_State;

namespace script {

// LuaHelper's widget tween family: end values, durations and the enabled flag of the
// toolkit's alpha, position, scale and rotation tweens on an object, restarts from the
// beginning, the easing method, and script functions called when a tween finishes. The
// setters and players are families of forms told apart by their number of arguments.
class TweenCalls {
public:
    static void Bind(lua_State* L);
};

}  // namespace script
