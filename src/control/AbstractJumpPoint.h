#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/PerRun.h"

namespace control {

// A jump pad as the scenes number and find it. The hero control's jump pad derives from it and
// installs its maker; until then (and in the lower folders' tests) a pad is this base, which
// only carries its number.
class AbstractJumpPoint : public engine::Behaviour {
public:
    using Slot = engine::InstalledMaker<AbstractJumpPoint, AbstractJumpPoint*(engine::Object&)>;

    // The pad's number in its scene, from 1.
    int32_t id = 0;

    // Gives the object a jump pad of the installed kind (else this base), with its touch box:
    // radius 1.5, height 1.6.
    static AbstractJumpPoint& attach(engine::Object& object) {
        AbstractJumpPoint* made = Slot::make(object);
        AbstractJumpPoint& pad = made ? *made : object.addBehaviour<AbstractJumpPoint>();
        pad.addBoxCollider(1.5f, 1.6f);
        return pad;
    }
    // The pad's touch box. The base puts a box of that radius and height on the pad object.
    virtual void addBoxCollider(float radius = 1.5f, float height = 1.6f) {
        auto& box = object().getOrAddBehaviour<engine::BoxCollider>();
        box.size = glm::vec3(radius * 2, height, radius * 2);
        box.center = glm::vec3(0, height * 0.5f, 0);
    }
};

}  // namespace control
