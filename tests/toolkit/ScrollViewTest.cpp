#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "engine/TemplateData.h"
#include "engine/TreeDump.h"
#include "toolkit/CenterOnChild.h"
#include "toolkit/DragDropItem.h"
#include "toolkit/DragScrollView.h"
#include "toolkit/Kinds.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollMath.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Spring.h"
#include "toolkit/Sprite.h"
#include "toolkit/UICamera.h"
#include "toolkit/Widget.h"

namespace {

using engine::Object;
using toolkit::Panel;
using toolkit::ScrollView;
using toolkit::UICamera;
using Movement = ScrollView::Movement;

// A list in a panel whose region is 200 x 300 around the panel's origin (-100..100 x
// -150..150), holding cells of 200 x 100 (or 100 x 100 side by side) that relay their input
// to the scroll view. A vertical list's first cell fills the top third of the region.
class ScrollViewTest : public toolkit::testing::UiFixture {
protected:
    ScrollView& makeList(int count, Movement movement = Movement::Vertical,
                         glm::vec4 region = {0, 0, 200, 300}) {
        Object& o = Object::create("List", &root);
        panel = &o.addBehaviour<Panel>();
        panel->setClipping(Panel::Clipping::ConstrainButDontClip);
        panel->setBaseClipRegion(region);
        sv = &o.addBehaviour<ScrollView>();
        sv->movement = movement;
        for (int i = 0; i < count; ++i) {
            const bool vertical = movement == Movement::Vertical;
            Object& c =
                button("cell" + std::to_string(i), vertical ? 0.0f : 100.0f * i,
                       vertical ? 100.0f - 100.0f * i : 0.0f, vertical ? 200 : 100, 100, 1, &o);
            c.addBehaviour<toolkit::DragScrollView>();
            this->cells.push_back(&c);
        }
        return *sv;
    }
    glm::vec3 at() const { return sv->transform().localPosition(); }
    // The press, the moves and the release of finger 0, in UI points.
    void down(float x, float y) { UICamera::pointerDown(0, screen(x, y)); }
    void move(float x, float y) { UICamera::pointerMove(0, screen(x, y)); }
    void up(float x, float y) { UICamera::pointerUp(0, screen(x, y)); }
    void frames(int n, double dt = 1.0 / 30) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
    bool heard(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    Panel* panel = nullptr;
    ScrollView* sv = nullptr;
    std::vector<Object*> cells;
};

TEST_F(ScrollViewTest, PastTheEdgeTheContentFollowsAtHalfSpeedAndSpringsBackToWholeUnits) {
    ScrollView& view = makeList(10);
    view.smoothDragStart = false;
    rt.step(0.02);
    down(0, 0);
    move(0, -50);  // the drag starts: the content follows the finger down past its top
    EXPECT_NEAR(at().y, -50, 1e-3);
    move(0, -70);  // now beyond the edge: half the finger's 20
    EXPECT_NEAR(at().y, -60, 1e-3);
    EXPECT_NEAR(panel->clipOffset().y, 60, 1e-3);
    up(0, -70);
    // The release is far from the press: no click, and a spring of 8 pulls the content home.
    EXPECT_FALSE(heard("cell1:click"));
    auto* spring = sv->object().getBehaviour<toolkit::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    EXPECT_EQ(spring->target, glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(spring->strength, 8.0f);
    frames(60);
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(at(), glm::vec3(0, 0, 0));
    EXPECT_NEAR(panel->clipOffset().y, 0, 1e-3);
}

TEST_F(ScrollViewTest, AReleaseWithMomentumCoastsThenRestsWithinThePanel) {
    ScrollView& view = makeList(10);
    int momentumMoves = 0, stopped = 0, finished = 0;
    view.onMomentumMove.add(engine::Delegate<void()>::fromCallable([&] { ++momentumMoves; }));
    view.onStoppedMoving.add(engine::Delegate<void()>::fromCallable([&] { ++stopped; }));
    view.onDragFinished.add(engine::Delegate<void()>::fromCallable([&] { ++finished; }));
    rt.step(0.02);
    down(0, 0);
    for (int y = 50; y <= 200; y += 30) {
        move(0, static_cast<float>(y));  // upwards: the content scrolls on into the list
        rt.step(0.02);
    }
    const float released = at().y;
    up(0, 200);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(glm::length(view.currentMomentum()), 0.0f);
    rt.step(0.02);
    EXPECT_GT(at().y, released);  // coasting on
    EXPECT_GT(momentumMoves, 0);
    frames(300);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(view.currentMomentum(), glm::vec3(0.0f));
    const toolkit::Bounds& b = view.bounds();
    const glm::vec3 c = panel->calculateConstrainOffset({b.min.x, b.min.y}, {b.max.x, b.max.y});
    EXPECT_LE(glm::dot(c, c), 0.1f);
}

TEST_F(ScrollViewTest, MomentumWrittenAtRestMovesTheContentNextFrame) {
    ScrollView& view = makeList(10);
    rt.step(0.02);
    const glm::vec3 world = view.transform().transformDirection({0, 1, 0}) * 0.01f;
    view.setCurrentMomentum(world);
    const glm::vec3 before = at();
    rt.step(0.05);
    glm::vec3 expected = world;
    const glm::vec3 offset = toolkit::scrollmath::dampen(expected, view.dampenStrength, 0.05f);
    const glm::vec3 local = view.transform().inverseTransformPoint(offset) -
                            view.transform().inverseTransformPoint(glm::vec3(0.0f));
    EXPECT_NEAR(at().y - before.y, local.y, 1e-3);
    EXPECT_NEAR(view.currentMomentum().y, expected.y, 1e-6);
}

TEST_F(ScrollViewTest, SmallOffsetsAreNotCorrected) {
    ScrollView& view = makeList(10);
    view.dragEffect = ScrollView::DragEffect::Momentum;
    rt.step(0.02);
    // The content's top 0.3 below the panel's: a squared offset of 0.09 stays.
    view.moveRelative({0, -0.3f, 0});
    EXPECT_FALSE(view.restrictWithinBounds(true));
    EXPECT_NEAR(at().y, -0.3f, 1e-5);
    // 0.4 (0.16) is pulled in at once.
    view.moveRelative({0, -0.1f, 0});
    EXPECT_TRUE(view.restrictWithinBounds(false));
    EXPECT_NEAR(at().y, 0.0f, 1e-4);
}

TEST_F(ScrollViewTest, WithoutADragEffectTheContentNeverLeavesThePanel) {
    ScrollView& view = makeList(10);
    view.dragEffect = ScrollView::DragEffect::None;
    view.smoothDragStart = false;
    rt.step(0.02);
    down(0, 0);
    move(0, -60);
    move(0, -90);
    EXPECT_NEAR(at().y, 0.0f, 1e-3);
    move(0, 40);  // into the list: it follows
    EXPECT_NEAR(at().y, 130.0f, 1e-3);
    up(0, 40);
    EXPECT_EQ(view.currentMomentum(), glm::vec3(0.0f));
    EXPECT_EQ(sv->object().getBehaviour<toolkit::SpringPanel>(), nullptr);
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotMoveWhenDragsAreOffForIt) {
    ScrollView& view = makeList(2);
    view.disableDragIfFits = true;
    rt.step(0.02);
    down(0, 0);
    move(0, 80);
    move(0, 120);
    up(0, 120);
    EXPECT_FALSE(view.isPressed());
    EXPECT_EQ(at(), glm::vec3(0.0f));
}

TEST_F(ScrollViewTest, TheWheelAddsUpAndATurnStartsAfresh) {
    ScrollView& view = makeList(10);
    rt.step(0.02);
    struct Step {
        float delta;
        float amount;
    };
    // Two of one sign add up; the other sign restarts; from 0 a negative delta starts from 0.
    const std::vector<Step> steps = {{1, 0.25f}, {1, 0.5f}, {-1, -0.25f}, {-2, -0.75f}, {3, 0.75f}};
    for (const Step& s : steps) {
        view.scroll(s.delta);
        EXPECT_FLOAT_EQ(view.scrollAmount(), s.amount) << s.delta;
    }
    view.setScrollAmount(0.0f);
    view.scroll(-1);
    EXPECT_FLOAT_EQ(view.scrollAmount(), -0.25f);
    // A wheel turn scrolls the list and runs out.
    view.setScrollAmount(0.0f);
    view.scroll(-4);
    frames(60);
    EXPECT_GT(at().y, 1.0f);
    EXPECT_NEAR(view.scrollAmount(), 0.0f, 1e-6);
}

TEST_F(ScrollViewTest, ScrollBarsFollowTheContentAndMoveIt) {
    ScrollView& view = makeList(10);
    Object& barObject = Object::create("Bar", &root);
    auto& bar = barObject.addBehaviour<toolkit::ScrollBar>();
    Object& bgObject = Object::create("Bg", &barObject);
    auto& bg = bgObject.addBehaviour<toolkit::Widget>();
    bg.setDimensions(20, 300);
    Object& fgObject = Object::create("Fg", &barObject);
    auto& fg = fgObject.addBehaviour<toolkit::Widget>();
    bar.backgroundWidget = &bg;
    bar.foregroundWidget = &fg;
    bar.fillDirection = toolkit::ProgressBar::FillDirection::TopToBottom;
    view.verticalScrollBar = &bar;
    rt.step(0.02);
    EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);  // the list outgrows the panel
    view.updateScrollbars();
    // 1000 of content in a view of 300, at the top.
    EXPECT_NEAR(bar.value(), 0.0f, 1e-5);
    EXPECT_NEAR(bar.barSize(), 0.3f, 1e-5);
    EXPECT_EQ(fg.height(), 90);
    // Moving the bar to its end brings the bottom of the content into view.
    bar.setValue(1.0f);
    EXPECT_NEAR(at().y, 700.0f, 1e-2);
    EXPECT_NEAR(panel->clipOffset().y, -700.0f, 1e-2);
    // Halfway down, the scroll bar says so.
    view.moveRelative({0, -350, 0});
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4);
    view.resetPosition();
    EXPECT_NEAR(at().y, 0.0f, 1e-3);
    EXPECT_NEAR(bar.value(), 0.0f, 1e-4);
}

TEST_F(ScrollViewTest, TheOlderAxisSwitchBecomesTheMovement) {
    toolkit::registerComponentKinds();
    engine::TemplateNode node(
        "List", true, 16,
        {{"UIPanel", {{"clipping", "SoftClip"}}}, {"UIScrollView", {{"scale", "[0, 1, 0]"}}}});
    Object& o = engine::instantiateTemplate(node, &root);
    auto* view = o.getBehaviour<ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->movement, Movement::Vertical);
    EXPECT_EQ(view->scale, glm::vec3(0.0f));
    // Pan input without scroll bars follows the old switch, which is gone.
    view->onPan({0, 3});
    EXPECT_FLOAT_EQ(view->scrollAmount(), 0.0f);

