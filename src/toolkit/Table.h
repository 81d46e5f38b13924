#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "toolkit/Grid.h"
#include "toolkit/Pivot.h"

namespace engine {
class Transform;
}

namespace toolkit {

// Lays its children out in a table whose cells fit their content: each column is as wide
// as its widest child, each row as high as its highest (a child's size is the bounds of its
// widgets, times its scale), with `padding` around every cell. Rows run downwards (or
// upwards); columns 0 puts every child in one row. cellAlignment places a child inside its
// cell; the pivot then shifts the whole table so that that point of it lies at the origin.
class Table : public engine::Cloneable<Table> {
public:
    Table() = default;
    // A copy lays out the same way; the callbacks belong to whoever set them.
    Table(const Table& other)
        : engine::Cloneable<Table>(other),
          columns(other.columns),
          direction(other.direction),
          sorting(other.sorting),
          pivot(other.pivot),
          cellAlignment(other.cellAlignment),
          hideInactive(other.hideInactive),
          padding(other.padding) {}

    enum class Direction { Down, Up };

    int columns = 0;
    Direction direction = Direction::Down;
    LayoutSorting sorting = LayoutSorting::None;
    Pivot pivot = Pivot::TopLeft;
    Pivot cellAlignment = Pivot::TopLeft;
    bool hideInactive = true;
    glm::vec2 padding{0.0f};
    LayoutOrder onCustomSort;
    std::function<void()> onReposition;

    void markForReposition() { repositionNow_ = true; }
    virtual void reposition();
    std::vector<engine::Transform*> childList() const;

protected:
    void onStarted() override { reposition(); }
    void onLateUpdate() override {
        if (repositionNow_) reposition();
    }

private:
    bool repositionNow_ = false;
};

}  // namespace toolkit
