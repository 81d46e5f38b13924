#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/HandlerList.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"
#include "toolkit/DragScrollView.h"
#include "toolkit/ScrollView.h"

namespace toolkit {
class Label;
}

namespace ui {

// The behaviour on every item object of a paged list: the item's record.
class UIPageScrollviewItem : public engine::Cloneable<UIPageScrollviewItem> {
public:
    script::ScriptValue data;

    void SetData(script::ScriptValue value) { data = std::move(value); }
    const script::ScriptValue& GetData() const { return data; }
};

// One page of a paged list: its number (from 1) and its items in data order.
struct Page {
    int32_t index = 0;
    std::vector<engine::Ref<UIPageScrollviewItem>> list;

    friend bool operator<(const Page& a, const Page& b) { return a.index < b.index; }
};

// The scroll view of a paged endless list (its scrolling is the toolkit scroll view's). It
// holds a window of at most maxPageCount pages of items as its children, stacked along the
// scrolling axis (downwards on a vertical list: anything but Horizontal counts as vertical
// for the layout; rightwards on a horizontal one), made from itemTemplate and reused through
// a pool.
//
// When the player pulls the content more than about 95 units past its first or last item
// (a squared constrain offset above 9000) and lets go, the list asks for the page before the
// first or after the last one it holds (onRequestPage, with the loading note shown); the
// script answers with AddPage. One request is open at a time. When the window is full the
// page at the far end goes back to the pool.
class UIPageScrollview : public engine::Cloneable<UIPageScrollview, toolkit::ScrollView> {
public:
    UIPageScrollview() = default;
    // A copy has the same settings; its callbacks, pages and pool start empty.
    UIPageScrollview(const UIPageScrollview& other);

    static constexpr const char* kLoadingText = "正在请求数据...";
    // A release asks for a page past a squared overshoot above this.
    static constexpr float kRequestOvershoot = 9000.0f;

    int32_t firstPageIndex = 0;
    int32_t lastPageIndex = 0;
    engine::HandlerList<void(int32_t)> onRequestPage;
    engine::HandlerList<void(UIPageScrollviewItem*)> onInitItem;
    engine::HandlerList<void(UIPageScrollviewItem*)> onSetItemData;
    float itemWidth = 100.0f;
    float itemHeight = 100.0f;
    int32_t maxPageCount = 3;
    engine::Ref<engine::Object> itemTemplate;
    engine::Ref<toolkit::Label> lab_loading;
    std::vector<Page> pageList;
    std::deque<engine::Ref<UIPageScrollviewItem>> cacheList;
    bool isRequesting = false;

    // Every enabled paged scroll view.
    static const std::vector<UIPageScrollview*>& list();

    // A press or a release; a release with mayRequest runs the page check first.
    void Press(bool pressed, bool mayRequest);
    void press(bool pressed) override { Press(pressed, false); }

    // Script functions called, in the order added, with the page index or the item.
    void AddRequestPageEvent(script::LuaFunctionRef function);
    void AddInitItemEvent(script::LuaFunctionRef function);
    void AddSetItemDataEvent(script::LuaFunctionRef function);

    // Places page `pageIndex` with the records (none: no table): before the pages held when
    // its index is lower than the first one's, else after the last. Ends an open request.
    void AddPage(int32_t pageIndex, const std::optional<script::ScriptArgs>& records);
    // Every item back to the pool, no pages, the content at its start; ends an open request.
    void ClearItem();
    // The first item in each page whose record is that value (compared by `same`, equality
    // when none is given) goes back to the pool, and the items close the gap.
    void RemoveItem(const script::ScriptValue& data,
                    const std::function<bool(const script::ScriptValue&,
                                             const script::ScriptValue&)>& same = {});
    // The item goes back to the pool and leaves its page.
    void RemoveItem(UIPageScrollviewItem* item);
    // Where the next item goes before the first item held (or after the last).
    glm::vec3 GetNewItemPosition(bool before);
    void ShowLoadingText(bool before);
    void HideLoadingText();
    void UpdatePageIndex();
    // The page check: a request when the content overshoots far enough.
    void CheckRequest();
    void RepositionList() {}

    // Hides the item template and the loading note, as the list does when it is created;
    // whoever sets them afterwards (a template's builder) calls it again.
    void prepare();

    // Whether the list lays its items out vertically.
    bool verticalLayout() const { return movement != Movement::Horizontal; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;
    void beforeRestrictOnRelease() override;

private:
    void requestPrevious();
    void requestNext();
    UIPageScrollviewItem* takeItem();
    void returnItem(UIPageScrollviewItem& item);
    void setUpItem(UIPageScrollviewItem& item, const glm::vec3& position,
                   const script::ScriptValue& record);
    // From one item to the next placed before the held ones (or after them).
    glm::vec3 itemStep(bool before) const;

    bool mayRequest_ = false;
};

// Put on the touchable widgets inside a paged list: relays their input to the nearest paged
// scroll view among the parents (or the one set), a release there allowing a page request.
// draggablePanel is an older name of the same setting.
class UIDragPageScrollView
    : public engine::Cloneable<UIDragPageScrollView, toolkit::DragScrollView> {
public:
    UIDragPageScrollView() = default;
    UIDragPageScrollView(const UIDragPageScrollView& other)
        : engine::Cloneable<UIDragPageScrollView, toolkit::DragScrollView>(other),
          draggablePanel(other.draggablePanel) {}

    engine::Ref<UIPageScrollview> draggablePanel;

protected:
    void onEnabled() override;
    void remapClone(const engine::CloneMap& map) override;
    toolkit::ScrollView* findInParents() const override;
    void pressScrollView(toolkit::ScrollView& sv, bool pressed) override;
};

}  // namespace ui
