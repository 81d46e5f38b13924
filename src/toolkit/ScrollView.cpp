/*
 * Moves a panel's content under presses, drags, the wheel, pans and scroll bars, shifting the
 * transform and the panel's clip offset by opposite amounts so the window stays put while the
 * content slides. A press stops running motion and decides whether content may move; drags then
 * move it directly and build up momentum. After the release, onLateUpdate() spends momentum and
 * the wheel amount frame by frame and keeps the content within the panel, by a jump or a spring.
 * Movement passes through moveRelative(), which refreshes the bars, or setDragAmount(), which
 * places content by shares of 0..1. ignoreCallbacks_ keeps bar updates from coming back as scroll
 * commands.
 */
#include "toolkit/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "toolkit/CenterOnChild.h"
#include "toolkit/Hold.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollMath.h"
#include "toolkit/Spring.h"
#include "toolkit/UICamera.h"
#include "toolkit/Widget.h"

namespace toolkit {

namespace {

// The value of dragId_ while no touch holds the content; no real touch id may equal it.
constexpr int kNoDrag = -10;
// The spring that pulls released content back into the panel.
constexpr float kRestrictStrength = 8.0f;
// Momentum decay while the finger holds the content.
constexpr float kPressedDampen = 9.0f;
// How fast the wheel amount runs out.
constexpr float kWheelSpring = 20.0f;
// The share of the wheel amount that goes into momentum each frame: an amount of 2 pushes by 0.1.
constexpr float kWheelPush = 0.05f;

// Holds raw pointers, so a view must leave the list in onDisabled() before it goes away.
struct Enabled {
    std::vector<ScrollView*> views;
};

std::vector<ScrollView*>& enabledViews() {
    return engine::perRun<Enabled>().views;
}

// Without a runtime the step is 0, which leaves springs and damping unchanged.
float unscaledDelta() {
    engine::Runtime* rt = engine::Runtime::tryCurrent();
    return rt != nullptr ? rt->time().unscaledDeltaTime() : 0.0f;
}

float sqrLength(const glm::vec3& v) {
    return glm::dot(v, v);
}

// The panel clips or constrains: content is kept within its region.
bool keepsWithin(const Panel* panel) {
    return panel != nullptr && panel->hasClipRegion();
}

}  // namespace

// Copies the settings only. The panel, cached bounds, momentum, press state and event callbacks
// are not taken from the source, so the copy looks up its own panel. The list is written by hand:
// a new setting is lost in clones unless it is added here.
ScrollView::ScrollView(const ScrollView& other)
    : engine::Cloneable<ScrollView>(other),
      movement(other.movement),
      dragEffect(other.dragEffect),
      restrictWithinPanel(other.restrictWithinPanel),
      disableDragIfFits(other.disableDragIfFits),
      smoothDragStart(other.smoothDragStart),
      iOSDragEmulation(other.iOSDragEmulation),
      scrollWheelFactor(other.scrollWheelFactor),
      momentumAmount(other.momentumAmount),
      dampenStrength(other.dampenStrength),
      horizontalScrollBar(other.horizontalScrollBar),
      verticalScrollBar(other.verticalScrollBar),
      showScrollBars(other.showScrollBars),
      customMovement(other.customMovement),
      contentPivot(other.contentPivot),
      scale(other.scale),
      relativePositionOnReset(other.relativePositionOnReset),
      centerOnChild(other.centerOnChild) {}

const std::vector<ScrollView*>& ScrollView::list() {
    return enabledViews();
}

// The copy constructor took over the source's references; without this step a clone would go on
// driving the source's bars. panel_ needs no mapping because it was not copied.
void ScrollView::remapClone(const engine::CloneMap& map) {
    horizontalScrollBar = map.map(horizontalScrollBar);
    verticalScrollBar = map.map(verticalScrollBar);
    centerOnChild = map.map(centerOnChild);
}

// ------------------------------------------------------------------ set-up

void ScrollView::upgradeSettings() {
    // Turns a non-zero scale into a movement: (1, 0) becomes Horizontal, while (0.5, 1) becomes
    // Custom with customMovement (0.5, 1). Clearing scale afterwards makes a second call harmless
    // to a movement set since.
    if (movement != Movement::Custom && sqrLength(scale) > 0.001f) {
        if (scale.x == 1.0f && scale.y == 0.0f) {
            movement = Movement::Horizontal;
        } else if (scale.x == 0.0f && scale.y == 1.0f) {
            movement = Movement::Vertical;
        } else if (scale.x == 1.0f && scale.y == 1.0f) {
            movement = Movement::Unrestricted;
        } else {
            movement = Movement::Custom;
            customMovement = {scale.x, scale.y};
        }
        scale = glm::vec3(0.0f);
    }
    // The reset position counts y from the top and the pivot counts it from the bottom, hence the
    // flip: (1, 1) looks up the pivot nearest to (1, 0), the bottom right. A reset position of (0,
    // 0) already means TopLeft and needs no change.
    if (contentPivot == Pivot::TopLeft && relativePositionOnReset != glm::vec2(0.0f)) {
        contentPivot = nearestPivot({relativePositionOnReset.x, 1.0f - relativePositionOnReset.y});
        relativePositionOnReset = glm::vec2(0.0f);
    }
}

// Does nothing once the panel is found, so setDragAmount() can call it too and work before
// onCreated() has run.
void ScrollView::findPanel() {
    if (panel_) return;
    panel_ = object().getBehaviour<Panel>();
    // A panel that does not clip still gives the region the content is kept in.
    if (Panel* p = panel_.get(); p != nullptr && p->clipping() == Panel::Clipping::None)
        p->setClipping(Panel::Clipping::ConstrainButDontClip);
}

void ScrollView::onCreated() {
    findPanel();
    upgradeSettings();
}

void ScrollView::onEnabled() {
    auto& views = enabledViews();
    if (std::find(views.begin(), views.end(), this) == views.end()) views.push_back(this);
    // Before the start this is left to onStarted(), which sets up the bars itself; only later
    // enablings do it here.
    if (started_) checkScrollbars();
}

void ScrollView::onDisabled() {
    auto& views = enabledViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    // press() returns early on a disabled view, so a release could not clear this, and
    // onLateUpdate() would go on treating the content as held.
    pressed_ = false;
}

void ScrollView::onStarted() {
    findPanel();
    started_ = true;
    checkScrollbars();
}

void ScrollView::checkScrollbars() {
    const std::pair<ProgressBar*, bool> bars[] = {{horizontalScrollBar.get(), true},
                                                  {verticalScrollBar.get(), false}};
    for (const auto& [bar, horizontal] : bars) {
        if (bar == nullptr) continue;
        EventDelegate::add(bar->onChange, EventDelegate(this, &ScrollView::onScrollBar));
        // Sent before the alpha is set below, so receivers see the colours as they stood before
        // this change.
        engine::Messages::broadcast(bar->object(), "CacheDefaultColor", {},
                                    engine::SendMessageOptions::DontRequireReceiver);
        // This sets only the starting alpha. Unless the condition is Always, fadeScrollbars()
        // takes over from here each frame.
        const bool show = showScrollBars == ShowCondition::Always ||
                          (horizontal ? shouldMoveHorizontally() : shouldMoveVertically());
        bar->setAlpha(show ? 1.0f : 0.0f);
    }
}

// ------------------------------------------------------------------ state

const Bounds& ScrollView::bounds() {
    // Measured in the view's own space, so moving the view or its clip leaves the cache valid. A
    // change to the content itself needs invalidateBounds(), or limits and bars go on using the
    // old extent.
    if (!calculatedBounds_) {
        calculatedBounds_ = true;
        bounds_ = Widget::relativeBounds(transform(), transform());
    }
    return bounds_;
}

bool ScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool ScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0.0f);
}

