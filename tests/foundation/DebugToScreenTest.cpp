#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClockRuntime.h"
#include "control/IControlPanel.h"
#include "engine/Gui.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "fx/ICameraCtrl.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace {

using foundation::DebugToScreen;
using foundation::LogMsg;
using Kind = engine::Gui::Kind;
using engine::LogType;

// Records only the three picture switches, in call order and with their value. The other overrides
// do nothing, so a call to one of them leaves no trace in the list.
struct FakeCamera : fx::ICameraCtrl {
    std::vector<std::string> calls;
    void angle(float) override {}
    void horAngle(float) override {}
    float cam_hor_angle() const override { return 0; }
    float cam_far_plane() const override { return 0; }
    void setClip(float, bool) override {}
    void setReflectCull(int) override {}
    void SetShake(bool) override {}
    void setHDR(bool on) override { calls.push_back(std::string("HDR:") + (on ? "on" : "off")); }
    void setPostFX(bool on) override { calls.push_back(std::string("FX:") + (on ? "on" : "off")); }
    void setAntiAliasing(bool on) override {
        calls.push_back(std::string("AA:") + (on ? "on" : "off"));
    }
};

// Remembers the last pan value, so IsEnablePan answers with what the overlay set before. The
// record holds both arguments: setEnablePan(false, true) becomes "nopan+rotate".
struct FakePanel : control::IControlPanel {
    bool pan = true;
    std::vector<std::string> calls;
    bool IsEnablePan() const override { return pan; }
    void setEnablePan(bool value, bool rotate) override {
        pan = value;
        calls.push_back(std::string(value ? "pan" : "nopan") + (rotate ? "+rotate" : ""));
    }
};

// Owns the fakes and hands out pointers to its own members, which stay valid only as long as the
// factory lives. Clearing hasPanel makes it answer like a scene without a control panel.
struct FakeFactory : ui::AbstractControlFactory {
    FakeCamera camera;
    FakePanel panel;
    bool hasPanel = true;
    control::IControlPanel* GetControlPanel() override { return hasPanel ? &panel : nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &camera; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
};

// Writes each method call as one line, module.function followed by every string argument in
// parentheses. Arguments of other types are skipped, and events are not recorded.
struct RecordingScripts : script::CSHelperImplement {
    std::vector<std::string> calls;
    void BrocastEvent2Lua(const std::string&, const script::ScriptArgs*) override {}
    std::optional<script::ScriptArgs> CallMethod(const std::string& module,
                                                 const std::string& function,
                                                 const script::ScriptArgs& args) override {
        std::string line = module + "." + function;
        for (const auto& a : args)
            if (auto* s = std::get_if<std::string>(&a)) line += "(" + *s + ")";
        calls.push_back(line);
        return script::ScriptArgs{};
    }
};

class DebugToScreenTest : public foundation::testing::ClockRuntime {
protected:
    // One frame of dt seconds of real and frame time.
    void frame(double dt = 0.025) {
        // Both clocks move by the same amount, so rates measured in real time agree with the
        // number of frames run.
        clock()->advance(dt);
        step(dt);
    }
    DebugToScreen& overlay() {
        // An overlay that Init or Log already made is kept, along with its logs and settings. Only
        // a missing one is created.
        if (!engine::Object::find("DebugToScreen")) DebugToScreen::Init();
        auto* o = engine::Object::find("DebugToScreen")->getBehaviour<DebugToScreen>();
        // Without this flag the overlay draws nothing at all, and every caption lookup would fail.
        o->showDebugBtn = true;
        return *o;
    }
    // Clicks a caption, runs the frame that takes the click and the one that shows it.
    void press(const std::string& caption) {
        // A fatal assertion in a helper leaves only the helper: the test goes on, but the click is
        // not sent for a caption that isn't on screen.
        ASSERT_TRUE(gui().hasButton(caption)) << caption;
        gui().click(caption);
        frame();
        frame();
    }
    engine::Gui& gui() { return engine::Gui::current(); }
    std::vector<std::string> labels() { return gui().texts(Kind::Label); }
};

TEST_F(DebugToScreenTest, FontSizeFollowsTheScreenWidth) {
    // The sizes keep the ratio of 44 to a width of 1920: 1280 * 44 / 1920 is 29.3, giving 29, and
    // 960 gives exactly 22. The height stays at 720 throughout, so h8 is the same in each pass.
    for (auto [width, size] : {std::pair{1920, 44}, std::pair{1280, 29}, std::pair{960, 22}}) {
        engine::Screen::shared().setResolution(width, 720);
        // The overlay of the previous width has to go, so that overlay() builds a new one under
        // the new resolution.
        engine::Object::destroyImmediate(engine::Object::find("DebugToScreen"));
        DebugToScreen& o = overlay();
        frame();
        EXPECT_EQ(o.fontSize, size) << width;
        EXPECT_FLOAT_EQ(o.w1, 0.07f * width);
        EXPECT_FLOAT_EQ(o.h8, 0.08f * 720);
    }
}

// The box shows the rate of the last interval with one decimal and the server lag in whole
// milliseconds, rounded.
TEST_F(DebugToScreenTest, FrameRateAndLagBox) {
    // The hook answers in seconds: 0.0456 s is 45.6 ms, which the box rounds to 46.
    DebugToScreen::hooks().serverLag = [] { return 0.0456f; };
    DebugToScreen& o = overlay();
    for (int i = 0; i < 11; ++i) frame(0.025);
    // The first interval counts the first frame as well: 6 frames in 0.125 s, then 5.
    EXPECT_FLOAT_EQ(o._fpsNum, 40.0f);
    // The average is taken over the interval rates: 6 / 0.125 = 48 and 5 / 0.125 = 40, so (48 +
    // 40) / 2 = 44 after two ticks.
    EXPECT_FLOAT_EQ(o._fpsAvg, 44.0f);
    EXPECT_EQ(o._framesavtick, 2.0f);
    const auto boxes = gui().drawn();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().kind, Kind::Box);
    EXPECT_EQ(boxes.front().text, " FPS: 40.0 46ms");
    EXPECT_EQ(boxes.front().rect, (engine::GuiRect{220, 5, 130, 20}));
    EXPECT_FLOAT_EQ(DebugToScreen::getGameInfo().fps, 40.0f);
    EXPECT_FLOAT_EQ(DebugToScreen::getGameInfo().fpsAvg, 0.0f) << "only when asked";

