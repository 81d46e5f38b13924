#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "TableText.h"
#include "data/TplText.h"
#include "data/tpl/CTplDramaPoint.h"
#include "data/tpl/CTplLearnSkill.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSceneLighting.h"
#include "data/tpl/CTplSound.h"
#include "data/tpl/TableCatalog.h"
#include "engine/Log.h"

namespace {

using namespace data;
using engine::LogCapture;
using engine::LogLevel;
using tabletest::kHeaders;

class TableTextTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAllTables(); }
    void TearDown() override { ClearAllTables(); }
};

struct Sound {
    std::int32_t id;
    std::string sound_tex;
    std::string sound_name;
    std::int32_t loop;
};

struct FormatCase {
    const char* rule;
    std::string text;
    std::vector<Sound> rows;  // every row held afterwards, by ascending key
    std::size_t errors;       // lines logged as skipped
};

// The sound table has the layout id(int) sound_tex(text) sound_name(text) loop(int).
TEST_F(TableTextTest, FormatRules) {
    const std::string h = kHeaders;
    const FormatCase cases[] = {
        {"an empty text has no rows", "", {}, 0},
        {"headers alone have no rows", h, {}, 0},
        {"the four header lines are never rows",
         "1\ta\tb\t1\n2\ta\tb\t1\n3\ta\tb\t1\n4\ta\tb\t1\n",
         {},
         0},
        {"the last piece is not read", h + "1\ta\tb\t1", {}, 0},
        {"a final line feed makes the last row read", h + "1\ta\tb\t1\n", {{1, "a", "b", 1}}, 0},
        {"only the unterminated last row is left out",
         h + "1\ta\tb\t1\n2\ta\tb\t2",
         {{1, "a", "b", 1}},
         0},
        {"carriage returns do not cut lines", "h0\rh1\rh2\rh3\r1\ta\tb\t1\r2\ta\tb\t2\n", {}, 0},
        {"carriage return before line feed leaves integers intact",
         "h0\r\nh1\r\nh2\r\nh3\r\n1\ta\tb\t1\r\n2\t\tc\t0\r\n",
         {{1, "a", "b", 1}, {2, "", "c", 0}},
         0},
        {"the later row of a key wins",
         h + "7\ta\tfirst\t1\n7\tb\tsecond\t2\n",
         {{7, "b", "second", 2}},
         0},
        {"blanks around a key are allowed",
         h + " 12\ta\tb\t1\n13 \ta\tb\t1\n\t14\ta\tb\t1\n",
         {{12, "a", "b", 1}, {13, "a", "b", 1}},
         1},
        {"keys take a sign",
         h + "+5\ta\tb\t1\n-5\ta\tb\t1\n",
         {{-5, "a", "b", 1}, {5, "a", "b", 1}},
         0},
        {"a key that is not an integer skips only its row",
         h + "abc\ta\tb\t1\n\ta\tb\t1\n1.5\ta\tb\t1\n+-1\ta\tb\t1\n2\ta\tb\t1\n",
         {{2, "a", "b", 1}},
         4},
        {"a key beyond 32 bits skips its row",
         h + "2147483648\ta\tb\t1\n-2147483648\ta\tb\t1\n2147483647\ta\tb\t1\n",
         {{-2147483647 - 1, "a", "b", 1}, {2147483647, "a", "b", 1}},
         1},
        {"a row with too few cells is skipped, the rest is read",
         h + "1\ta\tb\t1\n2\ta\tb\n3\ta\tb\t3\n",
         {{1, "a", "b", 1}, {3, "a", "b", 3}},
         1},
        {"an empty line in the middle is skipped, the rest is read",
         h + "1\ta\tb\t1\n\n3\ta\tb\t3\n",
         {{1, "a", "b", 1}, {3, "a", "b", 3}},
         1},
        {"cells beyond the field count are ignored",
         h + "1\ta\tb\t1\textra\tmore\n",
         {{1, "a", "b", 1}},
         0},
        {"cells are not trimmed and empty cells are kept",
         h + "1\t\t b \t1\n",
         {{1, "", " b ", 1}},
         0},
        {"a number cell that does not parse is 0",
         h + "1\ta\tb\tloop\n2\ta\tb\t\n",
         {{1, "a", "b", 0}, {2, "a", "b", 0}},
         0},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.rule);
        ClearAllTables();
        LogCapture log;
        CTplSound().InitData(c.text);
        std::vector<Sound> held;
        for (const auto& [key, row] : CTplSound::mDictData) {
            EXPECT_EQ(row.get(), CTplSound::GetTpl(key).get());
            held.push_back({key, row->sound_tex, row->sound_name, row->loop});
        }
        ASSERT_EQ(held.size(), c.rows.size());
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i].id, c.rows[i].id);
            EXPECT_EQ(CTplSound::GetTpl(held[i].id)->id, c.rows[i].id);
            EXPECT_EQ(held[i].sound_tex, c.rows[i].sound_tex);
            EXPECT_EQ(held[i].sound_name, c.rows[i].sound_name);
            EXPECT_EQ(held[i].loop, c.rows[i].loop);
        }
        EXPECT_EQ(log.count("CTplSound: row on line", LogLevel::Error), c.errors);
    }
}

