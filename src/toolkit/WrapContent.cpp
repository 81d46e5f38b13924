/*
 * Recycles a row of children: when the panel's clip region moves, onClipMoved() runs
 * wrapContent(), which shifts children too far from the region's centre by the length of the whole
 * list. onStarted() finds the panel, sorts the children and wraps once; without a panel no
 * wrapping happens. The sorts are what fill children_, so a child added later joins only at the
 * next sort.
 */
#include "toolkit/WrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/UICamera.h"

namespace toolkit {

void WrapContent::onStarted() {
    panel_ = Panel::find(object());
    if (Panel* p = panel_.get()) {
        p->onClipMove.add(engine::Delegate<void(Panel&)>(this, &WrapContent::onClipMoved));
        scrollView_ = p->object().getBehaviour<ScrollView>();
        if (const ScrollView* sv = scrollView_.get())
            horizontal = sv->movement == ScrollView::Movement::Horizontal;
    }
    // The axis must be settled by now, since the sort orders and places the children along it.
    // Placing reports each child and the first wrap can report it again, so the item callback may
    // run twice for one child here.
    sortBasedOnScrollMovement();
    wrapContent();
    firstTime_ = false;
}

Panel* WrapContent::panel() const {
    return panel_.get();
}

void WrapContent::onDestroyed() {
    if (Panel* p = panel_.get())
        p->onClipMove.remove(engine::Delegate<void(Panel&)>(this, &WrapContent::onClipMoved));
}

void WrapContent::onClipMoved(Panel&) {
    wrapContent();
}

void WrapContent::collectChildren() {
    children_.clear();
    for (engine::Object* c : object().children()) children_.emplace_back(c);
}

void WrapContent::sortBasedOnScrollMovement() {
    collectChildren();
    std::stable_sort(children_.begin(), children_.end(), [&](const auto& a, const auto& b) {
        const glm::vec3 pa = a->transform().localPosition(), pb = b->transform().localPosition();
        // Vertically the highest child comes first, matching the downward layout of 0, -100, -200.
        // Children at equal places keep their order.
        return horizontal ? pa.x < pb.x : pa.y > pb.y;
    });
    resetChildPositions();
}

void WrapContent::sortAlphabetically() {
    collectChildren();
    std::stable_sort(children_.begin(), children_.end(),
                     [](const auto& a, const auto& b) { return a->name() < b->name(); });
    resetChildPositions();
}

void WrapContent::resetChildPositions() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        engine::Object* c = children_[i].get();
        if (c == nullptr) continue;
        const float at = static_cast<float>(i) * static_cast<float>(itemSize);
        c->transform().setLocalPosition(horizontal ? glm::vec3(at, 0, 0) : glm::vec3(0, -at, 0));
        updateItem(*c, static_cast<int>(i));
    }
}

void WrapContent::updateItem(engine::Object& item, int index) {
    if (!onInitializeItem || itemSize == 0) return;
    const glm::vec3 p = item.transform().localPosition();
    // With itemSize 100, a vertical position of -300 gives real index -3, whatever the child's
    // place in children_.
    const int realIndex =
        static_cast<int>(std::lround((horizontal ? p.x : p.y) / static_cast<float>(itemSize)));
    onInitializeItem(&item, index, realIndex);
}

void WrapContent::wrapContent() {
    Panel* p = panel_.get();
    if (p == nullptr || itemSize == 0) return;
    const float size = static_cast<float>(itemSize);
    // Half the list's length: 10 children of size 100 give 500. A child at distance -510 from the
    // centre then moves by 1000 to 490, just inside the other end.
    const float extents = size * static_cast<float>(children_.size()) * 0.5f;
    Corners corners = p->worldCorners();
    for (auto& c : corners) c = transform().inverseTransformPoint(c);
    const glm::vec3 center = (corners[0] + corners[2]) * 0.5f;
    const int axis = horizontal ? 0 : 1;
    const float lo = corners[0][axis] - size;
    const float hi = corners[2][axis] + size;
    // Equal limits, such as the default 0 and 0, mean no limit at all.
    const bool limited = minIndex != maxIndex;
    bool allWithin = true;
    const glm::vec2 clipOffset = p->clipOffset();
    const glm::vec3 ownPosition = transform().localPosition();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        engine::Object* child = children_[i].get();
        if (child == nullptr) continue;
        engine::Transform& t = child->transform();
        glm::vec3 pos = t.localPosition();
        float distance = pos[axis] - center[axis];
        if (distance < -extents || distance > extents) {
            pos[axis] += distance < -extents ? extents * 2.0f : -extents * 2.0f;
            distance = pos[axis] - center[axis];
            const int realIndex = static_cast<int>(std::lround(pos[axis] / size));
            if (!limited || (minIndex <= realIndex && realIndex <= maxIndex)) {
                t.setLocalPosition(pos);
                updateItem(*child, static_cast<int>(i));
            } else {
                // The new position is dropped and the child stays where it was. With a range of -9
                // to 0, a move to real index 1 ends here.
                allWithin = false;
            }
        } else if (firstTime_) {
            // Children already in place are reported on the first wrap only; later a child is
            // reported when it moves.
            updateItem(*child, static_cast<int>(i));
        }
        if (cullContent) {
            distance += clipOffset[axis] - ownPosition[axis];
            // A pressed child keeps its active state, so culling does not switch it off in the
            // middle of a press.
            if (!UICamera::isPressed(child)) child->setActive(distance > lo && distance < hi);
        }
    }
    allWithinRange_ = allWithin;
    // Children kept back at an end of the range: the list ends there, and its scroll view
    // pulls it back; elsewhere the list goes on and is not held within its panel.
    if (ScrollView* sv = scrollView_.get()) {
        sv->restrictWithinPanel = !allWithin;
        sv->invalidateBounds();
    }
}

}  // namespace toolkit
