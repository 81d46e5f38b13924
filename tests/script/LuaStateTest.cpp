#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "script/LuaData.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaModules.h"
#include "script/lua/LuaState.h"

namespace scripttest {
namespace {

using script::ScriptArgs;
using script::ScriptValue;
namespace lua = script::lua;

class LuaStateTest : public ::testing::Test {
protected:
    LuaStateTest() : runtime(std::make_unique<engine::ManualClock>()) {
        lua::openNativeModules(state.L());
        state.Start();
    }
    ScriptValue eval(const std::string& expression) {
        if (!state.DoString("function __get() return " + expression + " end", "=test")) return {};
        auto r = state.CallFunction("__get", {});
        return r && !r->empty() ? r->front() : ScriptValue{};
    }
    static std::string text(const ScriptValue& v) {
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
        if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        return "none";
    }
    engine::Runtime runtime;
    lua::State state;
};

// Native functions that fail in the ways the boundary must contain.
struct Tracker {
    static inline int alive = 0;
    Tracker() { ++alive; }
    ~Tracker() { --alive; }
};
int throwsStd(lua_State*) {
    Tracker t;
    std::string big(1000, 'x');
    throw std::runtime_error("native failure " + big.substr(0, 3));
}
int throwsOther(lua_State*) {
    Tracker t;
    throw 42;
}
int raisesScriptError(lua_State* L) {
    Tracker t;
    lua_pushliteral(L, "raised by the state");
    return lua_error(L);
}
int callsBack(lua_State* L) {
    Tracker t;
    lua_pushvalue(L, 1);
    lua_call(L, 0, 0);  // a script error here unwinds through this frame
    return 0;
}

TEST_F(LuaStateTest, NativeFailuresBecomeOneLoggedScriptErrorAndDestroyTheirObjects) {
    lua_State* L = state.L();
    lua_pushcfunction(L, &lua::guarded<throwsStd>);
    lua_setglobal(L, "throwsStd");
    lua_pushcfunction(L, &lua::guarded<throwsOther>);
    lua_setglobal(L, "throwsOther");
    lua_pushcfunction(L, &lua::guarded<raisesScriptError>);
    lua_setglobal(L, "raisesScriptError");
    lua_pushcfunction(L, &lua::guarded<callsBack>);
    lua_setglobal(L, "callsBack");
    struct Case {
        const char* call;
        const char* message;
    };
    for (const Case& c : {Case{"throwsStd()", "native failure xxx"},
                          Case{"throwsOther()", "unknown native exception"},
                          Case{"raisesScriptError()", "raised by the state"},
                          Case{"callsBack(function() error('inner fault') end)", "inner fault"}}) {
        SCOPED_TRACE(c.call);
        engine::LogCapture log;
        const int top = lua_gettop(L);
        ASSERT_TRUE(state.DoString(std::string("function F() ") + c.call + " end", "=case"));
        EXPECT_FALSE(state.CallFunction("F", {}).has_value());
        EXPECT_EQ(log.count(c.message, engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.count("stack traceback"), 1u);
        EXPECT_EQ(Tracker::alive, 0);
        EXPECT_EQ(lua_gettop(L), top);
        // Caught by the script, the same failure is its own business.
        EXPECT_EQ(text(eval(std::string("pcall(function() ") + c.call + " end)")), "false");
        EXPECT_EQ(Tracker::alive, 0);
    }
}

int numberAndText(lua_State* L) {
    const double n = lua::checkNumber(L, 1);
    const std::string t = lua::checkString(L, 2);
    lua_pushstring(L, (std::to_string(static_cast<int>(n)) + t).c_str());
    return 1;
}

TEST_F(LuaStateTest, WrongArgumentTypesAreScriptErrorsNamingTheArgument) {
    lua_State* L = state.L();
    lua_pushcfunction(L, &lua::guarded<numberAndText>);
    lua_setglobal(L, "numberAndText");
    struct Case {
        const char* args;
        const char* result;
    };
    for (const Case& c :
         {Case{"4, 'x'", "4x"}, Case{"4, 5", "45"}, Case{"'4', 'x'", "4x"},
          Case{"' 0x10 ', 'x'", "16x"},
          Case{"'four', 'x'", "bad argument #1 (number expected, got string)"},
          Case{"'', 'x'", "bad argument #1 (number expected, got string)"}, Case{"0, 'x'", "0x"},
          Case{"'0', 'x'", "0x"}, Case{"nil, 'x'", "bad argument #1 (number expected, got nil)"},
          Case{"4, {}", "bad argument #2 (string expected, got table)"},
          Case{"4", "bad argument #2 (string expected, got no value)"}}) {
        SCOPED_TRACE(c.args);
        // pcall's second value: the result, or the error's text.
        EXPECT_EQ(text(eval(std::string("select(2, pcall(numberAndText, ") + c.args + "))")),
                  c.result);
    }
}

double sumOfThree(double a, float b, int c) {
    return a + b + c;
}
double sumOfTwo(double a, int64_t b) {
    return a + static_cast<double>(b);
}

// A bound function takes each argument by its C++ type: a number is a number or a text that
// reads as one (a 64-bit integer reads the text as an exact decimal), an integer is truncated
// toward zero within its type's range, values past the parameters are left alone, and a
// wrong one names its place.
TEST_F(LuaStateTest, BoundFunctionsTakeNumbersByTheirTypesAndNameTheWrongArgument) {
    lua_State* L = state.L();
    lua_pushcfunction(L, lua::fn<&sumOfThree>("sumOfThree").function);
    lua_setglobal(L, "sumOfThree");
    lua_pushcfunction(L, lua::fn<&sumOfTwo>("sumOfTwo").function);
    lua_setglobal(L, "sumOfTwo");
    struct Case {
        const char* call;
        const char* result;
    };
    for (const Case& c : {
             Case{"sumOfThree(1, 2.5, 3)", "6.500000"},
             Case{"sumOfThree(1, 2.5, -3.7)", "0.500000"},
             Case{"sumOfThree(1, 2.5, 3, 'more', {})", "6.500000"},
             Case{"sumOfThree('1', 2.5, 3)", "6.500000"},
             Case{"sumOfThree(1, '2.5', '-3.7')", "0.500000"},
             Case{"sumOfThree('x1', 2.5, 3)", "bad argument #1 (number expected, got string)"},
             Case{"sumOfThree(1, '2.5.', 3)", "bad argument #2 (number expected, got string)"},
             Case{"sumOfThree(1, 2.5, '0')", "3.500000"},
             Case{"sumOfThree(1, 2.5, '3e10')", "bad argument #3 (number out of range)"},
             Case{"sumOfThree(0, 0, 0)", "0.000000"},
             Case{"sumOfThree({}, 2.5, 3)", "bad argument #1 (number expected, got table)"},
             Case{"sumOfThree(1, nil, 3)", "bad argument #2 (number expected, got nil)"},
             Case{"sumOfThree(1, 2.5)", "bad argument #3 (number expected, got no value)"},
             Case{"sumOfThree()", "bad argument #1 (number expected, got no value)"},
             Case{"sumOfThree(1, 2.5, 2^31)", "bad argument #3 (number out of range)"},
             Case{"sumOfTwo(1, 2)", "3.000000"},
             Case{"sumOfTwo(1, '-12')", "-11.000000"},
             Case{"sumOfTwo('1', 2)", "3.000000"},
             Case{"sumOfTwo('', 2)", "bad argument #1 (number expected, got string)"},
             Case{"sumOfTwo(1, '12x')", "bad argument #2 (not a decimal 64-bit integer)"},
             Case{"sumOfTwo(1, true)", "bad argument #2 (number expected, got boolean)"},
         }) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(text(eval(std::string("select(2, pcall(function() return ") + c.call + " end))")),
                  c.result);
    }
}

TEST_F(LuaStateTest, PrecompiledChunksAreRefused) {
    const std::string dumped = text(eval("string.dump(function() return 1 end)"));
    ASSERT_FALSE(dumped.empty());
    engine::LogCapture log;
    EXPECT_FALSE(state.DoString(dumped, "=bytecode"));
    EXPECT_TRUE(log.contains("attempt to load chunk with wrong mode"));
    EXPECT_EQ(text(eval("loadstring(string.dump(function() return 1 end)) == nil")), "true");
    EXPECT_EQ(text(eval("load(string.dump(function() return 1 end)) == nil")), "true");
    EXPECT_EQ(text(eval("loadstring('return 7')()")), text(7.0));

    // A module found on the search path is held to the same rule as any other chunk.
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("lua_dumped_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "dumpedmod.lua", std::ios::binary) << dumped;
    std::ofstream(dir / "plainmod.lua") << "return 'plain'";
    ASSERT_TRUE(
        state.DoString("package.path = '" + (dir / "?.lua").generic_string() + "'", "=path"));
    EXPECT_EQ(text(eval("select(2, pcall(require, 'dumpedmod')):find('wrong mode') ~= nil")),
              "true");
    EXPECT_EQ(text(eval("package.loaded.dumpedmod == nil")), "true");
    EXPECT_EQ(text(eval("loadfile('" + (dir / "dumpedmod.lua").generic_string() + "') == nil")),
              "true");
    EXPECT_EQ(text(eval("require('plainmod')")), "plain");
    std::filesystem::remove_all(dir);
}

TEST_F(LuaStateTest, ValuesCrossBothWays) {
    ASSERT_TRUE(state.DoString("function Echo(...) return ... end", "=echo"));
    const ScriptArgs in = {true,
                           int64_t{5},
                           2.5,
                           std::string("텍스트"),
                           script::ScriptBytes{{0, 1, 0xff}},
                           std::monostate{}};
    const auto out = state.CallFunction("Echo", in);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), 6u);
    EXPECT_EQ((*out)[0], ScriptValue(true));
    EXPECT_EQ((*out)[1], ScriptValue(5.0));  // numbers come back as doubles
    EXPECT_EQ((*out)[2], ScriptValue(2.5));
    EXPECT_EQ((*out)[3], ScriptValue(std::string("텍스트")));
    EXPECT_EQ((*out)[4], ScriptValue(std::string("\0\1\xff", 3)));
    EXPECT_EQ((*out)[5], ScriptValue());
}

TEST_F(LuaStateTest, AnswersHoldEveryResultInOrder) {
    // Answers of every length, past the list's inline room too, with holes and trailing nils,
    // each through a call by name and through a function reference.
    ASSERT_TRUE(state.DoString(R"(
        function None() end
        function One() return 7 end
        function Holes() return 7, nil, 'x', false, nil end
        function Many() return 1, 2, 3, 4, 5, 6, 7, 8, 9 end
        function TableFirst() return {1}, 2 end
    )",
                               "=answers"));
    const ScriptArgs many = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0};
    const struct {
        const char* name;
        ScriptArgs expected;
    } cases[] = {
        {"None", {}},
        {"One", {7.0}},
        {"Holes", {7.0, std::monostate{}, std::string("x"), false, std::monostate{}}},
        {"Many", many},
    };
    for (const auto& c : cases) {
        const auto byName = state.CallFunction(c.name, {});
        ASSERT_TRUE(byName) << c.name;
        EXPECT_EQ(*byName, c.expected) << c.name;
        const script::LuaFunctionRef f = state.GetFunction(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->Call({}), c.expected) << c.name;
    }
    const auto withTable = state.CallFunction("TableFirst", {});
    ASSERT_TRUE(withTable);
    ASSERT_EQ(withTable->size(), 2u);
    const auto* table = std::get_if<script::LuaTableRef>(&withTable->front());
    ASSERT_TRUE(table && *table);
    EXPECT_EQ((*table)->get(1), ScriptValue(1.0));
    EXPECT_EQ(withTable->back(), ScriptValue(2.0));
}

