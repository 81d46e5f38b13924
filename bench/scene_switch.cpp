// The road's switch into the forest map, frame by frame: the town loaded from the built
// sample packages as the map the hero stands in, then the forest loaded in its place the way
// the scene proxy loads a map (ResourceManager::LoadLevel, whose operation the frames drive),
// with frames of 1/60 s paced in real time, as the client's frame loop paces them, until the
// load is done. The load is started inside a frame, as the client starts it, so that frame
// counts what starting it costs.
//
// Prints the longest frame of the switch against the 16.7 ms of a frame (the goal: no frame
// of the switch is longer), the frames the switch took and the time of all of them, the
// median over the runs. The navigation mesh of the forest is made while the switch runs (read
// from the mesh the content builder stored with the scene), so what making it costs shows in
// the longest frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "ProjectorShadows.h"
#include "SampleContentRun.h"
#include "actor/ActorModule.h"
#include "combat/CombatModule.h"
#include "control/ControlModule.h"
#include "engine/NavMesh.h"
#include "engine/Runtime.h"
#include "fx/FxModule.h"
#include "fx/ShadowHelper.h"
#include "res/ResourceManager.h"
#include "scene/SceneModule.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kMostFrames = 600;  // ten seconds

struct Switch {
    double longestMs = 0;
    double totalMs = 0;
    int frames = 0;
    bool ok = false;
};

// A run with the client's modules installed and its resources initialised, standing in the
// town.
class Road {
public:
    Road() : run_("scene-switch", GC_CONTENT_PACKAGES) {
        actor::ActorModule::install();
        scene::SceneModule::install();
        combat::CombatModule::install();
        control::ControlModule::install();
        fx::FxModule::install();
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        ok_ = frames([&] { return manifest->IsDone(); }) && load("Scene/Levels/Town");
    }
    bool ok() const { return ok_; }

    // Switches into the level, timing each frame from the one that starts the load to the
    // one after which it is done.
    Switch switchTo(const char* level) {
        using Clock = std::chrono::steady_clock;
        Switch s;
        std::shared_ptr<AssetBundleLoadOperation> op;
        auto start = Clock::now();
        for (int i = 0; i < kMostFrames; ++i) {
            if (i == 0) op = ResourceManager::LoadLevel(level, false, [](float) {});
            if (!op) return s;
            run_.runtime().step(kFrame);
            const auto end = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(end - start).count();
            s.longestMs = std::max(s.longestMs, ms);
            s.totalMs += ms;
            ++s.frames;
            if (op->IsDone()) break;
            start = paced(start, end);
        }
        s.ok = op->IsDone() && engine::Navigation::mesh() != nullptr;
        return s;
    }

private:
    // Where the next frame starts: a frame's period after the one before, or at once when
    // this one took longer.
    static std::chrono::steady_clock::time_point paced(std::chrono::steady_clock::time_point start,
                                                       std::chrono::steady_clock::time_point end) {
        const auto next = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(kFrame));
        if (next <= end) return end;
        std::this_thread::sleep_until(next);
        return std::chrono::steady_clock::now();
    }
    template <class Done>
    bool frames(Done done) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMostFrames && !done(); ++i) {
            run_.runtime().step(kFrame);
            start = paced(start, std::chrono::steady_clock::now());
        }
        return done();
    }
    bool load(const char* level) {
        auto op = ResourceManager::LoadLevel(level, false, [](float) {});
        return op && frames([&] { return op->IsDone(); });
    }

    bench::SampleContentRun run_;
    bool ok_ = false;
};

std::vector<Switch>& switches() {
    static std::vector<Switch> all;
    return all;
}

void BM_SwitchIntoTheForest(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Road road;
        if (!road.ok()) {
            state.SkipWithError("the town did not load");
            return;
        }
        state.ResumeTiming();
        const Switch s = road.switchTo("Scene/Levels/Forest");
        state.PauseTiming();
        if (!s.ok) {
            state.SkipWithError("the forest did not load");
            return;
        }
        switches().push_back(s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchIntoTheForest)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter&) {
        std::vector<Switch>& all = switches();
        if (all.empty()) return;
        auto median = [&](auto field) {
            std::vector<double> v;
            for (const Switch& s : all) v.push_back(field(s));
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2),
                             v.end());
            return v[v.size() / 2];
        };
        const double longest = median([](const Switch& s) { return s.longestMs; });
        std::printf("\nThe switch into the forest, the median of %zu switches:\n", all.size());
        std::printf("  frames of the switch:          %8.0f\n",
                    median([](const Switch& s) { return double(s.frames); }));
        std::printf("  time of all its frames:        %8.2f ms\n",
                    median([](const Switch& s) { return s.totalMs; }));
        std::printf("  longest frame:                 %8.2f ms\n", longest);
        bench::printRatio("longest frame of the switch / a frame of 16.7 ms", longest / kBudgetMs,
                          1.0);
    });
}
