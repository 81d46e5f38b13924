#include "toolkit/Button.h"

#include "engine/Collider.h"
#include "engine/PerRun.h"
#include "toolkit/Tween.h"
#include "toolkit/UICamera.h"
#include "toolkit/Widget.h"

namespace toolkit {

namespace {
struct CurrentButton {
    engine::Ref<engine::Behaviour> button;
};
}  // namespace

Button* Button::current() {
    return static_cast<Button*>(engine::perRun<CurrentButton>().button.get());
}

void Button::init() {
    if (initDone_) return;
    initDone_ = true;
    if (!tweenTarget) tweenTarget = &object();
    if (const Widget* w = tweenTarget->getBehaviour<Widget>()) defaultColor_ = w->color();
}

glm::vec4 Button::defaultColor() {
    init();
    return defaultColor_;
}

void Button::setDefaultColor(const glm::vec4& color) {
    init();
    defaultColor_ = color;
    updateColor(false);
}

glm::vec4 Button::colorOf(State s) const {
    switch (s) {
        case State::Hover:
            return hover;
        case State::Pressed:
            return pressed;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return defaultColor_;
}

bool Button::isEnabled() const {
    if (!enabled()) return false;
    const engine::Collider* c = object().getBehaviour<engine::Collider>();
    return c == nullptr || c->enabled();
}

void Button::setEnabledState(bool on) {
    if (engine::Collider* c = object().getBehaviour<engine::Collider>()) c->setEnabled(on);
    setState(on ? State::Normal : State::Disabled, false);
}

void Button::setState(State s, bool immediate) {
    init();
    if (state_ == s) return;
    state_ = s;
    updateColor(immediate);
}

void Button::updateColor(bool immediate) {
    init();
    engine::Object* target = tweenTarget.get();
    if (target == nullptr) return;
    TweenColor& tween = TweenColor::begin(*target, duration, colorOf(state_));
    if (immediate) {
        tween.setValue(tween.to);
        tween.setEnabled(false);
    }
}

void Button::onEnabled() {
    if (!isEnabled()) {
        setState(State::Disabled, true);
        return;
    }
    if (!initDone_) return;
    // Take up the pointer as it stands.
    const UICamera::Touch* touch = UICamera::currentTouch();
    if (touch != nullptr && touch->pressStarted && touch->pressed.get() == &object()) {
        handlePress(true);
    } else {
        handleHover(UICamera::isHighlighted(&object()));
    }
}

void Button::onDisabled() {
    if (!initDone_ || state_ == State::Normal) return;
    state_ = State::Normal;
    if (engine::Object* target = tweenTarget.get()) {
        if (TweenColor* tween = target->getBehaviour<TweenColor>()) {
            tween->setValue(defaultColor_);
            tween->setEnabled(false);
        } else if (Widget* w = target->getBehaviour<Widget>()) {
            w->setColor(defaultColor_);
        }
    }
}

void Button::handleHover(bool isOver) {
    if (!isEnabled()) return;
    setState(isOver ? State::Hover : State::Normal, false);
}

void Button::handlePress(bool isPressed) {
    if (!isEnabled()) return;
    const UICamera::Touch* touch = UICamera::currentTouch();
    if (touch == nullptr) return;
    if (isPressed) {
        setState(State::Pressed, false);
    } else if (touch->current.get() == &object()) {
        const UICamera::ControlScheme scheme = UICamera::currentScheme();
        const bool hovered =
            scheme == UICamera::ControlScheme::Controller ||
            (scheme == UICamera::ControlScheme::Mouse && UICamera::hoveredObject() == &object());
        setState(hovered ? State::Hover : State::Normal, false);
    } else {
        setState(State::Normal, false);
    }
}

void Button::handleDragOver(engine::Object*) {
    if (!isEnabled()) return;
    const UICamera::Touch* touch = UICamera::currentTouch();
    if (dragHighlight || (touch != nullptr && touch->pressed.get() == &object()))
        setState(State::Pressed, false);
}

void Button::handleDragOut(engine::Object*) {
    if (!isEnabled()) return;
    const UICamera::Touch* touch = UICamera::currentTouch();
    if (dragHighlight || (touch != nullptr && touch->pressed.get() == &object()))
        setState(State::Normal, false);
}

void Button::handleClick() {
    CurrentButton& c = engine::perRun<CurrentButton>();
    if (c.button || !isEnabled()) return;
    c.button = this;
    EventDelegate::execute(onClick);
    c.button = nullptr;
}

}  // namespace toolkit
