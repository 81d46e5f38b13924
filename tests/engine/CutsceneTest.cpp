/*
 * Plays a small cutscene frame by frame and checks which line callbacks come, in what order, and
 * how often the finished notice is raised. The fixture builds one object tree with an actor item
 * and three lines; the lines write into a shared journal and a listener counts the finishes. The
 * tests call Play, Pause, Skip, Stop or setRunningTime, step quarter-second frames, and compare
 * journal, state and running time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Cutscene.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace {

using engine::Cutscene;
using engine::Object;

// A dialogue line that writes its calls into a journal.
class Line : public engine::Cloneable<Line, engine::CutsceneLineItem> {
public:
    // Not owned. It must be set before the cutscene plays, because both callbacks write through it
    // without a null check.
    std::vector<std::string>* journal = nullptr;

protected:
    void onItemFired() override { journal->push_back(object().name() + " fired"); }
    void onItemEnded() override { journal->push_back(object().name() + " ended"); }
};

class CutsceneTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the runtime exists before the objects below
    // are created.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::vector<std::string> journal;
    int finished = 0;
    // drama > cs > (actors > hero, lines > (l1, l2, l3))
    Object& drama = Object::create("drama");
    Object& csObject = Object::create("cs", &drama);
    Cutscene& cs = csObject.addBehaviour<Cutscene>();

    void SetUp() override {
        cs.duration = 3.0f;
        Object& actors = Object::create("actors", &csObject);
        Object::create("hero", &actors);
        auto& attach = actors.addBehaviour<engine::CutsceneActorItem>();
        // The path starts at the cutscene's object, not at the one carrying this item: the first
        // test resolves it to csObject's child "actors/hero".
        attach.handle = "actors/hero";
        Object& lines = Object::create("lines", &csObject);
        line(lines, "l1", 0.0f, 1.0f, 0.5f);
        line(lines, "l2", 1.0f, 1.0f, 0.4f);
        line(lines, "l3", 2.5f, 0.5f, 0.0f).setActive(false);  // inactive items play too
        cs.addFinishedListener([this](Cutscene&) { ++finished; });
    }
    Object& line(Object& parent, const char* name, float fire, float duration, float wait) {
        Object& o = Object::create(name, &parent);
        auto& l = o.addBehaviour<Line>();
        l.journal = &journal;
        l.fireTime = fire;
        l.duration = duration;
        l.waitTime = wait;
        return o;
    }
    // With the default step n frames cover n / 4 seconds, and 0.25 is exact in binary, so the
    // running time gathers no rounding error.
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
};

TEST_F(CutsceneTest, ItemsInHierarchyOrder) {
    const auto items = cs.items();
    // One actor item and three lines; the inactive l3 is counted too.
    ASSERT_EQ(items.size(), 4u);
    const auto actors = cs.itemsOf<engine::CutsceneActorItem>();
    ASSERT_EQ(actors.size(), 1u);
    cs.Play();
    EXPECT_EQ(actors[0]->handleObject(), csObject.findChild("actors/hero"));
    const auto lines = cs.itemsOf<engine::CutsceneLineItem>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->object().name(), "l1");
    EXPECT_EQ(lines[2]->object().name(), "l3");
}

TEST_F(CutsceneTest, PlayedToTheEndFinishesOnce) {
    EXPECT_EQ(cs.state(), Cutscene::State::Inactive);
    cs.Play();
    EXPECT_TRUE(cs.isPlaying());
    // Two frames reach 0.5 s, where l1 (0.0 .. 1.0, wait 0.5) has just entered its wait.
    frames(2);
    EXPECT_FLOAT_EQ(cs.runningTime(), 0.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"l1 fired"});
    EXPECT_TRUE(cs.itemsOf<engine::CutsceneLineItem>()[0]->waiting()) << "its last half second";
    cs.Pause();
    frames(4);
    EXPECT_FLOAT_EQ(cs.runningTime(), 0.5f) << "paused";
    EXPECT_EQ(cs.state(), Cutscene::State::Paused);
    cs.Play();
    // Play after a pause resumes: 0.5 s plus 10 frames of 0.25 s gives exactly the duration of 3.0
    // s.
    frames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"l1 fired", "l1 ended", "l2 fired", "l2 ended",
                                                 "l3 fired", "l3 ended"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(cs.isPlaying());
    EXPECT_FLOAT_EQ(cs.runningTime(), 3.0f);
    frames(4);
    EXPECT_EQ(finished, 1) << "once";
}

TEST_F(CutsceneTest, SkipFinishesOnceAndShowsNothingItJumpsOver) {
    cs.Play();
    frames(5);  // 1.25 s: l2 is running
    cs.Skip();
    EXPECT_EQ(journal, (std::vector<std::string>{"l1 fired", "l1 ended", "l2 fired", "l2 ended"}))
        << "the running line ends; l3 never shows";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cs.finishedCount(), 1);
    EXPECT_FALSE(cs.isPlaying());
    cs.Skip();
    frames(2);
    EXPECT_EQ(finished, 1) << "skipping a finished cutscene raises nothing";

    cs.Play();  // from the beginning again
    EXPECT_FLOAT_EQ(cs.runningTime(), 0.0f);
    frames(1);
    cs.Skip();
    EXPECT_EQ(finished, 2) << "once per play";
}

TEST_F(CutsceneTest, SettingTheRunningTimeSkipsALine) {
    cs.Play();
    frames(5);  // 1.25 s into l2 (1.0 .. 2.0, waits from 1.6)
    auto* l2 = cs.itemsOf<engine::CutsceneLineItem>()[1];
    EXPECT_FALSE(l2->waiting());
    // The dialogue skip of a running line: to its end less its wait, not before its start.
    cs.setRunningTime(std::max(l2->fireTime, l2->endTime() - l2->waitTime));
    EXPECT_TRUE(l2->waiting());
    cs.setRunningTime(l2->endTime());
    EXPECT_EQ(journal.back(), "l2 ended");
    // Jumping to the end raises no notice by itself; the next stepped frame notices that the
    // duration is reached.
    cs.setRunningTime(cs.duration);
    EXPECT_EQ(finished, 0) << "the step finishes it";
    frames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(CutsceneTest, StopEndsWithoutTheNoticeAndListenersGo) {
    // Adds 10 where the fixture's listener adds 1, so the value of finished tells which of the two
    // was called.
    const auto id = cs.addFinishedListener([this](Cutscene&) { finished += 10; });
    cs.Play();
    frames(1);
    cs.Stop();
    EXPECT_EQ(journal, (std::vector<std::string>{"l1 fired", "l1 ended"}));
    EXPECT_EQ(finished, 0);
    cs.removeFinishedListener(id);
    cs.Play();
    // Only the fixture's listener is left; had the removal failed, finished would be 11.
    cs.Skip();
    EXPECT_EQ(finished, 1);
}

}  // namespace
