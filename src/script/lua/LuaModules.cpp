#include "script/lua/LuaModules.h"

#include "script/lua/LuaState.h"
#include "script/lua/ProtobufWire.h"

extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace script::lua {

namespace {

// Runs an open function protected; stores its module table under `loadedName` in
// "_LOADED" when one is given.
bool openModule(lua_State* L, lua_CFunction open, const char* loadedName) {
    const int top = lua_gettop(L);
    lua_pushcfunction(L, open);
    if (!State::pcall(L, 0, 1)) {
        lua_settop(L, top);
        return false;
    }
    if (loadedName != nullptr) {
        lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
        lua_pushvalue(L, -2);
        lua_setfield(L, -2, loadedName);
    }
    lua_settop(L, top);
    return true;
}

}  // namespace

bool openNativeModules(lua_State* L) {
    bool ok = openModule(L, &luaopen_lpeg, nullptr);
    ok = openModule(L, &pb::open, nullptr) && ok;
    ok = openModule(L, &luaopen_cjson, "cjson") && ok;
    ok = openModule(L, &luaopen_cjson_safe, "cjson.safe") && ok;
    return ok;
}

}  // namespace script::lua
