/*
 * Drives SmallVector and std::vector through the same random operations and demands equal contents
 * after each step. The elements count their live copies, so after both lists are gone the shared
 * count must be back at zero. A second test watches data() to tell when elements sit in the inline
 * room and when they sit in a heap buffer. It relies on a moved-from list being empty and ready
 * for use, which is part of what is checked.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/SmallVector.h"

namespace {

// A text that counts the live copies of itself, so that a lost or doubled element shows.
struct Counted {
    // One count for all instances. Every constructor adds one and the destructor takes one away,
    // while assignment leaves it alone because no object begins or ends.
    static inline int live = 0;
    std::string text;
    Counted() { ++live; }
    explicit Counted(std::string t) : text(std::move(t)) { ++live; }
    Counted(const Counted& o) : text(o.text) { ++live; }
    Counted(Counted&& o) noexcept : text(std::move(o.text)) { ++live; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --live; }
    friend bool operator==(const Counted& a, const Counted& b) { return a.text == b.text; }
};

// Long enough to live on the heap, so that a use after move or a double free is seen.
Counted item(int n) {
    return Counted("element number " + std::to_string(n) + " of the list, heap-sized text");
}

template <class List>
void expectSame(const List& list, const std::vector<Counted>& model, int step) {
    ASSERT_EQ(list.size(), model.size()) << "step " << step;
    for (std::size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(list[i].text, model[i].text) << "step " << step << " place " << i;
    ASSERT_GE(list.capacity(), list.size());
}

// Every operation, applied at random to the list and to std::vector, must leave both alike,
// across the step from the inline room to the heap and back.
template <std::size_t N>
void runAgainstVector(unsigned seed) {
    std::mt19937 rng(seed);
    {
        engine::SmallVector<Counted, N> list;
        std::vector<Counted> model;
        int next = 0;
        for (int step = 0; step < 3000; ++step) {
            const std::size_t size = model.size();
            // Gives a position from 0 to size inclusive, so insertion at the end is covered. It
            // uses the size from the start of the step.
            auto place = [&] { return std::uniform_int_distribution<std::size_t>(0, size)(rng); };
            switch (std::uniform_int_distribution<int>(0, 13)(rng)) {
                case 0:
                case 1: {
                    // The running number gives each new element its own text, so elements in the
                    // wrong order are noticed.
                    Counted c = item(next++);
                    list.push_back(c);
                    model.push_back(c);
                    break;
                }
                case 2: {
                    const std::size_t at = place();
                    Counted c = item(next++);
                    list.insert(list.begin() + at, c);
                    model.insert(model.begin() + at, c);
                    break;
                }
                case 3: {
                    const std::size_t at = place();
                    // May be 0: inserting an empty range must change nothing.
                    const std::size_t count = rng() % 7;
                    std::vector<Counted> range;
                    for (std::size_t k = 0; k < count; ++k) range.push_back(item(next++));
                    list.insert(list.begin() + at, range.begin(), range.end());
                    model.insert(model.begin() + at, range.begin(), range.end());
                    break;
                }
                case 4: {
                    const std::size_t at = place();
                    const std::size_t count = rng() % 6;
                    Counted c = item(next++);
                    list.insert(list.begin() + at, count, c);
                    model.insert(model.begin() + at, count, c);
                    break;
                }
                case 5:
                    // Guards the remainder below, which would divide by zero for an empty list.
                    if (size > 0) {
                        const std::size_t at = rng() % size;
                        list.erase(list.begin() + at);
                        model.erase(model.begin() + at);
                    }
                    break;
                case 6: {
                    std::size_t a = place(), b = place();
                    // A range needs its start no later than its end; equal ends erase nothing.
                    if (a > b) std::swap(a, b);
                    list.erase(list.begin() + a, list.begin() + b);
                    model.erase(model.begin() + a, model.begin() + b);
                    break;
                }
                case 7: {
                    // Sizes run from 0 to 2N + 3, which is 11 for N = 4, so a resize can cross the
                    // inline room either way. Elements added this way have empty text.
                    const std::size_t to = rng() % (2 * N + 4);
                    list.resize(to);
                    model.resize(to);
                    break;
                }
                case 8:
                    if (size > 0) {
                        list.pop_back();
                        model.pop_back();
                    }
                    break;
                case 9: {
                    engine::SmallVector<Counted, N> copy(list);
                    expectSame(copy, model, step);
                    // The contents come back unchanged, so the model needs no step of its own. The
                    // source must be empty afterwards.
                    list = std::move(copy);
                    EXPECT_TRUE(copy.empty());
                    break;
                }
                case 10: {
                    engine::SmallVector<Counted, N> moved(std::move(list));
                    EXPECT_TRUE(list.empty());
                    // The list was just emptied by the move, so this copy has to restore all of
                    // it.
                    list = moved;
                    break;
                }
                case 11: {
                    // Two elements fit the inline room when N is 4 and exceed it when N is 1, so
                    // swaps between lists stored in different ways occur.
                    engine::SmallVector<Counted, N> other{item(-1), item(-2)};
                    list.swap(other);
                    expectSame(other, model, step);
                    // The free function undoes what the member did, which tests both forms and
                    // leaves the model valid.
                    swap(list, other);
                    break;
                }
                case 12:
                    if (size > 0) {
                        // An element of the list itself as the value.
                        list.push_back(list[0]);
                        model.push_back(model[0]);
                        // The size was taken before the push, so this position is still in range
                        // but never the very end.
                        const std::size_t at = place();
                        // The argument refers to an element of the list that the insertion may
                        // shift or move to a new buffer, so its value must survive that.
                        list.insert(list.begin() + at, list.back());
                        model.insert(model.begin() + at, Counted(model.back()));
                    }
                    break;
                case 13:
                    // Clears in about one of eight such draws, so that lists have time to grow.
                    if (rng() % 8 == 0) {
                        list.clear();
                        model.clear();
                    }
                    break;
            }
            // A failed ASSERT leaves only expectSame, so the run continues with the next step.
            expectSame(list, model, step);
        }
        EXPECT_EQ(list, (engine::SmallVector<Counted, N>(model.begin(), model.end())));
    }
    // Checked after the inner scope, when both lists have been destroyed. A count above zero means
    // an element was never destroyed, and one below zero means one was destroyed twice.
    EXPECT_EQ(Counted::live, 0) << "every element made was destroyed once";
}

TEST(SmallVector, EveryOperationAgreesWithStdVector) {
    for (unsigned seed : {1u, 2u, 3u}) {
        runAgainstVector<1>(seed);
        runAgainstVector<4>(seed);
    }
}

TEST(SmallVector, StaysInItsRoomUpToItsCapacityAndHandsOverAHeapBuffer) {
    engine::SmallVector<std::string, 3> list{"a", "b", "c"};
    // Elements in the inline room are moved one by one, so the new list has a room of its own and
    // this address stays with the old one.
    const std::string* room = list.data();
    EXPECT_EQ(list.capacity(), 3u);
    engine::SmallVector<std::string, 3> moved(std::move(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.data(), room) << "an emptied list is back in its room";
    EXPECT_EQ(moved, (engine::SmallVector<std::string, 3>{"a", "b", "c"}));

    // The fourth element exceeds the room of three and forces a heap buffer.
    moved.push_back("d");
    EXPECT_GE(moved.capacity(), 4u);
    const std::string* heap = moved.data();
    engine::SmallVector<std::string, 3> taken(std::move(moved));
    EXPECT_EQ(taken.data(), heap) << "a heap buffer moves as it is";
    EXPECT_TRUE(moved.empty());
    // The emptied list must work again without touching the buffer it gave away.
    moved.push_back("again");
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(taken.back(), "d");
    // The list has four elements, so 4 is the first index out of range.
    EXPECT_THROW(taken.at(4), std::out_of_range);

    // Insertions in front and in the middle that fit the room stay in it.
    engine::SmallVector<int, 4> ids{5};
    const int* idRoom = ids.data();
    ids.insert(ids.begin(), 1);
    // Fills the room exactly: 1 and 5 become 1, 2, 3, 5, with 5 shifted by two places.
    ids.insert(ids.begin() + 1, {2, 3});
    EXPECT_EQ(ids, (engine::SmallVector<int, 4>{1, 2, 3, 5}));
    EXPECT_EQ(ids.data(), idRoom);
    EXPECT_EQ(ids.capacity(), 4u);
    ids.insert(ids.begin(), 0);
    EXPECT_EQ(ids, (engine::SmallVector<int, 4>{0, 1, 2, 3, 5}));
    EXPECT_NE(ids.data(), idRoom) << "one more than the room goes to the heap";
}

}  // namespace
