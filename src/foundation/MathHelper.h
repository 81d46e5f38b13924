#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace engine {
class Object;
}

namespace foundation {

// A rectangle: the minimum corner (x, y), width and height.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The exchangeable work behind MathHelper.
class MathImplement {
public:
    virtual ~MathImplement() = default;
    virtual bool getChance(float percent) = 0;
    virtual bool getChance(float percent, float max) = 0;
    virtual engine::Object* drawCheckBox(const Rect& rect, const glm::vec4& color) = 0;
    virtual engine::Object* drawCheckBox(const glm::vec3& center, const glm::vec3& dir, float width,
                                         float length, float height, const glm::vec4& color) = 0;
    virtual bool circleIntersects(const Rect& rect, const glm::vec3& center, float r) = 0;
    virtual std::array<std::int32_t, 2> longToInt(std::int64_t value) = 0;
};

// Game code's front for chances and ground tests. Start-up installs the implementation
// before any caller runs; a call without one is a programming error (std::logic_error).
class MathHelper {
public:
    static const std::shared_ptr<MathImplement>& Implement();
    static void Implement(std::shared_ptr<MathImplement> implementation);

    static bool getChance(float percent);
    static bool getChance(float percent, float max);
    static engine::Object* drawCheckBox(const Rect& rect, const glm::vec4& color);
    static engine::Object* drawCheckBox(const glm::vec3& center, const glm::vec3& dir, float width,
                                        float length, float height, const glm::vec4& color);
    static bool circleIntersects(const Rect& rect, const glm::vec3& center, float r);
    static std::array<std::int32_t, 2> longToInt(std::int64_t value);
};

}  // namespace foundation
