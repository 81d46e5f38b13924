#pragma once

#include "engine/Behaviour.h"
#include "engine/Material.h"

namespace engine {

// Casts its material onto the scene along its object's forward, as a record: its frustum
// (perspective, or orthographic with a half size), its material and the layers it skips.
class Projector : public Cloneable<Projector> {
public:
    Projector() = default;

    bool orthographic = false;
    float orthographicSize = 2.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    MaterialPtr material;
    int ignoreLayers = 0;
};

}  // namespace engine