    ScrollView& other = o.addBehaviour<ScrollView>();
    other.scale = {2, 0.5f, 0};
    other.relativePositionOnReset = {1, 1};
    other.upgradeSettings();
    EXPECT_EQ(other.movement, Movement::Custom);
    EXPECT_EQ(other.customMovement, glm::vec2(2, 0.5f));
    EXPECT_EQ(other.contentPivot, toolkit::Pivot::BottomRight);
}

TEST_F(ScrollViewTest, APanelSpringStepsAndLandsOnce) {
    ScrollView& view = makeList(10);
    rt.step(0.02);
    int landed = 0;
    auto& spring = toolkit::SpringPanel::begin(view.object(), {0, 100, 0}, 10.0f);
    spring.onFinished = [&] {
        EXPECT_EQ(toolkit::SpringPanel::current(), &spring);
        ++landed;
    };
    rt.step(0.1);
    const float expected = 100.0f * toolkit::scrollmath::springFactor(10.0f, 0.1f);
    EXPECT_NEAR(at().y, expected, 1e-3);
    EXPECT_NEAR(panel->clipOffset().y, -expected, 1e-3);
    frames(40, 0.1);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(at(), glm::vec3(0, 100, 0));
    EXPECT_FALSE(spring.enabled());
}

TEST_F(ScrollViewTest, ASpringPositionLandsOnItsTarget) {
    Object& o = Object::create("Moving", &root);
    int landed = 0;
    auto& spring = toolkit::SpringPosition::begin(o, {50, -20, 0}, 15.0f);
    spring.ignoreTimeScale = true;
    spring.onFinished = [&] { ++landed; };
    rt.step(0.05);
    const float f = toolkit::scrollmath::springFactor(15.0f, 0.05f);
    EXPECT_NEAR(o.transform().localPosition().x, 50 * f, 1e-3);
    frames(60, 0.05);
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(50, -20, 0));
    EXPECT_EQ(landed, 1);
}

