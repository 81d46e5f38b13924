#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "engine/Log.h"
#include "toolkit/Label.h"
#include "ui/UIPageScrollview.h"

namespace uitest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;
using ui::UIPageScrollview;

// A vertical paged list in a region 300 high around its origin (its top edge at 150), items
// 100 apart made from a hidden template that relays drags to the list.
class PageScrollviewTest : public ListsFixture {
protected:
    PageScrollviewTest() {
        Object& o = Object::create("List", &root);
        auto& panel = o.addBehaviour<toolkit::Panel>();
        panel.setClipping(toolkit::Panel::Clipping::SoftClip);
        panel.clipSoftness = {0, 0};
        panel.setBaseClipRegion({0, 0, 200, 300});
        Object& item = cell("Item", &o, 200, 100);
        item.addBehaviour<ui::UIDragPageScrollView>();
        Object& note = Object::create("Loading", &o);
        auto& label = note.addBehaviour<toolkit::Label>();
        label.setDimensions(200, 20);
        list = &o.addBehaviour<UIPageScrollview>();
        list->movement = UIPageScrollview::Movement::Vertical;
        list->smoothDragStart = false;
        list->iOSDragEmulation = false;
        list->itemTemplate = &item;
        list->lab_loading = &label;
        list->prepare();
        list->AddRequestPageEvent(scripts->function("request"));
        list->AddInitItemEvent(scripts->function("init"));
        list->AddSetItemDataEvent(scripts->function("set"));
    }
    // The records of page n: n*10+1, n*10+2, n*10+3.
    static ScriptArgs records(int page, int n = 3) {
        ScriptArgs out;
        for (int i = 1; i <= n; ++i) out.emplace_back(static_cast<double>(page * 10 + i));
        return out;
    }
    // The items in page order: "record@y".
    Strings items() const {
        Strings out;
        for (const auto& page : list->pageList)
            for (const auto& item : page.list)
                out.push_back(fmt::format("{}@{:g}", std::get<double>(item->data),
                                          item->transform().localPosition().y));
        return out;
    }
    int count(const std::string& call) {
        int n = 0;
        for (const std::string& c : scripts->log)
            if (c.rfind(call + "(", 0) == 0) ++n;
        return n;
    }
    // A drag of the finger from the middle of the window by dy, and its release.
    void pull(float dy) {
        UICamera::pointerDown(0, screen(0, 0));
        UICamera::pointerMove(0, screen(0, dy / 2));
        UICamera::pointerMove(0, screen(0, dy));
        UICamera::pointerUp(0, screen(0, dy));
    }
    void settle() { frames(90); }

    using UICamera = toolkit::UICamera;
    UIPageScrollview* list = nullptr;
};

TEST_F(PageScrollviewTest, TheWindowSlidesThroughThePoolWithoutNewItems) {
    EXPECT_FALSE(list->itemTemplate->activeSelf());
    EXPECT_FALSE(list->lab_loading->object().activeSelf());
    list->AddPage(1, records(1));
    // The first item's centre half an item below the window's top edge.
    EXPECT_EQ(items(), (Strings{"11@100", "12@0", "13@-100"}));
    list->AddPage(2, records(2));
    list->AddPage(3, records(3));
    EXPECT_EQ(count("init"), 9);
    EXPECT_EQ(count("set"), 9);
    list->AddPage(4, records(4));
    EXPECT_EQ(count("init"), 9);  // page 1's items came back for page 4
    EXPECT_EQ(list->firstPageIndex, 2);
    EXPECT_EQ(list->lastPageIndex, 4);
    EXPECT_EQ(items(), (Strings{"21@-200", "22@-300", "23@-400", "31@-500", "32@-600", "33@-700",
                                "41@-800", "42@-900", "43@-1000"}));
    // Page 1 again, before: page 4 goes, and 13 sits right above 21.
    list->AddPage(1, records(1));
    EXPECT_EQ(count("init"), 9);
    EXPECT_EQ(list->firstPageIndex, 1);
    EXPECT_EQ(list->lastPageIndex, 3);
    EXPECT_EQ(items(), (Strings{"11@100", "12@0", "13@-100", "21@-200", "22@-300", "23@-400",
                                "31@-500", "32@-600", "33@-700"}));
    EXPECT_EQ(list->cacheList.size(), 0u);
}

