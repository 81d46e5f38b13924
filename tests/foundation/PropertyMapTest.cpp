#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/PropertyMap.h"
#include "foundation/QVPropertyDictionary.h"

// The storage of property cells and maps: numbers and short texts inside a cell, longer texts
// in a block of the cell's own, and the first cells of a map inside the map. Whatever the
// storage, every value must read back as it was stored, in the order of first insertion,
// through copies, moves, growth and removal.

namespace foundation {
namespace {

using Text = PropertyText;
using Value = std::variant<std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float, Text>;

const std::string kInline(PropertyCell::kInlineText, 'i');
const std::string kFirstOnHeap(PropertyCell::kInlineText + 1, 'h');
const std::string kLong(300, 'L');
// Four and five Korean syllables: 12 and 15 bytes of UTF-8.
const std::string kKorean4 = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC";
const std::string kKorean5 = kKorean4 + "\xEB\xA7\x88";

// One value of every kind, with the edges of each and the texts on both sides of the inline
// size.
std::vector<Value> valueTable() {
    using L8 = std::numeric_limits<std::uint8_t>;
    using L16 = std::numeric_limits<std::int16_t>;
    using L32 = std::numeric_limits<std::int32_t>;
    using L64 = std::numeric_limits<std::int64_t>;
    using LF = std::numeric_limits<float>;
    return {
        std::uint8_t{0},
        L8::max(),
        L16::min(),
        L16::max(),
        std::int16_t{-1},
        L32::min(),
        L32::max(),
        L64::min(),
        L64::max(),
        std::int64_t{5'000'000'000LL},
        0.0f,
        -0.0f,
        LF::denorm_min(),
        LF::max(),
        -LF::infinity(),
        LF::quiet_NaN(),
        Text(),
        Text(""),
        Text("a"),
        Text(kInline),
        Text(kFirstOnHeap),
        Text(kLong),
        Text(std::string("nul\0inside", 10)),
        Text(kKorean4),
        Text(kKorean5),
    };
}

std::string describe(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using V = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<V, Text>) {
                return x ? "text of " + std::to_string(x->size()) + " bytes" : "no text";
            } else {
                return std::to_string(static_cast<double>(x));
            }
        },
        v);
}

// Equal as stored: floats bit for bit (NaN and -0 included), texts with none apart from empty.
bool same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

void set(QVPropertyDictionary& pd, std::int16_t id, const Value& v) {
    std::visit([&](const auto& x) { pd.SetValue(id, x); }, v);
}

Value get(const QVPropertyDictionary& pd, std::int16_t id, std::size_t kind) {
    switch (static_cast<PropertyType>(kind)) {
        case PropertyType::Int8:
            return pd.GetValue<std::uint8_t>(id);
        case PropertyType::Int16:
            return pd.GetValue<std::int16_t>(id);
        case PropertyType::Int32:
            return pd.GetValue<std::int32_t>(id);
        case PropertyType::Int64:
            return pd.GetValue<std::int64_t>(id);
        case PropertyType::Float32:
            return pd.GetValue<float>(id);
        case PropertyType::String:
            break;
    }
    return pd.GetValue<Text>(id);
}

// The ids and values of a dictionary in iteration order, read through its cells.
std::vector<std::pair<std::int16_t, Value>> contents(const QVPropertyDictionary& pd) {
    std::vector<std::pair<std::int16_t, Value>> out;
    for (const PropertyCell& cell : pd.Dictionary()) {
        out.emplace_back(cellId(cell),
                         get(pd, cellId(cell), static_cast<std::size_t>(cellType(cell))));
    }
    return out;
}

void expectContents(const QVPropertyDictionary& pd,
                    const std::vector<std::pair<std::int16_t, Value>>& want) {
    const auto got = contents(pd);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("place " + std::to_string(i) + ", " + describe(want[i].second));
        EXPECT_EQ(got[i].first, want[i].first);
        EXPECT_TRUE(same(got[i].second, want[i].second)) << describe(got[i].second);
    }
}

