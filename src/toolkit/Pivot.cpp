/*
 * Converts pivots to and from numbers and 0..1 positions, and grows and tests boxes.
 */
#include "toolkit/Pivot.h"

#include <algorithm>
#include <glm/common.hpp>

namespace toolkit {

std::optional<Pivot> pivotFromNumber(int number) {
    if (number < 0 || number > 8) return std::nullopt;
    return static_cast<Pivot>(number);
}

glm::vec2 pivotOffset(Pivot pivot) {
    const int column = pivotColumn(pivot);
    const int row = pivotRow(pivot);
    // Rows count downwards but y counts upwards, hence the flip: TopRight gives (1, 1), BottomLeft
    // (0, 0).
    return {column * 0.5f, 1.0f - row * 0.5f};
}

Pivot nearestPivot(glm::vec2 relative) {
    // Exactly one or two thirds counts as the middle; values outside 0..1 fall to the nearer edge.
    auto third = [](float v) { return v < 1.0f / 3.0f ? 0 : (v > 2.0f / 3.0f ? 2 : 1); };
    const int column = third(relative.x);
    const int row = 2 - third(relative.y);
    return static_cast<Pivot>(row * 3 + column);
}

void Bounds::encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

bool Bounds::contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

}  // namespace toolkit
