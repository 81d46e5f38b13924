// Actors walking the sample town along navigation-mesh paths, through their real movement
// controllers and character bodies, and the path query next to raw Detour.
//
// - 300 monsters on the town's mesh (loaded from the built application packages, which builds
//   the mesh) are each sent to a walkable point with goToPosition, and to the next one when
//   they arrive, for 600 frames at 30 frames a second. The first orders are spread over the
//   first second, as actors arrive in view over frames. Prints the cost per actor-frame and
//   the worst frame's path work (the processor time of that frame's goToPosition calls;
//   goal: at most 2 ms).
//   The reference is the same 300 bodies moved by hand once a frame: the collide-and-slide
//   the controllers cannot do without.
// - The project's path query (PathFindingHelper::seekPath: the end put on the mesh within 7,
//   the corners to it) next to the same steps written against Detour, on the same mesh and
//   the same 256 pairs of points (goal: at most 1.1x raw Detour).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "ProjectorShadows.h"
#include "RawDetour.h"
#include "SampleContentRun.h"
#include "actor/Actor.h"
#include "actor/ActorModule.h"
#include "actor/ActorVo.h"
#include "actor/QVActorFactory.h"
#include "control/ActorCtrl.h"
#include "control/ControlModule.h"
#include "control/PathFindingHelper.h"
#include "data/CDataMgr.h"
#include "engine/CharacterController.h"
#include "engine/Layers.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "res/ResourceManager.h"

namespace {

constexpr int kActors = 300;
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 30;
constexpr int kQueries = 256;

// The calling thread's processor time in milliseconds: the path work of a frame, without the
// time the machine spent on other programs meanwhile.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The worst frame's path work over every run of the walking benchmark, milliseconds.
double g_worstPathMs = -1;

// The town loaded as a level, with its navigation mesh, and points to walk between.
struct Town {
    bench::SampleContentRun content{"movement", GC_CONTENT_PACKAGES};
    engine::Runtime* rt = &content.runtime();
    std::vector<glm::vec3> points;  // walkable points of the town
    std::vector<std::pair<glm::vec3, glm::vec3>> queries;
    bool ok = false;

