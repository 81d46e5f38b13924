// A typical hero query made from the scripts, LuaHelper.GetPVPMode() (the hero found through
// the game context's registry, its mode read), called 1,000,000 times by a script loop
// through the declarative registration, next to the same loop calling a plain lua_CFunction
// that makes the same lookup by hand. Prints the cost per call of both and the ratio, next
// to its goal.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchSupport.h"
#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorModule.h"
#include "actor/ActorVo.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "combat/ISkillManager.h"
#include "control/ControlModule.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "scene/SceneModule.h"
#include "script/LuaBinder.h"
#include "script/lua/LuaState.h"

namespace {

namespace lua = script::lua;

constexpr int kCalls = 1000000;
constexpr const char* kScript = R"(
Bench = {}
function Bench.Bound(n) local s = 0 for i = 1, n do s = s + LuaHelper.GetPVPMode() end return s end
function Bench.Raw(n) local s = 0 for i = 1, n do s = s + RawHero.GetPVPMode() end return s end
)";

// The same lookup as the registered call, written against the raw C API.
int rawPvpMode(lua_State* L) {
    auto* hero = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
    lua_pushnumber(L, hero ? hero->getPVPMode() : -1);
    return 1;
}

struct World {
    World() : runtime(std::make_unique<engine::ManualClock>()) {
        actor::ActorModule::install();
        scene::SceneModule::install();
        control::ControlModule::install();
        auto vo = std::make_shared<actor::ActorVo>();
        vo->type = actor::ActorVo::TYPE_HERO;
        vo->long_id = 1;
        vo->pvpMode = 2;
        actor::Actor* hero = actor::QVActorFactory::instPlayer(vo, true, false, nullptr, 0);
        actor::QVActorManager::Instance().activeHero(hero);
        script::LuaBinder::Bind(state);
        lua_State* L = state.L();
        lua_newtable(L);
        lua_pushcfunction(L, &rawPvpMode);
        lua_setfield(L, -2, "GetPVPMode");
        lua_setglobal(L, "RawHero");
        state.DoString(kScript, "=bench");
    }
    engine::Runtime runtime;
    lua::State state;
};

void scriptLoop(benchmark::State& s, const char* loop) {
    static World* world = new World();  // one world for every run: its setup is not measured
    lua_State* L = world->state.L();
    lua_getglobal(L, "Bench");
    lua_getfield(L, -1, loop);
    const int fn = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_settop(L, 0);
    double sum = 0;
    for (auto _ : s) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
        lua_pushnumber(L, kCalls);
        if (lua_pcall(L, 1, 1, 0) == 0) sum += lua_tonumber(L, -1);
        lua_settop(L, 0);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, fn);
    if (sum != 2.0 * kCalls * static_cast<double>(s.iterations()))
        s.SkipWithError("the query did not read the hero's mode");
    benchmark::DoNotOptimize(sum);
}

void BM_HeroQueryRegistered(benchmark::State& s) {
    scriptLoop(s, "Bound");
}
BENCHMARK(BM_HeroQueryRegistered)->Unit(benchmark::kMillisecond);

void BM_HeroQueryRawCFunction(benchmark::State& s) {
    scriptLoop(s, "Raw");
}
BENCHMARK(BM_HeroQueryRawCFunction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        auto& t = reporter.times;
        const char* ours = "BM_HeroQueryRegistered";
        const char* raw = "BM_HeroQueryRawCFunction";
        if (!reporter.has(ours) || !reporter.has(raw)) return;
        const double a = t[ours] / kCalls;
        const double b = t[raw] / kCalls;
        std::printf("\nLuaHelper.GetPVPMode() from a script loop, %d calls per iteration\n",
                    kCalls);
        std::printf("  registered %.1f ns, raw lua_CFunction %.1f ns per call\n", a, b);
        bench::printRatio("  registered call / raw C function", a / b, 1.2);
    });
}
