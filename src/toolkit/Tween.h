#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/Object.h"
#include "toolkit/EventDelegate.h"

namespace toolkit {

// The widget tweens: a behaviour that moves one value of its object from `from` to `to`
// over `duration` seconds after `delay`, along an easing curve of the engine's easing module
// (`method`, Linear unless set), in the frame's update phase.
//
// The tween factor runs 0..1 forwards or 1..0 in reverse, by the unscaled frame time unless
// ignoreTimeScale is off. Styles: Once stops at the end (disabling the tween and executing
// onFinished, with current() naming the tween), Loop starts over, PingPong turns round at
// each end. A tween plays while it is enabled; play() enables it and applies its present
// factor at once, resetToBeginning() puts the factor back where its direction starts.
class Tweener : public engine::Behaviour {
public:
    enum class Style { Once, Loop, PingPong };

    engine::Ease method = engine::Ease::Linear;
    Style style = Style::Once;
    float delay = 0.0f;
    float duration = 1.0f;
    bool ignoreTimeScale = true;
    // Begin takes the tween of group 0 (another group is left alone).
    int tweenGroup = 0;
    EventDelegateList onFinished;

    // Sets the curve by its number (0..35; other numbers give the default curve).
    void setMethod(int number) { method = engine::easeOrUnset(number); }

    float tweenFactor() const { return factor_; }
    void setTweenFactor(float factor);
    // 1 when playing forwards, -1 in reverse.
    int direction() const { return forward_ ? 1 : -1; }

    void play(bool forward = true);
    void playForward() { play(true); }
    void playReverse() { play(false); }
    // Plays in the other direction.
    void toggle() { play(!forward_); }
    // Back to the start of the present direction, applied at once; the delay counts again.
    void resetToBeginning();
    // Applies the value at a factor (0..1, clamped, then eased).
    void sample(float factor, bool isFinished);

    virtual void setStartToCurrentValue() = 0;
    virtual void setEndToCurrentValue() = 0;

    // The tween whose onFinished is executing.
    static Tweener* current();

protected:
    Tweener() = default;
    Tweener(const Tweener& other);

    void onUpdate() override;
    void remapClone(const engine::CloneMap& map) override {
        EventDelegate::remapClone(onFinished, map);
    }
    // Applies the eased factor.
    virtual void onTweenUpdate(float factor, bool isFinished) = 0;

    // The tween of class T of group 0 on the object (added when there is none), reset to
    // play once forwards from the start over `duration`, with an empty onFinished.
    template <class T>
    static T& beginTween(engine::Object& object, float duration) {
        T* tween = nullptr;
        for (T* t : object.getBehaviours<T>()) {
            if (t->tweenGroup == 0) {
                tween = t;
                break;
            }
        }
        if (tween == nullptr) tween = &object.addBehaviour<T>();
        tween->restart(duration);
        return *tween;
    }
    // Ends a begun tween of no duration at once at its end value.
    void finishAtOnce();

private:
    void restart(float newDuration);
    double now() const;
    float frameTime() const;
    void finish();

    float factor_ = 0.0f;
    bool forward_ = true;
    bool started_ = false;
    double startTime_ = 0.0;
};

// The alpha of the UI rectangle (widget or panel) on the tween's object.
class TweenAlpha : public engine::Cloneable<TweenAlpha, Tweener> {
public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void setValue(float alpha);
    void setStartToCurrentValue() override { from = value(); }
    void setEndToCurrentValue() override { to = value(); }

    static TweenAlpha& begin(engine::Object& object, float duration, float alpha);

protected:
    void onTweenUpdate(float factor, bool isFinished) override;

private:
    float stored_ = 1.0f;  // the value when the object has no rectangle
};

// The colour of the tween's object: its widget's, or else its renderer's own material's
// ("_Color"), or else its light's.
class TweenColor : public engine::Cloneable<TweenColor, Tweener> {
public:
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};

    glm::vec4 value() const;
    void setValue(const glm::vec4& color);
    void setStartToCurrentValue() override { from = value(); }
    void setEndToCurrentValue() override { to = value(); }

    static TweenColor& begin(engine::Object& object, float duration, const glm::vec4& color);

protected:
    void onTweenUpdate(float factor, bool isFinished) override;

private:
    glm::vec4 stored_{1.0f};
};

// The position of the tween's object: local, or in the world with worldSpace.
class TweenPosition : public engine::Cloneable<TweenPosition, Tweener> {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool worldSpace = false;

    glm::vec3 value() const;
    void setValue(const glm::vec3& position);
    void setStartToCurrentValue() override { from = value(); }
    void setEndToCurrentValue() override { to = value(); }

    // From where the object is to `position` (local, or world with worldSpace).
    static TweenPosition& begin(engine::Object& object, float duration, const glm::vec3& position,
                                bool worldSpace = false);

protected:
    void onTweenUpdate(float factor, bool isFinished) override;
};

// The local scale of the tween's object.
class TweenScale : public engine::Cloneable<TweenScale, Tweener> {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

    glm::vec3 value() const;
    void setValue(const glm::vec3& scale);
    void setStartToCurrentValue() override { from = value(); }
    void setEndToCurrentValue() override { to = value(); }

    static TweenScale& begin(engine::Object& object, float duration, const glm::vec3& scale);

protected:
    void onTweenUpdate(float factor, bool isFinished) override;
};

// The local rotation of the tween's object, between two sets of Euler angles (degrees):
// each angle moves on its own, or, with quaternionLerp, the rotation takes the shortest way.
class TweenRotation : public engine::Cloneable<TweenRotation, Tweener> {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool quaternionLerp = false;

    // The local Euler angles.
    glm::vec3 value() const;
    void setValue(const glm::vec3& eulerDegrees);
    void setStartToCurrentValue() override { from = value(); }
    void setEndToCurrentValue() override { to = value(); }

    static TweenRotation& begin(engine::Object& object, float duration,
                                const glm::vec3& eulerDegrees);

protected:
    void onTweenUpdate(float factor, bool isFinished) override;
};

}  // namespace toolkit