    Town() {
        actor::ActorModule::install();
        control::ControlModule::install();
        fx::ShadowHelper::Implemenet(std::make_shared<bench::ProjectorShadows>());
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        frames([&] { return manifest->IsDone(); });
        auto level = ResourceManager::LoadLevel("Scene/Levels/Town", false, [](float) {});
        if (!level || !frames([&] { return level->IsDone(); })) return;
        if (!engine::Navigation::mesh()) return;
        engine::Random random(42);
        while (points.size() < 4 * kActors) {
            const glm::vec3 p(random.range(1.0f, 127.0f), 0.5f, random.range(1.0f, 127.0f));
            engine::NavMeshHit hit;
            if (engine::Navigation::samplePosition(p, hit, 0.6f)) points.push_back(hit.position);
        }
        for (int i = 0; i < kQueries; ++i)
            queries.emplace_back(points[static_cast<std::size_t>(i)],
                                 points[static_cast<std::size_t>(i + kQueries)]);
        ok = true;
    }
    template <class Done>
    bool frames(Done done) {
        for (int i = 0; i < 300 && !done(); ++i) rt->step(kDt);
        return done();
    }
};

Town& town() {
    static Town t;
    return t;
}

std::shared_ptr<actor::ActorVo> monsterRecord(int i) {
    auto vo = std::make_shared<actor::ActorVo>();
    vo->type = actor::ActorVo::TYPE_MONSTER;
    vo->speed = 5000;
    vo->obj_id = 1000 + i;
    vo->hp = vo->hp_max = 100;
    return vo;
}

void BM_ActorsAlongPathsInTheTown(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    double worstPathMs = 0;
    std::size_t seeks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<actor::Actor*> actors;
        for (int i = 0; i < kActors; ++i) {
            actor::Actor* a = actor::QVActorFactory::instMonster(monsterRecord(i), nullptr);
            a->transform().setPosition(t.points[static_cast<std::size_t>(i)]);
            a->ActCtrl->isSeekPath = true;
            actors.push_back(a);
        }
        std::vector<std::size_t> next(kActors);
        for (int i = 0; i < kActors; ++i) next[static_cast<std::size_t>(i)] = kActors + i;
        t.rt->step(kDt);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            const double pathStart = threadMs();
            for (int i = 0; i < kActors; ++i) {
                auto& c =
                    static_cast<control::ActorCtrl&>(*actors[static_cast<std::size_t>(i)]->ActCtrl);
                if (c.isPathMove || f < i % 30) continue;
                std::size_t& n = next[static_cast<std::size_t>(i)];
                c.goToPosition(t.points[n % t.points.size()]);
                n += 7;
                ++seeks;
            }
            worstPathMs = std::max(worstPathMs, threadMs() - pathStart);
            t.rt->step(kDt);
        }
        state.PauseTiming();
        for (actor::Actor* a : actors) engine::Object::destroy(&a->object());
        t.rt->step(kDt);
        state.ResumeTiming();
    }
    const double actorFrames = static_cast<double>(state.iterations()) * kActors * kFrames;
    state.counters["ns_per_actor_frame"] =
        benchmark::Counter(actorFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["worst_frame_path_ms"] = worstPathMs;
    g_worstPathMs = std::max(g_worstPathMs, worstPathMs);
    state.counters["seeks_per_frame"] =
        static_cast<double>(seeks) / (static_cast<double>(state.iterations()) * kFrames);
}
BENCHMARK(BM_ActorsAlongPathsInTheTown)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same bodies, each moved once a frame by its velocity and gravity, and
// turned round at the town's edges.
void BM_BodiesMovedByHand(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::CharacterController*> bodies;
        std::vector<glm::vec3> velocity;
        engine::Random random(7);
        for (int i = 0; i < kActors; ++i) {
            engine::Object& o = engine::Object::create("body");
            o.setLayer(engine::Layers::shared().nameToLayer("Role"));
            o.transform().setPosition(t.points[static_cast<std::size_t>(i)]);
            auto& body = o.addBehaviour<engine::CharacterController>();
            body.radius = 0.27f;
            body.height = 1.4f;
            body.center = {0, 0.76f, 0};
            body.stepOffset = 0.1f;
            body.slopeLimit = 50;
            body.skinWidth = 0.05f;
            bodies.push_back(&body);
            const float a = random.range(0.0f, 6.2831853f);
            velocity.emplace_back(5 * std::sin(a), 0, 5 * std::cos(a));
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                const glm::vec3 p = bodies[i]->transform().position();
                if (p.x < 2 || p.x > 126) velocity[i].x = -velocity[i].x;
                if (p.z < 2 || p.z > 126) velocity[i].z = -velocity[i].z;
                bodies[i]->Move(velocity[i] * kDt + glm::vec3(0, -20 * kDt, 0));
            }
            t.rt->step(kDt);
        }
        state.PauseTiming();
        for (auto* b : bodies) engine::Object::destroy(&b->object());
        t.rt->step(kDt);
        state.ResumeTiming();
    }
    const double actorFrames = static_cast<double>(state.iterations()) * kActors * kFrames;
    state.counters["ns_per_actor_frame"] =
        benchmark::Counter(actorFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BodiesMovedByHand)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SeekPath(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    std::vector<glm::vec3> corners;
    std::size_t total = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : t.queries) {
            control::PathFindingHelper::seekPath(a, b, corners);
            total += corners.size();
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["corners_per_path"] =
        static_cast<double>(total) / (static_cast<double>(state.iterations()) * kQueries);
    state.counters["ns_per_path"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kQueries,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SeekPath)->Unit(benchmark::kMicrosecond);

// What a careful caller of Detour writes for the same answer: the end put on the mesh within
// 7 (a box search, then the distance checked), the start put on it, the corridor searched and
// straightened into corners.
void BM_RawDetourSeek(benchmark::State& state) {
    Town& t = town();
    if (!t.ok) {
        state.SkipWithError("the town did not load from the built packages");
        return;
    }
    bench::RawDetour raw(*engine::Navigation::mesh());
    const float reach[3] = {7, 7, 7};
    std::size_t total = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : t.queries) {
            dtPolyRef endRef = 0, startRef = 0;
            float end[3], start[3];
            raw.query.findNearestPoly(&b.x, reach, &raw.filter, &endRef, end);
            if (endRef == 0 || glm::distance(glm::vec3(end[0], end[1], end[2]), b) > 7) continue;
            raw.query.findNearestPoly(&a.x, &raw.settings.pathEndExtents.x, &raw.filter, &startRef,
                                      start);
            if (startRef == 0) continue;
            total += static_cast<std::size_t>(raw.corners(startRef, start, endRef, end));
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["ns_per_path"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kQueries,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawDetourSeek)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        if (town().ok) {
            const auto mesh = engine::Navigation::mesh();
            std::printf("town mesh: %d polygons in %d tiles; %d actors, %d frames\n",
                        mesh->polygonCount(), mesh->tileCount(), kActors, kFrames);
        }
        reporter.ratio("300 actors on paths / the same bodies moved by hand",
                       "BM_ActorsAlongPathsInTheTown/iterations:3",
                       "BM_BodiesMovedByHand/iterations:3");
        reporter.ratio("seekPath / raw Detour on the same points (goal <= 1.10x)", "BM_SeekPath",
                       "BM_RawDetourSeek");
        if (g_worstPathMs >= 0)
            std::printf("%-62s %8.3f ms\n", "worst frame's path work (goal <= 2 ms)",
                        g_worstPathMs);
    });
}
