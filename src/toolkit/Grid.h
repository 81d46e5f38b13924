#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "toolkit/Pivot.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace toolkit {

// How the layouts order their children before placing them.
enum class LayoutSorting { None, Alphabetic, Horizontal, Vertical, Custom };
using LayoutOrder = std::function<bool(const engine::Transform*, const engine::Transform*)>;

// The children a layout places: every child of the object (only those active themselves with
// hideInactive), sorted by the layout's rule (stable: equal ones keep their child order).
std::vector<engine::Transform*> layoutChildren(const engine::Object& object, bool hideInactive,
                                               LayoutSorting sorting, const LayoutOrder& custom);

// Lays its children out in cells of a fixed size: along rows (Horizontal) or columns
// (Vertical) of maxPerLine cells (0: one line), the first cell at the origin and the others
// to the right and downwards; CellSnap only rounds each child to the nearest cell. The pivot
// then shifts the whole block so that that point of it lies at the origin.
class Grid : public engine::Cloneable<Grid> {
public:
    Grid() = default;
    // A copy lays out the same way; the callbacks belong to whoever set them.
    Grid(const Grid& other)
        : engine::Cloneable<Grid>(other),
          arrangement(other.arrangement),
          sorting(other.sorting),
          pivot(other.pivot),
          maxPerLine(other.maxPerLine),
          cellWidth(other.cellWidth),
          cellHeight(other.cellHeight),
          animateSmoothly(other.animateSmoothly),
          hideInactive(other.hideInactive) {}

    enum class Arrangement { Horizontal, Vertical, CellSnap };

    Arrangement arrangement = Arrangement::Horizontal;
    LayoutSorting sorting = LayoutSorting::None;
    Pivot pivot = Pivot::TopLeft;
    int maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    // Move the children to their cells by spring positions (strength kSmoothStrength, in
    // unscaled time) instead of placing them at once.
    bool animateSmoothly = false;
    static constexpr float kSmoothStrength = 15.0f;
    // Inactive children take no cell.
    bool hideInactive = false;
    LayoutOrder onCustomSort;
    std::function<void()> onReposition;

    // Lays the children out at the next frame.
    void markForReposition() { repositionNow_ = true; }
    // Lays them out now.
    virtual void reposition();
    // The children that take cells, in their layout order.
    std::vector<engine::Transform*> childList() const;

protected:
    void onStarted() override { reposition(); }
    void onUpdate() override {
        if (repositionNow_) reposition();
    }
    // Places the children of the list in their cells.
    void resetPosition(const std::vector<engine::Transform*>& list);
    // Puts one child where the layout wants it.
    virtual void place(engine::Transform& child, const glm::vec3& position);

private:
    bool repositionNow_ = false;
};

}  // namespace toolkit
