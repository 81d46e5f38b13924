#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/EventReceiver.h"

namespace toolkit {

// A widget the user picks up and drops elsewhere. A drag starts the item moving with the
// pointer (on the plane it lies in), unless `restriction` holds it back: Horizontal and
// Vertical items start only when the pointer went more that way than the other (otherwise the
// drag is left to the scroll view relay on the item), PressAndHold ones only after the
// pointer was held pressedAndHoldDelay seconds, which also starts the drag without a move.
// While it is dragged its collider is off (so the pointer finds what lies under it) and a
// DragScrollView on it relays nothing.
//
// On release the item goes into the DragDropContainer under the pointer (its reparentTarget,
// or its own object), keeping where it was dropped; a grid or table there lays it out.
// Without a container it stays under its parent. Subclasses hook the start, move, release
// and end of a drag.
class DragDropItem : public engine::Cloneable<DragDropItem>, public EventReceiver {
public:
    enum class Restriction { None = 0, Horizontal = 1, Vertical = 2, PressAndHold = 3 };

    Restriction restriction = Restriction::None;
    float pressAndHoldDelay = 1.0f;
    bool interactable = true;

    bool isDragging() const { return dragging_; }

    void handlePress(bool pressed) override;
    void handleDragStart() override;
    void handleDrag(glm::vec2 delta) override;
    void handleDragEnd() override;

protected:
    void onUpdate() override;
    void onDisabled() override;

    // The item was picked up / moved / dropped on `surface` (the object under the pointer,
    // or none) / has been put down.
    virtual void onDragDropStart() {}
    virtual void onDragDropMove();
    virtual void onDragDropRelease(engine::Object* surface);
    virtual void onDragDropEnd() {}

private:
    void startDragging();
    void stopDragging(engine::Object* surface);
    // Where the pointer (or, atPress, the point it was pressed at) meets the plane of the
    // item, in the world.
    bool pointerOnPlane(glm::vec3& out, bool atPress) const;
    void enableRelays(bool enable);

    bool pressed_ = false;
    bool dragging_ = false;
    double pressTime_ = 0.0;
    glm::vec3 grabOffset_{0.0f};
};

// Where dropped items go: under reparentTarget, or this object when none is set.
class DragDropContainer : public engine::Cloneable<DragDropContainer> {
public:
    engine::Ref<engine::Object> reparentTarget;

protected:
    void remapClone(const engine::CloneMap& map) override;
};

}  // namespace toolkit