TEST_F(PageScrollviewTest, APullOfAHundredUnitsAsksForThePageANinetyUnitPullDoesNot) {
    list->AddPage(1, records(1));
    list->AddPage(2, records(2));
    settle();
    calls();
    // The content, 600 high, ends 300 below the window; 390 more up leaves it 90 short.
    pull(390);
    EXPECT_FALSE(list->isRequesting);
    settle();
    engine::LogCapture log;
    pull(400);
    EXPECT_TRUE(list->isRequesting);
    EXPECT_TRUE(log.contains("请求页面3"));
    EXPECT_EQ(calls(), Strings{"request(3)"});
    toolkit::Label& note = *list->lab_loading;
    EXPECT_TRUE(note.object().activeSelf());
    EXPECT_EQ(note.text(), UIPageScrollview::kLoadingText);
    EXPECT_NEAR(note.transform().localPosition().y, -400 - 50 - 20, 1e-3);
    // A second pull while the request is open asks nothing more.
    settle();
    pull(400);
    EXPECT_TRUE(calls().empty());
    // An empty answer: the note goes, no page comes, the request is over.
    list->AddPage(3, ScriptArgs{});
    EXPECT_FALSE(list->isRequesting);
    EXPECT_FALSE(note.object().activeSelf());
    EXPECT_EQ(list->pageList.size(), 2u);
}

TEST_F(PageScrollviewTest, NothingBeforeThePageOneNorBeforeAnyPage) {
    settle();
    pull(-200);  // an empty list pulled: nothing held, nothing asked
    settle();
    pull(200);
    EXPECT_TRUE(calls().empty());
    list->AddPage(1, records(1));
    list->AddPage(2, records(2));
    settle();
    calls();
    pull(-200);  // past the start of page 1: there is nothing before it
    EXPECT_TRUE(calls().empty());
    settle();
    EXPECT_NEAR(list->transform().localPosition().y, 0, 1e-2);  // sprung back
}

TEST_F(PageScrollviewTest, ClearingTheItemsEndsAnOpenRequest) {
    list->AddPage(1, records(1));
    list->AddPage(2, records(2));
    settle();
    pull(400);
    ASSERT_TRUE(list->isRequesting);
    list->ClearItem();
    EXPECT_FALSE(list->isRequesting);
    EXPECT_EQ(list->firstPageIndex, 0);
    EXPECT_EQ(list->lastPageIndex, 0);
    EXPECT_EQ(list->cacheList.size(), 6u);
    // Filled again, a pull asks again.
    list->AddPage(1, records(1));
    list->AddPage(2, records(2));
    settle();
    calls();
    pull(400);
    EXPECT_EQ(calls(), Strings{"request(3)"});
}

TEST_F(PageScrollviewTest, RemovingAnItemClosesTheGap) {
    list->AddPage(1, records(1));
    list->AddPage(2, records(2));
    list->RemoveItem(ScriptValue(12.0));
    EXPECT_EQ(items(), (Strings{"11@100", "13@0", "21@-100", "22@-200", "23@-300"}));
    list->RemoveItem(ScriptValue(11.0));  // the first item: the next takes its place
    EXPECT_EQ(items(), (Strings{"13@100", "21@0", "22@-100", "23@-200"}));
    list->RemoveItem(ScriptValue(13.0));  // page 1 is empty now and stays
    EXPECT_EQ(items(), (Strings{"21@100", "22@0", "23@-100"}));
    EXPECT_EQ(list->pageList.size(), 2u);
    // An item given back by itself leaves its page, so no page pools it twice.
    ui::UIPageScrollviewItem* item = list->pageList[1].list[0].get();
    list->RemoveItem(item);
    EXPECT_EQ(items(), (Strings{"22@0", "23@-100"}));
    EXPECT_EQ(list->cacheList.size(), 4u);
}

}  // namespace
}  // namespace uitest
