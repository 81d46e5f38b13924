// One frame of trigger and ray work for 500 moving bodies on a 200 x 200 height-grid ground
// with 120 trigger areas and 60 walls: every body moves a step along its own circle, the
// trigger step pairs the bodies with the areas they touch and calls the listeners, and every
// body casts its ground ray (the downward ray from 300 above that puts actors on the
// ground). Prints the cost per body per frame, the allocations per frame once warm, and the
// trigger step next to testing every body against every area with the same shape tests.
// A second pair of lines moves the bodies with their controllers instead (collide and slide
// on the ground), for scale. The controller moves and the ground rays also run testing
// every collider, beside the same through the query index.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace {

constexpr int kBodies = 500;
constexpr int kAreas = 120;
constexpr int kWalls = 60;
constexpr float kSize = 200.0f;

struct Counter : engine::Behaviour, engine::TriggerListener {
    std::uint64_t calls = 0;
    void onTriggerEnter(engine::Collider&) override { ++calls; }
    void onTriggerStay(engine::Collider&) override { ++calls; }
    void onTriggerExit(engine::Collider&) override { ++calls; }
};

struct World {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::vector<engine::CharacterController*> bodies;
    std::vector<engine::BoxCollider*> areas;
    std::vector<glm::vec3> centres;
    std::vector<float> phases;
    std::int32_t sceneMask = 0;
    int frame = 0;

    World() {
        engine::Layers& layers = engine::Layers::shared();
        sceneMask = layers.getMask({"Scene"});
        engine::Object& g = engine::Object::create("ground");
        g.setLayer(layers.nameToLayer("Scene"));
        const int n = 101;
        std::vector<float> heights;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                heights.push_back(0.3f * std::sin(x * 0.3f) * std::cos(z * 0.2f));
        g.addBehaviour<engine::GroundGeometry>().setHeightGrid(n, n, kSize / (n - 1), heights);
        engine::Random rnd(7);
        for (int i = 0; i < kWalls; ++i) {
            engine::Object& w = engine::Object::create("wall");
            w.setLayer(layers.nameToLayer("Wall"));
            w.transform().setPosition({rnd.range(0.0f, kSize), 1, rnd.range(0.0f, kSize)});
            w.addBehaviour<engine::BoxCollider>().size = {rnd.range(2.0f, 10.0f), 2, 0.3f};
        }
        for (int i = 0; i < kAreas; ++i) {
            engine::Object& a = engine::Object::create("area");
            a.setLayer(layers.nameToLayer("Trigger"));
            a.transform().setPosition({rnd.range(0.0f, kSize), 1, rnd.range(0.0f, kSize)});
            a.transform().setEulerAngles({0, rnd.range(0.0f, 90.0f), 0});
            auto& b = a.addBehaviour<engine::BoxCollider>();
            b.size = {rnd.range(2.0f, 12.0f), 3, rnd.range(2.0f, 12.0f)};
            b.isTrigger = true;
            a.addBehaviour<Counter>();
            areas.push_back(&b);
        }
        for (int i = 0; i < kBodies; ++i) {
            engine::Object& o = engine::Object::create("body");
            o.setLayer(layers.nameToLayer("Hero"));
            auto& c = o.addBehaviour<engine::CharacterController>();
            c.radius = 0.27f;
            c.height = 1.4f;
            c.center = {0, 0.76f, 0};
            c.stepOffset = 0.1f;
            c.slopeLimit = 50.0f;
            c.skinWidth = 0.05f;
            o.addBehaviour<Counter>();
            bodies.push_back(&c);
            centres.emplace_back(rnd.range(10.0f, kSize - 10), 0, rnd.range(10.0f, kSize - 10));
            phases.push_back(rnd.range(0.0f, 6.28f));
        }
    }

    // Where body i walks to in frame f: round a circle of 6 units, 4 units a second at 30 fps.
    glm::vec3 target(std::size_t i, int f) const {
        const float a = phases[i] + f * (4.0f / 30.0f / 6.0f);
        return centres[i] + glm::vec3(std::cos(a), 0, std::sin(a)) * 6.0f;
    }

    float groundRays() {
        float sum = 0;
        engine::RaycastHit hit;
        for (engine::CharacterController* c : bodies) {
            const glm::vec3 p = c->transform().position();
            if (engine::Physics::raycast(p + glm::vec3(0, 300, 0), {0, -1, 0}, hit, 350, sceneMask))
                sum += hit.point.y;
        }
        return sum;
    }
};

World& world() {
    static World w;
    return w;
}

