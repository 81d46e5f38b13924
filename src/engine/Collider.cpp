/*
 * Works out where colliders stand in the world and keeps the current physics scene informed of
 * them. A placement is composed from the topmost parent down, and worldShape turns it and the
 * collider's local values into a capsule or a box. Bounds, ray casts and sphere overlaps build
 * that shape afresh on each call. Enabling adds a collider to the scene, disabling removes it, and
 * a shape value set in between goes through shapeChanged.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {
namespace {

std::uint64_t nextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

Placement Placement::child(const Transform& t) const {
    // Normalized at each level, so that rounding does not build up down a deep hierarchy.
    return {point(t.localPosition()), glm::normalize(rotation * t.localRotation()),
            scale * t.localScale()};
}

Placement Placement::of(const Transform& t) {
    const Transform* parent = t.parent();
    if (parent == nullptr) return {t.localPosition(), t.localRotation(), t.localScale()};
    return of(*parent).child(t);
}

Collider::Collider() : serial_(nextSerial()) {}

// The scene bookkeeping is not copied: a copy starts outside the scene, with a serial of its own.
Collider::Collider(const Collider& other)
    : Behaviour(other),
      center(this, other.center),
      isTrigger(this, other.isTrigger),
      serial_(nextSerial()) {}

void Collider::onEnabled() {
    PhysicsScene::current().add(*this);
}

void Collider::onDisabled() {
    PhysicsScene::current().remove(*this);
}

void Collider::shapeChanged() {
    // Not taking part, so there is nothing to place again.
    if (sceneIndex_ == SIZE_MAX) return;
    PhysicsScene& scene = PhysicsScene::current();
    // Solidity changes nothing the index places, so it is marked where the collider stands.
    scene.changedAt(*this);
    scene.restep(*this);
    // One that waits is placed with the shape it has then, before anything reads it.
    if (!waiting_) scene.moved(object());
}

WorldShape Collider::worldShape() const {
    return worldShape(Placement::of(transform()));
}

shapes::Aabb Collider::bounds() const {
    const WorldShape s = worldShape();
    return s.kind == WorldShape::Kind::Capsule ? s.capsule.bounds() : s.box.bounds();
}

bool Collider::raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                       shapes::RayHit& hit) const {
    const WorldShape s = worldShape();
    if (s.kind == WorldShape::Kind::Capsule)
        return shapes::raycast(origin, dir, maxDistance, s.capsule, hit);
    return shapes::raycast(origin, dir, maxDistance, s.box, hit);
}

bool Collider::overlapsSphere(const glm::vec3& c, float radius) const {
    const WorldShape s = worldShape();
    // A ball is a capsule with equal ends, so the capsule tests serve for it.
    const shapes::Capsule ball{c, c, radius};
    if (s.kind == WorldShape::Kind::Capsule) return shapes::overlaps(ball, s.capsule);
    return shapes::overlaps(ball, s.box);
}

WorldShape BoxCollider::worldShape(const Placement& at) const {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.box.center = at.point(center);
    s.box.axes = glm::mat3_cast(at.rotation);
    // A mirrored (negative) scale still gives positive half sizes.
    s.box.half = glm::abs(size.get() * at.scale) * 0.5f;
    return s;
}

WorldShape SphereCollider::worldShape(const Placement& at) const {
    const glm::vec3 scale = glm::abs(at.scale);
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.capsule.a = s.capsule.b = at.point(center);
    s.capsule.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

WorldShape CapsuleCollider::worldShape(const Placement& at) const {
    const glm::vec3 scale = glm::abs(at.scale);
    // An axis outside 0..2 takes the nearest one, which keeps the indexing below in range.
    const int axis = std::clamp(direction.get(), 0, 2);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    glm::vec3 along(0.0f);
    along[axis] = 1.0f;
    const glm::vec3 c = at.point(center);
    const glm::vec3 dir = glm::normalize(at.rotation * along);
    WorldShape s;
    s.kind = WorldShape::Kind::Capsule;
    s.capsule.radius = std::fabs(radius) * across;
    // Height 2 and radius 0.5 at scale 1 give 0.5: the ends lie 0.5 from the centre and the caps
    // add the rest. A height below twice the radius gives 0, a ball.
    const float half = std::max(std::fabs(height) * scale[axis] * 0.5f - s.capsule.radius, 0.0f);
    s.capsule.a = c - dir * half;
    s.capsule.b = c + dir * half;
    return s;
}

}  // namespace engine
