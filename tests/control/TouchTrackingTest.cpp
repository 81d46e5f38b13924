// The touch trackers of scene and interface objects: two fingers tracked and a third ignored,
// presses over a widget never tracked, a tracked finger over a widget still released, the
// mouse's tracker, the scripts' touch callback, the press-and-drag input of an object, and the
// four as template kinds.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control/ControlKinds.h"
#include "control/GyroControl.h"
#include "control/MultiTouch.h"
#include "control/TouchSpin.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "support/KindRoundTrip.h"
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

// A press on the object (its collider under the main camera's ray) starts a drag that follows
// the pointer until it lets go, wherever it moves; a press beside it starts nothing.
TEST_F(TouchTracking, APressOnTheObjectStartsADragThatFollowsUntilItLetsGo) {
    engine::Object& eye = engine::Object::create("eye");
    eye.setTag("MainCamera");
    eye.addBehaviour<engine::Camera>();
    eye.transform().setPosition({0, 0, -10});
    engine::Object& pad = engine::Object::create("pad");
    pad.addBehaviour<engine::BoxCollider>().size = glm::vec3(4, 4, 1);
    auto& spin = pad.addBehaviour<control::TouchSpin>();
    std::vector<std::string> heard;
    using Handler = foundation::Delegate<void(glm::vec2)>;
    spin.On_MouseDown.add(Handler::fromCallable(
        [&](glm::vec2 p) { heard.push_back(fmt::format("down {} {}", p.x, p.y)); }));
    spin.On_MouseDraw.add(Handler::fromCallable(
        [&](glm::vec2 p) { heard.push_back(fmt::format("draw {} {}", p.x, p.y)); }));

    struct Case {
        const char* what;
        std::function<void(glm::vec2)> down, move;
        std::function<void()> up;
    };
    const Case cases[] = {
        {"mouse",
         [](glm::vec2 p) {
             engine::Input::setMousePosition(p);
             engine::Input::setMouseButton(0, true);
         },
         [](glm::vec2 p) { engine::Input::setMousePosition(p); },
         [] { engine::Input::setMouseButton(0, false); }},
        {"finger", [](glm::vec2 p) { engine::Input::touchDown(3, p); },
         [](glm::vec2 p) { engine::Input::touchMove(3, p); }, [] { engine::Input::touchUp(3); }},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.down(screen(0, 0));
        frame();
        c.move(screen(500, 40));  // off the object: the drag goes on
        frame();
        c.up();
        frame();
        frame();
        EXPECT_EQ(heard, (std::vector<std::string>{"down 640 360", "draw 1140 400"})) << c.what;

        heard.clear();
        c.down(screen(-600, 300));
        frame();
        c.move(screen(0, 0));
        frame();
        c.up();
        frame();
        EXPECT_TRUE(heard.empty()) << c.what << ": a press beside the object";
    }
}

TEST_F(TouchTracking, TemplatesCarryTheFourWithTheirFields) {
    control::registerControlKinds(engine::ComponentRegistry::shared());
    const engine::TemplateNode node(
        "layer", true, 0,
        {engine::TemplateComponent{"MultiTouch", {{"onScale", "true"}}},
         engine::TemplateComponent{"TouchCheck", {}}, engine::TemplateComponent{"TouchSpin", {}},
         engine::TemplateComponent{"GyroControl",
                                   {{"enabled", "false"},
                                    {"currentType", "1"},
                                    {"step", "[2, 3]"},
                                    {"reverse", "[-1, 1]"},
                                    {"range", "0.05"},
                                    {"freezeY", "true"},
                                    {"limitXMin", "-4"},
                                    {"limitXMax", "4"},
                                    {"limitYMax", "2"}}}},
        {});
    engine::Object& built = engine::instantiateTemplate(node);
    ASSERT_NE(built.getBehaviour<MultiTouch>(), nullptr);
    EXPECT_TRUE(built.getBehaviour<MultiTouch>()->onScale);
    EXPECT_TRUE(built.getBehaviour<MultiTouch>()->mousePP.mouseMode);
    EXPECT_NE(built.getBehaviour<TouchCheck>(), nullptr);
    EXPECT_NE(built.getBehaviour<control::TouchSpin>(), nullptr);
    const auto* gyro = built.getBehaviour<control::GyroControl>();
    ASSERT_NE(gyro, nullptr);
    EXPECT_FALSE(gyro->enabled());
    EXPECT_EQ(gyro->currentType, 1);
    EXPECT_EQ(gyro->step, glm::vec2(2, 3));
    EXPECT_EQ(gyro->reverse, glm::vec2(-1, 1));
    EXPECT_FLOAT_EQ(gyro->range, 0.05f);
    EXPECT_FALSE(gyro->freezeX);
    EXPECT_TRUE(gyro->freezeY);
    EXPECT_FLOAT_EQ(gyro->limitXMin, -4);
    EXPECT_FLOAT_EQ(gyro->limitXMax, 4);
    EXPECT_FLOAT_EQ(gyro->limitYMin, 0) << "an absent field keeps its default";
    EXPECT_FLOAT_EQ(gyro->limitYMax, 2);

    // What the describer writes builds the same behaviour again.
    const engine::TemplateNode copy("copy", true, 0, {engine::describeComponent(*gyro)}, {});
    const auto* again = engine::instantiateTemplate(copy).getBehaviour<control::GyroControl>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->step, gyro->step);
    EXPECT_EQ(again->reverse, gyro->reverse);
    EXPECT_TRUE(again->freezeY);
    EXPECT_FLOAT_EQ(again->limitYMax, 2);
}

// Every declared field of the control kinds (the touch ones and the others) builds from a
// value other than its default and comes back from the description as it was read.
TEST_F(TouchTracking, EveryDeclaredFieldOfTheControlKindsComesBackAsItWasRead) {
    control::registerControlKinds(engine::ComponentRegistry::shared());
    const std::set<std::string> control = {"MultiTouch",   "TouchCheck", "TouchSpin",
                                           "GyroControl",  "JumpPoint",  "ControlPanel",
                                           "AnimationTool"};
    testsupport::checkDeclaredKindsRoundTrip(
        engine::ComponentRegistry::shared(),
        [&control](const std::string& type) { return control.contains(type); });
}

}  // namespace