// Compares sizes, not positions. The soft edges count as room the content needs: 290 units with a
// softness of 10 count as 310 and outgrow a 300 panel. Rounding ignores tiny excesses: 300.4 in
// 300 gives 0 and fits, 300.6 gives 1 and does not.
bool ScrollView::outgrowsPanel(int axis) {
    const Panel* p = panel();
    if (p == nullptr) return false;
    float size = bounds().size()[axis];
    if (p->clipping() == Panel::Clipping::SoftClip) size += p->clipSoftness[axis] * 2.0f;
    return scrollmath::roundHalfEven(size - p->viewSize()[axis]) > 0.0f;
}

// Tests the edges, not the size, so content small enough to fit can still be moved while part of
// it lies outside. The clip holds its centre in x, y and its size in z, w: with centre 0 and width
// 200, content from -90 to 120 passes the edge at 100 and may move.
bool ScrollView::shouldMove() {
    if (!disableDragIfFits) return true;
    const Panel* p = panel();
    if (p == nullptr) return false;
    const glm::vec4 clip = p->finalClipRegion();
    const engine::Screen& screen = engine::Screen::shared();
    const float hx = clip.z == 0.0f ? static_cast<float>(screen.width) : clip.z * 0.5f;
    const float hy = clip.w == 0.0f ? static_cast<float>(screen.height) : clip.w * 0.5f;
    const Bounds& b = bounds();
    if (canMoveHorizontally() && (b.min.x < clip.x - hx || b.max.x > clip.x + hx)) return true;
    if (canMoveVertically() && (b.min.y < clip.y - hy || b.max.y > clip.y + hy)) return true;
    return false;
}

