#include "script/lua/LuaBind.h"

#include <charconv>

namespace script::lua {

namespace detail {

void argError(int index, std::string_view what) {
    throw ArgError("bad argument #" + std::to_string(index) + " (" + std::string(what) + ")");
}

bool isDecimalText(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) return false;
    size_t n = 0;
    const char* s = lua_tolstring(L, index, &n);
    int64_t v = 0;
    const auto r = std::from_chars(s, s + n, v);
    return n > 0 && r.ec == std::errc() && r.ptr == s + n;
}

int64_t decimalInteger(lua_State* L, int index) {
    if (!isDecimalText(L, index)) argError(index, "not a decimal 64-bit integer");
    size_t n = 0;
    const char* s = lua_tolstring(L, index, &n);
    int64_t v = 0;
    std::from_chars(s, s + n, v);
    return v;
}

engine::Object* objectArg(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return nullptr;
    const ScriptValue v = read(L, index);
    const auto* ref = std::get_if<ObjectRef>(&v);
    if (ref == nullptr) argError(index, "engine object expected");
    return ref->get();
}

std::u16string unitsArg(lua_State* L, int index) {
    if (!lua_istable(L, index)) argError(index, "table of code units expected");
    const std::size_t n = lua_objlen(L, index);
    std::u16string units(n, u'\0');
    for (std::size_t k = 0; k < n; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k + 1));
        const bool number = lua_type(L, -1) == LUA_TNUMBER;
        const double d = number ? lua_tonumber(L, -1) : -1;
        lua_pop(L, 1);
        if (!(d >= 0 && d <= 0xFFFF && d == static_cast<double>(static_cast<int>(d))))
            argError(index, "code units are integers 0 to 65535");
        units[k] = static_cast<char16_t>(d);
    }
    return units;
}

void writeUnits(lua_State* L, int index, const std::u16string& units) {
    for (std::size_t k = 0; k < units.size(); ++k) {
        lua_pushnumber(L, units[k]);
        lua_rawseti(L, index, static_cast<int>(k + 1));
    }
}

ScriptArgs listArg(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (!lua_istable(L, index)) argError(index, "table expected");
    const std::size_t n = lua_objlen(L, index);
    ScriptArgs values;
    values.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        lua_rawgeti(L, index, static_cast<int>(k + 1));
        values.push_back(read(L, -1));
        lua_pop(L, 1);
    }
    return values;
}

void vectorArg(lua_State* L, int index, float* parts, int count) {
    if (!lua_istable(L, index)) argError(index, "vector table expected");
    static constexpr const char* kNames[] = {"x", "y", "z"};
    for (int k = 0; k < count; ++k) {
        lua_getfield(L, index, kNames[k]);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_rawgeti(L, index, k + 1);
        }
        parts[k] = lua_type(L, -1) == LUA_TNUMBER ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
        lua_pop(L, 1);
    }
}

void nativeTypeError(int index, const std::type_info& expected) {
    argError(index, std::string(nativeClassName(expected)) + " expected");
}

void goneError(const std::type_info& type) {
    throw ArgError(std::string("the ") + nativeClassName(type) + " is gone");
}

namespace {

// __index of native objects: upvalue 1 the methods, upvalue 2 the field getters.
int objectIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    if (lua_isnil(L, -1)) return 1;
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

// __newindex: upvalue 1 the setters, upvalue 2 the getters (a field without a setter).
int objectNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_call(L, 3, 0);
        return 0;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    const bool readOnly = !lua_isnil(L, -1);
    lua_pushfstring(L, readOnly ? "%s is read only" : "%s is not a field",
                    lua_tostring(L, 2) ? lua_tostring(L, 2) : "?");
    return lua_error(L);
}

}  // namespace

namespace {

// Completes the metatable on the top with the index functions of the methods and fields.
void indexFunctions(lua_State* L, const char* className, const std::vector<Method>& methods,
                    const std::vector<Field>& fields) {
    lua_newtable(L);  // methods
    for (const Method& m : methods) {
        lua_pushcfunction(L, m.function);
        lua_setfield(L, -2, m.name);
    }
    lua_newtable(L);  // getters
    lua_newtable(L);  // setters
    for (const Field& f : fields) {
        lua_pushcfunction(L, f.get);
        lua_setfield(L, -3, f.name);
        if (f.set != nullptr) {
            lua_pushcfunction(L, f.set);
            lua_setfield(L, -2, f.name);
        }
    }
    // metatable, methods, getters, setters
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, &objectIndex, 2);
    lua_setfield(L, -5, "__index");
    lua_pushvalue(L, -1);
    lua_pushvalue(L, -3);
    lua_pushcclosure(L, &objectNewIndex, 2);  // setters, getters
    lua_setfield(L, -5, "__newindex");
    lua_pop(L, 3);
    lua_pushstring(L, className);
    lua_setfield(L, -2, "__name");
}

}  // namespace

void defineObjects(lua_State* L, const std::type_info& type, const char* className,
                   const std::vector<Method>& methods, const std::vector<Field>& fields) {
    registerNativeType(type, className);
    newNativeMetatable(L, className);
    indexFunctions(L, className, methods, fields);
    lua_pop(L, 1);
}

void defineRecord(lua_State* L, const char* className, const std::vector<Field>& fields,
                  lua_CFunction gc) {
    luaL_newmetatable(L, className);
    lua_pushcfunction(L, gc);
    lua_setfield(L, -2, "__gc");
    indexFunctions(L, className, {}, fields);
    lua_pop(L, 1);
}

}  // namespace detail

namespace {

// __index of a class table with properties: upvalue 1 holds the getters by name.
int staticIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isnil(L, -1)) return 1;
    lua_call(L, 0, 1);
    return 1;
}

// __newindex: upvalue 1 the getters, upvalue 2 the setters. A property without a setter
// cannot be written; any other key is stored in the table itself.
int staticNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) {
        lua_pushfstring(L, "%s is read only", lua_tostring(L, 2));
        return lua_error(L);
    }
    lua_pop(L, 1);
    lua_rawset(L, 1);
    return 0;
}

}  // namespace

void defineStatics(lua_State* L, std::string_view globalPath, const std::vector<Method>& functions,
                   const std::vector<Property>& properties) {
    pushTableAt(L, globalPath);
    for (const Method& m : functions) {
        lua_pushcfunction(L, m.function);
        lua_setfield(L, -2, m.name);
    }
    if (!properties.empty()) {
        lua_newtable(L);  // getters
        lua_newtable(L);  // setters
        for (const Property& p : properties) {
            lua_pushcfunction(L, p.get);
            lua_setfield(L, -3, p.name);
            if (p.set != nullptr) {
                lua_pushcfunction(L, p.set);
                lua_setfield(L, -2, p.name);
            }
        }
        lua_newtable(L);  // the metatable
        lua_pushvalue(L, -3);
        lua_pushcclosure(L, &staticIndex, 1);
        lua_setfield(L, -2, "__index");
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_pushcclosure(L, &staticNewIndex, 2);
        lua_setfield(L, -2, "__newindex");
        lua_setmetatable(L, -4);
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
}

}  // namespace script::lua
