#include "control/PathFindingUtils.h"

#include "control/PathSearch.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"
#include "foundation/TransformUtils.h"

namespace control {

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

pathsearch::State<PathFindingUtils>& shared() {
    return pathsearch::state<PathFindingUtils>();
}

}  // namespace

bool PathFindingUtils::isWalkable(glm::vec3 point, int mask) {
    return PathFindingHelper::isWalkable(point, mask);
}

bool PathFindingUtils::findAround(glm::vec3 point, glm::vec3& result, float range, int mask) {
    return PathFindingHelper::findAround(point, result, range, mask);
}

glm::vec3 PathFindingUtils::randAround(glm::vec3 point, float dis) {
    engine::Random& random = engine::Random::shared();
    return pathsearch::firstOnMesh(
        shared().findCount,
        [&] {
            const float angle = static_cast<float>(random.range(0, 360));
            const glm::vec3 offset = foundation::TransformUtils::rotateByAngle(
                angle, glm::vec3(0.0f, 0.0f, dis), {0.0f, 1.0f, 0.0f});
            return getRealPos(point + offset, kDown);
        },
        getRealPos(point, kDown));
}

glm::vec3 PathFindingUtils::dirAround(glm::vec3 point, glm::vec3 dir) {
    return pathsearch::dirAround(shared().findCount, point, dir,
                                 [](glm::vec3 p) { return getRealPos(p, kDown); });
}

bool PathFindingUtils::seekPath(glm::vec3 start, glm::vec3 end, std::vector<glm::vec3>& corners,
                                int mask, float maxDistance) {
    bool endFound = false;
    if (pathsearch::seek(shared().navMeshPath, start, end, corners, mask, maxDistance, endFound))
        return true;
    if (endFound) engine::Log::warn("Seek Path Failed!!");
    return false;
}

int PathFindingUtils::findCount() {
    return shared().findCount;
}

}  // namespace control