    DebugToScreen::setUpdateGameInfo(true);
    // Five frames of 0.025 s fill one more interval of 0.125 s, after which the average is
    // published along with the rate.
    for (int i = 0; i < 5; ++i) frame(0.025);
    EXPECT_FLOAT_EQ(DebugToScreen::getGameInfo().fpsAvg, o._fpsAvg);
}

TEST_F(DebugToScreenTest, HiddenOverlayDrawsNothingAndClosedPanelShowsTheText) {
    // Init alone leaves the overlay hidden; the later overlay() call finds this same object and
    // switches it on.
    DebugToScreen::Init();
    frame();
    EXPECT_TRUE(gui().drawn().empty());

    overlay();
    DebugToScreen::ShowText("hello");
    frame();
    EXPECT_TRUE(gui().hasButton("Show"));
    // Rev belongs to the opened panel, so its absence shows that the panel is still closed.
    EXPECT_FALSE(gui().hasButton("Rev"));
    EXPECT_EQ(labels(), std::vector<std::string>{"hello"});
}

TEST_F(DebugToScreenTest, FrameRateCapCyclesThroughItsSteps) {
    // The cap buttons are tested with the time manager in place, so it is set up before the
    // overlay draws.
    foundation::TimeManager::initMgr();
    overlay();
    frame();
    press("Show");
    EXPECT_TRUE(gui().hasButton("Hide"));
    // The caption names the cap in force and a press moves to the next one, so each step can only
    // find its button if the step before it took effect. The last pair wraps from 60 back to 0.
    for (auto [from, to] :
         {std::pair{0, 5}, std::pair{5, 30}, std::pair{30, 60}, std::pair{60, 0}}) {
        press("FPS:" + std::to_string(from));
        EXPECT_EQ(time().targetFrameRate(), to);
        EXPECT_TRUE(gui().hasButton("FPS:" + std::to_string(to)));
    }
}

