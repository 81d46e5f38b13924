#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/PerRun.h"

namespace combat {

class WarningSprite;

// A ground range sprite (a circle or a box drawn on the ground).
class RangeSprite {
public:
    virtual ~RangeSprite() = default;
    virtual void setSize(glm::vec2 size) = 0;
    virtual void setColor(const glm::vec4& tine, const glm::vec4& line) = 0;
    virtual void setPosition(const glm::vec3& position) = 0;
    // A float of the sprite's shared material.
    virtual void setMaterialFloat(const std::string& name, float value) = 0;
};

// The ground warnings' work as the actors reach it; the skills subsystem installs its one.
class WarningImplement {
public:
    virtual ~WarningImplement() = default;
    virtual RangeSprite* addRangeSprite(int type, const glm::vec3& pos, glm::vec2 size,
                                        float proportion) = 0;
    virtual void removeSprite(RangeSprite* sprite) = 0;
    // A skill's ground warning (a box or a circle); none where there are no warnings.
    virtual WarningSprite* addSprite(int type, const glm::vec3& pos, float sizeX, float sizeY,
                                     float proportion) {
        return nullptr;
    }
    virtual void removeWarning(WarningSprite* sprite) {}
    // The live warnings (not the range sprites).
    virtual std::size_t count() const { return 0; }
};

// The static front of the ground warnings and range sprites. Without an installed
// implementation (or without a runtime) no sprite is made.
class WarningUtils {
public:
    static constexpr int TYPE_BOX = 1;
    static constexpr int TYPE_CIRCLE = 2;

    static void Implement(std::shared_ptr<WarningImplement> implementation) {
        engine::InstalledSlot<WarningImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<WarningImplement> Implement() {
        return engine::InstalledSlot<WarningImplement>::get();
    }

    // The sprite belongs to the warnings until removeSprite.
    static RangeSprite* addRangeSprite(int type, const glm::vec3& pos, glm::vec2 size,
                                       float proportion) {
        auto impl = Implement();
        return impl ? impl->addRangeSprite(type, pos, size, proportion) : nullptr;
    }
    static void removeSprite(RangeSprite* sprite) {
        if (sprite == nullptr) return;
        if (auto impl = Implement()) impl->removeSprite(sprite);
    }
    // A new warning on an object named "Warning_" and the type at pos.
    static WarningSprite* addSprite(int type, const glm::vec3& pos, float sizeX, float sizeY,
                                    float proportion) {
        auto impl = Implement();
        return impl ? impl->addSprite(type, pos, sizeX, sizeY, proportion) : nullptr;
    }
    static void removeSprite(WarningSprite* sprite) {
        if (sprite == nullptr) return;
        if (auto impl = Implement()) impl->removeWarning(sprite);
    }
    static std::size_t count() {
        auto impl = Implement();
        return impl ? impl->count() : 0;
    }
};

}  // namespace combat
