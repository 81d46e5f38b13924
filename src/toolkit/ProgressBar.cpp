/*
 * Shows a 0..1 value as a fill or a thumb and turns pointer input back into a value. A press or
 * drag goes through relativeAt(), which finds the pointer's place along the background, to
 * setValue(), which clamps, calls forceUpdate() and then runs the onChange handlers. A slider
 * takes that place as its value, while a scroll bar first allows for the length of its thumb.
 * Drawing and pointer reading share fillEnds(), so they agree on axis and direction.
 */
#include "toolkit/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/Camera.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "toolkit/Hold.h"
#include "toolkit/ScrollMath.h"
#include "toolkit/Sprite.h"
#include "toolkit/UICamera.h"
#include "toolkit/Widget.h"

namespace toolkit {

namespace {

// The bar whose onChange handlers are running, kept per run; null outside of them.
struct Current {
    ProgressBar* bar = nullptr;
};

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The start and end of the fill along a widget, in its local space: the midpoints of the
// sides the fill runs between.
std::pair<glm::vec3, glm::vec3> fillEnds(const Widget& w, bool horizontal, bool inverted) {
    const Corners c = w.localCorners();
    // The axis the fill does not run along stays at this midpoint for both ends.
    const glm::vec3 mid = (c[0] + c[2]) * 0.5f;
    glm::vec3 lo = mid, hi = mid;
    if (horizontal) {
        lo.x = c[0].x;
        hi.x = c[2].x;
    } else {
        lo.y = c[0].y;
        hi.y = c[2].y;
    }
    // Swapping the ends is all that inversion takes: 0 then lies at the right or top.
    if (inverted) std::swap(lo, hi);
    return {lo, hi};
}

}  // namespace

ProgressBar* ProgressBar::current() {
    return engine::perRun<Current>().bar;
}

// Points the clone's references through the map, so that its value drives the cloned parts rather
// than the original's.
void ProgressBar::remapClone(const engine::CloneMap& map) {
    foregroundWidget = map.map(foregroundWidget);
    backgroundWidget = map.map(backgroundWidget);
    thumb = map.map(thumb);
    EventDelegate::remapClone(onChange, map);
}

float ProgressBar::value() const {
    // With 5 steps the value snaps to multiples of 0.25: 0.6 becomes 2.4 steps, rounds to 2 and
    // reads 0.5. value_ itself stays unrounded.
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        return std::round(value_ * steps) / steps;
    }
    return value_;
}

void ProgressBar::setValue(float v) {
    const float before = value();
    value_ = clamp01(v);
    // Compares values as read, after stepping. The raw value is already stored, so small moves add
    // up even while no step is crossed.
    if (value() == before) return;
    forceUpdate();
    const Hold hold;
    Current& c = engine::perRun<Current>();
    // A handler may set another bar, which then becomes current for its own handlers; restoring
    // the previous one lets the outer handlers go on with the right bar.
    ProgressBar* previous = c.bar;
    c.bar = this;
    EventDelegate::execute(onChange);
    c.bar = previous;
}

float ProgressBar::alpha() const {
    if (const Widget* fg = foregroundWidget.get()) return fg->alpha();
    if (const Widget* bg = backgroundWidget.get()) return bg->alpha();
    return alpha_;
}

void ProgressBar::setAlpha(float alpha) {
    alpha_ = alpha;
    if (Widget* fg = foregroundWidget.get()) fg->setAlpha(alpha);
    if (Widget* bg = backgroundWidget.get()) bg->setAlpha(alpha);
    if (engine::Object* t = thumb.get())
        if (Widget* w = t->getBehaviour<Widget>()) w->setAlpha(alpha);
}

void ProgressBar::forceUpdate() {
    const float v = value();
    if (Widget* fg = foregroundWidget.get()) {
        // A filled sprite keeps its size and shows the value through its fill amount. Other
        // foregrounds are resized to a share of the background: 200 wide at 0.25 gives 50. When
        // both are the same widget it is left alone, since it would shrink its own reference.
        if (auto* sprite = dynamic_cast<Sprite*>(fg);
            sprite && sprite->type() == Sprite::Type::Filled) {
            sprite->setFillAmount(v);
        } else if (const Widget* bg = backgroundWidget.get(); bg != nullptr && bg != fg) {
            if (isHorizontal())
                fg->setWidth(static_cast<int>(std::lround(static_cast<float>(bg->width()) * v)));
            else
                fg->setHeight(static_cast<int>(std::lround(static_cast<float>(bg->height()) * v)));
        }
    }
    placeThumb(v);
}

void ProgressBar::placeThumb(float at) {
    engine::Object* t = thumb.get();
    const Widget* bg = backgroundWidget.get();
    if (t == nullptr || bg == nullptr) return;
    const auto [lo, hi] = fillEnds(*bg, isHorizontal(), isInverted());
    t->transform().setPosition(bg->transform().transformPoint(glm::mix(lo, hi, at)));
}

