#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace combat {

// The damage manager's work as the lower layers reach it; the combat subsystem installs its
// one at set-up, tests install recorders.
class SkillDamageManagerImplement {
public:
    virtual ~SkillDamageManagerImplement() = default;
    // The scenery's reaction to a hit at pos (grass bending, water ripples).
    virtual void interactScene(glm::vec3 pos, int power, float range) = 0;
};

// The static front of the damage manager. Without an installed implementation (or without a
// runtime) the scenery does not react.
class SkillDamageManager {
public:
    static void Implement(std::shared_ptr<SkillDamageManagerImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<SkillDamageManagerImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }
    static void interactScene(glm::vec3 pos, int power, float range) {
        if (auto impl = Implement()) impl->interactScene(pos, power, range);
    }

private:
    struct Slot {
        std::shared_ptr<SkillDamageManagerImplement> implementation;
    };
};

}  // namespace combat
