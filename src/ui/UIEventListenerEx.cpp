#include "ui/UIEventListenerEx.h"

#include "engine/Collider.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "ui/ButtonEx.h"

namespace ui {

bool colliderEnabled(const engine::Object& object) {
    const auto* collider = object.getBehaviour<engine::Collider>();
    return collider == nullptr || collider->enabled();
}

bool UIEventListenerEx::colliderEnabled() const {
    return ui::colliderEnabled(object());
}

void UIEventListenerEx::handleClick() {
    if (!colliderEnabled() || onClick.empty()) return;
    // A handler may close the view and destroy this object.
    const engine::Ref<engine::Behaviour> self(this);
    onClick.fire(&object());
    if (!self) return;
    if (ButtonEx* button = object().getBehaviour<ButtonEx>()) button->SetButtonCD();
}

void UIEventListenerEx::handlePress(bool isPressed) {
    const engine::Ref<engine::Behaviour> self(this);
    if (colliderEnabled() && !onPress.empty()) onPress.fire(&object(), isPressed);
    if (self) longClickStep(isPressed);
}

void UIEventListenerEx::longClickStep(bool pressed) {
    if (!colliderEnabled() || onLongClick.empty()) return;
    DoLongClick = pressed;
    if (pressed) {
        LongClickSpace = MaxLongClickSpace;
        _LongClickSpace = 0.0f;
    } else if (NeedRetrunFalse) {
        onLongClick.fire(&object(), false);
    }
}

void UIEventListenerEx::onUpdate() {
    if (!DoLongClick) return;
    _LongClickSpace += engine::Runtime::current().time().deltaTime();
    if (_LongClickSpace > LongClickSpace) {
        _LongClickSpace = 0.0f;
        onLongClick.fire(&object(), true);
        DoLongClick = false;
        NeedRetrunFalse = true;
    }
}

void UIEventListenerEx::onDestroyed() {
    toolkit::EventListener::onDestroyed();
    onLongClick.clear();
}

void ToolkitEventListener::handlePress(bool isPressed) {
    toolkit::EventListener::handlePress(isPressed);
    if (!isPressed) {
        _pressed = false;
        return;
    }
    _pressed = true;
    _pressedTimer = pressedInterval;
    if (!onPressing.empty() && colliderEnabled(object())) onPressing.fire(&object(), false);
}

void ToolkitEventListener::onUpdate() {
    if (_pressed && _pressedTimer <= 0.0f) {
        _pressedTimer = pressedInterval;
        if (!onPressing.empty() && colliderEnabled(object())) onPressing.fire(&object(), true);
    }
    _pressedTimer -= engine::Runtime::current().time().unscaledDeltaTime();
}

void ToolkitEventListener::onDestroyed() {
    toolkit::EventListener::onDestroyed();
    onPressing.clear();
}

}  // namespace ui
