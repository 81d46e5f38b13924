// Prints what start-up offers the scripts and the templates: every name a script can reach
// in a state of the script host, one "Scope.member" a line, sorted; with --kinds, every
// component kind a template or a scene can name, one a line, sorted.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <lua.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boot/GameInit.h"
#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "script/LuaManager.h"
#include "script/lua/LuaState.h"
#include "script/lua/ScriptSurface.h"

extern "C" int luaopen_lpeg(lua_State* L);

namespace {

// What a bare state with the standard libraries and the outside pattern library holds, left
// out of the listing: what the scripts reach of those is those libraries' own surface.
struct Baseline {
    std::set<std::string> globals;
    std::set<std::string> classes;
};

Baseline standardLibraries() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, &luaopen_lpeg);
    lua_call(L, 0, 0);
    Baseline b{script::lua::globalNames(L), script::lua::classNames(L)};
    lua_close(L);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Lists the script surface and the component kinds");
    bool kinds = false;
    app.add_flag("--kinds", kinds, "list the component kinds instead of the script surface");
    CLI11_PARSE(app, argc, argv);

    engine::Runtime runtime;
    RunTimeEnv::initGameEnv();

    std::vector<std::string> lines;
    if (kinds) {
        lines = engine::ComponentRegistry::shared().types();
    } else {
        const Baseline baseline = standardLibraries();
        std::unique_ptr<script::lua::State> state = script::LuaManager::openState();
        if (!state) {
            std::fprintf(stderr, "gc_script_surface: the script state did not open\n");
            return 1;
        }
        const std::set<std::string> names =
            script::lua::reachableNames(state->L(), baseline.globals, baseline.classes);
        lines.assign(names.begin(), names.end());
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}
