/*
 * Shows records page by page in a scroll view and asks script callbacks for the neighbouring page
 * when a drag is released past either end. A release through Press reaches CheckRequest, which
 * fires onRequestPage; the receiver answers with AddPage, and that ends the request. Pages stay
 * sorted by index, and when maxPageCount is reached the page at the far end gives way. Its items
 * go to a pool from which takeItem serves later pages. UIDragPageScrollView passes drags on to
 * such a view.
 */
#include "ui/UIPageScrollview.h"

#include <algorithm>

#include "engine/Delegate.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "script/CSHelper.h"
#include "toolkit/Hold.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"

namespace ui {

namespace {

struct Enabled {
    std::vector<UIPageScrollview*> views;
};

std::vector<UIPageScrollview*>& enabledViews() {
    return engine::perRun<Enabled>().views;
}

}  // namespace

// Copies the settings only. Pages, pooled items, page indices and callbacks stay behind, so a
// clone needs its own callbacks and its own first page. itemTemplate and lab_loading still refer
// to the source's objects until remapClone has run.
UIPageScrollview::UIPageScrollview(const UIPageScrollview& other)
    : engine::Cloneable<UIPageScrollview, toolkit::ScrollView>(other),
      itemWidth(other.itemWidth),
      itemHeight(other.itemHeight),
      maxPageCount(other.maxPageCount),
      itemTemplate(other.itemTemplate),
      lab_loading(other.lab_loading) {}

// The live list, not a copy: enabling or disabling a view while iterating over it changes the
// vector and can invalidate the iterators.
const std::vector<UIPageScrollview*>& UIPageScrollview::list() {
    return enabledViews();
}

void UIPageScrollview::remapClone(const engine::CloneMap& map) {
    toolkit::ScrollView::remapClone(map);
    itemTemplate = map.map(itemTemplate);
    lab_loading = map.map(lab_loading);
}

void UIPageScrollview::onCreated() {
    toolkit::ScrollView::onCreated();
    prepare();
}

void UIPageScrollview::prepare() {
    HideLoadingText();
    if (engine::Object* t = itemTemplate.get()) t->setActive(false);
}

void UIPageScrollview::onEnabled() {
    toolkit::ScrollView::onEnabled();
    auto& views = enabledViews();
    if (std::find(views.begin(), views.end(), this) == views.end()) views.push_back(this);
}

// Leaves the list before the base class handles the disabling.
void UIPageScrollview::onDisabled() {
    auto& views = enabledViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    toolkit::ScrollView::onDisabled();
}

// Lets go of the script functions that the delegates captured.
void UIPageScrollview::onDestroyed() {
    onRequestPage.clear();
    onInitItem.clear();
    onSetItemData.clear();
}

// ------------------------------------------------------------------ input

void UIPageScrollview::Press(bool pressed, bool mayRequest) {
    // The flag holds only while this call runs. beforeRestrictOnRelease reads it, so a release
    // through the plain press() requests no page.
    mayRequest_ = mayRequest;
    toolkit::ScrollView::press(pressed);
    mayRequest_ = false;
}

void UIPageScrollview::beforeRestrictOnRelease() {
    if (mayRequest_) CheckRequest();
}

void UIPageScrollview::CheckRequest() {
    toolkit::Panel* p = panel();
    if (p == nullptr) return;
    const toolkit::Bounds& b = bounds();
    const glm::vec3 c = p->calculateConstrainOffset({b.min.x, b.min.y}, {b.max.x, b.max.y});
    // The left side is a squared length, so kRequestOvershoot is a squared distance too: an offset
    // of (0, 30) compares as 900.
    if (c.x * c.x + c.y * c.y <= kRequestOvershoot) return;
    // Pulled past the start (rightwards or downwards), or past the end.
    if (c.x < 0.0f || c.y > 0.0f)
        requestPrevious();
    else if (c.x > 0.0f || c.y < 0.0f)
        requestNext();
}

void UIPageScrollview::requestPrevious() {
    // Page 1 is the lowest page ever requested; an index of 0 means that no page is held.
    if (isRequesting || firstPageIndex <= 1 || onRequestPage.empty()) return;
    const int32_t page = firstPageIndex - 1;
    engine::ScriptLog::error("请求页面{}", page);
    ShowLoadingText(true);
    // Set before the event fires, because a handler may call AddPage at once. AddPage clears the
    // flag at its end; setting it after the call would leave it on and block further requests.
    isRequesting = true;
    const toolkit::Hold hold;
    onRequestPage.fire(page);
}

void UIPageScrollview::requestNext() {
    // With no page held there is nothing to continue from, so the first page must be added by the
    // owner.
    if (isRequesting || lastPageIndex < 1 || onRequestPage.empty()) return;
    const int32_t page = lastPageIndex + 1;
    ShowLoadingText(false);
    engine::ScriptLog::error("请求页面{}", page);
    isRequesting = true;
    const toolkit::Hold hold;
    onRequestPage.fire(page);
}

// ------------------------------------------------------------------ script callbacks

void UIPageScrollview::AddRequestPageEvent(script::LuaFunctionRef function) {
    if (!function) return;
    onRequestPage.add(engine::Delegate<void(int32_t)>::fromCallable([function](int32_t page) {
        script::CSHelper::CallFunction(function, {static_cast<int64_t>(page)});
    }));
}

namespace {

engine::Delegate<void(UIPageScrollviewItem*)> itemCall(script::LuaFunctionRef function) {
    return engine::Delegate<void(UIPageScrollviewItem*)>::fromCallable(
        [function](UIPageScrollviewItem* item) {
            script::CSHelper::CallFunction(function, {script::NativeRef::of(item)});
        });
}

}  // namespace

void UIPageScrollview::AddInitItemEvent(script::LuaFunctionRef function) {
    if (function) onInitItem.add(itemCall(std::move(function)));
}

void UIPageScrollview::AddSetItemDataEvent(script::LuaFunctionRef function) {
    if (function) onSetItemData.add(itemCall(std::move(function)));
}

// ------------------------------------------------------------------ loading note

void UIPageScrollview::ShowLoadingText(bool before) {
    toolkit::Label* label = lab_loading.get();
    if (label == nullptr || movement != Movement::Vertical) return;
    const glm::vec3 at = GetNewItemPosition(before);
    label->object().setActive(true);
    const float shift = itemHeight / 2.0f + static_cast<float>(label->height());
    label->transform().setLocalPosition(at + glm::vec3(0.0f, before ? shift : -shift, 0.0f));
    label->setText(kLoadingText);
    invalidateBounds();
}

void UIPageScrollview::HideLoadingText() {
    if (toolkit::Label* label = lab_loading.get()) label->object().setActive(false);
}

// ------------------------------------------------------------------ items and pages

glm::vec3 UIPageScrollview::GetNewItemPosition(bool before) {
    if (!pageList.empty()) {
        if (before) {
            for (const Page& page : pageList)
                for (const auto& item : page.list)
                    if (item) return item->transform().localPosition();
        } else {
            for (auto page = pageList.rbegin(); page != pageList.rend(); ++page)
                for (auto item = page->list.rbegin(); item != page->list.rend(); ++item)
                    if (*item) return (*item)->transform().localPosition();
        }
        // Pages are held, but none of their items is alive.
        return glm::vec3(0.0f);
    }
    const toolkit::Panel* p = panel();
    if (p == nullptr) return glm::vec3(0.0f);
    // One item beyond the start edge of the visible window.
    const glm::vec2 clip = p->clipOffset();
    // Counting from outside the window puts the first item flush with the edge: height 400,
    // itemHeight 100 and clip.y 0 give 250, and one step down gives 150, so that item spans 200 to
    // 100.
    if (verticalLayout()) return {clip.x, p->height() / 2.0f + itemHeight / 2.0f + clip.y, 0.0f};
    return {-p->width() / 2.0f - itemWidth / 2.0f + clip.x, clip.y, 0.0f};
}

glm::vec3 UIPageScrollview::itemStep(bool before) const {
    if (verticalLayout()) return {0.0f, before ? itemHeight : -itemHeight, 0.0f};
    return {before ? -itemWidth : itemWidth, 0.0f, 0.0f};
}

// Pooled items come first, and references whose item has died are dropped on the way. onInitItem
// fires only for a new copy, so its handlers run once per item, while onSetItemData runs on each
// reuse. Returns null when the pool is empty and there is no template.
UIPageScrollviewItem* UIPageScrollview::takeItem() {
    while (!cacheList.empty()) {
        engine::Ref<UIPageScrollviewItem> item = cacheList.front();
        cacheList.pop_front();
        if (item) return item.get();
    }
    const engine::Object* model = itemTemplate.get();
    if (model == nullptr) return nullptr;
    engine::Object& copy = engine::Object::instantiate(*model, &object());
    UIPageScrollviewItem& item = copy.getOrAddBehaviour<UIPageScrollviewItem>();
    const toolkit::Hold hold;
    onInitItem.fire(&item);
    return &item;
}

void UIPageScrollview::returnItem(UIPageScrollviewItem& item) {
    item.object().setActive(false);
    // An item pooled twice would be handed out for two records, and the second would overwrite the
    // first.
    for (const auto& pooled : cacheList)
        if (pooled.get() == &item) return;
    cacheList.emplace_back(&item);
}

void UIPageScrollview::setUpItem(UIPageScrollviewItem& item, const glm::vec3& position,
                                 const script::ScriptValue& record) {
    engine::Object& o = item.object();
    // Pooled items were switched off by returnItem.
    o.setActive(true);
    if (o.parent() != &object()) o.setParent(&object(), false);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(glm::vec3(1.0f));
    // Stored before the event fires, so that handlers can read the record from the item.
    item.data = record;
    const toolkit::Hold hold;
    onSetItemData.fire(&item);
}

void UIPageScrollview::UpdatePageIndex() {
    // Leaves the old indices in place when no page is held; ClearItem therefore zeroes them
    // itself.
    if (pageList.empty()) return;
    firstPageIndex = pageList.front().index;
    lastPageIndex = pageList.back().index;
}

// Absent or empty records add no page and keep the indices, but still end the open request, so the
// same page can be asked for again.
void UIPageScrollview::AddPage(int32_t pageIndex,
                               const std::optional<script::ScriptArgs>& records) {
    if (records) {
        const script::ScriptArgs& elements = *records;
        const int n = static_cast<int>(elements.size());
        HideLoadingText();
        if (n > 0) {
            const bool before = pageIndex < firstPageIndex;
            // Makes room at the end opposite the new page: with a limit of 3 and pages 2, 3, 4,
            // adding 5 drops 2 and adding 1 drops 4. This comes before takeItem so that the
            // dropped items can be reused at once.
            if (!pageList.empty() && static_cast<int32_t>(pageList.size()) >= maxPageCount) {
                const auto dropped = before ? pageList.end() - 1 : pageList.begin();
                for (const auto& item : dropped->list)
                    if (UIPageScrollviewItem* i = item.get()) returnItem(*i);
                pageList.erase(dropped);
                UpdatePageIndex();
            }
            Page page;
            page.index = pageIndex;
            // Sized up front because a page placed before is filled from the back. A slot stays
            // empty when no item could be made, which is why loops over the items test each one.
            page.list.resize(static_cast<std::size_t>(n));
            const glm::vec3 start = GetNewItemPosition(before);
            const glm::vec3 step = itemStep(before);
            // Before: the last record lies next to the old first item, the first one furthest
            // out; the records are set up from the last to the first. After: in order.
            for (int i = 0; i < n; ++i) {
                const int k = before ? n - 1 - i : i;
                UIPageScrollviewItem* item = takeItem();
                if (item == nullptr) continue;
                // Three records with itemHeight 100 and a start y of 0: placed before, k = 2, 1, 0
                // land at 100, 200, 300; placed after, k = 0, 1, 2 land at -100, -200, -300.
                const float steps = static_cast<float>(before ? n - k : k + 1);
                page.list[static_cast<std::size_t>(k)] = item;
                setUpItem(*item, start + step * steps, elements[static_cast<std::size_t>(k)]);
            }
            pageList.push_back(std::move(page));
            // UpdatePageIndex reads the lowest and highest index from the front and back, so the
            // order must be restored first.
            std::stable_sort(pageList.begin(), pageList.end());
            UpdatePageIndex();
        }
    }
    invalidateBounds();
    setMovingAllowed(shouldMove());
    isRequesting = false;
}

void UIPageScrollview::ClearItem() {
    for (const Page& page : pageList)
        for (const auto& item : page.list)
            if (UIPageScrollviewItem* i = item.get()) returnItem(*i);
    pageList.clear();
    invalidateBounds();
    // With 0 here, a following AddPage for page 1 or higher counts as placed after and fills the
    // window from its start edge.
    firstPageIndex = 0;
    lastPageIndex = 0;
    setMovingAllowed(shouldMove());
    // An open request ends with the pages it was for.
    isRequesting = false;
    HideLoadingText();
    resetPosition();
}

void UIPageScrollview::RemoveItem(
    const script::ScriptValue& data,
    const std::function<bool(const script::ScriptValue&, const script::ScriptValue&)>& same) {
    // The layout starts where the first item held stands now.
    const glm::vec3 start = GetNewItemPosition(true);
    for (Page& page : pageList) {
        for (auto it = page.list.begin(); it != page.list.end(); ++it) {
            UIPageScrollviewItem* item = it->get();
            if (item == nullptr) continue;
            // Without a comparison function the records are compared with ==.
            if (same ? same(item->data, data) : item->data == data) {
                returnItem(*item);
                page.list.erase(it);
                // The erase invalidates the iterator, so the scan of this page ends here. At most
                // one match per page is removed, but the other pages are still searched.
                break;
            }
        }
    }
    // Closes the gaps: with start y 150 and itemHeight 100 the remaining items stand at 150, 50,
    // -50, across page borders.
    const glm::vec3 step = itemStep(false);
    float k = 0.0f;
    for (const Page& page : pageList) {
        for (const auto& item : page.list) {
            if (!item) continue;
            item->transform().setLocalPosition(start + step * k);
            k += 1.0f;
        }
    }
}

// Unlike the overload that takes a record, this one leaves the other items where they stand.
void UIPageScrollview::RemoveItem(UIPageScrollviewItem* item) {
    if (item == nullptr) return;
    // Out of its page too, so that a page dropped later does not pool it a second time.
    for (Page& page : pageList)
        page.list.erase(std::remove_if(page.list.begin(), page.list.end(),
                                       [item](const auto& r) { return r.get() == item; }),
                        page.list.end());
    returnItem(*item);
}

// ------------------------------------------------------------------ relay

void UIDragPageScrollView::remapClone(const engine::CloneMap& map) {
    toolkit::DragScrollView::remapClone(map);
    draggablePanel = map.map(draggablePanel);
}

void UIDragPageScrollView::onEnabled() {
    // A scrollView that is already set is kept; otherwise draggablePanel fills it before the base
    // class runs.
    if (!scrollView && draggablePanel) scrollView = draggablePanel.get();
    toolkit::DragScrollView::onEnabled();
}

// Looks for the paged kind only, so a plain scroll view in between is passed over.
toolkit::ScrollView* UIDragPageScrollView::findInParents() const {
    return object().getBehaviourInParent<UIPageScrollview>();
}

void UIDragPageScrollView::pressScrollView(toolkit::ScrollView& sv, bool pressed) {
    // Only a paged view gets the call that allows page requests; others get an ordinary press.
    if (auto* paged = dynamic_cast<UIPageScrollview*>(&sv))
        paged->Press(pressed, true);
    else
        sv.press(pressed);
}

}  // namespace ui
