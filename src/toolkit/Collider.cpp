#include "toolkit/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "toolkit/Widget.h"

namespace toolkit {

namespace {
struct ActiveColliders {
    std::vector<Collider*> items;
};
ActiveColliders& activeList() {
    return engine::perRun<ActiveColliders>();
}
}  // namespace

const std::vector<Collider*>& Collider::active() {
    return activeList().items;
}

void Collider::onEnabled() {
    auto& items = activeList().items;
    if (std::find(items.begin(), items.end(), this) == items.end()) items.push_back(this);
}

void Collider::onDisabled() {
    auto& items = activeList().items;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

bool Collider::raycast(const glm::vec3& origin, const glm::vec3& direction, float& distance) const {
    // The slab test in the box's own space; a flat box (size 0 on an axis) is a rectangle.
    const engine::Transform& t = transform();
    const glm::vec3 o = t.inverseTransformPoint(origin);
    const glm::vec3 d = t.inverseTransformPoint(origin + direction) - o;
    const glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    if (tmax < 0.0f) return false;
    // The map between the spaces is affine, so the ray parameter is the same in both.
    distance = std::max(tmin, 0.0f) * glm::length(direction);
    return true;
}

void Collider::resizeToWidgets() {
    const Bounds b = Widget::relativeBounds(transform(), true);
    center = b.center();
    size = b.size();
}

Collider& Collider::addWidgetCollider(engine::Object& object) {
    Collider& c = object.getOrAddBehaviour<Collider>();
    c.resizeToWidgets();
    return c;
}

}  // namespace toolkit