// Raises the moving flag as well, since onLateUpdate() ignores momentum without it.
void ScrollView::setCurrentMomentum(const glm::vec3& momentum) {
    momentum_ = momentum;
    shouldMoveNow_ = true;
}

// Expects a vector along the view's own axes. A customMovement of (0.5, 1) turns (10, 4) into (5,
// 4); depth is dropped in every mode.
glm::vec3 ScrollView::restrictToMovement(glm::vec3 local) const {
    switch (movement) {
        case Movement::Horizontal:
            local.y = 0.0f;
            break;
        case Movement::Vertical:
            local.x = 0.0f;
            break;
        case Movement::Unrestricted:
            break;
        case Movement::Custom:
            local.x *= customMovement.x;
            local.y *= customMovement.y;
            break;
    }
    local.z = 0.0f;
    return local;
}

// ------------------------------------------------------------------ input

void ScrollView::press(bool pressed) {
    if (UICamera::currentScheme() == UICamera::ControlScheme::Controller) return;
    if (smoothDragStart && pressed) {
        // Lets the next drag() open a new drag: it fires onDragStarted and records how far the
        // touch has already gone.
        dragStarted_ = false;
        dragStartOffset_ = glm::vec2(0.0f);
    }
    if (!isActiveAndEnabled()) return;
    // Only the touch that owns the drag gives it up; the release of another leaves dragId_ alone.
    if (!pressed && dragId_ == UICamera::currentTouchId()) dragId_ = kNoDrag;
    // The content may have changed since the last press, so it is measured again before deciding
    // whether it may move. The drag that follows relies on both results.
    invalidateBounds();
    shouldMoveNow_ = shouldMove();
    if (!shouldMoveNow_) return;
    pressed_ = pressed;
    const Hold hold;
    if (pressed) {
        // Momentum, wheel amount and spring all have to stop here, or the content would slide away
        // under the pointer.
        momentum_ = glm::vec3(0.0f);
        scroll_ = 0.0f;
        disableSpring();
        // Fixes a plane through the pressed point, facing along the view's own z axis. drag()
        // intersects pointer rays with it, so the content keeps up with the pointer under a tilted
        // view or a perspective camera.
        lastPos_ = UICamera::lastWorldPosition();
        planePoint_ = lastPos_;
        planeNormal_ = transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
        // Whole units, so the content does not shimmer between pixels.
        if (Panel* p = panel()) {
            const glm::vec2 clip = p->clipOffset();
            p->setClipOffset(
                {scrollmath::roundHalfEven(clip.x), scrollmath::roundHalfEven(clip.y)});
        }
        transform().setLocalPosition(scrollmath::roundXY(transform().localPosition()));
        // Without smoothing the drag counts as started at the press itself, even if the pointer
        // never moves; with it, the first drag() fires the event.
        if (!smoothDragStart) {
            dragStarted_ = true;
            dragStartOffset_ = glm::vec2(0.0f);
            onDragStarted.fire();
        }
        return;
    }
    // Recentring takes the place of both the restriction and the callbacks below.
    if (CenterOnChild* c = centerOnChild.get()) {
        c->recenter();
        return;
    }
    if (restrictWithinPanel && keepsWithin(panel())) {
        beforeRestrictOnRelease();
        restrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(),
                             canMoveVertically());
    }
    if (dragStarted_) onDragFinished.fire();
    // The flag was true above, so it is false only if something called since then cleared it.
    // Otherwise onLateUpdate() fires the event once the motion has run out.
    if (!shouldMoveNow_) onStoppedMoving.fire();
}

