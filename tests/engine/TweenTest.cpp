/*
 * Checks animation curves and the tweens that play values over time with the runtime's frames.
 * Most tests start a tween whose setter stores each value, advance the manual clock by fixed
 * amounts and compare the stored values with worked ones. The number of values matters as much as
 * their size, since it shows in which frame a tween started, ended or was stopped. Later tests
 * cover tweens tied to an object, a setter that throws, and sequences with their callbacks and
 * loops.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Object;
using engine::Tweens;

TEST(AnimationCurve, HermiteSegmentsThroughTheLootJumpKeys) {
    // The dropped-loot jump: one height up, two at the middle, down to the ground.
    const engine::AnimationCurve curve{
        {0.0f, 1.0f, 2.93f, 2.93f}, {0.5f, 2.0f, 0.1431f, 0.1431f}, {1.0f, 0.0f, -5.5f, -5.5f}};
    // Tangents are slopes per unit of time and are scaled by the segment's length. At 0.25,
    // halfway through a segment 0.5 long, the value is 1.5 + 0.125 * 0.5 * (2.93 - 0.1431) =
    // 1.674181. Times outside the keys hold the nearest end key's value.
    const struct {
        float time, value;
    } samples[] = {{-1.0f, 1.0f}, {0.0f, 1.0f},      {0.1f, 1.289230f},  {0.25f, 1.674181f},
                   {0.5f, 2.0f},  {0.6f, 1.889158f}, {0.75f, 1.352694f}, {0.9f, 0.562290f},
                   {1.0f, 0.0f},  {3.0f, 0.0f}};
    for (const auto& s : samples)
        EXPECT_NEAR(curve.evaluate(s.time), s.value, 1e-5f) << "at " << s.time;
}

TEST(AnimationCurve, KeysStaySortedAndAKeyAtTheSameTimeReplaces) {
    engine::AnimationCurve curve;
    EXPECT_EQ(curve.evaluate(0.3f), 0.0f) << "no keys";
    curve.addKey({1.0f, 4.0f});
    EXPECT_EQ(curve.evaluate(0.3f), 4.0f) << "one key holds its value everywhere";
    // Added after the key at 1.0 but sorted before it.
    curve.addKey({0.0f, 0.0f, 4.0f, 4.0f});
    // Same time as the first key, so it takes that key's place, tangents included. With a zero
    // tangent left at this end, the check at 0.25 below would see 1.1875 and not 1.
    curve.addKey({1.0f, 4.0f, 4.0f, 4.0f});
    ASSERT_EQ(curve.length(), 2u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    // Matching tangents on a straight line give the line itself.
    EXPECT_NEAR(curve.evaluate(0.25f), 1.0f, 1e-6f);
    EXPECT_EQ(curve.endTime(), 1.0f);
}

class TweenTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::vector<float> values;
    int completions = 0;

    std::function<void(float)> record() {
        // The setter keeps a pointer to the fixture, so it may be used only while the test is
        // alive.
        return [this](float v) { values.push_back(v); };
    }
    // The default of 0.25 s is exact in binary, so four frames add up to exactly one second and
    // ends fall on the expected frame.
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) rt.step(dt);
    }
};

void expectValues(const std::vector<float>& got, const std::vector<float>& want) {
    // In a helper ASSERT_EQ leaves just this function. That is enough to keep the loop from
    // reading past the shorter list, while the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
}

TEST_F(TweenTest, PlaysWithTheFrameAndCompletesOnceAtTheEndValue) {
    auto t = Tweens::to(0.0f, 10.0f, 1.0f, record());
    t->setEase(Ease::Linear).onComplete([this] { ++completions; });
    EXPECT_TRUE(values.empty()) << "nothing before the first animation step";
    // Two frames more than the tween needs, to show that neither the setter nor the action runs
    // again after the end.
    frames(6);
    expectValues(values, {2.5f, 5.0f, 7.5f, 10.0f});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->isActive());
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(Tweens::current().activeCount(), 0u);
    t->setEase(Ease::InQuad).kill(true);  // a dropped tween's handle is still safe
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TheDefaultCurveIsOutQuadratic) {
    auto t = Tweens::to(0.0f, 10.0f, 1.0f, record());
    // The tween reports that no ease was chosen and still plays a curve, so the default is not
    // what ease() returns.
    EXPECT_EQ(t->ease(), Ease::Unset);
    frames(4);
    // Out quadratic is 1 - (1 - t)^2: at t = 0.25 that is 0.4375, times 10.
    expectValues(values, {4.375f, 7.5f, 9.375f, 10.0f});
}

TEST_F(TweenTest, ZeroDurationCompletesInTheFirstStepWithTheEndValue) {
    auto t = Tweens::to(3.0f, 8.0f, 0.0f, record());
    t->onComplete([this] { ++completions; });
    frames(2);
    // The start value 3 is never shown, and the second frame adds nothing.
    expectValues(values, {8.0f});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheStartValue) {
    auto t = Tweens::to(0.0f, 1.0f, 0.5f, record());
    t->setEase(Ease::Linear).setDelay(0.5f);
    frames(1);
    EXPECT_TRUE(values.empty());
    frames(3);
    // The delay ends exactly with the second frame, which shows the start value; the next two
    // frames each play half of the 0.5 s.
    expectValues(values, {0.0f, 0.5f, 1.0f});
    EXPECT_FALSE(t->isActive());
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // With half-second frames each loop ends on a frame. A restarting loop shows the start value
    // there (5, 0), not the end value, while a yoyo shows the turning point. Two yoyo loops
    // therefore finish at 0.
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> want;
    } cases[] = {
        {2, LoopType::Restart, {5, 0, 5, 10}},
        // forward, backward, forward
        {3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {2, LoopType::Yoyo, {5, 10, 5, 0}},
    };
    for (const Case& c : cases) {
        values.clear();
        completions = 0;
        auto t = Tweens::to(0.0f, 10.0f, 1.0f, record());
        t->setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([this] { ++completions; });
        // Five seconds, longer than the longest case of three loops, so each case has finished
        // before it is checked.
        frames(10, 0.5);
        expectValues(values, c.want);
        EXPECT_EQ(completions, 1) << c.loops;
        EXPECT_EQ(t->completedLoops(), c.loops);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    auto t = Tweens::to(0.0f, 1.0f, 0.5f, record());
    t->setLoops(-1, LoopType::Yoyo).onComplete([this] { ++completions; });
    frames(40);
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(completions, 0);
    // 40 frames of 0.25 s are 10 s, which is twenty loops of 0.5 s.
    EXPECT_EQ(t->completedLoops(), 20);
    EXPECT_TRUE(std::isinf(t->totalDuration()));
}

TEST_F(TweenTest, OneCompletionActionAndKilling) {
    int first = 0;
    auto t = Tweens::to(0.0f, 10.0f, 1.0f, record());
    t->onComplete([&] { ++first; });
    t->onComplete([this] { ++completions; });
    frames(1);
    t->kill();
    frames(4);
    EXPECT_EQ(values.size(), 1u) << "a killed tween shows nothing more";
    EXPECT_EQ(first + completions, 0) << "killing without completing runs no action";

    auto u = Tweens::to(0.0f, 10.0f, 1.0f, record());
    u->onComplete([&] { ++first; }).onComplete([this] { ++completions; });
    // No frame has run for this tween, so the end value and the action must come from the call
    // itself.
    u->kill(true);
    EXPECT_FLOAT_EQ(values.back(), 10.0f) << "completing jumps to the end value";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(first, 0) << "the later action replaced the first";
}

TEST_F(TweenTest, TargetsFindAndStopTheirTweens) {
    int tableA = 0, tableB = 0;
    // A tween without a setter is allowed; these serve only to be found and stopped.
    auto a1 = Tweens::to(0.0f, 1.0f, 1.0f, nullptr);
    auto a2 = Tweens::to(0.0f, 1.0f, 1.0f, nullptr);
    auto b = Tweens::to(0.0f, 1.0f, 1.0f, nullptr);
    auto untagged = Tweens::to(0.0f, 1.0f, 1.0f, nullptr);
    // Tags are compared by address here, so the values of the two ints play no part.
    a1->setTarget(&tableA);
    a2->setTarget(&tableA).onComplete([this] { ++completions; });
    b->setTarget(&tableB);
    EXPECT_EQ(Tweens::current().tweensOf(&tableA).size(), 2u);
    EXPECT_FALSE(Tweens::current().isTweening(engine::TweenTarget{}))
        << "an untagged tween is found by nothing";
    // The result counts the tweens stopped. Both are completed, but a2 alone has an action.
    EXPECT_EQ(Tweens::current().kill(&tableA, true), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(b->isActive());
    EXPECT_TRUE(untagged->isActive());
    EXPECT_EQ(Tweens::current().kill(std::string("none")), 0);
    frames(1);
    EXPECT_EQ(Tweens::current().activeCount(), 2u);
}

TEST_F(TweenTest, MoveToStartsWhereTheObjectIsAndStopsWithIt) {
    Object& o = Object::create("loot");
    o.transform().setPosition({1, 0, 0});
    auto t = Tweens::moveTo(o, {1, 0, 4}, 1.0f);
    t->setEase(Ease::Linear);
    o.transform().setPosition({0, 0, 0});  // moved again before the tween started
    frames(2);
    EXPECT_NEAR(o.transform().position().z, 2.0f, 1e-6f);
    // Halfway from (0, 0, 0) to (1, 0, 4). Had the start been taken when the tween was made, x
    // would have stayed at 1.
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-6f) << "from where it was at the start";
    EXPECT_EQ(Tweens::current().tweensOf(engine::Ref<Object>(o)).size(), 1u)
        << "an object's tween is tagged with the object";

    t->onComplete([this] { ++completions; });
    Object::destroy(&o);
    frames(1);
    EXPECT_FALSE(t->isActive());
    // Losing the object ends the tween without running its completion action.
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AKeyCurveInPlaceOfTheEase) {
    // The loot jump: from the position towards one height up, along the curve, over 0.5 s.
    Object& o = Object::create("loot");
    o.transform().setPosition({0, 0, 0});
    auto t = Tweens::moveTo(o, {0, 1.5f, 0}, 0.5f);
    t->setEase(engine::AnimationCurve{
        {0.0f, 1.0f, 2.93f, 2.93f}, {0.5f, 2.0f, 0.1431f, 0.1431f}, {1.0f, 0.0f, -5.5f, -5.5f}});
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        rt.step(0.125);
        heights.push_back(o.transform().position().y);
    }
    // The curve's value multiplies the way from start to target, so it can go past the target: 2
    // gives 3.0. The last key is 0, so the object finishes at its start height and not at the 1.5
    // passed to moveTo.
    expectValues(heights, {1.5f * 1.674181f, 3.0f, 1.5f * 1.352694f, 0.0f});
}

TEST_F(TweenTest, AFailingUpdateStopsOnlyThatTween) {
    engine::LogCapture log;
    auto bad = Tweens::to(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("boom"); });
    auto good = Tweens::to(0.0f, 1.0f, 1.0f, record());
    frames(2);
    EXPECT_FALSE(bad->isActive());
    EXPECT_TRUE(good->isActive());
    EXPECT_EQ(values.size(), 2u);
    // One error from two frames: the failing setter was not called a second time. The other tween
    // received both of its values.
    EXPECT_EQ(log.count("boom", engine::LogLevel::Error), 1u);
}

TEST_F(TweenTest, ATweenMadeDuringAStepPlaysFromTheNext) {
    auto t = Tweens::to(0.0f, 1.0f, 0.25f, nullptr);
    engine::TweenPtr later;
    // Runs inside the animation step, because a tween of 0.25 s completes in the first frame. The
    // new one must wait for the next frame to show a value.
    t->onComplete([&] { later = Tweens::to(0.0f, 1.0f, 1.0f, record()); });
    frames(1);
    ASSERT_TRUE(later);
    EXPECT_TRUE(values.empty());
    frames(1);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(TweenTest, FlyBySequence) {
    // Glide in by the distance, rest, glide on by the distance; callbacks at fixed times.
    const float inTime = 0.5f, delayTime = 1.0f, distance = 2.0f;
    Object& item = Object::create("item");
    item.transform().setLocalPosition({10, 0, 0});
    std::vector<std::string> calls;
    auto seq = Tweens::sequence();
    // The pieces follow each other: 0 to 0.5 s gliding, 0.5 to 1.5 s resting and 1.5 to 2.0 s
    // gliding again. The second move is relative to where the first one ended.
    seq->append(Tweens::moveLocalBy(item, {distance, 0, 0}, inTime))
        .appendInterval(delayTime)
        .append(Tweens::moveLocalBy(item, {distance, 0, 0}, inTime));
    // Callbacks are placed at times counted from the start of the sequence and do not lengthen it
    // here, as the last one falls on its end.
    seq->insertCallback(0, [&] { calls.push_back("fade in"); })
        .insertCallback(delayTime + inTime, [&] { calls.push_back("fade out"); })
        .insertCallback(delayTime + 2 * inTime,
                        [&] { calls.push_back("done at " + std::to_string(rt.time().time())); });
    seq->onComplete([this] { ++completions; });
    EXPECT_EQ(seq->duration(), 2.0f);
    EXPECT_EQ(Tweens::current().activeCount(), 1u) << "the children play inside the sequence";

    rt.step(0.25);
    EXPECT_EQ(calls, std::vector<std::string>{"fade in"});
    rt.step(0.25);
    EXPECT_NEAR(item.transform().localPosition().x, 12.0f, 1e-5f);
    // Brings the sequence to 1.25 s, inside the rest.
    rt.step(0.75);
    EXPECT_NEAR(item.transform().localPosition().x, 12.0f, 1e-5f) << "resting";
    for (int i = 0; i < 3; ++i) rt.step(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"fade in", "fade out", "done at 2.000000"}));
    EXPECT_NEAR(item.transform().localPosition().x, 14.0f, 1e-5f)
        << "two distances to the right of the start";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq->isActive());
}

TEST_F(TweenTest, SequenceLoopsRestartItsChildrenFromTheirFirstStart) {
    Object& o = Object::create("o");
    auto seq = Tweens::sequence();
    seq->append(Tweens::moveLocalBy(o, {1, 0, 0}, 1.0f))
        .append(Tweens::moveLocalBy(o, {1, 0, 0}, 1.0f));
    seq->setLoops(2);
    std::vector<float> xs;
    for (int i = 0; i < 9; ++i) {
        rt.step(0.5);
        xs.push_back(o.transform().localPosition().x);
    }
    // The children ease out by default.
    const float h = 0.75f;  // out quadratic at half way
    // The fourth frame reaches 2.0 s, where the second loop begins and the object is back at 0.
    // The moves keep their first starting points, so the second loop ends at 2 and not at 4.
    expectValues(xs, {h, 1, 1 + h, 0, h, 1, 1 + h, 2, 2});
}

TEST(TweenSequence, RefusesWhatItCannotPlay) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto seq = Tweens::sequence();
    auto endless = Tweens::to(0.0f, 1.0f, 1.0f, nullptr);
    // An endless tween has no end, so a sequence could not place anything after it.
    endless->setLoops(-1);
    EXPECT_THROW(seq->append(endless), std::logic_error);
    EXPECT_THROW(seq->append(seq), std::logic_error);
    auto t = Tweens::to(0.0f, 1.0f, 1.0f, nullptr);
    seq->append(t);
    // The refusal comes from the tween's state and not from the sequence asked, which is new and
    // empty.
    EXPECT_THROW(Tweens::sequence()->append(t), std::logic_error) << "already in a sequence";
}

}  // namespace
