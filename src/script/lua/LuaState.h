#pragma once

#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "script/ScriptValue.h"

namespace engine {
class Package;
}

// Our binding layer between native code and LuaJIT: the state wrapper, references to script
// functions and tables, pushing and reading values, protected calls, native functions that
// never let a C++ exception into the script, and the script file reader.
//
// Rules at the boundary:
// - every call from native code into the state is a protected call with a traceback; a
//   script error is logged once (with the traceback) on the script layer's logger and the
//   call answers as failed;
// - a native function called from a script runs inside guarded<>: a C++ exception it throws
//   is caught, every C++ object of that frame is destroyed, and only then is it raised as a
//   script error (which the protected call above logs once).
namespace script::lua {

// What a reference needs of its state; it outlives the state as long as a reference does.
struct StateCore : std::enable_shared_from_this<StateCore> {
    lua_State* L = nullptr;  // null once the state is closed
};

// A reference into the state's registry; released when the last holder drops it or when the
// state closes (then it reads as dead).
class LuaRef {
public:
    LuaRef(std::shared_ptr<StateCore> core, int ref) : core_(std::move(core)), ref_(ref) {}
    ~LuaRef() { Dispose(); }
    LuaRef(const LuaRef&) = delete;
    LuaRef& operator=(const LuaRef&) = delete;

    bool alive() const { return ref_ != LUA_NOREF && core_ && core_->L != nullptr; }
    // Pushes the referenced value (nil when dead) onto L, which must belong to the state.
    void push(lua_State* L) const;
    void Dispose();
    lua_State* state() const { return alive() ? core_->L : nullptr; }

protected:
    std::shared_ptr<StateCore> core_;
    int ref_ = LUA_NOREF;
};

class LuaFunction : public LuaRef {
public:
    using LuaRef::LuaRef;
    // A protected call; none when it failed (logged) or the function is dead.
    std::optional<ScriptArgs> Call(const ScriptArgs& args = {}) const;
};

class LuaTable : public LuaRef {
public:
    using LuaRef::LuaRef;
    ScriptValue get(std::string_view key) const;
    ScriptValue get(int64_t index) const;
    void set(std::string_view key, const ScriptValue& value) const;
    // The length operator of the script.
    std::size_t length() const;
    // Every key/value pair in the table's iteration order.
    std::vector<std::pair<ScriptValue, ScriptValue>> pairs() const;
};

// Pushes a value; an engine object becomes a handle userdata, a dead reference nil.
void push(lua_State* L, const ScriptValue& value);
void pushAll(lua_State* L, std::span<const ScriptValue> values);
// The value at the index: numbers as doubles, strings as text, functions and tables as
// references, engine object handles as handles; anything else as none.
ScriptValue read(lua_State* L, int index);
// The same into a value in place.
void readInto(lua_State* L, int index, ScriptValue& out);

// Reads a text script file by name (a path below the script root without ".lua"); the host
// installs the current one. The binding's dofile and require read through it.
class FileReader {
public:
    FileReader();
    virtual ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The bytes of the script file, or none.
    virtual std::optional<std::string> ReadFile(const std::string& fileName);
    // Adds a loaded package to the map under its name (nothing for none).
    void AddSearchBundle(const std::string& name, std::shared_ptr<engine::Package> bundle);
    // Forgets every package and search path.
    virtual void Dispose();

    static FileReader* current();

    bool beZip = false;  // read from packages
    std::vector<std::string> searchPaths;
    std::map<std::string, std::shared_ptr<engine::Package>> zipMap;
};

// Where every script error that a state logs goes besides the log: its message and its stack
// traceback apart (empty when it has none), on the main thread. The script host fills it for
// the run; unset, errors are only logged.
using ErrorSink = std::function<void(std::string message, std::string stackTrace)>;
ErrorSink& errorSink();

// The one Lua state.
class State {
public:
    // Opens a new state with the standard libraries, the text-only loaders, the reader-based
    // dofile and require, and print on the script logger.
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    lua_State* L() const { return core_->L; }
    bool closed() const { return core_->L == nullptr; }
    const std::shared_ptr<StateCore>& core() const { return core_; }

    // The binding layer's own start step: an empty stack and the script search path.
    void Start();
    void Close();

    // Runs text as a chunk of the given name (precompiled chunks are refused); false when it
    // could not be loaded or failed (logged once).
    bool DoString(std::string_view chunk, const std::string& chunkName);
    // Runs the script file through the current reader; false when missing or failed.
    bool DoFile(const std::string& fileName);
    // The script's require of a module; false when it failed.
    bool Require(const std::string& moduleName);
    // Calls the global function of that dotted name; none when the name does not resolve to
    // a function (logged) or the call failed.
    std::optional<ScriptArgs> CallFunction(std::string_view dottedName, const ScriptArgs& args);
    // The same call for callers that read fewer results: the first out.size() results are
    // converted into `out` (missing ones as none), the others dropped unread. False when the
    // name does not resolve to a function (logged when logMiss) or the call failed.
    bool Invoke(std::string_view dottedName, std::span<const ScriptValue> args,
                std::span<ScriptValue> out = {}, bool logMiss = true);
    // The global of that dotted name as a function or table reference; none (logged for
    // functions) otherwise.
    LuaFunctionRef GetFunction(std::string_view dottedName, bool logMiss = true);
    LuaTableRef GetTable(std::string_view dottedName);
    void FullGC();
    // Memory used by the state in bytes.
    std::size_t memoryUsed() const;

