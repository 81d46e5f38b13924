/*
 * Turns server reports into local motion by one of three means: a path for the base controller, a
 * timed glide, or a direct placement. A report that starts a path or stop first drops a running
 * glide, so the two do not pull against each other. The glide only records its ends and time when
 * started; the key-time step then carries it out frame by frame.
 */
#include "control/ActorRemoteCtrl.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "actor/Actor.h"
#include "control/PathFindingHelper.h"
#include "engine/Transform.h"

namespace control {

bool ActorRemoteCtrl::smoothMove(glm::vec3 pos, int type) {
    _smoothMoveLastPos = position();
    _smoothTargetPos = PathFindingHelper::getRealPos(pos, {0.0f, -1.0f, 0.0f});
    const float d = glm::distance(_smoothMoveLastPos, _smoothTargetPos);
    float shortest = 0;
    if (type == SMOOTH_TYPE_MOVE) {
        if (d > 1.2f) return false;
        shortest = 1;
    } else if (type == SMOOTH_TYPE_SKILL) {
        if (d <= 0.5f) return false;
        shortest = 0.1f;
    } else {
        return true;
    }
    // Nearer points glide longer; a glide onto the same point takes the longest time.
    const float time =
        d > 0 ? std::clamp(1.0f / d, shortest, SMOOTH_MOVE_MAX_TIME) : SMOOTH_MOVE_MAX_TIME;
    _smoothMoveType = type;
    _smoothMoveTime = time;
    _smoothMoveTimer = time;
    return true;
}

void ActorRemoteCtrl::setRemoteMoveVector(const std::vector<glm::vec3>& path, glm::vec3 dir,
                                          float code) {
    clearSmooth();
    if (path.empty()) return;
    if (code > 0) {
        if (code != DIR_CODE_STOP) return;
        if (smoothMove(path.front(), SMOOTH_TYPE_MOVE)) {
            stopMove(STOP_ANIM_TYPE_ANIM_VALUE, false, false);
        } else {
            setPath(path, 0, true);
        }
        return;
    }
    // Still running: aim a little beyond the reported point.
    _movedPath.assign(path.begin(), path.end());
    // Only the first point is shifted, on a copy because the caller's path is const.
    _movedPath.front() += dir * PRE_MOVE_DIS;
    setPath(_movedPath, 0, false);
}

void ActorRemoteCtrl::setRemotePath(const std::vector<glm::vec3>& path, bool seekPath) {
    clearSmooth();
    if (path.empty()) {
        stopMove(STOP_ANIM_TYPE_ANIM_VALUE, false, false);
    } else if (!seekPath) {
        setPath(path, 0, true);
    } else {
        goToPosition(path.back());
    }
}

void ActorRemoteCtrl::setRemoteAction(glm::vec3 pos, int) {
    placeAt(pos);
}

void ActorRemoteCtrl::setDrift(glm::vec3 dir, float distance, float time, float actPow,
                               bool immediate, bool lockMove) {
    // A running glide is finished at once, so the drift starts from its target and later frames do
    // not drag the actor back onto the glide's line.
    if (_smoothMoveType != SMOOTH_TYPE_NONE) {
        placeAt(_smoothTargetPos);
        clearSmooth();
    }
    ActorCtrl::setDrift(dir, distance, time, actPow, immediate, lockMove);
}

void ActorRemoteCtrl::onKeyTime(float deltaTime) {
    ActorCtrl::onKeyTime(deltaTime);
    if (_disable) return;
    if (_smoothMoveType != SMOOTH_TYPE_NONE) {
        _smoothMoveTimer -= deltaTime;
        if (_smoothMoveTimer > 0) {
            const float t = 1.0f - _smoothMoveTimer / _smoothMoveTime;
            // The offset is taken from the actor's present position to the point due on the line,
            // so errors do not add up. With 0.5 of 1.25 seconds left, t is 0.6.
            moveBy(glm::mix(_smoothMoveLastPos, _smoothTargetPos, t) - position());
        } else {
            moveBy(_smoothTargetPos - position());
            clearSmooth();
        }
    }
    // Zero means no time limit. On running out, the flag set here ends both glide and countdown
    // from the next frame on, so the death is raised once.
    if (_lifeTime > 0) {
        _lifeTime -= deltaTime;
        if (_lifeTime <= 0) {
            if (_actor != nullptr) _actor->setDead(true, 1, false);
            _disable = true;
        }
    }
}

}  // namespace control
