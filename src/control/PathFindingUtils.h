#pragma once

#include <glm/vec3.hpp>

#include "engine/Physics.h"
#include "foundation/LayerType.h"

namespace control {

// The script layer's, the camera's and the grass's copy of the path-finding queries. Only
// the ground probe is here so far; it stays inline because the camera, below this folder,
// drops its focus point onto the ground with it.
class PathFindingUtils {
public:
    // The point under (or over) pos along dir: a ray from pos - dir * length along dir, at
    // most length + 50 long, against the scene layer; (origin x, hit height, origin z), or
    // height 0 without a hit.
    static glm::vec3 getRealPos(glm::vec3 pos, glm::vec3 dir, float length = 200.0f) {
        const glm::vec3 origin = pos - dir * length;
        const auto& layers = foundation::LayerType::get();
        engine::RaycastHit hit;
        const float height = engine::Physics::raycast(origin, dir, hit, length + 50.0f,
                                                      foundation::LayerTable::bit(layers.SCENE))
                                 ? hit.point.y
                                 : 0.0f;
        return {origin.x, height, origin.z};
    }
};

}  // namespace control
