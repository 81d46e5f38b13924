#include "ui/UIScrollViewEx.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollMath.h"
#include "toolkit/Spring.h"
#include "toolkit/Table.h"
#include "toolkit/Toggle.h"
#include "toolkit/Widget.h"

namespace ui {

namespace {

// The toggles under an object that are active now, in child order.
std::vector<toolkit::Toggle*> activeToggles(const engine::Object& holder) {
    return holder.getBehavioursInChildren<toolkit::Toggle>(false);
}

}  // namespace

void UIScrollViewEx::remapClone(const engine::CloneMap& map) {
    toolkit::ScrollView::remapClone(map);
    pageMarkTemplate = map.map(pageMarkTemplate);
    PageLaber = map.map(PageLaber);
}

void UIScrollViewEx::onCreated() {
    toolkit::ScrollView::onCreated();
    currentPage = 1;
    firstPos = transform().localPosition();
}

void UIScrollViewEx::onEnabled() {
    toolkit::ScrollView::onEnabled();
    onDragFinished.add(engine::Delegate<void()>(this, &UIScrollViewEx::snapToPage));
}

void UIScrollViewEx::onDisabled() {
    onDragFinished.remove(engine::Delegate<void()>(this, &UIScrollViewEx::snapToPage));
    toolkit::ScrollView::onDisabled();
}

void UIScrollViewEx::onStarted() {
    toolkit::ScrollView::onStarted();
    ResetPageMark(count);
}

void UIScrollViewEx::onUpdate() {
    // Renewed every frame, so the list drifts steadily.
    if (autoMove)
        toolkit::SpringPanel::begin(object(), transform().localPosition() + speed, kPageSpring);
}

float UIScrollViewEx::pageAt(int32_t k) const {
    const float kf = static_cast<float>(k);
    return horizontalList() ? firstPos.x - kf * offset.x : firstPos.y + kf * offset.y;
}

void UIScrollViewEx::switchOnMark(int32_t index) {
    const engine::Object* holder = pageMarkTemplate.get();
    if (holder == nullptr || index < 0) return;
    const std::vector<toolkit::Toggle*> toggles = activeToggles(*holder);
    if (static_cast<std::size_t>(index) < toggles.size())
        toggles[static_cast<std::size_t>(index)]->setValue(true);
}

void UIScrollViewEx::snapToPage() {
    if (!page) return;
    const glm::vec3 local = transform().localPosition();
    const bool horizontal = horizontalList();
    const float c = horizontal ? local.x : local.y;
    const int32_t last = count - 1;
    float best = 100000.0f;
    int32_t chosen = 0;
    float target = 0.0f;
    for (int32_t k = 0; k < count; ++k) {
        const float at = pageAt(k);
        const float distance = std::abs(at - c);
        if (distance >= best) continue;
        // At or past either end: that end.
        if (horizontal ? c >= pageAt(0) : c <= pageAt(0)) {
            chosen = 0;
            target = pageAt(0);
            break;
        }
        if (horizontal ? c <= pageAt(last) : c >= pageAt(last)) {
            chosen = last;
            target = pageAt(last);
            break;
        }
        // The page shown only when the drag stayed near it; any other page when nearer.
        if (k == currentPage - 1 && distance > kStayDistance) continue;
        chosen = k;
        target = at;
        best = distance;
    }
    glm::vec3 to = local;
    if (count == 1) target = horizontal ? firstPos.x : firstPos.y;
    (horizontal ? to.x : to.y) = target;
    toolkit::SpringPanel::begin(object(), to, kPageSpring);
    currentPage = chosen + 1;
    if (laber) {
        const engine::Object* holder = PageLaber.get();
        if (holder == nullptr) return;
        if (auto* label = holder->getBehaviour<toolkit::Label>())
            label->setText(fmt::format("{}/{}", currentPage, count));
    }
    switchOnMark(chosen);
}

void UIScrollViewEx::ResetPageMark(int32_t n) {
    count = n;
    engine::Object* holder = pageMarkTemplate.get();
    if (holder == nullptr) return;
    const std::vector<toolkit::Toggle*> toggles = activeToggles(*holder);
    if (toggles.empty()) return;
    for (std::size_t i = 1; i < toggles.size(); ++i) toggles[i]->object().setActive(false);
    engine::Object& model = toggles.front()->object();
    for (int32_t i = 1; i < n; ++i) {
        if (static_cast<std::size_t>(i) < toggles.size())
            toggles[static_cast<std::size_t>(i)]->object().setActive(true);
        else
            engine::Object::instantiate(model, holder).setActive(true);
    }
    if (currentPage >= 1 && static_cast<std::size_t>(currentPage) <= toggles.size())
        toggles[static_cast<std::size_t>(currentPage - 1)]->setValue(true);
    if (toolkit::Grid* grid = holder->getBehaviour<toolkit::Grid>()) grid->reposition();
}

void UIScrollViewEx::TrunPage(int32_t k) {
    engine::Transform& t = transform();
    glm::vec3 local = t.localPosition();
    glm::vec2 clip(0.0f);
    const float kf = static_cast<float>(k);
    if (verticalList()) {
        local.y = firstPos.y + kf * offset.y;
        clip = {0.0f, -kf * offset.y};
    } else if (horizontalList()) {
        local.x = firstPos.x - kf * offset.x;
        clip = {kf * offset.x, 0.0f};
    } else {
        local = glm::vec3(0.0f);
    }
    t.setLocalPosition(local);
    if (toolkit::Panel* p = panel()) p->setClipOffset(clip);
    currentPage = k + 1;
    switchOnMark(k);
}

bool UIScrollViewEx::RestrictWithinView(engine::Transform* child, bool instant, bool horizontal,
                                        bool vertical) {
    toolkit::Panel* p = panel();
    if (child == nullptr || p == nullptr) return false;
    const toolkit::Bounds b = toolkit::Widget::relativeBounds(p->transform(), *child);
    const glm::vec4 clip = p->finalClipRegion();
    glm::vec2 lo(clip.x - clip.z * 0.5f, clip.y - clip.w * 0.5f);
    glm::vec2 hi(clip.x + clip.z * 0.5f, clip.y + clip.w * 0.5f);
    if (p->clipping() == toolkit::Panel::Clipping::SoftClip) {
        lo += p->clipSoftness;
        hi -= p->clipSoftness;
    }
    glm::vec2 o =
        toolkit::scrollmath::constrainRect({b.min.x, b.min.y}, {b.max.x, b.max.y}, lo, hi);
    if (!horizontal) o.x = 0.0f;
    if (!vertical) o.y = 0.0f;
    if (std::sqrt(o.x * o.x + o.y * o.y) <= 1.0f) return false;
    const glm::vec3 move(o.x, o.y, 0.0f);
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        moveRelative(move);
        setCurrentMomentum(glm::vec3(0.0f));
        setScrollAmount(0.0f);
    } else {
        toolkit::SpringPanel::begin(
            object(), toolkit::scrollmath::roundXY(transform().localPosition() + move),
            kViewSpring);
    }
    return true;
}