// Five cells of 100 side by side in a region 100 wide: the list shows one at a time.
class CenterTest : public ScrollViewTest {
protected:
    CenterTest() {
        Object& o = Object::create("List", &root);
        panel = &o.addBehaviour<Panel>();
        panel->setClipping(Panel::Clipping::SoftClip);
        panel->clipSoftness = {0, 0};
        panel->setBaseClipRegion({0, 0, 100, 100});
        sv = &o.addBehaviour<ScrollView>();
        sv->movement = Movement::Horizontal;
        grid = &Object::create("Grid", &o);
        for (int i = 0; i < 5; ++i) {
            Object& c = button("cell" + std::to_string(i), 100.0f * i, 0, 100, 100, 1, grid);
            c.addBehaviour<toolkit::DragScrollView>();
            cells.push_back(&c);
        }
        centre = &grid->addBehaviour<toolkit::CenterOnChild>();
        centre->onCenter.add(engine::Delegate<void(Object*)>::fromCallable(
            [this](Object* c) { centred.push_back(c ? c->name() : "-"); }));
    }
    toolkit::SpringPanel* spring() const {
        return sv->object().getBehaviour<toolkit::SpringPanel>();
    }

    Object* grid = nullptr;
    toolkit::CenterOnChild* centre = nullptr;
    std::vector<std::string> centred;
};

