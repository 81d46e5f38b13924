// Path queries through the engine layer next to the same Detour calls made by hand, on one
// mesh of a few thousand polygons: a 160 x 160 field with a grid of pillars and a few long
// walls, built once. Both sides answer the same 256 start/end pairs, each query putting both
// ends on the mesh, searching the corridor and straightening it into corners. Prints the
// ratio (goal: at most 1.1x raw Detour).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "RawDetour.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace {

struct Field {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<engine::NavMesh> mesh;
    std::vector<std::pair<glm::vec3, glm::vec3>> queries;

    Field() {
        engine::NavMeshSource src;
        const float size = 160.0f;
        src.addTriangle({0, 0, 0}, {0, 0, size}, {size, 0, 0}, 0);
        src.addTriangle({size, 0, 0}, {0, 0, size}, {size, 0, size}, 0);
        for (float x = 4; x < size; x += 7) {
            for (float z = 4; z < size; z += 7) {
                const float s = 0.6f + static_cast<float>(static_cast<int>(x + z) % 3) * 0.4f;
                src.addBox({{x, 1, z}, glm::mat3(1.0f), {s, 1, s}});
            }
        }
        for (float z = 20; z < size; z += 35)
            src.addBox({{size * 0.45f, 1, z}, glm::mat3(1.0f), {size * 0.4f, 1, 0.3f}});
        mesh = engine::NavMesh::build(src, engine::NavMeshSettings{});
        engine::Random rnd(42);
        while (queries.size() < 256) {
            glm::vec3 a(rnd.range(1.0f, size - 1), 0, rnd.range(1.0f, size - 1));
            glm::vec3 b(rnd.range(1.0f, size - 1), 0, rnd.range(1.0f, size - 1));
            if (mesh->isWalkable(a) && mesh->isWalkable(b)) queries.emplace_back(a, b);
        }
    }
};

Field& field() {
    static Field f;
    return f;
}

void BM_EnginePath(benchmark::State& state) {
    Field& f = field();
    engine::NavMeshPath path;
    std::size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : f.queries) {
            f.mesh->calculatePath(a, b, -1, path);
            corners += path.corners.size();
        }
    }
    benchmark::DoNotOptimize(corners);
    state.counters["polygons"] = f.mesh->polygonCount();
    state.counters["corners_per_path"] =
        static_cast<double>(corners) / (static_cast<double>(state.iterations()) * f.queries.size());
    state.counters["ns_per_path"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * f.queries.size(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnginePath)->Unit(benchmark::kMicrosecond);

// What a careful caller of Detour writes: the same steps on the same query object.
void BM_RawDetourPath(benchmark::State& state) {
    Field& f = field();
    bench::RawDetour raw(*f.mesh);
    const float* ext = &raw.settings.pathEndExtents.x;
    std::size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : f.queries) {
            dtPolyRef startRef = 0, endRef = 0;
            float start[3], end[3];
            raw.query.findNearestPoly(&a.x, ext, &raw.filter, &startRef, start);
            raw.query.findNearestPoly(&b.x, ext, &raw.filter, &endRef, end);
            if (startRef == 0 || endRef == 0) continue;
            corners += static_cast<std::size_t>(raw.corners(startRef, start, endRef, end));
        }
    }
    benchmark::DoNotOptimize(corners);
    state.counters["ns_per_path"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * f.queries.size(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawDetourPath)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        bench::printRatioHeading();
        std::printf("mesh: %d polygons in %d tiles, %zu path queries per run\n",
                    field().mesh->polygonCount(), field().mesh->tileCount(),
                    field().queries.size());
        reporter.ratio("path query, engine layer / raw Detour (goal <= 1.10x)", "BM_EnginePath",
                       "BM_RawDetourPath");
    });
}