void report(benchmark::State& state, std::uint64_t allocationsBefore) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - allocationsBefore) / frames;
    state.counters["ns_per_body"] = benchmark::Counter(
        frames * kBodies, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Bodies placed on their circles, the trigger step, the ground rays.
void BM_TriggerAndRayFrame(benchmark::State& state) {
    World& w = world();
    for (int warm = 0; warm < 3; ++warm) {
        for (std::size_t i = 0; i < w.bodies.size(); ++i)
            w.bodies[i]->teleport(w.target(i, w.frame));
        engine::Physics::simulate();
        w.groundRays();
        ++w.frame;
    }
    const std::uint64_t before = bench::g_allocations.load();
    float sum = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.bodies.size(); ++i)
            w.bodies[i]->teleport(w.target(i, w.frame));
        engine::Physics::simulate();
        sum += w.groundRays();
        ++w.frame;
    }
    benchmark::DoNotOptimize(sum);
    report(state, before);
}
BENCHMARK(BM_TriggerAndRayFrame)->Unit(benchmark::kMicrosecond);

// The trigger step alone, and every body against every area with the same shape tests.
void BM_TriggerStep(benchmark::State& state) {
    World& w = world();
    auto calls = [&w] {
        std::uint64_t n = 0;
        for (engine::BoxCollider* a : w.areas) n += a->object().getBehaviour<Counter>()->calls;
        return n;
    };
    const std::uint64_t callsBefore = calls();
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.bodies.size(); ++i)
            w.bodies[i]->teleport(w.target(i, w.frame));
        engine::Physics::simulate();
        ++w.frame;
    }
    report(state, before);
    state.counters["area_calls_per_frame"] =
        static_cast<double>(calls() - callsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);

void BM_EveryBodyAgainstEveryArea(benchmark::State& state) {
    World& w = world();
    std::size_t touching = 0;
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.bodies.size(); ++i)
            w.bodies[i]->teleport(w.target(i, w.frame));
        for (engine::CharacterController* c : w.bodies) {
            const engine::shapes::Capsule cap = c->worldShape().capsule;
            for (engine::BoxCollider* a : w.areas)
                touching += engine::shapes::overlaps(cap, a->worldShape().box);
        }
        ++w.frame;
    }
    benchmark::DoNotOptimize(touching);
    report(state, before);
}
BENCHMARK(BM_EveryBodyAgainstEveryArea)->Unit(benchmark::kMicrosecond);

// The ground rays alone, through the query index and testing every collider.
void groundRays(benchmark::State& state, bool index) {
    World& w = world();
    engine::PhysicsScene::current().broadPhase = index;
    const std::uint64_t before = bench::g_allocations.load();
    float sum = 0;
    for (auto _ : state) sum += w.groundRays();
    engine::PhysicsScene::current().broadPhase = true;
    benchmark::DoNotOptimize(sum);
    report(state, before);
}
void BM_GroundRays(benchmark::State& state) {
    groundRays(state, true);
}
BENCHMARK(BM_GroundRays)->Unit(benchmark::kMicrosecond);
void BM_GroundRaysEveryCollider(benchmark::State& state) {
    groundRays(state, false);
}
BENCHMARK(BM_GroundRaysEveryCollider)->Unit(benchmark::kMicrosecond);

// The bodies walking their circles with their controllers (with the constant fall), through
// the query index and testing every collider.
void controllerMoves(benchmark::State& state, bool index) {
    World& w = world();
    engine::PhysicsScene::current().broadPhase = index;
    for (std::size_t i = 0; i < w.bodies.size(); ++i) w.bodies[i]->teleport(w.target(i, w.frame));
    for (int warm = 0; warm < 3; ++warm) {
        for (engine::CharacterController* c : w.bodies) c->Move({0, -20.0f / 30, 0});
    }
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) {
        ++w.frame;
        for (std::size_t i = 0; i < w.bodies.size(); ++i) {
            engine::CharacterController* c = w.bodies[i];
            glm::vec3 step = w.target(i, w.frame) - c->transform().position();
            step.y = -20.0f / 30;
            c->Move(step);
        }
    }
    engine::PhysicsScene::current().broadPhase = true;
    report(state, before);
}
void BM_ControllerMoves(benchmark::State& state) {
    controllerMoves(state, true);
}
BENCHMARK(BM_ControllerMoves)->Unit(benchmark::kMicrosecond);
void BM_ControllerMovesEveryCollider(benchmark::State& state) {
    controllerMoves(state, false);
}
BENCHMARK(BM_ControllerMovesEveryCollider)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        if (reporter.has("BM_TriggerAndRayFrame"))
            std::printf("%-62s %8.0f ns\n", "trigger and ray frame, per body",
                        reporter.times["BM_TriggerAndRayFrame"] / kBodies);
        if (reporter.has("BM_ControllerMoves"))
            std::printf("%-62s %8.0f ns\n", "controller move, per body",
                        reporter.times["BM_ControllerMoves"] / kBodies);
        reporter.ratio("trigger step / every body against every area", "BM_TriggerStep",
                       "BM_EveryBodyAgainstEveryArea");
        reporter.ratio("controller moves, index / every collider tested", "BM_ControllerMoves",
                       "BM_ControllerMovesEveryCollider");
        reporter.ratio("ground rays, index / every collider tested", "BM_GroundRays",
                       "BM_GroundRaysEveryCollider");
    });
}
