#include "script/lua/LuaState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/PerRun.h"
#include "script/lua/ScriptSurface.h"

namespace script::lua {

namespace {

void appendRead(lua_State* L, int index, int type, ScriptArgs& list);

// Registry key of the state's core (a light userdata).
const char kCoreKey = 0;
constexpr const char* kObjectClass = "engine.Object";

StateCore* coreOf(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* core = static_cast<StateCore*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return core;
}

// Message handler of every protected call: the error text followed by the stack.
int traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (msg == nullptr) {
        lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        msg = lua_tostring(L, -1);
    }
    luaL_traceback(L, L, msg, 1);
    return 1;
}

struct CurrentReader {
    FileReader* reader = nullptr;
};

// ---- engine object handles --------------------------------------------------------

int objectIndex(lua_State* L) {
    const ObjectRef* ref = static_cast<ObjectRef*>(toObjectStorage(L, 1, kObjectClass));
    const char* key = lua_tostring(L, 2);
    if (ref == nullptr || key == nullptr) return 0;
    engine::Object* object = ref->get();
    const std::string_view k(key);
    if (k == "name") {
        if (object == nullptr) return 0;
        lua_pushlstring(L, object->name().data(), object->name().size());
        return 1;
    }
    if (k == "alive") {
        lua_pushboolean(L, object != nullptr);
        return 1;
    }
    return 0;
}

// ---- native objects --------------------------------------------------------------

// The metatable names of the registered native types; the same in every state.
std::unordered_map<std::type_index, std::string>& nativeTypes() {
    static std::unordered_map<std::type_index, std::string> types;
    return types;
}

bool isNative(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
    lua_getfield(L, -1, "__native");
    const bool native = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return native;
}

int nativeEq(lua_State* L) {
    const auto* a = isNative(L, 1) ? static_cast<NativeRef*>(lua_touserdata(L, 1)) : nullptr;
    const auto* b = isNative(L, 2) ? static_cast<NativeRef*>(lua_touserdata(L, 2)) : nullptr;
    lua_pushboolean(L, a != nullptr && b != nullptr && *a == *b);
    return 1;
}

int objectEq(lua_State* L) {
    const auto* a = static_cast<ObjectRef*>(toObjectStorage(L, 1, kObjectClass));
    const auto* b = static_cast<ObjectRef*>(toObjectStorage(L, 2, kObjectClass));
    lua_pushboolean(L, a != nullptr && b != nullptr && *a == *b);
    return 1;
}

// ---- loaders ---------------------------------------------------------------------

// Loads text as a chunk; precompiled chunks are refused. Pushes the function, or the error
// text; the load's status.
int loadText(lua_State* L, std::string_view text, const std::string& chunkName) {
    return luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t");
}

std::string fileNameOfModule(std::string name) {
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

std::optional<std::string> readScript(const std::string& fileName) {
    FileReader* reader = FileReader::current();
    return reader ? reader->ReadFile(fileName) : std::nullopt;
}

// dofile(name): runs a script file read through the current reader; its results.
int scriptDoFile(lua_State* L) {
    const std::string name = checkString(L, 1);
    std::optional<std::string> text = readScript(name);
    if (!text) throw ArgError("cannot open script file " + name);
    const int top = lua_gettop(L);
    if (loadText(L, *text, "@" + name + ".lua") != 0) {
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "load failed";
        throw ArgError(message);
    }
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - top;
}

// The require searcher that reads modules out of the script packages.
int scriptSearcher(lua_State* L) {
    const std::string module = checkString(L, 1);
    const std::string file = fileNameOfModule(module);
    std::optional<std::string> text = readScript(file);
    if (!text) {
        const std::string miss = "\n\tno script file '" + file + "'";
        lua_pushlstring(L, miss.data(), miss.size());
        return 1;
    }
    if (loadText(L, *text, "@" + file + ".lua") != 0) {
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "load failed";
        throw ArgError(message);
    }
    return 1;
}

// print(...) on the script layer's logger.
int scriptPrint(lua_State* L) {
    std::string line;
    const int n = lua_gettop(L);
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        if (i > 1) line += '\t';
        if (s != nullptr) line.append(s, len);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    engine::ScriptLog::info("{}", line);
    return 0;
}

// The script-visible load functions accept text only.
constexpr const char* kTextOnlyLoaders = R"(
local rawload, setfenv, type = load, setfenv, type
load = function(chunk, name, mode, env)
  local f, err = rawload(chunk, name, "t")
  if f and env ~= nil then setfenv(f, env) end
  return f, err
end
loadstring = function(s, name) return rawload(s, name, "t") end
local rawloadfile = loadfile
loadfile = function(name, mode, env)
  local f, err = rawloadfile(name, "t")
  if f and env ~= nil then setfenv(f, env) end
  return f, err
end
-- The search-path searcher, behind the preload and the script-package ones, reads text too.
local searchpath = package.searchpath
package.loaders[3] = function(name)
  local path, err = searchpath(name, package.path)
  if not path then return err end
  local f, lerr = rawloadfile(path, "t")
  if not f then
    error("error loading module '" .. name .. "' from file '" .. path .. "':\n\t" .. lerr, 0)
  end
  return f
end
)";

struct ErrorSinkSlot {
    ErrorSink sink;
    bool delivering = false;
};

void logScriptError(std::string_view text) {
    engine::ScriptLog::error("{}", text);
    ErrorSinkSlot& slot = engine::perRun<ErrorSinkSlot>();
    if (!slot.sink || slot.delivering) return;
    // The traceback handler appends the stack to the message.
    constexpr std::string_view kStack = "\nstack traceback:";
    const std::size_t at = text.find(kStack);
    std::string message(text.substr(0, at));
    std::string stack =
        at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
    // An error raised while the sink runs is logged only.
    slot.delivering = true;
    struct Delivered {
        bool& flag;
        ~Delivered() { flag = false; }
    } delivered{slot.delivering};
    slot.sink(std::move(message), std::move(stack));
}

// Marks a name that resolved to no function.
const char kMissKey = 0;

// The value of the dotted name at index 1.
int lookupByName(lua_State* L) {
    size_t len = 0;
    const char* name = lua_tolstring(L, 1, &len);
    State::pushPath(L, std::string_view(name, len));
    return 1;
}

// Every entry into the state is protected; should an error still escape, say so before the
// state ends the process.
int panic(lua_State* L) {
    const char* text = lua_tostring(L, -1);
    engine::ScriptLog::error("unprotected script error: {}", text ? text : "?");
    return 0;
}

bool isMiss(lua_State* L, int index) {
    // Only the marker itself has the marker's address: a full userdata's block is its own.
    return lua_touserdata(L, index) == &kMissKey;
}

// Pushes the value of the dotted name, looked up under protection; false when the lookup
// itself failed (logged).
// The state keeps its own helper functions in the registry, so protected calls allocate no
// closure each time.
const char kTracebackKey = 0;
const char kLookupByNameKey = 0;

// Callers kept per state; past this many distinct names they are all dropped and made afresh,
// so names built at run time cannot grow the registry without end.
constexpr std::size_t kMaxCallers = 1024;

void pushHelper(lua_State* L, const char* key) {
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

void storeHelper(lua_State* L, const char* key, lua_CFunction f) {
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_pushcfunction(L, f);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Makes the caller of one dotted name for calls with a given number of arguments: a script
// function that takes the globals and the arguments, resolves the name step by step exactly
// as pushPath does (index metamethods run, inside the protected call that runs the caller)
// and calls the function found, or answers the miss marker. Names are never spliced into
// source text: their parts arrive as values; only the counts of parts and arguments shape
// the text of a caller, so that a call with few arguments passes them as plain parameters,
// which is quicker than a variable argument list. Each shape is loaded once.
constexpr const char* kCallerFactory = R"lua(
local type, load, concat, unpack, miss = type, load, table.concat, unpack, ...
local shapes = {}
local function shape(parts, args)
  local p, a = {}, {}
  for i = 1, parts do p[i] = "p" .. i end
  for i = 1, args do a[i] = "a" .. i end
  local params = args < 0 and "..." or concat(a, ", ")
  local text = { "local type, miss, " .. concat(p, ", ") .. " = ...",
                 "return function(G" .. (params ~= "" and ", " .. params or "") .. ")",
                 "  local t = G" }
  for i = 1, parts - 1 do
    text[#text + 1] = "  t = t[p" .. i .. "] if type(t) ~= 'table' then return miss end"
  end
  text[#text + 1] = "  local f = t[p" .. parts .. "] if type(f) ~= 'function' then return miss end"
  text[#text + 1] = "  return f(" .. params .. ")"
  text[#text + 1] = "end"
  return assert(load(concat(text, "\n"), "=caller", "t"))
end
local function many(parts, n)
  return function(G, ...)
    local t = G
    for i = 1, n - 1 do
      t = t[parts[i]]
      if type(t) ~= "table" then return miss end
    end
    local f = t[parts[n]]
    if type(f) ~= "function" then return miss end
    return f(...)
  end
end
return function(parts, n, args)
  if n > 16 then return many(parts, n) end
  if args > 8 then args = -1 end
  local key = n * 16 + args + 1
  local made = shapes[key]
  if not made then
    made = shape(n, args)
    shapes[key] = made
  end
  return made(type, miss, unpack(parts, 1, n))
end
)lua";

bool pushLookup(lua_State* L, std::string_view dottedName) {
    pushHelper(L, &kLookupByNameKey);
    lua_pushlstring(L, dottedName.data(), dottedName.size());
    return State::pcall(L, 1, 1);
}

}  // namespace

// ---- references --------------------------------------------------------------------

void LuaRef::push(lua_State* L) const {
    if (alive())
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    else
        lua_pushnil(L);
}

void LuaRef::Dispose() {
    if (alive()) luaL_unref(core_->L, LUA_REGISTRYINDEX, ref_);
    ref_ = LUA_NOREF;
    core_.reset();
}

std::optional<ScriptArgs> LuaFunction::Call(const ScriptArgs& args) const {
    std::optional<ScriptArgs> results(std::in_place);
    lua_State* L = state();
    const int base = L ? lua_gettop(L) : 0;
    if (L == nullptr || !lua_checkstack(L, static_cast<int>(args.size()) + 4)) {
        results.reset();
        return results;
    }
    push(L);
    pushAll(L, args);
    if (!State::pcall(L, static_cast<int>(args.size()), LUA_MULTRET)) {
        results.reset();
        return results;
    }
    const int last = lua_gettop(L);
    results->reserve(static_cast<std::size_t>(last - base));
    for (int i = base + 1; i <= last; ++i) appendRead(L, i, lua_type(L, i), *results);
    lua_settop(L, base);
    return results;
}

ScriptValue LuaTable::get(std::string_view key) const {
    lua_State* L = state();
    if (L == nullptr) return {};
    push(L);
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    ScriptValue v = read(L, -1);
    lua_pop(L, 2);
    return v;
}

ScriptValue LuaTable::get(int64_t index) const {
    lua_State* L = state();
    if (L == nullptr) return {};
    push(L);
    lua_pushnumber(L, static_cast<lua_Number>(index));
    lua_rawget(L, -2);
    ScriptValue v = read(L, -1);
    lua_pop(L, 2);
    return v;
}

void LuaTable::set(std::string_view key, const ScriptValue& value) const {
    lua_State* L = state();
    if (L == nullptr) return;
    push(L);
    lua_pushlstring(L, key.data(), key.size());
    lua::push(L, value);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

std::size_t LuaTable::length() const {
    lua_State* L = state();
    if (L == nullptr) return 0;
    push(L);
    const std::size_t n = lua_objlen(L, -1);
    lua_pop(L, 1);
    return n;
}

std::vector<std::pair<ScriptValue, ScriptValue>> LuaTable::pairs() const {
    std::vector<std::pair<ScriptValue, ScriptValue>> out;
    lua_State* L = state();
    if (L == nullptr) return out;
    push(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        out.emplace_back(read(L, -2), read(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

// ---- values ------------------------------------------------------------------------

void push(lua_State* L, const ScriptValue& value) {
    std::visit(
        [L](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                lua_pushnil(L);
            } else if constexpr (std::is_same_v<T, bool>) {
                lua_pushboolean(L, v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                lua_pushnumber(L, static_cast<lua_Number>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                lua_pushnumber(L, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                lua_pushlstring(L, v.data(), v.size());
            } else if constexpr (std::is_same_v<T, ScriptBytes>) {
                lua_pushlstring(L, reinterpret_cast<const char*>(v.bytes.data()), v.bytes.size());
            } else if constexpr (std::is_same_v<T, LuaFunctionRef> ||
                                 std::is_same_v<T, LuaTableRef>) {
                if (v)
                    v->push(L);
                else
                    lua_pushnil(L);
            } else if constexpr (std::is_same_v<T, ObjectRef>) {
                if (!v) {
                    lua_pushnil(L);
                } else {
                    void* p = newObjectStorage(L, sizeof(ObjectRef), kObjectClass);
                    new (p) ObjectRef(v);
                }
            } else if constexpr (std::is_same_v<T, NativeRef>) {
                if (!v.object || v.type == nullptr) {
                    lua_pushnil(L);
                } else {
                    void* p = newObjectStorage(L, sizeof(NativeRef), nativeClassName(*v.type));
                    new (p) NativeRef(v);
                }
            } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
                static constexpr const char* kNames[] = {"x", "y", "z"};
                constexpr int n = static_cast<int>(T::length());
                lua_createtable(L, 0, n);
                for (int k = 0; k < n; ++k) {
                    lua_pushnumber(L, v[k]);
                    lua_setfield(L, -2, kNames[k]);
                }
            }
        },
        value);
}

void pushAll(lua_State* L, std::span<const ScriptValue> values) {
    // Numbers, the arguments most calls pass, are pushed without the visit.
    for (const ScriptValue& v : values) {
        if (const double* d = std::get_if<double>(&v))
            lua_pushnumber(L, *d);
        else
            push(L, v);
    }
}

namespace {

// readInto for a value whose type is known.
void readKnown(lua_State* L, int index, int type, ScriptValue& out) {
    // Numbers and booleans, the values most calls answer with, go straight into place.
    switch (type) {
        case LUA_TNUMBER:
            out.emplace<double>(lua_tonumber(L, index));
            return;
        case LUA_TBOOLEAN:
            out.emplace<bool>(lua_toboolean(L, index) != 0);
            return;
        case LUA_TNIL:
        case LUA_TNONE:
            out.emplace<std::monostate>();
            return;
        default:
            out = read(L, index);
    }
}

// Appends the value at the index, whose type is known, to the list: numbers and booleans
// made in place.
void appendRead(lua_State* L, int index, int type, ScriptArgs& list) {
    switch (type) {
        case LUA_TNUMBER:
            list.emplace_back(std::in_place_type<double>, lua_tonumber(L, index));
            return;
        case LUA_TBOOLEAN:
            list.emplace_back(std::in_place_type<bool>, lua_toboolean(L, index) != 0);
            return;
        case LUA_TNIL:
        case LUA_TNONE:
            list.emplace_back();
            return;
        default:
            list.push_back(read(L, index));
    }
}

}  // namespace

void readInto(lua_State* L, int index, ScriptValue& out) {
    readKnown(L, index, lua_type(L, index), out);
}

ScriptValue read(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            return static_cast<double>(lua_tonumber(L, index));
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            return std::string(s, len);
        }
        case LUA_TFUNCTION:
        case LUA_TTABLE: {
            StateCore* core = coreOf(L);
            if (core == nullptr) return {};
            const bool isFunction = lua_type(L, index) == LUA_TFUNCTION;
            lua_pushvalue(L, index);
            const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
            if (isFunction) return std::make_shared<LuaFunction>(core->shared_from_this(), ref);
            return std::make_shared<LuaTable>(core->shared_from_this(), ref);
        }
        case LUA_TUSERDATA:
            if (auto* ref = static_cast<ObjectRef*>(toObjectStorage(L, index, kObjectClass)))
                return *ref;
            if (isNative(L, index)) return *static_cast<NativeRef*>(lua_touserdata(L, index));
            return {};
        default:
            return {};
    }
}

// ---- file reader -------------------------------------------------------------------

FileReader::FileReader() {
    engine::perRun<CurrentReader>().reader = this;
}

FileReader::~FileReader() {
    auto& slot = engine::perRun<CurrentReader>();
    if (slot.reader == this) slot.reader = nullptr;
}

FileReader* FileReader::current() {
    return engine::perRun<CurrentReader>().reader;
}

std::optional<std::string> FileReader::ReadFile(const std::string& fileName) {
    std::string name = fileName;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lua") != 0) name += ".lua";
    for (const std::string& dir : searchPaths) {
        const std::string path = dir + "/" + name;
        if (!engine::Files::exists(path)) continue;
        if (auto bytes = engine::Files::readAllText(path)) return bytes;
    }
    return std::nullopt;
}

void FileReader::AddSearchBundle(const std::string& name, std::shared_ptr<engine::Package> bundle) {
    if (bundle) zipMap[name] = std::move(bundle);
}

void FileReader::Dispose() {
    zipMap.clear();
    searchPaths.clear();
}

// ---- state -------------------------------------------------------------------------

State::State() : core_(std::make_shared<StateCore>()) {
    lua_State* L = luaL_newstate();
    if (L == nullptr) throw std::runtime_error("cannot create a Lua state");
    core_->L = L;
    lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
    lua_pushlightuserdata(L, core_.get());
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_atpanic(L, &panic);
    storeHelper(L, &kTracebackKey, &traceback);
    storeHelper(L, &kLookupByNameKey, &lookupByName);
    luaL_openlibs(L);

    luaL_newmetatable(L, kObjectClass);
    lua_pushcfunction(L, &objectIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &objectEq);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, &destroyObject<ObjectRef>);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    newNativeMetatable(L, kBareNativeClass);
    lua_pop(L, 1);
    noteFields(L, kObjectClass, {"name", "alive"});

    lua_pushcfunction(L, &guarded<scriptDoFile>);
    lua_setglobal(L, "dofile");
    lua_pushcfunction(L, &guarded<scriptPrint>);
    lua_setglobal(L, "print");
    // The package searcher goes right after the preload table's.
    lua_getglobal(L, "table");
    lua_getfield(L, -1, "insert");
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_remove(L, -2);
    lua_pushinteger(L, 2);
    lua_pushcfunction(L, &guarded<scriptSearcher>);
    lua_call(L, 3, 0);
    lua_pop(L, 1);
    if (luaL_loadbuffer(L, kTextOnlyLoaders, std::char_traits<char>::length(kTextOnlyLoaders),
                        "=loaders") != 0 ||
        lua_pcall(L, 0, 0, 0) != 0) {
        const std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_close(L);
        core_->L = nullptr;
        throw std::runtime_error("cannot set up the script loaders: " + error);
    }
    pushHelper(L, &kTracebackKey);
    tracebackRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, const_cast<char*>(&kMissKey));
    if (luaL_loadbuffer(L, kCallerFactory, std::char_traits<char>::length(kCallerFactory),
                        "=callers") != 0) {
        lua_close(L);
        core_->L = nullptr;
        throw std::logic_error("cannot load the script callers");
    }
    lua_insert(L, -2);
    if (lua_pcall(L, 1, 1, 0) != 0 || !lua_isfunction(L, -1)) {
        lua_close(L);
        core_->L = nullptr;
        throw std::runtime_error("cannot set up the script callers");
    }
    callerFactoryRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

State::~State() {
    Close();
}

void State::Start() {
    lua_State* L = core_->L;
    if (L == nullptr) return;
    lua_settop(L, 0);
    // Modules are found through the reader only, never on the disk's search path.
    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);
}

void State::Close() {
    if (core_->L == nullptr) return;
    lua_State* L = core_->L;
    core_->L = nullptr;  // references dropped from here on release nothing
    callers_.clear();    // their references go with the state
    tracebackRef_ = callerFactoryRef_ = LUA_NOREF;
    lua_close(L);
}

void State::dropCallers() {
    lua_State* L = core_->L;
    for (const Caller& c : callers_) luaL_unref(L, LUA_REGISTRYINDEX, c.ref);
    callers_.clear();
    callerIndex_.clear();
}

namespace {

std::uint64_t load64(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

std::uint64_t load32(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// The name's bytes in words: a name of 8 bytes or more as its words from the front and its
// last eight bytes (which may overlap), a shorter one as overlapping halves or bytes. Two
// names of the same length with the same words are the same name.
template <class Word>
void forEachWord(std::string_view name, Word&& word) {
    const char* p = name.data();
    const std::size_t n = name.size();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) word(load64(p + i));
        word(load64(p + n - 8));
    } else if (n >= 4) {
        word(load32(p) | load32(p + n - 4) << 32);
    } else {
        std::uint64_t w = 0;
        for (std::size_t i = 0; i < n; ++i) w = w << 8 | static_cast<unsigned char>(p[i]);
        word(w);
    }
}

// Compares short names word by word, without a call.
bool sameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16 || n < 4) return std::memcmp(a.data(), b.data(), n) == 0;
    if (n >= 8)
        return load64(a.data()) == load64(b.data()) &&
               load64(a.data() + n - 8) == load64(b.data() + n - 8);
    return load32(a.data()) == load32(b.data()) &&
           load32(a.data() + n - 4) == load32(b.data() + n - 4);
}

}  // namespace

std::uint64_t State::hashName(std::string_view name, int nargs) {
    // Each word mixed in with a multiplication and a rotation.
    constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15ull;
    std::uint64_t h =
        (static_cast<std::uint64_t>(name.size()) << 8 | static_cast<unsigned>(nargs)) * kMix;
    forEachWord(name, [&](std::uint64_t w) { h = std::rotl((h ^ w) * kMix, 29); });
    return h ^ (h >> 32);
}

const State::Caller* State::findCaller(std::string_view name, int nargs, std::uint64_t hash) const {
    if (callerIndex_.empty()) return nullptr;
    const std::size_t mask = callerIndex_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t at = callerIndex_[i];
        if (at == 0) return nullptr;
        const Caller& c = callers_[at - 1];
        if (c.hash == hash && c.nargs == nargs && sameName(c.name, name)) return &c;
    }
}

void State::indexCaller(std::size_t caller) {
    // At most half full.
    if (callerIndex_.size() < 2 * callers_.size()) {
        callerIndex_.assign(std::max<std::size_t>(16, callerIndex_.size() * 2), 0);
        for (std::size_t c = 0; c + 1 < callers_.size(); ++c) indexCaller(c);
    }
    const std::size_t mask = callerIndex_.size() - 1;
    std::size_t i = callers_[caller].hash & mask;
    while (callerIndex_[i] != 0) i = (i + 1) & mask;
    callerIndex_[i] = static_cast<std::uint32_t>(caller + 1);
}

void State::pushCaller(std::string_view dottedName, int nargs) {
    lua_State* L = core_->L;
    const std::uint64_t hash = hashName(dottedName, nargs);
    if (const Caller* c = findCaller(dottedName, nargs, hash)) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->ref);
        return;
    }
    if (callers_.size() >= kMaxCallers) dropCallers();
    // The name's parts, split as pushPath splits them.
    lua_rawgeti(L, LUA_REGISTRYINDEX, callerFactoryRef_);
    lua_newtable(L);
    int n = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = dottedName.find('.', start);
        const std::string_view part = dottedName.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        lua_pushlstring(L, part.data(), part.size());
        lua_rawseti(L, -2, ++n);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    lua_pushinteger(L, n);
    lua_pushinteger(L, nargs);
    // Makes closures of plain values and loads text of its own making: nothing in it can
    // raise but memory.
    lua_call(L, 3, 1);
    lua_pushvalue(L, -1);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    callers_.push_back(Caller{std::string(dottedName), hash, nargs, ref});
    indexCaller(callers_.size() - 1);
}

int State::enter(std::string_view dottedName, std::span<const ScriptValue> args, int nresults,
                 bool logMiss, int& firstType) {
    lua_State* L = core_->L;
    if (L == nullptr) return -1;
    const int top = lua_gettop(L);
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 8)) return -1;
    // handler, caller, globals, arguments: the handler sits below, so nothing moves.
    lua_rawgeti(L, LUA_REGISTRYINDEX, tracebackRef_);
    pushCaller(dottedName, static_cast<int>(args.size()));
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    pushAll(L, args);
    if (lua_pcall(L, static_cast<int>(args.size()) + 1, nresults, top + 1) != 0) {
        size_t len = 0;
        const char* text = lua_tolstring(L, -1, &len);
        logScriptError(text ? std::string_view(text, len) : std::string_view("script error"));
        lua_settop(L, top);
        return -1;
    }
    // The first result's type tells the miss marker (and LUA_TNONE no result at all).
    firstType = lua_type(L, top + 2);
    if (firstType == LUA_TLIGHTUSERDATA && isMiss(L, top + 2)) {
        if (logMiss) engine::ScriptLog::warn("Lua function {} not exists", dottedName);
        lua_settop(L, top);
        return -1;
    }
    return top;
}