void ScrollView::drag() {
    if (!pressed_ || UICamera::currentScheme() == UICamera::ControlScheme::Controller) return;
    if (!isActiveAndEnabled() || !shouldMoveNow_) return;
    const UICamera::Touch* touch = UICamera::currentTouch();
    if (touch == nullptr) return;
    // The first touch that moves the content owns the drag until its release.
    if (dragId_ == kNoDrag) dragId_ = touch->id;
    // A release far from the press is no click once the content moved with the finger.
    UICamera::setCurrentClickNotification(UICamera::ClickNotification::BasedOnDelta);
    const Hold hold;
    glm::vec2 pos = touch->pos;
    // Takes off the distance covered before the first drag, so the content does not jump. Pressed
    // at 100 and first dragged at 108, the offset is 8 and the position still counts as 100; at
    // 112 it counts as 104.
    if (smoothDragStart) {
        if (!dragStarted_) {
            dragStarted_ = true;
            dragStartOffset_ = touch->totalDelta;
            onDragStarted.fire();
        }
        pos -= dragStartOffset_;
    }
    const UICamera* cam = UICamera::currentCamera();
    if (cam == nullptr) return;
    const engine::Ray ray = cam->camera().screenPointToRay({pos.x, pos.y, 0.0f});
    const std::optional<glm::vec3> hit = scrollmath::rayOnPlane(ray, planePoint_, planeNormal_);
    if (!hit) return;
    glm::vec3 offset = *hit - lastPos_;
    // Stored before the offset is restricted, so pointer travel across a locked axis is dropped
    // rather than caught up later.
    lastPos_ = *hit;
    if (offset != glm::vec3(0.0f)) {
        const engine::Transform& t = transform();
        // The restriction works on the view's own axes, so the offset goes into them and back to
        // world directions; a rotated view thus scrolls along its rotated axes.
        offset = t.transformDirection(restrictToMovement(t.inverseTransformDirection(offset)));
    }
    if (dragEffect != DragEffect::None)
        momentum_ = scrollmath::addMomentum(momentum_, offset, momentumAmount);
    else
        momentum_ = glm::vec3(0.0f);
    // Content already more than one unit out of bounds follows at half the pointer's speed and
    // keeps half the momentum, so pulling it further meets resistance.
    if (iOSDragEmulation && dragEffect == DragEffect::MomentumAndSpring && panel() != nullptr) {
        const Bounds& b = bounds();
        const glm::vec3 c =
            panel()->calculateConstrainOffset({b.min.x, b.min.y}, {b.max.x, b.max.y});
        if (glm::length(c) > 1.0f) {
            moveAbsolute(offset * 0.5f);
            momentum_ *= 0.5f;
        } else {
            moveAbsolute(offset);
        }
    } else {
        moveAbsolute(offset);
    }
    // With MomentumAndSpring the content may be pulled beyond the region and springs back on
    // release; the other effects hold it at the edge during each drag.
    if (restrictWithinPanel && keepsWithin(panel()) && dragEffect != DragEffect::MomentumAndSpring)
        restrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
}

// Only stores the amount; onLateUpdate() turns it into momentum. The spring is switched off so
// that it does not pull against the wheel.
void ScrollView::scroll(float delta) {
    if (!isActiveAndEnabled() || scrollWheelFactor == 0.0f) return;
    disableSpring();
    shouldMoveNow_ = shouldMoveNow_ || shouldMove();
    // A turn the other way starts the amount afresh (0 counts as positive).
    if ((scroll_ < 0.0f) != (delta < 0.0f)) scroll_ = 0.0f;
    // With a factor of 0.25, a delta of -1 after a stored 0.5 leaves -0.25, not 0.25, because of
    // the reset above.
    scroll_ += delta * scrollWheelFactor;
}

