#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <random>

namespace engine {

// The engine's seedable random generator. One shared source per run (`shared()`) serves game
// code on the main thread; tests seed it to make draws repeatable.
class Random {
public:
    explicit Random(std::uint64_t seed = 5489u);

    void seed(std::uint64_t seed);

    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [min, max], both ends included (the ends may come in either order).
    float range(float min, float max);
    // Uniform in [min, max): the upper bound is excluded; gives min when max <= min.
    int range(int min, int max);
    // A point inside the unit sphere (or on its surface), and inside the unit circle.
    glm::vec3 insideUnitSphere();
    glm::vec2 insideUnitCircle();
    // A point on the unit sphere's surface.
    glm::vec3 onUnitSphere();

    static Random& shared();

    // value() draws a step from 0 to kUnitSteps (both included) and maps it with this.
    static constexpr std::uint32_t kUnitSteps = 1u << 24;
    static float unitFromStep(std::uint32_t step);

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
