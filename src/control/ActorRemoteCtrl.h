#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "control/ActorCtrl.h"

namespace control {

// The controller of actors the server moves: other players, monsters and other server
// actors. It follows the server's move and stop reports (walking, or gliding when the actor
// is only a little off), glides a skill's caster into place, and can end its actor after a
// life time.
class ActorRemoteCtrl : public ActorCtrl {
public:
    static constexpr int SMOOTH_TYPE_NONE = 0;
    static constexpr int SMOOTH_TYPE_SKILL = 1;
    static constexpr int SMOOTH_TYPE_MOVE = 2;
    static constexpr float SMOOTH_MOVE_MAX_TIME = 2.5f;
    static constexpr float PRE_MOVE_DIS = 0.5f;

    bool smoothMove(glm::vec3 pos, int type) override;
    void clearSmooth() { _smoothMoveType = SMOOTH_TYPE_NONE; }
    // The actor dies once the life time has run out.
    void destroyByTime(float lifeTime) { _lifeTime = lifeTime; }
    void setRemoteMoveVector(const std::vector<glm::vec3>& path, glm::vec3 dir,
                             float code) override;
    void setRemotePath(const std::vector<glm::vec3>& path, bool seekPath = true) override;
    void setRemoteAction(glm::vec3 pos, int state) override;
    using ActorCtrl::setDrift;
    void setDrift(glm::vec3 dir, float distance, float time, float actPow, bool immediate,
                  bool lockMove) override;

    int smoothMoveType() const { return _smoothMoveType; }
    float smoothMoveTime() const { return _smoothMoveTime; }
    float smoothMoveTimer() const { return _smoothMoveTimer; }
    glm::vec3 smoothTargetPos() const { return _smoothTargetPos; }
    bool disabled() const { return _disable; }

protected:
    void onKeyTime(float deltaTime) override;

private:
    // What every frame's key-time step reads comes first, on one line: whether the
    // controller is off, the smooth move's kind and the life time counted down.
    bool _disable = false;
    int _smoothMoveType = SMOOTH_TYPE_NONE;
    float _lifeTime = 0;
    float _smoothMoveTimer = 0;
    float _smoothMoveTime = 0;
    glm::vec3 _smoothMoveLastPos{0.0f};
    glm::vec3 _smoothTargetPos{0.0f};
    std::vector<glm::vec3> _movedPath;
};

}  // namespace control
