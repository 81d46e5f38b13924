#pragma once

#include <glm/vec4.hpp>

#include "actor/Actor.h"
#include "foundation/QVConcreteComponent.h"

namespace combat {
class RangeSprite;
}

namespace actor {

class Actor;

// The range circle under the hero, which the scripts size through Actor::ShowRange.
class ShowRangeComponent : public foundation::QVConcreteComponent<Actor> {
public:
    static constexpr glm::vec4 DefaultTineColor{0.05f, 0.05f, 0.8f, 15.0f / 255.0f};
    static constexpr glm::vec4 DefaultLineColor{42.0f / 255.0f, 128.0f / 255.0f, 220.0f / 255.0f,
                                                100.0f / 255.0f};

    void ready() override;
    void suspend() override {}
    // Keeps the circle under the actor.
    void tick() override;
    void destroy() override;
    void showRange(float range);

    glm::vec4 tineColor = DefaultTineColor;
    glm::vec4 lineColor = DefaultLineColor;
    float currentRange = 0;
    combat::RangeSprite* rangeSprite() const { return rangeSprite_; }

private:
    combat::RangeSprite* rangeSprite_ = nullptr;
};

}  // namespace actor