TEST(PropertyMapTest, EveryKindOfValueReadsBackAsStoredAndOverwritesInPlace) {
    const std::vector<Value> table = valueTable();
    for (const Value& v : table) {
        SCOPED_TRACE(describe(v));
        QVPropertyDictionary pd;
        set(pd, 7, v);
        const PropertyCell* cell = pd.Dictionary().find(7);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cellType(*cell), static_cast<PropertyType>(v.index()));
        EXPECT_EQ(cellId(*cell), 7);
        EXPECT_TRUE(same(get(pd, 7, v.index()), v));
        // A copied cell holds the same; a moved one too.
        PropertyCell copy = *cell;
        EXPECT_EQ(cellId(copy), 7);
        PropertyCell moved = std::move(copy);
        if (!std::holds_alternative<float>(v) || !std::isnan(std::get<float>(v))) {
            EXPECT_EQ(moved, *cell);
        }
    }
    // Every value of a kind written over every other of the same kind, in one cell: a text
    // going from inside the cell to a block of its own and back, or to no text.
    for (const Value& from : table) {
        for (const Value& to : table) {
            if (from.index() != to.index()) continue;
            SCOPED_TRACE(describe(from) + " then " + describe(to));
            QVPropertyDictionary pd;
            pd.SetValue<std::int32_t>(1, 11);
            set(pd, 2, from);
            pd.SetValue<std::int32_t>(3, 33);
            set(pd, 2, to);
            expectContents(pd, {{1, std::int32_t{11}}, {2, to}, {3, std::int32_t{33}}});
        }
    }
}

TEST(PropertyMapTest, GetAndSetAndSafeAddGiveAndKeepTextsOnBothSidesOfTheInlineSize) {
    QVPropertyDictionary pd;
    EXPECT_EQ(pd.GetAndSet<Text>(5, Text(kLong)), Text());
    EXPECT_EQ(pd.GetAndSet<Text>(5, Text(kInline)), Text(kLong));
    EXPECT_EQ(pd.GetAndSet<Text>(5, Text()), Text(kInline));
    EXPECT_EQ(pd.GetAndSet<Text>(5, Text(kFirstOnHeap)), Text());
    pd.SafeAddProperty(QVSimulationProperty<Text>(5, Text(kKorean5)));
    pd.SafeAddProperty(QVSimulationProperty<Text>(6, Text(kKorean4)));
    pd.AddProperty(QVSimulationProperty<Text>(4, Text(kLong)));
    expectContents(pd, {{5, Text(kKorean5)}, {6, Text(kKorean4)}, {4, Text(kLong)}});
    const auto cell = pd.GetProperty<Text>(4);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->Id(), 4);
    EXPECT_EQ(cell->Data(), Text(kLong));
    pd.SetText(6, std::nullopt);
    pd.SetText(7, std::string_view(kFirstOnHeap));
    expectContents(pd,
                   {{5, Text(kKorean5)}, {6, Text()}, {4, Text(kLong)}, {7, Text(kFirstOnHeap)}});
    // Bytes that lie in the dictionary's own cells: written over their own cell, and copied
    // into new cells while the map grows out of its inline room.
    pd.SetText(5, pd.Dictionary().find(5)->textView());
    pd.SetText(4, pd.Dictionary().find(4)->textView());
    EXPECT_EQ(pd.GetValue<Text>(5), Text(kKorean5));
    EXPECT_EQ(pd.GetValue<Text>(4), Text(kLong));
    QVPropertyDictionary growing;
    growing.SetValue<Text>(0, Text(kInline));
    for (std::int16_t id = 1; id < 3 * static_cast<std::int16_t>(PropertyMap::kInlineCells); ++id) {
        growing.SetText(id,
                        growing.Dictionary().find(static_cast<std::int16_t>(id - 1))->textView());
    }
    for (const PropertyCell& copied : growing.Dictionary()) {
        EXPECT_EQ(copied.textView(), std::optional<std::string_view>(kInline)) << cellId(copied);
    }
    // A text over a cell of another type is a type error that changes nothing.
    pd.SetValue<std::int32_t>(8, 1);
    EXPECT_THROW(pd.SetText(8, "x"), PropertyError);
    EXPECT_EQ(pd.GetValue<std::int32_t>(8), 1);
}

