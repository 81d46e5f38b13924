/*
 * Passes press, drag, wheel and pan input on to a scroll view. scrollView is the target and inUse_
 * the one last taken into use; autoFound_ tells whether the target may be replaced by a later
 * search of the parents. The first search waits for onStarted; later ones can follow on enabling
 * and after a release.
 */
#include "toolkit/DragScrollView.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "toolkit/ScrollView.h"
#include "toolkit/WrapContent.h"

namespace toolkit {

void DragScrollView::remapClone(const engine::CloneMap& map) {
    scrollView = map.map(scrollView);
}

ScrollView* DragScrollView::findInParents() const {
    return object().getBehaviourInParent<ScrollView>();
}

void DragScrollView::pressScrollView(ScrollView& sv, bool pressed) {
    sv.press(pressed);
}

void DragScrollView::find() {
    ScrollView* found = findInParents();
    // A view set by hand that is not the nearest one is left alone; when it is the nearest, it
    // counts as found and follows later moves.
    if (!scrollView || (autoFound_ && scrollView.get() != found)) {
        scrollView = found;
        autoFound_ = true;
    } else if (scrollView.get() == found) {
        autoFound_ = true;
    }
    inUse_ = scrollView;
}

void DragScrollView::onEnabled() {
    if (started_ && (autoFound_ || !inUse_)) find();
}

void DragScrollView::onStarted() {
    started_ = true;
    find();
}

void DragScrollView::onDisabled() {
    ScrollView* sv = inUse_.get();
    if (sv == nullptr) return;
    // A recycled list moves its cells while they are pressed: that press goes on.
    if (sv->object().getBehaviourInChildren<WrapContent>() != nullptr) return;
    sv->press(false);
    inUse_ = nullptr;
}

void DragScrollView::handlePress(bool pressed) {
    if (autoFound_ && inUse_ != scrollView) {
        inUse_ = scrollView;
        autoFound_ = false;
    }
    ScrollView* sv = scrollView.get();
    if (sv == nullptr || !isActiveAndEnabled()) return;
    pressScrollView(*sv, pressed);
    if (!pressed && autoFound_) {
        // Looked up only after the release was handed on, so a new parent's view does not get the
        // release of a press it never had.
        scrollView = findInParents();
        inUse_ = scrollView;
    }
}

void DragScrollView::handleDrag(glm::vec2) {
    if (ScrollView* sv = scrollView.get(); sv != nullptr && isActiveAndEnabled()) sv->drag();
}

void DragScrollView::handleScroll(float delta) {
    if (ScrollView* sv = scrollView.get(); sv != nullptr && isActiveAndEnabled()) sv->scroll(delta);
}

void DragScrollView::handlePan(glm::vec2 delta) {
    if (ScrollView* sv = scrollView.get(); sv != nullptr && isActiveAndEnabled()) sv->onPan(delta);
}

}  // namespace toolkit