bool State::Invoke(std::string_view dottedName, std::span<const ScriptValue> args,
                   std::span<ScriptValue> out, bool logMiss) {
    // One result at least, so that a miss can be told.
    const int wanted = out.empty() ? 1 : static_cast<int>(out.size());
    int firstType = LUA_TNONE;
    const int top = enter(dottedName, args, wanted, logMiss, firstType);
    if (top < 0) return false;
    lua_State* L = core_->L;
    try {
        if (!out.empty()) readKnown(L, top + 2, firstType, out[0]);
        for (std::size_t i = 1; i < out.size(); ++i)
            readInto(L, top + 2 + static_cast<int>(i), out[i]);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
    return true;
}

bool State::pcall(lua_State* L, int nargs, int nresults) {
    const int base = lua_gettop(L) - nargs;
    pushHelper(L, &kTracebackKey);
    lua_insert(L, base);
    const int rc = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    if (rc == 0) return true;
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    logScriptError(text ? std::string_view(text, len) : std::string_view("script error"));
    lua_pop(L, 1);
    return false;
}

bool State::DoString(std::string_view chunk, const std::string& chunkName) {
    lua_State* L = core_->L;
    if (L == nullptr) return false;
    const int top = lua_gettop(L);
    if (loadText(L, chunk, chunkName) != 0) {
        logScriptError(lua_tostring(L, -1) ? lua_tostring(L, -1) : "load failed");
        lua_settop(L, top);
        return false;
    }
    const bool ok = pcall(L, 0, 0);
    lua_settop(L, top);
    return ok;
}

bool State::DoFile(const std::string& fileName) {
    lua_State* L = core_->L;
    if (L == nullptr) return false;
    std::optional<std::string> text = readScript(fileName);
    if (!text) {
        logScriptError("cannot open script file " + fileName);
        return false;
    }
    return DoString(*text, "@" + fileName + ".lua");
}

bool State::Require(const std::string& moduleName) {
    lua_State* L = core_->L;
    if (L == nullptr) return false;
    const int top = lua_gettop(L);
    lua_getglobal(L, "require");
    lua_pushlstring(L, moduleName.data(), moduleName.size());
    const bool ok = pcall(L, 1, 0);
    lua_settop(L, top);
    return ok;
}

void State::pushPath(lua_State* L, std::string_view dottedName) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = dottedName.find('.', start);
        const std::string_view part = dottedName.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, part.data(), part.size());
        lua_gettable(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return;
        start = dot + 1;
    }
}

