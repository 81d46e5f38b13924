#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace foundation {

// A developer behaviour that walks a character model through a scene with W, S, A and D,
// relative to the camera's view, with the game camera following it: the model turns
// smoothly toward its direction of travel, its animation's "speed" blends between standing
// and walking, and its character controller keeps it on the ground.
class CruiseTool : public engine::Behaviour {
public:
    static constexpr int MOVE_STATE_NONE = 0;
    static constexpr int MOVE_STATE_MOVE_UP = 1;
    static constexpr int MOVE_STATE_MOVE_DOWN = 2;
    static constexpr int MOVE_STATE_MOVE_LEFT = 4;
    static constexpr int MOVE_STATE_MOVE_RIGHT = 8;
    static constexpr int MOVE_STATE_MOVE_DIR = 16;

    bool _moveKeyPressed = false;
    // Walking speed, world units per second; the scene sets it.
    float speed = 0;
    float _currentMixValue = 0;
    float _mixTime = 0;
    float _mixingTimer = 0;
    float _mixValue = -1;
    engine::Ref<engine::Animator> _animator;
    bool _moving = false;
    glm::quat _originHRotate{1, 0, 0, 0};
    glm::quat _targetHRotate{1, 0, 0, 0};
    float _rotationHRate = -1;
    glm::vec3 _accDir{0, 0, 0};
    engine::Ref<engine::CharacterController> _ctr;

    // With mixTime 0 or less sets "speed" at once; otherwise blends to value over mixTime.
    void setMixValue(float value, float mixTime);

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    void startBlend(float value, float mixTime);
    void setMoveState(int state);
    void turnToward(glm::vec3 dir);
    void applySpeed();
};

}  // namespace foundation
