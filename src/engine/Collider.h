#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Shapes.h"

namespace engine {

class Collider;
class GroundGeometry;
class Transform;

// A behaviour that also derives from this hears of the triggers its object's colliders
// meet (see Physics): `other` is the collider on the far side, alive for the call.
class TriggerListener {
public:
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}

protected:
    TriggerListener() = default;
    TriggerListener(const TriggerListener&) = default;
    TriggerListener& operator=(const TriggerListener&) = default;
    ~TriggerListener() = default;
};

// Where an object stands in the world: position, rotation and (lossy) scale, gathered in
// one walk up the hierarchy. Shapes follow these (a skew that rotated children of unevenly
// scaled parents would have is not kept).
struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::vec3 point(const glm::vec3& local) const { return position + rotation * (scale * local); }
    // The placement of a child `t` of the object placed here.
    Placement child(const Transform& t) const;
    static Placement of(const Transform& t);
};

// A collider's shape placed in the world, as the queries use it.
struct WorldShape {
    enum class Kind { Capsule, Box, Ground };
    Kind kind = Kind::Box;
    shapes::Capsule capsule;  // Kind::Capsule (a sphere is a capsule with equal ends)
    shapes::Obb box;          // Kind::Box
    const GroundGeometry* ground = nullptr;
};

// A value that shapes a collider (its centre, size, radius...). It reads as the value; setting
// it tells the physics scene to place the collider anew, so the queries see the new shape.
// Each belongs to the collider it was made with: copying a collider gives the copy values of
// its own.
template <class T>
class ShapeValue {
public:
    ShapeValue(Collider* owner, const T& value) : owner_(owner), value_(value) {}
    ShapeValue(const ShapeValue&) = delete;
    ShapeValue& operator=(const ShapeValue& other) { return *this = other.value_; }
    ShapeValue& operator=(const T& value);

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    friend bool operator==(const ShapeValue& a, const T& b) { return a.value_ == b; }

private:
    Collider* owner_;
    T value_;
};

// The shape an object offers to ray casts, overlaps, triggers and character controllers.
// Its values are local to the object: the object's world placement (position, rotation,
// scale) places it. A collider takes part while it is enabled on an active object; its layer
// is its object's layer. A trigger is not solid: rays and overlaps find it, character
// controllers pass through it, and it reports the bodies that enter, stay in and leave it.
class Collider : public Behaviour {
public:
    ShapeValue<glm::vec3> center{this, glm::vec3(0.0f)};
    // Setting it tells the physics scene, as a shape value does.
    ShapeValue<bool> isTrigger{this, false};

    int layer() const { return object().layer(); }
    // Solid colliders stop character controllers; triggers are not solid.
    virtual bool isSolid() const { return !isTrigger; }
    // Bodies move and meet triggers; everything else stands still (character controllers are
    // the bodies).
    virtual bool isBody() const { return false; }
    // The shape where the object's placement puts it; `at` is the object's world placement.
    WorldShape worldShape() const;
    virtual WorldShape worldShape(const Placement& at) const = 0;
    virtual shapes::Aabb bounds() const;
    // A ray (unit direction) against this collider alone.
    virtual bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                         shapes::RayHit& hit) const;
    virtual bool overlapsSphere(const glm::vec3& point, float radius) const;

    // Tells colliders apart in a fixed order: the order they were made in.
    std::uint64_t serial() const { return serial_; }

protected:
    Collider();
    Collider(const Collider& other);

    void onEnabled() override;
    void onDisabled() override;
    // The shape changed otherwise than by its object's placement or a shape value: the
    // physics scene places it anew before its next query.
    void shapeChanged();
    // Whether the physics scene's index holds it, and how often the index has placed it.
    bool indexed() const { return indexed_ != Indexed::No; }
    std::uint32_t placements() const { return placements_; }

private:
    friend class PhysicsScene;
    template <class T>
    friend class ShapeValue;
    std::uint64_t serial_;
    std::size_t sceneIndex_ = SIZE_MAX;  // place in the physics scene's list while taking part
    Collider* nextOnObject_ = nullptr;   // the next collider of its object taking part
    // Where the scene's index holds it: nowhere yet, in the cells x0..x1, z0..z1 of one of
    // its grids (gridOf_), among the small ones at the small cell x0, z0 (place smallAt_ in
    // its bucket), or among those every query looks at (ground, very large or broken shapes).
    enum class Indexed : std::uint8_t { No, Grid, Small, Always };
    Indexed indexed_ = Indexed::No;
    std::uint8_t gridOf_ = 0;
    // It moved on a layer that only some queries look at, and waits (at waitingAt_ in the
    // scene's list) to be placed until one of them, or a trigger step, needs its shape.
    bool waiting_ = false;
    std::int32_t cellX0_ = 0, cellZ0_ = 0, cellX1_ = -1, cellZ1_ = -1;
    std::uint32_t alwaysAt_ = 0;
    std::uint32_t smallAt_ = 0;
    std::uint32_t waitingAt_ = 0;
    // Its place among the colliders the trigger step looks at (bodies and triggers), or none.
    std::uint32_t steppingAt_ = UINT32_MAX;
    // The world shape the index last placed it with: current once the index has placed
    // what moved, for as long as nothing moves again.
    WorldShape placed_;
    std::uint32_t placements_ = 0;
};

template <class T>
ShapeValue<T>& ShapeValue<T>::operator=(const T& value) {
    value_ = value;
    owner_->shapeChanged();
    return *this;
}

// A box of `size` around `center`.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    ShapeValue<glm::vec3> size{this, glm::vec3(1.0f)};

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) : Cloneable(other), size(this, other.size) {}

    using Collider::worldShape;
    WorldShape worldShape(const Placement& at) const override;
};

// A ball of `radius` around `center`; the radius grows with the largest scale.
class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    ShapeValue<float> radius{this, 0.5f};

    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) : Cloneable(other), radius(this, other.radius) {}

    using Collider::worldShape;
    WorldShape worldShape(const Placement& at) const override;
};

// A capsule `height` long in all (both round ends included) along the local axis
// `direction` (0 x, 1 y, 2 z), `radius` thick.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    ShapeValue<float> radius{this, 0.5f};
    ShapeValue<float> height{this, 2.0f};
    ShapeValue<int> direction{this, 1};

    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other)
        : Cloneable(other),
          radius(this, other.radius),
          height(this, other.height),
          direction(this, other.direction) {}

    using Collider::worldShape;
    WorldShape worldShape(const Placement& at) const override;
};

}  // namespace engine
