/*
 * Draws come from one 64-bit Mersenne Twister: value() turns an integer step into a float, the
 * float range() scales that, and the vector methods call range() and throw away points outside the
 * shape. The number of draws a vector takes therefore varies, and repeatable results need the same
 * seed and the same order of calls.
 */
#include "engine/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/PerRun.h"

namespace engine {

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) {
    engine_.seed(seed);
}

float Random::unitFromStep(std::uint32_t step) {
    return static_cast<float>(static_cast<double>(step) / static_cast<double>(kUnitSteps));
}

float Random::value() {
    // kUnitSteps + 1 equally likely steps, so that both 0 and 1 can come out.
    return unitFromStep(std::uniform_int_distribution<std::uint32_t>(0, kUnitSteps)(engine_));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    // An empty range returns before the engine is touched, so it uses up no draw.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        const glm::vec3 p = insideUnitSphere();
        const float len2 = glm::dot(p, p);
        // Points within 0.001 of the centre are drawn again, as dividing by so small a length
        // would be unstable.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

Random& Random::shared() {
    return perRun<Random>();
}

}  // namespace engine
