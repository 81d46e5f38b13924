#pragma once

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace fx {

// Eleven camera values that a cutscene animates and pushes into the game camera.
class CameraHandle : public engine::Cloneable<CameraHandle> {
public:
    float movementAxisDamping = 10;
    float distanceDamping = 15;
    float rotateHDamping = 50;
    float rotateVDamping = 50;
    float offsetDamping = 10;
    float fovDamping = 5;
    float distance = 7;
    float angle = 5;
    float horAngle = 0;
    float fov = 60;
    glm::vec3 targetOffset{0.0f};

    // Sets the eleven values, in this order, through the camera interface of the UI service
    // locator; nothing without one.
    void updateProperties() const;
};

}  // namespace fx