TEST_F(LuaStateTest, ReferencesToFunctionsAndTables) {
    ASSERT_TRUE(
        state.DoString("T = {10, 20, name = 'n'} function Add(a, b) return a + b end", "=refs"));
    script::LuaTableRef t = state.GetTable("T");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->length(), 2u);
    EXPECT_EQ(t->get(2), ScriptValue(20.0));
    EXPECT_EQ(t->get("name"), ScriptValue(std::string("n")));
    EXPECT_EQ(t->pairs().size(), 3u);
    script::LuaFunctionRef add = state.GetFunction("Add");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->Call({1.0, 2.0}), (ScriptArgs{3.0}));
    // A reference handed back into the state is the same value.
    ASSERT_TRUE(state.DoString("function Same(x) return x == T end", "=same"));
    EXPECT_EQ(state.CallFunction("Same", {t}), (ScriptArgs{true}));
    engine::LogCapture log;
    EXPECT_FALSE(state.GetFunction("Nope.Missing"));
    EXPECT_TRUE(log.contains("Lua function Nope.Missing not exists"));
    // After the state closes, references read as dead and calls answer none.
    state.Close();
    EXPECT_FALSE(add->alive());
    EXPECT_FALSE(add->Call({}).has_value());
    EXPECT_EQ(t->length(), 0u);
}

