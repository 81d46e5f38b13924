/*
 * Finds where a rectangle lies and moves it to where its anchors ask. updateAnchors() measures the
 * present sides in the parent's space, replaces those whose target targetSides() can resolve, and
 * hands the result to applyAnchoredSides(), which the derived class supplies. The lifecycle
 * callbacks decide when that happens, while alpha and corners are worked out afresh on each call.
 * The hooks are one set shared by the rectangles of a run and are read at the moment of use, so a
 * rectangle created before they are filled is not announced.
 */
#include "toolkit/UIRect.h"

#include <glm/common.hpp>

#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "toolkit/UICamera.h"

namespace toolkit {

RectHooks& RectHooks::shared() {
    return engine::perRun<RectHooks>();
}

// The count of anchor updates is not copied, so a copy starts again at 0. Its targets are the
// original's until remapClone() runs.
UIRect::UIRect(const UIRect& other)
    : engine::Behaviour(other),
      leftAnchor(other.leftAnchor),
      rightAnchor(other.rightAnchor),
      bottomAnchor(other.bottomAnchor),
      topAnchor(other.topAnchor),
      updateAnchorsWhen(other.updateAnchorsWhen),
      safeArea(other.safeArea) {}

bool UIRect::isAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
}

// Only stores the anchors; the rectangle moves at the next updateAnchors(). Offsets of 10, 10,
// -10, -10 place it 10 units inside the target on each side.
void UIRect::setAnchor(engine::Object* target, int left, int bottom, int right, int top) {
    leftAnchor.set(target, 0.0f, left);
    rightAnchor.set(target, 1.0f, right);
    bottomAnchor.set(target, 0.0f, bottom);
    topAnchor.set(target, 1.0f, top);
}

void UIRect::resetAnchors() {
    leftAnchor = rightAnchor = bottomAnchor = topAnchor = AnchorPoint{};
}

// Recurses up the chain of rectangles: alphas of 0.5, 0.5 and 1 from here to the top give 0.25.
float UIRect::finalAlpha() const {
    const UIRect* above = parentRect();
    return alpha() * (above != nullptr ? above->finalAlpha() : 1.0f);
}

Corners UIRect::worldCorners() const {
    Corners c = localCorners();
    const engine::Transform& t = transform();
    for (auto& p : c) p = t.transformPoint(p);
    return c;
}

