#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "control/GroundProbe.h"
#include "foundation/LayerType.h"

namespace control {

// The script layer's, the camera's and the grass's copy of the path-finding queries
// (PathFindingHelper), with its own retry counter and path object. It differs in: the ground
// probe's length is a parameter (200 by default); random points lie on the circle of radius
// dis at a whole-degree angle; seekPath logs its failure on the engine log, and only when the
// end had mesh near it. The ground probe stays inline because the camera, below this folder,
// drops its focus point onto the ground with it.
class PathFindingUtils {
public:
    // The point under (or over) pos along dir: a ray from pos - dir * length along dir, at
    // most length + 50 long, against the scene layer; (origin x, hit height, origin z), or
    // height 0 without a hit.
    static glm::vec3 getRealPos(glm::vec3 pos, glm::vec3 dir, float length = 200.0f) {
        return groundProbe(pos, dir, length, length + 50.0f,
                           foundation::LayerTable::bit(foundation::LayerType::get().SCENE));
    }

    // As PathFindingHelper's (seekPath logs as said above).
    static bool isWalkable(glm::vec3 point, int mask = -1);
    static bool findAround(glm::vec3 point, glm::vec3& result, float range, int mask = -1);
    static glm::vec3 dirAround(glm::vec3 point, glm::vec3 dir);
    static bool seekPath(glm::vec3 start, glm::vec3 end, std::vector<glm::vec3>& corners,
                         int mask = -1, float maxDistance = 7.0f);
    // The ground point under a random point of the circle of radius dis about point (at a
    // whole-degree angle) that lies on the mesh; after 100 draws that all miss, the ground
    // point under the centre.
    static glm::vec3 randAround(glm::vec3 point, float dis);
    static int findCount();
};

}  // namespace control
