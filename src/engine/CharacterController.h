#pragma once

#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {

// Moves its object with collision. Headless there is no physics scene: the only collider is
// the ground, a horizontal plane at groundHeight, which a move cannot pass downwards.
class CharacterController : public Behaviour {
public:
    float groundHeight = 0.0f;

    void Move(const glm::vec3& motion) {
        glm::vec3 p = transform().position() + motion;
        grounded_ = p.y <= groundHeight;
        if (grounded_) p.y = groundHeight;
        transform().setPosition(p);
    }
    bool isGrounded() const { return grounded_; }

private:
    bool grounded_ = false;
};

}  // namespace engine
