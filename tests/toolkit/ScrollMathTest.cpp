#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "toolkit/ScrollMath.h"

namespace {

namespace sm = toolkit::scrollmath;

// The definitions, step by step in double precision: what the closed forms must equal.
double referenceDampenTravel(double strength, int ms) {
    const double f = 1.0 - strength * 0.001;
    return (std::pow(f, ms) - 1.0) / std::log(f) * 0.06;
}
double referenceSpring(double value, double target, double strength, int ms) {
    const double step = std::min(1.0, strength * 0.001);
    for (int i = 0; i < ms; ++i) value += (target - value) * step;
    return value;
}

TEST(ScrollMathTest, FramesStepInWholeMillisecondsUpToOneSecond) {
    const std::vector<std::pair<float, int>> cases = {{0.0f, 0},   {0.0166f, 17}, {0.0164f, 16},
                                                      {0.5f, 500}, {1.0f, 1000},  {3.0f, 1000},
                                                      {-0.2f, 0}};
    for (const auto& [dt, ms] : cases) EXPECT_EQ(sm::stepMilliseconds(dt), ms) << dt;
}

TEST(ScrollMathTest, DampenIsTheFormula) {
    struct Case {
        float strength;
        float dt;
    };
    const std::vector<Case> cases = {{9, 0.016f}, {9, 0.1f}, {20, 0.033f}, {9, 2.0f}, {500, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength << " dt " << c.dt);
        const int ms = sm::stepMilliseconds(c.dt);
        glm::vec3 velocity(3.0f, -2.0f, 0.0f);
        const glm::vec3 offset = sm::dampen(velocity, c.strength, c.dt);
        const double kept = std::pow(1.0 - c.strength * 0.001, ms);
        const double travel = referenceDampenTravel(c.strength, ms);
        EXPECT_NEAR(offset.x, 3.0 * travel, 1e-4 * std::abs(3.0 * travel) + 1e-7);
        EXPECT_NEAR(offset.y, -2.0 * travel, 1e-4 * std::abs(2.0 * travel) + 1e-7);
        EXPECT_NEAR(velocity.x, 3.0 * kept, 1e-5);
        EXPECT_NEAR(velocity.y, -2.0 * kept, 1e-5);
    }
    // Without damping the velocity stays and carries ms × 0.06 of itself; at 1000 or more it
    // stops at once.
    glm::vec3 free(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(sm::dampen(free, 0.0f, 0.05f).x, 50 * 0.06, 1e-5);
    EXPECT_EQ(free, glm::vec3(1, 0, 0));
    glm::vec3 stopped(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(sm::dampen(stopped, 1000.0f, 0.05f), glm::vec3(0.0f));
    EXPECT_EQ(stopped, glm::vec3(0.0f));
}

TEST(ScrollMathTest, SpringIsTheMillisecondStepsInClosedForm) {
    struct Case {
        float strength;
        float dt;
    };
    const std::vector<Case> cases = {{8, 0.016f}, {10, 0.1f},   {13, 0.5f},   {20, 1.0f},
                                     {8, 5.0f},   {999, 0.02f}, {2500, 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength << " dt " << c.dt);
        const int ms = sm::stepMilliseconds(c.dt);
        EXPECT_NEAR(sm::springLerp(100.0f, -20.0f, c.strength, c.dt),
                    referenceSpring(100.0, -20.0, c.strength, ms), 1e-3);
        const glm::vec3 v =
            sm::springLerp(glm::vec3(0, 50, 1), glm::vec3(10, 0, 1), c.strength, c.dt);
        EXPECT_NEAR(v.x, referenceSpring(0, 10, c.strength, ms), 1e-4);
        EXPECT_NEAR(v.y, referenceSpring(50, 0, c.strength, ms), 1e-3);
        EXPECT_FLOAT_EQ(v.z, 1.0f);
    }
    // A frame of no length moves nothing; a strength of 1000 or more arrives in one step.
    EXPECT_FLOAT_EQ(sm::springLerp(5.0f, 9.0f, 8.0f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(sm::springLerp(5.0f, 9.0f, 4000.0f, 0.001f), 9.0f);
}

TEST(ScrollMathTest, DragsAddMomentum) {
    const glm::vec3 m = sm::addMomentum(glm::vec3(1, 0, 0), glm::vec3(0, 2, 0), 35.0f);
    // lerp(m, m + offset × 0.35, 0.67)
    EXPECT_NEAR(m.x, 1.0f, 1e-6);
    EXPECT_NEAR(m.y, 2 * 0.35 * 0.67, 1e-6);
}

TEST(ScrollMathTest, ConstrainRect) {
    struct Case {
        glm::vec2 lo, hi;
        glm::vec2 offset;
    };
    // Into the area -100..100 x -50..50.
    const std::vector<Case> cases = {
        {{-50, -20}, {50, 20}, {0, 0}},      // inside
        {{-150, -20}, {-50, 20}, {50, 0}},   // beyond the left edge
        {{-50, 40}, {50, 70}, {0, -20}},     // beyond the top
        {{-300, -20}, {-80, 20}, {180, 0}},  // wider than the area: covers it
        {{-200, -20}, {100, 20}, {0, 0}},    // wider and covering
    };
    for (const Case& c : cases) {
        const glm::vec2 o = sm::constrainRect(c.lo, c.hi, {-100, -50}, {100, 50});
        EXPECT_EQ(o, c.offset) << c.lo.x << "," << c.lo.y;
    }
}

TEST(ScrollMathTest, ScrollBarPositions) {
    struct Case {
        const char* what;
        float contentMin, contentMax, size, view;
        bool inverted;
        float value, barSize;
    };
    // Content 400 in a view of 100 (content min/max: how far it reaches beyond the view).
    const std::vector<Case> cases = {
        {"at the start", 0, 300, 400, 100, false, 0, 0.25f},
        {"at the end", 300, 0, 400, 100, false, 1, 0.25f},
        {"a third in", 100, 200, 400, 100, false, 1.0f / 3, 0.25f},
        {"inverted at the top", 0, 300, 400, 100, true, 1, 0.25f},
        {"inverted at the bottom", 300, 0, 400, 100, true, 0, 0.25f},
        // Content of 50 in the same view, 10 short of the low edge and 40 of the high.
        {"fitting content", -10, -40, 50, 100, false, 0.2f, 1 - (0.2f / 50 + 0.8f / 50)},
        {"fitting and flush", 0, 0, 50, 100, false, 1, 1},
    };
    for (const Case& c : cases) {
        const sm::BarPosition p =
            sm::scrollBarPosition(c.contentMin, c.contentMax, c.size, c.view, c.inverted);
        EXPECT_NEAR(p.value, c.value, 1e-6) << c.what;
        EXPECT_NEAR(p.size, c.barSize, 1e-6) << c.what;
    }
    // The half view: 301 rounds to an even 300, less a softness of 4.
    EXPECT_FLOAT_EQ(sm::scrollBarHalfView(301.4f, 4.0f), 146.0f);
    EXPECT_FLOAT_EQ(sm::scrollBarHalfView(300.0f, 0.0f), 150.0f);
}

TEST(ScrollMathTest, RoundingHalvesToEven) {
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {-2.5f, -2.0f}, {2.6f, 3.0f}, {-0.4f, -0.0f}};
    for (const auto& [in, out] : cases) EXPECT_EQ(sm::roundHalfEven(in), out) << in;
    EXPECT_EQ(sm::roundXY({1.5f, 2.5f, 0.25f}), glm::vec3(2, 2, 0.25f));
}

TEST(ScrollMathTest, RaysMeetPlanes) {
    const engine::Ray down({1, 2, -10}, {0, 0, 1});
    const auto hit = sm::rayOnPlane(down, {0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, glm::vec3(1, 2, 0));
    EXPECT_FALSE(sm::rayOnPlane(down, {0, 0, -20}, {0, 0, -1}));  // behind the ray
    EXPECT_FALSE(sm::rayOnPlane(engine::Ray({0, 0, 0}, {1, 0, 0}), {0, 0, 5}, {0, 0, 1}));
}

}  // namespace