    // Pushes the value of the dotted global path (nil when any step is missing).
    static void pushPath(lua_State* L, std::string_view dottedName);
    // Protected call of the function below nargs arguments; results stay on the stack.
    // False (error logged once, stack restored to below the function) on failure.
    static bool pcall(lua_State* L, int nargs, int nresults);

private:
    // Enters the caller of the name under the traceback handler; the results lie above the
    // returned base (the top before the call, to restore), -1 when nothing ran or it failed.
    // `firstType` is the type of the first result (LUA_TNONE for none).
    int enter(std::string_view dottedName, std::span<const ScriptValue> args, int nresults,
              bool logMiss, int& firstType);
    // Pushes the caller of the name for calls with that many arguments, made on first use.
    void pushCaller(std::string_view dottedName, int nargs);
    void dropCallers();

    // The callers made so far, by dotted name and number of arguments, in a small
    // open-addressed index: finding one is a hash of the name's bytes and a comparison.
    struct Caller {
        std::string name;
        std::uint64_t hash;
        int nargs;
        int ref;  // in the registry
    };
    static std::uint64_t hashName(std::string_view name, int nargs);
    const Caller* findCaller(std::string_view name, int nargs, std::uint64_t hash) const;
    void indexCaller(std::size_t caller);

    std::shared_ptr<StateCore> core_;
    int tracebackRef_ = LUA_NOREF;
    int callerFactoryRef_ = LUA_NOREF;
    std::vector<Caller> callers_;
    std::vector<std::uint32_t> callerIndex_;  // 0: empty; else a place in callers_ plus one
};

// ---- native functions --------------------------------------------------------------

// A bad argument from a script: raised into the script as an error.
class ArgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using NativeFunction = int (*)(lua_State*);

namespace detail {
// Inside the handler of whatever left a native function: a script error raised by the state
// (no C++ exception) is thrown on, to the protected call that waits for it; of any other the
// text is kept for raiseKept.
void keepCaught();
// Raises the kept text as a script error. Called once the handler has ended, so that no C++
// object of the failed call is left when the script error unwinds.
[[noreturn]] void raiseKept(lua_State* L);
}  // namespace detail

// The form in which a native function is registered with the state: F runs inline, and only
// a failure leaves the quick road.
template <NativeFunction F>
int guarded(lua_State* L) {
    try {
        return F(L);
    } catch (...) {
        detail::keepCaught();
    }
    detail::raiseKept(L);
}

// Argument readers for native functions; each throws ArgError on a wrong type.
namespace detail {
// Throws the ArgError of a wrong argument type.
[[noreturn]] void argTypeError(lua_State* L, int index, const char* expected);
}  // namespace detail
// A number, or a text that reads as one, as the language's own functions take them (and as
// checkString takes a number). Anything else reads as 0, so only a 0 needs its type looked at.
inline double checkNumber(lua_State* L, int index) {
    const double d = lua_tonumber(L, index);
    if (d == 0 && lua_isnumber(L, index) == 0) detail::argTypeError(L, index, "number");
    return d;
}
// A number truncated toward zero; out of the 64-bit range (or not a number) is an ArgError.
int64_t checkInteger(lua_State* L, int index);
std::string checkString(lua_State* L, int index);
bool optBoolean(lua_State* L, int index);

// Userdata of native classes: the object lives inside the userdata and its destructor runs
// on collection. `className` names the metatable.
void* newObjectStorage(lua_State* L, std::size_t size, const char* className);
void* toObjectStorage(lua_State* L, int index, const char* className);

template <class T, class... A>
T& pushNew(lua_State* L, const char* className, A&&... args) {
    void* p = newObjectStorage(L, sizeof(T), className);
    return *new (p) T(std::forward<A>(args)...);
}
template <class T>
T* toObject(lua_State* L, int index, const char* className) {
    return static_cast<T*>(toObjectStorage(L, index, className));
}
template <class T>
T& checkObject(lua_State* L, int index, const char* className) {
    T* t = toObject<T>(L, index, className);
    if (t == nullptr)
        throw ArgError("bad argument #" + std::to_string(index) + " (" + className + " expected)");
    return *t;
}
template <class T>
int destroyObject(lua_State* L) {
    void* p = lua_touserdata(L, 1);
    if (p != nullptr) static_cast<T*>(p)->~T();
    return 0;
}

struct Method {
    const char* name;
    lua_CFunction function;
};

// Objects of registered native classes (NativeRef): each class has a metatable of its own,
// marked "__native", whose registration (LuaBind.h) gives it methods and fields; objects of a
// type without one get the bare metatable below, which has neither.
inline constexpr const char* kBareNativeClass = "native.Object";
void registerNativeType(const std::type_info& type, const char* className);
// The metatable name of the type's objects.
const char* nativeClassName(const std::type_info& type);
// Makes (or finds) the metatable of native objects of that name and leaves it on the stack.
void newNativeMetatable(lua_State* L, const char* className);
// The native object at the index, or null for any other value.
NativeRef* toNative(lua_State* L, int index);

// Pushes the table at the dotted global path, making the missing tables along it.
void pushTableAt(lua_State* L, std::string_view globalPath);

// Defines the class table at the dotted global path (made when missing) with its static
// functions, and the metatable `className` whose methods index the objects. `gc` destroys an
// object (destroyObject<T>); null for classes without instances.
void defineClass(lua_State* L, std::string_view globalPath, const char* className,
                 const std::vector<Method>& statics, const std::vector<Method>& methods,
                 lua_CFunction gc);

}  // namespace script::lua
