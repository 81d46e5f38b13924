#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/TextModel.h"

namespace {

using toolkit::GlyphClass;
using toolkit::TextLayout;
using toolkit::TextModel;
using toolkit::TextStyle;

// At the default font size of 16 a Latin letter is 8 wide, a digit 9, a space 4 and a
// Hangul syllable or an ideograph 16; lines are 16 high.
TEST(TextModel, AdvanceByClass) {
    struct Case {
        char32_t cp;
        GlyphClass cls;
        float advance;
    };
    const std::vector<Case> cases = {
        {U'a', GlyphClass::Latin, 8},          {U'Z', GlyphClass::Latin, 8},
        {U'[', GlyphClass::Latin, 8},          {U'é', GlyphClass::Latin, 8},
        {U'7', GlyphClass::Digit, 9},          {U' ', GlyphClass::Space, 4},
        {U'\t', GlyphClass::Space, 4},         {U'한', GlyphClass::Wide, 16},
        {U'ㅎ', GlyphClass::Wide, 16},         {U'漢', GlyphClass::Wide, 16},
        {U'か', GlyphClass::Wide, 16},         {U'③', GlyphClass::Wide, 16},
        {U'Ａ', GlyphClass::Wide, 16},         {U'\r', GlyphClass::Invisible, 0},
        {U'\u0301', GlyphClass::Invisible, 0}, {U'\u200B', GlyphClass::Invisible, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.cp));
        EXPECT_EQ(TextModel::classify(c.cp), c.cls);
        EXPECT_FLOAT_EQ(TextModel::advance(c.cp, 16), c.advance);
    }
    EXPECT_FLOAT_EQ(TextModel::advance(U'한', 24), 24);
    EXPECT_TRUE(TextModel::breaksAnywhere(U'漢'));
    EXPECT_FALSE(TextModel::breaksAnywhere(U'한'));
    EXPECT_FALSE(TextModel::breaksAnywhere(U'a'));
}

TEST(TextModel, MeasureAndWrapTable) {
    struct Case {
        const char* what;
        std::string text;
        float width;  // 0: no wrapping
        std::string wrapped;
        float printedWidth;
        float printedHeight;
    };
    const std::vector<Case> cases = {
        {"latin", "Hello", 0, "Hello", 40, 16},
        {"digits", "2024", 0, "2024", 36, 16},
        {"hangul", "안녕하세요", 0, "안녕하세요", 80, 16},
        {"mixed", "Hi 안녕", 0, "Hi 안녕", 52, 16},
        {"empty", "", 0, "", 0, 0},
        {"line feeds", "a\n\nb", 0, "a\n\nb", 8, 48},
        {"markup takes no width", "[ff0000]red[-] ok", 0, "[ff0000]red[-] ok", 44, 16},
        {"eight-digit colour takes no width", "[ff000080]ab", 0, "[ff000080]ab", 16, 16},
        {"transparent text takes width", "[00000000]③③[-]cd", 0, "[00000000]③③[-]cd", 48, 16},
        {"link markup takes no width", "[url=item:1]sword[/url]!", 0, "[url=item:1]sword[/url]!",
         48, 16},
        {"not markup is text", "[x] [12345] [-", 0, "[x] [12345] [-", 109, 16},
        {"wrap at the space", "hello world", 50, "hello\nworld", 40, 32},
        {"space that overflows is dropped", "abcdef ghi", 48, "abcdef\nghi", 48, 32},
        {"word longer than the width", "abcdefghij", 30, "abc\ndef\nghi\nj", 24, 64},
        {"long word after a short one", "ab abcdefgh", 40, "ab\nabcde\nfgh", 40, 48},
        {"hangul wraps by words", "안녕 하세요", 70, "안녕\n하세요", 48, 32},
        {"long hangul word", "안녕하세요", 40, "안녕\n하세\n요", 32, 48},
        {"ideographs break anywhere", "漢字漢字", 40, "漢字\n漢字", 32, 32},
        {"latin then ideograph", "ab漢字", 40, "ab漢\n字", 32, 32},
        {"markup stays in its line", "[ff0000]hello world[-]", 50, "[ff0000]hello\nworld[-]", 40,
         32},
        {"a tag inside a word stays before the break", "ab[00ff00]cdefg", 40, "ab[00ff00]cde\nfg",
         40, 32},
        {"a tag at the break goes with the next line", "abcde[00ff00]fg", 40, "abcde\n[00ff00]fg",
         40, 32},
        {"line feed and wrap", "one two\nthree", 40, "one\ntwo\nthree", 40, 48},
    };
    TextStyle style;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout layout = TextModel::layout(c.text, style, c.width);
        EXPECT_EQ(layout.wrappedText(c.text), c.wrapped);
        EXPECT_FLOAT_EQ(layout.size.x, c.printedWidth);
        EXPECT_FLOAT_EQ(layout.size.y, c.printedHeight);
        EXPECT_TRUE(layout.fits);
    }
}

