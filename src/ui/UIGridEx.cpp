#include "ui/UIGridEx.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/World.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Spring.h"
#include "toolkit/Widget.h"

namespace ui {

UIGridEx::UIGridEx(const UIGridEx& other)
    : engine::Cloneable<UIGridEx>(other),
      arrangement(other.arrangement),
      sorting(other.sorting),
      pivot(other.pivot),
      maxPerLine(other.maxPerLine),
      cellArrangement(other.cellArrangement),
      cellWidth(other.cellWidth),
      cellHeight(other.cellHeight),
      animateSmoothly(other.animateSmoothly),
      hideInactive(other.hideInactive),
      keepWithinPanel(other.keepWithinPanel),
      sorted(other.sorted) {}

void UIGridEx::remapClone(const engine::CloneMap& map) {
    mPanel = map.map(mPanel);
}

bool UIGridEx::SortByName(const engine::Transform* a, const engine::Transform* b) {
    return a->object().name() < b->object().name();
}

bool UIGridEx::SortHorizontal(const engine::Transform* a, const engine::Transform* b) {
    return a->localPosition().x < b->localPosition().x;
}

bool UIGridEx::SortVertical(const engine::Transform* a, const engine::Transform* b) {
    return b->localPosition().y < a->localPosition().y;
}

std::vector<engine::Transform*> UIGridEx::GetChildList() const {
    std::vector<engine::Transform*> list;
    for (engine::Object* c : object().children())
        if (!hideInactive || c->activeSelf()) list.push_back(&c->transform());
    if (sorting == Sorting::None || arrangement == Arrangement::CellSnap) return list;
    switch (sorting) {
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(), SortByName);
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(), SortHorizontal);
            break;
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(), SortVertical);
            break;
        case Sorting::Custom:
            if (onCustomSort) {
                std::stable_sort(list.begin(), list.end(), onCustomSort);
            } else {
                const_cast<UIGridEx*>(this)->Sort(list);
            }
            break;
        case Sorting::None:
            break;
    }
    return list;
}

engine::Transform* UIGridEx::GetChild(int index) const {
    const auto list = GetChildList();
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index] : nullptr;
}

int UIGridEx::GetIndex(const engine::Transform* child) const {
    const auto list = GetChildList();
    const auto it = std::find(list.begin(), list.end(), child);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void UIGridEx::AddChild(engine::Transform* child) {
    if (child == nullptr) return;
    child->object().setParent(&object(), true);
    resetPosition(GetChildList());
}

bool UIGridEx::RemoveChild(engine::Transform* child) {
    auto list = GetChildList();
    const auto it = std::find(list.begin(), list.end(), child);
    if (it == list.end()) return false;
    list.erase(it);
    resetPosition(list);
    return true;
}

void UIGridEx::init() {
    mInitDone = true;
    mPanel = toolkit::Panel::find(object());
}

void UIGridEx::onStarted() {
    init();
    const bool smooth = animateSmoothly;
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smooth;
    setEnabled(false);
}

void UIGridEx::onUpdate() {
    if (mReposition) Reposition();
    setEnabled(false);
}

void UIGridEx::repositionNow(bool on) {
    if (!on) return;
    mReposition = true;
    setEnabled(true);
}

void UIGridEx::Reposition() {
    if (!mInitDone && object().activeInHierarchy()) init();
    mReposition = false;
    if (sorted) {
        sorted = false;
        if (sorting == Sorting::None) sorting = Sorting::Alphabetic;
    }
    resetPosition(GetChildList());
    if (keepWithinPanel) ConstrainWithinPanel();
    if (onReposition) onReposition();
}

void UIGridEx::ConstrainWithinPanel() {
    toolkit::Panel* panel = mPanel.get();
    if (panel == nullptr) return;
    const auto b = toolkit::Widget::relativeBounds(panel->transform(), transform());
    const glm::vec3 offset = panel->calculateConstrainOffset(glm::vec2(b.min), glm::vec2(b.max));
    if (offset != glm::vec3(0.0f))
        transform().setLocalPosition(transform().localPosition() + offset);
    if (auto* sv = panel->object().getBehaviour<toolkit::ScrollView>()) sv->updateScrollbars(true);
}

void UIGridEx::resetPosition(const std::vector<engine::Transform*>& list) {
    const float w = cellArrangement == CellArrangement::Right ? -cellWidth : cellWidth;
    int x = 0, y = 0, maxX = 0, maxY = 0;
    for (engine::Transform* t : list) {
        glm::vec3 p = t->localPosition();
        switch (arrangement) {
            case Arrangement::CellSnap:
                // Halves go to the even multiple.
                if (cellWidth > 0.0f) p.x = std::nearbyint(p.x / cellWidth) * cellWidth;
                if (cellHeight > 0.0f) p.y = std::nearbyint(p.y / cellHeight) * cellHeight;
                break;
            case Arrangement::Horizontal:
                p = {static_cast<float>(x) * w, -static_cast<float>(y) * cellHeight, p.z};
                break;
            case Arrangement::Vertical:
                p = {static_cast<float>(y) * w, -static_cast<float>(x) * cellHeight, p.z};
                break;
        }
        if (animateSmoothly &&
            glm::dot(p - t->localPosition(), p - t->localPosition()) >= 0.0001f) {
            toolkit::SpringPosition& spring =
                toolkit::SpringPosition::begin(t->object(), p, toolkit::Grid::kSmoothStrength);
            spring.updateScrollView = true;
            spring.ignoreTimeScale = true;
        } else {
            t->setLocalPosition(p);
        }
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (pivot == toolkit::Pivot::TopLeft) return;
    const glm::vec2 po = toolkit::pivotOffset(pivot);
    const bool horizontal = arrangement == Arrangement::Horizontal;
    const float fx = po.x * static_cast<float>(horizontal ? maxX : maxY) * cellWidth;
    const float fy = -(1.0f - po.y) * static_cast<float>(horizontal ? maxY : maxX) * cellHeight;
    for (engine::Object* c : object().children()) {
        auto* spring = c->getBehaviour<toolkit::SpringPosition>();
        if (spring != nullptr && spring->enabled()) {
            spring->target.x -= fx;
            spring->target.y -= fy;
        } else {
            engine::Transform& t = c->transform();
            t.setLocalPosition(t.localPosition() - glm::vec3(fx, fy, 0.0f));
        }
    }
}

}  // namespace ui
