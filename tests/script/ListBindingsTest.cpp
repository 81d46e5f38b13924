// The lists, paged lists and trees as the scripts drive them through their registrations.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Widget.h"
#include "toolkit/WrapContent.h"
#include "ui/QVGridControl.h"
#include "ui/RollScrollView.h"
#include "ui/UIPageScrollview.h"
#include "ui/UIWrapContentHelper.h"
#include "ui/UTree.h"

namespace scripttest {
namespace {

using engine::Object;

class ListBindingsTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        ASSERT_TRUE(startScripts());
    }
    // Hands an engine object to the scripts as the global `name`.
    static void give(const std::string& name, Object& o) {
        ASSERT_TRUE(run("function __give(o) " + name + " = o end"));
        ASSERT_TRUE(script::LuaManager::instance().CallFunction("__give", {script::ObjectRef(&o)}));
    }
    static std::string value(const std::string& expression) { return text(eval(expression)); }
};

TEST_F(ListBindingsTest, AScriptFillsAGridThroughItsDataSource) {
    Object& model = Object::create("Cell");
    model.addBehaviour<toolkit::Widget>();
    Object& o = Object::create("Grid");
    o.addBehaviour<toolkit::Grid>();
    o.addBehaviour<ui::QVGridControl>();
    give("gridObject", o);
    give("cellObject", model);
    ASSERT_TRUE(run(R"(
        filled = {}
        grid = QVGridControl.Get(gridObject)
        grid.cellTemplate = cellObject
        grid:SetDataSource(function(what, cell, index)
            if what == "count" then return 3 end
            filled[#filled + 1] = cell.name .. ":" .. index
        end)
        grid:UpdateAll()
    )"));
    EXPECT_EQ(value("table.concat(filled, ' ')"), "Cell:0 Cell:1 Cell:2");
    EXPECT_EQ(o.childCount(), 3u);
    EXPECT_EQ(value("tostring(QVGridControl.Get(cellObject))"), "nil");
    // A count that is not a number is an error for the script, and no cell changes.
    ASSERT_TRUE(run(R"(
        grid:SetDataSource(function() return "many" end)
        ok = pcall(function() grid:UpdateAll() end)
    )"));
    EXPECT_EQ(value("tostring(ok)"), "false");
    EXPECT_EQ(o.childCount(), 3u);
    ASSERT_TRUE(run("grid.useInitUpdateLoad = true"));
    EXPECT_TRUE(o.getBehaviour<ui::QVGridControl>()->useInitUpdateLoad);
}

TEST_F(ListBindingsTest, PagesOfScriptRecordsAndTheirRemoval) {
    Object& o = Object::create("List");
    auto& panel = o.addBehaviour<toolkit::Panel>();
    panel.setClipping(toolkit::Panel::Clipping::SoftClip);
    panel.setBaseClipRegion({0, 0, 200, 300});
    Object& item = Object::create("Item", &o);
    item.addBehaviour<toolkit::Widget>();
    auto& list = o.addBehaviour<ui::UIPageScrollview>();
    list.movement = ui::UIPageScrollview::Movement::Vertical;
    list.itemTemplate = &item;
    list.prepare();
    give("listObject", o);
    ASSERT_TRUE(run(R"(
        list = UIPageScrollview.Get(listObject)
        made, set = 0, {}
        list:AddInitItemEvent(function(item) made = made + 1 end)
        list:AddSetItemDataEvent(function(item) set[#set + 1] = item:GetData().name end)
        second = {name = "b"}
        list:AddPage(1, {{name = "a"}, second, {name = "c"}})
        list:RemoveItem(second)
        list:RemoveItem({name = "a"})
    )"));
    EXPECT_EQ(value("made"), "3.000000");
    EXPECT_EQ(value("table.concat(set, ' ')"), "a b c");
    // The same table went; an equal but other table did not.
    ASSERT_EQ(list.pageList.size(), 1u);
    EXPECT_EQ(list.pageList[0].list.size(), 2u);
    EXPECT_EQ(value("tostring(list.firstPageIndex) .. ' ' .. tostring(list.itemHeight)"), "1 100");
    EXPECT_EQ(value("tostring(list:GetNewItemPosition(false).y)"), "0");
    // No table, and an empty one: both end the request, only the empty one hides the note.
    ASSERT_TRUE(run("list:AddPage(2, nil) list:AddPage(2, {})"));
    EXPECT_EQ(list.pageList.size(), 1u);
}

// The layouts, recycler parts and page events the scripts read and write as fields: layouts
// as their objects, events as one script function each.
TEST_F(ListBindingsTest, ListPartsAndPageEventsAreFieldsOfTheScripts) {
    Object& gridObject = Object::create("Grid");
    auto& grid = gridObject.addBehaviour<toolkit::Grid>();
    gridObject.addBehaviour<ui::QVGridControl>();
    Object& listObject = Object::create("List");
    listObject.addBehaviour<toolkit::Panel>();
    auto& scroll = listObject.addBehaviour<toolkit::ScrollView>();
    auto& wrap = listObject.addBehaviour<toolkit::WrapContent>();
    auto& recycler = listObject.addBehaviour<ui::UIWrapContentHelper>();
    auto& roll = listObject.addBehaviour<ui::RollScrollView>();
    Object& pageObject = Object::create("Pages");
    Object& note = Object::create("Note", &pageObject);
    auto& noteLabel = note.addBehaviour<toolkit::Label>();
    auto& pages = pageObject.addBehaviour<ui::UIPageScrollview>();
    give("gridObject", gridObject);
    give("listObject", listObject);
    give("pageObject", pageObject);
    give("noteObject", note);
    frame();  // the control takes its layout when it starts
    ASSERT_TRUE(run(R"(
        tableName = QVGridControl.Get(gridObject)._table.name
        local recycler = UIWrapContentHelper.Get(listObject)
        wrapName = recycler._wrapContent.name
        rendered = {}
        recycler.itemDelegate = function(cell, index) rendered[#rendered + 1] = cell.name .. index end
        local roll = RollScrollView.Get(listObject)
        roll.grid = gridObject
        rollParts = roll.sv.name .. " " .. roll.svPanel.name .. " " .. roll.grid.name
        local pages = UIPageScrollview.Get(pageObject)
        pages.lab_loading = noteObject
        asked = {}
        pages.onRequestPage = function(page) asked[#asked + 1] = "first" .. page end
        pages.onRequestPage = function(page) asked[#asked + 1] = "second" .. page end
    )"));
    EXPECT_EQ(value("tableName"), "Grid");
    EXPECT_EQ(value("wrapName"), "List");
    EXPECT_EQ(wrap.object().name(), "List");
    ASSERT_TRUE(recycler.itemDelegate);
    recycler.itemDelegate(&gridObject, 4);
    EXPECT_EQ(value("table.concat(rendered, ' ')"), "Grid4");
    EXPECT_EQ(roll.grid.get(), &grid);
    EXPECT_EQ(value("rollParts"), "List List Grid");
    EXPECT_EQ(scroll.object().name(), "List");
    EXPECT_EQ(pages.lab_loading.get(), &noteLabel);
    // Setting the event again replaced the first function.
    pages.onRequestPage.fire(3);
    EXPECT_EQ(value("table.concat(asked, ' ')"), "second3");
    ASSERT_TRUE(run("UIPageScrollview.Get(pageObject).onRequestPage = nil"));
    pages.onRequestPage.fire(4);
    EXPECT_EQ(value("table.concat(asked, ' ')"), "second3");
}

TEST_F(ListBindingsTest, ATreeFromAScriptTable) {
    Object& rowModel = Object::create("Row");
    auto& row = rowModel.addBehaviour<ui::UTreeItem>();
    Object& o = Object::create("Tree");
    auto& tree = o.addBehaviour<ui::UTree>();
    tree.uTreeItem = &row;
    tree.uTreeChildItem = &row;
    tree.itemSize = {300, 60};
    give("treeObject", o);
    ASSERT_TRUE(run(R"(
        heard = {}
        tree = UTree.Get(treeObject)
        tree:setScriptClickHandler(function(level, id) heard[#heard + 1] = level .. ":" .. id end)
        tree:setData({{id = 5, child = {"a", ""}}, "not an entry", {child = {"x"}}})
        tree:selectItem("a")
    )"));
    std::string ids;
    for (const auto& n : tree.dataList) ids += n->id + " ";
    EXPECT_EQ(ids, "5 a 5-2 3 x ");
    EXPECT_EQ(value("table.concat(heard, ' ')"), "0:5 1:a");
    EXPECT_EQ(value("tostring(tree.itemSize.x)"), "300");
}

}  // namespace
}  // namespace scripttest
