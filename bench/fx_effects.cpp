// Pooled hit effects: 2,000 hit sparks spawned and expired over 600 frames at 30 frames a
// second (about three a frame). Each lives 0.5 s, then ends with its trail handed over for
// 2 s, then goes back to the pool: about 250 are out at once. The sample "hit_spark" resource
// (three particle systems, the detail nodes, one trail) comes from the built application
// packages through the resource manager. Prints the cost per effect, the allocations per
// effect once the pool is warm (goal: zero), and the ratio to the same work without the pool:
// each spark instantiated from the template and destroyed when it ends.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "SampleContentRun.h"
#include "actor/TailProxy.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "fx/Effect.h"
#include "fx/FxModule.h"
#include "res/ResourceManager.h"

namespace {

constexpr int kEffects = 2'000;
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 30;
constexpr float kLife = 0.5f;
constexpr float kTrail = 2.0f;
constexpr int kSparkId = 1;

// A run whose application package is the built sample content, with the spark's row and
// template at hand.
struct Run {
    bench::SampleContentRun content{"fx", GC_CONTENT_PACKAGES};
    engine::Runtime* rt = &content.runtime();
    std::shared_ptr<const engine::ObjectTemplate> spark;

    Run() {
        fx::FxModule::install();
        ResourceManager::instance();  // its per-frame step drives the package loads
        auto manifest = ResourceManager::Initialize();
        for (int i = 0; i < 100 && !manifest->IsDone(); ++i) rt->step(kDt);
        auto row = std::make_shared<data::TplEffect>();
        row->id = kSparkId;
        row->path = "external_res/effects/prefabs/hit_spark";
        data::CTplEffect::mDictData[kSparkId] = row;
        auto op = ResourceManager::LoadAsset<engine::ObjectTemplate>(row->path);
        for (int i = 0; i < 100 && !op->IsDone(); ++i) rt->step(kDt);
        spark = std::dynamic_pointer_cast<const engine::ObjectTemplate>(op->GetAsset());
        if (!spark) std::fprintf(stderr, "fx_effects: the hit_spark resource did not load\n");
    }
    // One frame: the world, then the clock's trail step.
    void frame() {
        rt->step(kDt);
        actor::TailProxy::updateProxy(kDt);
    }
};

// Spawns are spread evenly over the frames.
int spawnsIn(int frame) {
    return (frame + 1) * kEffects / kFrames - frame * kEffects / kFrames;
}

// Every effect spawned in one pass of 600 frames; returns the spawns that found their
// resource ready at once (all of them, once the pool is warm).
int pooledPass(Run& run) {
    int ready = 0;
    for (int f = 0; f < kFrames; ++f) {
        for (int i = spawnsIn(f); i > 0; --i) {
            fx::Effect* fx = fx::Effect::getEffect(kSparkId, kLife, 0, true, true, false);
            fx->transform().setPosition({static_cast<float>(f % 40), 0, static_cast<float>(i)});
            if (fx->isResReady()) ++ready;
        }
        run.frame();
    }
    return ready;
}

void BM_PooledHitEffects(benchmark::State& state) {
    Run run;
    if (!run.spark) {
        state.SkipWithError("the hit_spark resource did not load");
        return;
    }
    // Warm: one pass fills the pool, and the trails of its last sparks come home.
    pooledPass(run);
    for (int i = 0; i < 90; ++i) run.frame();
    std::uint64_t allocations = 0;
    int notReady = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::g_allocations.load();
        notReady += kEffects - pooledPass(run);
        allocations += bench::g_allocations.load() - before;
    }
    const double effects = static_cast<double>(state.iterations()) * kEffects;
    state.counters["ns_per_effect"] =
        benchmark::Counter(effects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_effect"] = static_cast<double>(allocations) / effects;
    state.counters["new_instances"] = notReady;
}

// The same work without the pool: each spark is a fresh copy of the template, destroyed when
// its life and its trail's time are over.
void BM_FreshHitEffects(benchmark::State& state) {
    Run run;
    if (!run.spark) {
        state.SkipWithError("the hit_spark resource did not load");
        return;
    }
    struct Live {
        engine::Ref<engine::Object> object;
        int endFrame;
    };
    std::vector<Live> live;
    const int span = static_cast<int>((kLife + kTrail) / kDt);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (int i = spawnsIn(f); i > 0; --i) {
                engine::Object& o = engine::instantiateTemplate(run.spark->root());
                o.transform().setPosition({static_cast<float>(f % 40), 0, static_cast<float>(i)});
                live.push_back({&o, f + span});
            }
            std::erase_if(live, [f](const Live& l) {
                if (l.endFrame > f) return false;
                engine::Object::destroy(l.object.get());
                return true;
            });
            run.frame();
        }
    }
    state.counters["ns_per_effect"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEffects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PooledHitEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshHitEffects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        reporter.ratio("2,000 pooled hit effects / the same made fresh each time",
                       "BM_PooledHitEffects", "BM_FreshHitEffects");
        std::printf("Goal: 0 allocations per effect once the pool is warm (allocs_per_effect).\n");
    });
}
