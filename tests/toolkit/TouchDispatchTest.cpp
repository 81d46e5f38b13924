#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "toolkit/Panel.h"
#include "toolkit/UICamera.h"

namespace {

using toolkit::UICamera;
using Strings = std::vector<std::string>;

class TouchDispatchTest : public toolkit::testing::UiFixture {};

// A (100 x 100, depth 1) at the centre and B (100 x 100, depth 2) overlapping its right half:
// A spans x -50..50, B 0..100. UI points are screen points less (640, 360).
TEST_F(TouchDispatchTest, SequencesTable) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void()> input;
        Strings events;
    };
    engine::Object& a = button("A", 0, 0, 100, 100, 1);
    engine::Object& b = button("B", 50, 0, 100, 100, 2);
    auto down = [&](float x, float y, int id = 0) { UICamera::pointerDown(id, screen(x, y)); };
    auto move = [&](float x, float y, int id = 0) { UICamera::pointerMove(id, screen(x, y)); };
    auto up = [&](float x, float y, int id = 0) { UICamera::pointerUp(id, screen(x, y)); };
    const std::vector<Case> cases = {
        {"tap",
         {},
         [&] {
             down(-30, 0);
             up(-30, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click"}},
        {"a small move stays a tap",
         {},
         [&] {
             down(-30, 0);
             move(-10, 10);
             up(-10, 10);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click"}},
        {"drag past the threshold and back",
         {},
         [&] {
             down(-30, 0);
             move(-30, 45);
             move(-30, 0);
             up(-30, 0);
         },
         {"A:select(1)", "A:press(1)", "A:dragstart", "A:dragover(A)", "A:drag(0,45)",
          "A:drag(0,-45)", "A:dragout(A)", "A:dragend", "A:press(0)", "A:click"}},
        {"release outside",
         {},
         [&] {
             down(-30, 0);
             move(-300, 0);
             up(-300, 0);
         },
         {"A:select(1)", "A:press(1)", "A:dragstart", "A:dragover(A)", "A:dragout(A)",
          "A:drag(-270,0)", "A:dragend", "A:press(0)"}},
        {"drag onto another widget and drop",
         {},
         [&] {
             down(-30, 0);
             move(80, 0);
             up(80, 0);
         },
         {"A:select(1)", "A:press(1)", "A:dragstart", "A:dragover(A)", "A:dragout(A)",
          "B:dragover(A)", "A:drag(110,0)", "B:dragout(A)", "A:dragend", "A:press(0)",
          "B:drop(A)"}},
        {"the deeper of two overlapping widgets",
         {},
         [&] {
             down(25, 0);
             up(25, 0);
         },
         {"B:select(1)", "B:press(1)", "B:press(0)", "B:click"}},
        {"depths changed",
         [&] { a.getBehaviour<toolkit::Widget>()->setDepth(3); },
         [&] {
             down(25, 0);
             up(25, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click"}},
        {"a disabled collider",
         [&] { b.getBehaviour<engine::BoxCollider>()->setEnabled(false); },
         [&] {
             down(25, 0);
             up(25, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click"}},
        {"a layer outside the mask",
         [&] {
             b.setLayer(5);
             camera->eventReceiverMask = ~(1 << 5);
         },
         [&] {
             down(25, 0);
             up(25, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click"}},
        {"an inactive object",
         [&] { b.setActive(false); },
         [&] {
             down(25, 0);
             up(25, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click"}},
        {"outside every widget",
         {},
         [&] {
             down(400, 0);
             up(400, 0);
         },
         {}},
        {"a second tap on something else moves the selection",
         {},
         [&] {
             down(-30, 0);
             up(-30, 0);
             down(80, 0);
             up(80, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click", "A:select(0)", "B:select(1)",
          "B:press(1)", "B:press(0)", "B:click"}},
        {"double click",
         {},
         [&] {
             down(-30, 0);
             up(-30, 0);
             rt.step(0.2);
             down(-30, 0);
             up(-30, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click", "A:press(1)", "A:press(0)",
          "A:click", "A:doubleclick"}},
        {"two clicks too far apart",
         {},
         [&] {
             down(-30, 0);
             up(-30, 0);
             rt.step(0.4);
             down(-30, 0);
             up(-30, 0);
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click", "A:press(1)", "A:press(0)",
          "A:click"}},
        {"two fingers",
         {},
         [&] {
             down(-30, 0, 0);
             down(80, 0, 1);
             up(-30, 0, 0);
             up(80, 0, 1);
         },
         {"A:select(1)", "A:press(1)", "A:select(0)", "B:select(1)", "B:press(1)", "A:press(0)",
          "A:click", "B:press(0)", "B:click"}},
        {"mouse hover, press and wheel",
         {},
         [&] {
             UICamera::mouseMove(screen(-30, 0));
             UICamera::mouseMove(screen(80, 0));
             UICamera::scroll(2);
             UICamera::pointerDown(-1, screen(80, 0));
             UICamera::pointerUp(-1, screen(80, 0));
             UICamera::mouseMove(screen(400, 0));
         },
         {"A:hover(1)", "A:hover(0)", "B:hover(1)", "B:scroll(2)", "B:select(1)", "B:press(1)",
          "B:press(0)", "B:click", "B:hover(0)"}},
        {"keys and submit go to the selection",
         {},
         [&] {
             down(-30, 0);
             up(-30, 0);
             UICamera::key(engine::KeyCode::Space);
             UICamera::submit();
         },
         {"A:select(1)", "A:press(1)", "A:press(0)", "A:click", "A:key", "A:submit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        a.getBehaviour<toolkit::Widget>()->setDepth(1);
        b.getBehaviour<engine::BoxCollider>()->setEnabled(true);
        b.setLayer(0);
        b.setActive(true);
        camera->eventReceiverMask = -1;
        UICamera::setSelectedObject(nullptr);
        UICamera::mouseMove(screen(1000, 1000));
        rt.step(1.0);
        if (c.setUp) c.setUp();
        events.clear();
        c.input();
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TouchDispatchTest, TheCurrentTouchRecord) {
    engine::Object& a = button("A", 0, 0, 100, 100, 1);
    UICamera::pointerDown(3, screen(-30, 0));
    const UICamera::Touch* t = UICamera::currentTouch();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->id, 3);
    EXPECT_EQ(t->pressed.get(), &a);
    UICamera::pointerMove(3, screen(-30, 50));
    UICamera::pointerMove(3, screen(-20, 60));
    t = UICamera::currentTouch();
    EXPECT_EQ(t->pos, screen(-20, 60));
    EXPECT_EQ(t->delta, glm::vec2(10, 10));
    EXPECT_EQ(t->totalDelta, glm::vec2(10, 60));
    EXPECT_TRUE(t->dragStarted);
    EXPECT_EQ(UICamera::touchCount(), 1);
    EXPECT_EQ(UICamera::dragCount(), 1);
    EXPECT_TRUE(UICamera::isPressed(&a));
    UICamera::pointerUp(3, screen(-20, 60));
    // The lifted finger's record stays readable until the next input.
    t = UICamera::currentTouch();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->id, 3);
    EXPECT_EQ(t->totalDelta, glm::vec2(10, 60));
    EXPECT_FALSE(t->pressStarted);
    EXPECT_EQ(UICamera::touchCount(), 0);
    EXPECT_FALSE(UICamera::isPressed(&a));
}

TEST_F(TouchDispatchTest, ClicksBasedOnDeltaEndPastTheClickThreshold) {
    engine::Object& a = button("A", 0, 0, 300, 100, 1);
    // A scroll view asks for clicks only when the finger stayed near its press.
    struct Switcher : engine::Cloneable<Switcher>, toolkit::EventReceiver {
        void handleDrag(glm::vec2) override {
            const_cast<UICamera::Touch*>(UICamera::currentTouch())->clickNotification =
                UICamera::ClickNotification::BasedOnDelta;
        }
    };
    a.addBehaviour<Switcher>();
    UICamera::pointerDown(0, screen(-100, 0));
    UICamera::pointerMove(0, screen(-50, 0));
    UICamera::pointerMove(0, screen(0, 0));
    UICamera::pointerUp(0, screen(0, 0));
    EXPECT_EQ(std::count(events.begin(), events.end(), "A:click"), 0);
}

TEST_F(TouchDispatchTest, HitTestsFollowPanelClippingAndTheView) {
    // A soft-clipped panel 100 wide at the centre; its child widget reaches beyond it.
    engine::Object& list = engine::Object::create("list", &root);
    auto& panel = list.addBehaviour<toolkit::Panel>();
    panel.setClipping(toolkit::Panel::Clipping::SoftClip);
    panel.setBaseClipRegion({0, 0, 100, 100});
    engine::Object& item = button("item", 0, 0, 300, 50, 1, &list);
    UICamera::Hit hit;
    EXPECT_TRUE(UICamera::hitTest(screen(40, 0), hit));
    EXPECT_EQ(hit.object, &item);
    EXPECT_EQ(UICamera::lastHit(), &item);
    EXPECT_NEAR(UICamera::lastWorldPosition().x, 40 / 360.0f, 1e-5);
    EXPECT_FALSE(UICamera::hitTest(screen(120, 0), hit));  // clipped away
    EXPECT_TRUE(UICamera::isOverUI(screen(0, 0)));
    EXPECT_EQ(UICamera::lastTouchPosition(), screen(0, 0));
    // Screen and world points of the camera, and the view's corners with safe-area offsets.
    EXPECT_NEAR(camera->worldToScreen(camera->screenToWorld({100, 200})).x, 100, 1e-3);
    const toolkit::Corners corners = camera->worldCorners({40, 30, 0, 0});
    EXPECT_NEAR(camera->worldToScreen(corners[0]).x, 40, 1e-3);
    EXPECT_NEAR(camera->worldToScreen(corners[2]).x, 1250, 1e-3);
    EXPECT_NEAR(camera->worldToScreen(corners[2]).y, 720, 1e-3);
    // Without a camera nothing is hit.
    camera->setEnabled(false);
    EXPECT_FALSE(UICamera::hitTest(screen(0, 0), hit));
}

TEST_F(TouchDispatchTest, ADestroyedReceiverDuringDispatchIsSkipped) {
    engine::Object& a = button("A", 0, 0, 100, 100, 1);
    struct Killer : engine::Cloneable<Killer>, toolkit::EventReceiver {
        void handlePress(bool) override { engine::Object::destroy(&object()); }
    };
    // The killer comes before the recorder in a fresh object.
    engine::Object& k = engine::Object::create("K", &root);
    k.addBehaviour<toolkit::Widget>().setDepth(5);
    k.addBehaviour<engine::BoxCollider>().size = {100, 100, 0};
    k.addBehaviour<Killer>();
    k.addBehaviour<toolkit::testing::EventRecorder>(&events);
    UICamera::pointerDown(0, screen(0, 0));
    UICamera::pointerUp(0, screen(0, 0));
    EXPECT_EQ(events, (Strings{"K:select(1)"}));
    (void)a;
}

}  // namespace

namespace {

TEST_F(TouchDispatchTest, TheFramesInputReachesTheWidgets) {
    button("A", 0, 0, 100, 100, 1);
    button("B", 300, 0, 100, 100, 1);
    using engine::Input;
    // A finger taps A; a finger drags from A to B; the mouse hovers B and turns the wheel.
    Input::touchDown(0, screen(0, 0));
    rt.step(0.1);
    Input::touchUp(0);
    rt.step(0.1);
    EXPECT_EQ(events, (Strings{"A:select(1)", "A:press(1)", "A:press(0)", "A:click"}));

    events.clear();
    Input::touchDown(1, screen(0, 0));
    rt.step(0.1);
    Input::touchMove(1, screen(300, 0));
    rt.step(0.1);
    Input::touchUp(1);
    rt.step(0.1);
    EXPECT_EQ(events, (Strings{"A:press(1)", "A:dragstart", "A:dragover(A)", "A:dragout(A)",
                               "B:dragover(A)", "A:drag(300,0)", "B:dragout(A)", "A:dragend",
                               "A:press(0)", "B:drop(A)"}));

    events.clear();
    Input::setMousePosition(screen(300, 0));
    rt.step(0.1);
    Input::scrollMouse({0, -1});
    rt.step(0.1);
    Input::setMouseButton(0, true);
    rt.step(0.1);
    Input::setMouseButton(0, false);
    rt.step(0.1);
    EXPECT_EQ(events, (Strings{"B:hover(1)", "B:scroll(-1)", "A:select(0)", "B:select(1)",
                               "B:press(1)", "B:press(0)", "B:click"}));
    // The tooltip of the hovered widget after its delay.
    events.clear();
    rt.step(1.0);
    EXPECT_EQ(events, Strings{"B:tooltip(1)"});
}

}  // namespace

namespace {

// The camera that reads the frame's input is the first of the list by depth: the deepest,
// the earliest enabled among equals, skipping disabled ones.
TEST_F(TouchDispatchTest, TheDeepestCameraIsTheFirstOfTheList) {
    struct Case {
        const char* name;
        std::vector<float> depths;  // of cameras enabled after the fixture's (depth 0)
        int disabled;               // index of one of them disabled again, or -1
        int expected;               // the deepest: -1 for the fixture's, else the index
    };
    const std::vector<Case> cases = {
        {"the fixture's alone", {}, -1, -1},
        {"an equal one enabled later", {0.0f}, -1, -1},
        {"a deeper one", {1.0f}, -1, 0},
        {"equal deepest ones", {-1.0f, 2.0f, 2.0f}, -1, 1},
        {"the deepest disabled", {2.0f, 1.0f, 1.0f}, 0, 1},
        {"a shallower one", {-3.0f}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Object*> made;
        std::vector<UICamera*> cams;
        for (float depth : c.depths) {
            engine::Object& o = engine::Object::create("Extra camera", &root);
            UICamera& cam = o.addBehaviour<UICamera>();
            cam.camera().depth = depth;
            made.push_back(&o);
            cams.push_back(&cam);
        }
        if (c.disabled >= 0) cams[static_cast<std::size_t>(c.disabled)]->setEnabled(false);
        UICamera* expected = c.expected < 0 ? camera : cams[static_cast<std::size_t>(c.expected)];
        ASSERT_FALSE(UICamera::cameras().empty());
        EXPECT_EQ(UICamera::cameras().front(), expected);
        EXPECT_EQ(UICamera::deepest(), expected);
        for (engine::Object* o : made) o->setActive(false);
        EXPECT_EQ(UICamera::deepest(), camera);
        for (engine::Object* o : made) engine::Object::destroy(o);
    }
}

}  // namespace