void ProgressBar::onPan(glm::vec2 delta) {
    if (!enabled()) return;
    const float along = isHorizontal() ? delta.x : delta.y;
    // Adds to the raw value, not the stepped one: with 5 steps, three pans of 0.05 from 0 reach
    // 0.15, which reads as 0.25.
    setValue(value_ + (isInverted() ? -along : along));
}

std::optional<float> ProgressBar::relativeAt(glm::vec2 screen) const {
    const Widget* bg = backgroundWidget.get();
    if (bg == nullptr) return std::nullopt;
    const UICamera* cam = UICamera::currentCamera();
    // Outside of a camera's event there may be no current camera, so the first one listed stands
    // in.
    if (cam == nullptr) {
        const auto cams = UICamera::cameras();
        if (cams.empty()) return std::nullopt;
        cam = cams.front();
    }
    const engine::Transform& t = bg->transform();
    const engine::Ray ray = cam->camera().screenPointToRay({screen.x, screen.y, 0.0f});
    // Meets the pointer's ray with the plane of the background, then measures in local space, so a
    // rotated or scaled bar still reads correctly.
    const std::optional<glm::vec3> hit = scrollmath::rayOnPlane(ray, t.position(), t.forward());
    if (!hit) return std::nullopt;
    const glm::vec3 local = t.inverseTransformPoint(*hit);
    const auto [lo, hi] = fillEnds(*bg, isHorizontal(), isInverted());
    const int axis = isHorizontal() ? 0 : 1;
    const float span = hi[axis] - lo[axis];
    if (span == 0.0f) return std::nullopt;
    // Also holds for inverted bars: with ends at 100 and -100, a point at 50 gives -50 / -200 =
    // 0.25.
    return clamp01((local[axis] - lo[axis]) / span);
}

// ------------------------------------------------------------------ slider

void Slider::handlePress(bool pressed) {
    if (!pressed || !isActiveAndEnabled()) return;
    if (const UICamera::Touch* touch = UICamera::currentTouch())
        if (const auto at = relativeAt(touch->pos)) setValue(*at);
}

void Slider::handleDrag(glm::vec2) {
    // Uses the pointer's position rather than the delta, so the value cannot drift away from the
    // pointer.
    handlePress(true);
}

// ------------------------------------------------------------------ scroll bar

void ScrollBar::setBarSize(float size) {
    size = clamp01(size);
    if (size == barSize_) return;
    barSize_ = size;
    forceUpdate();
}

// The foreground itself is the moving thumb here, so it is both sized and placed, and placeThumb()
// is not used.
void ScrollBar::forceUpdate() {
    Widget* fg = foregroundWidget.get();
    const Widget* bg = backgroundWidget.get();
    if (fg == nullptr || bg == nullptr || fg == bg) return;
    const float v = value();
    const auto [lo, hi] = fillEnds(*bg, isHorizontal(), isInverted());
    const int axis = isHorizontal() ? 0 : 1;
    const float length = std::abs(hi[axis] - lo[axis]);
    const float thumbLength = length * barSize_;
    // Sized before it is placed, as the local centre used below depends on the size.
    if (isHorizontal())
        fg->setWidth(static_cast<int>(std::lround(thumbLength)));
    else
        fg->setHeight(static_cast<int>(std::lround(thumbLength)));
    // The thumb's middle runs from half its length after the start to half before the end.
    const float half = length > 0.0f ? thumbLength * 0.5f / length : 0.0f;
    // For a length of 200 and a bar size of 0.25, half is 0.125 and the middle runs from 0.125 to
    // 0.875. At a bar size of 1 it stays at 0.5.
    const glm::vec3 centre = glm::mix(lo, hi, half + (1.0f - 2.0f * half) * v);
    engine::Transform& ft = fg->transform();
    const glm::vec3 world = bg->transform().transformPoint(centre);
    // The thumb's own centre may lie off its position (its pivot).
    ft.setPosition(world - ft.transformDirection(fg->localCenter() * ft.lossyScale()));
}

void ScrollBar::followPointer() {
    const UICamera::Touch* touch = UICamera::currentTouch();
    if (touch == nullptr) return;
    const auto at = relativeAt(touch->pos);
    if (!at) return;
    // Undoes the mapping in forceUpdate(), bringing the thumb's middle to the pointer: with a bar
    // size of 0.25, 0.125 gives 0 and 0.875 gives 1. setValue() clamps what lies beyond. A
    // full-size thumb has no room to move, so the value is 0 and nothing is divided by zero.
    setValue(barSize_ < 1.0f ? (*at - barSize_ * 0.5f) / (1.0f - barSize_) : 0.0f);
}

void ScrollBar::handlePress(bool pressed) {
    if (pressed && isActiveAndEnabled()) followPointer();
}

void ScrollBar::handleDrag(glm::vec2) {
    if (isActiveAndEnabled()) followPointer();
}

}  // namespace toolkit
