#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// The one text model of the user interface. Every label, rich text and chat layout measures
// and wraps with it, so that what one lays out another can predict. It is deterministic and
// font-free: each code point advances by a fixed share of the font size that depends only on
// its class. docs/toolkit.md describes it in full; in short:
//
//   class       advance (em)   code points
//   Invisible   0              controls, combining marks, zero-width marks, variation selectors
//   Space       0.25           space and tab (a line may break at them)
//   Latin       0.5            everything not listed elsewhere
//   Digit       0.5625         0-9
//   Wide        1              Hangul, CJK, kana, full-width forms, enclosed alphanumerics,
//                              emoji (a line may break before and after any Wide code point
//                              that is not Hangul)
//
// Glyphs on a line are spacingX apart; lines are fontSize high and spacingY apart. Markup
// (when enabled) takes no width: "[rrggbb]" and "[rrggbbaa]" open a colour, "[-]" closes the
// latest, "[url=target]" ... "[/url]" make a link. Text in a colour of alpha 0 (such as
// "[00000000]") is invisible yet takes its width like any other. Any other bracket is text.
enum class GlyphClass : std::uint8_t { Invisible, Space, Latin, Digit, Wide };

struct TextStyle {
    int fontSize = 16;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    // Read colour and link markup; without it every bracket is text.
    bool markup = true;
};

struct TextGlyph {
    char32_t codePoint;
    std::uint32_t byte;      // where the code point starts in the source text
    float x;                 // left edge, from the start of its line
    float advance;           // width, spacing not included
    std::uint16_t color;     // index into TextLayout::colors
    std::uint8_t byteCount;  // length of the code point in the source (1..4)
    GlyphClass cls;
    std::int32_t link;  // index into TextLayout::links, -1 outside links
};

struct TextLine {
    std::uint32_t firstGlyph = 0;  // glyphs [firstGlyph, firstGlyph + glyphCount)
    std::uint32_t glyphCount = 0;
    std::uint32_t byteBegin = 0;  // the line's source text, markup included, without the
    std::uint32_t byteEnd = 0;    // space or line feed it broke at
    float width = 0.0f;
};

// A laid-out text: its lines, their glyphs and the printed size.
struct TextLayout {
    std::vector<TextGlyph> glyphs;  // in source order; a space a line broke at belongs to none
    std::vector<TextLine> lines;
    std::vector<glm::vec4> colors;  // colors[0] is white, the colour outside any markup
    std::vector<std::string> links;
    glm::vec2 size{0.0f};  // printed width (widest line) and height
    int fontSize = 0;
    float spacingY = 0.0f;
    // False when the text needed more lines than allowed (the lines that fit are kept).
    bool fits = true;

    float lineHeight() const { return static_cast<float>(fontSize) + spacingY; }
    // The source text of the lines kept, joined with line feeds: the text as wrapped.
    std::string wrappedText(std::string_view source) const;
    void clear();
};

class TextModel {
public:
    static GlyphClass classify(char32_t codePoint);
    // The advance of one code point at a font size, spacing not included.
    static float advance(char32_t codePoint, int fontSize);
    // Whether a line may break before or after this code point without a space.
    static bool breaksAnywhere(char32_t codePoint);

    // Lays the text out into `out` (whose buffers are reused). Lines break at line feeds, and
    // at maxWidth when it is above 0: at the last space or break point of the line, or, for a
    // word longer than the width, before the code point that does not fit. With maxLines above
    // 0 the lines after that many are dropped and `fits` turns false.
    static void layout(std::string_view text, const TextStyle& style, float maxWidth, int maxLines,
                       TextLayout& out);
    static TextLayout layout(std::string_view text, const TextStyle& style, float maxWidth = 0.0f,
                             int maxLines = 0) {
        TextLayout out;
        layout(text, style, maxWidth, maxLines, out);
        return out;
    }

    // The printed size of a text, breaking only at line feeds.
    static glm::vec2 measure(std::string_view text, const TextStyle& style);
    // The text with a line feed wherever it wraps at `width` (every line kept).
    static std::string wrap(std::string_view text, const TextStyle& style, float width);
    // How many lines fit in a height: lines are fontSize high and spacingY apart.
    static int linesInHeight(float height, const TextStyle& style);
    // The height of `lines` lines.
    static float heightOfLines(int lines, const TextStyle& style);
    // The text without its markup.
    static std::string stripMarkup(std::string_view text);
};

}  // namespace toolkit
