#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/HandlerList.h"
#include "engine/Ref.h"
#include "toolkit/Panel.h"
#include "toolkit/Pivot.h"

namespace toolkit {

class CenterOnChild;
class Panel;
class ProgressBar;

// A scroll view: a behaviour on the object of a clipping panel whose children are the
// content. Moving the content by v moves the object's local position by v and the panel's
// clip offset by −v, so the visible window stays where it is on screen while the content
// slides under it.
//
// The content follows the finger on a drag plane through the point pressed (press, drag,
// from the touches relayed by DragScrollView), keeps momentum after the release, is pulled
// back into the panel by a panel spring (or at once), answers the wheel and pan input, and
// drives optional scroll bars. Its steps after the other frame steps use the unscaled frame
// time; the arithmetic is scrollmath's.
//
//   press      stops the momentum and any spring, rounds the position to whole units, and
//              marks where the finger meets the drag plane
//   drag       moves the content by what the finger moved on the plane along the movable
//              axes, gaining momentum; beyond the panel with iOSDragEmulation (and
//              MomentumAndSpring) at half the finger's speed
//   release    re-centres a centre-on-child, or pulls the content into the panel (a spring
//              of strength 8, or at once for the None drag effect)
//   each frame moves by the damped momentum and wheel push, keeping within the panel
class ScrollView : public engine::Cloneable<ScrollView> {
public:
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
    enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };
    enum class ShowCondition { Always = 0, OnlyIfNeeded = 1, WhenDragging = 2 };
    using Notification = engine::HandlerList<void()>;

    ScrollView() = default;
    // A copy scrolls the same way; the notifications belong to whoever added them.
    ScrollView(const ScrollView& other);

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    // The content does not jump by what the finger moved before the drag was recognised.
    bool smoothDragStart = true;
    bool iOSDragEmulation = true;
    // 0 disables the wheel.
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35.0f;
    float dampenStrength = 9.0f;
    engine::Ref<ProgressBar> horizontalScrollBar;
    engine::Ref<ProgressBar> verticalScrollBar;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
    // Axis weights for Custom movement.
    glm::vec2 customMovement{1.0f, 0.0f};
    // The corner of the content resetPosition aligns to the panel.
    Pivot contentPivot = Pivot::TopLeft;
    Notification onDragStarted;
    Notification onDragFinished;
    Notification onMomentumMove;
    Notification onStoppedMoving;
    // An older axis switch: at creation (1, 0) becomes Horizontal, (0, 1) Vertical, (1, 1)
    // Unrestricted, another non-zero value Custom with those weights; it is zero after.
    glm::vec3 scale{1.0f, 0.0f, 0.0f};
    // An older reset position, turned into contentPivot at creation.
    glm::vec2 relativePositionOnReset{0.0f};
    // When set, a release re-centres it instead of springing back.
    engine::Ref<CenterOnChild> centerOnChild;

    // Turns the older settings (scale, relativePositionOnReset) into movement and
    // contentPivot; creation does it, and so does whoever sets them after.
    void upgradeSettings();

    // Every enabled scroll view, in the order enabled.
    static const std::vector<ScrollView*>& list();

    Panel* panel() const { return panel_.get(); }
    bool isDragging() const { return pressed_ && dragStarted_; }
    bool isPressed() const { return pressed_; }
    // The box of the content's widgets in the scroll view's own space, cached until
    // invalidated.
    const Bounds& bounds();
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    // Whether the content outgrows the panel on that axis.
    bool shouldMoveHorizontally() { return outgrowsPanel(0); }
    bool shouldMoveVertically() { return outgrowsPanel(1); }
    // Whether the content may move at all: always, unless disableDragIfFits and it fits.
    bool shouldMove();
    // The state the frame steps go by: set on press, release and by the lists that change
    // the content.
    bool movingAllowed() const { return shouldMoveNow_; }
    void setMovingAllowed(bool allowed) { shouldMoveNow_ = allowed; }

    // World units per frame step; writing it lets the content move.
    const glm::vec3& currentMomentum() const { return momentum_; }
    void setCurrentMomentum(const glm::vec3& momentum);
    // The accumulated wheel amount.
    float scrollAmount() const { return scroll_; }
    void setScrollAmount(float amount) { scroll_ = amount; }

    // Input, as relayed from the widgets of the content.
    virtual void press(bool pressed);
    void drag();
    void scroll(float delta);
    void onPan(glm::vec2 delta);

    // Pulls the content into the panel on the allowed axes; whether it had to move.
    bool restrictWithinBounds(bool instant) { return restrictWithinBounds(instant, true, true); }
    bool restrictWithinBounds(bool instant, bool horizontal, bool vertical);
    void disableSpring();
    // Sets the scroll bars from the content's position.
    void updateScrollbars(bool recalculateBounds = true);
    // Places the content at the relative position (x, y), each 0..1 across its bounds.
    void setDragAmount(float x, float y, bool updateScrollbars);
    void invalidateBounds() { calculatedBounds_ = false; }
    // Aligns the content's contentPivot corner with the panel's.
    void resetPosition();
    // Places the content from the scroll bars' values.
    void updatePosition();
    // A scroll bar's value changed.
    void onScrollBar();
    void moveRelative(const glm::vec3& local);
    void moveAbsolute(const glm::vec3& world);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onLateUpdate() override;
    void remapClone(const engine::CloneMap& map) override;

    // The release pulls the content into the panel now: what comes first (a paged list asks
    // for its next page here).
    virtual void beforeRestrictOnRelease() {}

private:
    // The content's size on the axis (0 x, 1 y), with a soft clip's softness on both sides,
    // beyond the panel's by a whole unit or more.
    bool outgrowsPanel(int axis);
    void findPanel();
    void checkScrollbars();
    void fadeScrollbars(float dt);
    // A local offset kept to the axes the content moves on.
    glm::vec3 restrictToMovement(glm::vec3 local) const;

    engine::Ref<Panel> panel_;
    glm::vec3 planePoint_{0.0f};
    glm::vec3 planeNormal_{0.0f, 0.0f, -1.0f};
    glm::vec3 lastPos_{0.0f};
    bool pressed_ = false;
    glm::vec3 momentum_{0.0f};
    float scroll_ = 0.0f;
    Bounds bounds_;
    bool calculatedBounds_ = false;
    bool shouldMoveNow_ = false;
    bool ignoreCallbacks_ = false;
    int dragId_ = -10;
    glm::vec2 dragStartOffset_{0.0f};
    bool dragStarted_ = false;
    bool started_ = false;
};

}  // namespace toolkit
