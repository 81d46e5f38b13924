#include "fx/ScrollUV.h"

#include <cmath>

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
    t.setLocalRotation(t.localRotation() * engine::quatFromEuler(glm::vec3(x, y, z) * dt));
}

void Wiggle::onStarted() {
    origin_ = transform().position();
}

void Wiggle::onUpdate() {
    t_ += world().time().deltaTime();
    const glm::vec3 wobble(power * std::sin(1.2f * fre * t_), power * std::sin(fre * t_),
                           power * std::sin(0.5f * fre * t_));
    transform().setPosition(origin_ + power * std::sin(0.2f * fre * t_) * wobble);
}

}  // namespace fx
