#pragma once

#include <glm/vec3.hpp>

#include "foundation/TransformHelper.h"

namespace foundation {

// Headings and rotations about the vertical axis. Angles are degrees; a positive rotation
// about +y turns +z (forward) toward +x (right).
class TransformUtils {
public:
    // `source` turned into the frame whose forward is baseDir's ground direction; the zero
    // vector for a zero base.
    static glm::vec3 rotateAxixsY(const glm::vec3& baseDir, const glm::vec3& source);
    // The heading of dir on the ground, -180 .. 180 (straight back -180; no ground part -90).
    static float getAngleFromToAxixsY(const glm::vec3& dir);
    // The same in the vertical x-y plane, from +y.
    static float getAngleFromToAxixsZ(const glm::vec3& dir);
    // Exactly (-x, y, -z) for +-180, `source` for 0, otherwise the rotation about `axis`.
    static glm::vec3 rotateByAngle(float angle, const glm::vec3& source, const glm::vec3& axis);

    // The engine's vector conventions these rest on.
    static glm::vec3 normalized(const glm::vec3& v);
    static float angle(const glm::vec3& from, const glm::vec3& to);
    static bool approximatelyEqual(const glm::vec3& a, const glm::vec3& b);
};

// The implementation start-up installs: every operation is TransformUtils'.
class TransformUtilsImplement : public TransformImplement {
public:
    glm::vec3 rotateAxixsY(const glm::vec3& baseDir, const glm::vec3& source) override {
        return TransformUtils::rotateAxixsY(baseDir, source);
    }
    float getAngleFromToAxixsY(const glm::vec3& dir) override {
        return TransformUtils::getAngleFromToAxixsY(dir);
    }
    float getAngleFromToAxixsZ(const glm::vec3& dir) override {
        return TransformUtils::getAngleFromToAxixsZ(dir);
    }
    glm::vec3 rotateByAngle(float angle, const glm::vec3& source, const glm::vec3& axis) override {
        return TransformUtils::rotateByAngle(angle, source, axis);
    }
};

}  // namespace foundation
