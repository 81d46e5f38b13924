// The cost of crossing the script boundary, next to the same crossing made through the raw
// LuaJIT C API in the same run:
//  - native to script: calling the global function Bench.Add(a, b) by its dotted name
//    through the binding layer (protected, with traceback handler, values converted), against
//    the same call by hand: lua_getglobal/lua_getfield, then lua_pcall under a traceback
//    handler kept in the registry (as the binding keeps its own), reading the one result;
//    once through CallFunction (every result converted into a list) and once through Invoke
//    converting the one result read, as the raw loop does;
//  - script to native: a script loop calling a guarded native function (C++ exceptions
//    caught, arguments checked), against the same loop calling a plain lua_CFunction.
// Prints the cost per call of each pair, the overhead and the ratio after the table, next to
// the goal.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchSupport.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "script/lua/LuaState.h"

namespace {

namespace lua = script::lua;

constexpr int kCalls = 1000;
constexpr const char* kScript = R"(
Bench = {}
function Bench.Add(a, b) return a + b end
function Bench.CallGuarded(n) local s = 0 for i = 1, n do s = s + GuardedAdd(i, 1) end return s end
function Bench.CallRaw(n) local s = 0 for i = 1, n do s = s + RawAdd(i, 1) end return s end
)";

int guardedAdd(lua_State* L) {
    lua_pushnumber(L, lua::checkNumber(L, 1) + lua::checkNumber(L, 2));
    return 1;
}

// The hand-made call's message handler: the error text followed by the stack.
int rawTraceback(lua_State* L) {
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

int rawAdd(lua_State* L) {
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

struct Bench {
    Bench() : runtime(std::make_unique<engine::ManualClock>()) {
        lua_State* L = state.L();
        lua_pushcfunction(L, &lua::guarded<guardedAdd>);
        lua_setglobal(L, "GuardedAdd");
        lua_pushcfunction(L, &rawAdd);
        lua_setglobal(L, "RawAdd");
        state.DoString(kScript, "=bench");
    }
    engine::Runtime runtime;
    lua::State state;
};

void perCall(benchmark::State& s) {
    s.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(s.iterations()) * kCalls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NativeToScriptBinding(benchmark::State& s) {
    Bench b;
    const script::ScriptArgs args = {1.0, 2.0};
    double sum = 0;
    for (auto _ : s) {
        for (int i = 0; i < kCalls; ++i) {
            auto r = b.state.CallFunction("Bench.Add", args);
            sum += std::get<double>(r->front());
        }
    }
    benchmark::DoNotOptimize(sum);
    perCall(s);
}
BENCHMARK(BM_NativeToScriptBinding)->Unit(benchmark::kMicrosecond);

void BM_NativeToScriptInvoke(benchmark::State& s) {
    Bench b;
    const script::ScriptValue args[] = {1.0, 2.0};
    script::ScriptValue result;
    double sum = 0;
    for (auto _ : s) {
        for (int i = 0; i < kCalls; ++i) {
            if (b.state.Invoke("Bench.Add", args, {&result, 1})) sum += std::get<double>(result);
        }
    }
    benchmark::DoNotOptimize(sum);
    perCall(s);
}
BENCHMARK(BM_NativeToScriptInvoke)->Unit(benchmark::kMicrosecond);

void BM_NativeToScriptRaw(benchmark::State& s) {
    Bench b;
    lua_State* L = b.state.L();
    lua_pushcfunction(L, &rawTraceback);
    const int handler = luaL_ref(L, LUA_REGISTRYINDEX);
    double sum = 0;
    for (auto _ : s) {
        for (int i = 0; i < kCalls; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
            lua_getglobal(L, "Bench");
            lua_getfield(L, -1, "Add");
            lua_pushnumber(L, 1.0);
            lua_pushnumber(L, 2.0);
            if (lua_pcall(L, 2, 1, 1) == 0) sum += lua_tonumber(L, -1);
            lua_settop(L, 0);
        }
    }
    benchmark::DoNotOptimize(sum);
    perCall(s);
}
BENCHMARK(BM_NativeToScriptRaw)->Unit(benchmark::kMicrosecond);

void scriptLoop(benchmark::State& s, const char* loop) {
    Bench b;
    lua_State* L = b.state.L();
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
    benchmark::DoNotOptimize(sum);
    perCall(s);
}

void BM_ScriptToNativeGuarded(benchmark::State& s) {
    scriptLoop(s, "CallGuarded");
}
BENCHMARK(BM_ScriptToNativeGuarded)->Unit(benchmark::kMicrosecond);

void BM_ScriptToNativeRaw(benchmark::State& s) {
    scriptLoop(s, "CallRaw");
}
BENCHMARK(BM_ScriptToNativeRaw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        auto& t = reporter.times;
        auto pair = [&](const char* what, const char* ours, const char* raw) {
            if (!reporter.has(ours) || !reporter.has(raw)) return;
            const double a = t[ours] / kCalls;  // ns per kCalls -> ns per call
            const double b = t[raw] / kCalls;
            std::printf("  %-36s %8.1f ns %9.1f ns %+9.1f ns\n", what, a, b, a - b);
            bench::printRatio("    binding / raw C API", a / b, 1.2);
        };
        std::printf(
            "\nCPU time per call (%d calls per iteration); ratio = binding / raw C API,\n"
            "1.00x would mean the binding adds nothing to the same call made by hand\n",
            kCalls);
        std::printf("  %-34s %11s  %11s  %11s\n", "", "binding", "raw C API", "overhead");
        pair("native -> script (CallFunction)", "BM_NativeToScriptBinding", "BM_NativeToScriptRaw");
        pair("native -> script (Invoke, 1 result)", "BM_NativeToScriptInvoke",
             "BM_NativeToScriptRaw");
        pair("script -> native (guarded)", "BM_ScriptToNativeGuarded", "BM_ScriptToNativeRaw");
    });
}
