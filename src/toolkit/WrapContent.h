#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace toolkit {

class Panel;
class ScrollView;

// A recycled list: a fixed set of children, itemSize apart along one axis, that move to the
// other end of the list as its panel's clip region slides past them, so that they always
// cover the visible part. A child that moves is reported through onInitializeItem with its
// place among the children (the wrap index) and the index of the item it now shows (the real
// index: its position over itemSize, rounded; items run towards negative positions on the
// vertical axis, so their real indices are 0 and below). With minIndex below maxIndex a child
// never moves to a real index outside that range.
//
// In a scroll view the list runs along its movement (horizontal for Horizontal), and the
// scroll view keeps the content within its panel only once a child was held back at an end
// of the range: before that the list goes on.
class WrapContent : public engine::Cloneable<WrapContent> {
public:
    WrapContent() = default;
    // A copy wraps the same way; the item callback belongs to whoever set it, and the copy finds
    // its own children and panel when it starts.
    WrapContent(const WrapContent& other)
        : engine::Cloneable<WrapContent>(other),
          itemSize(other.itemSize),
          cullContent(other.cullContent),
          minIndex(other.minIndex),
          maxIndex(other.maxIndex),
          horizontal(other.horizontal) {}

    using InitializeItem = std::function<void(engine::Object* cell, int wrapIndex, int realIndex)>;

    int itemSize = 100;
    // Hide the children outside the region (and an item size beyond).
    bool cullContent = false;
    int minIndex = 0;
    int maxIndex = 0;
    // The axis the list scrolls on (a scroll view's movement decides it when it starts).
    bool horizontal = false;
    InitializeItem onInitializeItem;

    // Orders the children by their place on the axis and lines them up from the origin.
    void sortBasedOnScrollMovement();
    void sortAlphabetically();
    // Moves the children that left the region to the other end.
    void wrapContent();
    // Whether the last wrap found every child's place inside the index range.
    bool allWithinRange() const { return allWithinRange_; }
    const std::vector<engine::Ref<engine::Object>>& children() const { return children_; }
    Panel* panel() const;

protected:
    void onStarted() override;
    void onDestroyed() override;

private:
    void collectChildren();
    void resetChildPositions();
    void updateItem(engine::Object& item, int index);
    void onClipMoved(Panel& panel);

    std::vector<engine::Ref<engine::Object>> children_;
    engine::Ref<Panel> panel_;
    engine::Ref<ScrollView> scrollView_;
    bool firstTime_ = true;
    bool allWithinRange_ = true;
};

}  // namespace toolkit
