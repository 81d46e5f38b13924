#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace control {

// Shifts its object within limits as the device tilts (a parallax of interface or scene
// layers): every frame the change of the gyroscope's attitude moves the local position one
// step per unit of tilt at most, axis by axis. Type 1 (rotation) keeps the object still.
// Switched off with the behaviour's own enabled flag.
class GyroControl : public engine::Cloneable<GyroControl> {
public:
    // 0 moves the local position, 1 the rotation.
    int currentType = 0;
    glm::vec2 step{1, 1};
    // -1 flips an axis.
    glm::vec2 reverse{1, 1};
    // The smallest attitude change that counts.
    float range = 0.01f;
    bool freezeX = false;
    bool freezeY = false;
    float limitXMin = 0, limitXMax = 0, limitYMin = 0, limitYMax = 0;

    glm::vec3 originalPoint() const { return _originalPoint; }
    void originalPoint(glm::vec3 value) { _originalPoint = value; }
    void ResetToOriginalPoint();
    glm::vec2 GetLastAttitude() const { return lastAttitude; }
    // The device attitude in engine axes.
    static glm::quat ConvertRotation(const glm::quat& q);

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    glm::vec2 lastAttitude{0.0f};
    glm::vec3 _originalPoint{0.0f};
};

}  // namespace control
