#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "toolkit/EventListener.h"
#include "toolkit/Label.h"
#include "toolkit/Toggle.h"
#include "ui/UTree.h"

namespace uitest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;
using ui::UTreeEntry;
using ui::UTreeItem;

// A row template: a label and an "On" child that shows the open or selected look.
UTreeItem& rowTemplate(Object& parent, const std::string& name) {
    Object& row = Object::create(name, &parent);
    Object& label = Object::create("Label", &row);
    auto& item = row.addBehaviour<UTreeItem>();
    item.text = &label.addBehaviour<toolkit::Label>();
    Object& on = Object::create("On", &row);
    auto& look = row.addBehaviour<toolkit::ToggledObjects>();
    look.activate.emplace_back(&on);
    row.setActive(false);
    return item;
}

UTreeEntry entry(std::optional<std::string> id, Strings children) {
    UTreeEntry e;
    e.isTable = true;
    e.id = std::move(id);
    e.child = std::move(children);
    return e;
}

class TreeTest : public ListsFixture {
protected:
    TreeTest() {
        Object& o = Object::create("Tree", &root);
        tree = &o.addBehaviour<ui::UTree>();
        tree->itemSize = {300, 60};
        tree->childItemSize = {300, 40};
        tree->uTreeItem = &rowTemplate(root, "Row");
        tree->uTreeChildItem = &rowTemplate(root, "ChildRow");
        tree->setScriptClickHandler(scripts->function("clicked"));
        tree->setItemCreateCallback(scripts->function("fill"));
    }
    // The example: 5 with a and an empty id, then an entry without id with x.
    void example() {
        tree->setData(std::vector<UTreeEntry>{entry("5", {"a", ""}), entry({}, {"x"})});
    }
    UTreeItem& row(const std::string& id) {
        UTreeItem* r = tree->rowOf(*tree->find(id));
        EXPECT_NE(r, nullptr) << id;
        return *r;
    }
    // The rows shown, top down: "id@y" (+ when open or selected).
    Strings shown() {
        std::vector<std::pair<float, std::string>> rows;
        for (int level = 0; level < tree->levels(); ++level)
            for (const auto& r : tree->rowsOf(level))
                if (r && r->object().activeSelf() && r->treeData)
                    rows.emplace_back(r->transform().localPosition().y,
                                      r->treeData->id + (r->treeData->expand ? "+" : "") + "@" +
                                          fmt::format("{:g}", r->transform().localPosition().y));
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        Strings out;
        for (auto& [y, s] : rows) out.push_back(s);
        return out;
    }
    ui::UTree* tree = nullptr;
};

TEST_F(TreeTest, TheExampleTreeOpensLikeAnAccordion) {
    example();
    Strings ids;
    for (const auto& n : tree->dataList) ids.push_back(n->id);
    EXPECT_EQ(ids, (Strings{"5", "a", "5-2", "2", "x"}));
    EXPECT_EQ(calls(), (Strings{"fill(0,5,Row)", "fill(0,2,Row)"}));
    EXPECT_EQ(shown(), (Strings{"5@-30", "2@-90"}));
    EXPECT_EQ(row("5").transform().localPosition(), glm::vec3(150, -30, 0));
    EXPECT_FLOAT_EQ(tree->treeHeight, 120.0f);
    rt.step(0.02);  // the rows take their click handlers

    // Open 5: its children appear under it and 2 moves down by two child rows.
    toolkit::EventListener::get(row("5").object()).handleClick();
    EXPECT_EQ(calls(), (Strings{"fill(1,a,ChildRow)", "fill(1,5-2,ChildRow)", "clicked(0,5)"}));
    EXPECT_EQ(shown(), (Strings{"5+@-30", "a@-80", "5-2@-120", "2@-170"}));
    EXPECT_TRUE(row("5").object().findChild("On")->activeSelf());
    // Open 2: 5 closes and its children go.
    row("2").click();
    EXPECT_EQ(shown(), (Strings{"5@-30", "2+@-90", "x@-140"}));
    EXPECT_EQ(calls(), (Strings{"fill(1,x,ChildRow)", "clicked(0,2)"}));
    // The open 2 again: it closes.
    row("2").click();
    EXPECT_EQ(shown(), (Strings{"5@-30", "2@-90"}));
    calls();
    // Second-level rows: one selected at a time; an open leaf ignores a click, selectItem
    // reports it again.
    row("5").click();
    row("a").click();
    EXPECT_EQ(shown(), (Strings{"5+@-30", "a+@-80", "5-2@-120", "2@-170"}));
    row("5-2").click();
    EXPECT_EQ(shown(), (Strings{"5+@-30", "a@-80", "5-2+@-120", "2@-170"}));
    calls();
    row("5-2").click();
    EXPECT_TRUE(calls().empty());
    tree->selectItem("5-2");  // the parent is selected first, and reported too
    EXPECT_EQ(calls(), (Strings{"clicked(0,5)", "clicked(1,5-2)"}));
}

TEST_F(TreeTest, NewDataRefillsEveryRowItShowsAndHidesTheRest) {
    example();
    row("5").click();
    calls();
    tree->setData(std::vector<UTreeEntry>{entry("9", {})});
    EXPECT_EQ(calls(), Strings{"fill(0,9,Row)"});
    EXPECT_EQ(shown(), Strings{"9@-30"});
    // A rebuild after a click fills only the rows whose node changed.
    tree->setData(std::vector<UTreeEntry>{entry("5", {"a", ""}), entry({}, {"x"})});
    calls();
    row("5").click();
    row("2").click();
    EXPECT_EQ(calls(), (Strings{"fill(1,a,ChildRow)", "fill(1,5-2,ChildRow)", "clicked(0,5)",
                                "fill(1,x,ChildRow)", "clicked(0,2)"}));
    tree->setData(std::nullopt);  // no table: nothing changes
    EXPECT_EQ(shown(), (Strings{"5@-30", "2+@-90", "x@-140"}));
}

