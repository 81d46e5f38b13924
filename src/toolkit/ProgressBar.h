#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/EventReceiver.h"

namespace toolkit {

class Widget;

// A bar that shows a value of 0..1: its foreground widget covers that share of the
// background along the fill direction (a filled sprite by its fill amount, any other widget
// by its size), and a thumb object, when set, stands at that point. With numberOfSteps above
// 1 the value snaps to that many evenly spaced steps. A change of the value executes
// onChange (current() naming the bar). The bar's alpha is its widgets' alpha.
//
// Pan input (a controller's or the keys') moves the value by the pan along the fill
// direction.
class ProgressBar : public engine::Cloneable<ProgressBar>, public EventReceiver {
public:
    enum class FillDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    ProgressBar() = default;
    // A copy shows the same; its change list binds to the copies of its behaviours.
    ProgressBar(const ProgressBar&) = default;

    engine::Ref<Widget> foregroundWidget;
    engine::Ref<Widget> backgroundWidget;
    engine::Ref<engine::Object> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    EventDelegateList onChange;

    // The value, snapped to the steps.
    float value() const;
    // Clamped to 0..1; executes onChange when the (stepped) value changes.
    void setValue(float value);
    float alpha() const;
    void setAlpha(float alpha);

    bool isHorizontal() const {
        return fillDirection == FillDirection::LeftToRight ||
               fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const {
        return fillDirection == FillDirection::RightToLeft ||
               fillDirection == FillDirection::TopToBottom;
    }

    // Applies the value to the widgets and the thumb.
    virtual void forceUpdate();
    virtual void onPan(glm::vec2 delta);

    // The bar whose onChange is executing.
    static ProgressBar* current();

protected:
    void onStarted() override { forceUpdate(); }
    void remapClone(const engine::CloneMap& map) override;

    // Where a screen point falls along the background, 0 at the fill's start and 1 at its
    // end; none without a background or a UI camera.
    std::optional<float> relativeAt(glm::vec2 screen) const;
    // Places the thumb at this share of the background.
    void placeThumb(float at);

    float value_ = 1.0f;
    float alpha_ = 1.0f;  // without widgets
};

// A progress bar the user sets: a press or a drag on its object puts the value where the
// pointer is.
class Slider : public engine::Cloneable<Slider, ProgressBar> {
public:
    void handlePress(bool pressed) override;
    void handleDrag(glm::vec2 delta) override;
};

// A scroll bar: the foreground is a thumb barSize long (a share of the background) that
// stands at value × (1 − barSize) along it. A press or a drag on its object brings the
// thumb's middle to the pointer.
class ScrollBar : public engine::Cloneable<ScrollBar, ProgressBar> {
public:
    float barSize() const { return barSize_; }
    // Clamped to 0..1.
    void setBarSize(float size);

    void forceUpdate() override;
    void handlePress(bool pressed) override;
    void handleDrag(glm::vec2 delta) override;

private:
    void followPointer();

    float barSize_ = 1.0f;
};

}  // namespace toolkit