TEST_F(LuaStateTest, NamesResolveThroughModuleMetatablesUnderProtection) {
    ASSERT_TRUE(state.DoString(
        "Base = {Hello = function() return 'hi' end} "
        "Derived = setmetatable({}, {__index = Base}) "
        "Trap = setmetatable({}, {__index = function(t, k) error('no member ' .. k) end})",
        "=modules"));
    EXPECT_EQ(state.CallFunction("Derived.Hello", {}), (ScriptArgs{std::string("hi")}));
    EXPECT_TRUE(state.GetFunction("Derived.Hello"));
    engine::LogCapture log;
    lua_State* L = state.L();
    const int top = lua_gettop(L);
    EXPECT_FALSE(state.CallFunction("Trap.Run", {1.0}).has_value());
    EXPECT_FALSE(state.GetFunction("Trap.Run"));
    EXPECT_FALSE(state.GetTable("Trap.Data"));
    EXPECT_EQ(log.count("no member Run", engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.count("no member Data", engine::LogLevel::Error), 1u);
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_FALSE(state.CallFunction("Derived.Missing", {}).has_value());
    EXPECT_TRUE(log.contains("Lua function Derived.Missing not exists"));
}

TEST_F(LuaStateTest, EveryCallResolvesTheNameAsItStandsThen) {
    ASSERT_TRUE(
        state.DoString("M = {Get = function() return 1 end} "
                       "A = {B = {C = {D = {Get = function() return 4 end}}}} "
                       "function Top() return 0 end",
                       "=names"));
    EXPECT_EQ(state.CallFunction("M.Get", {}), (ScriptArgs{1.0}));
    EXPECT_EQ(state.CallFunction("A.B.C.D.Get", {}), (ScriptArgs{4.0}));
    EXPECT_EQ(state.CallFunction("Top", {}), (ScriptArgs{0.0}));
    // The scripts replace functions, whole modules and nested tables after a first call.
    ASSERT_TRUE(
        state.DoString("M.Get = function() return 2 end "
                       "A.B.C = {D = {Get = function() return 5 end}} "
                       "function Top() return 9 end",
                       "=replace"));
    EXPECT_EQ(state.CallFunction("M.Get", {}), (ScriptArgs{2.0}));
    EXPECT_EQ(state.CallFunction("A.B.C.D.Get", {}), (ScriptArgs{5.0}));
    EXPECT_EQ(state.CallFunction("Top", {}), (ScriptArgs{9.0}));
    ASSERT_TRUE(state.DoString("M = {Get = function() return 3 end}", "=module"));
    EXPECT_EQ(state.CallFunction("M.Get", {}), (ScriptArgs{3.0}));
    // Gone, or no longer a table on the way: a miss each time; back again: called.
    engine::LogCapture log;
    for (const char* change : {"M = nil", "M = 5", "M = {Get = 7}", "A.B = 'text'"}) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(state.DoString(change, "=change"));
        const char* name = std::string_view(change).starts_with("A") ? "A.B.C.D.Get" : "M.Get";
        EXPECT_FALSE(state.CallFunction(name, {}).has_value());
        EXPECT_TRUE(log.contains(std::string("Lua function ") + name + " not exists"));
    }
    EXPECT_EQ(log.count("", engine::LogLevel::Error), 0u);
    ASSERT_TRUE(state.DoString("M = {Get = function(x) return x end}", "=back"));
    EXPECT_EQ(state.CallFunction("M.Get", {6.0}), (ScriptArgs{6.0}));
    // Odd names resolve step by step like any other, and miss.
    for (const char* odd : {"", ".", "M.", ".Get", "M..Get", "M.Get.x"}) {
        SCOPED_TRACE(odd);
        EXPECT_FALSE(state.CallFunction(odd, {}).has_value());
    }
}

