/*
 * Places children in rows and columns sized by their content. One pass measures each child and
 * widens its column and row, a second places the children by those sizes, and an optional third
 * shifts them all for the pivot; the callback runs last.
 */
#include "toolkit/Table.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "toolkit/Widget.h"

namespace toolkit {

std::vector<engine::Transform*> Table::childList() const {
    return layoutChildren(object(), hideInactive, sorting, onCustomSort);
}

void Table::reposition() {
    // Cleared first, so a request made by the callback survives until the next late update.
    repositionNow_ = false;
    const std::vector<engine::Transform*> list = childList();
    const std::size_t n = list.size();
    const std::size_t cols =
        columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(n, 1);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. Without children, cols is 1
    // and rows 0.
    const std::size_t rows = (n + cols - 1) / cols;

    std::vector<Bounds> bounds(n);
    std::vector<float> colWidth(cols, 0.0f), rowHeight(rows, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        Bounds b = Widget::relativeBounds(*list[i], !hideInactive);
        const glm::vec3 s = list[i]->localScale();
        // A negative scale swaps the two edges, so min and max are sorted again.
        b = Bounds(glm::min(b.min * s, b.max * s), glm::max(b.min * s, b.max * s));
        bounds[i] = b;
        colWidth[i % cols] = std::max(colWidth[i % cols], b.size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], b.size().y);
    }

    const glm::vec2 align = pivotOffset(cellAlignment);
    float xOffset = 0.0f, yOffset = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t col = i % cols, row = i / cols;
        const Bounds& b = bounds[i];
        const glm::vec3 size = b.size();
        glm::vec3 p = list[i]->localPosition();
        // Subtracting b.min.x puts the child's left edge, not its origin, at the cell's start. A
        // child 60 wide in a column of 100 with align.x 0.5 moves another 20 to the right.
        p.x = xOffset + padding.x - b.min.x + (colWidth[col] - size.x) * align.x;
        if (direction == Direction::Down) {
            // Rows go towards negative y, so the top edge is placed; align.y 1 leaves the child at
            // the top of its row.
            p.y = -yOffset - padding.y - b.max.y - (rowHeight[row] - size.y) * (1.0f - align.y);
        } else {
            p.y = yOffset + padding.y - b.min.y + (rowHeight[row] - size.y) * align.y;
        }
        list[i]->setLocalPosition(p);
        xOffset += colWidth[col] + padding.x * 2.0f;
        if (col + 1 == cols) {
            xOffset = 0.0f;
            yOffset += rowHeight[row] + padding.y * 2.0f;
        }
    }

    if (pivot != Pivot::TopLeft && n > 0) {
        const glm::vec2 po = pivotOffset(pivot);
        // Measured only now, because it needs the positions set above.
        const Bounds all = Widget::relativeBounds(transform());
        const glm::vec3 size = all.size();
        const float fx = size.x * po.x;
        const float fy = direction == Direction::Down ? -size.y * (1.0f - po.y) : size.y * po.y;
        for (engine::Transform* t : list) {
            glm::vec3 p = t->localPosition();
            p.x -= fx;
            p.y -= fy;
            t->setLocalPosition(p);
        }
    }
    if (onReposition) onReposition();
}

}  // namespace toolkit
