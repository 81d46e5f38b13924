/*
 * Eases the animator's "speed" and the model's rotation each frame, then moves the character, and
 * samples the keys last, so a key press changes the motion from the following frame. A value of -1
 * in _mixValue or _rotationHRate marks that easing as idle, and starting an easing overwrites the
 * marker. While the character walks, both are restarted every frame from where they stand, which
 * gives a smooth approach instead of a run of fixed length.
 */
#include "foundation/CruiseTool.h"

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "fx/CameraCtrlFront.h"

namespace foundation {

void CruiseTool::onStarted() {
    if (fx::CameraCtrlFront* camera = fx::CameraCtrlFront::inst()) {
        camera->Distance(14.0f);
        camera->setTarget(&transform(), false, false);
    }
    _animator = object().getBehaviourInChildren<engine::Animator>();
    _ctr = object().getBehaviour<engine::CharacterController>();
}

void CruiseTool::applySpeed() {
    // With no animator or an inactive one the value is only kept in _currentMixValue; a later call
    // sends it.
    engine::Animator* animator = _animator.get();
    if (animator != nullptr && animator->object().activeInHierarchy())
        animator->SetFloat("speed", _currentMixValue);
}

// The target must not be -1, which onUpdate reads as no blend running.
void CruiseTool::startBlend(float value, float mixTime) {
    _mixValue = value;
    _mixTime = mixTime;
    _mixingTimer = mixTime;
}

void CruiseTool::setMixValue(float value, float mixTime) {
    if (mixTime <= 0.0f) {
        _currentMixValue = value;
        _mixValue = -1;
        applySpeed();
        return;
    }
    startBlend(value, mixTime);
}

void CruiseTool::turnToward(glm::vec3 dir) {
    const glm::vec3 flat(dir.x, 0.0f, dir.z);
    // A vertical or zero direction has no heading to look along; a turn already under way carries
    // on.
    if (flat.x == 0.0f && flat.z == 0.0f) return;
    _rotationHRate = 0;
    _originHRotate = transform().rotation();
    _targetHRotate = engine::lookRotation(flat, glm::vec3(0, 1, 0));
}

void CruiseTool::setMoveState(int state) {
    glm::vec3 v(0.0f);
    if (state & MOVE_STATE_MOVE_LEFT) v += glm::vec3(-1, 0, 0);
    if (state & MOVE_STATE_MOVE_RIGHT) v += glm::vec3(1, 0, 0);
    if (state & MOVE_STATE_MOVE_UP) v += glm::vec3(0, 0, 1);
    if (state & MOVE_STATE_MOVE_DOWN) v += glm::vec3(0, 0, -1);
    _accDir = fx::CameraCtrlFront::fixDirByCam(v);
    // Opposite keys cancel: left plus right sums to zero, so the character counts as standing
    // although keys are held.
    _moving = v != glm::vec3(0.0f);
}

void CruiseTool::onUpdate() {
    const float dt = world().time().deltaTime();
    if (_mixValue != -1.0f) {
        _mixingTimer -= dt;
        if (_mixingTimer <= 0.0f) {
            _currentMixValue = _mixValue;
            _mixValue = -1;
        } else {
            // With _mixTime 0.1 and dt 0.02, a timer restarted last frame gives 1 - 0.08 / 0.1 =
            // 0.2, a fifth of the remaining gap.
            _currentMixValue += (_mixValue - _currentMixValue) * (1.0f - _mixingTimer / _mixTime);
        }
        applySpeed();
    }

    if (_rotationHRate != -1.0f) {
        // An undisturbed turn lasts a sixth of a second, which is how it finishes after the keys
        // are released.
        _rotationHRate += dt * 6.0f;
        if (_rotationHRate >= 1.0f) {
            _rotationHRate = -1;
            transform().setRotation(_targetHRotate);
        } else {
            transform().setRotation(glm::slerp(_originHRotate, _targetHRotate, _rotationHRate));
        }
    }

    engine::CharacterController* ctr = _ctr.get();
    if (_moving) {
        turnToward(_accDir);
        startBlend(0.2f, 0.1f);
        if (ctr) ctr->Move(_accDir * speed * dt);
    } else {
        startBlend(0.0f, 0.1f);
    }
    if (ctr) ctr->Move(glm::vec3(0, -1, 0));

    using engine::Input;
    using engine::KeyCode;
    int state = MOVE_STATE_NONE;
    if (Input::GetKey(KeyCode::W)) state += MOVE_STATE_MOVE_UP;
    if (Input::GetKey(KeyCode::S)) state += MOVE_STATE_MOVE_DOWN;
    if (Input::GetKey(KeyCode::A)) state += MOVE_STATE_MOVE_LEFT;
    if (Input::GetKey(KeyCode::D)) state += MOVE_STATE_MOVE_RIGHT;
    if (state != MOVE_STATE_NONE) {
        setMoveState(state);
        _moveKeyPressed = true;
    } else if (_moveKeyPressed) {
        // Runs once on release, so idle frames do not set the state again.
        setMoveState(MOVE_STATE_NONE);
        _moveKeyPressed = false;
    }
}

}  // namespace foundation
