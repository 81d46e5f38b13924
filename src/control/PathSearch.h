#pragma once

// The search loops that PathFindingHelper and PathFindingUtils share; each class keeps its
// own retry counter and path object. Internal to the control folder.

#include <glm/vec3.hpp>
#include <vector>

#include "control/PathFindingHelper.h"
#include "engine/NavMesh.h"

namespace control::pathsearch {

constexpr float kOnMesh = PathFindingHelper::ON_MESH_DISTANCE;
constexpr int kMaxFind = PathFindingHelper::MAX_FIND_COUNT;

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

// The corners from start to the mesh near end (see PathFindingHelper::seekPath); endFound
// tells whether the end had mesh within maxDistance.
bool seek(engine::NavMeshPath& path, glm::vec3 start, glm::vec3 end,
          std::vector<glm::vec3>& corners, int mask, float maxDistance, bool& endFound);

}  // namespace control::pathsearch
