#include "toolkit/ScrollMath.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace toolkit::scrollmath {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

int stepMilliseconds(float dt) {
    const float clamped = std::clamp(dt, 0.0f, kMaxStep);
    return static_cast<int>(std::lround(clamped * 1000.0f));
}

float springFactor(float strength, float dt) {
    const int ms = stepMilliseconds(dt);
    const double step = std::clamp(static_cast<double>(strength) * 0.001, 0.0, 1.0);
    // The part left after ms steps is (1 − step)^ms.
    return static_cast<float>(1.0 - std::pow(1.0 - step, ms));
}

float springLerp(float from, float to, float strength, float dt) {
    return from + (to - from) * springFactor(strength, dt);
}

glm::vec3 springLerp(const glm::vec3& from, const glm::vec3& to, float strength, float dt) {
    return from + (to - from) * springFactor(strength, dt);
}

glm::vec3 dampen(glm::vec3& velocity, float strength, float dt) {
    const int ms = stepMilliseconds(dt);
    const double f = 1.0 - static_cast<double>(strength) * 0.001;
    if (f <= 0.0) {
        velocity = glm::vec3(0.0f);
        return glm::vec3(0.0f);
    }
    // ln f and f^ms through log1p and expm1, which stay exact near f = 1.
    const double lnF = std::log1p(-static_cast<double>(strength) * 0.001);
    const double kept = std::exp(lnF * ms);
    // (f^ms − 1) / ln f, whose limit without damping is ms.
    const double travel = lnF == 0.0 ? static_cast<double>(ms) : std::expm1(lnF * ms) / lnF;
    const glm::vec3 offset = velocity * static_cast<float>(travel * 0.06);
    velocity *= static_cast<float>(kept);
    return offset;
}

glm::vec3 addMomentum(const glm::vec3& momentum, const glm::vec3& offset, float amount) {
    return glm::mix(momentum, momentum + offset * (amount * 0.01f), 0.67f);
}

glm::vec2 constrainRect(glm::vec2 minRect, glm::vec2 maxRect, glm::vec2 minArea,
                        glm::vec2 maxArea) {
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float content = maxRect[axis] - minRect[axis];
        const float area = maxArea[axis] - minArea[axis];
        if (content > area) {
            // Too large to fit: it must cover the area instead, so its edges may lie anywhere
            // up to the surplus beyond the area's edges.
            const float surplus = content - area;
            minArea[axis] -= surplus;
            maxArea[axis] += surplus;
        }
        if (minRect[axis] < minArea[axis]) offset[axis] += minArea[axis] - minRect[axis];
        if (maxRect[axis] > maxArea[axis]) offset[axis] -= maxRect[axis] - maxArea[axis];
    }
    return offset;
}

BarPosition scrollBarPosition(float contentMin, float contentMax, float contentSize, float viewSize,
                              bool inverted) {
    const bool larger = viewSize < contentSize;
    float a = 0.0f, b = 0.0f;
    if (contentSize != 0.0f) {
        a = clamp01((larger ? contentMin : -contentMin) / contentSize);
        b = clamp01((larger ? contentMax : -contentMax) / contentSize);
    }
    float sum = a + b;
    BarPosition out;
    if (inverted)
        out.value = sum > 0.001f ? 1.0f - a / sum : 0.0f;
    else
        out.value = sum > 0.001f ? a / sum : 1.0f;
    // Content that fits: the empty room on either side, as a share of the content.
    if (!larger && contentSize > 0.0f) sum = clamp01(a / contentSize) + clamp01(b / contentSize);
    out.size = 1.0f - sum;
    return out;
}

float scrollBarHalfView(float clipSize, float softness) {
    int whole = static_cast<int>(std::lround(clipSize));
    if ((whole & 1) != 0) whole -= 1;
    return static_cast<float>(whole) * 0.5f - softness;
}

float roundHalfEven(float v) {
    return std::nearbyint(v);  // the default rounding mode rounds halves to even
}

glm::vec3 roundXY(const glm::vec3& v) {
    return {roundHalfEven(v.x), roundHalfEven(v.y), v.z};
}

std::optional<glm::vec3> rayOnPlane(const engine::Ray& ray, const glm::vec3& point,
                                    const glm::vec3& normal) {
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-12f) return std::nullopt;
    const float t = glm::dot(point - ray.origin, normal) / along;
    if (t < 0.0f) return std::nullopt;
    return ray.getPoint(t);
}

}  // namespace toolkit::scrollmath