void ScrollView::onPan(glm::vec2 delta) {
    ProgressBar* bars[] = {horizontalScrollBar.get(), verticalScrollBar.get()};
    // Bars take precedence: a value they change comes back through onScrollBar(), which moves the
    // content.
    if (bars[0] != nullptr || bars[1] != nullptr) {
        for (ProgressBar* bar : bars)
            if (bar != nullptr) bar->onPan(delta);
        return;
    }
    if (scale.x != 0.0f)
        scroll(delta.x);
    else if (scale.y != 0.0f)
        scroll(delta.y);
}

// ------------------------------------------------------------------ frame

void ScrollView::fadeScrollbars(float dt) {
    // Coasting after a release counts as dragging, so the bars stay until the momentum is nearly
    // gone.
    const bool dragging = dragId_ != kNoDrag || glm::length(momentum_) > 0.01f;
    const std::pair<ProgressBar*, bool> bars[] = {{horizontalScrollBar.get(), true},
                                                  {verticalScrollBar.get(), false}};
    for (const auto& [bar, horizontal] : bars) {
        if (bar == nullptr) continue;
        bool show = horizontal ? shouldMoveHorizontally() : shouldMoveVertically();
        if (showScrollBars == ShowCondition::WhenDragging && !dragging) show = false;
        const float before = bar->alpha();
        // A full fade in takes 1/6 s and a full fade out 1/3 s: a frame of 0.05 s adds 0.3 or
        // takes 0.15.
        const float after = std::clamp(before + (show ? dt * 6.0f : -dt * 3.0f), 0.0f, 1.0f);
        if (after != before) bar->setAlpha(after);
    }
}

void ScrollView::onLateUpdate() {
    const float dt = unscaledDelta();
    const Hold hold;
    if (showScrollBars != ShowCondition::Always && (horizontalScrollBar || verticalScrollBar))
        fadeScrollbars(dt);
    if (!shouldMoveNow_) return;
    if (pressed_) {
        scroll_ = 0.0f;
        // The returned distance is ignored because drag() does the moving. Only the decay matters:
        // a 16 ms frame keeps 0.991^16, about 87%, so a finger that rests before letting go throws
        // the content less.
        scrollmath::dampen(momentum_, kPressedDampen, dt);
        return;
    }
    if (glm::length(momentum_) > 0.0001f || scroll_ != 0.0f) {
        const float push = scroll_ * kWheelPush;
        glm::vec3 wheel(0.0f);
        switch (movement) {
            case Movement::Horizontal:
                wheel = {push, 0.0f, 0.0f};
                break;
            case Movement::Vertical:
                wheel = {0.0f, push, 0.0f};
                break;
            case Movement::Unrestricted:
                wheel = {push, push, 0.0f};
                break;
            case Movement::Custom:
                wheel = {push * customMovement.x, push * customMovement.y, 0.0f};
                break;
        }
        // Subtracted, so a positive wheel amount pushes the content towards the negative axis.
        momentum_ -= transform().transformDirection(wheel);
        // Falls exponentially: a 16 ms frame leaves 0.98^16, about 72%, so one turn pushes over
        // several frames.
        scroll_ = scrollmath::springLerp(scroll_, 0.0f, kWheelSpring, dt);
        moveAbsolute(scrollmath::dampen(momentum_, dampenStrength, dt));
        if (restrictWithinPanel && keepsWithin(panel())) {
            CenterOnChild* c = centerOnChild.get();
            if (c != nullptr && c->isActiveAndEnabled()) {
                // With a page threshold set, free coasting ends after this step; otherwise the
                // content is recentred. Either way the centring replaces the plain restriction.
                if (c->nextPageThreshold != 0.0f) {
                    momentum_ = glm::vec3(0.0f);
                    scroll_ = 0.0f;
                } else {
                    c->recenter();
                }
            } else {
                restrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
            }
        }
        onMomentumMove.fire();
        return;
    }
    scroll_ = 0.0f;
    momentum_ = glm::vec3(0.0f);
    // A running spring still moves the content, so the view keeps counting as moving and
    // onStoppedMoving waits until the spring is disabled.
    if (const SpringPanel* spring = object().getBehaviour<SpringPanel>();
        spring != nullptr && spring->enabled())
        return;
    shouldMoveNow_ = false;
    onStoppedMoving.fire();
}

