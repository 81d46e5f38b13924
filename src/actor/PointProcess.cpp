#include "actor/PointProcess.h"

#include "control/IControlPanel.h"

namespace actor {

namespace {

// Whether a screen point lies in a rectangle (its minimum edges inside, its maximum ones out).
bool contains(const foundation::Rect& r, const glm::vec3& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

void PointProcess::init(control::IControlPanel* pn) {
    _ctrlPn = pn;
}

void PointProcess::onEnter(const glm::vec3& pos) {
    function = contains(control::controlPanelBoxes()._stickLimitBox, pos) ? FUNC_STICK : FUNC_SLIDE;
    down = true;
    holdTimer = 0;
    _enterPoint = pos;
    _lastPos = pos;
    _curPos = pos;
    if (function == FUNC_STICK && _ctrlPn) _ctrlPn->setStickEnter(pos);
}

void PointProcess::onMove(const glm::vec3& vec, const glm::vec3& pos, float deltaTime) {
    if (!down) return;
    _lastPos = _curPos;
    _vect = pos - _curPos;
    _curPos = pos;
    holdTimer += deltaTime;
    if (function != FUNC_STICK) return;
    if (contains(control::controlPanelBoxes()._stickMoveLimitBox, pos)) {
        if (_ctrlPn) _ctrlPn->moveStick(_curPos, false);
    } else {
        if (_ctrlPn) _ctrlPn->moveStick(_curPos, true);
        function = 0;
    }
}

void PointProcess::onRelease(const glm::vec3& pos, bool isOnUI) {
    if (down && _ctrlPn) {
        if (function == FUNC_SLIDE) {
            if (!isOnUI && !_ctrlPn->IsScaling() && holdTimer < _ctrlPn->getDargHoldTime()) {
                _ctrlPn->clickScene(_enterPoint);
            }
            _ctrlPn->setScaling(false);
        } else if (function == FUNC_STICK) {
            _ctrlPn->moveStick(pos, true);
        }
    }
    id = -1;
    holdTimer = 0;
    down = false;
}

}  // namespace actor