TEST_F(TableTextTest, SkippedRowsAreLoggedWithTheirLineAndReason) {
    LogCapture log;
    CTplSound().InitData(kHeaders + "1\ta\tb\t1\nx\ta\tb\t1\n3\ta\n");
    EXPECT_EQ(log.count("CTplSound: row on line 6 skipped, its key is not an integer"), 1u);
    EXPECT_EQ(log.count("CTplSound: row on line 7 skipped, it has 2 of 4 cells"), 1u);
}

TEST_F(TableTextTest, ATextCellAtTheEndOfARowKeepsItsCarriageReturn) {
    CTplDramaPoint().InitData("h\r\nh\r\nh\r\nh\r\n1\tintro\t2\t3\tp1|p2\r\n");
    auto row = CTplDramaPoint::GetTpl(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->parameter, "p1|p2\r");
    EXPECT_EQ(row->drama_id, 3);
}

TEST_F(TableTextTest, ReadingAgainAddsToTheRowsHeld) {
    CTplSound().InitData(kHeaders + "1\ta\tone\t0\n2\ta\ttwo\t0\n");
    auto oldTwo = CTplSound::GetTpl(2);
    CTplSound().InitData(kHeaders + "2\ta\tTWO\t1\n3\ta\tthree\t0\n");
    ASSERT_EQ(CTplSound::mDictData.size(), 3u);
    EXPECT_EQ(CTplSound::GetTpl(1)->sound_name, "one");
    EXPECT_EQ(CTplSound::GetTpl(2)->sound_name, "TWO");
    EXPECT_EQ(CTplSound::GetTpl(3)->sound_name, "three");
    // A row someone still holds outlives its replacement.
    EXPECT_EQ(oldTwo->sound_name, "two");
    EXPECT_FALSE(CTplSound::GetTpl(4));
}

TEST_F(TableTextTest, TwoLevelTablesKeepEachPairOfKeys) {
    using tabletest::Row;
    const std::size_t n = CTplLearnSkill::kFieldCount;
    LogCapture log;
    CTplLearnSkill().InitData(kHeaders + Row(n, {{0, "1"}, {1, "5"}, {2, "first"}}) +
                              Row(n, {{0, "2"}, {1, "5"}, {2, "other prof"}}) +
                              Row(n, {{0, "1"}, {1, "5"}, {2, "later"}}) +
                              Row(n, {{0, "1"}, {1, " 6 "}, {2, "six"}}) +
                              Row(n, {{0, "1"}, {1, "six"}, {2, "bad inner key"}}));
    EXPECT_EQ(CTplLearnSkill::GetTpl(1, 5)->name, "later");
    EXPECT_EQ(CTplLearnSkill::GetTpl(2, 5)->name, "other prof");
    EXPECT_EQ(CTplLearnSkill::GetTpl(1, 6)->id, 6);
    EXPECT_FALSE(CTplLearnSkill::GetTpl(1, 7));
    EXPECT_FALSE(CTplLearnSkill::GetTpl(3, 5));
    EXPECT_EQ(CTplLearnSkill::mDictData.at(1).size(), 2u);
    EXPECT_EQ(log.count("CTplLearnSkill: row on line 9 skipped, its second key is not an integer"),
              1u);

    CTplSceneLighting().InitData(
        kHeaders + "2\tTown\tday\t\n2\tTown_night\tnight\t\n2\tTown\tdusk\tt\n3\tTown\tshade\t\n");
    EXPECT_EQ(CTplSceneLighting::GetTpl(2, "Town")->lighting, "dusk");
    EXPECT_EQ(CTplSceneLighting::GetTpl(2, "Town_night")->lighting, "night");
    EXPECT_EQ(CTplSceneLighting::GetTpl(3, "Town")->lighting, "shade");
    EXPECT_FALSE(CTplSceneLighting::GetTpl(2, "town"));
    EXPECT_FALSE(CTplSceneLighting::GetTpl(4, "Town"));
}

