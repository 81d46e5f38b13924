/*
 * Checks the random source by its promises: equal seeds give equal sequences, and draws stay
 * inside their documented bounds over many repeats with fixed seeds, so a failure repeats too.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/Random.h"

namespace {

using engine::Random;

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.value(), b.value());
        // Float and integer draws alternate, so the two generators must also stay in step across
        // kinds of draw.
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    }
    a.seed(9);
    b.seed(9);
    EXPECT_EQ(a.insideUnitSphere(), b.insideUnitSphere());
}

TEST(Random, RangesKeepTheirBounds) {
    Random r(1);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = r.range(-2.5f, 2.5f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 2.5f);
        const int n = r.range(0, 5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5) << "the upper bound is excluded";
        ints.insert(n);
    }
    // With 2000 draws over five values, missing one by chance is practically impossible.
    EXPECT_EQ(ints.size(), 5u) << "every value below the bound comes out";
    // An empty range (3, 3) and a reversed one (4, 2) both give the first argument.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(4, 2), 4);
}

TEST(Random, FloatDrawStepsIncludeBothEnds) {
    EXPECT_EQ(Random::unitFromStep(0), 0.0f);
    EXPECT_EQ(Random::unitFromStep(Random::kUnitSteps), 1.0f);
    EXPECT_EQ(Random::unitFromStep(Random::kUnitSteps / 2), 0.5f);
}

TEST(Random, SphereAndCirclePoints) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        // The margin allows for float rounding in the length.
        EXPECT_LE(glm::length(r.insideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_LE(glm::length(r.insideUnitCircle()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(r.onUnitSphere()), 1.0f, 1e-5f);
    }
}

}  // namespace
