#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A half line from an origin along a unit direction (a zero direction stays zero).
struct Ray {
    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d)
        : origin(o), direction(glm::dot(d, d) > 0.0f ? glm::normalize(d) : glm::vec3(0.0f)) {}

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