// Texts of rows of every shape, cut the plain way beside the reader: lines of any length
// (so that tabs and line feeds fall at every place of the reader's blocks and in its tail),
// cells of any width, too few cells, keys that do not parse, repeated keys, and enough rows
// that the row order grows many times.
TEST_F(TableTextTest, RowsOfEveryShapeReadAsTheyAreCut) {
    std::mt19937 random(5);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const char* const keys[] = {"1",  "2", "17", " 3",         "4 ", "+5",
                                "-6", "x", "",   "2147483648", "99"};
    const char* const numbers[] = {"0", "12", "-3", "a", "", " 8\r", "9\r"};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ClearAllTables();
        // Any header lines, then rows.
        std::string text;
        for (int h = 0; h < 4; ++h) text += std::string(pick(40), 'h') + "\n";
        const std::size_t rowCount = 1 + pick(300);
        for (std::size_t r = 0; r < rowCount; ++r) {
            const std::size_t width = pick(9);  // 0 to 8 cells; the sound table reads 4
            for (std::size_t c = 0; c < width; ++c) {
                if (c) text += '\t';
                if (c == 0) {
                    text += keys[pick(std::size(keys))];
                } else if (c == 3) {
                    text += numbers[pick(std::size(numbers))];
                } else {
                    std::string cell(pick(24), 'a');
                    for (char& ch : cell) ch = "abc \r"[pick(5)];
                    text += cell;
                }
            }
            text += '\n';
        }
        if (pick(2)) text += "7\tlast\tpiece\t1";  // never read

        // The plain cutting: line by line, tab by tab.
        std::map<std::int32_t, Sound> expected;
        std::vector<std::int32_t> order;
        std::size_t skipped = 0;
        std::string_view rest = text;
        for (std::size_t line = 0;; ++line) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos) break;
            const std::string_view row = rest.substr(0, end);
            rest.remove_prefix(end + 1);
            if (line < 4) continue;
            std::vector<std::string_view> cells;
            for (std::size_t start = 0;;) {
                const std::size_t tab = row.find('\t', start);
                cells.push_back(
                    row.substr(start, tab == std::string_view::npos ? tab : tab - start));
                if (tab == std::string_view::npos) break;
                start = tab + 1;
            }
            const std::optional<std::int32_t> key =
                cells.size() < 4 ? std::nullopt : tpltext::ParseKey(cells[0]);
            if (!key) {
                ++skipped;
                continue;
            }
            if (!expected.count(*key)) order.push_back(*key);
            expected[*key] = {*key, std::string(cells[1]), std::string(cells[2]),
                              tpltext::ToInt(cells[3])};
        }

        LogCapture log;
        CTplSound().InitData(text);
        EXPECT_EQ(CTplSound::mRowOrder, order);
        ASSERT_EQ(CTplSound::mDictData.size(), expected.size());
        for (const auto& [key, row] : expected) {
            auto held = CTplSound::GetTpl(key);
            ASSERT_TRUE(held) << key;
            EXPECT_EQ(held->id, row.id);
            EXPECT_EQ(held->sound_tex, row.sound_tex);
            EXPECT_EQ(held->sound_name, row.sound_name);
            EXPECT_EQ(held->loop, row.loop);
        }
        EXPECT_EQ(log.count("CTplSound: row on line", LogLevel::Error), skipped);
    }
}

// A table wider than most: its last field is read, the cells after it are not, and a row
// one cell short is skipped.
TEST_F(TableTextTest, WideRowsReadToTheirLastField) {
    using tabletest::Row;
    const std::size_t n = CTplMonster::kFieldCount;
    LogCapture log;
    CTplMonster().InitData(kHeaders + Row(n, {{0, "1"}, {1, "first"}, {n - 1, "65"}}) +
                           Row(n + 3, {{0, "2"}, {1, "longer"}, {n - 1, "66"}, {n, "9"}}) +
                           Row(n - 1, {{0, "3"}, {1, "short"}}));
    ASSERT_EQ(CTplMonster::mDictData.size(), 2u);
    EXPECT_EQ(CTplMonster::GetTpl(1)->name, "first");
    EXPECT_EQ(CTplMonster::GetTpl(1)->add_damage_per, 65);
    EXPECT_EQ(CTplMonster::GetTpl(2)->add_damage_per, 66);
    EXPECT_EQ(log.count("CTplMonster: row on line 7 skipped, it has 65 of 66 cells"), 1u);
}

