// The lists, paged lists and trees as the scripts drive them through their registrations.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "toolkit/Grid.h"
#include "toolkit/Panel.h"
#include "toolkit/Widget.h"
#include "ui/QVGridControl.h"
#include "ui/UIPageScrollview.h"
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