// ------------------------------------------------------------------ moving

bool ScrollView::restrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    Panel* p = panel();
    if (p == nullptr) return false;
    const Bounds& b = bounds();
    glm::vec3 c = p->calculateConstrainOffset({b.min.x, b.min.y}, {b.max.x, b.max.y});
    if (!horizontal) c.x = 0.0f;
    if (!vertical) c.y = 0.0f;
    // Compares the squared length, so about 0.32 units are tolerated: an error of 0.3 gives 0.09
    // and stays, 0.4 gives 0.16 and is corrected.
    if (sqrLength(c) <= 0.1f) return false;
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        moveRelative(c);
        // Only the corrected axes lose their momentum, so content that hits a side edge can still
        // coast up or down.
        for (int axis = 0; axis < 3; ++axis)
            if (std::abs(c[axis]) > 0.01f) momentum_[axis] = 0.0f;
        scroll_ = 0.0f;
    } else {
        SpringPanel::begin(object(), scrollmath::roundXY(transform().localPosition() + c),
                           kRestrictStrength);
    }
    return true;
}

void ScrollView::disableSpring() {
    if (SpringPanel* spring = object().getBehaviour<SpringPanel>()) spring->setEnabled(false);
}

// The clip offset takes the opposite shift; without it the visible window would travel along with
// the content. The cached bounds stay valid, so the bars need no new measurement.
void ScrollView::moveRelative(const glm::vec3& local) {
    engine::Transform& t = transform();
    t.setLocalPosition(t.localPosition() + local);
    if (Panel* p = panel()) {
        const glm::vec2 clip = p->clipOffset();
        p->setClipOffset({clip.x - local.x, clip.y - local.y});
    }
    updateScrollbars(false);
}

void ScrollView::moveAbsolute(const glm::vec3& world) {
    const engine::Transform& t = transform();
    // The argument is a displacement, not a position: subtracting the converted origin removes the
    // translation. For an unrotated view with a world scale of 2, (10, 0, 0) becomes (5, 0, 0).
    moveRelative(t.inverseTransformPoint(world) - t.inverseTransformPoint(glm::vec3(0.0f)));
}

void ScrollView::updateScrollbars(bool recalculateBounds) {
    Panel* p = panel();
    if (p == nullptr) return;
    ProgressBar* horizontal = horizontalScrollBar.get();
    ProgressBar* vertical = verticalScrollBar.get();
    if (horizontal == nullptr && vertical == nullptr) {
        if (recalculateBounds) invalidateBounds();
        return;
    }
    if (recalculateBounds) {
        invalidateBounds();
        shouldMoveNow_ = shouldMove();
    }
    const Bounds& b = bounds();
    const glm::vec4 clip = p->finalClipRegion();
    const bool soft = p->clipping() == Panel::Clipping::SoftClip;
    auto set = [&](ProgressBar& bar, int axis, bool inverted) {
        const float e =
            scrollmath::scrollBarHalfView(clip[2 + axis], soft ? p->clipSoftness[axis] : 0.0f);
        // How far the content reaches past each edge of the view. Content from -100 to 300 under a
        // clip centred at 100 and 200 wide has 100 beyond either edge, which gives a value of 0.5
        // and a size of 0.5.
        const float contentMin = clip[axis] - e - b.min[axis];
        const float contentMax = b.max[axis] - (clip[axis] + e);
        const scrollmath::BarPosition at = scrollmath::scrollBarPosition(
            contentMin, contentMax, b.size()[axis], e * 2.0f, inverted);
        // Setting the value executes onChange, which would reach onScrollBar() and move the
        // content again. The former flag is restored, not cleared, because updatePosition() calls
        // this with it already raised.
        const bool ignoring = ignoreCallbacks_;
        ignoreCallbacks_ = true;
        bar.setValue(at.value);
        if (auto* sb = dynamic_cast<ScrollBar*>(&bar)) sb->setBarSize(at.size);
        ignoreCallbacks_ = ignoring;
    };
    if (horizontal != nullptr && b.size().x > 0.0f) set(*horizontal, 0, false);
    if (vertical != nullptr && b.size().y > 0.0f) set(*vertical, 1, true);
}