TEST_F(LuaStateTest, GlobalsThatRefuseUnknownNamesFailTheCallOnce) {
    ASSERT_TRUE(state.DoString(
        "setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k, 2) end})",
        "=strict"));
    engine::LogCapture log;
    lua_State* L = state.L();
    const int top = lua_gettop(L);
    EXPECT_FALSE(state.CallFunction("Missing.Run", {}).has_value());
    EXPECT_FALSE(state.Invoke("Missing", {}, {}, false));
    EXPECT_EQ(log.count("undeclared Missing", engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.count("stack traceback"), 2u);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaStateTest, InvokeConvertsOnlyTheResultsAsked) {
    ASSERT_TRUE(
        state.DoString("Calls = 0 function Many(a, b) Calls = Calls + 1 "
                       "return a + b, 'second', {} end",
                       "=many"));
    const std::vector<ScriptValue> args = {1.0, 2.0};
    EXPECT_TRUE(state.Invoke("Many", args));
    ScriptValue first;
    EXPECT_TRUE(state.Invoke("Many", args, {&first, 1}));
    EXPECT_EQ(first, ScriptValue(3.0));
    std::vector<ScriptValue> four(4, ScriptValue(true));
    EXPECT_TRUE(state.Invoke("Many", args, four));
    EXPECT_EQ(four[1], ScriptValue(std::string("second")));
    EXPECT_TRUE(std::holds_alternative<script::LuaTableRef>(four[2]));
    EXPECT_EQ(four[3], ScriptValue());  // fewer results than asked: none
    EXPECT_EQ(text(eval("Calls")), text(3.0));
    engine::LogCapture log;
    EXPECT_FALSE(state.Invoke("Absent", args, {}, false));
    EXPECT_FALSE(log.contains("Absent"));
    EXPECT_FALSE(state.Invoke("Absent", args));
    EXPECT_TRUE(log.contains("Lua function Absent not exists"));
}

// However many arguments a call by name passes, the function gets exactly those, holes and
// trailing nils included, through names of any depth.
TEST_F(LuaStateTest, CallsByNamePassEveryArgumentAsGiven) {
    ASSERT_TRUE(
        state.DoString("local function count(...) return select('#', ...), ... end "
                       "Count = count Deep = {} local t = Deep "
                       "for i = 1, 19 do t.n = {} t = t.n end t.Count = count",
                       "=count"));
    std::string deep = "Deep";
    for (int i = 0; i < 19; ++i) deep += ".n";
    deep += ".Count";
    for (const std::string& name : {std::string("Count"), deep}) {
        for (std::size_t n : {0u, 1u, 2u, 3u, 8u, 9u, 12u}) {
            SCOPED_TRACE(name + " with " + std::to_string(n));
            ScriptArgs args;
            for (std::size_t i = 0; i < n; ++i) {
                if (i % 3 == 1 || i + 1 == n) {
                    args.emplace_back();  // holes, and a trailing nil that counts too
                } else {
                    args.emplace_back(double(i));
                }
            }
            const auto r = state.CallFunction(name, args);
            ASSERT_TRUE(r.has_value());
            ScriptArgs expected{double(n)};
            expected.insert(expected.end(), args.begin(), args.end());
            EXPECT_EQ(*r, expected);
        }
    }
}

TEST_F(LuaStateTest, NamesMadeAtRunTimeKeepResolving) {
    ASSERT_TRUE(
        state.DoString("Made = setmetatable({}, {__index = function(_, k) "
                       "return function() return tonumber((k:gsub('f', ''))) end end})",
                       "=made"));
    for (int i = 0; i < 5000; ++i) {
        const auto r = state.CallFunction("Made.f" + std::to_string(i), {});
        ASSERT_EQ(r, (ScriptArgs{static_cast<double>(i)})) << i;
    }
    EXPECT_EQ(state.CallFunction("Made.f7", {}), (ScriptArgs{7.0}));
}

TEST_F(LuaStateTest, EngineObjectsReadAsAbsentOnceDestroyed) {
    engine::Object& go = engine::Object::create("Hero");
    ASSERT_TRUE(
        state.DoString("function Keep(o) Kept = o return o.name end "
                       "function Alive() return Kept.alive end "
                       "function Back() return Kept end",
                       "=objects"));
    EXPECT_EQ(state.CallFunction("Keep", {script::ObjectRef(&go)}),
              (ScriptArgs{std::string("Hero")}));
    const auto back = state.CallFunction("Back", {});
    ASSERT_TRUE(back && back->size() == 1);
    EXPECT_EQ(std::get<script::ObjectRef>(back->front()).get(), &go);
    engine::Object::destroyImmediate(&go);
    EXPECT_EQ(state.CallFunction("Alive", {}), (ScriptArgs{false}));
}

TEST_F(LuaStateTest, SnapshotsKeepTheFirstTableAndItsValuesAsTheyWere) {
    ASSERT_TRUE(state.DoString("A = {level = 3, name = 'a'} B = {level = 9}", "=data"));
    script::GlobalLuaDatas datas;
    EXPECT_TRUE(datas.AddData("title", state.GetTable("A")));
    EXPECT_FALSE(datas.AddData("title", state.GetTable("B")));
    ASSERT_TRUE(state.DoString("A.level = 4", "=change"));
    auto snapshot = datas.GetData("title");
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->get(std::string("level")), ScriptValue(3.0));
    EXPECT_EQ(snapshot->get(std::string("missing")), ScriptValue());
    datas.RemoveData("title");
    EXPECT_FALSE(datas.GetData("title"));
    EXPECT_TRUE(datas.AddData("x", state.GetTable("B")));
    datas.ClearData();
    EXPECT_TRUE(datas.dic.empty());
}

