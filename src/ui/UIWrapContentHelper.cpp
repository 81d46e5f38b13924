/*
 * Renders the moving children of a wrap content through a native or script function. setUp finds
 * the collaborators and hooks the wrap content's callback; control then arrives either from that
 * callback through onItem or from the owner through Refresh, and both paths end in check and
 * render. They share _count and CacheObject2Index, so a child reported before the first Refresh is
 * recorded at once and rendered when Refresh goes over the records. ResetScroll rewrites the
 * records without rendering, and so leaves drawing the new items to a later Refresh or callback.
 */
#include "ui/UIWrapContentHelper.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "foundation/MonoData2.h"
#include "script/CSHelper.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/WrapContent.h"

namespace ui {

namespace {

foundation::MonoData2& dataOf(engine::Object& cell) {
    return cell.getOrAddBehaviour<foundation::MonoData2>();
}

}  // namespace

void UIWrapContentHelper::setUp() {
    if (setUp_) return;
    toolkit::WrapContent* wrap = object().getBehaviour<toolkit::WrapContent>();
    if (wrap == nullptr) return;
    // Marked only once the wrap content is found, so a call made without one is tried again by the
    // next caller. A missing panel is not looked for again, and Refresh and ResetScroll then warn.
    setUp_ = true;
    _wrapContent = wrap;
    wrap->onInitializeItem = [self = engine::Ref<UIWrapContentHelper>(this)](
                                 engine::Object* cell, int wrapIndex, int realIndex) {
        if (UIWrapContentHelper* h = self.get()) h->onItem(cell, wrapIndex, realIndex);
    };
    toolkit::Panel* panel = toolkit::Panel::find(wrap->object());
    if (panel == nullptr) {
        engine::Log::error("{}: the parent of this wrap content has no panel",
                           wrap->object().name());
        return;
    }
    _panel = panel;
    _scrollView = panel->object().getBehaviour<toolkit::ScrollView>();
    _initPanelClipOffset = panel->clipOffset();
    _initPanelLocalPos = panel->transform().localPosition();
    _initLocalPos = transform().localPosition();
}

void UIWrapContentHelper::onDestroyed() {
    _delegate = nullptr;
    itemDelegate = nullptr;
}

int32_t UIWrapContentHelper::indexOf(const engine::Object* cell) const {
    for (const auto& [object, index] : CacheObject2Index)
        if (object.get() == cell) return index;
    return -1;
}

void UIWrapContentHelper::record(engine::Object& cell, int32_t index) {
    for (auto& [object, recorded] : CacheObject2Index) {
        if (object.get() == &cell) {
            recorded = index;
            return;
        }
    }
    CacheObject2Index.emplace_back(&cell, index);
}

void UIWrapContentHelper::onItem(engine::Object* cell, int, int realIndex) {
    if (cell == nullptr) return;
    // Real index -3 is data index 3. The record is made even for a child that check will hide,
    // since a later Refresh with a larger count finds it there and shows it.
    const int32_t index = std::abs(realIndex);
    record(*cell, index);
    if (check(*cell, index) && _hasRefresh) render(*cell, index);
}

bool UIWrapContentHelper::check(engine::Object& cell, int32_t index) {
    // With a count of 5, index 4 is shown and index 5 hidden; a count of 0 hides every child.
    const bool inUse = index < _count;
    cell.setActive(inUse);
    dataOf(cell).booleanData = inUse;
    return inUse;
}

void UIWrapContentHelper::render(engine::Object& cell, int32_t index) {
    dataOf(cell).intData = index;
    if (itemDelegate) {
        itemDelegate(&cell, index);
    } else if (_delegate) {
        script::CSHelper::CallFunction(
            _delegate, {engine::Ref<engine::Object>(&cell), static_cast<int64_t>(index)});
    } else {
        engine::Log::error("UIWrapContentHelper on {}: a render function must be set",
                           object().name());
    }
}

void UIWrapContentHelper::Refresh(int32_t count, bool fromZero) {
    setUp();
    toolkit::WrapContent* wrap = _wrapContent.get();
    if (!_panel || wrap == nullptr) {
        engine::Log::warn("panel or  wrapContent is null ");
    } else {
        _count = count;
        // For a count of 5 the range is 0..4 from zero and -4..0 otherwise; the absolute value
        // taken in onItem turns both into data indices 0..4.
        wrap->minIndex = fromZero ? 0 : 1 - count;
        wrap->maxIndex = fromZero ? count - 1 : 0;
    }
    // Renders may move or remove cells: go by a copy.
    const auto entries = CacheObject2Index;
    for (const auto& [object, index] : entries) {
        engine::Object* cell = object.get();
        if (cell != nullptr && check(*cell, index)) render(*cell, index);
    }
    _hasRefresh = true;
}

void UIWrapContentHelper::ResetScroll() {
    setUp();
    toolkit::Panel* panel = _panel.get();
    toolkit::WrapContent* wrap = _wrapContent.get();
    toolkit::ScrollView* sv = _scrollView.get();
    if (panel == nullptr || wrap == nullptr || sv == nullptr) {
        engine::Log::warn("panel or  wrapContent , scrollView is null ");
        return;
    }
    sv->resetPosition();
    // Written after resetPosition, so that the recorded start values are what stays, whatever that
    // call did to the panel.
    panel->setClipOffset(_initPanelClipOffset);
    panel->transform().setLocalPosition(_initPanelLocalPos);
    transform().setLocalPosition(_initLocalPos);
    const bool vertical = sv->movement == toolkit::ScrollView::Movement::Vertical;
    const float size = static_cast<float>(wrap->itemSize);
    const std::vector<engine::Object*> children = wrap->object().children();
    // With an item size of 80 on a vertical list, child 2 goes to y = -160 and is recorded as item
    // 2, whatever it showed before.
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Object& child = *children[i];
        glm::vec3 p = child.transform().localPosition();
        (vertical ? p.y : p.x) = -static_cast<float>(i) * size;
        p.z = 0.0f;
        child.transform().setLocalPosition(p);
        record(child, static_cast<int32_t>(i));
    }
    if (panel->clipping() == toolkit::Panel::Clipping::SoftClip) panel->markAsChanged();
}

void UIWrapContentHelper::CanDragScrollview(bool value) {
    setUp();
    if (toolkit::ScrollView* sv = _scrollView.get()) {
        sv->restrictWithinPanel = value;
        sv->disableDragIfFits = !value;
    }
}

int32_t UIWrapContentHelper::GetActiveChilds(const engine::Transform* transform) {
    if (transform == nullptr) return 0;
    int32_t n = 0;
    for (const engine::Object* c : transform->object().children())
        if (c->activeInHierarchy()) ++n;
    return n;
}

}  // namespace ui
