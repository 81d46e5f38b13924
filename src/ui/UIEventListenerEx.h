#pragma once

#include "engine/Object.h"
#include "toolkit/EventListener.h"

namespace ui {

// The toolkit's event listener with a long click that fires while the finger is still down:
// held longer than LongClickSpace (MaxLongClickSpace, 0.5 s, at each press; scaled time),
// onLongClick hears (object, true) at once, and every release after the first long click
// hears (object, false). Click and press go to their handlers only while the object's
// collider is enabled (an object without one counts as enabled); a click on an object with a
// ButtonEx then starts the button's cooldown.
class UIEventListenerEx : public engine::Cloneable<UIEventListenerEx, toolkit::EventListener> {
public:
    UIEventListenerEx() = default;
    UIEventListenerEx(const UIEventListenerEx& other)
        : engine::Cloneable<UIEventListenerEx, toolkit::EventListener>(other),
          MaxLongClickSpace(other.MaxLongClickSpace) {}

    BoolHandlers onLongClick;
    float MaxLongClickSpace = 0.5f;
    float LongClickSpace = 0.0f;
    float _LongClickSpace = 0.0f;
    bool DoLongClick = false;
    bool NeedRetrunFalse = false;

    // The object's extended listener, added when it has none.
    static UIEventListenerEx& GetEx(engine::Object& object) {
        return object.getOrAddBehaviour<UIEventListenerEx>();
    }

    void handleClick() override;
    void handlePress(bool isPressed) override;

protected:
    void onUpdate() override;
    void onDestroyed() override;

private:
    bool colliderEnabled() const;
    void longClickStep(bool pressed);
};

// The toolkit's event listener with a repeat while held: onPressing hears (object, false) at
// the press and (object, true) every pressedInterval (0.25 s) of real time after it while the
// widget stays held and its collider enabled.
class ToolkitEventListener
    : public engine::Cloneable<ToolkitEventListener, toolkit::EventListener> {
public:
    ToolkitEventListener() = default;
    ToolkitEventListener(const ToolkitEventListener& other)
        : engine::Cloneable<ToolkitEventListener, toolkit::EventListener>(other),
          pressedInterval(other.pressedInterval) {}

    BoolHandlers onPressing;
    bool _pressed = false;
    float _pressedTimer = 0.0f;
    float pressedInterval = 0.25f;

    static ToolkitEventListener& GetN(engine::Object& object) {
        return object.getOrAddBehaviour<ToolkitEventListener>();
    }

    void handlePress(bool isPressed) override;

protected:
    void onUpdate() override;
    void onDisabled() override { _pressed = false; }
    void onDestroyed() override;
};

// Whether the object's collider takes hits (true for an object without a collider).
bool colliderEnabled(const engine::Object& object);

}  // namespace ui
