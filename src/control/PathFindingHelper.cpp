#include "control/PathFindingHelper.h"

#include "control/PathSearch.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"

namespace control {

namespace pathsearch {

namespace {

// The path from `from` to the sampled end; its corners go to `corners` (the buffers trade
// places, so neither is copied).
bool cornersTo(const engine::NavMesh& mesh, engine::NavMeshPath& path, glm::vec3 from,
               const engine::NavMeshHit& to, int mask, std::vector<glm::vec3>& corners) {
    if (!mesh.calculatePath(from, to, mask, path) || path.corners.empty()) return false;
    corners.swap(path.corners);
    return true;
}

}  // namespace

bool seek(engine::NavMeshPath& path, glm::vec3 start, glm::vec3 end,
          std::vector<glm::vec3>& corners, int mask, float maxDistance, bool& endFound) {
    corners.clear();
    endFound = false;
    const std::shared_ptr<engine::NavMesh> mesh = engine::Navigation::mesh();
    if (!mesh) return false;
    engine::NavMeshHit endHit;
    endFound = mesh->samplePosition(end, endHit, maxDistance, mask);
    if (!endFound) return false;
    if (cornersTo(*mesh, path, start, endHit, mask, corners)) return true;
    engine::NavMeshHit startHit;
    return mesh->samplePosition(start, startHit, maxDistance, mask) &&
           cornersTo(*mesh, path, startHit.position, endHit, mask, corners);
}

}  // namespace pathsearch

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

pathsearch::State<PathFindingHelper>& shared() {
    return pathsearch::state<PathFindingHelper>();
}

}  // namespace

bool PathFindingHelper::isWalkable(glm::vec3 point, int mask) {
    return engine::Navigation::isWalkable(point, mask, ON_MESH_DISTANCE);
}

bool PathFindingHelper::findAround(glm::vec3 point, glm::vec3& result, float range, int mask) {
    engine::NavMeshHit hit;
    if (engine::Navigation::samplePosition(point, hit, range, mask)) {
        result = hit.position;
        return true;
    }
    result = point;
    return false;
}

glm::vec3 PathFindingHelper::randAround(glm::vec3 point, float dis) {
    engine::Random& random = engine::Random::shared();
    return pathsearch::firstOnMesh(
        shared().findCount,
        [&] { return getRealPos(point + random.insideUnitSphere() * dis, kDown); },
        getRealPos(point, kDown));
}

glm::vec3 PathFindingHelper::dirAround(glm::vec3 point, glm::vec3 dir) {
    return pathsearch::dirAround(shared().findCount, point, dir,
                                 [](glm::vec3 p) { return getRealPos(p, kDown); });
}

bool PathFindingHelper::seekPath(glm::vec3 start, glm::vec3 end, std::vector<glm::vec3>& corners,
                                 int mask, float maxDistance) {
    bool endFound = false;
    if (pathsearch::seek(shared().navMeshPath, start, end, corners, mask, maxDistance, endFound))
        return true;
    engine::ScriptLog::warn("Seek Path Failed!!");
    return false;
}

int PathFindingHelper::findCount() {
    return shared().findCount;
}

}  // namespace control