LuaFunctionRef State::GetFunction(std::string_view dottedName, bool logMiss) {
    lua_State* L = core_->L;
    if (L == nullptr) return nullptr;
    const int top = lua_gettop(L);
    LuaFunctionRef f;
    if (!pushLookup(L, dottedName)) return nullptr;
    if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, -1);
        f = std::make_shared<LuaFunction>(core_, luaL_ref(L, LUA_REGISTRYINDEX));
    } else if (logMiss) {
        engine::ScriptLog::warn("Lua function {} not exists", dottedName);
    }
    lua_settop(L, top);
    return f;
}

LuaTableRef State::GetTable(std::string_view dottedName) {
    lua_State* L = core_->L;
    if (L == nullptr) return nullptr;
    const int top = lua_gettop(L);
    LuaTableRef t;
    if (!pushLookup(L, dottedName)) return nullptr;
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -1);
        t = std::make_shared<LuaTable>(core_, luaL_ref(L, LUA_REGISTRYINDEX));
    }
    lua_settop(L, top);
    return t;
}

std::optional<ScriptArgs> State::CallFunction(std::string_view dottedName, const ScriptArgs& args) {
    // One object answers on every road, made in place where the caller takes it; the results
    // go into its inline room.
    std::optional<ScriptArgs> results(std::in_place);
    int firstType = LUA_TNONE;
    const int top = enter(dottedName, args, LUA_MULTRET, true, firstType);
    if (top < 0) {
        results.reset();
        return results;
    }
    lua_State* L = core_->L;
    try {
        const int last = lua_gettop(L);
        ScriptArgs& list = *results;
        list.reserve(static_cast<std::size_t>(last - top - 1));
        if (last == top + 2 && firstType == LUA_TNUMBER) {
            // The usual answer: one number.
            list.emplace_back(std::in_place_type<double>, lua_tonumber(L, last));
        } else if (last > top + 1) {
            appendRead(L, top + 2, firstType, list);
        }
        for (int i = top + 3; i <= last; ++i) appendRead(L, i, lua_type(L, i), list);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
    return results;
}

void State::FullGC() {
    if (core_->L != nullptr) lua_gc(core_->L, LUA_GCCOLLECT, 0);
}

std::size_t State::memoryUsed() const {
    if (core_->L == nullptr) return 0;
    return static_cast<std::size_t>(lua_gc(core_->L, LUA_GCCOUNT, 0)) * 1024 +
           static_cast<std::size_t>(lua_gc(core_->L, LUA_GCCOUNTB, 0));
}

// ---- native functions --------------------------------------------------------------

namespace detail {

namespace {
// The text of the failure being raised, kept between the handler that caught it and the
// raise; one per thread, as every state is used by one thread at a time.
std::string& keptFailure() {
    thread_local std::string text;
    return text;
}
}  // namespace

void keepCaught() {
    // A script error is no C++ exception, and the runtime hands out no pointer to it: throw
    // it on. (The type of the current exception is no test: for an exception of another
    // language it reads whatever lies before it, which is not always zero.)
    if (!std::current_exception()) throw;
    try {
        throw;
    } catch (const std::exception& e) {
        keptFailure() = e.what();
    } catch (...) {
        keptFailure() = "unknown native exception";
    }
}

void raiseKept(lua_State* L) {
    std::string& text = keptFailure();
    lua_pushlstring(L, text.data(), text.size());
    text.clear();
    lua_error(L);
    std::abort();  // lua_error does not return
}

}  // namespace detail

namespace detail {

void argTypeError(lua_State* L, int index, const char* expected) {
    throw ArgError("bad argument #" + std::to_string(index) + " (" + expected + " expected, got " +
                   luaL_typename(L, index) + ")");
}

}  // namespace detail

int64_t checkInteger(lua_State* L, int index) {
    const double d = checkNumber(L, index);
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        throw ArgError("bad argument #" + std::to_string(index) + " (number out of range)");
    return static_cast<int64_t>(d);
}

std::string checkString(lua_State* L, int index) {
    const int t = lua_type(L, index);
    if (t != LUA_TSTRING && t != LUA_TNUMBER) detail::argTypeError(L, index, "string");
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return std::string(s, len);
}

bool optBoolean(lua_State* L, int index) {
    return lua_toboolean(L, index) != 0;
}

void* newObjectStorage(lua_State* L, std::size_t size, const char* className) {
    void* p = lua_newuserdata(L, size);
    luaL_getmetatable(L, className);
    lua_setmetatable(L, -2);
    return p;
}

void registerNativeType(const std::type_info& type, const char* className) {
    nativeTypes()[std::type_index(type)] = className;
}

const char* nativeClassName(const std::type_info& type) {
    const auto& types = nativeTypes();
    const auto it = types.find(std::type_index(type));
    return it == types.end() ? kBareNativeClass : it->second.c_str();
}

void newNativeMetatable(lua_State* L, const char* className) {
    luaL_newmetatable(L, className);
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, "__native");
    lua_pushcfunction(L, &nativeEq);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, &destroyObject<NativeRef>);
    lua_setfield(L, -2, "__gc");
}

