/*
 * Places an object's children in fixed-size cells. reposition gathers the children through
 * layoutChildren, then resetPosition works out all the positions before it moves a child, because
 * the pivot shift needs the extent of the whole block. place then sets each position at once or
 * starts a spring towards it.
 */
#include "toolkit/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "toolkit/Spring.h"

namespace toolkit {

std::vector<engine::Transform*> layoutChildren(const engine::Object& object, bool hideInactive,
                                               LayoutSorting sorting, const LayoutOrder& custom) {
    std::vector<engine::Transform*> list;
    for (engine::Object* c : object.children()) {
        if (hideInactive && !c->activeSelf()) continue;
        list.push_back(&c->transform());
    }
    switch (sorting) {
        case LayoutSorting::None:
            break;
        case LayoutSorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
                return a->object().name() < b->object().name();
            });
            break;
        case LayoutSorting::Horizontal:
            std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
                return a->localPosition().x < b->localPosition().x;
            });
            break;
        case LayoutSorting::Vertical:
            std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
                // Descending, since the layout runs downwards from y 0: the topmost child comes
                // first.
                return a->localPosition().y > b->localPosition().y;
            });
            break;
        case LayoutSorting::Custom:
            if (custom) std::stable_sort(list.begin(), list.end(), custom);
            break;
    }
    return list;
}

std::vector<engine::Transform*> Grid::childList() const {
    return layoutChildren(object(), hideInactive, sorting, onCustomSort);
}

void Grid::reposition() {
    // Cleared first, so that a markForReposition made by onReposition stays set for the next
    // update.
    repositionNow_ = false;
    resetPosition(childList());
    if (onReposition) onReposition();
}

void Grid::place(engine::Transform& child, const glm::vec3& position) {
    if (!animateSmoothly) {
        child.setLocalPosition(position);
        return;
    }
    SpringPosition& spring = SpringPosition::begin(child.object(), position, kSmoothStrength);
    spring.ignoreTimeScale = true;
    spring.updateScrollView = true;
}

void Grid::resetPosition(const std::vector<engine::Transform*>& list) {
    int x = 0, y = 0, maxX = 0, maxY = 0;
    std::vector<glm::vec3> positions;
    positions.reserve(list.size());
    for (engine::Transform* t : list) {
        glm::vec3 p = t->localPosition();
        if (arrangement == Arrangement::CellSnap) {
            // Rounds to whole cells: with a width of 200, x 290 goes to 200 and 310 to 400. A size
            // of zero or less leaves that axis as it is, which also avoids a division by zero.
            if (cellWidth > 0.0f) p.x = std::round(p.x / cellWidth) * cellWidth;
            if (cellHeight > 0.0f) p.y = std::round(p.y / cellHeight) * cellHeight;
        } else if (arrangement == Arrangement::Horizontal) {
            // x counts along a line and y counts the lines. With maxPerLine 2 and cells of 200,
            // the fifth child has x 0 and y 2 and lands at (0, -400); the Vertical case below puts
            // it at (400, 0).
            p = {cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), p.z};
        } else {
            p = {cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), p.z};
        }
        positions.push_back(p);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // The pivot moves the block so that that point of it lies at the origin.
    if (pivot != Pivot::TopLeft && arrangement != Arrangement::CellSnap) {
        const glm::vec2 po = pivotOffset(pivot);
        const float columns =
            static_cast<float>(arrangement == Arrangement::Horizontal ? maxX : maxY);
        const float rows = static_cast<float>(arrangement == Arrangement::Horizontal ? maxY : maxX);
        // maxX and maxY are last indices, so the block is measured between cell origins. For five
        // children in rows of two and an offset of (0.5, 0.5), fx is 100 and fy is -200, which
        // moves the first child to (-100, 200).
        const float fx = columns * cellWidth * po.x;
        const float fy = -rows * cellHeight * (1.0f - po.y);
        for (glm::vec3& p : positions) {
            p.x -= fx;
            p.y -= fy;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) place(*list[i], positions[i]);
}

}  // namespace toolkit
