// The scripts' tween facade: values per step, eases by number, loops, completion and the
// release of the script functions it holds, and script errors.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Easing.h"
#include "ui/TweenUtils.h"

namespace uitest {
namespace {

using ui::TweenUtils;

class TweenUtilsTest : public UiFixture {
protected:
    // A script function that records the first number of each call.
    script::LuaFunctionRef recorder(const std::string& name, std::vector<float>& out,
                                    bool fails = false) {
        return scripts->function(name, [&out, fails](const ScriptArgs& args) {
            if (!args.empty())
                if (const auto* d = std::get_if<double>(&args[0]))
                    out.push_back(static_cast<float>(*d));
            return !fails;
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(TweenUtilsTest, AFloatRisesLinearlyToItsEndAndReleasesItsFunction) {
    std::vector<float> values;
    auto tween = TweenUtils::TweenFloat(0, 10, 1, recorder("f", values));
    frames(40);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 10.0f);
    EXPECT_NEAR(values[14], 5.0f, 1e-3);  // half way at half time
    EXPECT_EQ(scripts->released, (std::vector<std::string>{"f"}));
    EXPECT_FALSE(tween->isActive());
}

TEST_F(TweenUtilsTest, TheEaseNumbersChooseTheCurves) {
    // Every number of the table, and one beyond it: the tween's curve.
    for (int n = 0; n <= 36; ++n) {
        auto tween = TweenUtils::TweenFloat(0, 1, 1, nullptr);
        TweenUtils::SetEase(tween, n);
        const engine::Ease expected = n <= 35 ? static_cast<engine::Ease>(n) : engine::Ease::Unset;
        EXPECT_EQ(tween->ease(), expected) << n;
    }
    // Out quadratic on the number tween: ahead of linear all the way.
    std::vector<float> values;
    auto eased = TweenUtils::TweenFloat(0, 10, 1, recorder("eased", values));
    TweenUtils::SetEase(eased, 6);
    frames(31);
    ASSERT_GE(values.size(), 15u);
    EXPECT_NEAR(values[14], engine::easeValue(engine::Ease::OutQuad, 0, 10, 0.5f), 1e-3);
    EXPECT_GT(values[14], 5.0f);
    // The vectors' default is the library's: out quadratic.
    auto vector = TweenUtils::TweenVector2({0, 0}, {1, 1}, 1, nullptr);
    EXPECT_EQ(vector->ease(), engine::Ease::Unset);
}

TEST_F(TweenUtilsTest, AZeroDurationCompletesAtOnceWithTheEndValue) {
    std::vector<float> values;
    TweenUtils::TweenFloat(3, 7, 0, recorder("f", values));
    frames(2);
    EXPECT_EQ(values, (std::vector<float>{7.0f}));
}

TEST_F(TweenUtilsTest, YoyoLoopsPlayForwardBackwardForward) {
    std::vector<float> values;
    auto tween = TweenUtils::TweenFloat(0, 1, 1, recorder("f", values));
    TweenUtils::SetLoops(tween, 3, true);
    frames(100);
    ASSERT_GE(values.size(), 89u);
    EXPECT_NEAR(values[14], 0.5f, 0.02f);  // first play, rising
    EXPECT_NEAR(values[44], 0.5f, 0.02f);  // second, falling
    EXPECT_GT(values[40], values[48]);
    EXPECT_LT(values[70], values[78]);  // third, rising again
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(TweenUtilsTest, ACompletionActionReplacesTheReleaseOfTheUpdateFunction) {
    std::vector<float> values, done;
    auto tween = TweenUtils::TweenFloat(0, 1, 0.5f, recorder("update", values));
    auto self = scripts->table("self");
    TweenUtils::OnComplete(tween, recorder("finish", done), self);
    TweenUtils::SetDelay(tween, 0.5f);
    frames(10);
    EXPECT_TRUE(values.empty());  // still waiting out its delay
    frames(30);
    EXPECT_EQ(scripts->log.back(), "finish(self)");
    EXPECT_EQ(scripts->released, (std::vector<std::string>{"finish", "self"}));
}

TEST_F(TweenUtilsTest, AFailingNumberOrPlaneUpdateIsReportedAndTheTweenGoesOn) {
    for (const bool plane : {false, true}) {
        SCOPED_TRACE(plane ? "TweenVector2" : "TweenFloat");
        scripts->log.clear();
        scripts->released.clear();
        std::vector<float> values;
        auto update = recorder("failing", values, /*fails=*/true);
        auto tween = plane ? TweenUtils::TweenVector2({0, 0}, {10, 10}, 0.5f, update)
                           : TweenUtils::TweenFloat(0, 10, 0.5f, update);
        frames(5);
        EXPECT_TRUE(tween->isActive());
        EXPECT_TRUE(scripts->released.empty());  // held until the tween completes
        frames(40);
        EXPECT_FALSE(tween->isActive());
        // Called at every step to the end, each call failing.
        EXPECT_GT(std::count_if(scripts->log.begin(), scripts->log.end(),
                                [](const std::string& e) { return e.rfind("failing(", 0) == 0; }),
                  5);
        if (!plane) {
            EXPECT_FLOAT_EQ(values.back(), 10.0f);
        }
        EXPECT_EQ(scripts->released, (std::vector<std::string>{"failing"}));
    }
    // A failing completion function is released and the tween ends as it would.
    scripts->released.clear();
    auto tween = TweenUtils::TweenFloat(0, 1, 0.1f, nullptr);
    TweenUtils::OnComplete(tween,
                           scripts->function("done", [](const ScriptArgs&) { return false; }));
    frames(20);
    EXPECT_FALSE(tween->isActive());
    EXPECT_EQ(scripts->released, (std::vector<std::string>{"done"}));
}

TEST_F(TweenUtilsTest, AFailingSpaceUpdateEndsItsTweenAndReleasesItsFunctions) {
    // A failing finish function is released all the same.
    engine::Object& object = engine::Object::create("marker");
    auto move = TweenUtils::TweenObjectVector3(
        {3, 0, 0}, 0.2f, &object,
        scripts->function("arrived", [](const ScriptArgs&) { return false; }));
    frames(10);
    EXPECT_FLOAT_EQ(object.transform().position().x, 3.0f);
    EXPECT_EQ(scripts->released.back(), "arrived");
    EXPECT_EQ(TweenUtils::TweenObjectVector3({1, 1, 1}, 1, nullptr, nullptr), nullptr);
}

TEST_F(TweenUtilsTest, ATargetTagFindsTheTween) {
    auto tween = TweenUtils::TweenFloat(0, 1, 1, nullptr);
    TweenUtils::SetTarget(tween, ScriptValue(7.0));
    EXPECT_TRUE(engine::Tweens::current().isTweening(engine::TweenTarget(std::int64_t{7})));
    TweenUtils::SetTarget(tween, ScriptValue(std::string("map")));
    EXPECT_EQ(engine::Tweens::current().kill(engine::TweenTarget(std::string("map"))), 1);
}

}  // namespace
}  // namespace uitest