void UIScrollViewEx::RestrictWithinViewByChildIndex(int32_t index) {
    engine::Object* layout = nullptr;
    if (auto* table = object().getBehaviourInChildren<toolkit::Table>())
        layout = &table->object();
    else if (auto* grid = object().getBehaviourInChildren<toolkit::Grid>())
        layout = &grid->object();
    if (layout == nullptr) return;
    engine::Object* child = index >= 0 ? layout->child(static_cast<std::size_t>(index)) : nullptr;
    if (child == nullptr) {
        engine::Log::warn(
            "try to RestrictWithinViewByChildIndex ,but can not find child by index under table");
        return;
    }
    toolkit::Panel* p = panel();
    if (p == nullptr) return;
    const glm::vec2 view = p->viewSize();
    const glm::vec4 base = p->baseClipRegion();
    const glm::vec2 centre(firstPos.x + base.x, firstPos.y + base.y);
    engine::Transform& t = transform();
    const glm::vec3 at = child->transform().localPosition() + layout->transform().localPosition() +
                         t.localPosition() + glm::vec3(base.x, base.y, 0.0f);
    glm::vec2 size(0.0f);
    if (const auto* w = child->getBehaviour<toolkit::Widget>())
        size = {static_cast<float>(w->width()), static_cast<float>(w->height())};
    glm::vec3 local = t.localPosition();
    glm::vec2 clip = p->clipOffset();
    if (verticalList()) {
        const float top = centre.y + view.y / 2.0f, bottom = centre.y - view.y / 2.0f;
        float d = 0.0f;
        if (at.y + size.y / 2.0f > top)
            d = at.y - top + size.y / 2.0f;
        else if (at.y - size.y / 2.0f < bottom)
            d = at.y - bottom - size.y / 2.0f;
        local.y -= d;
        clip.y += d;
    } else if (horizontalList()) {
        // Horizontally the test looks at the child's centre.
        const float left = centre.x - view.x / 2.0f, right = centre.x + view.x / 2.0f;
        float d = 0.0f;
        if (at.x < left)
            d = at.x - left - size.x / 2.0f;
        else if (at.x > right)
            d = at.x - right + size.x / 2.0f;
        local.x -= d;
        clip.x += d;
    } else {
        return;
    }
    t.setLocalPosition(local);
    p->setClipOffset(clip);
}

}  // namespace ui
