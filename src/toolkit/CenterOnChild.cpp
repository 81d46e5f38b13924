#include "toolkit/CenterOnChild.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "toolkit/Grid.h"
#include "toolkit/Hold.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Spring.h"
#include "toolkit/UICamera.h"

namespace toolkit {

bool CenterOnChild::findScrollView() {
    if (!scrollView_) scrollView_ = object().getBehaviourInParent<ScrollView>();
    ScrollView* sv = scrollView_.get();
    if (sv == nullptr) return false;
    sv->centerOnChild = this;
    return true;
}

void CenterOnChild::onEnabled() {
    if (scrollView_ && findScrollView()) recenter();
}

void CenterOnChild::onDisabled() {
    if (ScrollView* sv = scrollView_.get(); sv != nullptr && sv->centerOnChild.get() == this)
        sv->centerOnChild = nullptr;
}

void CenterOnChild::recenter() {
    if (!findScrollView()) return;
    ScrollView& sv = *scrollView_;
    Panel* panel = sv.panel();
    if (panel == nullptr || object().childCount() == 0) return;
    const Corners corners = panel->worldCorners();
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    // Where the content would come to rest: the momentum still carries it on.
    const glm::vec3 picking = centre - sv.currentMomentum() * (sv.momentumAmount * 0.1f);
    sv.setCurrentMomentum(glm::vec3(0.0f));

    // The cells in their order: the grid's, else the children's.
    std::vector<engine::Object*> cells;
    if (const Grid* grid = object().getBehaviour<Grid>()) {
        for (engine::Transform* t : grid->childList()) cells.push_back(&t->object());
    } else {
        cells = object().children();
    }
    engine::Object* closest = nullptr;
    std::size_t closestIndex = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        engine::Object* cell = cells[i];
        if (!cell->activeInHierarchy()) continue;
        const glm::vec3 d = cell->transform().position() - picking;
        const float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            closest = cell;
            closestIndex = i;
        }
    }
    const UICamera::Touch* touch = UICamera::currentTouch();
    if (nextPageThreshold > 0.0f && touch != nullptr && closest != nullptr &&
        closest == centered_.get()) {
        const glm::vec3 moved = transform().rotation() * glm::vec3(touch->totalDelta, 0.0f);
        float along = 0.0f;
        switch (sv.movement) {
            case ScrollView::Movement::Horizontal:
                along = moved.x;
                break;
            case ScrollView::Movement::Vertical:
                along = moved.y;
                break;
            default:
                along = glm::length(moved);
                break;
        }
        // Content dragged right (or up) brings the cell before it to the middle.
        if (along > nextPageThreshold && closestIndex > 0)
            closest = cells[closestIndex - 1];
        else if (along < -nextPageThreshold && closestIndex + 1 < cells.size())
            closest = cells[closestIndex + 1];
    }
    centerOn(closest);
}

void CenterOnChild::centerOn(engine::Object* target) {
    ScrollView* sv = findScrollView() ? scrollView_.get() : nullptr;
    Panel* panel = sv != nullptr ? sv->panel() : nullptr;
    if (target != nullptr && panel != nullptr) {
        centered_ = target;
        SpringPanel& spring =
            SpringPanel::beginCentered(*panel, target->transform().position(), springStrength,
                                       sv->canMoveHorizontally(), sv->canMoveVertically());
        spring.onFinished = onFinished;
    } else {
        centered_ = nullptr;
    }
    const Hold hold;
    onCenter.fire(centered_.get());
}

void CenterOnClick::centerNow() {
    if (CenterOnChild* centre = object().getBehaviourInParent<CenterOnChild>()) {
        if (centre->enabled()) centre->centerOn(&object());
        return;
    }
    Panel* panel = Panel::find(object());
    if (panel == nullptr || !panel->hasClipRegion()) return;
    const ScrollView* sv = panel->object().getBehaviour<ScrollView>();
    SpringPanel::beginCentered(*panel, transform().position(), springStrength,
                               sv == nullptr || sv->canMoveHorizontally(),
                               sv == nullptr || sv->canMoveVertically());
}

}  // namespace toolkit
