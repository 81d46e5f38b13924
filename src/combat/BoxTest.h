#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/MathHelper.h"

namespace combat {

// An oriented box on the ground plane (world x and z as 2-D x and y), centred on a point:
// `length` runs along the direction, `width` across it. It answers whether an actor's ground
// rectangle meets it.
class BoxTest {
public:
    static BoxTest getBoxTest(glm::vec3 dir, glm::vec3 center, float width, float length);
    void init(glm::vec3 dir, glm::vec3 center, float width, float length);
    // The box's bounding rectangle against the rectangle, then separating axes on the box's
    // two axes.
    bool intersect(const foundation::Rect& rect) const;

    glm::vec2 p1{0.0f}, p2{0.0f}, p3{0.0f}, p4{0.0f};
    glm::vec2 hDir{0.0f, 1.0f};
    glm::vec2 vDir{1.0f, 0.0f};
};

}  // namespace combat
