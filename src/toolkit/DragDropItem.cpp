/*
 * Moves an item with the pointer and hands it to the container it is dropped on. handlePress arms
 * the item and stamps the time; the drag then begins in handleDragStart once the restriction lets
 * it, or in onUpdate when a hold has lasted long enough. Both go through startDragging, while
 * release, drag end and disabling go through stopDragging. dragging_ guards both ends, so a
 * release followed by a drag end stops the drag once.
 */
#include "toolkit/DragDropItem.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "toolkit/DragScrollView.h"
#include "toolkit/Grid.h"
#include "toolkit/ScrollMath.h"
#include "toolkit/Table.h"
#include "toolkit/UICamera.h"

namespace toolkit {

namespace {

double now() {
    engine::Runtime* rt = engine::Runtime::tryCurrent();
    return rt != nullptr ? rt->time().unscaledTime() : 0.0;
}

void relayout(engine::Object* parent) {
    if (parent == nullptr) return;
    if (Grid* grid = parent->getBehaviour<Grid>()) grid->reposition();
    if (Table* table = parent->getBehaviour<Table>()) table->reposition();
}

}  // namespace

void DragDropContainer::remapClone(const engine::CloneMap& map) {
    reparentTarget = map.map(reparentTarget);
}

bool DragDropItem::pointerOnPlane(glm::vec3& out, bool atPress) const {
    const UICamera::Touch* touch = UICamera::currentTouch();
    const UICamera* cam = UICamera::currentCamera();
    if (touch == nullptr || cam == nullptr) return false;
    // totalDelta is the travel since the press, so taking it off gives the press point: at (130,
    // 50) after moving (30, 0), that is (100, 50).
    const glm::vec2 screen = atPress ? touch->pos - touch->totalDelta : touch->pos;
    const engine::Ray ray = cam->camera().screenPointToRay({screen.x, screen.y, 0.0f});
    const engine::Transform& t = transform();
    const auto hit = scrollmath::rayOnPlane(ray, t.position(), t.forward());
    if (!hit) return false;
    out = *hit;
    return true;
}

void DragDropItem::enableRelays(bool enable) {
    for (DragScrollView* relay : object().getBehaviours<DragScrollView>())
        relay->setEnabled(enable);
    for (engine::Collider* c : object().getBehaviours<engine::Collider>()) c->setEnabled(enable);
}

void DragDropItem::handlePress(bool pressed) {
    if (pressed) {
        pressed_ = interactable && isActiveAndEnabled();
        pressTime_ = now();
        return;
    }
    pressed_ = false;
    // A press-and-hold drag the pointer never moved ends with the release.
    if (dragging_) {
        const UICamera::Touch* touch = UICamera::currentTouch();
        stopDragging(touch != nullptr ? touch->current.get() : nullptr);
    }
}

void DragDropItem::onUpdate() {
    if (pressed_ && !dragging_ && restriction == Restriction::PressAndHold &&
        now() - pressTime_ >= static_cast<double>(pressAndHoldDelay))
        startDragging();
}

void DragDropItem::onDisabled() {
    pressed_ = false;
    if (dragging_) stopDragging(nullptr);
}

void DragDropItem::handleDragStart() {
    if (!interactable || !isActiveAndEnabled() || dragging_) return;
    const UICamera::Touch* touch = UICamera::currentTouch();
    const glm::vec2 moved = touch != nullptr ? touch->totalDelta : glm::vec2(0.0f);
    switch (restriction) {
        case Restriction::None:
            break;
        case Restriction::Horizontal:
            // Only a move that goes more the other way is refused: (4, 10) returns, while (10, 4)
            // and a tie such as (5, 5) start the drag.
            if (std::abs(moved.x) < std::abs(moved.y)) return;
            break;
        case Restriction::Vertical:
            if (std::abs(moved.y) < std::abs(moved.x)) return;
            break;
        case Restriction::PressAndHold:
            // An early move does not cancel the hold: pressed_ stays set, so onUpdate can still
            // start the drag once the delay is over.
            if (now() - pressTime_ < static_cast<double>(pressAndHoldDelay)) return;
            break;
    }
    startDragging();
}

// The offset keeps the grabbed point under the pointer: an item at x 10 pressed at 12 gives -2, so
// a pointer at 15 puts the item at 13. When the plane is not hit the offset is zero.
void DragDropItem::startDragging() {
    dragging_ = true;
    glm::vec3 at;
    // Held where it was pressed: the drag starts only after the pointer moved.
    grabOffset_ = pointerOnPlane(at, true) ? transform().position() - at : glm::vec3(0.0f);
    enableRelays(false);
    onDragDropStart();
}

void DragDropItem::handleDrag(glm::vec2) {
    if (dragging_ && interactable) onDragDropMove();
}

void DragDropItem::onDragDropMove() {
    glm::vec3 at;
    if (pointerOnPlane(at, false)) transform().setPosition(at + grabOffset_);
}

void DragDropItem::handleDragEnd() {
    if (!dragging_) return;
    const UICamera::Touch* touch = UICamera::currentTouch();
    stopDragging(touch != nullptr ? touch->current.get() : nullptr);
}

void DragDropItem::stopDragging(engine::Object* surface) {
    // Cleared before the hooks run, so a hook that disables the item does not stop the drag a
    // second time.
    dragging_ = false;
    enableRelays(true);
    onDragDropRelease(surface);
    onDragDropEnd();
}

void DragDropItem::onDragDropRelease(engine::Object* surface) {
    DragDropContainer* container =
        surface != nullptr ? surface->getBehaviourInParent<DragDropContainer>() : nullptr;
    if (container == nullptr) return;
    engine::Object* target = container->reparentTarget.get();
    if (target == nullptr) target = &container->object();
    engine::Object* from = object().parent();
    if (from == target) {
        relayout(target);
        return;
    }
    object().setParent(target, true);
    // Both layouts run only after the move, so the old parent no longer counts the item and the
    // new one does.
    relayout(from);
    relayout(target);
}

}  // namespace toolkit
