#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "toolkit/Grid.h"
#include "toolkit/Panel.h"
#include "toolkit/Table.h"
#include "toolkit/Widget.h"
#include "toolkit/WrapContent.h"

namespace {

using engine::Object;
using toolkit::Pivot;

class LayoutTest : public ::testing::Test {
protected:
    Object& child(Object& parent, const std::string& name, int w = 10, int h = 10,
                  Pivot pivot = Pivot::Center) {
        Object& o = Object::create(name, &parent);
        auto& widget = o.addBehaviour<toolkit::Widget>();
        widget.setDimensions(w, h);
        widget.setPivot(pivot);
        return o;
    }
    static glm::vec3 at(const Object& o) { return o.transform().localPosition(); }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TEST_F(LayoutTest, GridTable) {
    struct Case {
        const char* what;
        toolkit::Grid::Arrangement arrangement;
        int maxPerLine;
        Pivot pivot;
        std::vector<glm::vec3> positions;  // of children c, a, b (child order)
    };
    using A = toolkit::Grid::Arrangement;
    const std::vector<Case> cases = {
        {"one row", A::Horizontal, 0, Pivot::TopLeft, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}},
        {"rows of two", A::Horizontal, 2, Pivot::TopLeft, {{0, 0, 0}, {50, 0, 0}, {0, -20, 0}}},
        {"columns of two", A::Vertical, 2, Pivot::TopLeft, {{0, 0, 0}, {0, -20, 0}, {50, 0, 0}}},
        {"rows of two around the centre",
         A::Horizontal,
         2,
         Pivot::Center,
         {{-25, 10, 0}, {25, 10, 0}, {-25, -10, 0}}},
        {"one row to the bottom right",
         A::Horizontal,
         0,
         Pivot::BottomRight,
         {{-100, 0, 0}, {-50, 0, 0}, {0, 0, 0}}},
    };
    Object& o = Object::create("grid");
    Object& c = child(o, "c");
    Object& a = child(o, "a");
    Object& b = child(o, "b");
    auto& grid = o.addBehaviour<toolkit::Grid>();
    grid.cellWidth = 50;
    grid.cellHeight = 20;
    int repositions = 0;
    grid.onReposition = [&] { ++repositions; };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        grid.arrangement = k.arrangement;
        grid.maxPerLine = k.maxPerLine;
        grid.pivot = k.pivot;
        grid.reposition();
        EXPECT_EQ(at(c), k.positions[0]);
        EXPECT_EQ(at(a), k.positions[1]);
        EXPECT_EQ(at(b), k.positions[2]);
    }
    EXPECT_EQ(repositions, static_cast<int>(cases.size()));
    // Sorting by name, and inactive children left out.
    grid.pivot = Pivot::TopLeft;
    grid.maxPerLine = 0;
    grid.sorting = toolkit::LayoutSorting::Alphabetic;
    grid.hideInactive = true;
    b.setActive(false);
    grid.reposition();
    EXPECT_EQ(at(a), glm::vec3(0, 0, 0));
    EXPECT_EQ(at(c), glm::vec3(50, 0, 0));
    // Cell snap rounds each child to its nearest cell.
    grid.arrangement = A::CellSnap;
    a.transform().setLocalPosition({74, -31, 5});
    grid.reposition();
    EXPECT_EQ(at(a), glm::vec3(50, -40, 5));
    // A reposition asked for runs in the next frame; the first frame lays the grid out too.
    grid.arrangement = A::Horizontal;
    grid.markForReposition();
    rt.step(0.1);
    EXPECT_EQ(at(a), glm::vec3(0, 0, 5));  // the depth stays
}

