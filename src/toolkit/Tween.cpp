/*
 * Advances a factor between 0 and 1 on each update, eases it and hands it to onTweenUpdate, where
 * each kind of tween blends from and to and writes the result to its target. The begin functions
 * take the target's present value as from, so a new tween carries on from where things stand. The
 * delay counts from the first update or play, as started_ and startTime_ record. A tween of style
 * Once ends in finish, which disables it and executes onFinished; Loop and PingPong go on until
 * disabled.
 */
#include "toolkit/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Light.h"
#include "engine/PerRun.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "toolkit/UIRect.h"
#include "toolkit/Widget.h"

namespace toolkit {

namespace {
struct CurrentTween {
    engine::Ref<engine::Behaviour> tween;
};
}  // namespace

Tweener::Tweener(const Tweener& other)
    : engine::Behaviour(other),
      method(other.method),
      style(other.style),
      delay(other.delay),
      duration(other.duration),
      ignoreTimeScale(other.ignoreTimeScale),
      tweenGroup(other.tweenGroup),
      onFinished(other.onFinished),
      factor_(other.factor_),
      forward_(other.forward_) {}

Tweener* Tweener::current() {
    return static_cast<Tweener*>(engine::perRun<CurrentTween>().tween.get());
}

double Tweener::now() const {
    const engine::Time& t = world().time();
    return ignoreTimeScale ? t.unscaledTime() : t.time();
}

float Tweener::frameTime() const {
    const engine::Time& t = world().time();
    return ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime();
}

void Tweener::setTweenFactor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
}

void Tweener::play(bool forward) {
    forward_ = forward;
    // Enabling afresh makes the delay count again; a tween already running only takes the new
    // direction and goes on from its present factor.
    if (!enabled()) {
        started_ = false;
        setEnabled(true);
    }
    // Applies the present factor at once (or starts the delay).
    if (!started_) {
        started_ = true;
        startTime_ = now() + delay;
    }
    if (now() >= startTime_) sample(factor_, false);
}

// Going backwards, the beginning is factor 1. The value is applied at once, without waiting for
// the delay, which counts again from the next update or play.
void Tweener::resetToBeginning() {
    started_ = false;
    factor_ = forward_ ? 0.0f : 1.0f;
    sample(factor_, false);
}

void Tweener::sample(float factor, bool isFinished) {
    const float t = std::clamp(factor, 0.0f, 1.0f);
    onTweenUpdate(engine::evaluateEase(method, t), isFinished);
}

// Clears what an earlier use may have left: progress, direction, style and callbacks. The method,
// delay and ignoreTimeScale stay as they were.
void Tweener::restart(float newDuration) {
    started_ = false;
    duration = newDuration;
    factor_ = 0.0f;
    forward_ = true;
    style = Style::Once;
    onFinished.clear();
    setEnabled(true);
}

// With no duration the end value is applied within the call, not on the next update; onFinished is
// not executed here.
void Tweener::finishAtOnce() {
    if (duration > 0.0f) return;
    sample(1.0f, true);
    setEnabled(false);
}

void Tweener::onUpdate() {
    float delta = frameTime();
    const double time = now();
    if (!started_) {
        // The time of this frame passed before the tween began, so it does not count; a duration
        // of 0 still takes a full step below.
        delta = 0.0f;
        started_ = true;
        startTime_ = time + delay;
    }
    if (time < startTime_) return;

    // A frame of 0.1 s in a duration of 0.5 s moves the factor by 0.2.
    const float step = duration > 0.0f ? delta / duration : 1.0f;
    factor_ += forward_ ? step : -step;
    if (style == Style::Loop) {
        // Wraps round and keeps the overshoot: 1.25 becomes 0.25 and, going backwards, -0.25
        // becomes 0.75.
        if (factor_ > 1.0f) factor_ -= std::floor(factor_);
        if (factor_ < 0.0f) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ > 1.0f) {
            // Reflects the overshoot at the end it passed and turns round: 1.25 becomes 0.75 going
            // back, and below, -0.25 becomes 0.25 going forward.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            forward_ = !forward_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            forward_ = !forward_;
        }
    }
    if (style == Style::Once &&
        (duration <= 0.0f || (forward_ ? factor_ >= 1.0f : factor_ <= 0.0f))) {
        finish();
    } else {
        sample(factor_, false);
    }
}

void Tweener::finish() {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    sample(factor_, true);
    // Disabled before the callbacks run, so that one of them can start this tween again and it
    // stays enabled.
    setEnabled(false);
    CurrentTween& current = engine::perRun<CurrentTween>();
    // A finish reached from within this tween's own onFinished does not execute the callbacks
    // again, which would recurse.
    if (current.tween.get() == this) return;
    const engine::Ref<engine::Behaviour> before = current.tween;
    current.tween = this;
    EventDelegate::execute(onFinished);
    current.tween = before;
}

