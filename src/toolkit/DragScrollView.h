#pragma once

#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "toolkit/EventReceiver.h"
#include "toolkit/ScrollView.h"

namespace toolkit {

class ScrollView;

// Put on a touchable widget inside a scroll view's content (or on the scroll view's own
// object): its press, drag, wheel and pan input moves the scroll view. The scroll view is the
// one set, else the nearest among the object's parents, looked up again when the object
// moves to another list. Disabled, it relays nothing; disabling it while it holds a press
// releases that press.
class DragScrollView : public engine::Cloneable<DragScrollView>, public EventReceiver {
public:
    DragScrollView() = default;
    DragScrollView(const DragScrollView& other)
        : engine::Cloneable<DragScrollView>(other),
          EventReceiver(other),
          scrollView(other.scrollView) {}

    // The scroll view to move; the nearest among the parents when none is set.
    engine::Ref<ScrollView> scrollView;

    // The scroll view it moves now.
    ScrollView* inUse() const { return inUse_.get(); }

    void handlePress(bool pressed) override;
    void handleDrag(glm::vec2 delta) override;
    void handleScroll(float delta) override;
    void handlePan(glm::vec2 delta) override;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void remapClone(const engine::CloneMap& map) override;

    // The nearest scroll view among the parents that this relay feeds.
    virtual ScrollView* findInParents() const;
    // Hands a press or a release from the input to the scroll view.
    virtual void pressScrollView(ScrollView& sv, bool pressed);

    void find();

    engine::Ref<ScrollView> inUse_;
    bool autoFound_ = false;
    bool started_ = false;
};

}  // namespace toolkit
