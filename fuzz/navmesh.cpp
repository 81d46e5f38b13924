// A scene's navigation mesh as the content builder stores it. Whatever the bytes, reading them
// either refuses them or gives tiles that write back to the same bytes and that Detour either
// refuses or assembles into a mesh every query can walk.
#include "engine/NavMesh.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tiles = engine::NavMeshTiles::parse(std::span<const std::uint8_t>(data, size));
    if (!tiles) return 0;
    if (tiles->serialise() != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
    const engine::NavMeshSettings settings;
    const auto mesh = engine::NavMesh::assemble(*tiles, settings);
    if (!mesh) return 0;
    // Between the corners of the first and the last tile, and their middles.
    const auto& first = tiles->tiles.front();
    const auto& last = tiles->tiles.back();
    const glm::vec3 points[] = {first.bmin,
                                first.bmax,
                                last.bmin,
                                last.bmax,
                                (first.bmin + first.bmax) * 0.5f,
                                (last.bmin + last.bmax) * 0.5f};
    engine::NavMeshPath path;
    for (const glm::vec3& from : points) {
        engine::NavMeshHit hit;
        if (mesh->samplePosition(from, hit, 2.0f)) mesh->calculatePath(points[5], hit, -1, path);
        for (const glm::vec3& to : points) {
            mesh->calculatePath(from, to, -1, path);
            mesh->raycast(from, to, hit);
            (void)mesh->isWalkable(to);
        }
    }
    return 0;
}