// Shares run from 0 at the left and top to 1 at the right and bottom. Content without extent on
// either axis is left where it is.
void ScrollView::setDragAmount(float x, float y, bool updateBars) {
    findPanel();
    disableSpring();
    Panel* p = panel();
    if (p == nullptr) return;
    const Bounds& b = bounds();
    if (b.min.x == b.max.x || b.min.y == b.max.y) return;
    glm::vec4 clip = p->finalClipRegion();
    const float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
    // The range of the clip's centre that keeps its edges on the content's edges: content from
    // -100 to 300 with a width of 200 gives 0 to 200, so x = 0.5 asks for 100. A soft clip widens
    // the range by its softness, letting the outermost content clear the faded edge.
    float left = b.min.x + hx, right = b.max.x - hx;
    float bottom = b.min.y + hy, top = b.max.y - hy;
    if (p->clipping() == Panel::Clipping::SoftClip) {
        left -= p->clipSoftness.x;
        right += p->clipSoftness.x;
        bottom -= p->clipSoftness.y;
        top += p->clipSoftness.y;
    }
    const float ox = glm::mix(left, right, x);
    const float oy = glm::mix(top, bottom, y);
    if (!updateBars) {
        glm::vec3 pos = transform().localPosition();
        // The content moves against the clip change made below: going from centre 0 to 100 shifts
        // it by -100 and the clip offset by +100, so the window stays in place.
        if (canMoveHorizontally()) pos.x += clip.x - ox;
        if (canMoveVertically()) pos.y += clip.y - oy;
        transform().setLocalPosition(pos);
    }
    if (canMoveHorizontally()) clip.x = ox;
    if (canMoveVertically()) clip.y = oy;
    const glm::vec4 base = p->baseClipRegion();
    p->setClipOffset({clip.x - base.x, clip.y - base.y});
    // New bounds are measured only while no touch owns the drag; during one, those from the press
    // are kept.
    if (updateBars) updateScrollbars(dragId_ == kNoDrag);
}

void ScrollView::resetPosition() {
    if (!isActiveAndEnabled()) return;
    invalidateBounds();
    // The pivot's y counts from the bottom and the drag amount from the top, hence 1 - y. The
    // first call below moves content and clip together; the second arrives at the same clip and
    // serves to refresh the bars.
    const glm::vec2 pv = pivotOffset(contentPivot);
    setDragAmount(pv.x, 1.0f - pv.y, false);
    setDragAmount(pv.x, 1.0f - pv.y, true);
}

void ScrollView::updatePosition() {
    ProgressBar* horizontal = horizontalScrollBar.get();
    ProgressBar* vertical = verticalScrollBar.get();
    if (ignoreCallbacks_ || (horizontal == nullptr && vertical == nullptr)) return;
    // Raised over the whole update, so bar changes made by updateScrollbars() do not re-enter
    // through onScrollBar().
    ignoreCallbacks_ = true;
    invalidateBounds();
    const glm::vec2 pv = pivotOffset(contentPivot);
    // An axis without a bar falls back to the content pivot.
    const float x = horizontal != nullptr ? horizontal->value() : pv.x;
    const float y = vertical != nullptr ? vertical->value() : 1.0f - pv.y;
    setDragAmount(x, y, false);
    updateScrollbars(true);
    ignoreCallbacks_ = false;
}

void ScrollView::onScrollBar() {
    if (ignoreCallbacks_) return;
    ignoreCallbacks_ = true;
    const ProgressBar* horizontal = horizontalScrollBar.get();
    const ProgressBar* vertical = verticalScrollBar.get();
    // A missing bar counts as 0, the left or top end, on an axis that can move. The bars are not
    // updated from here, since they are the source of the change.
    setDragAmount(horizontal != nullptr ? horizontal->value() : 0.0f,
                  vertical != nullptr ? vertical->value() : 0.0f, false);
    ignoreCallbacks_ = false;
}

}  // namespace toolkit