TEST_F(TreeTest, NodesAddedAndRemovedOneByOne) {
    example();
    // Under a closed parent: no row yet; opening it shows three child rows.
    tree->addItem("5", "b", -1);
    EXPECT_EQ(shown(), (Strings{"5@-30", "2@-90"}));
    row("5").click();
    EXPECT_EQ(shown(), (Strings{"5+@-30", "a@-80", "5-2@-120", "b@-160", "2@-210"}));
    // A second-level row goes and the rest close up.
    tree->removeItem("a");
    EXPECT_EQ(shown(), (Strings{"5+@-30", "5-2@-80", "b@-120", "2@-170"}));
    // A top-level node can be removed: its parent is the root.
    tree->removeItem("2");
    EXPECT_EQ(shown(), (Strings{"5+@-30", "5-2@-80", "b@-120"}));
    EXPECT_EQ(tree->root->getChildCount(), 1);
    tree->removeItem("5");
    EXPECT_TRUE(shown().empty());
    // A new top-level node, and one whose id is taken.
    tree->addItem("0", "7", 0);
    tree->addItem("", "7", 0);
    EXPECT_EQ(shown(), Strings{"7@-30"});
    tree->updateItem("7");
    EXPECT_EQ(calls().back(), "fill(0,7,Row)");
}

TEST_F(TreeTest, SelectingByIndexOpensTheParentFirst) {
    example();
    tree->selectItemByIndex(0, 0);
    EXPECT_EQ(shown(), (Strings{"5+@-30", "a@-80", "5-2@-120", "2@-170"}));
    row("5").click();  // closed again: the child rows stay in their list, hidden
    calls();
    tree->selectItemByIndex(1, 1);
    EXPECT_EQ(calls(), (Strings{"clicked(0,5)", "clicked(1,5-2)"}));
    EXPECT_EQ(shown(), (Strings{"5+@-30", "a@-80", "5-2+@-120", "2@-170"}));
    tree->selectItemByIndex(3, 0);
    tree->selectItemByIndex(1, 9);
    EXPECT_TRUE(calls().empty());
    tree->selectItem("x");  // the parent first, then the node
    EXPECT_EQ(shown(), (Strings{"5@-30", "2+@-90", "x+@-140"}));
}

TEST_F(TreeTest, AToggleOnARowIsRemoved) {
    UTreeItem& model = *tree->uTreeItem;
    model.object().addBehaviour<toolkit::Toggle>();
    example();
    engine::LogCapture log;
    rt.step(0.02);
    EXPECT_TRUE(log.contains("DO NOT USE TOGGLE WITH TREEITEM!!!"));
    EXPECT_EQ(row("5").object().getBehaviour<toolkit::Toggle>(), nullptr);
}

class TreeExTest : public ListsFixture {
protected:
    TreeExTest() {
        Object& o = Object::create("Tree", &root);
        tree = &o.addBehaviour<ui::UTreeEx>();
        tree->itemSize = {300, 60};
        tree->childItemSize = {300, 40};
        tree->uProTreeItem = &rowTemplate(root, "Top");
        tree->uTreeItem = &rowTemplate(root, "Middle");
        tree->uTreeChildItem = &rowTemplate(root, "Leaf");
        tree->setScriptClickHandler(scripts->function("clicked"));
    }
    ui::UTreeEx* tree = nullptr;
};

TEST_F(TreeExTest, ThreeLevelsEachAnAccordion) {
    UTreeEntry top = entry("1", {});
    UTreeEntry second;
    second.isTable = true;
    second.child = {"", "q"};
    top.child1 = {second, UTreeEntry{}};
    UTreeEntry other = entry({}, {});
    other.child1 = {second};
    tree->setData(std::vector<UTreeEntry>{top, other});
    Strings ids;
    for (const auto& n : tree->dataList) ids.push_back(n->id + ":" + std::to_string(n->level));
    EXPECT_EQ(ids, (Strings{"1:0", "1-1:1", "1-1-1:2", "q:2", "1-2:1", "2:0", "2-1:1", "2-1-1:2",
                            "q:2"}));
    auto rowOf = [&](const std::string& id) { return tree->rowOf(*tree->find(id)); };
    rowOf("1")->click();
    rowOf("1-1")->click();
    EXPECT_NE(rowOf("1-1-1"), nullptr);
    EXPECT_TRUE(rowOf("1-1-1")->object().activeSelf());
    // The other second-level node closes the first and hides what lay below it.
    rowOf("1-2")->click();
    EXPECT_FALSE(tree->find("1-1")->expand);
    EXPECT_FALSE(rowOf("1-1-1") != nullptr && rowOf("1-1-1")->object().activeSelf());
    // The other top-level node: every row below the first one goes.
    rowOf("2")->click();
    EXPECT_FALSE(tree->find("1")->expand);
    EXPECT_FALSE(rowOf("1-2") != nullptr && rowOf("1-2")->object().activeSelf());
    // 2-1 opened and closed again: its children's rows wait in their list, hidden.
    rowOf("2-1")->click();
    rowOf("2-1")->click();
    calls();
    tree->selectItemByIndex(2, 0);  // the third level opens its parent first
    EXPECT_EQ(calls(), (Strings{"clicked(1,2-1)", "clicked(2,2-1-1)"}));
}

}  // namespace
}  // namespace uitest
