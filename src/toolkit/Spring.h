#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace toolkit {

class Panel;

// Moves a panel's object to a target local position, each frame a spring step of
// `strength` (scrollmath::springLerp, unscaled time), and the panel's clip offset the other
// way, so the content slides while the window stays; a scroll view on the object updates its
// scroll bars. Within 0.1 units of the target it lands there, disables itself and calls
// onFinished (current() naming it).
class SpringPanel : public engine::Cloneable<SpringPanel> {
public:
    SpringPanel() = default;
    // A copy springs the same way; the finish callback belongs to whoever set it.
    SpringPanel(const SpringPanel& other)
        : engine::Cloneable<SpringPanel>(other), target(other.target), strength(other.strength) {}

    glm::vec3 target{0.0f};
    float strength = 10.0f;
    std::function<void()> onFinished;

    // The spring of the object (added when it has none) heading for `target` with
    // `strength`, enabled, with no finish callback yet.
    static SpringPanel& begin(engine::Object& object, const glm::vec3& target, float strength);
    // Springs the panel so that the world point comes to the centre of its clip region, on
    // the axes allowed.
    static SpringPanel& beginCentered(Panel& panel, const glm::vec3& worldPoint, float strength,
                                      bool horizontal, bool vertical);
    // The spring whose onFinished is running.
    static SpringPanel* current();

    // One spring step of dt seconds (the frame does this).
    void advance(float dt);

protected:
    void onUpdate() override;
};

// Moves its object to a target position (local, or in the world with worldSpace) by spring
// steps of `strength`, in scaled time unless ignoreTimeScale. It lands on the target once
// what is left of the way is within a thousandth of a hundredth of where it started (in
// squared distance), disables itself and calls onFinished (current() naming it). With
// updateScrollView the scroll view above it updates its scroll bars after every step.
class SpringPosition : public engine::Cloneable<SpringPosition> {
public:
    SpringPosition() = default;
    SpringPosition(const SpringPosition& other)
        : engine::Cloneable<SpringPosition>(other),
          target(other.target),
          strength(other.strength),
          worldSpace(other.worldSpace),
          ignoreTimeScale(other.ignoreTimeScale),
          updateScrollView(other.updateScrollView) {}

    glm::vec3 target{0.0f};
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    bool updateScrollView = false;
    std::function<void()> onFinished;

    // The spring of the object (added when it has none) heading for a local `target` with
    // `strength`, enabled, with no finish callback yet.
    static SpringPosition& begin(engine::Object& object, const glm::vec3& target, float strength);
    static SpringPosition* current();

    void advance(float dt);

protected:
    void onEnabled() override { threshold_ = -1.0f; }
    void onUpdate() override;

private:
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);

    float threshold_ = -1.0f;  // squared distance to land within; set at the first step
};

}  // namespace toolkit