// The cells of a map sit inside it up to its inline size and in a block beyond it; every
// size around the limits, with values of every kind, must keep order and values through
// growth, removal, copies and moves, and a copy must own its texts.
TEST(PropertyMapTest, GrowthRemovalCopiesAndMovesKeepEveryCellAroundTheInlineSize) {
    const std::vector<Value> table = valueTable();
    const std::size_t inlineCells = PropertyMap::kInlineCells;
    for (std::size_t n :
         {std::size_t{0}, std::size_t{1}, inlineCells - 1, inlineCells, inlineCells + 1,
          2 * inlineCells, 2 * inlineCells + 1, std::size_t{33}, std::size_t{70}}) {
        SCOPED_TRACE("cells " + std::to_string(n));
        QVPropertyDictionary pd;
        std::vector<std::pair<std::int16_t, Value>> want;
        for (std::size_t i = 0; i < n; ++i) {
            const auto id = static_cast<std::int16_t>(500 - 7 * static_cast<int>(i));
            const Value& v = table[i % table.size()];
            set(pd, id, v);
            want.emplace_back(id, v);
        }
        expectContents(pd, want);

        QVPropertyDictionary copy = pd;
        // Changing the copy leaves the original alone, also the texts in blocks.
        for (auto& [id, v] : want) {
            if (std::holds_alternative<Text>(v)) copy.SetValue<Text>(id, Text(kKorean5 + "!"));
        }
        copy.SetValue<Text>(30000, Text(kLong));
        expectContents(pd, want);

        QVPropertyDictionary moved = std::move(copy);
        EXPECT_TRUE(copy.Dictionary().empty());
        copy.SetValue<Text>(1, Text(kLong));  // a moved-from map is usable
        EXPECT_EQ(copy.GetValue<Text>(1), Text(kLong));
        ASSERT_EQ(moved.Dictionary().size(), n + 1);
        EXPECT_EQ(moved.GetValue<Text>(30000), Text(kLong));

        // Assignment over maps of other sizes, both ways, and onto itself.
        moved = pd;
        expectContents(moved, want);
        QVPropertyDictionary big;
        for (int i = 0; i < 40; ++i) big.SetValue<Text>(static_cast<std::int16_t>(i), Text(kLong));
        big = std::move(moved);
        expectContents(big, want);
        QVPropertyDictionary& alias = big;
        big = alias;
        expectContents(big, want);

        // Removing every third cell, then adding one back at the end.
        std::vector<std::pair<std::int16_t, Value>> kept;
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (i % 3 == 0) {
                big.RemoveProperty(want[i].first);
            } else {
                kept.push_back(want[i]);
            }
        }
        expectContents(big, kept);
        if (!want.empty()) {
            set(big, want[0].first, want[0].second);
            kept.push_back(want[0]);
            expectContents(big, kept);
        }
        expectContents(pd, want);
    }
}

TEST(PropertyMapTest, CellsAreEqualWhenIdTypeAndValueAre) {
    struct Row {
        const char* what;
        PropertyCell a;
        PropertyCell b;
        bool equal;
    };
    const Row rows[] = {
        {"same number", PropertyCell(1, std::int32_t{5}), PropertyCell(1, std::int32_t{5}), true},
        {"other id", PropertyCell(1, std::int32_t{5}), PropertyCell(2, std::int32_t{5}), false},
        {"other type", PropertyCell(1, std::int32_t{5}), PropertyCell(1, std::int64_t{5}), false},
        {"zero and minus zero", PropertyCell(1, 0.0f), PropertyCell(1, -0.0f), true},
        {"not a number", PropertyCell(1, std::numeric_limits<float>::quiet_NaN()),
         PropertyCell(1, std::numeric_limits<float>::quiet_NaN()), false},
        {"no text and empty", PropertyCell(1, Text()), PropertyCell(1, Text("")), false},
        {"long texts", PropertyCell(1, Text(kLong)), PropertyCell(1, Text(kLong)), true},
        {"long texts apart", PropertyCell(1, Text(kLong)), PropertyCell(1, Text(kLong + "x")),
         false},
        {"inline and block sizes", PropertyCell(1, Text(kInline)),
         PropertyCell(1, Text(kFirstOnHeap)), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.a == row.b, row.equal) << row.what;
    }
}

}  // namespace
}  // namespace foundation
