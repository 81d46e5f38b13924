#include "engine/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {
namespace {

float wrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f || r == 0.0f) r = 0.0f;  // also turns -0 into 0
    return r;
}

}  // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
    const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    // m = Ry * Rx * Rz; GLM stores columns, so m[c][r] is row r of column c.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch, yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; give it to yaw.
        pitch = sinPitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length2(forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    return lookRotationOfUnit(glm::normalize(forward), up);
}

glm::quat lookRotationOfUnit(const glm::vec3& f, const glm::vec3& up) {
    glm::vec3 r = glm::cross(up, f);
    if (glm::length2(r) < 1e-12f) {
        // Forward along up: keep the right axis +x where the forward is vertical.
        const glm::vec3 alt =
            std::abs(f.y) > 0.5f ? glm::vec3(0, 0, f.y > 0 ? -1.0f : 1.0f) : glm::vec3(0, 1, 0);
        r = glm::cross(alt, f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                        : localPosition_;
}

void Transform::setPosition(const glm::vec3& pos) {
    const Transform* p = parent();
    setLocal(localPosition_,
             p != nullptr ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(pos, 1.0f)) : pos);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* p = parent();
    setLocal(localRotation_, glm::normalize(p != nullptr ? glm::inverse(p->rotation()) * q : q));
}

void Transform::queueMoved() {
    PhysicsScene::current().moved(*owner_);
}

void Transform::leaveParent() {
    if (watchers_ == 0) return;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        p->watchers_ -= watchers_;
        p->waitingBelow_ -= waitingBelow_;
    }
}

void Transform::joinParent() {
    if (watchers_ == 0) return;
    // Colliders below count as within other objects now.
    PhysicsScene::current().changedEverywhere();
    for (Transform* p = parent(); p != nullptr; p = p->parent()) {
        p->watchers_ += watchers_;
        p->waitingBelow_ += waitingBelow_;
    }
    moved();
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length2(dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& d) const {
    return rotation() * d;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

}  // namespace engine
