/*
 * Tests the list controls, which ask a script data source for a "count" and then for each "cell",
 * and report clicks with the cell's index. The fixtures record every script call, and each test
 * compares that record with the cells that are visible afterwards. Reading the record empties it,
 * so the order of reads and fills matters. Plain grids and tables create cells from a template and
 * reuse them, while a list with a WrapContent keeps a fixed set of children and changes the index
 * each one shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "foundation/MonoData2.h"
#include "toolkit/Grid.h"
#include "toolkit/Table.h"
#include "toolkit/Toggle.h"
#include "toolkit/WrapContent.h"
#include "ui/QVGridControl.h"
#include "ui/QVTableControl.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UIWrapContentHelper.h"

namespace uitest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;

// Holds the template cell and the number of entries the data source reports. A test changes count
// and then starts a fill.
class ListControlTest : public ListsFixture {
protected:
    ListControlTest() {
        model = &cell("Cell", &root);
        model->addBehaviour<toolkit::Toggle>();
        model->addBehaviour<toolkit::ToggledObjects>();
        model->setActive(true);
    }
    // A data source of `count` cells; "count" answers it, "cell" answers nothing.
    script::LuaFunctionRef source() {
        // The function reads count through this at the moment it is called, so one source serves a
        // whole test while the number changes.
        return scripts->answering("source",
                                  [this](const ScriptArgs& args) -> std::optional<ScriptArgs> {
                                      if (std::get<std::string>(args.at(0)) == "count")
                                          return ScriptArgs{static_cast<double>(count)};
                                      // An empty list of results still counts as an answer.
                                      // Returning no value at all would not, and a fill without an
                                      // answer is an error.
                                      return ScriptArgs{};
                                  });
    }
    template <class Control>
    Control& control(const char* name) {
        Object& o = Object::create(name, &root);
        if constexpr (std::is_same_v<Control, ui::QVGridControl>)
            o.addBehaviour<toolkit::Grid>().cellHeight = 100;
        else
            o.addBehaviour<toolkit::Table>();
        auto& c = o.addBehaviour<Control>();
        c.cellTemplate = model;
        // Setting the source and the delegate does not start a fill, so no calls are recorded
        // before the test's own update.
        c.SetDataSource(source());
        c.SetDelegate(scripts->function("clicked"));
        return c;
    }
    // What the data source was asked, as "count" and the indices of "cell".
    Strings asked() {
        // calls() hands over the record and empties it, so each use covers only what happened
        // since the previous one.
        Strings out;
        for (const std::string& c : calls()) {
            if (c == "source(count)") {
                out.push_back("count");
            } else if (c.rfind("source(cell,", 0) == 0) {
                // The index is the text between the last comma and the closing bracket. For
                // "source(cell,2)" the comma is at 11 of 14 characters, so one character is taken
                // from position 12. Clicks and other calls are kept whole.
                out.push_back(c.substr(c.rfind(',') + 1, c.size() - c.rfind(',') - 2));
            } else {
                out.push_back(c);
            }
        }
        return out;
    }
    // Lists the children in layout order, hidden ones included, so it shows both how many cells
    // exist and how many are in use.
    static Strings active(const Object& layout) {
        Strings out;
        for (const Object* c : layout.children()) out.push_back(c->activeSelf() ? "on" : "off");
        return out;
    }
    static void click(Object& cell) { ui::UIEventListenerEx::GetEx(cell).handleClick(); }

    Object* model = nullptr;
    int count = 0;
};

TEST_F(ListControlTest, TheCountAndCellProtocolCreatesReusesAndHides) {
    ui::QVGridControl& grid = control<ui::QVGridControl>("Grid");
    Object& layout = grid.object();
    struct Step {
        int count;
        Strings asked;
        Strings cells;
    };
    const std::vector<Step> steps = {
        {3, {"count", "0", "1", "2"}, {"on", "on", "on"}},
        {0, {"count"}, {"off", "off", "off"}},                         // nothing filled, all hidden
        {2, {"count", "0", "1"}, {"on", "on", "off"}},                 // the surplus stays, hidden
        {4, {"count", "0", "1", "2", "3"}, {"on", "on", "on", "on"}},  // reused, then one more
    };
    // The steps share one grid and build on each other: the cells hidden by the step with count 0
    // are the ones the next step reuses.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        count = s.count;
        grid.UpdateAll();
        EXPECT_EQ(asked(), s.asked);
        EXPECT_EQ(active(layout), s.cells);
    }
    // Laid out by the grid; each cell reports its own index, once per click.
    EXPECT_EQ(layout.child(3)->transform().localPosition(), glm::vec3(600, 0, 0));
    // The cells have been filled up to three times by now. One call per click shows that refilling
    // a cell does not attach its click handler again.
    for (int i = 0; i < 4; ++i) click(*layout.child(static_cast<std::size_t>(i)));
    EXPECT_EQ(calls(), (Strings{"clicked(Cell,0)", "clicked(Cell,1)", "clicked(Cell,2)",
                                "clicked(Cell,3)"}));
    // One cell refilled; one removed; all gone at once.
    grid.UpdateCellAtIndex(1);
    grid.UpdateCellAtIndex(9);
    // Index 9 has no cell and is passed over without asking the source. A single refill does not
    // ask for the count either.
    EXPECT_EQ(asked(), Strings{"1"});
    grid.Remove(0);
    EXPECT_EQ(layout.childCount(), 3u);
    grid.RemoveAll();
    EXPECT_EQ(layout.childCount(), 0u);
    // Reload makes every cell anew.
    count = 2;
    grid.Reload();
    EXPECT_EQ(layout.childCount(), 2u);
}

TEST_F(ListControlTest, AFillCanBeSpreadOverFrames) {
    ui::QVGridControl& grid = control<ui::QVGridControl>("Grid");
    count = 3;
    // With this flag UpdateAll only asks for the count, and the cells then follow one per frame.
    // Once the last is filled both flags reset themselves, so a caller has to set it again for
    // each spread fill.
    grid.useInitUpdateLoad = true;
    grid.UpdateAll();
    EXPECT_TRUE(grid._openUpdate);
    EXPECT_EQ(asked(), Strings{"count"});
    for (const char* index : {"0", "1", "2"}) {
        rt.step(0.02);
        EXPECT_EQ(asked(), Strings{index});
    }
    EXPECT_FALSE(grid.useInitUpdateLoad);
    EXPECT_FALSE(grid._openUpdate);
    // The next fill is immediate again.
    grid.UpdateAll();
    EXPECT_EQ(asked(), (Strings{"count", "0", "1", "2"}));
    // Spread with nothing to fill: the old cells go at the next frame.
    count = 0;
    grid.useInitUpdateLoad = true;
    grid.UpdateAll();
    // UpdateAll has already returned, but the three old cells are still showing. A caller must not
    // expect a spread list to be empty before the next frame.
    EXPECT_EQ(active(grid.object()), (Strings{"on", "on", "on"}));
    rt.step(0.02);
    EXPECT_EQ(asked(), Strings{"count"});
    EXPECT_EQ(active(grid.object()), (Strings{"off", "off", "off"}));
    EXPECT_FALSE(grid.useInitUpdateLoad);
    EXPECT_FALSE(grid._openUpdate);
}

TEST_F(ListControlTest, TheTableClicksItsTargetAfterEveryFill) {
    ui::QVTableControl& table = control<ui::QVTableControl>("Table");
    table.SetTargetClickIndex(2);
    table.SetTargetClickIndex(-1);  // ignored: 2 stays
    count = 3;
    table.UpdateAll();
    // The click comes after the last cell is filled, so the delegate can rely on a complete table.
    EXPECT_EQ(asked(), (Strings{"count", "0", "1", "2", "clicked(Cell,2)"}));
    Object& third = *table.object().child(2);
    // The click on the target also switches its toggle and toggled objects, so the chosen cell
    // looks selected as well as being reported.
    EXPECT_TRUE(third.getBehaviour<toolkit::Toggle>()->value());
    EXPECT_TRUE(third.getBehaviour<toolkit::ToggledObjects>()->state());
    // A fill again: clicked again.
    table.UpdateAll();
    EXPECT_EQ(asked(), (Strings{"count", "0", "1", "2", "clicked(Cell,2)"}));
    // A table of two cells has no third to click.
    ui::QVTableControl& small = control<ui::QVTableControl>("Small");
    small.SetTargetClickIndex(2);
    count = 2;
    small.UpdateAll();
    // Target index 2 lies outside cells 0 and 1. It is passed over silently, with no error and no
    // click on another cell.
    EXPECT_EQ(asked(), (Strings{"count", "0", "1"}));
}

TEST_F(ListControlTest, AFillWithoutAnAnswerIsAnErrorBeforeAnyCellChanges) {
    ui::QVGridControl& grid = control<ui::QVGridControl>("Grid");
    count = 2;
    grid.UpdateAll();
    // This function records its call but returns nothing, unlike the fixture's source, which
    // answers a "cell" request with an empty result.
    grid.SetDataSource(scripts->function("silent"));
    EXPECT_THROW(grid.UpdateAll(), std::runtime_error);
    grid.SetDataSource(nullptr);
    EXPECT_THROW(grid.UpdateAll(), std::runtime_error);
    // Both failures happen while the count is being asked for, before any cell is hidden or
    // refilled, so the earlier list stays on screen.
    EXPECT_EQ(active(grid.object()), (Strings{"on", "on"}));
    // No template: nothing is asked at all.
    grid.cellTemplate = nullptr;
    calls();
    // The source is still null here, yet nothing is thrown: the template is checked before the
    // source is used.
    grid.UpdateAll();
    EXPECT_TRUE(calls().empty());
}

// A vertical list of five recycled cells, 100 apart, in a panel 300 high.
class RecycledListTest : public ListControlTest {
protected:
    RecycledListTest() {
        listObject = &Object::create("List", &root);
        // Three cells of 100 fill the window and the other two are the reserve that can be moved
        // round to the far end while scrolling.
        view = &scrollList(*listObject, toolkit::ScrollView::Movement::Vertical, {0, 0, 200, 300});
        content = &Object::create("Content", listObject);
        content->transform().setLocalPosition({0, 100, 0});
        for (int i = 0; i < 5; ++i) {
            Object& c = cell("item" + std::to_string(i), content, 200, 100);
            c.addBehaviour<toolkit::DragScrollView>();
        }
        content->addBehaviour<toolkit::Grid>();
        // The item size must match the spacing of the cells, because wrapping works out a child's
        // index from its position.
        content->addBehaviour<toolkit::WrapContent>().itemSize = 100;
    }
    Object* listObject = nullptr;
    Object* content = nullptr;
    toolkit::ScrollView* view = nullptr;
};

TEST_F(RecycledListTest, RangesFollowTheCount) {
    auto& helper = content->addBehaviour<ui::UIWrapContentHelper>();
    auto& wrap = *content->getBehaviour<toolkit::WrapContent>();
    // The flag chooses the sign of the range. Five entries give 0 to 4 with true and -4 to 0 with
    // false, the form for a list that runs downwards, where positions fall as entries go up.
    helper.Refresh(5, true);
    EXPECT_EQ(wrap.minIndex, 0);
    EXPECT_EQ(wrap.maxIndex, 4);
    helper.Refresh(5, false);
    EXPECT_EQ(wrap.minIndex, -4);
    EXPECT_EQ(wrap.maxIndex, 0);
    EXPECT_EQ(ui::UIWrapContentHelper::GetActiveChilds(&content->transform()), 5);
    EXPECT_EQ(ui::UIWrapContentHelper::GetActiveChilds(nullptr), 0);
}

TEST_F(RecycledListTest, ARecyclerNeverRefreshedRendersNothing) {
    auto& helper = content->addBehaviour<ui::UIWrapContentHelper>();
    helper.SetDelegate(scripts->function("render"));
    rt.step(0.02);
    // Neither a reset nor scrolling may render before the first Refresh, because the number of
    // entries is still unknown.
    helper.ResetScroll();
    view->moveRelative({0, 250, 0});
    view->moveRelative({0, 250, 0});
    rt.step(0.02);
    EXPECT_TRUE(calls().empty());
    // Refreshed, every child in use is rendered, and those that come into view after it.
    helper.Refresh(20, false);
    EXPECT_EQ(calls().size(), 5u);
    // 300 is three cell heights, enough to move children out of the window and round to new
    // entries, which have to be rendered.
    view->moveRelative({0, 300, 0});
    EXPECT_FALSE(calls().empty());
}

TEST_F(RecycledListTest, EveryRecycledCellReportsTheIndexItShows) {
    ui::QVGridControl& grid = content->addBehaviour<ui::QVGridControl>();
    grid.cellTemplate = model;
    grid.SetDataSource(source());
    grid.SetDelegate(scripts->function("clicked"));
    // The control finds out that it shares its object with a WrapContent only once a frame has
    // run, so isRecycled() is asked after the step.
    rt.step(0.02);
    ASSERT_TRUE(grid.isRecycled());
    count = 3;
    grid.UpdateAll();
    EXPECT_EQ(asked(), (Strings{"count", "0", "1", "2"}));
    // Only the children whose index lies below the count are in use.
    Object& fourth = *content->child(3);
    EXPECT_FALSE(fourth.activeSelf());
    // Each child's MonoData2 tells whether it is in use, in booleanData, and which entry it shows,
    // in intData.
    EXPECT_FALSE(fourth.getBehaviour<foundation::MonoData2>()->booleanData);
    // A recycled list does not refill single cells, so this call leaves the source unasked.
    grid.UpdateCellAtIndex(0);
    EXPECT_TRUE(calls().empty());
    // Every child with a collider reports clicks, the last one too.
    count = 5;
    grid.UpdateAll();
    // The fill's own calls are thrown away, so the comparison below sees only the clicks.
    calls();
    for (int i = 0; i < 5; ++i) click(*content->child(static_cast<std::size_t>(i)));
    EXPECT_EQ(calls(), (Strings{"clicked(item0,0)", "clicked(item1,1)", "clicked(item2,2)",
                                "clicked(item3,3)", "clicked(item4,4)"}));
    // Scrolled down the list, the children show later entries and report those.
    count = 50;
    grid.UpdateAll();
    view->moveRelative({0, 600, 0});
    calls();
    for (Object* c : content->children())
        if (c->activeSelf() && c->getBehaviour<foundation::MonoData2>()->intData >= 5) {
            // The expected index is read from the child itself, since which child ends up showing
            // which entry depends on the wrapping. What has to hold is that the click reports that
            // entry and not the child's place among the five.
            click(*c);
            EXPECT_EQ(
                calls(),
                (Strings{"clicked(" + c->name() + "," +
                         std::to_string(c->getBehaviour<foundation::MonoData2>()->intData) + ")"}));
        }
}

}  // namespace
}  // namespace uitest