NativeRef* toNative(lua_State* L, int index) {
    return isNative(L, index) ? static_cast<NativeRef*>(lua_touserdata(L, index)) : nullptr;
}

void* toObjectStorage(lua_State* L, int index, const char* className) {
    void* p = lua_touserdata(L, index);
    if (p == nullptr || !lua_getmetatable(L, index)) return nullptr;
    luaL_getmetatable(L, className);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same ? p : nullptr;
}

void pushTableAt(lua_State* L, std::string_view globalPath) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = globalPath.find('.', start);
        const std::string part(globalPath.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        lua_getfield(L, -1, part.c_str());
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        }
        lua_remove(L, -2);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

void defineClass(lua_State* L, std::string_view globalPath, const char* className,
                 const std::vector<Method>& statics, const std::vector<Method>& methods,
                 lua_CFunction gc) {
    pushTableAt(L, globalPath);  // the class table
    for (const Method& m : statics) {
        lua_pushcfunction(L, m.function);
        lua_setfield(L, -2, m.name);
    }
    lua_pop(L, 1);

    luaL_newmetatable(L, className);
    lua_newtable(L);
    for (const Method& m : methods) {
        lua_pushcfunction(L, m.function);
        lua_setfield(L, -2, m.name);
    }
    lua_setfield(L, -2, "__index");
    if (gc != nullptr) {
        lua_pushcfunction(L, gc);
        lua_setfield(L, -2, "__gc");
    }
    lua_pop(L, 1);
}

ErrorSink& errorSink() {
    return engine::perRun<ErrorSinkSlot>().sink;
}

}  // namespace script::lua
