// The touch trackers of scene and interface objects: two fingers tracked and a third ignored,
// presses over a widget never tracked, a tracked finger over a widget still released, the
// mouse's tracker, and the scripts' touch callback.
#include <gtest/gtest.h>

#include "control/MultiTouch.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "toolkit/UiFixture.h"

namespace {

using control::MultiTouch;
using control::TouchCheck;

class TouchTracking : public toolkit::testing::UiFixture {
protected:
    TouchTracking() { engine::Input::reset(); }
    ~TouchTracking() override {
        engine::Input::reset();
        engine::Screen::shared().platform = platform;
    }
    // A tracker on a phone (touch mode) or a desktop, started by one frame.
    MultiTouch& tracker(bool phone) {
        engine::Screen::shared().platform =
            phone ? engine::RuntimePlatform::Android : engine::RuntimePlatform::LinuxPlayer;
        MultiTouch& t = engine::Object::create("touch").addBehaviour<MultiTouch>();
        frame();
        return t;
    }
    void frame() { rt.step(1.0f / 30); }

    const engine::RuntimePlatform platform = engine::Screen::shared().platform;
};

TEST_F(TouchTracking, TwoFingersAreTrackedAndAThirdIsIgnored) {
    MultiTouch& t = tracker(true);
    EXPECT_TRUE(t.touchMode);
    EXPECT_TRUE(t.mousePP.mouseMode);
    button("widget", 0, 0, 100, 100, 1);

    engine::Input::touchDown(1, screen(300, 0));
    engine::Input::touchDown(2, screen(-300, 0));
    engine::Input::touchDown(3, screen(300, 200));
    engine::Input::touchDown(4, screen(0, 0));
    frame();
    EXPECT_EQ(t.touchPP_I.id, 1);
    EXPECT_EQ(t.touchPP_II.id, 2);
    EXPECT_EQ(t.touchPP_I.enterPoint, glm::vec3(screen(300, 0), 0));

    // Finger 1 drags onto the widget: its position stops following, but it is released.
    engine::Input::touchMove(1, screen(320, 0));
    engine::Input::touchMove(2, screen(-250, 10));
    frame();
    EXPECT_EQ(t.touchPP_I.getMoveVect(), glm::vec3(20, 0, 0));
    EXPECT_EQ(t.touchPP_II.getMoveVect(), glm::vec3(50, 10, 0));
    engine::Input::touchMove(1, screen(10, 0));
    frame();
    EXPECT_EQ(t.touchPP_I.curPos, glm::vec3(screen(320, 0), 0)) << "over the widget";
    engine::Input::touchUp(1);
    frame();
    EXPECT_FALSE(t.touchPP_I.down);
    EXPECT_EQ(t.touchPP_I.id, -1);
    EXPECT_TRUE(t.touchPP_II.down);

    // A press over the widget is never tracked; with no finger left both trackers are free.
    engine::Input::touchDown(5, screen(0, 10));
    frame();
    EXPECT_FALSE(t.touchPP_I.down) << "finger 5 began over the widget";
    engine::Input::touchUp(2);
    engine::Input::touchUp(3);
    engine::Input::touchUp(4);
    engine::Input::touchUp(5);
    frame();
    frame();
    EXPECT_FALSE(t.touchPP_II.down);
    EXPECT_EQ(t.touchPP_II.id, -1);
}

TEST_F(TouchTracking, TheMouseTrackerFollowsButtonZeroOffTheWidgets) {
    MultiTouch& t = tracker(false);
    EXPECT_FALSE(t.touchMode);
    button("widget", 0, 0, 100, 100, 1);
    engine::Input::setMousePosition(screen(0, 0));
    engine::Input::setMouseButton(0, true);
    frame();
    EXPECT_FALSE(t.mousePP.down) << "pressed over the widget";
    engine::Input::setMouseButton(0, false);
    frame();

    engine::Input::setMousePosition(screen(300, 0));
    engine::Input::setMouseButton(0, true);
    frame();
    EXPECT_TRUE(t.mousePP.down);
    engine::Input::setMousePosition(screen(340, 30));
    frame();
    EXPECT_EQ(t.mousePP.getMoveVect(), glm::vec3(40, 30, 0));
    EXPECT_EQ(t.lastMousePos, glm::vec3(screen(340, 30), 0));
    engine::Input::setMouseButton(0, false);
    frame();
    EXPECT_FALSE(t.mousePP.down);
}

// On a phone the callback runs every frame a finger is down; on a desktop once per press of
// button 0. Without a callback nothing runs.
TEST_F(TouchTracking, TheTouchCheckCallsTheScriptsOnTouches) {
    struct Case {
        bool phone;
        int expected;
    };
    for (const Case c : {Case{true, 3}, Case{false, 1}}) {
        engine::Screen::shared().platform =
            c.phone ? engine::RuntimePlatform::Android : engine::RuntimePlatform::LinuxPlayer;
        TouchCheck& check = engine::Object::create("check").addBehaviour<TouchCheck>();
        frame();
        int calls = 0;
        check.SetClickCallBack([&] { ++calls; });
        if (c.phone)
            engine::Input::touchDown(1, screen(300, 0));
        else
            engine::Input::setMouseButton(0, true);
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(calls, c.expected) << (c.phone ? "phone" : "desktop");
        engine::Input::reset();
        engine::Object::destroy(&check.object());
        frame();
    }
}

}  // namespace
