/*
 * Keeps a widget's size, depth, colour and pivot, and derives its corners, final alpha and hit
 * order from them on demand. The setters count a change only when a value really differs, while
 * makePixelPerfect() counts one on every call. Anchoring arrives through applyAnchoredSides(),
 * which turns sides in the parent's space into a whole-pixel size and a pivot position.
 * relativeBounds() gathers the corners of a whole tree into one box.
 */
#include "toolkit/Widget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "toolkit/Panel.h"

namespace toolkit {

void Widget::storeDimensions(int width, int height) {
    // Clamped before the comparison, so asking for 1 when the side is already 2 counts as no
    // change.
    width = std::max(width, kMinSize);
    height = std::max(height, kMinSize);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    markAsChanged();
}

void Widget::setDimensions(int width, int height) {
    const int w = width_, h = height_;
    storeDimensions(width, height);
    if (w != width_ || h != height_) onResized();
}

void Widget::setDepth(int depth) {
    if (depth_ == depth) return;
    depth_ = depth;
    markAsChanged();
}

void Widget::setColor(const glm::vec4& color) {
    if (color_ == color) return;
    color_ = color;
    markAsChanged();
}

void Widget::setAlpha(float alpha) {
    if (color_.a == alpha) return;
    color_.a = alpha;
    markAsChanged();
}

float Widget::finalAlpha() const {
    const UIRect* above = parentRect();
    float a = color_.a * (above != nullptr ? above->finalAlpha() : 1.0f);
    // A panel on the widget's own object is not above it, yet draws it.
    if (const Panel* p = object().getBehaviour<Panel>()) a *= p->alpha();
    return a;
}

void Widget::setPivot(Pivot pivot) {
    if (pivot_ == pivot) return;
    pivot_ = pivot;
    markAsChanged();
}

void Widget::makePixelPerfect() {
    engine::Transform& t = transform();
    glm::vec3 p = t.localPosition();
    p.x = std::round(p.x);
    p.y = std::round(p.y);
    t.setLocalPosition(p);
    markAsChanged();
}

Corners Widget::localCorners() const {
    const glm::vec2 po = pivotOffset();
    // A pivot offset of 0.5 and a width of 100 give x from -50 to 50.
    const float x0 = -po.x * static_cast<float>(width_);
    const float y0 = -po.y * static_cast<float>(height_);
    const float x1 = x0 + static_cast<float>(width_);
    const float y1 = y0 + static_cast<float>(height_);
    return {glm::vec3(x0, y0, 0), glm::vec3(x0, y1, 0), glm::vec3(x1, y1, 0), glm::vec3(x1, y0, 0)};
}

glm::vec3 Widget::localCenter() const {
    const Corners c = localCorners();
    return (c[0] + c[2]) * 0.5f;
}

Panel* Widget::panel() const {
    return Panel::find(object());
}

std::int64_t Widget::raycastDepth() const {
    const Panel* p = panel();
    const std::int64_t panelDepth = p != nullptr ? p->depth() : 0;
    // Each panel depth owns a band of 2^32 values, so a widget's depth cannot outweigh its
    // panel's: panel 1 with widget -5 gives 4294967291, still above panel 0 with widget 1000.
    return panelDepth * (std::int64_t{1} << 32) + depth_;
}

void Widget::applyAnchoredSides(float left, float bottom, float right, float top) {
    const glm::vec2 po = pivotOffset();
    engine::Transform& t = transform();
    glm::vec3 p = t.localPosition();
    // The sides are in the parent's space; the widget's own scale turns them into pixels.
    const glm::vec3 s = t.localScale();
    // A scale of zero is read as 1 to avoid dividing by it. Sides at 100 and 300 with scale 2 and
    // pivot offset 0.5 give a width of 100 and x = 200.
    const float sx = s.x != 0.0f ? s.x : 1.0f, sy = s.y != 0.0f ? s.y : 1.0f;
    const int w = static_cast<int>(std::lround((right - left) / sx));
    const int h = static_cast<int>(std::lround((top - bottom) / sy));
    setDimensions(w, h);
    p.x = left + (right - left) * po.x;
    p.y = bottom + (top - bottom) * po.y;
    t.setLocalPosition(p);
}

Bounds Widget::relativeBounds(const engine::Transform& relativeTo, const engine::Transform& content,
                              bool considerInactive) {
    bool any = false;
    Bounds b;
    const glm::mat4 toLocal = relativeTo.worldToLocalMatrix();
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
        // Ends the whole branch, since objects below an inactive one are inactive in the hierarchy
        // too. A disabled widget is skipped alone, and the objects below it are still visited.
        if (!considerInactive && !o.activeInHierarchy()) return;
        for (const Widget* w : o.getBehaviours<Widget>()) {
            if (!considerInactive && !w->enabled()) continue;
            for (const glm::vec3& corner : w->worldCorners()) {
                const glm::vec3 p = glm::vec3(toLocal * glm::vec4(corner, 1.0f));
                if (!any) {
                    // The first corner starts the box; growing the default one instead would draw
                    // the origin into it.
                    b = Bounds(p, p);
                    any = true;
                } else {
                    b.encapsulate(p);
                }
            }
        }
        for (const engine::Object* c : o.children()) walk(*c);
    };
    walk(content.object());
    return b;
}

}  // namespace toolkit
