/*
 * Scales the interface's root object from the active height, which is worked out again from the
 * settings and screen on every call.
 */
#include "toolkit/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Screen.h"

namespace toolkit {

int UIRoot::activeHeight() const {
    if (scalingStyle == Scaling::Constrained) return std::max(manualHeight, 1);
    const int screen = engine::Screen::shared().height;
    // The inner maximum keeps the clamp's bounds in order, as std::clamp requires; the outer one
    // keeps scaleFactor() from dividing by zero. With limits 320 and 1536, a screen of 2000 gives
    // 1536.
    return std::max(std::clamp(screen, minimumHeight, std::max(minimumHeight, maximumHeight)), 1);
}

float UIRoot::pixelSizeAdjustment() const {
    const int screen = engine::Screen::shared().height;
    if (screen <= 0) return 1.0f;
    return static_cast<float>(activeHeight()) / static_cast<float>(screen);
}

void UIRoot::updateScale() {
    const float s = scaleFactor();
    transform().setLocalScale(glm::vec3(s, s, s));
}

UIRoot* UIRoot::find(const engine::Object& object) {
    for (const engine::Object* o = &object; o != nullptr; o = o->parent())
        if (UIRoot* r = o->getBehaviour<UIRoot>()) return r;
    return nullptr;
}

}  // namespace toolkit