// ------------------------------------------------------------------ alpha

float TweenAlpha::value() const {
    const UIRect* rect = object().getBehaviour<UIRect>();
    return rect != nullptr ? rect->alpha() : stored_;
}

void TweenAlpha::setValue(float alpha) {
    stored_ = alpha;
    if (UIRect* rect = object().getBehaviour<UIRect>()) rect->setAlpha(alpha);
}

void TweenAlpha::onTweenUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenAlpha& TweenAlpha::begin(engine::Object& object, float duration, float alpha) {
    TweenAlpha& t = beginTween<TweenAlpha>(object, duration);
    t.from = t.value();
    t.to = alpha;
    t.finishAtOnce();
    return t;
}

// ------------------------------------------------------------------ colour

// The colour lives on the object's widget, else on its renderer's own material, else on
// its light.
glm::vec4 TweenColor::value() const {
    if (const Widget* w = object().getBehaviour<Widget>()) return w->color();
    if (engine::Renderer* r = object().getBehaviour<engine::Renderer>()) {
        if (engine::MaterialPtr m = r->material()) return m->color();
    }
    if (const engine::Light* l = object().getBehaviour<engine::Light>()) return l->color;
    return stored_;
}

// Writes to the first target found, in the same order as value reads, so that from and to concern
// the same colour. A renderer without a material falls through to the light.
void TweenColor::setValue(const glm::vec4& color) {
    stored_ = color;
    if (Widget* w = object().getBehaviour<Widget>()) {
        w->setColor(color);
        return;
    }
    if (engine::Renderer* r = object().getBehaviour<engine::Renderer>()) {
        if (engine::MaterialPtr m = r->material()) {
            m->setColor(color);
            return;
        }
    }
    if (engine::Light* l = object().getBehaviour<engine::Light>()) l->color = color;
}

void TweenColor::onTweenUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenColor& TweenColor::begin(engine::Object& object, float duration, const glm::vec4& color) {
    TweenColor& t = beginTween<TweenColor>(object, duration);
    t.from = t.value();
    t.to = color;
    t.finishAtOnce();
    return t;
}

// ------------------------------------------------------------------ position

glm::vec3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::setValue(const glm::vec3& position) {
    if (worldSpace) {
        transform().setPosition(position);
    } else {
        transform().setLocalPosition(position);
    }
}

void TweenPosition::onTweenUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenPosition& TweenPosition::begin(engine::Object& object, float duration,
                                    const glm::vec3& position, bool worldSpace) {
    TweenPosition& t = beginTween<TweenPosition>(object, duration);
    // Set before value is read, as it decides whether from is a world or a local position.
    t.worldSpace = worldSpace;
    t.from = t.value();
    t.to = position;
    t.finishAtOnce();
    return t;
}

// ------------------------------------------------------------------ scale

glm::vec3 TweenScale::value() const {
    return transform().localScale();
}

void TweenScale::setValue(const glm::vec3& scale) {
    transform().setLocalScale(scale);
}

void TweenScale::onTweenUpdate(float factor, bool) {
    setValue(from + (to - from) * factor);
}

TweenScale& TweenScale::begin(engine::Object& object, float duration, const glm::vec3& scale) {
    TweenScale& t = beginTween<TweenScale>(object, duration);
    t.from = t.value();
    t.to = scale;
    t.finishAtOnce();
    return t;
}

// ------------------------------------------------------------------ rotation

glm::vec3 TweenRotation::value() const {
    return transform().localEulerAngles();
}

void TweenRotation::setValue(const glm::vec3& eulerDegrees) {
    transform().setLocalEulerAngles(eulerDegrees);
}

void TweenRotation::onTweenUpdate(float factor, bool) {
    if (quaternionLerp) {
        // Slerp takes the shorter way round: 0 to 270 degrees about one axis turns 90 degrees
        // backwards, whereas the per-axis blend below runs through all 270.
        const glm::quat a = engine::quatFromEuler(from), b = engine::quatFromEuler(to);
        transform().setLocalRotation(glm::slerp(a, b, factor));
    } else {
        setValue(from + (to - from) * factor);
    }
}

TweenRotation& TweenRotation::begin(engine::Object& object, float duration,
                                    const glm::vec3& eulerDegrees) {
    TweenRotation& t = beginTween<TweenRotation>(object, duration);
    t.from = t.value();
    t.to = eulerDegrees;
    t.finishAtOnce();
    return t;
}

}  // namespace toolkit