TEST(TableCells, Conversions) {
    using tpltext::ToFloat;
    using tpltext::ToInt;
    using tpltext::ToLong;
    struct IntCase {
        const char* cell;
        std::int32_t value;
    };
    for (const IntCase& c : {IntCase{"12", 12},
                             {" 12", 12},
                             {"12\r", 12},
                             {"\t-7 ", -7},
                             {"+5", 5},
                             {"", 0},
                             {"  ", 0},
                             {"+-5", 0},
                             {"--5", 0},
                             {"1.5", 0},
                             {"1e3", 0},
                             {"12a", 0},
                             {"0x10", 0},
                             {"2147483647", 2147483647},
                             {"2147483648", 0},
                             {"-2147483648", -2147483647 - 1},
                             {"1 2", 0}})
        EXPECT_EQ(ToInt(c.cell), c.value) << '"' << c.cell << '"';

    EXPECT_EQ(ToLong("5000000000"), 5000000000LL);
    EXPECT_EQ(ToLong(" -9223372036854775808\r"), INT64_MIN);
    EXPECT_EQ(ToLong("9223372036854775808"), 0);

    struct FloatCase {
        const char* cell;
        float value;
    };
    for (const FloatCase& c : {FloatCase{"12.5", 12.5f},
                               {" 12.5\r", 12.5f},
                               {"-0.25", -0.25f},
                               {"+3", 3.0f},
                               {".5", 0.5f},
                               {"5.", 5.0f},
                               {"1e3", 1000.0f},
                               {"2.5E-1", 0.25f},
                               {"abc", 0.0f},
                               {"", 0.0f},
                               {"1e", 0.0f},
                               {".", 0.0f},
                               {"inf", 0.0f},
                               {"nan", 0.0f},
                               {"1,5", 0.0f},
                               {"0x1p3", 0.0f},
                               {"1e999", 0.0f}})
        EXPECT_EQ(ToFloat(c.cell), c.value) << '"' << c.cell << '"';

    EXPECT_EQ(tpltext::ParseKey(" 12 "), std::optional<std::int32_t>(12));
    EXPECT_FALSE(tpltext::ParseKey("2147483648"));
    EXPECT_EQ(tpltext::ParseKey("-0002147483648"), std::optional<std::int32_t>(INT32_MIN));
    EXPECT_FALSE(tpltext::ParseKey(""));
    EXPECT_FALSE(tpltext::ParseKey("12x"));
}

// Integer cells read exactly as trimming them and handing them to the standard parser
// (which takes no plus sign): random cells of digits, signs, blanks and other bytes, and the
// edges of both widths with and without leading zeros.
TEST(TableCells, IntegersReadAsTheStandardParserReadsThem) {
    auto standard = [](std::string_view cell, auto zero) -> std::optional<decltype(zero)> {
        auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
        while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
        // A sign, then digits only; the standard parser takes the minus sign itself.
        std::string_view body = cell;
        if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
        if (body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        const std::string_view digits = cell.front() == '-' ? cell : body;
        decltype(zero) value{};
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return value;
    };
    std::vector<std::string> cells = {
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "0002147483647",
        "-0002147483648",
        "4294967296",
        "4294967295",
        "-4294967296",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "00000000000000000000009223372036854775807",
        "18446744073709551615",
        "18446744073709551616",
        "18446744073709551621",
        "99999999999999999999",
        "-0",
        "+0",
        "0",
        "-",
        "+",
        "",
        " ",
        "\r\n",
        "1\v",
        "\f-1",
        "+ 1",
        "- 1",
        "1-",
        "1+1",
        "0x1",
    };
    std::mt19937 random(3);
    const std::string alphabet = "0123456789012345678901234567899+- \t\r\n\v\fa.x";
    for (int i = 0; i < 20000; ++i) {
        std::string cell(random() % 24, '0');
        for (char& c : cell) c = alphabet[random() % alphabet.size()];
        cells.push_back(cell);
    }
    for (const std::string& cell : cells) {
        SCOPED_TRACE('"' + cell + '"');
        const std::optional<std::int32_t> key = standard(cell, std::int32_t{});
        EXPECT_EQ(tpltext::ParseKey(cell), key);
        EXPECT_EQ(tpltext::ToInt(cell), key.value_or(0));
        EXPECT_EQ(tpltext::ToLong(cell), standard(cell, std::int64_t{}).value_or(0));
    }
}

}  // namespace
