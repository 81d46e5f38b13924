#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scenes.h"
#include "toolkit/CenterOnChild.h"
#include "toolkit/Grid.h"
#include "toolkit/Label.h"
#include "toolkit/Spring.h"
#include "toolkit/Table.h"
#include "toolkit/Toggle.h"
#include "toolkit/Tween.h"
#include "ui/RollScrollView.h"
#include "ui/TurnScrollViewToArcMode.h"
#include "ui/UIDragDropItemEx.h"
#include "ui/UIKinds.h"
#include "ui/UIScrollViewEx.h"

namespace uitest {
namespace {

using engine::Object;
using Strings = std::vector<std::string>;
using Movement = toolkit::ScrollView::Movement;

class ScrollExtensionsTest : public ListsFixture {
protected:
    // A paged list: a panel 500 wide with the game's scroll view.
    ui::UIScrollViewEx& pages(Movement movement) {
        Object& o = Object::create("Pages", &root);
        auto& panel = o.addBehaviour<toolkit::Panel>();
        panel.setClipping(toolkit::Panel::Clipping::SoftClip);
        panel.clipSoftness = {0, 0};
        panel.setBaseClipRegion({0, 0, 500, 300});
        auto& ex = o.addBehaviour<ui::UIScrollViewEx>();
        ex.movement = movement;
        return ex;
    }
    toolkit::SpringPanel* spring(const Object& o) { return o.getBehaviour<toolkit::SpringPanel>(); }
};

TEST_F(ScrollExtensionsTest, AFinishedDragSnapsToAPage) {
    ui::UIScrollViewEx& ex = pages(Movement::Horizontal);
    ex.page = true;
    ex.offset = {500, 0, 0};
    ex.count = 3;
    Object& mark = Object::create("PageNumber", &root);
    auto& label = mark.addBehaviour<toolkit::Label>();
    ex.laber = true;
    ex.PageLaber = &mark;
    rt.step(0.02);
    struct Case {
        float endsAt;  // the local x where the drag ended
        int page;
        float target;
    };
    // Pages at 0, -500, -1000; the first page shown.
    const std::vector<Case> cases = {
        {-30, 2, -500},  // more than 10 past the page shown: on to the next
        {-8, 1, 0},      // within 10: back
        {5, 1, 0},       // right of the first page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endsAt);
        ex.currentPage = 1;
        ex.transform().setLocalPosition({c.endsAt, 0, 0});
        ex.onDragFinished.fire();
        EXPECT_EQ(ex.currentPage, c.page);
        ASSERT_NE(spring(ex.object()), nullptr);
        EXPECT_FLOAT_EQ(spring(ex.object())->target.x, c.target);
        EXPECT_FLOAT_EQ(spring(ex.object())->strength, 10.0f);
        EXPECT_EQ(label.text(), std::to_string(c.page) + "/3");
    }
    // One page: always home.
    ex.count = 1;
    ex.transform().setLocalPosition({-300, 0, 0});
    ex.onDragFinished.fire();
    EXPECT_FLOAT_EQ(spring(ex.object())->target.x, 0.0f);
    // Without `page` nothing snaps.
    ex.page = false;
    spring(ex.object())->target = {7, 7, 7};
    ex.onDragFinished.fire();
    EXPECT_EQ(spring(ex.object())->target, glm::vec3(7, 7, 7));
}

TEST_F(ScrollExtensionsTest, PageMarksAndTurningAPage) {
    ui::UIScrollViewEx& ex = pages(Movement::Vertical);
    Object& marks = Object::create("Marks", &root);
    marks.addBehaviour<toolkit::Grid>().cellWidth = 20;
    for (int i = 0; i < 2; ++i) {
        auto& t = Object::create("mark", &marks).addBehaviour<toolkit::Toggle>();
        t.group = 7;
    }
    ex.pageMarkTemplate = &marks;
    ex.offset = {0, 300, 0};
    ex.ResetPageMark(5);
    EXPECT_EQ(marks.childCount(), 5u);
    EXPECT_EQ(marks.getBehavioursInChildren<toolkit::Toggle>().size(), 5u);
    EXPECT_EQ(marks.child(4)->transform().localPosition().x, 80.0f);
    rt.step(0.02);
    ex.TrunPage(2);
    EXPECT_FLOAT_EQ(ex.transform().localPosition().y, ex.firstPos.y + 600);
    EXPECT_EQ(ex.panel()->clipOffset(), glm::vec2(0, -600));
    EXPECT_EQ(ex.currentPage, 3);
    EXPECT_TRUE(marks.child(2)->getBehaviour<toolkit::Toggle>()->value());
    EXPECT_FALSE(marks.child(0)->getBehaviour<toolkit::Toggle>()->value());
}

TEST_F(ScrollExtensionsTest, BringingAChildIntoView) {
    ui::UIScrollViewEx& ex = pages(Movement::Horizontal);
    Object& row = Object::create("Row", &ex.object());
    row.addBehaviour<toolkit::Table>();
    Object& a = cell("a", &row, 100, 100);
    // Half a unit beyond the right edge (250): no move.
    a.transform().setLocalPosition({200.5f, 0, 0});
    EXPECT_FALSE(ex.RestrictWithinView(&a.transform(), true));
    // 40 beyond: pulled in at once.
    a.transform().setLocalPosition({240, 0, 0});
    EXPECT_TRUE(ex.RestrictWithinView(&a.transform(), true));
    EXPECT_NEAR(ex.transform().localPosition().x, -40, 1e-3);
    ex.TrunPage(0);
    ex.transform().setLocalPosition({0, 0, 0});
    // By index, horizontally: a centre inside the view with an edge outside stays.
    EXPECT_FLOAT_EQ(ex.transform().localPosition().x, 0.0f);
    ex.RestrictWithinViewByChildIndex(0);
    EXPECT_FLOAT_EQ(ex.transform().localPosition().x, 0.0f);
    // A centre outside: the child's near edge comes to the view's edge.
    a.transform().setLocalPosition({300, 0, 0});
    ex.RestrictWithinViewByChildIndex(0);
    EXPECT_FLOAT_EQ(ex.transform().localPosition().x, -100.0f);
    EXPECT_FLOAT_EQ(ex.panel()->clipOffset().x, 100.0f);
    engine::LogCapture log;
    ex.RestrictWithinViewByChildIndex(5);
    EXPECT_TRUE(log.contains(
        "try to RestrictWithinViewByChildIndex ,but can not find child by index under table"));
}

TEST_F(ScrollExtensionsTest, ARollTurnsThreeTimesOnToTheEntryAndStopsOnce) {
    Object& o = Object::create("Reel", &root);
    scrollList(o, Movement::Vertical, {0, 0, 200, 300});
    Object& gridObject = Object::create("Grid", &o);
    auto& grid = gridObject.addBehaviour<toolkit::Grid>();
    grid.arrangement = toolkit::Grid::Arrangement::Vertical;
    grid.cellHeight = 100;
    for (int i = 0; i < 10; ++i) {
        Object& c = cell(std::to_string(i + 1), &gridObject, 200, 100);
        c.transform().setLocalPosition({0, 100.0f - 100.0f * static_cast<float>(i), 0});
    }
    auto& roll = o.addBehaviour<ui::RollScrollView>();
    roll.grid = &grid;
    roll.SetFinishCallBack(scripts->function("stopped"));
    gridObject.getBehaviour<toolkit::Grid>()->setEnabled(false);  // keep the cells where they are
    rt.step(0.02);
    EXPECT_FLOAT_EQ(roll.gridHeight, 100.0f);
    EXPECT_FLOAT_EQ(roll.svHeight, 300.0f);
    EXPECT_EQ(roll.centredEntry(), 2);
    roll.Roll(5);
    EXPECT_TRUE(roll.rolling);
    EXPECT_FLOAT_EQ(spring(o)->target.y, 300 + 3000);
    frames(200);
    EXPECT_FALSE(roll.rolling);
    EXPECT_EQ(calls(), Strings{"stopped()"});
}

// A vertical list of cells 100 high whose visuals bend onto an arc.
class ArcTest : public ScrollExtensionsTest {
protected:
    ui::TurnScrollViewToArcMode& arc(float radius, ui::TurnScrollViewToArcMode::ScaleMode mode,
                                     const std::vector<float>& ys) {
        Object& o = Object::create("Arc", &root);
        scrollList(o, Movement::Vertical, {0, 0, 200, 500});
        Object& gridObject = Object::create("Grid", &o);
        auto& grid = gridObject.addBehaviour<toolkit::Grid>();
        grid.arrangement = toolkit::Grid::Arrangement::Vertical;
        grid.cellHeight = 100;
        gridObject.addBehaviour<toolkit::CenterOnChild>();
        for (float y : ys) {
            Object& c = cell("c", &gridObject, 200, 100);
            c.transform().setLocalPosition({0, y, 0});
            Object::create("Point", &c);
            c.addBehaviour<toolkit::CenterOnClick>();
        }
        ui::TurnScrollViewToArcMode::Settings s;
        s.radius = radius;
        s.scaleMode = mode;
        s.autoGoToFirstOne = false;
        return o.addBehaviour<ui::TurnScrollViewToArcMode>(s);
    }
    static glm::vec3 visuals(const ui::TurnScrollViewToArcMode& a, int i, bool scale = false) {
        const Object* point = a.cells[static_cast<std::size_t>(i)]->findChild("Point");
        return scale ? point->transform().localScale() : point->transform().localPosition();
    }
};

TEST_F(ArcTest, CellsShadeAndShiftByTheirDistanceFromTheCentre) {
    using Mode = ui::TurnScrollViewToArcMode::ScaleMode;
    struct Case {
        float radius;
        float y;
        float shift;
        float scale;
    };
    const std::vector<float> ys = {0, -100, -200, -300};
    const std::vector<Case> cases = {
        {200, 0, 0, 1},
        {200, -100, std::sqrt(30000.0f) - 200, std::sqrt(30000.0f) / 200},
        {200, -200, -200, 0.5f},
        {200, -300, -200, 0.5f},
        // A negative radius bends the other way and shades the same.
        {-200, 0, 0, 1},
        {-200, -100, 200 - std::sqrt(30000.0f), std::sqrt(30000.0f) / 200},
        {-200, -300, 200, 0.5f},
    };
    for (float radius : {200.0f, -200.0f}) {
        ui::TurnScrollViewToArcMode& a = arc(radius, Mode::Shade, ys);
        for (const Case& c : cases) {
            if (c.radius != radius) continue;
            SCOPED_TRACE(testing::Message() << "radius " << radius << " y " << c.y);
            const int i = static_cast<int>(std::find(ys.begin(), ys.end(), c.y) - ys.begin());
            EXPECT_NEAR(visuals(a, i).x, c.shift, 1e-3);
            EXPECT_NEAR(visuals(a, i, true).x, c.scale, 1e-4);
            EXPECT_NEAR(visuals(a, i, true).y, c.scale, 1e-4);
        }
        EXPECT_EQ(a.cells[2]->name(), "3");
    }
    ui::TurnScrollViewToArcMode& centre = arc(200, Mode::OnlyCenter, {0, -25, -50, -150});
    EXPECT_NEAR(visuals(centre, 1, true).x, 0.75f, 1e-5);
    EXPECT_NEAR(visuals(centre, 2, true).x, 0.5f, 1e-5);
    EXPECT_NEAR(visuals(centre, 3, true).x, 0.5f, 1e-5);
}

TEST_F(ArcTest, TheScriptsHearTheCentredCellAndTheMoves) {
    ui::TurnScrollViewToArcMode& a =
        arc(200, ui::TurnScrollViewToArcMode::ScaleMode::Shade, {0, -100, -200});
    a.SetCenterCallBack(scripts->function("centred"));
    a.SetMovingCallBack(scripts->function("moving"));
    rt.step(0.02);
    calls();
    a.GoToCellByIndex(3);
    EXPECT_EQ(calls(), Strings{"centred(3,3)"});
    frames(30);
    EXPECT_NEAR(a.transform().localPosition().y, 200, 1e-2);
    EXPECT_FALSE(calls().empty());          // it moved
    EXPECT_NEAR(visuals(a, 2).x, 0, 1e-2);  // the centred cell is straight
    EXPECT_THROW(a.GoToCellByIndex(4), std::out_of_range);
}

// The template's settings reach the set-up the arc runs as it is made: the grid it names
// is numbered, not the child "Grid" it would take without one, and what it writes is what
// it read.
TEST_F(ArcTest, ATemplatesSettingsReachTheSetUpAtCreation) {
    ui::registerComponentKinds();
    using engine::TemplateNode;
    const engine::TemplateComponent given{"TurnScrollViewToArcMode",
                                          {{"grid", "List"},
                                           {"radius", "150"},
                                           {"offset", "[1,2]"},
                                           {"scaleMode", "OnlyCenter"},
                                           {"minScale", "0.25"},
                                           {"autoGoToFirstOne", "false"}}};
    const TemplateNode node(
        "Arc", true, 0, {given},
        {TemplateNode("Grid", true, 0, {}, {TemplateNode("a"), TemplateNode("b")}),
         TemplateNode("List", true, 0, {}, {TemplateNode("c"), TemplateNode("d")})});
    Object& made = engine::instantiateTemplate(node);
    const auto* a = made.getBehaviour<ui::TurnScrollViewToArcMode>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->grid.get(), made.findChild("List"));
    ASSERT_EQ(a->cells.size(), 2u);
    EXPECT_NE(made.findChild("List/2"), nullptr);
    EXPECT_NE(made.findChild("Grid/a"), nullptr) << "the other grid is left alone";
    EXPECT_FLOAT_EQ(a->radius, 150);
    EXPECT_FLOAT_EQ(a->point.x, a->oldPos.x) << "a list that is not vertical bends along y";
    EXPECT_FLOAT_EQ(a->point.y, a->oldPos.y - 150);
    EXPECT_EQ(a->scaleMode, ui::TurnScrollViewToArcMode::ScaleMode::OnlyCenter);
    EXPECT_EQ(engine::describeComponent(*a), given);
}

TEST_F(ScrollExtensionsTest, ADroppedItemGlidesBack) {
    Object& item = cell("Item", &root, 60, 60);
    auto& tween = item.addBehaviour<toolkit::TweenPosition>();
    tween.setEnabled(false);
    tween.duration = 0.3f;
    item.addBehaviour<ui::UIDragDropItemEx>();
    rt.step(0.02);
    toolkit::UICamera::pointerDown(0, screen(0, 0));
    toolkit::UICamera::pointerMove(0, screen(200, 0));
    toolkit::UICamera::pointerUp(0, screen(200, 0));
    EXPECT_NEAR(item.transform().localPosition().x, 200, 1e-2);
    EXPECT_TRUE(tween.worldSpace);
    EXPECT_TRUE(tween.enabled());
    frames(20);
    EXPECT_NEAR(item.transform().localPosition().x, 0, 1e-2);
}

}  // namespace
}  // namespace uitest
