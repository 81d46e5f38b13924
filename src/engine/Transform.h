#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;
class Object;

// Rotation conventions (one for the whole program):
//  - y is up, the ground plane is x and z; forward is +z, right is +x.
//  - Euler angles are degrees (x = pitch, y = yaw, z = roll). Each is a right-handed rotation
//    about its axis: yaw turns +z toward +x, pitch turns +z toward -y (nose down), roll turns
//    +x toward +y.
//  - The three apply roll first, then pitch, then yaw: q = yaw(y) * pitch(x) * roll(z).
//  - Angles read back lie in [0, 360). At pitch +-90 degrees the roll reads 0 and the yaw
//    carries the whole turn about the vertical.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);
// The rotation whose forward (+z) points along `forward` with its up as close to `up` as
// possible. A zero forward gives the identity; a forward along `up` keeps a valid rotation.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
// The same for a forward that glm::normalize has made a unit: lookRotation(v, up) is
// lookRotationOfUnit(glm::normalize(v), up) bit for bit wherever glm::length2(v) >= 1e-12
// (shorter ones give no rotation). A caller that sees the same unit again may keep its answer.
glm::quat lookRotationOfUnit(const glm::vec3& unitForward,
                             const glm::vec3& up = glm::vec3(0, 1, 0));

// The placement of an engine object: local values relative to the parent, world values
// computed along the parent chain.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { setLocal(localPosition_, p); }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) { setLocal(localRotation_, glm::normalize(q)); }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) { setLocal(localScale_, s); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) {
        setLocal(localRotation_, quatFromEuler(degrees));
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // The world scale as far as a vector can carry it (exact without rotated, skewed parents).
    glm::vec3 lossyScale() const;

    // World directions of the local axes: +z, +x, +y.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Turns so that forward points at the world point `target`.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // Local point or direction to world and back. Directions ignore scale and position.
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const;

private:
    friend class GroundGeometry;
    friend class PhysicsScene;
    friend class World;

    // Colliders at or below this object take part in physics queries: the physics scene
    // hears that they may have moved.
    void moved() {
        if (watchers_ != 0 && !queued_) [[unlikely]]
            queueMoved();
    }
    // Sets a local value; the physics scene hears only of a value that changed (to the bit:
    // an equal value of another sign of zero is a change).
    template <class V>
    void setLocal(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        moved();
    }
    void queueMoved();
    // The object leaves its parent (before the link goes) or has joined a new one (after the
    // link is made): the counts of colliders up the chain follow.
    void leaveParent();
    void joinParent();

    Object* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // Kept by the physics scene: this object's colliders taking part, how many take part
    // here and below, how many of those wait to be placed, and whether the scene holds this
    // object among the moved ones.
    Collider* colliders_ = nullptr;
    std::uint32_t watchers_ = 0;
    std::uint32_t waitingBelow_ = 0;
    bool queued_ = false;
};

}  // namespace engine