TEST_F(LayoutTest, TableFitsCellsToTheirContent) {
    // Two columns: a 40x20 and b 10x30 in the first row, c 20x10 in the second.
    Object& o = Object::create("table");
    Object& a = child(o, "a", 40, 20, Pivot::TopLeft);
    Object& b = child(o, "b", 10, 30, Pivot::Center);
    Object& c = child(o, "c", 20, 10, Pivot::BottomLeft);
    auto& table = o.addBehaviour<toolkit::Table>();
    table.columns = 2;
    table.reposition();
    // Each child's top left corner goes to its cell's top left corner.
    EXPECT_EQ(at(a), glm::vec3(0, 0, 0));
    EXPECT_EQ(at(b), glm::vec3(40 + 5, -15, 0));
    EXPECT_EQ(at(c), glm::vec3(0, -30 - 10, 0));
    // Padding around every cell; children aligned to the bottom right of their cells.
    table.padding = {2, 1};
    table.cellAlignment = Pivot::BottomRight;
    table.reposition();
    EXPECT_EQ(at(a), glm::vec3(2, -1 - 10, 0));
    EXPECT_EQ(at(b), glm::vec3(40 + 4 + 2 + 5, -1 - 15, 0));
    EXPECT_EQ(at(c), glm::vec3(2 + 20, -30 - 2 - 1 - 10, 0));
    // One column with a centred pivot: the stack sits around the origin.
    table.padding = {0, 0};
    table.cellAlignment = Pivot::TopLeft;
    table.columns = 1;
    table.pivot = Pivot::Center;
    table.reposition();
    // Rows of 20, 30 and 10, 40 wide in all: 60 high.
    EXPECT_EQ(at(a), glm::vec3(-20, 30, 0));
    EXPECT_EQ(at(b), glm::vec3(-20 + 5, 30 - 20 - 15, 0));
    EXPECT_EQ(at(c), glm::vec3(-20, 30 - 50 - 10, 0));
    // Rows upwards, and hidden children leave no gap.
    table.pivot = Pivot::TopLeft;
    table.direction = toolkit::Table::Direction::Up;
    b.setActive(false);
    table.reposition();
    EXPECT_EQ(at(a), glm::vec3(0, 20, 0));
    EXPECT_EQ(at(c), glm::vec3(0, 20, 0));
}

TEST_F(LayoutTest, WrapContentMovesChildrenAndReportsRealIndices) {
    // A vertical list of 4 cells of 100 in a panel 200 high.
    Object& list = Object::create("list");
    auto& panel = list.addBehaviour<toolkit::Panel>();
    panel.setClipping(toolkit::Panel::Clipping::SoftClip);
    panel.setBaseClipRegion({0, -100, 100, 200});
    Object& content = Object::create("content", &list);
    for (int i = 0; i < 4; ++i) child(content, "cell" + std::to_string(i));
    auto& wrap = content.addBehaviour<toolkit::WrapContent>();
    wrap.itemSize = 100;
    std::vector<std::string> reports;
    wrap.onInitializeItem = [&](Object* cell, int wrapIndex, int realIndex) {
        reports.push_back(cell->name() + " " + std::to_string(wrapIndex) + " " +
                          std::to_string(realIndex));
    };
    rt.step(0.1);  // the first frame lines the children up
    EXPECT_EQ(reports.front(), "cell0 0 0");
    EXPECT_EQ(at(*content.child(3)), glm::vec3(0, -300, 0));
    EXPECT_EQ(wrap.panel(), &panel);
    // Scrolling down by 150: the panel's object goes up and its region down, so the region
    // stays where it is on screen while the content slides.
    reports.clear();
    list.transform().setLocalPosition({0, 150, 0});
    panel.setClipOffset({0, -150});
    EXPECT_EQ(reports, (std::vector<std::string>{"cell0 0 -4"}));
    EXPECT_EQ(at(*content.child(0)), glm::vec3(0, -400, 0));
    // With an index range the list stops at its last item.
    reports.clear();
    wrap.minIndex = -4;
    wrap.maxIndex = 0;
    list.transform().setLocalPosition({0, 450, 0});
    panel.setClipOffset({0, -450});
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(wrap.allWithinRange());
    EXPECT_EQ(at(*content.child(1)), glm::vec3(0, -100, 0));
}

}  // namespace