TEST(TextModel, SpacingAddsBetweenGlyphsAndLines) {
    TextStyle style;
    style.spacingX = 2;
    style.spacingY = 4;
    EXPECT_EQ(TextModel::measure("abc", style), glm::vec2(8 * 3 + 2 * 2, 16));
    EXPECT_EQ(TextModel::measure("abc\nd", style), glm::vec2(28, 16 + 4 + 16));
    // Wrapping counts the spacing too: "ab" is 18 wide, "abc" 28.
    EXPECT_EQ(TextModel::wrap("abc", style, 20), "ab\nc");
    // Zero-width code points take no spacing, and a line's width ends at its last glyph
    // that takes room.
    EXPECT_EQ(TextModel::measure("ab\r\r\r", style), glm::vec2(18, 16));
    EXPECT_EQ(TextModel::wrap("abc\r\r\r\r\rd", style, 30), "abc\r\r\r\r\r\nd");
    EXPECT_EQ(TextModel::linesInHeight(36, style), 2);
    EXPECT_EQ(TextModel::linesInHeight(35, style), 1);
    EXPECT_EQ(TextModel::linesInHeight(15, style), 0);
}

TEST(TextModel, MarkupColoursAndLinksPerGlyph) {
    const std::string text = "a[ff000080]b[00000000]c[-]d[-]e[url=x]f[/url]g";
    const TextLayout layout = TextModel::layout(text, TextStyle{});
    ASSERT_EQ(layout.glyphs.size(), 7u);
    auto color = [&](std::size_t i) { return layout.colors[layout.glyphs[i].color]; };
    EXPECT_EQ(color(0), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(color(1).r, 1.0f);
    EXPECT_FLOAT_EQ(color(1).g, 0.0f);
    EXPECT_NEAR(color(1).a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(color(2).a, 0.0f);  // transparent, yet 8 wide
    EXPECT_FLOAT_EQ(layout.glyphs[2].advance, 8.0f);
    EXPECT_NEAR(color(3).a, 128 / 255.0f, 1e-6);  // "[-]" closes the latest colour
    EXPECT_EQ(color(4), glm::vec4(1.0f));
    ASSERT_EQ(layout.links, std::vector<std::string>{"x"});
    EXPECT_EQ(layout.glyphs[4].link, -1);
    EXPECT_EQ(layout.glyphs[5].link, 0);
    EXPECT_EQ(layout.glyphs[6].link, -1);
    // More closing tags than colours never go below the base colour.
    const TextLayout extra = TextModel::layout("[-][-]a", TextStyle{});
    EXPECT_EQ(extra.colors[extra.glyphs[0].color], glm::vec4(1.0f));
    // Without markup every bracket is text.
    TextStyle plain;
    plain.markup = false;
    EXPECT_FLOAT_EQ(TextModel::measure("[ff0000]a", plain).x, 5 * 8.0f + 4 * 9.0f);
    EXPECT_EQ(TextModel::stripMarkup(text), "abcdefg");
}

TEST(TextModel, MaxLinesKeepsTheLinesThatFit) {
    const TextLayout layout = TextModel::layout("one two three", TextStyle{}, 40, 2);
    EXPECT_FALSE(layout.fits);
    EXPECT_EQ(layout.wrappedText("one two three"), "one\ntwo");
    EXPECT_FLOAT_EQ(layout.size.y, 32);
}

TEST(TextModel, InvalidUtf8ReadsAsReplacementCharacters) {
    const std::string bad = std::string("a") + '\xC3' + "b" + '\xFF';
    const TextLayout layout = TextModel::layout(bad, TextStyle{});
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[1].codePoint, U'\uFFFD');
    EXPECT_EQ(layout.glyphs[3].codePoint, U'\uFFFD');
    EXPECT_EQ(layout.wrappedText(bad), bad);
}

}  // namespace
