/*
 * Compares the easing functions with a table of expected values, then checks the properties shared
 * by the whole set: start and end values, clamping of the input, and refusal of unknown numbers.
 * Each test turns a number into an Ease with easeFromNumber and evaluates it with evaluateEase;
 * the last one also covers easeValue, which maps a curve onto a range of values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/Easing.h"

namespace {

using engine::Ease;
using engine::evaluateEase;

// Curve values at fixed points, worked out independently from the closed forms of the curves.
struct EaseRow {
    // The number given to easeFromNumber; it must be one that is accepted, since the result is
    // dereferenced unchecked.
    int number;
    std::array<float, 5> values;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

constexpr std::array<float, 5> kSamplePoints{0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// Row 5, for example, is t squared: 0.1 gives 0.01 and 0.75 gives 0.5625. Results may leave 0..1,
// as in row 26 with -0.087698 at t = 0.5, and need not rise steadily: row 32 falls from 0.75 at t
// = 0.25 to 0.25 at t = 0.75.
const EaseRow kEaseTable[] = {
    {0, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {1, {0.100000f, 0.250000f, 0.500000f, 0.750000f, 0.900000f}},
    {2, {0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f}},
    {3, {0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f}},
    {4, {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}},
    {5, {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
    {6, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {7, {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
    {8, {0.001000f, 0.015625f, 0.125000f, 0.421875f, 0.729000f}},
    {9, {0.271000f, 0.578125f, 0.875000f, 0.984375f, 0.999000f}},
    {10, {0.004000f, 0.062500f, 0.500000f, 0.937500f, 0.996000f}},
    {11, {0.000100f, 0.003906f, 0.062500f, 0.316406f, 0.656100f}},
    {12, {0.343900f, 0.683594f, 0.937500f, 0.996094f, 0.999900f}},
    {13, {0.000800f, 0.031250f, 0.500000f, 0.968750f, 0.999200f}},
    {14, {0.000010f, 0.000977f, 0.031250f, 0.237305f, 0.590490f}},
    {15, {0.409510f, 0.762695f, 0.968750f, 0.999023f, 0.999990f}},
    {16, {0.000160f, 0.015625f, 0.500000f, 0.984375f, 0.999840f}},
    {17, {0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.500000f}},
    {18, {0.500000f, 0.823223f, 0.968750f, 0.994476f, 0.998047f}},
    {19, {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
    {20, {0.005013f, 0.031754f, 0.133975f, 0.338562f, 0.564110f}},
    {21, {0.435890f, 0.661438f, 0.866025f, 0.968246f, 0.994987f}},
    {22, {0.010102f, 0.066987f, 0.500000f, 0.933013f, 0.989898f}},
    {23, {0.001953f, -0.005524f, -0.015625f, 0.088388f, -0.250000f}},
    {24, {1.250000f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
    {25, {0.000339f, 0.011969f, 0.500000f, 0.988031f, 0.999661f}},
    {26, {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
    {27, {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
    {28, {-0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.037519f}},
    {29, {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
    {30, {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
    {31, {0.030000f, 0.117188f, 0.500000f, 0.882812f, 0.970000f}},
    {32, {0.300000f, 0.750000f, 0.500000f, 0.250000f, 0.700000f}},
    {33, {0.090000f, 0.562500f, 0.750000f, 0.062500f, 0.490000f}},
    {34, {0.510000f, 0.937500f, 0.250000f, 0.437500f, 0.910000f}},
    {35, {0.180000f, 0.875000f, 0.500000f, 0.125000f, 0.820000f}},
};

TEST(Easing, CurvesAtSamplePoints) {
    for (const EaseRow& row : kEaseTable) {
        const Ease ease = *engine::easeFromNumber(row.number);
        for (std::size_t i = 0; i < kSamplePoints.size(); ++i) {
            // The table is rounded to six decimals, so the comparison needs a tolerance; 2e-5
            // leaves room for that and for float arithmetic.
            EXPECT_NEAR(evaluateEase(ease, kSamplePoints[i]), row.values[i], 2e-5f)
                << "ease " << row.number << " at t = " << kSamplePoints[i];
        }
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int n = 0; n < engine::kEaseCount; ++n) {
        const Ease ease = *engine::easeFromNumber(n);
        EXPECT_NEAR(evaluateEase(ease, 0.0f), 0.0f, 1e-6f) << "ease " << n;
        EXPECT_NEAR(evaluateEase(ease, 1.0f), 1.0f, 1e-6f) << "ease " << n;
        // Outside 0..1 the elapsed fraction is clamped, NaN counts as the start.
        EXPECT_EQ(evaluateEase(ease, -0.5f), evaluateEase(ease, 0.0f)) << "ease " << n;
        EXPECT_EQ(evaluateEase(ease, 2.0f), evaluateEase(ease, 1.0f)) << "ease " << n;
        // NaN compares unequal even to itself, so this also fails if NaN comes through as the
        // result.
        EXPECT_EQ(evaluateEase(ease, std::nanf("")), evaluateEase(ease, 0.0f)) << "ease " << n;
    }
}

TEST(Easing, NumbersOutsideTheTableAreRefused) {
    EXPECT_FALSE(engine::easeFromNumber(-1));
    // The valid numbers end at 35, so 36 is the first one refused.
    EXPECT_FALSE(engine::easeFromNumber(36));
    EXPECT_EQ(engine::easeFromNumber(35), Ease::InOutFlash);
    EXPECT_EQ(engine::easeOrUnset(99), Ease::Unset);
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
    // A quarter of the way from 10 to 20 is 10 + 10 * 0.25 = 12.5.
    EXPECT_FLOAT_EQ(engine::easeValue(Ease::Linear, 10.0f, 20.0f, 0.25f), 12.5f);
    // A falling range works too: the curve gives 0.25 at half time, and 4 + (0 - 4) * 0.25 = 3.
    EXPECT_FLOAT_EQ(engine::easeValue(Ease::InQuad, 4.0f, 0.0f, 0.5f), 3.0f);
}

}  // namespace
