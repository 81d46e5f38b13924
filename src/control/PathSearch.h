#pragma once

// The search loops that PathFindingHelper and PathFindingUtils share; each class keeps its
// own retry counter and path object. Internal to the control folder.

#include <glm/vec3.hpp>
#include <vector>

#include "control/PathFindingHelper.h"
#include "engine/NavMesh.h"
#include "engine/PerRun.h"

namespace control::pathsearch {

constexpr float kOnMesh = PathFindingHelper::ON_MESH_DISTANCE;
constexpr int kMaxFind = PathFindingHelper::MAX_FIND_COUNT;

// The class-wide state of one path-finding class: its reusable path and its retry counter.
template <class Owner>
struct State {
    engine::NavMeshPath navMeshPath;
    int findCount = 0;
};
template <class Owner>
State<Owner>& state() {
    return engine::perRun<State<Owner>>();
}

// The first candidate that lies on the mesh, from `next(findCount)` drawn up to kMaxFind
// times; `fallback` when none does. The counter is 0 again on return.
template <class Next>
glm::vec3 firstOnMesh(int& findCount, Next&& next, glm::vec3 fallback) {
    glm::vec3 found = fallback;
    for (findCount = 0; findCount < kMaxFind; ++findCount) {
        const glm::vec3 candidate = next();
        if (engine::Navigation::isWalkable(candidate, -1, kOnMesh)) {
            found = candidate;
            break;
        }
    }
    findCount = 0;
    return found;
}

// The ground point under point + dir, the offset halved while it is off the mesh; after
// kMaxFind halvings, the point itself.
template <class Ground>
glm::vec3 dirAround(int& findCount, glm::vec3 point, glm::vec3 dir, Ground&& ground) {
    glm::vec3 offset = dir * 2.0f;
    return firstOnMesh(
        findCount,
        [&] {
            offset *= 0.5f;
            return ground(point + offset);
        },
        point);
}

// The corners from start to the mesh near end (see PathFindingHelper::seekPath); endFound
// tells whether the end had mesh within maxDistance.
bool seek(engine::NavMeshPath& path, glm::vec3 start, glm::vec3 end,
          std::vector<glm::vec3>& corners, int mask, float maxDistance, bool& endFound);

}  // namespace control::pathsearch
