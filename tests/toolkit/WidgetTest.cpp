/*
 * Checks widgets, panels and canvas pictures by building small object trees in code and comparing
 * the numbers they report with ones worked out by hand. The geometry runs from a widget's pivot
 * and size to its corners, then to bounds in another transform's space, and on to the move that
 * brings content back into a panel's region. Rules with many cases are tables walked by one loop,
 * where SCOPED_TRACE names the row that failed. No frame is run in between, so results must be
 * right as soon as the setters return.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "toolkit/Canvas.h"
#include "toolkit/Panel.h"
#include "toolkit/Pivot.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"
#include "toolkit/Widget.h"

namespace {

using engine::Object;
using toolkit::Bounds;
using toolkit::Panel;
using toolkit::Pivot;
using toolkit::Widget;

class WidgetTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this runtime is new each time and already
    // exists when the test body creates its first object.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// The pivot is the local origin, and its offset is the share of the size that lies left of and
// below it. For Top, (0.5, 1) on 100 x 50 puts the bottom left corner at (-50, -50) and the top
// right one at (50, 0).
TEST_F(WidgetTest, PivotsTable) {
    struct Case {
        int number;
        Pivot pivot;
        glm::vec2 offset;
        // Local corners of a 100 x 50 widget: bottom left and top right.
        glm::vec3 bottomLeft, topRight;
    };
    const std::vector<Case> cases = {
        {0, Pivot::TopLeft, {0, 1}, {0, -50, 0}, {100, 0, 0}},
        {1, Pivot::Top, {0.5f, 1}, {-50, -50, 0}, {50, 0, 0}},
        {2, Pivot::TopRight, {1, 1}, {-100, -50, 0}, {0, 0, 0}},
        {3, Pivot::Left, {0, 0.5f}, {0, -25, 0}, {100, 25, 0}},
        {4, Pivot::Center, {0.5f, 0.5f}, {-50, -25, 0}, {50, 25, 0}},
        {5, Pivot::Right, {1, 0.5f}, {-100, -25, 0}, {0, 25, 0}},
        {6, Pivot::BottomLeft, {0, 0}, {0, 0, 0}, {100, 50, 0}},
        {7, Pivot::Bottom, {0.5f, 0}, {-50, 0, 0}, {50, 50, 0}},
        {8, Pivot::BottomRight, {1, 0}, {-100, 0, 0}, {0, 50, 0}},
    };
    Widget& w = Object::create("w").addBehaviour<Widget>();
    w.setDimensions(100, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // An assertion that stops the test, since the remaining checks of a row mean nothing if
        // its number and pivot disagree.
        ASSERT_EQ(toolkit::pivotFromNumber(c.number), c.pivot);
        EXPECT_EQ(toolkit::pivotOffset(c.pivot), c.offset);
        EXPECT_EQ(toolkit::nearestPivot(c.offset), c.pivot);
        w.setPivot(c.pivot);
        // Corners run from the bottom left (0) over the top left (1) to the top right (2), so
        // corner 1 must share its x with corner 0 and its y with corner 2.
        const toolkit::Corners corners = w.localCorners();
        EXPECT_EQ(corners[0], c.bottomLeft);
        EXPECT_EQ(corners[2], c.topRight);
        EXPECT_EQ(corners[1], glm::vec3(c.bottomLeft.x, c.topRight.y, 0));
    }
    // Valid numbers are 0 to 8; the first one past each end gives no pivot instead of being
    // clamped to a neighbour.
    EXPECT_EQ(toolkit::pivotFromNumber(9), std::nullopt);
    EXPECT_EQ(toolkit::pivotFromNumber(-1), std::nullopt);
    // An offset between the table's values goes to the closest one: 0.9 is nearest to 1 on x, and
    // 0.2 is nearer to 0 than to 0.5 on y.
    EXPECT_EQ(toolkit::nearestPivot({0.9f, 0.2f}), Pivot::BottomRight);
}

TEST_F(WidgetTest, SizesAreWholePixelsOfAtLeastTwo) {
    Widget& w = Object::create("w").addBehaviour<Widget>();
    const auto changes = w.changeCount();
    // Zero and negative sizes are raised to 2 on each axis, and the change is still counted.
    w.setDimensions(0, -5);
    EXPECT_EQ(w.size(), glm::ivec2(2, 2));
    EXPECT_GT(w.changeCount(), changes);
    // The position loses its fractions by going to a whole pixel, not by cutting digits off: -3.6
    // becomes -4, where a cut would give -3.
    w.transform().setLocalPosition({10.4f, -3.6f, 2});
    w.makePixelPerfect();
    EXPECT_EQ(w.transform().localPosition(), glm::vec3(10, -4, 2));
}

// Bounds are the union of the widget corners below the content object, expressed in the space of
// the relativeTo object.
TEST_F(WidgetTest, BoundsOfTheWidgetsUnderATransform) {
    // root (no widget) holds a at (0,0) 100x40 centred, b at (200,0) 20x20 bottom left,
    // and c inactive at (-300, 0) 10x10; the scale of `scaled` doubles what lies below it.
    Object& root = Object::create("root");
    Object& a = Object::create("a", &root);
    a.addBehaviour<Widget>().setDimensions(100, 40);
    Object& b = Object::create("b", &root);
    b.transform().setLocalPosition({200, 0, 0});
    auto& wb = b.addBehaviour<Widget>();
    wb.setDimensions(20, 20);
    wb.setPivot(Pivot::BottomLeft);
    Object& c = Object::create("c", &root);
    c.transform().setLocalPosition({-300, 0, 0});
    c.addBehaviour<Widget>().setDimensions(10, 10);
    c.setActive(false);

    struct Case {
        const char* what;
        const Object* relativeTo;
        const Object* content;
        bool inactive;
        Bounds expected;
    };
    // Seen from here a point p is at (p - (50, 10)) / 2. The corners of a, (-50, -20) and (50,
    // 20), therefore become (-50, -15) and (0, 5).
    Object& other = Object::create("other");
    other.transform().setLocalPosition({50, 10, 0});
    other.transform().setLocalScale({2, 2, 1});
    // With the inactive c the left edge moves from -50 to -305, which is -300 less half of its
    // width of 10. Content without a widget gives the default Bounds.
    const std::vector<Case> cases = {
        {"active widgets", &root, &root, false, Bounds({-50, -20, 0}, {220, 20, 0})},
        {"inactive ones too", &root, &root, true, Bounds({-305, -20, 0}, {220, 20, 0})},
        {"one widget", &root, &b, false, Bounds({200, 0, 0}, {220, 20, 0})},
        {"relative to another transform", &other, &a, false, Bounds({-50, -15, 0}, {0, 5, 0})},
        {"no widget at all", &other, &other, false, Bounds()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const Bounds got =
            Widget::relativeBounds(k.relativeTo->transform(), k.content->transform(), k.inactive);
        EXPECT_EQ(got.min, k.expected.min);
        EXPECT_EQ(got.max, k.expected.max);
    }
    // A disabled widget counts only with the inactive ones.
    wb.setEnabled(false);
    // The short form measures the root's own tree and leaves inactive widgets out. With b gone the
    // right edge falls from 220 back to 50, the edge of a.
    EXPECT_EQ(Widget::relativeBounds(root.transform()).max, glm::vec3(50, 20, 0));
}

TEST_F(WidgetTest, AlphaAsDrawnTakesThePanels) {
    Object& top = Object::create("top");
    Panel& panel = top.addBehaviour<Panel>();
    panel.setAlpha(0.5f);
    Object& child = Object::create("child", &top);
    Widget& w = child.addBehaviour<Widget>();
    w.setAlpha(0.5f);
    // The widget's 0.5 times the panel's 0.5. Its own alpha setting is not what gets drawn.
    EXPECT_FLOAT_EQ(w.finalAlpha(), 0.25f);
    EXPECT_EQ(w.panel(), &panel);
    // A panel on the widget's own object counts as well, not just one on a parent. This widget's
    // alpha is left as created, so the panel's 0.5 is the whole result.
    Widget& same = top.addBehaviour<Widget>();
    EXPECT_FLOAT_EQ(same.finalAlpha(), 0.5f);
}

TEST_F(WidgetTest, SpritesAndTexturesTakeThePictureSize) {
    auto atlas = std::make_shared<engine::Atlas>(
        "common", 256, 256,
        std::vector<engine::AtlasSprite>{{"frame", 0, 0, 64, 32}, {"dot", 64, 0, 8, 8}});
    auto& s = Object::create("s").addBehaviour<toolkit::Sprite>();
    s.setAtlas(atlas);
    s.setSpriteName("frame");
    s.makePixelPerfect();
    EXPECT_EQ(s.size(), glm::ivec2(64, 32));
    // An unknown sprite name makes the sprite invalid, and makePixelPerfect then leaves the last
    // size alone instead of falling back to the minimum.
    s.setSpriteName("missing");
    EXPECT_FALSE(s.isValid());
    s.makePixelPerfect();
    EXPECT_EQ(s.size(), glm::ivec2(64, 32));
    s.setType(toolkit::Sprite::Type::Filled);
    // The fill amount is held within 0 to 1: 1.5 is stored as 1 and -1 as 0.
    s.setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(s.fillAmount(), 1.0f);
    s.setFillAmount(-1);
    EXPECT_FLOAT_EQ(s.fillAmount(), 0.0f);

    auto& t = Object::create("t").addBehaviour<toolkit::TextureWidget>();
    t.setMainTexture(std::make_shared<engine::Texture>("bg", 400, 200));
    t.makePixelPerfect();
    EXPECT_EQ(t.size(), glm::ivec2(400, 200));
    // With the aspect fixed, setting the width also sets the height from the picture's ratio: 100
    // * 200 / 400 = 50.
    t.setFixAspect(true);
    t.setWidth(100);
    EXPECT_EQ(t.size(), glm::ivec2(100, 50));
}

// The result is the move to add to the content, worked out for each axis on its own. Content that
// fits is pushed fully inside: a left edge at -20 gives +20. Content larger than the area must
// cover it instead, so an edge hanging outside is fine and only an uncovered side asks for a move:
// a left edge at 10 gives -10.
TEST_F(WidgetTest, ConstrainRectTable) {
    struct Case {
        const char* what;
        glm::vec2 minRect, maxRect;
        glm::vec2 expected;
    };
    // The area runs from (0, 0) to (100, 50).
    const std::vector<Case> cases = {
        {"inside", {10, 10}, {50, 40}, {0, 0}},
        {"out at the left and bottom", {-20, -5}, {30, 20}, {20, 5}},
        {"out at the right and top", {80, 40}, {130, 60}, {-30, -10}},
        {"exactly the area", {0, 0}, {100, 50}, {0, 0}},
        {"wider, covering the area", {-50, 0}, {150, 50}, {0, 0}},
        {"wider, leaving the left uncovered", {10, 0}, {210, 50}, {-10, 0}},
        {"wider, leaving the right uncovered", {-150, 0}, {50, 50}, {50, 0}},
        {"taller and off to the top", {0, 20}, {100, 120}, {0, -20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Panel::constrainRect(c.minRect, c.maxRect, {0, 0}, {100, 50}), c.expected);
    }
}

TEST_F(WidgetTest, PanelRegionsAndConstrainOffset) {
    Object& o = Object::create("list");
    Panel& p = o.addBehaviour<Panel>();
    p.setClipping(Panel::Clipping::SoftClip);
    // A region is the centre x and y, then the full width and height. The clip offset moves the
    // centre, while the range handed to a draw call carries half sizes: 100 and 50 here.
    p.setBaseClipRegion({0, 0, 200, 100});
    p.clipSoftness = {4, 0};
    int moves = 0;
    // The lambda holds the counter by reference, so it must not be called after this test body has
    // returned.
    p.onClipMove.add(engine::Delegate<void(Panel&)>::fromCallable([&](Panel&) { ++moves; }));
    p.setClipOffset({10, -5});
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(p.finalClipRegion(), glm::vec4(10, -5, 200, 100));
    EXPECT_EQ(p.drawCallClipRange(), glm::vec4(10, -5, 100, 50));
    EXPECT_EQ(p.viewSize(), glm::vec2(200, 100));
    // The region runs from (-90, -55) to (110, 45), less the softness of 4 on x.
    EXPECT_EQ(p.calculateConstrainOffset({-100, -20}, {0, 20}), glm::vec3(14, 0, 0));
    // Both far edges are over: 120 must come back to 110 - 4 = 106 on x, and 50 to 45 on y, where
    // the softness is 0.
    EXPECT_EQ(p.calculateConstrainOffset({50, 0}, {120, 50}), glm::vec3(-14, -5, 0));
    // A region that only constrains keeps its softness out of it.
    p.setClipping(Panel::Clipping::ConstrainButDontClip);
    // Same content as the first call, but measured against the full edge at -90, hence 10 instead
    // of 14.
    EXPECT_EQ(p.calculateConstrainOffset({-100, -20}, {0, 20}), glm::vec3(10, 0, 0));
    EXPECT_TRUE(p.isVisible({500, 0, 0}));  // it does not clip
    p.setClipping(Panel::Clipping::SoftClip);
    EXPECT_TRUE(p.isVisible({100, 40, 0}));
    EXPECT_FALSE(p.isVisible({120, 0, 0}));
    // The nearest panel.
    Object& inner = Object::create("inner", &o);
    Object& leaf = Object::create("leaf", &inner);
    // The search climbs from the leaf through its parents. Adding a panel to the object in between
    // must change the answer at once, so a panel found earlier may not be kept.
    EXPECT_EQ(Panel::find(leaf), &p);
    Panel& q = inner.addBehaviour<Panel>();
    EXPECT_EQ(Panel::find(leaf), &q);
    EXPECT_EQ(q.parentPanel(), &p);
    EXPECT_EQ(Panel::find(Object::create("alone")), nullptr);
}

}  // namespace

namespace {

// Screen rectangles are x, y, width and height with y counted from the bottom. Where both anchors
// meet, sizeDelta is the size itself; where they are apart, it is added to the span between them.
// So the strip is 1000 + 0 wide and its child half of that.
TEST_F(WidgetTest, CanvasPicturesUnderAScreenPoint) {
    engine::Screen::shared().setResolution(1000, 500);
    Object& canvasObject = Object::create("Canvas");
    auto& canvas = canvasObject.addBehaviour<toolkit::Canvas>();
    // A 200 x 100 picture at the centre of the screen, and a full-width strip at the bottom
    // drawn after it, holding a child picture of its left half.
    Object& model = Object::create("model", &canvasObject);
    auto& modelRect = model.addBehaviour<toolkit::RectTransform>();
    modelRect.sizeDelta = {200, 100};
    model.addBehaviour<toolkit::RawImage>();
    Object& strip = Object::create("strip", &canvasObject);
    auto& stripRect = strip.addBehaviour<toolkit::RectTransform>();
    stripRect.anchorMin = {0, 0};
    stripRect.anchorMax = {1, 0};
    stripRect.pivot = {0.5f, 0};
    stripRect.sizeDelta = {0, 50};
    strip.addBehaviour<toolkit::RawImage>();
    Object& half = Object::create("half", &strip);
    auto& halfRect = half.addBehaviour<toolkit::RectTransform>();
    halfRect.anchorMin = {0, 0};
    halfRect.anchorMax = {0.5f, 1};
    halfRect.sizeDelta = {0, 0};
    half.addBehaviour<toolkit::RawImage>().raycastTarget = true;

    EXPECT_EQ(modelRect.screenRect(), glm::vec4(400, 200, 200, 100));
    EXPECT_EQ(stripRect.screenRect(), glm::vec4(0, 0, 1000, 50));
    EXPECT_EQ(halfRect.screenRect(), glm::vec4(0, 0, 500, 50));
    EXPECT_EQ(canvas.raycast({500, 250}), std::vector<Object*>{&model});
    // Hits come with the front picture first: the child is drawn over its parent, so it leads the
    // list.
    EXPECT_EQ(canvas.raycast({100, 20}), (std::vector<Object*>{&half, &strip}));
    EXPECT_EQ(canvas.raycast({900, 20}), std::vector<Object*>{&strip});
    EXPECT_TRUE(canvas.raycast({500, 400}).empty());
    // Pictures that are no targets, disabled or inactive are not found.
    half.getBehaviour<toolkit::RawImage>()->raycastTarget = false;
    strip.getBehaviour<toolkit::RawImage>()->setEnabled(false);
    EXPECT_TRUE(canvas.raycast({100, 20}).empty());
    model.setActive(false);
    EXPECT_TRUE(canvas.raycast({500, 250}).empty());
}

}  // namespace
