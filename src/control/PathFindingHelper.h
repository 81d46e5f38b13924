#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "control/GroundProbe.h"
#include "foundation/LayerTypeDefine.h"

namespace control {

// Class-wide queries over the run's navigation mesh (engine::Navigation, built with the
// scene) and a ground ray: the ground height under a point, walkability, random and
// directional points around a centre, and corner paths. Area masks select polygons by area
// (-1 every area). The retry counter of the point searches and the one reusable path are
// shared by every caller: main thread only.
//
// The ground probe is inline, because the scenes and the actors below this folder place
// things on the ground with it.
class PathFindingHelper {
public:
    // Draws of randAround and halvings of dirAround before they give up.
    static constexpr int MAX_FIND_COUNT = 100;
    // How far from the mesh a point may lie and still be on it.
    static constexpr float ON_MESH_DISTANCE = 0.1f;

    // The point under (or over) pos along dir: a ray from pos - dir * 300 along dir, at most
    // 350 long, against the scene layer; (start x, hit height, start z), or height 0 without a
    // hit. Callers pass straight down, so it is pos with the ground's height.
    static glm::vec3 getRealPos(glm::vec3 pos, glm::vec3 dir) {
        return groundProbe(pos, dir, 300.0f, 350.0f,
                           foundation::LayerTable::bit(foundation::LayerTypeDefine::get().SCENE));
    }

    // A point of the mesh lies within 0.1 of the point.
    static bool isWalkable(glm::vec3 point, int mask = -1);
    // The nearest point of the mesh within range, or the point itself (false) when none.
    static bool findAround(glm::vec3 point, glm::vec3& result, float range, int mask = -1);
    // The ground point under a random point of the ball of radius dis about point that lies
    // on the mesh; after 100 draws that all miss, the ground point under the centre.
    static glm::vec3 randAround(glm::vec3 point, float dis);
    // The ground point under point + dir, the offset halved while it is off the mesh; after
    // 100 halvings that all miss, the point itself.
    static glm::vec3 dirAround(glm::vec3 point, glm::vec3 dir);
    // The corners of a path from start to the mesh near end (within maxDistance), the first
    // corner the start; a start off the mesh is first put on it the same way. False (logged
    // "Seek Path Failed!!") when the end has no mesh within maxDistance or no path has
    // corners. `corners` keeps its room between calls.
    static bool seekPath(glm::vec3 start, glm::vec3 end, std::vector<glm::vec3>& corners,
                         int mask = -1, float maxDistance = 7.0f);

    // The retry counter (always 0 between calls).
    static int findCount();
};

}  // namespace control