TEST_F(LuaStateTest, ProtobufModuleRoundTripsTheWireFormat) {
    EXPECT_EQ(text(eval("(function() local b = pb.encode({{field = 1, wire = 0, value = 150}, "
                        "{field = 2, wire = 2, value = 'hi'}, {field = 3, wire = 0, value = -1}, "
                        "{field = 4, wire = 5, value = 'abcd'}}) "
                        "local f = pb.decode(b) return #b .. ':' .. f[1].value .. f[2].value .. "
                        "f[3].value .. f[4].value .. f[4].wire end)()")),
              "23:150hi18446744073709551615abcd5");
    EXPECT_EQ(text(eval("string.byte(pb.encode({{field = 1, wire = 0, value = 150}}), 1, -1)")),
              text(8.0));
    for (const char* bad : {"'\\8'", "'\\18\\5ab'", "'\\3'", "'\\0\\1'",
                            "'\\8\\255\\255\\255\\255\\255\\255\\255\\255\\255\\127'"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(text(eval(std::string("select('#', pb.decode(") + bad + ")) == 2 and pb.decode(" +
                            bad + ") == nil")),
                  "true");
    }
    EXPECT_EQ(text(eval("pcall(pb.encode, {{field = 0, wire = 0, value = 1}})")), "false");
}

}  // namespace
}  // namespace scripttest
