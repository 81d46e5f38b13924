/*
 * Runs SmallSortedSet beside std::set through the same random steps and compares contents, size
 * and return values after them. A second test builds sets from unordered input with repeats and
 * compares them by value. The seeds are fixed, so a failing step can be run again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/SmallSortedSet.h"

namespace {

template <class Set>
std::vector<std::int32_t> valuesOf(const Set& set) {
    return {set.begin(), set.end()};
}

// Inserts, removals and look-ups at random, on both sides of the inline room, must leave the
// set as std::set leaves it: ascending, without repeats.
template <std::size_t N>
void runAgainstStdSet(unsigned seed) {
    std::mt19937 rng(seed);
    engine::SmallSortedSet<std::int32_t, N> set;
    std::set<std::int32_t> model;
    // A narrow range of values, so that repeats and removals of present values are common.
    std::uniform_int_distribution<std::int32_t> value(-12, 12);
    for (int step = 0; step < 2000; ++step) {
        const std::int32_t v = value(rng);
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
            case 0:
                ASSERT_EQ(set.erase(v), model.erase(v)) << "step " << step;
                break;
            case 1:
                ASSERT_EQ(set.contains(v), model.count(v) == 1) << "step " << step;
                ASSERT_EQ(set.find(v) != set.end(), model.find(v) != model.end());
                break;
            case 2:
                // Clearing at only some steps lets the set grow past its inline room between
                // clears.
                if (step % 7 == 0) {
                    set.clear();
                    model.clear();
                }
                break;
            default: {
                // Three of the six draws insert. The returned position must point at v even when
                // it was already present and nothing was added.
                const auto [at, added] = set.insert(v);
                ASSERT_EQ(added, model.insert(v).second) << "step " << step;
                ASSERT_EQ(*at, v);
            }
        }
        ASSERT_EQ(valuesOf(set), valuesOf(model)) << "step " << step;
        ASSERT_EQ(set.size(), model.size());
        ASSERT_EQ(set.empty(), model.empty());
    }
}

TEST(SmallSortedSet, AgreesWithStdSet) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // The values span 25 numbers, so both one and four inline places are outgrown.
        runAgainstStdSet<1>(seed);
        runAgainstStdSet<4>(seed);
    }
}

TEST(SmallSortedSet, BuildsFromAnyOrderAndComparesByValues) {
    const std::vector<std::int32_t> wire{7, -3, 7, 0, -32768, 32767, 0};
    const engine::SmallSortedSet<std::int32_t, 4> set(wire.begin(), wire.end());
    EXPECT_EQ(valuesOf(set), (std::vector<std::int32_t>{-32768, -3, 0, 7, 32767}));
    // Listed in the opposite order, yet equal, since both sets hold their values ascending.
    EXPECT_EQ(set, (engine::SmallSortedSet<std::int32_t, 4>{32767, 7, 0, -3, -32768}));
    EXPECT_FALSE(set == (engine::SmallSortedSet<std::int32_t, 4>{7, 0, -3, -32768}));
    engine::SmallSortedSet<std::int32_t, 4> copy = set;
    // Assignment replaces the old contents, and the repeat collapses to one value.
    copy = {4, 4};
    EXPECT_EQ(valuesOf(copy), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(copy.count(4), 1u);
    EXPECT_EQ(copy.count(5), 0u);
}

}  // namespace
