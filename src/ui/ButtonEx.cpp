#include "ui/ButtonEx.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/Light.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "fx/SoundFxManager.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tween.h"
#include "toolkit/UICamera.h"
#include "toolkit/Widget.h"

namespace ui {

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

float pressedScale(ButtonEx::SizeTweenType type) {
    switch (type) {
        case ButtonEx::SizeTweenType::ZoomIn:
            return 1.1f;
        case ButtonEx::SizeTweenType::ZoomOut:
            return 0.9f;
        case ButtonEx::SizeTweenType::Original:
            break;
    }
    return 1.0f;
}

}  // namespace

void ButtonEx::remapClone(const engine::CloneMap& map) {
    tweenTarget = map.map(tweenTarget);
    label = map.map(label);
    _gameObjectUISP = map.map(_gameObjectUISP);
    mWidget = map.map(mWidget);
}

void ButtonEx::init() {
    mInitDone = true;
    engine::Object* target = tweenTarget.get();
    if (target != nullptr) {
        if (toolkit::Widget* w = target->getBehaviour<toolkit::Widget>()) {
            mWidget = w;
            mStartingColor = mDefaultColor = w->color();
            return;
        }
        if (engine::Renderer* r = target->getBehaviour<engine::Renderer>()) {
            if (engine::MaterialPtr m = r->material()) {
                mStartingColor = mDefaultColor = m->color();
                return;
            }
        }
        if (const engine::Light* l = target->getBehaviour<engine::Light>()) {
            mStartingColor = mDefaultColor = l->color;
            return;
        }
    }
    tweenTarget.reset();
    mInitDone = false;
}

glm::vec4 ButtonEx::defaultColor() {
    initIfNeeded();
    return mDefaultColor;
}

void ButtonEx::setDefaultColor(const glm::vec4& color) {
    initIfNeeded();
    mDefaultColor = color;
    const State current = mState;
    mState = State::Disabled;
    SetState(current, false);
}

void ButtonEx::ResetWhiteColor(bool flag) {
    CanUse = flag;
    mDefaultColor = mStartingColor = flag ? kWhite : kBlack;
}

void ButtonEx::CacheDefaultColor() {
    initIfNeeded();
}

void ButtonEx::SetState(State state, bool instant) {
    initIfNeeded();
    if (state == mState) return;
    mState = state;
    UpdateColor(instant);
    updateSize(instant);
}

void ButtonEx::UpdateColor(bool instant) {
    engine::Object* target = tweenTarget.get();
    if (!isUseColorState || target == nullptr) return;
    glm::vec4 color = mDefaultColor;
    if (mState == State::Hover) color = hover;
    if (mState == State::Pressed) color = pressed;
    if (mState == State::Disabled) color = disabledColor;
    toolkit::TweenColor& tween = toolkit::TweenColor::begin(*target, duration, color);
    if (instant) {
        tween.setValue(tween.to);
        tween.setEnabled(false);
    }
}

void ButtonEx::updateSize(bool instant) {
    engine::Object* target = tweenTarget.get();
    if (!isUseSizeState || target == nullptr) return;
    const float factor = mState == State::Pressed ? pressedScale(SizeStateType) : 1.0f;
    toolkit::TweenScale& tween = toolkit::TweenScale::begin(*target, duration, glm::vec3(factor));
    if (instant) {
        tween.setValue(tween.to);
        tween.setEnabled(false);
    }
}

void ButtonEx::handleHover(bool isOver) {
    if (!enabled()) return;
    initIfNeeded();
    if (!tweenTarget) return;
    SetState(isOver ? State::Hover : State::Normal, false);
}

void ButtonEx::handlePress(bool isPressed) {
    if (!enabled()) return;
    const toolkit::UICamera::Touch* touch = toolkit::UICamera::currentTouch();
    if (touch == nullptr) return;
    initIfNeeded();
    if (!tweenTarget) return;
    if (isPressed) {
        SetState(State::Pressed, false);
        return;
    }
    if (touch->current.get() != &object()) {
        SetState(State::Normal, false);
        return;
    }
    using Scheme = toolkit::UICamera::ControlScheme;
    const Scheme scheme = toolkit::UICamera::currentScheme();
    const bool hovered =
        scheme == Scheme::Controller ||
        (scheme == Scheme::Mouse && toolkit::UICamera::hoveredObject() == &object());
    SetState(hovered ? State::Hover : State::Normal, false);
    if (SoundId != 0)
        fx::SoundFxManager::PlaySoundById(SoundId, fx::SoundFxManager::UI_CHANNEL_FX, nullptr);
}

void ButtonEx::handleDragOver(engine::Object*) {
    if (!enabled()) return;
    initIfNeeded();
    if (!tweenTarget || !isDragOverPress) return;
    SetState(State::Pressed, false);
}

void ButtonEx::handleDragOut(engine::Object*) {
    if (!enabled()) return;
    initIfNeeded();
    if (!tweenTarget) return;
    SetState(State::Normal, false);
}

void ButtonEx::onEnabled() {
    if (mInitDone) handleHover(toolkit::UICamera::isHighlighted(&object()));
    const toolkit::UICamera::Touch* touch = toolkit::UICamera::currentTouch();
    if (touch == nullptr) return;
    if (touch->pressed.get() == &object()) {
        handlePress(true);
    } else if (touch->current.get() == &object()) {
        handleHover(true);
    }
}

void ButtonEx::onDisabled() {
    if (!mInitDone || mState == State::Normal) return;
    SetState(State::Normal, true);
    if (engine::Object* target = tweenTarget.get()) {
        if (toolkit::TweenColor* tween = target->getBehaviour<toolkit::TweenColor>()) {
            tween->setValue(mDefaultColor);
            tween->setEnabled(false);
        }
    }
}

void ButtonEx::onStarted() {
    initIfNeeded();
    if (toolkit::Label* l = label.get()) _btnName = l->text();
}

void ButtonEx::SetBtnName(const std::string& name) {
    _btnName = name;
    showName();
}

void ButtonEx::showName() {
    if (toolkit::Label* l = label.get()) l->setText(_btnName);
}

void ButtonEx::SetBtnExEnble(engine::Object& object, bool enabled) {
    auto* sprite = object.getBehaviour<toolkit::Sprite>();
    auto* collider = object.getBehaviour<engine::BoxCollider>();
    auto* button = object.getBehaviour<ButtonEx>();
    if (sprite == nullptr || collider == nullptr || button == nullptr) return;
    sprite->setColor(enabled ? kWhite : kBlack);
    collider->setEnabled(enabled);
    button->ResetWhiteColor(enabled);
}

void ButtonEx::SetButtonCD() {
    _ButtonCD = ButtonCD;
    if (_ButtonCD != 0.0f) {
        SetBtnExEnble(object(), false);
    } else {
        SetBtnExEnble(object(), true);
        showName();
    }
}

void ButtonEx::onUpdate() {
    if (_ButtonCD <= 0.0f) return;
    _ButtonCD -= world().time().deltaTime();
    if (toolkit::Sprite* fill = _gameObjectUISP.get(); fill != nullptr && ButtonCD != 0.0f)
        fill->setFillAmount(1.0f - _ButtonCD / ButtonCD);
    if (_ButtonCD <= 0.0f) {
        _ButtonCD = 0.0f;
        SetBtnExEnble(object(), true);
        if (toolkit::Sprite* fill = _gameObjectUISP.get()) fill->object().setActive(false);
        showName();
    } else if (toolkit::Label* l = label.get()) {
        l->setText(_btnName + "(" + std::to_string(static_cast<int>(std::floor(_ButtonCD))) + ")");
    }
}

}  // namespace ui
