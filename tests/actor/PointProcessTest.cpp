/*
 * Drives one pointer tracker through scripted presses, moves and releases and checks which calls
 * reach the control panel. A recording panel stands in for the real one and turns each call it
 * logs into a string, so a whole gesture compares as one ordered list. The fixture sets the global
 * stick boxes and binds the tracker to that panel before anything is played. One test runs a table
 * of gestures and looks at the calls and the freed tracker; the other reads the tracker's points,
 * vectors and timer in mid-gesture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/PointProcess.h"
#include "control/IControlPanel.h"
#include "engine/Runtime.h"

namespace {

using actor::PointProcess;

// Casting to int drops fractions and z is left out, so expected strings match exactly only because
// the stories use whole pixel positions.
std::string at(const glm::vec3& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// The panel as its trackers see it, writing down every call.
struct RecordingPanel : control::IControlPanel {
    std::vector<std::string> calls;
    bool scaling = false;
    void setEnablePan(bool, bool) override {}
    void clickScene(const glm::vec3& p) override { calls.push_back("clickScene " + at(p)); }
    // The tap limit the stories are timed against: one move of 0.05 stays under 0.2 and still
    // taps, while 0.15 + 0.1 = 0.25 passes it and does not.
    float getDargHoldTime() const override { return 0.2f; }
    bool IsScaling() const override { return scaling; }
    void moveStick(const glm::vec3& p, bool reset) override {
        calls.push_back("moveStick " + at(p) + (reset ? " reset" : ""));
    }
    void setScaling(bool s) override {
        calls.push_back(s ? "setScaling true" : "setScaling false");
    }
    void setStickEnter(const glm::vec3& p) override { calls.push_back("setStickEnter " + at(p)); }
};

// One pointer's story: presses, moves (with their frame time) and a release.
struct Step {
    enum Kind { Enter, Move, Release } kind;
    glm::vec3 pos;
    // Aggregate order matters: a release over the UI has to spell out a dt of 0 to reach onUI, as
    // in {Release, pos, 0, true}.
    float dt = 0;       // moves
    bool onUI = false;  // releases
};

class PointProcessTest : public ::testing::Test {
protected:
    // The boxes are reached by reference and outlive the fixture, so they are written again for
    // every test instead of relying on what an earlier one left.
    PointProcessTest() {
        // 1280 x 720: the stick box and the stick move box of the bottom-left corner.
        auto& boxes = control::controlPanelBoxes();
        boxes._stickLimitBox = {0, 0, 384, 360};
        boxes._stickMoveLimitBox = {0, 0, 640, 648};
        tracker.init(&panel);
        tracker.id = 3;
    }
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Enter:
                    tracker.onEnter(s.pos);
                    break;
                case Step::Move:
                    tracker.onMove({}, s.pos, s.dt);
                    break;
                case Step::Release:
                    tracker.onRelease(s.pos, s.onUI);
                    break;
            }
        }
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // Declared before the tracker, which keeps a pointer to it from init, so the panel is
    // destroyed after the tracker.
    RecordingPanel panel;
    PointProcess tracker;
};

// The larger box governs once the stick is held: x = 600 lies beyond the stick box's 384 but
// within the move box's 640 and still moves the stick, while 700 resets it. After that reset
// neither the move to 800 nor the release makes a call. Slides end with "setScaling false" whether
// or not they tapped; stick gestures never do.
TEST_F(PointProcessTest, PressesMovesAndReleases) {
    using S = Step;
    const struct {
        const char* story;
        std::vector<Step> steps;
        bool scaling;
        std::vector<std::string> calls;
    } cases[] = {
        {"a press in the stick box drives the stick until released",
         {{S::Enter, {100, 100, 0}}, {S::Move, {150, 120, 0}, 0.1f}, {S::Release, {150, 120, 0}}},
         false,
         {"setStickEnter 100,100", "moveStick 150,120", "moveStick 150,120 reset"}},
        {"the stick box's far edges are outside it",
         {{S::Enter, {384, 100, 0}}, {S::Release, {384, 100, 0}}},
         false,
         {"clickScene 384,100", "setScaling false"}},
        {"a short slide outside the stick box taps the scene where it went down",
         {{S::Enter, {900, 400, 0}}, {S::Move, {920, 410, 0}, 0.05f}, {S::Release, {920, 410, 0}}},
         false,
         {"clickScene 900,400", "setScaling false"}},
        {"a slide held past the drag hold time taps nothing",
         {{S::Enter, {900, 400, 0}},
          {S::Move, {905, 400, 0}, 0.15f},
          {S::Move, {910, 400, 0}, 0.1f},
          {S::Release, {910, 400, 0}}},
         false,
         {"setScaling false"}},
        {"a slide released over the UI taps nothing",
         {{S::Enter, {900, 400, 0}}, {S::Release, {900, 400, 0}, 0, true}},
         false,
         {"setScaling false"}},
        {"a slide during a pinch taps nothing",
         {{S::Enter, {900, 400, 0}}, {S::Release, {900, 400, 0}}},
         true,
         {"setScaling false"}},
        {"the stick dragged out of its move box resets once and is let go",
         {{S::Enter, {100, 100, 0}},
          {S::Move, {600, 100, 0}, 0.02f},
          {S::Move, {700, 100, 0}, 0.02f},
          {S::Move, {800, 100, 0}, 0.02f},
          {S::Release, {800, 100, 0}}},
         false,
         {"setStickEnter 100,100", "moveStick 600,100", "moveStick 700,100 reset"}},
        {"a stick press held long and released over the UI still resets the stick",
         {{S::Enter, {10, 10, 0}},
          {S::Move, {20, 20, 0}, 5.0f},
          {S::Release, {20, 20, 0}, 0, true}},
         false,
         {"setStickEnter 10,10", "moveStick 20,20", "moveStick 20,20 reset"}},
        {"moves and releases of a pointer never pressed only free it",
         {{S::Move, {10, 10, 0}, 0.1f}, {S::Release, {10, 10, 0}}},
         false,
         {}},
    };
    for (const auto& c : cases) {
        panel.calls.clear();
        panel.scaling = c.scaling;
        // A fresh tracker per story keeps state from leaking between them. The assignment also
        // discards the panel pointer and the id, so both are set again before playing.
        tracker = PointProcess();
        tracker.init(&panel);
        tracker.id = 3;
        play(c.steps);
        // Comparing whole lists also fails on an extra call or a changed order.
        EXPECT_EQ(panel.calls, c.calls) << c.story;
        // The id was set to 3 above, so -1 shows that the release freed the tracker, even in the
        // story without a press.
        EXPECT_EQ(tracker.id, -1) << c.story;
        EXPECT_FALSE(tracker.down) << c.story;
        EXPECT_EQ(tracker.holdTimer, 0.0f) << c.story;
    }
}

TEST_F(PointProcessTest, KeepsWhereThePointerWentAndHowItLastMoved) {
    tracker.onEnter({900, 400, 0});
    EXPECT_EQ(tracker.function, PointProcess::FUNC_SLIDE);
    EXPECT_TRUE(tracker.down);
    tracker.onMove({99, 99, 0}, {910, 405, 0}, 0.05f);  // the first argument is not used
    tracker.onMove({}, {930, 400, 0}, 0.05f);
    EXPECT_EQ(tracker.getEnterPoint(), glm::vec3(900, 400, 0));
    EXPECT_EQ(tracker.getlastPoint(), glm::vec3(910, 405, 0));
    EXPECT_EQ(tracker.getCurPoint(), glm::vec3(930, 400, 0));
    // Last step against whole path: 930 - 910 = 20 and 400 - 405 = -5 here, but 930 - 900 = 30 and
    // 400 - 400 = 0 from the press point.
    EXPECT_EQ(tracker.getVect(), glm::vec3(20, -5, 0));
    EXPECT_EQ(tracker.getTotalVect(), glm::vec3(30, 0, 0));
    EXPECT_FLOAT_EQ(tracker.holdTimer, 0.1f);

    // No release comes in between, so the press itself must clear the timer and the old path, and
    // choose the function anew: (50, 50) is inside the stick box, (900, 400) was not.
    tracker.onEnter({50, 50, 0});  // a new press starts afresh
    EXPECT_EQ(tracker.function, PointProcess::FUNC_STICK);
    EXPECT_EQ(tracker.holdTimer, 0.0f);
    EXPECT_EQ(tracker.getTotalVect(), glm::vec3(0));
}

}  // namespace
