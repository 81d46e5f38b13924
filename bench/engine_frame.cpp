// The frame loop's cost per behaviour: 10,000 behaviours stepped for 1,000 frames, next to a
// plain loop over as many objects making the same virtual calls in the same order; once with
// behaviours that only update, once with behaviours that also have a late update and a GUI
// pass. Prints the cost per behaviour-update and the ratios after the table, next to the goal.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "engine/Runtime.h"

namespace {

constexpr int kBehaviours = 10'000;
constexpr int kFrames = 1'000;
constexpr int kPerObject = 4;

// The work each call does: a little arithmetic the compiler cannot drop.
struct Work {
    std::uint64_t n = 0;
    void add(std::uint64_t v) { n = n * 31 + v; }
};

// A behaviour with only an update, as most are.
class Ticking : public engine::Behaviour {
public:
    explicit Ticking(std::uint64_t seed) : seed_(seed) {}
    std::uint64_t sum() const { return w_.n; }

protected:
    void onUpdate() override { w_.add(seed_); }

private:
    Work w_;
    std::uint64_t seed_;
};

// One with every per-frame callback.
class TickingAll : public engine::Behaviour {
public:
    explicit TickingAll(std::uint64_t seed) : seed_(seed) {}
    std::uint64_t sum() const { return w_.n; }

protected:
    void onUpdate() override { w_.add(seed_); }
    void onLateUpdate() override { w_.add(1); }
    void onGui() override { w_.add(2); }

private:
    Work w_;
    std::uint64_t seed_;
};

// The reference: the same calls through a base pointer, heap objects in attach order. The
// overrides are kept out of line so that each call really happens, as it does for
// behaviours, instead of being folded into the loop.
class PlainBase {
public:
    virtual ~PlainBase() = default;
    virtual void update() = 0;
    virtual void lateUpdate() = 0;
    virtual void gui() = 0;
};

class PlainTicking : public PlainBase {
public:
    explicit PlainTicking(std::uint64_t seed) : seed_(seed) {}
    [[gnu::noinline]] void update() override { w_.add(seed_); }
    [[gnu::noinline]] void lateUpdate() override { w_.add(1); }
    [[gnu::noinline]] void gui() override { w_.add(2); }
    std::uint64_t sum() const { return w_.n; }

private:
    Work w_;
    std::uint64_t seed_;
};

template <class B>
void worldFrames(benchmark::State& state) {
    engine::Runtime rt(std::make_unique<engine::ManualClock>());
    std::vector<B*> all;
    for (int i = 0; i < kBehaviours; ++i) {
        // Not "o" + std::to_string(i): GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
        if (i % kPerObject == 0) rt.world().createObject(fmt::format("o{}", i));
        engine::Object& o = *rt.world().roots().back();
        all.push_back(&o.addBehaviour<B>(static_cast<std::uint64_t>(i)));
    }
    rt.step(1.0 / 60);  // every behaviour started
    const std::uint64_t allocationsBefore = bench::g_allocations.load();
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) rt.step(1.0 / 60);
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - allocationsBefore) / frames;
    std::uint64_t check = 0;
    for (B* t : all) check += t->sum();
    benchmark::DoNotOptimize(check);
    state.counters["ns_per_update"] = benchmark::Counter(
        frames * kBehaviours, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void plainLoop(benchmark::State& state, bool everyCallback) {
    std::vector<std::unique_ptr<PlainTicking>> owned;
    std::vector<PlainBase*> list;
    for (int i = 0; i < kBehaviours; ++i) {
        owned.push_back(std::make_unique<PlainTicking>(static_cast<std::uint64_t>(i)));
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (PlainBase* b : list) b->update();
            if (everyCallback) {
                for (PlainBase* b : list) b->lateUpdate();
                for (PlainBase* b : list) b->gui();
            }
            benchmark::ClobberMemory();
        }
    }
    std::uint64_t check = 0;
    for (const auto& t : owned) check += t->sum();
    benchmark::DoNotOptimize(check);
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames * kBehaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WorldFrames(benchmark::State& state) {
    worldFrames<Ticking>(state);
}
void BM_PlainVirtualLoop(benchmark::State& state) {
    plainLoop(state, false);
}
void BM_WorldFramesEveryCallback(benchmark::State& state) {
    worldFrames<TickingAll>(state);
}
void BM_PlainVirtualLoopEveryCallback(benchmark::State& state) {
    plainLoop(state, true);
}
BENCHMARK(BM_WorldFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldFramesEveryCallback)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainVirtualLoopEveryCallback)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        auto& t = reporter.times;
        // Real times are in ns per 1,000 frames of 10,000 behaviours.
        auto perUpdate = [&](const char* name) {
            return t[name] / (static_cast<double>(kFrames) * kBehaviours);
        };
        auto line = [&](const char* what, const char* world, const char* plain) {
            if (!reporter.has(world) || !reporter.has(plain)) return;
            std::printf("  %-34s %7.2f ns   plain loop %7.2f ns\n", what, perUpdate(world),
                        perUpdate(plain));
            bench::printRatio("    frame loop / plain loop", perUpdate(world) / perUpdate(plain),
                              1.5);
        };
        std::printf(
            "\n%d behaviours, %d frames; cost per behaviour-update, frame loop next to a "
            "plain loop of the same virtual calls:\n",
            kBehaviours, kFrames);
        line("update only", "BM_WorldFrames", "BM_PlainVirtualLoop");
        line("update, late update and GUI pass", "BM_WorldFramesEveryCallback",
             "BM_PlainVirtualLoopEveryCallback");
    });
}
