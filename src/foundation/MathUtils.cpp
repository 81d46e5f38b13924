/*
 * Decides random chances and tests overlaps with plain arithmetic. The chance and position
 * functions advance the shared random generator, so their call order affects later draws; the
 * geometry tests and the integer split depend on their arguments alone.
 */
#include "foundation/MathUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace foundation {

// The argument is a fraction despite its name: 0.25 succeeds about a quarter of the time, and 1 or
// more succeeds on every draw.
bool MathUtils::getChance(float percent) {
    return percent >= engine::Random::shared().value();
}

bool MathUtils::getChance(float percent, float max) {
    return percent >= engine::Random::shared().range(0.0f, max);
}

// With 30, the draws 0 to 30 succeed, which is 31 of the 100 values; a negative argument never
// succeeds.
bool MathUtils::getChanceInt(int percent) {
    return percent >= engine::Random::shared().range(0, 100);
}

glm::vec3 MathUtils::getRandomPos(float amount) {
    auto& random = engine::Random::shared();
    const float x = random.range(-amount, amount);
    const float z = random.range(-amount, amount);
    return {x, 0.0f, z};
}

engine::Object* MathUtils::drawCheckBox(const Rect&, const glm::vec4&) {
    return nullptr;
}

engine::Object* MathUtils::drawCheckBox(const glm::vec3&, const glm::vec3&, float, float, float,
                                        const glm::vec4&) {
    return nullptr;
}

// Clamping the centre's offset gives the nearest point of the rectangle, and squared distances
// avoid a root. For a 4 by 2 rectangle at (0, 0), centre x 5, z 1 and r 1, dx is 3 and px is 2, so
// 1 <= 1 holds. Width and height must not be negative, because std::clamp needs ordered bounds.
bool MathUtils::circleIntersects(const Rect& rect, const glm::vec3& center, float r) {
    const float halfW = rect.width / 2;
    const float halfH = rect.height / 2;
    const float dx = center.x - (rect.x + halfW);
    const float dz = center.z - (rect.y + halfH);
    const float px = std::clamp(dx, -halfW, halfW);
    const float pz = std::clamp(dz, -halfH, halfH);
    return (px - dx) * (px - dx) + (pz - dz) * (pz - dz) <= r * r;
}

bool MathUtils::rectIntersects(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && a.x + a.width >= b.x && a.y <= b.y + b.height &&
           a.y + a.height >= b.y;
}

bool MathUtils::pointInBoxCheck(const glm::vec3& targetPos, const glm::vec3& center,
                                const glm::vec3& dir, float width, float height, float bodyRange) {
    const float tx = targetPos.x - center.x;
    const float ty = targetPos.y - center.y;
    // Normalising a vector of length at most 0.00001 gives the zero vector.
    float nx = dir.x, ny = dir.y;
    const float len = std::sqrt(nx * nx + ny * ny);
    if (len > 1e-5f) {
        nx /= len;
        ny /= len;
    } else {
        nx = ny = 0;
    }
    // With a unit direction, the cross product is the distance from the line and the dot product
    // the distance along it. A zero direction makes both 0, leaving only the size limits to
    // decide.
    const float side = std::abs(tx * ny - ty * nx);
    const float along = tx * nx + ty * ny;
    return side <= height * 0.5f + bodyRange && std::abs(along) < width + bodyRange;
}

// The top four bits are dropped: 4294967298 gives {1, 2}, and -1 gives {268435455, -1}.
std::array<std::int32_t, 2> MathUtils::longToInt(std::int64_t input) {
    const auto bits = static_cast<std::uint64_t>(input);
    return {static_cast<std::int32_t>((bits >> 32) & 0x0FFFFFFFu),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu))};
}

}  // namespace foundation
