#pragma once

// Runs a suite of script cases in the script host's state. A suite is a script file under
// tests/script/suites that returns a table of cases by name; each case is a function that
// raises an error when it fails. The cases run in name order, each in a protected call with
// its stack; a function `setup` in the suite, when there is one, runs before every case.
// Suites reach their comparisons through the global `check` (suites/support.lua).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "script/LuaManager.h"
#include "script/lua/LuaState.h"

namespace scripttest {

inline std::string suiteText(const std::string& file) {
    std::ifstream in(std::string(SCRIPT_TEST_SUITES) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs every case of the suite; each failing case is a test failure with its message and
// stack. The number of cases that ran (0 when the suite did not load).
inline int runLuaSuite(const std::string& name) {
    script::lua::State* state = script::LuaManager::instance().lua();
    if (state == nullptr) {
        ADD_FAILURE() << "no script state for suite " << name;
        return 0;
    }
    const std::string support = suiteText("support.lua");
    const std::string suite = suiteText(name + ".lua");
    if (support.empty() || suite.empty()) {
        ADD_FAILURE() << "suite " << name << " not found";
        return 0;
    }
    // Wrapped on its first line, so the suite's line numbers stay its own.
    if (!state->DoString("check = (function() " + support + "\nend)()", "@support.lua") ||
        !state->DoString("__suite = (function() " + suite + "\nend)()", "@" + name + ".lua") ||
        !state->DoString(R"(
            function __runSuite()
                local names = {}
                for key, value in pairs(__suite) do
                    if key ~= "setup" and type(value) == "function" then names[#names + 1] = key end
                end
                table.sort(names)
                local failures = {}
                for _, key in ipairs(names) do
                    local ok, err = true, nil
                    if __suite.setup then ok, err = xpcall(__suite.setup, debug.traceback) end
                    if ok then ok, err = xpcall(__suite[key], debug.traceback) end
                    if not ok then failures[#failures + 1] = key .. ": " .. tostring(err) end
                end
                return #names, table.concat(failures, "\n\n")
            end)",
                         "=suite runner")) {
        ADD_FAILURE() << "suite " << name << " did not load";
        return 0;
    }
    const auto results = state->CallFunction("__runSuite", {});
    if (!results || results->size() < 2) {
        ADD_FAILURE() << "suite " << name << " did not run";
        return 0;
    }
    const auto* failures = std::get_if<std::string>(&(*results)[1]);
    if (failures != nullptr && !failures->empty()) ADD_FAILURE() << name << ":\n" << *failures;
    const auto* count = std::get_if<double>(&(*results)[0]);
    return count ? static_cast<int>(*count) : 0;
}

}  // namespace scripttest
