#pragma once

#include <glm/vec4.hpp>

#include "engine/Behaviour.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light source as a record: what kind, its colour and strength, its reach and the layers
// it lights. Its direction is its object's forward.
class Light : public Cloneable<Light> {
public:
    Light() = default;

    LightType type = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;
};

}  // namespace engine
