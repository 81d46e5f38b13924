#include "control/GyroControl.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Object.h"

namespace control {

glm::quat GyroControl::ConvertRotation(const glm::quat& q) {
    const glm::quat turn = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f)));
    return turn * glm::quat(q.w, -q.x, -q.y, q.z);
}

void GyroControl::onStarted() {
    engine::Input::gyro().enabled = true;
    engine::Transform& t = object().transform();
    _originalPoint = currentType == 1 ? t.localEulerAngles() : t.localPosition();
}

void GyroControl::onUpdate() {
    const engine::Gyroscope& gyro = engine::Input::gyro();
    if (!gyro.enabled) return;
    const glm::vec2 a(gyro.attitude.x, gyro.attitude.y);
    if (currentType == 0) {
        engine::Transform& t = object().transform();
        glm::vec3 p = t.localPosition();
        auto shift = [this](float& value, float delta, float stepAxis, float reverseAxis, float lo,
                            float hi) {
            if (std::fabs(delta) < range) return;
            value =
                std::clamp(value + std::clamp(delta, -1.0f, 1.0f) * stepAxis * reverseAxis, lo, hi);
        };
        if (!freezeX) shift(p.x, a.x - lastAttitude.x, step.x, reverse.x, limitXMin, limitXMax);
        if (!freezeY) shift(p.y, a.y - lastAttitude.y, step.y, reverse.y, limitYMin, limitYMax);
        t.setLocalPosition(p);
    }
    lastAttitude = a;
}

void GyroControl::ResetToOriginalPoint() {
    engine::Transform& t = object().transform();
    if (currentType == 1)
        t.setLocalEulerAngles(_originalPoint);
    else if (currentType == 0)
        t.setLocalPosition(_originalPoint);
}

}  // namespace control
