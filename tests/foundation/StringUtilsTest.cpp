/*
 * Checks the text splitting and number reading helpers against tables of input and expected
 * result. The split tests come first, because the integer and float list tests build on the same
 * rule that empty pieces vanish. Single-number parsing is then tested for its success flag and for
 * what it leaves in the output variable. Small checks of digit tests and pattern counting close
 * the set.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/StringUtils.h"

namespace {

using foundation::StringUtils;

TEST(StringUtils, SplitDropsEmptyPieces) {
    struct Case {
        std::string text;
        // Held by reference, so a row must name a separator set that outlives the table; a
        // temporary would dangle.
        const StringUtils::Separators& sep;
        std::vector<std::string> pieces;
    };
    // Only the given separator cuts: "a|b,c|" at the bar keeps "b,c" whole, and blanks around a
    // piece stay. Text made of separators alone gives an empty list, not a list of empty strings.
    const Case cases[] = {
        {"1,,2,", StringUtils::SEP_comma, {"1", "2"}},
        {"", StringUtils::SEP_comma, {}},
        {",,,", StringUtils::SEP_comma, {}},
        {"a|b,c|", StringUtils::SEP_line, {"a", "b,c"}},
        {"|x||yz|", StringUtils::SEP_line, {"x", "yz"}},
        {" a ; b ", StringUtils::SEP_semicolon, {" a ", " b "}},
        {"cloth_1_2", StringUtils::SEP_underLine, {"cloth", "1", "2"}},
        {"pwd#text#", StringUtils::SEP_pound, {"pwd", "text"}},
        {"no separator", StringUtils::SEP_comma, {"no separator"}},
        {"|a||b", StringUtils::SEP_line, {"a", "b"}},
        {"|", StringUtils::SEP_line, {}},
        {"x", StringUtils::SEP_line, {"x"}},
        {"\xea\xb2\x80|\xec\x82\xac", StringUtils::SEP_line, {"\xea\xb2\x80", "\xec\x82\xac"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::splitToStr(c.text, c.sep), c.pieces) << c.text;

    // A separator of several bytes matches only as a whole, so the single bar in "c|d" does not
    // cut.
    const StringUtils::Separators several{"||", ","};
    EXPECT_EQ(StringUtils::splitToStr("a||b,c|d", several),
              (std::vector<std::string>{"a", "b", "c|d"}));
    // One separator of one byte and the same separator among others split alike.
    const StringUtils::Separators lineOrNever{"|", "\x01\x02"};
    // The text "a|\x01|b" holds just the first byte of the two-byte separator, which must stay as
    // a piece of its own.
    for (const std::string text : {"a|b", "|a||b|", "", "||", "ab", "a|\x01|b"})
        EXPECT_EQ(StringUtils::splitToStr(text, StringUtils::SEP_line),
                  StringUtils::splitToStr(text, lineOrNever))
            << text;
    // The pieces as views lie in the text.
    const std::string text = "m|t";
    std::vector<const char*> at;
    StringUtils::forEachPiece(text, StringUtils::SEP_line,
                              [&](std::string_view p) { at.push_back(p.data()); });
    // Offset 2 is the "t" of "m|t". Since the pieces point into the text, they are valid only
    // while it lives unchanged.
    EXPECT_EQ(at, (std::vector<const char*>{text.data(), text.data() + 2}));
}

TEST(StringUtils, SplitToIntReadsEachPieceOrGivesZero) {
    struct Case {
        std::string text;
        std::vector<std::int32_t> values;
    };
    // A bad piece keeps its place as 0, unlike an empty one, which is dropped. Values outside 32
    // bits also give 0 and are not clamped: 2147483647 is read, 2147483648 is not.
    const Case cases[] = {
        {"1,,2,", {1, 2}},
        {"a,3", {0, 3}},
        {"", {}},
        {" 12 ,-7,+5,\t9\r", {12, -7, 5, 9}},
        {"2147483647,-2147483648,2147483648,-2147483649", {2147483647, -2147483647 - 1, 0, 0}},
        {"1.5,1e3,0x10,- 3,+,-", {0, 0, 0, 0, 0, 0}},
        {"007", {7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::splitToInt(c.text, StringUtils::SEP_comma), c.values) << c.text;
    }
}

TEST(StringUtils, SplitToFloatReadsEachPieceOrGivesZero) {
    struct Case {
        std::string text;
        std::vector<float> values;
    };
    // A comma inside a piece is taken as a thousands separator, wherever it stands in the whole
    // part: "12,3" reads as 123. After the decimal point it spoils the piece, so "1.2,3" gives 0.
    const Case cases[] = {
        {"0.5|x", {0.5f, 0.0f}},
        {" -1.25 |+2|3.|.5", {-1.25f, 2.0f, 3.0f, 0.5f}},
        {"1e3|2.5E-1|1e|e3", {1000.0f, 0.25f, 0.0f, 0.0f}},
        {"1,234.5|12,3|1.2,3", {1234.5f, 123.0f, 0.0f}},
        {"0.1|nan|inf|", {0.1f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::splitToFloat(c.text, StringUtils::SEP_line), c.values) << c.text;
    }
}

TEST(StringUtils, ParseFloatReadsOneNumberWithOrWithoutThousandsSeparators) {
    struct Case {
        std::string text;
        bool thousands;
        bool read;
        float value;
    };
    const Case cases[] = {
        {"1.5", false, true, 1.5f},
        {" \t-0.75\r", false, true, -0.75f},
        {"+2.5", false, true, 2.5f},
        {"+2.5", true, true, 2.5f},
        {"2.5E+2", false, true, 250.0f},
        {"+1e-1", false, true, 0.1f},
        {"1,234.5", true, true, 1234.5f},
        {"-1,2,3", true, true, -123.0f},
        {"+1,000e1", true, true, 10000.0f},
        {"1,234.5", false, false, 0.0f},
        {",5", true, false, 0.0f},
        {"1.2,3", true, false, 0.0f},
        {"+", false, false, 0.0f},
        {"++1", false, false, 0.0f},
        {"1e+", false, false, 0.0f},
        {"1.5x", false, false, 0.0f},
        {"", false, false, 0.0f},
        {"3.", false, true, 3.0f},
        {"-.5", false, true, -0.5f},
    };
    for (const auto& c : cases) {
        // The start value -99 is no row's result, so it shows that a failed read leaves the output
        // untouched instead of writing 0.
        float value = -99.0f;
        EXPECT_EQ(StringUtils::parseFloat(c.text, value, c.thousands), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.value : -99.0f) << c.text;
    }
}

TEST(StringUtils, SixtyFourBitPieces) {
    std::int64_t v = 0;
    EXPECT_TRUE(StringUtils::parseInt64(" -9223372036854775808 ", v));
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::min());
    // One above the largest 64-bit value fails rather than wrapping round to the smallest.
    EXPECT_FALSE(StringUtils::parseInt64("9223372036854775808", v));
}

TEST(StringUtils, DigitTests) {
    EXPECT_TRUE(StringUtils::LastIsNum("attack2"));
    EXPECT_FALSE(StringUtils::LastIsNum("attack"));
    EXPECT_FALSE(StringUtils::LastIsNum(""));
    // The digit must be at the very end; here a multi-byte character follows it.
    EXPECT_FALSE(StringUtils::LastIsNum("2攻"));
    EXPECT_TRUE(StringUtils::HasNum("a1b"));
    EXPECT_FALSE(StringUtils::HasNum("abc"));
    EXPECT_EQ(StringUtils::GetCharNum("a,b,,c", ','), 3);
}

TEST(StringUtils, CharNumCountsCaseInsensitiveMatches) {
    EXPECT_EQ(StringUtils::CharNum("", ""), 0);
    EXPECT_EQ(StringUtils::CharNum("Abc abc ABC", "abc"), 3);
    EXPECT_EQ(StringUtils::CharNum("a1b22c333", "[0-9]+"), 3);
    EXPECT_EQ(StringUtils::CharNum("abc", "x"), 0);
    // An ill-formed pattern must neither throw out of the call nor count as a match.
    EXPECT_EQ(StringUtils::CharNum("abc", "("), 0) << "an invalid pattern counts nothing";
}

}  // namespace