TEST_F(CenterTest, ReleasesCentreTheNearestCell) {
    rt.step(0.02);  // the first frame centres cell0, which is there already
    EXPECT_EQ(sv->centerOnChild.get(), centre);
    EXPECT_EQ(centred, std::vector<std::string>{"cell0"});
    sv->moveRelative({-130, 0, 0});  // cell1 now 30 left of the middle
    centre->recenter();
    EXPECT_EQ(centre->centeredObject(), cells[1]);
    ASSERT_NE(spring(), nullptr);
    EXPECT_NEAR(spring()->target.x, -100, 1e-3);
    EXPECT_FLOAT_EQ(spring()->strength, 8.0f);
    frames(60);
    EXPECT_NEAR(at().x, -100, 1e-3);
}

TEST_F(CenterTest, ADragPastTheThresholdTurnsToTheNextCell) {
    centre->nextPageThreshold = 30;
    rt.step(0.02);
    // A short drag that leaves cell0 nearest: 45 to the left, which the smooth start keeps
    // from moving the content at all.
    down(0, 0);
    move(-45, 0);
    up(-45, 0);
    EXPECT_EQ(centre->centeredObject(), cells[1]);
    frames(60);
    EXPECT_NEAR(at().x, -100, 1e-3);
    // And back the other way.
    down(0, 0);
    move(45, 0);
    up(45, 0);
    EXPECT_EQ(centre->centeredObject(), cells[0]);
}

TEST_F(CenterTest, AClickCentresTheCell) {
    cells[3]->addBehaviour<toolkit::CenterOnClick>();
    rt.step(0.02);
    sv->moveRelative({-250, 0, 0});  // cell3 at 50, half outside
    down(50, 0);
    up(50, 0);
    EXPECT_TRUE(heard("cell3:click"));
    EXPECT_EQ(centre->centeredObject(), cells[3]);
    frames(60);
    EXPECT_NEAR(at().x, -300, 1e-3);
    // Without a centre-on-child the panel springs by itself.
    grid->removeBehaviour(*centre);
    rt.step(0.02);
    cells[4]->addBehaviour<toolkit::CenterOnClick>();
    sv->moveRelative({-30, 0, 0});  // cell4 at 70, its left part in view
    down(40, 0);
    up(40, 0);
    ASSERT_NE(spring(), nullptr);
    EXPECT_NEAR(spring()->target.x, -400, 1e-3);
}

