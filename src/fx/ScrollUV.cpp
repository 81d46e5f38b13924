/*
 * Three small behaviours that change with time: a texture offset, a spin and a wobble. ScrollUV
 * computes its offset from the total time, while SelfRotate and Wiggle add up frame times. Wiggle
 * works out a world position and, under a parent, converts it through toParent, which caches the
 * parent's inverse matrix.
 */
#include "fx/ScrollUV.h"

#include <cmath>
#include <cstring>

#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace fx {

void ScrollUV::onUpdate() {
    auto* renderer = object().getBehaviour<engine::MeshRenderer>();
    if (renderer == nullptr) return;
    engine::MaterialPtr material = renderer->material();
    if (!material) return;
    const auto t = static_cast<float>(world().time().time());
    material->setMainTextureOffset({t * MscrollSpeed_X, t * MscrollSpeed_Y});
}

void SelfRotate::onUpdate() {
    engine::Transform& t = transform();
    const float dt = world().time().deltaTime();
    // Multiplying on the right applies the turn in the object's own axes.
    t.setLocalRotation(t.localRotation() * engine::quatFromEuler(glm::vec3(x, y, z) * dt));
}

void Wiggle::onStarted() {
    origin_ = transform().position();
}

void Wiggle::onUpdate() {
    t_ += world().time().deltaTime();
    const glm::vec3 wobble(power * std::sin(1.2f * fre * t_), power * std::sin(fre * t_),
                           power * std::sin(0.5f * fre * t_));
    // power counts twice, so an axis strays at most power squared: 0.04 units at the default 0.2.
    const glm::vec3 world = origin_ + power * std::sin(0.2f * fre * t_) * wobble;
    if (transform().parent() == nullptr) {
        transform().setPosition(world);
        return;
    }
    // As setPosition places it, with the parent's matrix kept while the chain stands still.
    transform().setLocalPosition(toParent(world));
}

// Needs a parent, which onUpdate checks first, since a rebuild dereferences it.
glm::vec3 Wiggle::toParent(const glm::vec3& world) {
    std::size_t depth = 0;
    bool same = true;
    for (const engine::Transform* p = transform().parent(); p != nullptr;
         p = p->parent(), ++depth) {
        if (!same) continue;
        if (depth >= chain_.size()) {
            same = false;
            continue;
        }
        const Ancestor& kept = chain_[depth];
        same = std::memcmp(&kept.position, &p->localPosition(), sizeof kept.position) == 0 &&
               std::memcmp(&kept.rotation, &p->localRotation(), sizeof kept.rotation) == 0 &&
               std::memcmp(&kept.scale, &p->localScale(), sizeof kept.scale) == 0;
    }
    // The depth test catches a shortened chain: with three ancestors kept and two left, both can
    // match, yet 2 != 3 forces a rebuild.
    if (!same || depth != chain_.size()) {
        chain_.clear();
        for (const engine::Transform* p = transform().parent(); p != nullptr; p = p->parent())
            chain_.push_back({p->localPosition(), p->localRotation(), p->localScale()});
        toLocal_ = transform().parent()->worldToLocalMatrix();
    }
    return glm::vec3(toLocal_ * glm::vec4(world, 1.0f));
}

}  // namespace fx
