#include "control/MultiTouch.h"

#include "control/ControlPanel.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "toolkit/UICamera.h"

namespace control {

namespace {

bool platformTouch() {
    const engine::RuntimePlatform p = engine::Screen::shared().platform;
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhone;
}

}  // namespace

glm::vec3 MultiTouch::screenPtToGUIPt(const glm::vec3& p) {
    return ControlPanel::screenPtToGUIPt(p);
}

glm::vec3 MultiTouch::GUIPtToScreenPt(const glm::vec3& g) {
    return ControlPanel::GUIPtToScreenPt(g);
}

bool MultiTouch::checkIfTouchUIetc(const glm::vec3& p) {
    return toolkit::UICamera::isOverUI(glm::vec2(p.x, p.y));
}

void MultiTouch::onStarted() {
    touchMode = platformTouch();
}

void MultiTouch::onUpdate() {
    const float dt = engine::Runtime::current().time().unscaledDeltaTime();
    if (touchMode)
        touchStep(dt);
    else
        mouseStep(dt);
}

void MultiTouch::mouseStep(float dt) {
    const glm::vec3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !checkIfTouchUIetc(mouse)) {
        lastMousePos = mouse;
        mousePP.onEnter(mouse);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        mousePP.onRelease(mouse, checkIfTouchUIetc(mouse));
    }
    if (engine::Input::GetMouseButton(0) && !checkIfTouchUIetc(mouse)) {
        mousePP.onMove(mouse - lastMousePos, mouse, dt);
        lastMousePos = mouse;
    }
}

void MultiTouch::touchStep(float dt) {
    const auto& touches = engine::Input::touches();
    for (const engine::Touch& t : touches) {
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            continue;
        const glm::vec3 p(t.position, 0);
        TouchProcess* owner = t.fingerId == touchPP_I.id    ? &touchPP_I
                              : t.fingerId == touchPP_II.id ? &touchPP_II
                                                            : nullptr;
        if (owner) owner->onRelease(p, checkIfTouchUIetc(p));
    }
    for (const engine::Touch& t : touches) {
        const glm::vec3 p(t.position, 0);
        if (checkIfTouchUIetc(p)) continue;
        if (t.phase == engine::TouchPhase::Began) {
            TouchProcess* free = !touchPP_I.down    ? &touchPP_I
                                 : !touchPP_II.down ? &touchPP_II
                                                    : nullptr;
            if (free == nullptr) continue;
            free->id = t.fingerId;
            free->onEnter(p);
        } else if (t.phase != engine::TouchPhase::Ended) {
            // Moved, stationary, and cancelled ones (already released above, so no longer
            // matched by their finger).
            TouchProcess* owner = t.fingerId == touchPP_I.id    ? &touchPP_I
                                  : t.fingerId == touchPP_II.id ? &touchPP_II
                                                                : nullptr;
            if (owner) owner->onMove(glm::vec3(t.deltaPosition, 0), p, dt);
        }
    }
    if (touches.empty()) {
        touchPP_I.onRelease(glm::vec3(0.0f), false);
        touchPP_II.onRelease(glm::vec3(0.0f), false);
    }
}

void TouchCheck::onStarted() {
    touchMode = platformTouch();
}

void TouchCheck::onUpdate() {
    const bool touched =
        touchMode ? engine::Input::touchCount() > 0 : engine::Input::GetMouseButtonDown(0);
    if (touched && OnClickCallBack) OnClickCallBack();
}

}  // namespace control
