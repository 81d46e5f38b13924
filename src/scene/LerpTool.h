#pragma once

#include <algorithm>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <utility>
#include <variant>

namespace scene {

// The value an interpolator hands to its apply callback: a number, a direction, or a colour
// or other four-vector.
using LerpValue = std::variant<float, glm::vec3, glm::vec4>;

// One value of a light tone that blends from where it stands to a target and pushes every
// new value through its apply callback under its key. The base does nothing.
class LerpTool {
public:
    using ApplyCall = std::function<void(const LerpValue& value, const std::string& key)>;

    LerpTool(std::string name, ApplyCall call) : applyCall(std::move(call)), key(std::move(name)) {}
    virtual ~LerpTool() = default;

    ApplyCall applyCall;
    std::string key;

    virtual void lerp(float scale) {}
    virtual void apply() {}

protected:
    void push(const LerpValue& value) const {
        if (applyCall) applyCall(value, key);
    }
};

// The blend of one value type: `lastValue` is where a blend starts, `currentValue` where it
// stands, `targetValue` where it ends.
template <class T>
class LerpOf : public LerpTool {
public:
    using LerpTool::LerpTool;

    T lastValue{};
    T currentValue{};
    T targetValue{};

    // Starts a blend from the current value to `target`; with isApply it ends at once.
    void init(const T& target, bool isApply) {
        lastValue = currentValue;
        targetValue = target;
        if (isApply) apply();
    }
    // Moves to the fraction `scale` (clamped to 0..1) of the way.
    void lerp(float scale) override {
        const float t = std::clamp(scale, 0.0f, 1.0f);
        currentValue = lastValue + (targetValue - lastValue) * t;
        push(currentValue);
    }
    void apply() override {
        currentValue = targetValue;
        lastValue = targetValue;
        push(targetValue);
    }
};

class LerpColor final : public LerpOf<glm::vec4> {
public:
    using LerpOf::LerpOf;
};
class LerpFloat final : public LerpOf<float> {
public:
    using LerpOf::LerpOf;
};
class LerpVector3 final : public LerpOf<glm::vec3> {
public:
    using LerpOf::LerpOf;
};
class LerpVector4 final : public LerpOf<glm::vec4> {
public:
    using LerpOf::LerpOf;
};

}  // namespace scene
