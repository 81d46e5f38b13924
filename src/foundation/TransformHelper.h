#pragma once

#include <glm/vec3.hpp>
#include <memory>

namespace foundation {

// The exchangeable work behind TransformHelper.
class TransformImplement {
public:
    virtual ~TransformImplement() = default;
    virtual glm::vec3 rotateAxixsY(const glm::vec3& baseDir, const glm::vec3& source) = 0;
    virtual float getAngleFromToAxixsY(const glm::vec3& dir) = 0;
    virtual float getAngleFromToAxixsZ(const glm::vec3& dir) = 0;
    virtual glm::vec3 rotateByAngle(float angle, const glm::vec3& source,
                                    const glm::vec3& axis) = 0;
};

// Game code's front for headings and rotations on the ground plane. Without an installed
// implementation the vector operations give the zero vector and the angles 0.
class TransformHelper {
public:
    static const std::shared_ptr<TransformImplement>& Implement();
    static void Implement(std::shared_ptr<TransformImplement> implementation);

    static glm::vec3 rotateAxixsY(const glm::vec3& baseDir, const glm::vec3& source);
    static float getAngleFromToAxixsY(const glm::vec3& dir);
    static float getAngleFromToAxixsZ(const glm::vec3& dir);
    static glm::vec3 rotateByAngle(float angle, const glm::vec3& source, const glm::vec3& axis);
};

}  // namespace foundation
