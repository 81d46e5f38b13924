#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "foundation/HandlerList.h"

namespace control {

// Press and drag input on an engine object with a collider: a press of mouse button 0 (or a
// finger coming down) that the main camera's ray through it meets on this object raises
// On_MouseDown with the screen position; then every frame while that button (or finger)
// stays down, On_MouseDraw with the position it is at, wherever it has moved. The frame's
// input feeds it.
//
// The scenes' controllers (below this folder) subscribe to it, so the class stays
// header-only.
class TouchSpin : public engine::Cloneable<TouchSpin> {
public:
    foundation::HandlerList<void(glm::vec2)> On_MouseDown;
    foundation::HandlerList<void(glm::vec2)> On_MouseDraw;

    TouchSpin() = default;
    // A copy has no handlers and no press.
    TouchSpin(const TouchSpin& other) : Cloneable(other) {}

    void press(glm::vec2 position) { On_MouseDown.fire(position); }
    void drag(glm::vec2 position) { On_MouseDraw.fire(position); }

protected:
    void onUpdate() override {
        if (pressedBy_ != kNone && follow()) return;
        pressedBy_ = kNone;
        using engine::Input;
        if (Input::GetMouseButtonDown(0)) {
            const glm::vec3 at = Input::mousePosition();
            if (hits({at.x, at.y})) {
                pressedBy_ = kMouse;
                press({at.x, at.y});
                return;
            }
        }
        for (const engine::Touch& touch : Input::touches()) {
            if (touch.phase != engine::TouchPhase::Began || !hits(touch.position)) continue;
            pressedBy_ = touch.fingerId;
            press(touch.position);
            return;
        }
    }
    void onDisabled() override { pressedBy_ = kNone; }

private:
    static constexpr int kNone = -2;
    static constexpr int kMouse = -1;

    // Whether the main camera's ray through the screen point meets this object first.
    bool hits(glm::vec2 screenPoint) const {
        const engine::Camera* camera = engine::Camera::main();
        engine::RaycastHit hit;
        return camera != nullptr && engine::Physics::raycastFromScreen(*camera, screenPoint, hit) &&
               hit.object() == &object();
    }
    // Drags on while the press holds; false once it has ended.
    bool follow() {
        using engine::Input;
        if (pressedBy_ == kMouse) {
            if (!Input::GetMouseButton(0)) return false;
            const glm::vec3 at = Input::mousePosition();
            drag({at.x, at.y});
            return true;
        }
        for (const engine::Touch& touch : Input::touches()) {
            if (touch.fingerId != pressedBy_) continue;
            if (touch.phase == engine::TouchPhase::Ended ||
                touch.phase == engine::TouchPhase::Canceled)
                return false;
            drag(touch.position);
            return true;
        }
        return false;
    }

    // What holds the press: kNone, kMouse or a finger id.
    int pressedBy_ = kNone;
};

}  // namespace control
