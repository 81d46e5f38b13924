/*
 * Keeps a panel's clip region and answers questions about it. Corners, shader range, visibility
 * and constraining all start from finalClipRegion(), which joins the base region or the view size
 * with the clip offset. Setters ignore equal values and count a change otherwise; the two that
 * move the region also fire onClipMove. find() climbs the object tree, and parentPanel() uses it
 * to link nested panels.
 */
#include "toolkit/Panel.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "toolkit/ScrollMath.h"
#include "toolkit/UIRoot.h"

namespace toolkit {

// Copies the settings only: the clone starts with no clip-move handlers and a change count of 0. A
// new setting has to be added to this list, or clones get its default.
Panel::Panel(const Panel& other)
    : engine::Cloneable<Panel, UIRect>(other),
      renderQueue(other.renderQueue),
      startingRenderQueue(other.startingRenderQueue),
      clipSoftness(other.clipSoftness),
      depth_(other.depth_),
      alpha_(other.alpha_),
      clipping_(other.clipping_),
      clipOffset_(other.clipOffset_),
      baseClipRegion_(other.baseClipRegion_) {}

void Panel::setDepth(int depth) {
    if (depth_ == depth) return;
    depth_ = depth;
    markAsChanged();
}

void Panel::setAlpha(float alpha) {
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    markAsChanged();
}

void Panel::setClipping(Clipping clipping) {
    if (clipping_ == clipping) return;
    clipping_ = clipping;
    markAsChanged();
}

void Panel::setClipOffset(const glm::vec2& offset) {
    // Besides saving work, this stops a handler that sets the same offset again from firing the
    // handlers without end.
    if (clipOffset_ == offset) return;
    clipOffset_ = offset;
    markAsChanged();
    onClipMove.fire(*this);
}

void Panel::setBaseClipRegion(const glm::vec4& region) {
    if (baseClipRegion_ == region) return;
    baseClipRegion_ = region;
    markAsChanged();
    onClipMove.fire(*this);
}

glm::vec2 Panel::viewSize() const {
    if (clipping_ != Clipping::None) return {baseClipRegion_.z, baseClipRegion_.w};
    const engine::Screen& screen = engine::Screen::shared();
    glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // Converts screen pixels to UI pixels: a 1920 by 1080 screen with an adjustment of 0.5 gives
    // 960 by 540. Without a root above the object the size stays in screen pixels.
    if (const UIRoot* root = UIRoot::find(object())) size *= root->pixelSizeAdjustment();
    return size;
}

glm::vec4 Panel::finalClipRegion() const {
    const glm::vec2 size = viewSize();
    if (clipping_ != Clipping::None)
        return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, size.x,
                size.y};
    // The base region's centre plays no part here; the view is centred on the clip offset alone.
    return {clipOffset_.x, clipOffset_.y, size.x, size.y};
}

glm::vec4 Panel::drawCallClipRange() const {
    const glm::vec4 r = finalClipRegion();
    return {r.x, r.y, r.z * 0.5f, r.w * 0.5f};
}

// The default region, 300 by 200 around the origin, runs from (-150, -100) to (150, 100).
Corners Panel::localCorners() const {
    const glm::vec4 r = finalClipRegion();
    const float x0 = r.x - r.z * 0.5f, y0 = r.y - r.w * 0.5f;
    const float x1 = x0 + r.z, y1 = y0 + r.w;
    return {glm::vec3(x0, y0, 0), glm::vec3(x0, y1, 0), glm::vec3(x1, y1, 0), glm::vec3(x1, y0, 0)};
}

bool Panel::isVisible(const glm::vec3& worldPoint) const {
    // Each clipping panel tests the point in its own local space, since every panel has its own
    // transform. A panel that does not clip is skipped, but the ones above it still count. Points
    // on the edge are inside, and z is ignored.
    for (const Panel* p = this; p != nullptr; p = p->parentPanel()) {
        if (!p->clipsChildren()) continue;
        const glm::vec3 local = p->transform().inverseTransformPoint(worldPoint);
        const glm::vec4 r = p->finalClipRegion();
        if (local.x < r.x - r.z * 0.5f || local.x > r.x + r.z * 0.5f ||
            local.y < r.y - r.w * 0.5f || local.y > r.y + r.w * 0.5f)
            return false;
    }
    return true;
}

glm::vec2 Panel::constrainRect(glm::vec2 minRect, glm::vec2 maxRect, glm::vec2 minArea,
                               glm::vec2 maxArea) {
    return scrollmath::constrainRect(minRect, maxRect, minArea, maxArea);
}

glm::vec3 Panel::calculateConstrainOffset(const glm::vec2& min, const glm::vec2& max) const {
    const glm::vec4 r = finalClipRegion();
    glm::vec2 minArea(r.x - r.z * 0.5f, r.y - r.w * 0.5f);
    glm::vec2 maxArea(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    // Keeps content out of the fading border: a region from -150 to 150 with a softness of 4
    // leaves -146 to 146.
    if (clipping_ == Clipping::SoftClip) {
        minArea += clipSoftness;
        maxArea -= clipSoftness;
    }
    const glm::vec2 o = constrainRect(min, max, minArea, maxArea);
    return {o.x, o.y, 0.0f};
}

Panel* Panel::parentPanel() const {
    // The search starts one object up, because find() also looks at the object it is given and
    // would return a panel there.
    const engine::Object* above = object().parent();
    return above != nullptr ? find(*above) : nullptr;
}

Panel* Panel::find(const engine::Object& object) {
    for (const engine::Object* o = &object; o != nullptr; o = o->parent())
        if (Panel* p = o->getBehaviour<Panel>()) return p;
    return nullptr;
}

void Panel::applyAnchoredSides(float left, float bottom, float right, float top) {
    // Only a region can be anchored; the sides are in the parent's space, the region in the
    // panel's own, shifted by the clip offset.
    if (clipping_ == Clipping::None) return;
    const engine::Transform& t = transform();
    const engine::Transform* parent = t.parent();
    // Goes from the parent's space through world space into the panel's own; without a parent the
    // sides already are world coordinates.
    auto toLocal = [&](float x, float y) {
        glm::vec3 world(x, y, 0.0f);
        if (parent != nullptr) world = parent->transformPoint(world);
        return t.inverseTransformPoint(world);
    };
    const glm::vec3 lo = toLocal(left, bottom), hi = toLocal(right, top);
    // The offset is taken off because finalClipRegion() adds it again. Local sides 10 and 210 with
    // an offset of 20 store a centre of 90 and a width of 200, and the final region is centred on
    // 110 as anchored.
    setBaseClipRegion({(lo.x + hi.x) * 0.5f - clipOffset_.x, (lo.y + hi.y) * 0.5f - clipOffset_.y,
                       hi.x - lo.x, hi.y - lo.y});
}

}  // namespace toolkit
