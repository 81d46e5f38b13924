#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/Physics.h"

namespace control {

// The ground probe that both path-finding classes use: a ray from pos - dir * back along dir,
// at most `length` long, against the layers of the mask; (start x, hit height, start z), or
// height 0 without a hit. Inline, because layers below this folder place things with it.
inline glm::vec3 groundProbe(glm::vec3 pos, glm::vec3 dir, float back, float length,
                             std::int32_t mask) {
    const glm::vec3 start = pos - dir * back;
    engine::RaycastHit hit;
    const float height =
        engine::Physics::raycast(start, dir, hit, length, mask) ? hit.point.y : 0.0f;
    return {start.x, height, start.z};
}

}  // namespace control