std::array<glm::vec3, 4> UIRect::sides(const engine::Transform* relativeTo) const {
    const Corners c = worldCorners();
    std::array<glm::vec3, 4> s = {(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, (c[2] + c[3]) * 0.5f,
                                  (c[3] + c[0]) * 0.5f};
    if (relativeTo != nullptr)
        for (auto& p : s) p = relativeTo->inverseTransformPoint(p);
    return s;
}

// The search starts at the parent, so another rectangle on the same object is not found; objects
// without a rectangle are passed over.
UIRect* UIRect::parentRect() const {
    for (engine::Object* o = object().parent(); o != nullptr; o = o->parent())
        if (UIRect* r = o->getBehaviour<UIRect>()) return r;
    return nullptr;
}

void UIRect::onCreated() {
    if (auto& hook = RectHooks::shared().registered) hook(*this);
}

void UIRect::onEnabled() {
    // An enabling before the start is skipped, since onStarted() applies the anchors whatever the
    // update mode.
    if (updateAnchorsWhen == AnchorUpdate::OnEnable && started()) updateAnchors();
}

void UIRect::onStarted() {
    updateAnchors();
}

void UIRect::onUpdate() {
    // The isAnchored() test keeps unanchored frames out of the count, which updateAnchors() raises
    // before its own test.
    if (updateAnchorsWhen == AnchorUpdate::OnUpdate && isAnchored()) updateAnchors();
}

void UIRect::onDestroyed() {
    if (auto& hook = RectHooks::shared().unregistered) hook(*this);
}

void UIRect::remapClone(const engine::CloneMap& map) {
    for (AnchorPoint* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        a->target = map.map(a->target);
}

bool UIRect::targetSides(const AnchorPoint& a, glm::vec4& out) const {
    engine::Object* target = a.target.get();
    if (target == nullptr) return false;
    const engine::Transform* space = transform().parent();
    auto local = [&](const glm::vec3& world) {
        return space != nullptr ? space->inverseTransformPoint(world) : world;
    };
    if (const UICamera* cam = target->getBehaviour<UICamera>()) {
        glm::vec4 offsets(0.0f);
        if (safeArea != SafeArea::Ignore) {
            if (auto& hook = RectHooks::shared().safeAreaOffsets)
                offsets = hook(safeArea == SafeArea::Raw);
        }
        const Corners c = cam->worldCorners(offsets);
        const glm::vec3 bl = local(c[0]), tr = local(c[2]);
        // Minimum and maximum put the sides back in order when the parent's scale flips an axis.
        out = {glm::min(bl.x, tr.x), glm::min(bl.y, tr.y), glm::max(bl.x, tr.x),
               glm::max(bl.y, tr.y)};
        return true;
    }
    if (const UIRect* rect = target->getBehaviour<UIRect>()) {
        const Corners c = rect->worldCorners();
        // Starts from a real corner, so the origin cannot widen the box. All four corners are
        // visited because a rotated target can have its extremes at any of them.
        glm::vec3 lo = local(c[0]), hi = lo;
        for (const auto& p : c) {
            const glm::vec3 q = local(p);
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        out = {lo.x, lo.y, hi.x, hi.y};
        return true;
    }
    // A plain object is a point: both sides of each pair coincide, so `relative` has no effect and
    // only the absolute offset counts.
    const glm::vec3 p = local(target->transform().position());
    out = {p.x, p.y, p.x, p.y};
    return true;
}

void UIRect::updateAnchors() {
    ++anchorUpdates_;
    if (!isAnchored()) return;
    // The present sides, in the parent's space.
    const engine::Transform* space = transform().parent();
    const Corners c = worldCorners();
    glm::vec3 lo = space != nullptr ? space->inverseTransformPoint(c[0]) : c[0];
    glm::vec3 hi = lo;
    for (const auto& p : c) {
        const glm::vec3 q = space != nullptr ? space->inverseTransformPoint(p) : p;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    float left = lo.x, bottom = lo.y, right = hi.x, top = hi.y;
    // Measured before any side moves, so that a rectangle tied on one side only can keep its
    // former size.
    const float width = right - left, height = top - bottom;
    glm::vec4 s;
    // `s` is filled only on success, so it is read only under its flag; a side without a target
    // keeps its present place. For a target from 100 to 300, relative 0.5 and absolute 10 give 100
    // + 200 * 0.5 + 10 = 210.
    const bool l = targetSides(leftAnchor, s);
    if (l) left = s.x + (s.z - s.x) * leftAnchor.relative + static_cast<float>(leftAnchor.absolute);
    const bool r = targetSides(rightAnchor, s);
    if (r)
        right = s.x + (s.z - s.x) * rightAnchor.relative + static_cast<float>(rightAnchor.absolute);
    const bool b = targetSides(bottomAnchor, s);
    if (b)
        bottom =
            s.y + (s.w - s.y) * bottomAnchor.relative + static_cast<float>(bottomAnchor.absolute);
    const bool t = targetSides(topAnchor, s);
    if (t) top = s.y + (s.w - s.y) * topAnchor.relative + static_cast<float>(topAnchor.absolute);
    // One side of a pair anchored: the rectangle keeps its size and follows that side.
    if (l && !r) right = left + width;
    if (r && !l) left = right - width;
    if (b && !t) top = bottom + height;
    if (t && !b) bottom = top - height;
    applyAnchoredSides(left, bottom, right, top);
}

}  // namespace toolkit
