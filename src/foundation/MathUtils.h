#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "foundation/MathHelper.h"

namespace foundation {

// Chance draws (on the engine's shared random generator, main thread) and ground-plane
// tests.
class MathUtils {
public:
    // True when percent >= a uniform draw from 0 to 1 (or to max), both ends included.
    static bool getChance(float percent);
    static bool getChance(float percent, float max);
    // True when percent >= a uniform integer draw from 0 to 99.
    static bool getChanceInt(int percent);
    // (a draw from -amount to amount, 0, another such draw), x drawn first.
    static glm::vec3 getRandomPos(float amount);
    // Nothing is drawn in this client: both give none.
    static engine::Object* drawCheckBox(const Rect& rect, const glm::vec4& color);
    static engine::Object* drawCheckBox(const glm::vec3& center, const glm::vec3& dir, float width,
                                        float length, float height, const glm::vec4& color);
    // The rectangle's x and y stand for world x and z; of `center` only x and z count.
    // Touching counts.
    static bool circleIntersects(const Rect& rect, const glm::vec3& center, float r);
    static bool rectIntersects(const Rect& a, const Rect& b);
    // In the x-y plane: within height/2 + bodyRange across the line through `center` along
    // `dir` (inclusive), and less than width + bodyRange along it.
    static bool pointInBoxCheck(const glm::vec3& targetPos, const glm::vec3& center,
                                const glm::vec3& dir, float width, float height, float bodyRange);
    // { bits 32..59 of input (28 bits), the low 32 bits as signed }.
    static std::array<std::int32_t, 2> longToInt(std::int64_t input);
};

// The implementation start-up installs: every operation is MathUtils'.
class MathUtilsImplement : public MathImplement {
public:
    bool getChance(float percent) override { return MathUtils::getChance(percent); }
    bool getChance(float percent, float max) override { return MathUtils::getChance(percent, max); }
    engine::Object* drawCheckBox(const Rect& rect, const glm::vec4& color) override {
        return MathUtils::drawCheckBox(rect, color);
    }
    engine::Object* drawCheckBox(const glm::vec3& center, const glm::vec3& dir, float width,
                                 float length, float height, const glm::vec4& color) override {
        return MathUtils::drawCheckBox(center, dir, width, length, height, color);
    }
    bool circleIntersects(const Rect& rect, const glm::vec3& center, float r) override {
        return MathUtils::circleIntersects(rect, center, r);
    }
    std::array<std::int32_t, 2> longToInt(std::int64_t value) override {
        return MathUtils::longToInt(value);
    }
};

}  // namespace foundation
