// The combat mesh's frame: 300 hit-point bars and 500 number glyphs that move every frame,
// rebuilt into the two meshes, next to a memcpy of the bytes the meshes receive. Once warm a
// frame allocates nothing and the buffers stop growing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "combat/CombatSpriteUtils.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

using combat::CombatSprite;
using combat::CombatSpriteUtils;

// The ratio's label in main spells out 300 bars and 500 glyphs as text, so a change to either
// count has to be made there too.
constexpr int kBars = 300;
constexpr int kGlyphs = 500;

// Builds the whole sprite population once, so that a timed frame is only a move and a rebuild. The
// constructor body reaches the object and renderer calls without passing a runtime, so the runtime
// is made in the initializer list, ahead of them.
struct Scene {
    Scene() : runtime(std::make_unique<engine::ManualClock>()) {
        engine::Log::setConsoleEnabled(false);
        engine::Object& camera = engine::Object::create("Main Camera");
        camera.setTag("MainCamera");
        camera.addBehaviour<engine::Camera>();
        // Glyph cell i starts at x = 8 * i, so the eleventh spans 80 to 88 of the 256 wide atlas,
        // and the bar's cell lies below the row at y = 64. The sprites added later ask for their
        // cells by these names.
        std::vector<engine::AtlasSprite> cells;
        for (uint32_t i = 0; i < 11; ++i)
            cells.push_back({"number_" + std::to_string(i), 8 * i, 0, 8, 24});
        cells.push_back({"bb_bg", 0, 64, 64, 16});
        renderer = CombatSpriteUtils::Instance();
        renderer->initUIAtlas(std::make_shared<engine::Atlas>("CombatAtlas", 256, 256, cells));
        for (int i = 0; i < kBars; ++i) {
            CombatSprite* bar =
                renderer->addSprite("bb_bg", {i * 0.01f, 0, 0}, {0.22f, 0.03f},
                                    glm::vec4(0, 0, 0, 1), CombatSprite::SLICE_MODE, false);
            bar->horizontalOffset = 0.5f;
            records.push_back(bar);
        }
        // The modulus has to match the number of glyph cells above: glyph 499 takes number_4.
        for (int i = 0; i < kGlyphs; ++i)
            records.push_back(renderer->addSprite("number_" + std::to_string(i % 11),
                                                  {0, i * 0.01f, 0}, {1, 1}, glm::vec4(1),
                                                  CombatSprite::NORMAL_MODE, true));
    }
    // What the owners do between frames: move, fill and fade.
    void move(int frame) {
        // The shift runs from 0 to 0.099 and starts over every 100 frames. Positions add it up,
        // while offset and alpha are set afresh: frame 42 gives an offset of 0.542 and an alpha of
        // 0.958, whatever came before.
        const float shift = 0.001f * static_cast<float>(frame % 100);
        for (CombatSprite* sp : records) {
            sp->pos.x += shift;
            sp->horizontalOffset = 0.5f + shift;
            sp->color.a = 1 - shift;
        }
    }
    // Counts the elements in use, not the capacity, so it is only meaningful after a rebuild. With
    // every array filled, a vertex costs 12 + 8 + 8 + 16 = 44 bytes in the number mesh and 36 in
    // the bar mesh, which adds no second uv set.
    std::size_t meshBytes() const {
        const engine::Mesh& n = *renderer->mesh();
        const engine::Mesh& b = *renderer->barMesh();
        return n.vertices.size() * sizeof(glm::vec3) + n.uv.size() * sizeof(glm::vec2) +
               n.uv2.size() * sizeof(glm::vec2) + n.colors.size() * sizeof(glm::vec4) +
               n.triangles().size() * 4 + b.vertices.size() * sizeof(glm::vec3) +
               b.uv.size() * sizeof(glm::vec2) + b.colors.size() * sizeof(glm::vec4) +
               b.triangles().size() * 4;
    }

    engine::Runtime runtime;
    CombatSpriteUtils* renderer = nullptr;
    // Borrowed pointers from addSprite, bars first and then glyphs; nothing here deletes them.
    std::vector<CombatSprite*> records;
};

void BM_CombatMeshRebuild(benchmark::State& state) {
    Scene scene;
    for (int warm = 0; warm < 3; ++warm) {
        scene.move(warm);
        scene.renderer->rebuild();
    }
    // Capacities and the allocation count are read after the warm-up, so the buffers' first growth
    // is not charged to the timed frames.
    const std::size_t vertices = scene.renderer->vertexCapacity();
    const std::size_t barVertices = scene.renderer->barVertexCapacity();
    const std::uint64_t before = bench::g_allocations.load();
    int frame = 0;
    for (auto _ : state) {
        scene.move(++frame);
        scene.renderer->rebuild();
        benchmark::DoNotOptimize(scene.renderer->mesh()->vertices.data());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocations.load() - before) / frames;
    // One flag for both meshes, comparing the capacities before and after the loop.
    state.counters["buffers_grew"] = scene.renderer->vertexCapacity() != vertices ||
                                             scene.renderer->barVertexCapacity() != barVertices
                                         ? 1
                                         : 0;
    state.counters["glyph_vertex_capacity"] = static_cast<double>(vertices);
    state.counters["bar_vertex_capacity"] = static_cast<double>(barVertices);
    state.counters["mesh_bytes"] = static_cast<double>(scene.meshBytes());
}
BENCHMARK(BM_CombatMeshRebuild)->Unit(benchmark::kMicrosecond);

// The reference: copying as many bytes as the two meshes receive.
void BM_MeshBytesMemcpy(benchmark::State& state) {
    std::size_t bytes = 0;
    {
        // The scene lives only in this block and is gone before the copying is timed; just the
        // byte count outlasts it.
        Scene scene;
        scene.renderer->rebuild();
        bytes = scene.meshBytes();
    }
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        // Together these two make the copied bytes count as observed, or the compiler could drop
        // the repeated memcpy.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MeshBytesMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& r) {
        bench::printRatioHeading();
        r.ratio("combat mesh rebuild (300 bars, 500 glyphs) over memcpy of its bytes",
                "BM_CombatMeshRebuild", "BM_MeshBytesMemcpy");
        // The goals are printed as fixed text; the measured values are the counters
        // allocs_per_frame and buffers_grew.
        std::printf("%-62s %8s\n", "goal: allocations per frame once warm", "0");
        std::printf("%-62s %8s\n", "goal: buffers grow once warm", "never");
    });
}
