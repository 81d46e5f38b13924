/*
 * Checks the chance draws, ground and box geometry, integer splitting, bit operations and
 * identifiers of the foundation helpers. Tests of chances and positions seed the shared generator
 * first, so their draws repeat from run to run, while the geometry tests walk tables of cases
 * placed on and just beyond each boundary. MathHelper forwards to an implementation held in shared
 * state, so its test installs one and takes it out again at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>

#include "engine/Random.h"
#include "foundation/BitUtil.h"
#include "foundation/MathHelper.h"
#include "foundation/MathUtils.h"
#include "foundation/RandomUtil.h"

namespace {

using foundation::BitUtil;
using foundation::MathHelper;
using foundation::MathUtils;
using foundation::Rect;

// Calls chance exactly draws times, so the generator moves on by the same number of calls whatever
// the results.
int countTrue(int draws, auto&& chance) {
    int n = 0;
    for (int i = 0; i < draws; ++i) n += chance() ? 1 : 0;
    return n;
}

TEST(MathUtils, ChanceDraws) {
    engine::Random::shared().seed(12345);
    constexpr int kDraws = 20000;
    EXPECT_EQ(countTrue(kDraws, [] { return MathUtils::getChance(1.0f); }), kDraws);
    EXPECT_EQ(countTrue(kDraws, [] { return MathUtils::getChance(-0.0001f); }), 0);
    EXPECT_LE(countTrue(kDraws, [] { return MathUtils::getChance(0.0f); }), 2)
        << "0 wins only on a draw of exactly 0";
    const int third = countTrue(kDraws, [] { return MathUtils::getChance(0.3f); });
    // The tolerance is 2% of the draws: 6000 wins expected, give or take 400.
    EXPECT_NEAR(third, kDraws * 0.3, kDraws * 0.02);
    // Against a maximum: percent 5 of max 10 is about one half; percent >= max always.
    const int half = countTrue(kDraws, [] { return MathUtils::getChance(5.0f, 10.0f); });
    EXPECT_NEAR(half, kDraws * 0.5, kDraws * 0.02);
    EXPECT_EQ(countTrue(kDraws, [] { return MathUtils::getChance(10.0f, 10.0f); }), kDraws);

    // The whole-number form counts its percent inclusively: 99 already wins every time, 0 still
    // wins about once in a hundred, and a negative percent is needed to never win.
    EXPECT_EQ(countTrue(kDraws, [] { return MathUtils::getChanceInt(99); }), kDraws);
    EXPECT_EQ(countTrue(kDraws, [] { return MathUtils::getChanceInt(250); }), kDraws);
    EXPECT_EQ(countTrue(kDraws, [] { return MathUtils::getChanceInt(-1); }), 0);
    const int zero = countTrue(kDraws, [] { return MathUtils::getChanceInt(0); });
    // About 200 wins in 20000 draws, with 100 either way allowed.
    EXPECT_NEAR(zero, kDraws / 100, kDraws / 200) << "about one time in a hundred";
}

TEST(MathUtils, RandomPositionLiesOnTheGround) {
    engine::Random::shared().seed(5);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = MathUtils::getRandomPos(3.0f);
        ASSERT_EQ(p.y, 0.0f);
        ASSERT_LE(std::abs(p.x), 3.0f);
        ASSERT_LE(std::abs(p.z), 3.0f);
    }
    // x is drawn first, then z.
    engine::Random::shared().seed(77);
    // Seeding again with 77 rewinds the generator, so the two draws below repeat those made inside
    // getRandomPos. They stand in separate statements because the order in which function
    // arguments are evaluated is not fixed, and swapped draws would swap x and z.
    const glm::vec3 p = MathUtils::getRandomPos(2.0f);
    engine::Random::shared().seed(77);
    const float x = engine::Random::shared().range(-2.0f, 2.0f);
    const float z = engine::Random::shared().range(-2.0f, 2.0f);
    EXPECT_EQ(p, glm::vec3(x, 0.0f, z));
}

TEST(MathUtils, CircleAgainstRectangleOnTheGround) {
    // Rectangle from (0, 0) to (4, 2) in world x and z.
    const Rect rect{0, 0, 4, 2};
    struct Case {
        glm::vec3 center;
        float r;
        bool hit;
    };
    // Contact counts as a hit, so the distance from the centre to the nearest point of the
    // rectangle may equal the radius. From (-3, -4) the nearest point is the corner (0, 0), at
    // sqrt(9 + 16) = 5: radius 5 hits and 4.99 misses.
    const Case cases[] = {
        {{2, 100, 1}, 0.0f, true},      // centre inside, y ignored
        {{0, 0, 0}, 0.0f, true},        // on a corner, radius 0
        {{4, 0, 1}, 0.0f, true},        // on an edge, radius 0
        {{4.001f, 0, 1}, 0.0f, false},  // just outside, radius 0
        {{5, 0, 1}, 1.0f, true},        // touching the right edge
        {{5.01f, 0, 1}, 1.0f, false},
        {{-3, 0, -4}, 5.0f, true},  // touching the corner (0, 0) at distance 5
        {{-3, 0, -4}, 4.99f, false},
        {{2, 0, 3}, 1.0f, true},  // touching the far edge z = 2
        {{2, 0, 3.5f}, 1.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::circleIntersects(rect, c.center, c.r), c.hit)
            << c.center.x << "," << c.center.z << " r " << c.r;
    }
}

// The last two values of a Rect are its sizes, not its far corner: {0, -1.5, 1, 1} ends at y =
// -0.5 and so stays short of a, which begins at 0.
TEST(MathUtils, RectanglesTouchingEdgesIntersect) {
    const Rect a{0, 0, 2, 2};
    EXPECT_TRUE(MathUtils::rectIntersects(a, {1, 1, 2, 2}));
    EXPECT_TRUE(MathUtils::rectIntersects(a, {2, 0, 1, 1})) << "touching edge";
    EXPECT_TRUE(MathUtils::rectIntersects(a, {2, 2, 1, 1})) << "touching corner";
    EXPECT_FALSE(MathUtils::rectIntersects(a, {2.01f, 0, 1, 1}));
    EXPECT_FALSE(MathUtils::rectIntersects(a, {0, -1.5f, 1, 1}));
    EXPECT_TRUE(MathUtils::rectIntersects(a, {0.5f, 0.5f, 0.5f, 0.5f})) << "inside";
}

TEST(MathUtils, PointInOrientedBox) {
    // Box along +x from the origin: half-height 1 across (inclusive), width 3 along (strict).
    const glm::vec3 center{0, 0, 0};
    const glm::vec3 dir{2, 0, 0};  // normalised inside
    struct Case {
        glm::vec3 target;
        float bodyRange;
        bool inside;
    };
    // The offset from the centre is split into a part along dir and a part across it. Along, it
    // must stay below 3 plus the body range; across, it may reach 1 plus the body range. With body
    // range 0.5, the point (3, 0) passes as 3 < 3.5, and (1, 1.4) as 1.4 <= 1.5.
    const Case cases[] = {
        {{1, 0.5f, 0}, 0, true},    {{1, 1.0f, 0}, 0, true},   // on the side line: inclusive
        {{1, 1.01f, 0}, 0, false},  {{-2.9f, 0, 0}, 0, true},  // behind the centre counts too
        {{3, 0, 0}, 0, false},                                 // at the full width: strict
        {{3, 0, 0}, 0.5f, true},                               // body range widens both ways
        {{1, 1.4f, 0}, 0.5f, true}, {{1, 0, 50}, 0, true},     // z is ignored
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::pointInBoxCheck(c.target, center, dir, 3.0f, 2.0f, c.bodyRange),
                  c.inside)
            << c.target.x << "," << c.target.y << " body " << c.bodyRange;
    }
    // A diagonal direction.
    EXPECT_TRUE(MathUtils::pointInBoxCheck({2, 2, 0}, center, {1, 1, 0}, 3.0f, 0.2f, 0));
    // The point (2, 2) above lies on the diagonal itself, about 2.83 along and 0 across. This one
    // is about 1.41 across, far over the half-height of 0.1.
    EXPECT_FALSE(MathUtils::pointInBoxCheck({2, 0, 0}, center, {1, 1, 0}, 3.0f, 0.2f, 0));
}

TEST(MathUtils, LongToIntKeepsTwentyEightHighBits) {
    struct Case {
        std::int64_t input;
        std::int32_t high;
        std::int32_t low;
    };
    // The high part is bits 32 to 59 and the low part is the lower 32 bits read as signed. Bit 60
    // is therefore dropped, and -1 gives 2^28 - 1 = 268435455 with a low part of -1. The last
    // input is 28744 * 2^32 + 2249056121, whose low part is past the signed range and reads as
    // 2249056121 - 2^32 = -2045911175.
    const Case cases[] = {
        {(std::int64_t{1} << 32) + 5, 1, 5},
        {std::int64_t{1} << 60, 0, 0},
        {-1, 268435455, -1},
        {0x7FFFFFFFFFFFFFFF, 0x0FFFFFFF, -1},
        {0x00000000FFFFFFFE, 0, -2},
        {123456789012345, 28744, -2045911175},
    };
    for (const auto& c : cases) {
        const auto parts = MathUtils::longToInt(c.input);
        EXPECT_EQ(parts[0], c.high) << c.input;
        EXPECT_EQ(parts[1], c.low) << c.input;
    }
}

TEST(MathHelper, ForwardsToTheInstalledImplementationAndNeedsOne) {
    // The implementation is shared by all callers, so it is cleared first to reach the state
    // without one, whatever ran before.
    MathHelper::Implement(nullptr);
    EXPECT_THROW(MathHelper::getChance(1.0f), std::logic_error);
    EXPECT_THROW(MathHelper::longToInt(1), std::logic_error);

    MathHelper::Implement(std::make_shared<foundation::MathUtilsImplement>());
    EXPECT_TRUE(MathHelper::getChance(1.0f));
    EXPECT_TRUE(MathHelper::getChance(3.0f, 3.0f));
    EXPECT_TRUE(MathHelper::circleIntersects({0, 0, 1, 1}, {0.5f, 0, 0.5f}, 0));
    EXPECT_EQ(MathHelper::longToInt(-1)[0], 268435455);
    EXPECT_EQ(MathHelper::drawCheckBox(Rect{}, glm::vec4(1)), nullptr);
    EXPECT_EQ(MathHelper::drawCheckBox(glm::vec3(0), glm::vec3(0, 0, 1), 1, 1, 1, glm::vec4(1)),
              nullptr);
    // Leaves no implementation installed for tests that run later in the same process.
    MathHelper::Implement(nullptr);
}

TEST(BitUtil, OperationsOnThirtyTwoBits) {
    EXPECT_EQ(BitUtil::lshift(1, 33), 2) << "the shift is taken modulo 32";
    EXPECT_EQ(BitUtil::lshift(1, 31), std::numeric_limits<std::int32_t>::min());
    // Of the two set bits of 3, the upper one is shifted out and the lower one becomes the sign
    // bit, so the result is the same as for 1.
    EXPECT_EQ(BitUtil::lshift(3, 31), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(BitUtil::rshift(-8, 1), -4) << "the sign bit is copied in";
    EXPECT_EQ(BitUtil::rshift(-8, 33), -4);
    EXPECT_EQ(BitUtil::rshift(8, -1), 0) << "-1 is a shift of 31";
    EXPECT_EQ(BitUtil::b_not(0), -1);
    EXPECT_EQ(BitUtil::b_and(6, 3), 2);
    EXPECT_EQ(BitUtil::b_or(6, 3), 7);
    EXPECT_EQ(BitUtil::b_xor(6, 3), 5);
    // An empty list gives the value that changes nothing in the operation: all bits set for "and",
    // 0 for "or" and "xor".
    EXPECT_EQ(BitUtil::b_and2({}), -1);
    EXPECT_EQ(BitUtil::b_or2({}), 0);
    EXPECT_EQ(BitUtil::b_xor2({}), 0);
    // In binary these are 00111, 01110 and 11100. Only bit 2 is in all three, giving 4; together
    // they cover five bits, giving 31; bits 0, 2 and 4 are set an odd number of times, giving 21.
    const std::int32_t values[] = {7, 14, 28};
    EXPECT_EQ(BitUtil::b_and2(values), 4);
    EXPECT_EQ(BitUtil::b_or2(values), 31);
    EXPECT_EQ(BitUtil::b_xor2(values), 21);
}

TEST(RandomUtil, FreshIdentifiersAvoidWhatWasHandedOutOrReserved) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t id = foundation::RandomUtil::Next();
        // The lowest 32-bit value is the one negative identifier accepted, as it has no positive
        // counterpart in 32 bits.
        EXPECT_TRUE(id >= 0 || id == std::numeric_limits<std::int32_t>::min()) << id;
        EXPECT_TRUE(seen.insert(id).second) << "handed out twice: " << id;
    }
    // Text may have blanks around the number and a minus sign; a word is refused, and so is
    // 4294967296, which is 2^32 and does not fit in 32 bits.
    EXPECT_TRUE(foundation::RandomUtil::AddId(" 12 "));
    EXPECT_TRUE(foundation::RandomUtil::AddId("-3"));
    EXPECT_FALSE(foundation::RandomUtil::AddId("seven"));
    EXPECT_FALSE(foundation::RandomUtil::AddId("4294967296"));
    foundation::RandomUtil::AddId(7);
}

}  // namespace
