/*
 * Exercises the property dictionary: typed cells kept in order of first insertion, with at most
 * one observer for each id. Direct writers such as SetValue store silently, while Update looks up
 * the id's symbol, converts the value to the symbol's type, stores it and then calls the observer.
 * The fixture fills the static symbol table that Update depends on and records observer calls.
 * Typed access reports misuse by throwing PropertyError, whereas Update returns a status. A table
 * of cases at the end covers the conversion rules on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Log.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/QVPropertySymbolContext.h"

namespace foundation {
namespace {

using Text = PropertyText;

// Lists ids in iteration order, so comparing the result checks both which cells exist and their
// places.
std::vector<std::int16_t> idsOf(const QVPropertyDictionary& pd) {
    std::vector<std::int16_t> ids;
    for (const PropertyCell& cell : pd.Dictionary()) ids.push_back(cellId(cell));
    return ids;
}

// Symbols for a few ids of every type, and an observer log.
class PropertyDictionaryTest : public ::testing::Test {
protected:
    // The symbol table is static and shared by all dictionaries, so it is emptied before filling.
    // Id 700 carries the type name "Int32" with a capital on purpose: it has a symbol but yields
    // no value type, which is a different failure from having no symbol.
    void SetUp() override {
        QVPropertySymbolContext::Reset();
        QVPropertySymbolContext::AddPropertySymbol(1163, "gender", "int8", "Gender", "");
        QVPropertySymbolContext::AddPropertySymbol(1019, "namecolor", "int16", "", "");
        QVPropertySymbolContext::AddPropertySymbol(1161, "level", "int32", "Level", "");
        QVPropertySymbolContext::AddPropertySymbol(156, "hp", "int64", "Hp", "");
        QVPropertySymbolContext::AddPropertySymbol(10294, "dir", "float32", "", "");
        QVPropertySymbolContext::AddPropertySymbol(3000, "name", "string", "Name", "");
        QVPropertySymbolContext::AddPropertySymbol(700, "odd", "Int32", "", "");
    }
    void TearDown() override { QVPropertySymbolContext::Reset(); }

    // Registers an observer on `id` that records the id and the level value it sees.
    void watch(QVPropertyDictionary& pd, std::int16_t id) {
        // The observer holds references to the fixture and to this very dictionary, so both must
        // outlive it; a copy of the dictionary would carry an observer that still reads the
        // original. The level must be absent or an int32 when it runs, otherwise GetValue throws.
        pd.RegisterValueChangeEvent(id, [this, &pd](std::int16_t changed) {
            calls.push_back(changed);
            seenLevel.push_back(pd.GetValue<std::int32_t>(1161));
        });
    }

    // Grows in step with seenLevel: entry i of both belongs to the same observer call.
    std::vector<std::int16_t> calls;
    std::vector<std::int32_t> seenLevel;
};

TEST_F(PropertyDictionaryTest, AbsentPropertiesReadAsTheirTypesDefault) {
    const QVPropertyDictionary pd;
    EXPECT_EQ(pd.GetValue<std::uint8_t>(1), 0);
    EXPECT_EQ(pd.GetValue<std::int16_t>(1), 0);
    EXPECT_EQ(pd.GetValue<std::int32_t>(1), 0);
    EXPECT_EQ(pd.GetValue<std::int64_t>(1), 0);
    EXPECT_EQ(pd.GetValue<float>(1), 0.0f);
    EXPECT_EQ(pd.GetValue<Text>(1), std::nullopt);  // no text, not the empty text
    EXPECT_EQ(pd.GetProperty<std::int32_t>(1), std::nullopt);
    EXPECT_FALSE(pd.Contains(1));
    EXPECT_EQ(PropertyAccessor::GetLevel(pd), 0);
    EXPECT_EQ(PropertyAccessor::GetName(pd), std::nullopt);
}

TEST_F(PropertyDictionaryTest, TypedWritersStoreValuesAndNeverCallObservers) {
    QVPropertyDictionary pd;
    // Covers every id written below, so a call from any of the writers would land in the log. Id
    // 157 is the one behind SetHp_crt.
    for (std::int16_t id : {1161, 156, 3000, 157, 1163, 1019}) watch(pd, id);

    pd.SetValue<std::int32_t>(1161, 7);  // creates the cell
    pd.SetValue<std::int32_t>(1161, 8);  // sets it
    EXPECT_EQ(pd.GetAndSet<std::int32_t>(1161, 9), 8);
    EXPECT_EQ(pd.GetAndSet<std::int64_t>(156, 100), 0);  // new cell: the default before
    pd.AddProperty(QVSimulationProperty<Text>(3000, Text("hero")));
    // Replaces the existing text, where AddProperty would refuse the id; the next line uses the
    // same method to create a cell.
    pd.SafeAddProperty(QVSimulationProperty<Text>(3000, Text("")));
    pd.SafeAddProperty(QVSimulationProperty<std::uint8_t>(1163, 2));
    PropertyAccessor::SetHp_crt(pd, 55);
    PropertyAccessor::SetNamecolor(pd, -3);

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pd.GetValue<std::int32_t>(1161), 9);
    EXPECT_EQ(pd.GetValue<std::int64_t>(156), 100);
    EXPECT_EQ(pd.GetValue<Text>(3000), Text(""));  // the empty text, distinct from none
    EXPECT_EQ(PropertyAccessor::GetHp_crt(pd), 55);
    EXPECT_EQ(PropertyAccessor::GetGender(pd), 2);
    EXPECT_EQ(PropertyAccessor::GetNamecolor(pd), -3);
    const std::optional<QVSimulationProperty<std::int32_t>> level =
        pd.GetProperty<std::int32_t>(1161);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Id(), 1161);
    EXPECT_EQ(level->Data(), 9);
}

// A text read in place gives what GetValue copies, for every kind of text cell, and a cell of
// another type is the same type error.
TEST_F(PropertyDictionaryTest, ATextReadInPlaceIsTheTextGetValueGives) {
    QVPropertyDictionary pd;
    pd.SetValue<Text>(3000, Text("short"));
    pd.SetValue<Text>(3001, Text("a text far too long to sit inside the cell itself"));
    pd.SetValue<Text>(3002, Text(""));
    pd.SetValue<Text>(3003, std::nullopt);
    pd.SetValue<std::int32_t>(1161, 7);
    // Id 3003 holds a cell without text and 3004 has no cell at all; both must give an empty
    // optional, while 3002 gives a view of length zero.
    for (const std::int16_t id : {3000, 3001, 3002, 3003, 3004}) {
        SCOPED_TRACE(id);
        const std::optional<std::string_view> view = pd.GetTextView(id);
        const Text copy = pd.GetValue<Text>(id);
        // Must stop the loop on a difference, because the copy is dereferenced below on the
        // strength of the view alone.
        ASSERT_EQ(view.has_value(), copy.has_value());
        if (view) {
            EXPECT_EQ(*view, *copy);
        }
    }
    try {
        (void)pd.GetTextView(1161);
        ADD_FAILURE() << "a number read as a text";
    } catch (const PropertyError& e) {
        EXPECT_EQ(e.status(), PropertyStatus::TypeMismatch);
        EXPECT_EQ(e.id(), 1161);
    }
}

TEST_F(PropertyDictionaryTest, AskingForAnotherValueTypeIsATypeErrorThatChangesNothing) {
    QVPropertyDictionary pd;
    pd.SetValue<std::int64_t>(156, 42);
    pd.SetValue<std::int32_t>(1161, 3);

    // Runs one operation that asks for id 156, an int64 cell, as some other type. It expects the
    // error to name that id and then rereads the 42, so a writer that failed only after storing
    // would be caught.
    auto expectTypeError = [&](const char* what, auto operation) {
        SCOPED_TRACE(what);
        try {
            operation();
            ADD_FAILURE() << "no type error";
        } catch (const PropertyError& e) {
            EXPECT_EQ(e.status(), PropertyStatus::TypeMismatch);
            EXPECT_EQ(e.id(), 156);
        }
        EXPECT_EQ(pd.GetValue<std::int64_t>(156), 42);
    };
    expectTypeError("GetProperty", [&] { pd.GetProperty<std::int32_t>(156); });
    // 42 would fit an int32, yet the request is refused: the stored type decides, not the size of
    // the value.
    expectTypeError("GetValue", [&] { pd.GetValue<std::int32_t>(156); });  // no narrowing
    expectTypeError("SetValue", [&] { pd.SetValue<std::int32_t>(156, 1); });
    expectTypeError("GetAndSet", [&] { pd.GetAndSet<float>(156, 1.0f); });
    expectTypeError("SafeAddProperty",
                    [&] { pd.SafeAddProperty(QVSimulationProperty<Text>(156, Text("x"))); });
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{156, 1161}));

    // SetValue takes the type from its caller and does not consult the symbol, so the wrong type
    // can be stored here. The mismatch surfaces only when the accessor reads the cell as int64.
    QVPropertyDictionary int32Hp;  // id 156 is an "int64" property
    int32Hp.SetValue<std::int32_t>(PropertyDefine::Hp, 42);
    EXPECT_THROW(PropertyAccessor::GetHp(int32Hp), PropertyError);

    QVPropertyDictionary dup;
    dup.SetValue<std::int32_t>(1161, 3);
    try {
        // The type matches this time, so the refusal comes from the id alone, and the old value 3
        // must survive it.
        dup.AddProperty(QVSimulationProperty<std::int32_t>(1161, 4));
        ADD_FAILURE() << "a second cell under one id";
    } catch (const PropertyError& e) {
        EXPECT_EQ(e.status(), PropertyStatus::DuplicateId);
    }
    EXPECT_EQ(dup.GetValue<std::int32_t>(1161), 3);
}

TEST_F(PropertyDictionaryTest, IterationFollowsFirstInsertionAndReplacementKeepsThePlace) {
    QVPropertyDictionary pd;
    pd.SetValue<std::int32_t>(5, 1);
    pd.SetValue<Text>(3, Text("a"));
    pd.SetValue<float>(9, 1.5f);
    // Replacing the text under id 3 leaves it between 5 and 9, and so does overwriting 5 with its
    // place at the front.
    pd.SafeAddProperty(QVSimulationProperty<Text>(3, Text("b")));
    pd.SetValue<std::int32_t>(5, 2);
    // A null property is accepted and adds nothing, as the list of ids below shows.
    pd.SafeAddProperty(static_cast<const QVSimulationProperty<std::int32_t>*>(nullptr));
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{5, 3, 9}));
    EXPECT_EQ(pd.GetValue<Text>(3), Text("b"));

    pd.RemoveProperty(3);
    pd.RemoveProperty(3);  // absent: nothing
    // Removal gives up the place, so the same id now joins at the end: 5, 3, 9 becomes 5, 9, 3.
    pd.SetValue<Text>(3, Text("c"));
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{5, 9, 3}));
}

// Many cells: lookups go through the index, which must keep order, replacement and removal
// right for any id, negative ones included.
TEST_F(PropertyDictionaryTest, LargeDictionariesKeepOrderThroughReplaceAndRemove) {
    QVPropertyDictionary pd(4);
    std::vector<std::int16_t> order;
    for (int i = 0; i < 600; ++i) {
        // 7919 is odd and so shares no factor with 65536, which makes these 600 ids distinct. They
        // jump around the int16 range instead of rising steadily: place 0 gives -32768, place 1
        // gives -24849 and place 9 wraps round to -27033.
        const auto id = static_cast<std::int16_t>((i * 7919) % 65536 - 32768);
        order.push_back(id);
        pd.SetValue<std::int32_t>(id, i);
    }
    // Replacement runs before removal and the two overlap: place 6 is first set to -1 and then
    // removed.
    for (std::size_t i = 0; i < order.size(); i += 3) pd.SetValue<std::int32_t>(order[i], -1);
    for (std::size_t i = 1; i < order.size(); i += 5) pd.RemoveProperty(order[i]);

    std::vector<std::int16_t> expected;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i % 5 != 1) expected.push_back(order[i]);
    }
    EXPECT_EQ(idsOf(pd), expected);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Removal is tested first because it came last. Place 6 therefore reads 0, the default of
        // an absent int32, place 3 reads -1 and place 4 keeps its 4.
        const int want = i % 5 == 1 ? 0 : (i % 3 == 0 ? -1 : static_cast<int>(i));
        ASSERT_EQ(pd.GetValue<std::int32_t>(order[i]), want) << "place " << i;
        ASSERT_EQ(pd.Contains(order[i]), i % 5 != 1) << "place " << i;
    }
    EXPECT_FALSE(pd.Contains(12345));
}

// Small maps keep their ids inside the map and move them out as they grow; copies and moves
// must carry every cell, in order, whatever the size.
// Containers of dictionaries move them when they grow, rather than copying every cell and
// observer, only while a move cannot throw.
static_assert(std::is_nothrow_move_constructible_v<QVPropertyDictionary>);
static_assert(std::is_nothrow_move_assignable_v<QVPropertyDictionary>);

TEST_F(PropertyDictionaryTest, CopiesAndMovesKeepEveryCellAtAnySize) {
    for (int n : {2, 23, 24, 25, 26, 32, 33, 48, 49, 70}) {
        SCOPED_TRACE(n);
        QVPropertyDictionary pd;
        std::vector<std::int16_t> expected;
        for (int i = 0; i < n; ++i) {
            // Ids fall by 3 from 100 and turn negative in the larger sizes, so insertion order
            // differs from ascending order and a map that sorted its ids would fail.
            const auto id = static_cast<std::int16_t>(100 - 3 * i);
            pd.SetValue<std::int32_t>(id, i);
            if (i != n / 2) expected.push_back(id);
        }
        // Takes out a middle cell so that what is copied has already closed a gap. With n = 2 this
        // is id 97, leaving only 100; with n = 70 it is id -5.
        pd.RemoveProperty(static_cast<std::int16_t>(100 - 3 * (n / 2)));
        ASSERT_EQ(idsOf(pd), expected);

        QVPropertyDictionary copy = pd;
        copy.SetValue<std::int32_t>(30000, 7);
        // Overwrites a cell both dictionaries have, while the line above adds a new one. The
        // original must keep its 0 and gain no id 30000, which shows that the two share no cells.
        copy.SetValue<std::int32_t>(expected.front(), -1);
        EXPECT_EQ(idsOf(pd), expected);
        EXPECT_EQ(pd.GetValue<std::int32_t>(expected.front()), 0);
        EXPECT_FALSE(pd.Contains(30000));

        QVPropertyDictionary moved = std::move(copy);
        std::vector<std::int16_t> withNew = expected;
        withNew.push_back(30000);
        EXPECT_EQ(idsOf(moved), withNew);
        // Starts at 1 because the first cell was set to -1 in the copy and rightly differs from
        // the original.
        for (std::size_t i = 1; i < expected.size(); ++i) {
            ASSERT_EQ(moved.GetValue<std::int32_t>(expected[i]),
                      pd.GetValue<std::int32_t>(expected[i]));
        }
        EXPECT_EQ(moved.GetValue<std::int32_t>(30000), 7);
        // Assignment must replace the contents, not merge them: id 30000 was in the target and has
        // to disappear.
        moved = pd;
        EXPECT_EQ(idsOf(moved), expected);
        EXPECT_FALSE(moved.Contains(30000));
    }
}

TEST_F(PropertyDictionaryTest, UpdateBySymbolCallsTheObserverEveryTime) {
    QVPropertyDictionary pd;
    watch(pd, 1161);
    EXPECT_EQ(pd.Update(1161, 5), PropertyStatus::Ok);  // creates the cell
    EXPECT_EQ(pd.Update(1161, 5), PropertyStatus::Ok);  // same value
    // The double is converted to the symbol's int32, so the observer can read it as a level of 6.
    EXPECT_EQ(pd.Update(1161, 6.0), PropertyStatus::Ok);
    EXPECT_EQ(calls, (std::vector<std::int16_t>{1161, 1161, 1161}));
    EXPECT_EQ(seenLevel, (std::vector<std::int32_t>{5, 5, 6}));  // stored before the call

    pd.RemoveProperty(1161);  // the observer stays
    // Creates the cell anew from a text. The fourth call proves that observers are kept apart from
    // cells and survive their removal.
    EXPECT_EQ(pd.Update(1161, Text("9")), PropertyStatus::Ok);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(pd.GetValue<std::int32_t>(1161), 9);
}

TEST_F(PropertyDictionaryTest, OnlyTheLastRegisteredObserverRunsAndAnEmptyOneClears) {
    QVPropertyDictionary pd;
    int first = 0;
    int second = 0;
    pd.RegisterValueChangeEvent(156, [&](std::int16_t) { ++first; });
    pd.RegisterValueChangeEvent(156, [&](std::int16_t) { ++second; });
    pd.Update(156, std::int64_t{1});
    pd.TriggerObserver(156);
    EXPECT_EQ(first, 0);
    // One call comes from Update and one from TriggerObserver; the replaced observer gets neither.
    EXPECT_EQ(second, 2);

    pd.RegisterValueChangeEvent(156, nullptr);
    pd.Update(156, std::int64_t{2});
    pd.TriggerObserver(156);
    EXPECT_EQ(second, 2);
}

TEST_F(PropertyDictionaryTest, TriggerObserverCallsItWithoutACellAndIgnoresIdsWithoutOne) {
    QVPropertyDictionary pd;
    pd.TriggerObserver(1161);  // no observer: nothing
    watch(pd, 1161);
    pd.TriggerObserver(1161);
    EXPECT_EQ(calls, (std::vector<std::int16_t>{1161}));
    // Neither the trigger nor the observer's own read of the level creates a cell.
    EXPECT_FALSE(pd.Contains(1161));
}

TEST_F(PropertyDictionaryTest, AnObserverMayReplaceItselfAndWriteTheDictionaryWhileItRuns) {
    QVPropertyDictionary pd;
    int later = 0;
    pd.RegisterValueChangeEvent(1161, [&](std::int16_t id) {
        // Replaces the function that is currently running. The update in progress must not go on
        // to call the replacement, so only the second Update raises the later count to 1.
        pd.RegisterValueChangeEvent(id, [&](std::int16_t) { ++later; });
        // Forty new cells make the dictionary grow while Update is still in progress, so Update
        // must not rely on a cell's address after calling the observer.
        for (std::int16_t extra = 1; extra <= 40; ++extra) pd.SetValue<std::int32_t>(extra, extra);
        calls.push_back(id);
    });
    pd.Update(1161, 1);
    pd.Update(1161, 2);
    EXPECT_EQ(calls, (std::vector<std::int16_t>{1161}));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(pd.GetValue<std::int32_t>(1161), 2);
    EXPECT_EQ(pd.GetValue<std::int32_t>(40), 40);
}

// With room reserved or not, a running observer that replaces itself keeps its own state to
// the end of its call, and the replacement runs from then on.
TEST_F(PropertyDictionaryTest, AReplacedObserverKeepsItsStateWhileItRunsWithOrWithoutRoom) {
    // Covers no reserved room, room for a single observer, and room to spare, since the
    // replacement may be placed differently in each case.
    for (const std::size_t room : {0u, 1u, 2u, 10u}) {
        SCOPED_TRACE(room);
        QVPropertyDictionary pd;
        pd.ReserveValueChangeEvents(room);
        std::vector<std::string> seen;
        const std::string first = "the first observer's own text, too long to be short";
        // Captures the text by value, so it lives inside the observer. It is read only after the
        // replacement is registered; if registering destroyed the running observer at once, the
        // last line would read a dead string.
        pd.RegisterValueChangeEvent(1161, [&pd, &seen, first](std::int16_t id) {
            const std::string then = "its replacement's text, too long to be short as well";
            pd.RegisterValueChangeEvent(id, [&seen, then](std::int16_t) { seen.push_back(then); });
            seen.push_back(first);
        });
        pd.Update(1161, 1);
        pd.TriggerObserver(1161);
        EXPECT_EQ(seen, (std::vector<std::string>{
                            first, "its replacement's text, too long to be short as well"}));
    }
}

// Room reserved in a dictionary belongs to it: a copy made meanwhile places its own observers
// elsewhere, so neither overwrites the other's.
TEST_F(PropertyDictionaryTest, ACopyAndItsOriginalRegisterObserversIndependently) {
    QVPropertyDictionary original;
    original.ReserveValueChangeEvents(3);
    std::vector<std::string> seen;
    auto note = [&seen](const char* who) {
        return [&seen, who](std::int16_t id) { seen.push_back(who + std::to_string(id)); };
    };
    original.RegisterValueChangeEvent(156, note("original "));
    // The copy takes the observer of 156 with it, which is why that id is noted twice below. Ids
    // registered from here on belong to one side only.
    QVPropertyDictionary copy = original;
    copy.RegisterValueChangeEvent(1161, note("copy "));
    original.RegisterValueChangeEvent(1163, note("original "));
    // Moving must carry along both the inherited observer and the one the copy added, and still
    // accept new ones.
    QVPropertyDictionary moved = std::move(copy);
    moved.RegisterValueChangeEvent(3000, note("moved "));
    original.RegisterValueChangeEvent(10294, note("original "));
    // Asks both dictionaries for each id in turn. A prefix tells where an observer was registered,
    // not who calls it: 1161 is noted as "copy" although the moved dictionary runs it.
    for (const std::int16_t id : {156, 1161, 1163, 3000, 10294}) {
        original.TriggerObserver(id);
        moved.TriggerObserver(id);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"original 156", "original 156", "copy 1161",
                                              "original 1163", "moved 3000",
                                              "original 10294"}));
}

TEST_F(PropertyDictionaryTest, UpdateBySymbolFailuresStoreNothingAndCallNoObserver) {
    QVPropertyDictionary pd;
    for (std::int16_t id : {1161, 1163, 700, 4242}) watch(pd, id);
    pd.SetValue<std::int64_t>(1161, 77);  // a cell of another type than the symbol's

    EXPECT_EQ(pd.Update(1161, 5), PropertyStatus::TypeMismatch);
    // An int8 property holds 0 to 255, so 300 is out of range; the conversion fails before a cell
    // is made, and 1163 stays absent.
    EXPECT_EQ(pd.Update(1163, 300), PropertyStatus::ConversionFailed);
    EXPECT_EQ(pd.Update(1163, Text("many")), PropertyStatus::ConversionFailed);
    EXPECT_EQ(pd.Update(700, 5), PropertyStatus::NoValueType);  // type name "Int32"
    EXPECT_EQ(pd.Update(4242, 5), PropertyStatus::NoSymbol);

    EXPECT_TRUE(calls.empty());
    // Only the cell written directly beforehand remains, so no failed update left an empty cell
    // behind.
    EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{1161}));
    EXPECT_EQ(pd.GetValue<std::int64_t>(1161), 77);
}

TEST_F(PropertyDictionaryTest, UpdateFromAnotherDictionaryAppliesEachInItsOrder) {
    QVPropertyDictionary target;
    target.SetValue<std::int32_t>(1161, 1);
    std::vector<std::int32_t> levelSeenByHp;
    // Notes the level at the moment hp changes, which tells whether the update proceeds cell by
    // cell or stores everything before notifying.
    target.RegisterValueChangeEvent(
        156, [&](std::int16_t) { levelSeenByHp.push_back(target.GetValue<std::int32_t>(1161)); });
    watch(target, 1161);

    QVPropertyDictionary other;
    other.SetValue<std::int64_t>(156, 900);        // A
    other.SetValue<std::int32_t>(4242, 5);         // no symbol: skipped
    other.SetValue<std::int32_t>(1161, 50);        // B
    other.SetValue<Text>(3000, Text("newcomer"));  // created by the update
    // An id without a symbol is passed over and the result is still Ok, unlike Update with a
    // single id, which returns NoSymbol.
    EXPECT_EQ(target.Update(other), PropertyStatus::Ok);

    EXPECT_EQ(levelSeenByHp, (std::vector<std::int32_t>{1}));  // B still old when A fires
    EXPECT_EQ(calls, (std::vector<std::int16_t>{1161}));
    EXPECT_EQ(seenLevel, (std::vector<std::int32_t>{50}));
    EXPECT_EQ(target.GetValue<std::int64_t>(156), 900);
    EXPECT_EQ(target.GetValue<Text>(3000), Text("newcomer"));
    EXPECT_FALSE(target.Contains(4242));
    // The target's own order wins: 1161 was there already and keeps its place, and the new ids
    // follow in the order of the source.
    EXPECT_EQ(idsOf(target), (std::vector<std::int16_t>{1161, 156, 3000}));
}

TEST_F(PropertyDictionaryTest, UpdateFromAnotherDictionaryStopsAtAFailureKeepingWhatCameBefore) {
    QVPropertyDictionary target;
    target.SetValue<Text>(156, Text("not a number cell"));
    QVPropertyDictionary other;
    other.SetValue<std::int32_t>(1161, 3);
    other.SetValue<std::int64_t>(156, 10);  // the target's cell has another type
    other.SetValue<std::int32_t>(1019, 4);  // after the failure: not applied
    // There is no rollback. The level applied before the failing cell stays, and the cell after it
    // is not reached.
    EXPECT_EQ(target.Update(other), PropertyStatus::TypeMismatch);
    EXPECT_EQ(target.GetValue<std::int32_t>(1161), 3);
    EXPECT_FALSE(target.Contains(1019));

    QVPropertyDictionary wrongType;  // the other's cell does not have the symbol's type
    wrongType.SetValue<std::int32_t>(1161, 8);
    wrongType.SetValue<std::int32_t>(156, 1);
    QVPropertyDictionary fresh;
    // The fresh target has no cell 156 to clash with, so the mismatch is between the source cell
    // and the symbol. An int32 1 would widen to int64 without loss, but cells taken from another
    // dictionary are not converted.
    EXPECT_EQ(fresh.Update(wrongType), PropertyStatus::TypeMismatch);
    EXPECT_EQ(fresh.GetValue<std::int32_t>(1161), 8);
    EXPECT_FALSE(fresh.Contains(156));
}

TEST_F(PropertyDictionaryTest, TheDictionaryWritesNoLogLines) {
    // Must exist before the operations below, which run through a missing symbol, a failed
    // conversion and a type error. All are reported to the caller by status or exception alone.
    engine::LogCapture capture;
    QVPropertyDictionary pd;
    pd.Update(4242, 1);
    pd.Update(1163, 999);
    pd.SetValue<std::int32_t>(1, 1);
    EXPECT_THROW(pd.GetValue<float>(1), PropertyError);
    EXPECT_TRUE(capture.texts().empty());
}

// One row of the conversion table. The outer optional in the expected value means failure, which
// differs from a successful conversion to a text property holding no text.
struct ConversionCase {
    const char* name;
    PropertyValue value;
    PropertyType type;
    std::optional<PropertyValue> expected;  // none: a conversion error
};

class PropertyConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(PropertyConversionTest, ConvertsByTheUpdateRules) {
    const ConversionCase& c = GetParam();
    const std::optional<PropertyValue> got = QVPropertyDictionary::convert(c.value, c.type);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
        // Relies on the alternatives of PropertyValue standing in the same order as the
        // PropertyType values. It checks the result against the type asked for, independently of
        // the expected value in the row.
        EXPECT_EQ(got->index(), static_cast<std::size_t>(c.type));
        EXPECT_EQ(*got, *c.expected);
    }
}

using U8 = std::uint8_t;
using I16 = std::int16_t;
using I32 = std::int32_t;
using I64 = std::int64_t;
using enum PropertyType;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A double cannot hold this number; the nearest one is 2^63, one too many. The exact text case
// therefore fails if integers in texts are read by way of a double.
constexpr I64 kI64Max = std::numeric_limits<I64>::max();

// Each row's name becomes the test's suffix, so it must be unique and use only letters, digits and
// underscores. Range rows sit just past a limit or clearly beyond it: 256 for a byte, 3e9 against
// 2147483647, 9.3e18 against about 9.22e18. Out-of-range values fail instead of being clamped or
// wrapped. Texts may have blanks around them and a sign, but anything left over after the number,
// as in "12abc", is a failure.
INSTANTIATE_TEST_SUITE_P(
    Table, PropertyConversionTest,
    ::testing::Values(
        // fractions round to the nearest integer, a half to the even neighbour
        ConversionCase{"half_down_to_even", 2.5, Int32, PropertyValue(I32{2})},
        ConversionCase{"half_up_to_even", 3.5, Int32, PropertyValue(I32{4})},
        ConversionCase{"negative_half", -2.5, Int32, PropertyValue(I32{-2})},
        ConversionCase{"plain_fraction", 2.6, Int16, PropertyValue(I16{3})},
        ConversionCase{"float_half", 0.5f, Int64, PropertyValue(I64{0})},
        // ranges
        ConversionCase{"byte_top", 255, Int8, PropertyValue(U8{255})},
        ConversionCase{"byte_over", 256, Int8, std::nullopt},
        ConversionCase{"byte_negative", -1, Int8, std::nullopt},
        ConversionCase{"int16_over", I64{40000}, Int16, std::nullopt},
        ConversionCase{"int32_over_as_fraction", 3e9, Int32, std::nullopt},
        ConversionCase{"int64_edge_as_fraction", 9.3e18, Int64, std::nullopt},
        ConversionCase{"nan", kNaN, Int32, std::nullopt},
        ConversionCase{"float_over", 1e300, Float32, std::nullopt},
        ConversionCase{"int_to_float", I64{-7}, Float32, PropertyValue(-7.0f)},
        ConversionCase{"widening", U8{200}, Int64, PropertyValue(I64{200})},
        ConversionCase{"same_type", I16{-5}, Int16, PropertyValue(I16{-5})},
        // texts read as decimal numbers
        ConversionCase{"text_int", Text("42"), Int32, PropertyValue(I32{42})},
        ConversionCase{"text_blanks_sign", Text(" -7 "), Int32, PropertyValue(I32{-7})},
        ConversionCase{"text_plus", Text("+5"), Int8, PropertyValue(U8{5})},
        ConversionCase{"text_fraction", Text("2.5"), Int32, PropertyValue(I32{2})},
        ConversionCase{"text_float", Text("2.25"), Float32, PropertyValue(2.25f)},
        ConversionCase{"text_int64_exact", Text("9223372036854775807"), Int64,
                       PropertyValue(kI64Max)},
        ConversionCase{"text_int64_over", Text("9223372036854775808"), Int64, std::nullopt},
        ConversionCase{"text_byte_over", Text("256"), Int8, std::nullopt},
        ConversionCase{"text_word", Text("abc"), Int32, std::nullopt},
        ConversionCase{"text_empty", Text(""), Int32, std::nullopt},
        ConversionCase{"text_hex", Text("0x10"), Int32, std::nullopt},
        ConversionCase{"text_inf", Text("inf"), Float32, std::nullopt},
        ConversionCase{"text_trailing", Text("12abc"), Int32, std::nullopt},
        ConversionCase{"no_text", Text(), Int32, std::nullopt},
        // numbers as decimal texts
        ConversionCase{"int_text", I32{-12}, String, PropertyValue(Text("-12"))},
        ConversionCase{"byte_text", U8{200}, String, PropertyValue(Text("200"))},
        ConversionCase{"float_text", 2.5f, String, PropertyValue(Text("2.5"))},
        ConversionCase{"whole_double_text", 3.0, String, PropertyValue(Text("3"))},
        ConversionCase{"no_text_stays", Text(), String, PropertyValue(Text())}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace foundation
