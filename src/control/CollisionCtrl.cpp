#include "control/CollisionCtrl.h"

#include "actor/Actor.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace control {

void CollisionCtrl::init(actor::Actor* actor) {
    _actor = actor;
    auto& box = object().getOrAddBehaviour<engine::BoxCollider>();
    box.size = glm::vec3(1.5f);
    box.center = glm::vec3(0.0f, 1.0f, 0.0f);
    box.isTrigger = true;
    if (actor != nullptr) transform().setPosition(actor->transform().position());
}

actor::Actor* CollisionCtrl::actor() const {
    return _actor.get();
}

void CollisionCtrl::onUpdate() {
    actor::Actor* owner = _actor.get();
    if (owner == nullptr) return;
    if (_active < 1) ++_active;
    transform().setPosition(owner->transform().position());
}

}  // namespace control