TEST_F(DebugToScreenTest, LogViewerFiltersReversesColoursAndClears) {
    EXPECT_EQ(engine::Object::find("DebugToScreen"), nullptr);
    // Logged before any overlay exists, so this call has to create the object as well as store the
    // message.
    DebugToScreen::Log({"boom", "at a", LogType::Error});
    engine::Object* object = engine::Object::find("DebugToScreen");
    ASSERT_NE(object, nullptr) << "the first message makes the overlay";
    DebugToScreen::Log({"careful", "", LogType::Warning});
    DebugToScreen::Log({"note", "", LogType::Log});
    DebugToScreen::Log({"crash", "at b", LogType::Exception});
    DebugToScreen::Log({"assert", "", LogType::Assert});
    EXPECT_EQ(engine::Object::find("DebugToScreen"), object) << "later ones only append";
    EXPECT_EQ(DebugToScreen::shared().logs.size(), 5u);

    overlay();
    frame();
    press("Show");
    // An entry reads type, message, newline, stack, newline. An empty stack still gets its
    // newline, hence the two in a row for "careful".
    EXPECT_EQ(labels(), (std::vector<std::string>{"◆Error:boom\nat a\n", "◆Warning:careful\n\n",
                                                  "◆Log:note\n\n", "◆Exception:crash\nat b\n",
                                                  "◆Assert:assert\n\n"}));
    std::vector<engine::GuiColor> colours;
    for (const auto& e : gui().drawn())
        if (e.kind == Kind::Label) colours.push_back(e.color);
    using C = engine::GuiColor;
    // Errors and exceptions are red and warnings yellow; an assert is white like a plain message.
    EXPECT_EQ(colours, (std::vector<C>{C::red(), C::yellow(), C::white(), C::red(), C::white()}));

    // The filter keeps errors and exceptions but drops the assert. The button then reads All,
    // which is the way back.
    press("Error");
    EXPECT_TRUE(gui().hasButton("All"));
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"◆Error:boom\nat a\n", "◆Exception:crash\nat b\n"}));
    EXPECT_EQ(DebugToScreen::shared().logs.size(), 5u) << "filtered ones stay";
    press("Rev");
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"◆Exception:crash\nat b\n", "◆Error:boom\nat a\n"}));
    press("All");
    EXPECT_EQ(labels().size(), 5u);
    // The reversed order outlives the filter: with all five entries back, the newest one is still
    // on top.
    EXPECT_EQ(labels().front(), "◆Assert:assert\n\n");
    press("Clear");
    EXPECT_TRUE(labels().empty());
}

TEST_F(DebugToScreenTest, TogglesReachCameraPanelClientAndScripts) {
    auto factory = std::make_shared<FakeFactory>();
    ui::AbstractControlFactory::setInstance(factory);
    auto scripts = std::make_shared<RecordingScripts>();
    script::CSHelper::Implement(scripts);
    bool clientLog = false;
    int cacheClears = 0, modelDumps = 0, effectDumps = 0;
    auto& hooks = DebugToScreen::hooks();
    // These lambdas refer to locals of this test, so they may only be called while its body runs.
    hooks.clientLogEnabled = [&] { return clientLog; };
    hooks.setClientLog = [&](bool v) { clientLog = v; };
    hooks.clearCache = [&] { ++cacheClears; };
    hooks.showModelObjects = [&] { ++modelDumps; };
    hooks.showEffectObjects = [&] { ++effectDumps; };

    overlay();
    frame();
    press("Show");
    press("开启HDR");
    // The caption flips with the state, so the off button exists only because the press before it
    // switched HDR on.
    press("关闭HDR");
    press("开启抗锯齿");
    press("开启Bloom");
    // The Bloom button arrives as setPostFX, recorded as "FX:on".
    EXPECT_EQ(factory->camera.calls,
              (std::vector<std::string>{"HDR:on", "HDR:off", "AA:on", "FX:on"}));
    EXPECT_TRUE(DebugToScreen::shared().isPost);
    EXPECT_TRUE(gui().hasButton("关闭Bloom"));

    press("+Spin");
    press("-Spin");
    // +Spin turns panning off and -Spin turns it on again; both pass true for rotate.
    EXPECT_EQ(factory->panel.calls, (std::vector<std::string>{"nopan+rotate", "pan+rotate"}));
    press("Msg:Off");
    EXPECT_TRUE(clientLog);
    EXPECT_TRUE(gui().hasButton("Msg:On"));
    press("Clear Cache");
    press("modelAlive");
    press("effecrAlive");
    press("atlasAlive");
    // Three of the four presses above end in these counters; atlasAlive adds to none of them.
    EXPECT_EQ(cacheClears + modelDumps + effectDumps, 3);

    gui().type("print(1)");
    frame();
    EXPECT_EQ(engine::Object::find("DebugToScreen")->getBehaviour<DebugToScreen>()->debugString,
              "print(1)");
    // The typed text travels as a string argument, so it shows up in parentheses. The three calls
    // after it record no string argument and so have none.
    press("run");
    press("viewbm");
    press("viewem");
    press("ShowBV");
    EXPECT_EQ(scripts->calls, (std::vector<std::string>{
                                  "DebugUtil.run(print(1))", "lua_monitor.BeginMonitorAllView",
                                  "lua_monitor.EndMonitorAllView", "DebugUtil.ShowBV"}));

    // The panel is asked for again while drawing, so a single frame without one is enough for both
    // spin buttons to vanish.
    factory->hasPanel = false;
    frame();
    EXPECT_FALSE(gui().hasButton("+Spin"));
    EXPECT_FALSE(gui().hasButton("-Spin"));
}

}  // namespace
