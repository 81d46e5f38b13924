#include "script/lua/ScriptSurface.h"

#include <lua.hpp>
#include <vector>

namespace script::lua {

namespace {

constexpr const char* kNotesKey = "script.surface.notes";

// Every string key of the table at the index (raw, so no metamethod runs).
std::vector<std::string> stringKeys(lua_State* L, int index) {
    std::vector<std::string> keys;
    index = index < 0 ? lua_gettop(L) + index + 1 : index;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) keys.emplace_back(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
    return keys;
}

void addKeys(lua_State* L, int index, const std::string& scope, std::set<std::string>& out) {
    for (const std::string& key : stringKeys(L, index)) out.insert(scope + "." + key);
}

// The tables among the first upvalues of the function at the top (the methods and getters
// the binding's index closures hold), their keys under the scope.
void addUpvalueKeys(lua_State* L, const std::string& scope, std::set<std::string>& out,
                    int upvalues) {
    for (int n = 1; n <= upvalues; ++n) {
        if (lua_getupvalue(L, -1, n) == nullptr) break;
        if (lua_istable(L, -1)) addKeys(L, -1, scope, out);
        lua_pop(L, 1);
    }
}

void walkTable(lua_State* L, const std::string& scope, std::set<std::string>& out,
               std::set<const void*>& seen) {
    const int table = lua_gettop(L);
    if (!seen.insert(lua_topointer(L, table)).second) return;
    bool empty = true;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            empty = false;
            const std::string name = scope + "." + lua_tostring(L, -2);
            if (lua_istable(L, -1))
                walkTable(L, name, out, seen);
            else
                out.insert(name);
        }
        lua_pop(L, 1);
    }
    // Class-wide properties: the getters the metatable's index closure holds.
    if (lua_getmetatable(L, table)) {
        lua_getfield(L, -1, "__index");
        if (lua_iscfunction(L, -1)) {
            empty = false;
            addUpvalueKeys(L, scope, out, 1);
        }
        lua_pop(L, 2);
    }
    if (empty) out.insert(scope);
}

}  // namespace

std::set<std::string> globalNames(lua_State* L) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const std::vector<std::string> keys = stringKeys(L, -1);
    lua_pop(L, 1);
    return {keys.begin(), keys.end()};
}

std::set<std::string> classNames(lua_State* L) {
    std::set<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
            lua_getfield(L, -1, "__index");
            if (!lua_isnil(L, -1)) names.insert(lua_tostring(L, -3));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return names;
}

std::set<std::string> reachableNames(lua_State* L, const std::set<std::string>& baseline,
                                     const std::set<std::string>& baselineClasses) {
    std::set<std::string> out;
    std::set<const void*> seen;
    for (const std::string& name : globalNames(L)) {
        if (baseline.contains(name)) continue;
        lua_getglobal(L, name.c_str());
        if (lua_istable(L, -1))
            walkTable(L, name, out, seen);
        else
            out.insert("_G." + name);
        lua_pop(L, 1);
    }
    for (const std::string& name : classNames(L)) {
        if (baselineClasses.contains(name)) continue;
        lua_getfield(L, LUA_REGISTRYINDEX, name.c_str());
        lua_getfield(L, -1, "__index");
        if (lua_istable(L, -1))
            addKeys(L, -1, name, out);
        else if (lua_iscfunction(L, -1))
            addUpvalueKeys(L, name, out, 2);  // methods, field getters
        lua_pop(L, 2);
    }
    lua_getfield(L, LUA_REGISTRYINDEX, kNotesKey);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1))
                addKeys(L, -1, lua_tostring(L, -2), out);
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return out;
}

void noteFields(lua_State* L, const char* className, std::initializer_list<const char*> fields) {
    lua_getfield(L, LUA_REGISTRYINDEX, kNotesKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, kNotesKey);
    }
    lua_getfield(L, -1, className);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, className);
    }
    for (const char* field : fields) {
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 2);
}

}  // namespace script::lua
