#pragma once

#include <map>
#include <string>

#include "ScriptFixture.h"
#include "engine/Files.h"
#include "script/lua/LuaState.h"

namespace scripttest {

// Runs the cases of a script suite of tests/script/calls against the sample scripts' state.
// A suite file returns a table of cases; a case is a function that raises on a failed
// check (calls/Check.lua gives the checks). The state also gets TestHost.setConfig(key,
// value), which sets a configuration value of the run's platform.
class CallSuite : public ScriptFixture {
protected:
    CallSuite() = default;
    // With the application package of another folder of built packages.
    CallSuite(std::string name, fs::path packages)
        : ScriptFixture(std::move(name), std::move(packages)) {}

    // Starts the scripts and loads the suite as the global `Suite`.
    void loadSuite(const std::string& file) {
        ASSERT_TRUE(startScripts());
        for (const std::string& name : {std::string("Check"), file}) {
            const auto source = engine::Files::readAllText(std::string(GC_SOURCE_DIR) +
                                                           "/tests/script/calls/" + name + ".lua");
            ASSERT_TRUE(source) << name;
            const std::string global = name == "Check" ? "Check" : "Suite";
            ASSERT_TRUE(run(global + " = (function() " + *source + "\nend)()")) << name;
        }
        ASSERT_TRUE(
            run("function __case(name, ...) local ok, err = pcall(Suite[name], ...) "
                "if ok then return '' end return tostring(err) end"));
        lua_State* L = script::LuaManager::instance().lua()->L();
        lua_newtable(L);
        lua_pushlightuserdata(L, platform_.get());
        lua_pushcclosure(L, &setConfig, 1);
        lua_setfield(L, -2, "setConfig");
        lua_setglobal(L, "TestHost");
    }
    // Runs Suite[name] with the arguments; the failure's message, or empty when every check
    // held.
    static std::string runCase(const std::string& name, script::ScriptArgs args = {}) {
        args.insert(args.begin(), name);
        auto r = script::LuaManager::instance().CallFunction("__case", args);
        if (!r || r->empty()) return "case did not run";
        const auto* message = std::get_if<std::string>(&r->front());
        return message ? *message : "no message";
    }

private:
    static int setConfig(lua_State* L) {
        auto* platform = static_cast<FakePlatform*>(lua_touserdata(L, lua_upvalueindex(1)));
        platform->values[lua_tostring(L, 1)] = lua_tostring(L, 2);
        return 0;
    }
};

#define EXPECT_CASE(...) EXPECT_EQ(runCase(__VA_ARGS__), "")

}  // namespace scripttest
