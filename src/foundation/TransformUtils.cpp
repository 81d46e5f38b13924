/*
 * Computes headings and rotations in degrees from normalized vectors, the heading functions giving
 * the unsigned result of angle its sign from the x component.
 */
#include "foundation/TransformUtils.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace foundation {

glm::vec3 TransformUtils::normalized(const glm::vec3& v) {
    const float len = glm::length(v);
    // Very short vectors become zero instead of being divided by a length near zero.
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

float TransformUtils::angle(const glm::vec3& from, const glm::vec3& to) {
    // Rounding can push the dot product just past 1, where acos gives NaN. A zero vector gives 0
    // here, so its angle to anything is 90.
    const float d = std::clamp(glm::dot(normalized(from), normalized(to)), -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(d))) * 57.29578f;
}

bool TransformUtils::approximatelyEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

glm::vec3 TransformUtils::rotateByAngle(float angleDeg, const glm::vec3& source,
                                        const glm::vec3& axis) {
    if (std::abs(angleDeg) == 180.0f) return {-source.x, source.y, -source.z};
    if (angleDeg == 0.0f) return source;
    const glm::vec3 n = normalized(axis);
    // A rotation about no axis is none.
    if (n == glm::vec3(0.0f)) return source;
    const glm::quat q = glm::angleAxis(glm::radians(angleDeg), n);
    return q * source;
}

float TransformUtils::getAngleFromToAxixsY(const glm::vec3& dir) {
    const glm::vec3 g = normalized({dir.x, 0.0f, dir.z});
    const float a = angle({0.0f, 0.0f, 1.0f}, g);
    // (1, 0, 1) gives 45 and (-1, 0, 1) gives -45; x = 0 takes the negative branch.
    return dir.x > 0 ? a : -a;
}

float TransformUtils::getAngleFromToAxixsZ(const glm::vec3& dir) {
    const glm::vec3 g = normalized({dir.x, dir.y, 0.0f});
    const float a = angle({0.0f, 1.0f, 0.0f}, g);
    return dir.x > 0 ? a : -a;
}

glm::vec3 TransformUtils::rotateAxixsY(const glm::vec3& baseDir, const glm::vec3& source) {
    if (approximatelyEqual(baseDir, glm::vec3(0.0f))) return glm::vec3(0.0f);
    // A base of (1, 0, 0) gives 90, which turns a source of (0, 0, 1) into (1, 0, 0).
    const float a = angle({0.0f, 0.0f, 1.0f}, normalized({baseDir.x, 0.0f, baseDir.z}));
    return rotateByAngle(baseDir.x > 0 ? a : -a, source, {0.0f, 1.0f, 0.0f});
}

}  // namespace foundation
