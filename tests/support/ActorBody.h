#pragma once

#include "engine/CharacterController.h"

namespace testsupport {

// Shapes a body as the client shapes every actor's: radius 0.27, height 1.4 around a centre
// 0.76 above the origin, step 0.1, slope 50, skin 0.05.
inline engine::CharacterController& shapeAsActor(engine::CharacterController& c) {
    c.radius = 0.27f;
    c.height = 1.4f;
    c.center = {0, 0.76f, 0};
    c.stepOffset = 0.1f;
    c.slopeLimit = 50.0f;
    c.skinWidth = 0.05f;
    return c;
}

}  // namespace testsupport
