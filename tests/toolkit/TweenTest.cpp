#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "toolkit/Tween.h"
#include "toolkit/Widget.h"

namespace {

using engine::Object;
using toolkit::EventDelegate;
using toolkit::TweenAlpha;
using toolkit::Tweener;
using Style = toolkit::Tweener::Style;

class TweenTest : public ::testing::Test {
protected:
    // The alpha after each of `frames` frames of a quarter second.
    std::vector<float> run(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            rt.step(0.25);
            out.push_back(widget.alpha());
        }
        return out;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Object& object = Object::create("w");
    toolkit::Widget& widget = object.addBehaviour<toolkit::Widget>();
};

TEST_F(TweenTest, EveryStyleSampledOverFramesAndReversed) {
    struct Case {
        const char* what;
        Style style;
        bool reverse;
        std::vector<float> alphas;
        bool enabledAfter;
        int finished;
    };
    const std::vector<Case> cases = {
        {"once", Style::Once, false, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, false, 1},
        {"once reversed", Style::Once, true, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, false, 1},
        {"loop", Style::Loop, false, {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f}, true, 0},
        {"loop reversed", Style::Loop, true, {0.75f, 0.5f, 0.25f, 0.0f, 0.75f, 0.5f}, true, 0},
        {"ping-pong",
         Style::PingPong,
         false,
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f},
         true,
         0},
        {"ping-pong reversed",
         Style::PingPong,
         true,
         {0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f},
         true,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TweenAlpha& t = object.addBehaviour<TweenAlpha>();
        t.from = 0;
        t.to = 1;
        t.duration = 1;
        t.style = c.style;
        int finished = 0;
        EventDelegate::add(t.onFinished, EventDelegate([&] {
                               ++finished;
                               EXPECT_EQ(Tweener::current(), &t);
                           }));
        // Reset to the start of the direction, then play: the first frame already counts.
        if (c.reverse) t.playReverse();
        t.resetToBeginning();
        t.play(!c.reverse);
        EXPECT_FLOAT_EQ(widget.alpha(), c.reverse ? 1.0f : 0.0f);
        const std::vector<float> got = run(static_cast<int>(c.alphas.size()));
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.alphas[i], 1e-5) << "frame " << i + 1;
        EXPECT_EQ(t.enabled(), c.enabledAfter);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(Tweener::current(), nullptr);
        object.removeBehaviour(t);
    }
}

TEST_F(TweenTest, CurveDelayAndTimeScale) {
    TweenAlpha& t = object.addBehaviour<TweenAlpha>();
    t.from = 0;
    t.to = 1;
    t.duration = 1;
    t.setMethod(5);  // in quadratic
    t.delay = 0.5f;
    t.resetToBeginning();
    t.playForward();
    rt.time().setTimeScale(0.5f);  // the tween goes by real time
    const std::vector<float> got = run(3);
    EXPECT_FLOAT_EQ(got[0], 0.0f);  // waiting
    EXPECT_NEAR(got[1], 0.25f * 0.25f, 1e-6);
    EXPECT_NEAR(got[2], 0.5f * 0.5f, 1e-6);
    t.ignoreTimeScale = false;
    rt.step(0.5);  // a quarter second of game time
    EXPECT_NEAR(widget.alpha(), 0.75f * 0.75f, 1e-6);
    t.setMethod(99);  // no such curve: the default one
    EXPECT_EQ(t.method, engine::Ease::Unset);
}

TEST_F(TweenTest, BeginAddsOrRestartsTheTween) {
    object.transform().setLocalPosition({10, 0, 0});
    auto& t = toolkit::TweenPosition::begin(object, 1.0f, {20, 0, 0});
    EXPECT_EQ(object.getBehaviours<toolkit::TweenPosition>().size(), 1u);
    EXPECT_EQ(t.from, glm::vec3(10, 0, 0));
    EXPECT_EQ(t.to, glm::vec3(20, 0, 0));
    EXPECT_TRUE(t.enabled());
    rt.step(0.5);  // the first frame starts the tween
    rt.step(0.5);
    EXPECT_NEAR(object.transform().localPosition().x, 15, 1e-4);
    // Again: the same component, from where it is now, with an empty finished list.
    EventDelegate::add(t.onFinished, EventDelegate([] {}));
    t.style = Style::Loop;
    auto& again = toolkit::TweenPosition::begin(object, 2.0f, {0, 0, 0});
    EXPECT_EQ(&again, &t);
    EXPECT_EQ(again.style, Style::Once);
    EXPECT_TRUE(again.onFinished.empty());
    EXPECT_NEAR(again.from.x, 15, 1e-4);
    // No duration: the end at once.
    toolkit::TweenScale::begin(object, 0.0f, {2, 2, 2});
    EXPECT_EQ(object.transform().localScale(), glm::vec3(2));
    EXPECT_FALSE(object.getBehaviour<toolkit::TweenScale>()->enabled());
    // A tween of another group is left alone.
    auto& grouped = object.addBehaviour<toolkit::TweenAlpha>();
    grouped.tweenGroup = 1;
    auto& plain = toolkit::TweenAlpha::begin(object, 1.0f, 0.0f);
    EXPECT_NE(&plain, &grouped);
    // World-space positions, rotations and colours.
    Object& parent = Object::create("parent");
    parent.transform().setLocalPosition({100, 0, 0});
    Object& child = Object::create("child", &parent);
    toolkit::TweenPosition::begin(child, 0.0f, {150, 0, 0}, true);
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(50, 0, 0));
    toolkit::TweenRotation::begin(child, 0.0f, {0, 90, 0});
    EXPECT_NEAR(child.transform().localEulerAngles().y, 90, 1e-3);
    toolkit::TweenColor::begin(object, 0.0f, {1, 0, 0, 1});
    EXPECT_EQ(widget.color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(TweenTest, FinishedListDropsOneShotsAndReplays) {
    TweenAlpha& t = toolkit::TweenAlpha::begin(object, 0.5f, 0.0f);
    std::vector<std::string> log;
    EventDelegate::add(t.onFinished, EventDelegate([&] { log.push_back("always"); }));
    EventDelegate::add(t.onFinished, EventDelegate([&] { log.push_back("once"); }), true);
    rt.step(0.25);
    rt.step(0.25);
    rt.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"always", "once"}));
    ASSERT_EQ(t.onFinished.size(), 1u);
    // Played again from the start, only the lasting entry hears the end.
    log.clear();
    t.resetToBeginning();
    t.playForward();
    for (int i = 0; i < 4; ++i) rt.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"always"}));
}

}  // namespace