TEST_F(ScrollViewTest, ASliderTakesTheValueUnderThePointer) {
    Object& o = button("Slider", 0, -200, 200, 20, 5);
    auto& slider = o.addBehaviour<toolkit::Slider>();
    slider.backgroundWidget = o.getBehaviour<toolkit::Widget>();
    Object& thumb = Object::create("Thumb", &o);
    slider.thumb = &thumb;
    int changes = 0;
    slider.onChange.push_back(toolkit::EventDelegate([&] {
        EXPECT_EQ(toolkit::ProgressBar::current(), &slider);
        ++changes;
    }));
    rt.step(0.02);
    down(50, -200);
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
    EXPECT_NEAR(thumb.transform().localPosition().x, 50.0f, 1e-2);
    move(-60, -200);
    EXPECT_NEAR(slider.value(), 0.2f, 1e-4);
    up(-60, -200);
    EXPECT_EQ(changes, 2);
    // Five steps: 0, 0.25, 0.5, 0.75, 1.
    slider.numberOfSteps = 5;
    slider.setValue(0.6f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    slider.setValue(0.55f);  // the same step: no change
    EXPECT_EQ(changes, 3);
    // Pan moves it along its fill; right to left counts the other way.
    slider.numberOfSteps = 0;
    slider.onPan({0.1f, 0});
    EXPECT_NEAR(slider.value(), 0.65f, 1e-5);
    slider.fillDirection = toolkit::ProgressBar::FillDirection::RightToLeft;
    slider.onPan({0.1f, 0});
    EXPECT_NEAR(slider.value(), 0.55f, 1e-5);
}

TEST_F(ScrollViewTest, AFilledSpriteShowsTheValue) {
    Object& o = Object::create("Bar", &root);
    auto& bar = o.addBehaviour<toolkit::ProgressBar>();
    auto& fill = Object::create("Fill", &o).addBehaviour<toolkit::Sprite>();
    fill.setType(toolkit::Sprite::Type::Filled);
    bar.foregroundWidget = &fill;
    bar.setValue(0.3f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.3f);
    bar.setAlpha(0.5f);
    EXPECT_FLOAT_EQ(fill.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(bar.alpha(), 0.5f);
}

class DragDropTest : public ScrollViewTest {
protected:
    DragDropTest() {
        from = &Object::create("From", &root);
        item = &button("Item", 0, 0, 60, 60, 5, from);
        drag = &item->addBehaviour<toolkit::DragDropItem>();
        bag = &button("Bag", 300, 0, 100, 100, 1);
        bag->addBehaviour<toolkit::DragDropContainer>();
    }
    Object* from = nullptr;
    Object* item = nullptr;
    Object* bag = nullptr;
    toolkit::DragDropItem* drag = nullptr;
};

TEST_F(DragDropTest, AnItemDroppedOnAContainerGoesIntoIt) {
    rt.step(0.02);
    down(10, 10);
    move(100, 10);
    EXPECT_TRUE(drag->isDragging());
    // It follows the pointer, held where it was grabbed.
    EXPECT_NEAR(item->transform().position().x * 360, 90, 1e-2);
    move(310, 10);
    up(310, 10);
    EXPECT_FALSE(drag->isDragging());
    EXPECT_EQ(item->parent(), bag);
    EXPECT_NEAR(item->transform().localPosition().x, 0, 1e-2);
    EXPECT_TRUE(heard("Bag:drop(Item)"));
    EXPECT_TRUE(item->getBehaviour<engine::BoxCollider>()->enabled());
    // Dropped on nothing, it stays where it was let go under its parent.
    down(300, 0);
    move(300, -200);
    up(300, -200);
    EXPECT_EQ(item->parent(), bag);
    EXPECT_NEAR(item->transform().localPosition().y, -200, 1e-2);
}

TEST_F(DragDropTest, PressAndHoldWaitsForTheDelay) {
    drag->restriction = toolkit::DragDropItem::Restriction::PressAndHold;
    rt.step(0.02);
    down(0, 0);
    move(80, 0);  // too soon: no pick-up
    EXPECT_FALSE(drag->isDragging());
    up(80, 0);
    EXPECT_NEAR(item->transform().localPosition().x, 0, 1e-3);
    down(0, 0);
    frames(6, 0.1);
    EXPECT_FALSE(drag->isDragging());
    frames(5, 0.1);
    EXPECT_TRUE(drag->isDragging());
    up(0, 0);
    EXPECT_FALSE(drag->isDragging());
}

TEST_F(DragDropTest, AHorizontalItemLeavesVerticalDragsToItsList) {
    Object::destroyImmediate(item);
    ScrollView& view = makeList(10);
    view.smoothDragStart = false;
    Object* cell = cells[1];
    auto& d = cell->addBehaviour<toolkit::DragDropItem>();
    d.restriction = toolkit::DragDropItem::Restriction::Horizontal;
    rt.step(0.02);
    down(0, 0);
    move(0, 60);
    EXPECT_FALSE(d.isDragging());
    EXPECT_NEAR(at().y, 60, 1e-3);
    up(0, 60);
    frames(60);
    // Sideways it picks the cell up, and the list stays (the press rounded it to whole units).
    const glm::vec3 cellAt = cell->transform().position();
    down(0, cellAt.y * 360);
    const float listAt = at().y;
    move(80, cellAt.y * 360);
    EXPECT_TRUE(d.isDragging());
    EXPECT_FALSE(cell->getBehaviour<toolkit::DragScrollView>()->enabled());
    move(100, cellAt.y * 360 + 30);
    EXPECT_NEAR(at().y, listAt, 1e-3);
    up(100, cellAt.y * 360 + 30);
    EXPECT_TRUE(cell->getBehaviour<toolkit::DragScrollView>()->enabled());
}

TEST_F(ScrollViewTest, TemplatesBuildTheScrollingKinds) {
    toolkit::registerComponentKinds();
    using engine::TemplateNode;
    TemplateNode bg("Bg", true, 16, {{"UIWidget", {{"width", "20"}, {"height", "300"}}}});
    TemplateNode fg("Fg", true, 16, {{"UIWidget", {}}});
    TemplateNode bar("Bar", true, 16,
                     {{"UIScrollBar",
                       {{"foreground", "Bar/Fg"},
                        {"background", "Bar/Bg"},
                        {"fillDirection", "TopToBottom"},
                        {"barSize", "0.5"}}}},
                     {bg, fg});
    TemplateNode cell("Cell", true, 16,
                      {{"UIWidget", {}},
                       {"UIDragScrollView", {{"scrollView", "List"}}},
                       {"UICenterOnClick", {}},
                       {"UIDragDropItem", {{"restriction", "PressAndHold"}}}});
    TemplateNode gridNode("Grid", true, 16,
                          {{"UIGrid", {{"animateSmoothly", "true"}}},
                           {"UICenterOnChild", {{"nextPageThreshold", "40"}}}},
                          {cell});
    TemplateNode list("List", true, 16,
                      {{"UIPanel", {{"clipping", "SoftClip"}}},
                       {"UIScrollView",
                        {{"movement", "Vertical"},
                         {"dragEffect", "Momentum"},
                         {"verticalScrollBar", "Bar"},
                         {"showScrollBars", "Always"}}}},
                      {gridNode});
    TemplateNode window("Window", true, 16,
                        {{"UIDragDropContainer", {{"reparentTarget", "List/Grid"}}}}, {list, bar});
    Object& o = engine::instantiateTemplate(window);
    auto* view = o.findChild("List")->getBehaviour<ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->movement, Movement::Vertical);
    EXPECT_EQ(view->dragEffect, ScrollView::DragEffect::Momentum);
    auto* sb = o.findChild("Bar")->getBehaviour<toolkit::ScrollBar>();
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(view->verticalScrollBar.get(), sb);
    EXPECT_EQ(sb->backgroundWidget.get(), o.findChild("Bar/Bg")->getBehaviour<toolkit::Widget>());
    EXPECT_FLOAT_EQ(sb->barSize(), 0.5f);
    EXPECT_EQ(
        o.findChild("List/Grid/Cell")->getBehaviour<toolkit::DragScrollView>()->scrollView.get(),
        view);
    EXPECT_FLOAT_EQ(
        o.findChild("List/Grid")->getBehaviour<toolkit::CenterOnChild>()->nextPageThreshold, 40.0f);
    EXPECT_EQ(o.getBehaviour<toolkit::DragDropContainer>()->reparentTarget.get(),
              o.findChild("List/Grid"));

    const TemplateNode once = engine::snapshot(o);
    Object& again = engine::instantiateTemplate(once);
    EXPECT_EQ(engine::snapshot(again), once);
    EXPECT_EQ(again.findChild("List")->getBehaviour<ScrollView>()->verticalScrollBar.get(),
              again.findChild("Bar")->getBehaviour<toolkit::ScrollBar>());
}

}  // namespace
