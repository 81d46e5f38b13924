// The cost of crossing the script boundary, next to the same crossing made through the raw
// LuaJIT C API in the same run:
//  - native to script: calling the global function Bench.Add(a, b) by its dotted name
//    through the binding layer (protected, with traceback handler, values converted), against
//    the same call by hand: lua_getglobal/lua_getfield, then lua_pcall under a traceback
//    handler kept in the registry (as the binding keeps its own), reading the one result;
//    once through CallFunction (every result converted into a list) and once through Invoke
//    converting the one result read, as the raw loop does;
//  - script to native: a script loop calling a native function bound as the binding binds the
//    client's functions (lua::fn: guarded, C++ exceptions caught, arguments read and checked
//    by their C++ types, a number or a text that reads as one), against the same loop calling
//    a plain lua_CFunction that reads its arguments with luaL_checknumber, as a C function
//    written by hand would.
// The table gives each benchmark's own time. The ratios after it are measured in pairs
// (bench::measurePaired): batches of ours and of the reference's calls in turns, the median
// of the rounds' ratios, each printed next to the goal with the spread of the rounds.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchSupport.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "script/lua/LuaBind.h"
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

double add(double a, double b) {
    return a + b;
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
        lua_pushcfunction(L, lua::fn<&add>("GuardedAdd").function);
        lua_setglobal(L, "GuardedAdd");
        lua_pushcfunction(L, &rawAdd);
        lua_setglobal(L, "RawAdd");
        state.DoString(kScript, "=bench");
        lua_pushcfunction(L, &rawTraceback);
        rawHandler = luaL_ref(L, LUA_REGISTRYINDEX);
        guardedLoop = loopRef("CallGuarded");
        rawLoop = loopRef("CallRaw");
    }
    int loopRef(const char* loop) {
        lua_State* L = state.L();
        lua_getglobal(L, "Bench");
        lua_getfield(L, -1, loop);
        const int fn = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_settop(L, 0);
        return fn;
    }
    engine::Runtime runtime;
    lua::State state;
    int rawHandler = LUA_NOREF;  // the hand-made call's traceback handler, in the registry
    int guardedLoop = LUA_NOREF;
    int rawLoop = LUA_NOREF;
};

void perCall(benchmark::State& s) {
    s.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(s.iterations()) * kCalls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One batch of kCalls calls each way; each adds what the calls answer to `sum`.
void callFunctionBatch(Bench& b, double& sum) {
    static const script::ScriptArgs args = {1.0, 2.0};
    for (int i = 0; i < kCalls; ++i) {
        auto r = b.state.CallFunction("Bench.Add", args);
        sum += std::get<double>(r->front());
    }
}

void invokeBatch(Bench& b, double& sum) {
    static const script::ScriptValue args[] = {1.0, 2.0};
    script::ScriptValue result;
    for (int i = 0; i < kCalls; ++i) {
        if (b.state.Invoke("Bench.Add", args, {&result, 1})) sum += std::get<double>(result);
    }
}

void rawCallBatch(Bench& b, double& sum) {
    lua_State* L = b.state.L();
    for (int i = 0; i < kCalls; ++i) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, b.rawHandler);
        lua_getglobal(L, "Bench");
        lua_getfield(L, -1, "Add");
        lua_pushnumber(L, 1.0);
        lua_pushnumber(L, 2.0);
        if (lua_pcall(L, 2, 1, 1) == 0) sum += lua_tonumber(L, -1);
        lua_settop(L, 0);
    }
}

// The script's loop of kCalls calls of a native function.
void scriptLoopBatch(Bench& b, int loop, double& sum) {
    lua_State* L = b.state.L();
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    lua_pushnumber(L, kCalls);
    if (lua_pcall(L, 1, 1, 0) == 0) sum += lua_tonumber(L, -1);
    lua_settop(L, 0);
}

template <class Batch>
void runBatches(benchmark::State& s, Batch&& batch) {
    Bench b;
    double sum = 0;
    for (auto _ : s) batch(b, sum);
    benchmark::DoNotOptimize(sum);
    perCall(s);
}

void BM_NativeToScriptBinding(benchmark::State& s) {
    runBatches(s, callFunctionBatch);
}
BENCHMARK(BM_NativeToScriptBinding)->Unit(benchmark::kMicrosecond);

void BM_NativeToScriptInvoke(benchmark::State& s) {
    runBatches(s, invokeBatch);
}
BENCHMARK(BM_NativeToScriptInvoke)->Unit(benchmark::kMicrosecond);

void BM_NativeToScriptRaw(benchmark::State& s) {
    runBatches(s, rawCallBatch);
}
BENCHMARK(BM_NativeToScriptRaw)->Unit(benchmark::kMicrosecond);

void BM_ScriptToNativeGuarded(benchmark::State& s) {
    runBatches(s, [](Bench& b, double& sum) { scriptLoopBatch(b, b.guardedLoop, sum); });
}
BENCHMARK(BM_ScriptToNativeGuarded)->Unit(benchmark::kMicrosecond);

void BM_ScriptToNativeRaw(benchmark::State& s) {
    runBatches(s, [](Bench& b, double& sum) { scriptLoopBatch(b, b.rawLoop, sum); });
}
BENCHMARK(BM_ScriptToNativeRaw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        Bench calls;
        double total = 0;
        auto pair = [&](const char* what, const char* ours, const char* raw, auto&& oursBatch,
                        auto&& rawBatch, const char* against = "binding / raw C API",
                        double goal = 1.2) {
            if (!reporter.has(ours) || !reporter.has(raw)) return;
            const bench::Paired p = bench::measurePaired([&] { oursBatch(calls, total); },
                                                         [&] { rawBatch(calls, total); });
            const double a = p.subject / kCalls;  // ns per batch -> ns per call
            const double r = p.reference / kCalls;
            std::printf("  %-36s %8.1f ns %9.1f ns %+9.1f ns   rounds %.2fx-%.2fx\n", what, a, r,
                        a - r, p.low, p.high);
            char line[96];
            std::snprintf(line, sizeof line, "    %s", against);
            bench::printRatio(line, p.ratio, goal);
        };
        std::printf(
            "\nTime per call (%d calls per batch), measured in pairs: a batch of ours and one of\n"
            "the raw C API's in turns, 1001 rounds, medians; ratio = binding / raw C API (the\n"
            "median of the rounds' ratios, 1.00x: the binding adds nothing to the same call made\n"
            "by hand), 'rounds': the ratios of the first and the ninth tenth of the rounds\n",
            kCalls);
        std::printf("  %-34s %11s  %11s  %11s\n", "", "binding", "raw C API", "overhead");
        pair("native -> script (CallFunction)", "BM_NativeToScriptBinding", "BM_NativeToScriptRaw",
             callFunctionBatch, rawCallBatch);
        pair("native -> script (Invoke, 1 result)", "BM_NativeToScriptInvoke",
             "BM_NativeToScriptRaw", invokeBatch, rawCallBatch);
        pair(
            "script -> native (guarded)", "BM_ScriptToNativeGuarded", "BM_ScriptToNativeRaw",
            [](Bench& b, double& sum) { scriptLoopBatch(b, b.guardedLoop, sum); },
            [](Bench& b, double& sum) { scriptLoopBatch(b, b.rawLoop, sum); },
            "binding / C function with luaL_checknumber");
        benchmark::DoNotOptimize(total);
    });
}
