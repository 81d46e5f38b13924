/*
 * Measures and wraps text without a font: each code point gets a class, and each class a fixed
 * share of the font size as its width. A Layouter walks the source once, handling newlines, markup
 * tags and code points; place stores glyphs and breaks lines that grow too wide, and closeLine
 * records every finished line as a range of glyphs and a range of source bytes. Those byte ranges
 * let wrappedText rebuild the text with its markup in place. The static helpers share the same
 * classes and tag reader, so their results agree with the layout.
 */
#include "toolkit/TextModel.h"

#include <utf8.h>

#include <array>
#include <cmath>
#include <limits>

namespace toolkit {

namespace {

constexpr float kSpaceEm = 0.25f;
constexpr float kLatinEm = 0.5f;
constexpr float kDigitEm = 0.5625f;
constexpr float kWideEm = 1.0f;

// Jamo and syllable blocks. Hangul is as wide as other East Asian text, but infoOf uses this test
// to keep its words whole, so Korean wraps at spaces.
bool isHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}

// Control characters, combining accents, zero-width and direction marks, variation selectors and
// the byte order mark. They are kept as glyphs but take no room.
bool isInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x0300 && c <= 0x036F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

bool isWide(char32_t c) {
    // Nothing below the first Hangul block is wide, so most alphabetic text skips the range tests.
    if (c < 0x1100) return false;
    return (c <= 0x115F) || isHangul(c) || (c >= 0x2460 && c <= 0x24FF) ||
           (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float emOf(GlyphClass cls) {
    switch (cls) {
        case GlyphClass::Invisible:
            return 0.0f;
        case GlyphClass::Space:
            return kSpaceEm;
        case GlyphClass::Latin:
            return kLatinEm;
        case GlyphClass::Digit:
            return kDigitEm;
        case GlyphClass::Wide:
            return kWideEm;
    }
    return kLatinEm;
}

// The digit's value, or -1 for a character that is not hexadecimal.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHexRun(std::string_view s, std::size_t at, std::size_t count) {
    // Checked first, so the loop does not read past the end.
    if (at + count > s.size()) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (hexValue(s[at + i]) < 0) return false;
    return true;
}

float hexByte(std::string_view s, std::size_t at) {
    // Both characters must have passed isHexRun, as the -1 of a bad digit would go into the sum.
    // "ff" gives 1.0 and "80" gives 128 / 255, about 0.502.
    return static_cast<float>(hexValue(s[at]) * 16 + hexValue(s[at + 1])) / 255.0f;
}

// The markup tags the model reads.
enum class Tag { None, Color, Pop, LinkOpen, LinkClose };

// The url is a view into the source text and is valid only as long as that text. With Tag::None
// the length is 0, so the caller must advance by itself.
struct TagInfo {
    Tag tag = Tag::None;
    std::size_t length = 0;
    glm::vec4 color{1.0f};
    std::string_view url;
};

// The tag that starts at text[at] (a '['), or Tag::None when the bracket is text.
TagInfo readTag(std::string_view text, std::size_t at) {
    TagInfo t;
    const std::size_t left = text.size() - at;
    if (left >= 3 && text[at + 1] == '-' && text[at + 2] == ']') {
        t.tag = Tag::Pop;
        t.length = 3;
        return t;
    }
    // The length test comes first and guards text[at + 7]. "[ff8000]" is 8 bytes long and gives
    // about (1, 0.502, 0) with alpha 1.
    if (left >= 8 && text[at + 7] == ']' && isHexRun(text, at + 1, 6)) {
        t.tag = Tag::Color;
        t.length = 8;
        t.color = {hexByte(text, at + 1), hexByte(text, at + 3), hexByte(text, at + 5), 1.0f};
        return t;
    }
    // Two more digits set the alpha: "[ff800080]" is the same colour at about half opacity.
    if (left >= 10 && text[at + 9] == ']' && isHexRun(text, at + 1, 8)) {
        t.tag = Tag::Color;
        t.length = 10;
        t.color = {hexByte(text, at + 1), hexByte(text, at + 3), hexByte(text, at + 5),
                   hexByte(text, at + 7)};
        return t;
    }
    if (left >= 6 && text.compare(at, 5, "[url=") == 0) {
        // The first ']' ends the tag, so a url cannot contain one, and without any the bracket is
        // plain text. "[url=shop]" closes at 9, giving length 10 and the url "shop".
        const std::size_t close = text.find(']', at + 5);
        if (close == std::string_view::npos) return t;
        t.tag = Tag::LinkOpen;
        t.length = close - at + 1;
        t.url = text.substr(at + 5, close - at - 5);
        return t;
    }
    if (left >= 6 && text.compare(at, 6, "[/url]") == 0) {
        t.tag = Tag::LinkClose;
        t.length = 6;
        return t;
    }
    return t;
}

// One code point at text[at]: its value and byte length; invalid bytes read as U+FFFD, one
// byte at a time. Two- and three-byte sequences (Latin extensions, Hangul, CJK) take a short
// way; the rest goes through the library's validating decoder.
inline char32_t decode(std::string_view text, std::size_t at, std::uint8_t& length) {
    // The caller guarantees at < text.size(), since the first byte is read without a check.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const std::size_t left = text.size() - at;
    const unsigned char b = p[0];
    if (b < 0x80) {
        length = 1;
        return b;
    }
    // Lead bytes C0 and C1 are left out because they could only start overlong forms. C3 A9 gives
    // (3 << 6) | 0x29 = U+00E9.
    if (b >= 0xC2 && b <= 0xDF && left >= 2 && (p[1] & 0xC0) == 0x80) {
        length = 2;
        return (char32_t{b & 0x1Fu} << 6) | (p[1] & 0x3Fu);
    }
    if (b >= 0xE0 && b <= 0xEF && left >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
        // Four bits from the lead and six from each following byte: EA B0 80 gives 0xA000 | 0xC00
        // | 0 = U+AC00.
        const char32_t cp =
            (char32_t{b & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
        // Not overlong, not a surrogate half.
        if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
            length = 3;
            return cp;
        }
        // Only the lead byte is used up. The two bytes after it then fail on their own, so an
        // encoded surrogate such as ED A0 80 reads as three U+FFFD.
        length = 1;
        return 0xFFFD;
    }
    auto it = text.begin() + static_cast<std::ptrdiff_t>(at);
    const auto start = it;
    std::uint32_t cp = 0;
    // This decoder reports errors by its return value and does not throw, so malformed input
    // cannot interrupt a layout.
    if (utf8::internal::validate_next(it, text.end(), cp) != utf8::internal::UTF8_OK) {
        length = 1;
        return 0xFFFD;
    }
    length = static_cast<std::uint8_t>(it - start);
    return cp;
}

// The class of a code point and whether a line may break around it without a space.
struct CodeInfo {
    GlyphClass cls;
    bool anywhere;
};

// Built at compile time, so ASCII is classified by one lookup. Tab has to be tested before the
// control range, which would make it invisible.
constexpr std::array<GlyphClass, 128> kAscii = [] {
    std::array<GlyphClass, 128> t{};
    for (int c = 0; c < 128; ++c) {
        if (c == ' ' || c == '\t') {
            t[c] = GlyphClass::Space;
        } else if (c >= '0' && c <= '9') {
            t[c] = GlyphClass::Digit;
        } else if (c < 0x20 || c == 0x7F) {
            t[c] = GlyphClass::Invisible;
        } else {
            t[c] = GlyphClass::Latin;
        }
    }
    return t;
}();

// The tests run from the commonest text to the rarest. Wide characters other than Hangul allow a
// break on either side; the rest wait for a space.
inline CodeInfo infoOf(char32_t c) {
    if (c < 0x80) return {kAscii[c], false};
    if (c >= 0xAC00 && c <= 0xD7A3) return {GlyphClass::Wide, false};  // Hangul syllables
    if (isInvisible(c)) return {GlyphClass::Invisible, false};
    if (isWide(c)) return {GlyphClass::Wide, !isHangul(c)};
    return {GlyphClass::Latin, false};
}

// Lays out one text; keeps the state of the line being filled.
class Layouter {
public:
    // A maxWidth of 0 or less means no wrapping, and a maxLines of 0 or less means no limit. The
    // text and the style are not copied, so both must outlive the Layouter.
    Layouter(std::string_view text, const TextStyle& style, float maxWidth, int maxLines,
             TextLayout& out)
        : text_(text),
          style_(style),
          maxWidth_(maxWidth > 0.0f ? maxWidth : std::numeric_limits<float>::infinity()),
          maxLines_(maxLines),
          out_(out) {}

    void run() {
        out_.clear();
        out_.fontSize = style_.fontSize;
        out_.spacingY = style_.spacingY;
        // Colour 0 is white and sits at the bottom of the stack, so the stack is not empty when
        // pushGlyph reads its top.
        out_.colors.push_back(glm::vec4(1.0f));
        colorStack_.push_back(0);
        const float em = static_cast<float>(style_.fontSize);
        // Filled once for the five glyph classes, which serve as indices. Another class would need
        // both this bound and the array size raised.
        for (int c = 0; c < 5; ++c) advance_[c] = emOf(static_cast<GlyphClass>(c)) * em;
        const std::size_t n = text_.size();
        // A glyph uses up at least one byte, so n is an upper limit and the vector does not grow
        // during the walk.
        out_.glyphs.reserve(n);
        std::size_t at = 0;
        while (at < n && !stopped_) {
            const char c = text_[at];
            if (c == '\n') {
                // The newline belongs to neither line's byte range. As the end of the text also
                // closes a line, "a\n" gives two lines, the second one empty.
                endLine(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at + 1));
                ++at;
                continue;
            }
            if (c == '[' && style_.markup) {
                // A bracket that starts no known tag falls through and is placed like any other
                // character.
                const TagInfo tag = readTag(text_, at);
                if (tag.tag != Tag::None) {
                    apply(tag);
                    at += tag.length;
                    continue;
                }
            }
            std::uint8_t len = 1;
            const char32_t cp = decode(text_, at, len);
            place(cp, static_cast<std::uint32_t>(at), len);
            at += len;
        }
        // An empty text has no line at all.
        if (!stopped_ && n > 0)
            endLine(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(n));
        finish();
    }

private:
    void apply(const TagInfo& tag) {
        switch (tag.tag) {
            case Tag::Color:
                out_.colors.push_back(tag.color);
                // Glyphs store a 16-bit colour index, so it stops at 65535 instead of wrapping
                // round to the first colours.
                colorStack_.push_back(static_cast<std::uint16_t>(
                    std::min<std::size_t>(out_.colors.size() - 1, 0xFFFF)));
                break;
            case Tag::Pop:
                // The white base stays, so a surplus "[-]" does nothing.
                if (colorStack_.size() > 1) colorStack_.pop_back();
                break;
            case Tag::LinkOpen:
                out_.links.emplace_back(tag.url);
                // Links do not nest: a second opening tag replaces the first, and one closing tag
                // ends either.
                link_ = static_cast<std::int32_t>(out_.links.size() - 1);
                break;
            case Tag::LinkClose:
                link_ = -1;
                break;
            case Tag::None:
                break;
        }
    }

    bool lineEmpty() const { return out_.glyphs.size() == lineFirst_; }

    void place(char32_t cp, std::uint32_t byte, std::uint8_t len) {
        const CodeInfo info = infoOf(cp);
        const GlyphClass cls = info.cls;
        const float adv = advance_[static_cast<int>(cls)];
        // A code point that fits exactly stays: at size 10 and width 25 five letters fill the line
        // and the sixth wraps. On an empty line even one that is too wide is placed, since
        // breaking again would not help it.
        if (x_ + adv > maxWidth_ && cls != GlyphClass::Invisible && !lineEmpty()) {
            if (cls == GlyphClass::Space) {
                // The space that does not fit ends the line and is dropped.
                endLine(byte, byte + len);
                if (stopped_) return;
                // Dropped spaces still hold their place in the source order.
                pushGlyph(cp, byte, len, cls, 0.0f, /*onLine=*/false);
                return;
            }
            wrapBefore(cp, info.anywhere, byte);
            // Past the line limit the code point is not stored, and run ends its loop.
            if (stopped_) return;
        }
        pushGlyph(cp, byte, len, cls, adv, true);
        if (cls == GlyphClass::Space) {
            // Later break points overwrite earlier ones, so a line breaks at its last chance and
            // stays as full as possible.
            breakGlyph_ = static_cast<std::int64_t>(out_.glyphs.size() - 1);
            breakIsSpace_ = true;
        } else if (info.anywhere) {
            breakGlyph_ = static_cast<std::int64_t>(out_.glyphs.size());
            breakIsSpace_ = false;
        }
    }

    void pushGlyph(char32_t cp, std::uint32_t byte, std::uint8_t len, GlyphClass cls, float adv,
                   bool onLine) {
        TextGlyph g;
        g.codePoint = cp;
        g.byte = byte;
        g.byteCount = len;
        g.x = x_;
        g.advance = adv;
        g.color = colorStack_.back();
        g.cls = cls;
        g.link = link_;
        out_.glyphs.push_back(g);
        if (onLine) {
            // Zero-width code points take no spacing either: nothing is drawn for them.
            if (adv > 0.0f) x_ += adv + style_.spacingX;
        } else {
            // A dropped space starts the next line after it.
            lineFirst_ = static_cast<std::uint32_t>(out_.glyphs.size());
        }
    }

    // Breaks the line so that the code point at `byte` can start the next one.
    void wrapBefore(char32_t cp, bool anywhere, std::uint32_t byte) {
        const auto count = static_cast<std::int64_t>(out_.glyphs.size());
        // A break right here is allowed when the code point on either side permits one. Reading
        // back() is valid because callers come here only with a glyph on the line.
        const bool here = anywhere || TextModel::breaksAnywhere(out_.glyphs.back().codePoint);
        // A break point at the very start of the line does not count, as it would leave an empty
        // line behind.
        if (!here && breakGlyph_ > static_cast<std::int64_t>(lineFirst_) && breakGlyph_ <= count) {
            const auto b = static_cast<std::uint32_t>(breakGlyph_);
            if (breakIsSpace_) {
                // End before the space, go on after it with the word that did not fit.
                const TextGlyph& space = out_.glyphs[b];
                // At size 10 and width 30, the f of "ab cdef" would end at 32.5. The first line
                // becomes "ab", the space belongs to no line, and c, d and e move to x 0, 5 and
                // 10, with f to follow at 15.
                carry(b, b + 1, space.byte, space.byte + space.byteCount);
            } else {
                const std::uint32_t at = b < out_.glyphs.size() ? boundaryBefore(b) : byte;
                carry(b, b, at, at);
            }
            // Having cleared the break point, carry makes a second call take the direct cut below,
            // so the recursion goes only one level deep.
            if (stopped_) return;
            // The carried word may itself be too wide for a line with the new code point.
            if (!lineEmpty() && x_ + TextModel::advance(cp, style_.fontSize) > maxWidth_)
                wrapBefore(cp, anywhere, byte);
            return;
        }
        // With no usable break point a long word is cut where it overflows: "abcdefg" at size 10
        // and width 25 becomes "abcde" and "fg".
        const std::uint32_t at = boundaryBefore(static_cast<std::uint32_t>(count), byte);
        endLine(at, at);
    }

    // Where a line ending before glyph i ends in the source: right after glyph i - 1, so that
    // markup between the two goes with the next line.
    std::uint32_t boundaryBefore(std::uint32_t i, std::uint32_t fallback = 0) const {
        if (i == 0) return fallback;
        const TextGlyph& prev = out_.glyphs[i - 1];
        // For a break before the c of "ab[ff0000]c" this is byte 2, so the tag opens the new line
        // in the wrapped text.
        return prev.byte + prev.byteCount;
    }

    // Ends the line at glyph `lineEnd` (byte lineEndByte) and starts the next at glyph
    // `nextFirst` (byte nextByte), moving the glyphs in between onto the new line.
    void carry(std::uint32_t lineEnd, std::uint32_t nextFirst, std::uint32_t lineEndByte,
               std::uint32_t nextByte) {
        // Has to run before the line start moves, because it reads lineFirst_ and lineByte_ for
        // the line being closed.
        closeLine(lineEnd, lineEndByte);
        if (stopped_) return;
        lineFirst_ = nextFirst;
        lineByte_ = nextByte;
        // The break used was the last one on the line, so the glyphs moved over hold none.
        breakGlyph_ = -1;
        x_ = 0.0f;
        for (std::size_t i = nextFirst; i < out_.glyphs.size(); ++i) {
            TextGlyph& g = out_.glyphs[i];
            g.x = x_;
            if (g.advance > 0.0f) x_ += g.advance + style_.spacingX;
        }
    }

    // Ends the line after all glyphs so far; nothing is carried over, and the next glyph stored
    // opens the new line.
    void endLine(std::uint32_t endByte, std::uint32_t nextByte) {
        const auto n = static_cast<std::uint32_t>(out_.glyphs.size());
        closeLine(n, endByte);
        lineFirst_ = n;
        lineByte_ = nextByte;
        breakGlyph_ = -1;
        x_ = 0.0f;
    }

    void closeLine(std::uint32_t lineEnd, std::uint32_t endByte) {
        // The limit is tested when a line closes, so text that fills exactly maxLines lines still
        // fits. Glyphs of the line refused here stay in the glyph list but belong to no line.
        if (maxLines_ > 0 && static_cast<int>(out_.lines.size()) >= maxLines_) {
            out_.fits = false;
            stopped_ = true;
            return;
        }
        TextLine line;
        line.firstGlyph = lineFirst_;
        line.glyphCount = lineEnd - lineFirst_;
        line.byteBegin = lineByte_;
        line.byteEnd = endByte;
        // The right edge of the last glyph that takes room.
        for (std::uint32_t g = lineEnd; g > lineFirst_; --g) {
            const TextGlyph& last = out_.glyphs[g - 1];
            if (last.advance > 0.0f) {
                // Spacing after the last glyph does not count: three letters of width 5 with
                // spacingX 1 start at 0, 6 and 12 and give 17, not 18.
                line.width = last.x + last.advance;
                break;
            }
        }
        out_.lines.push_back(line);
    }

    void finish() {
        float w = 0.0f;
        for (const TextLine& l : out_.lines) w = std::max(w, l.width);
        // The width is that of the widest line, not the limit the text was wrapped to.
        out_.size = {w, TextModel::heightOfLines(static_cast<int>(out_.lines.size()), style_)};
    }

    std::string_view text_;
    const TextStyle& style_;
    float maxWidth_;
    int maxLines_;
    TextLayout& out_;
    // Indices into out_.colors; the top is the colour of the next glyph.
    std::vector<std::uint16_t> colorStack_;
    std::int32_t link_ = -1;
    // Where the line being filled starts, as a glyph index and, below, as a source byte. The two
    // move together, because closeLine builds both ranges from them.
    std::uint32_t lineFirst_ = 0;
    std::uint32_t lineByte_ = 0;
    float x_ = 0.0f;         // where the next glyph of the line goes
    float advance_[5] = {};  // by glyph class
    // The last break point of the line: a space glyph (dropped when breaking there) or the
    // index of the glyph after a code point that breaks anywhere; -1 for none.
    std::int64_t breakGlyph_ = -1;
    bool breakIsSpace_ = false;
    bool stopped_ = false;
};

}  // namespace

GlyphClass TextModel::classify(char32_t c) {
    return infoOf(c).cls;
}

float TextModel::advance(char32_t codePoint, int fontSize) {
    // The bare width without the style's spacingX, equal to what the Layouter keeps in its table.
    return emOf(classify(codePoint)) * static_cast<float>(fontSize);
}

bool TextModel::breaksAnywhere(char32_t c) {
    return infoOf(c).anywhere;
}

void TextModel::layout(std::string_view text, const TextStyle& style, float maxWidth, int maxLines,
                       TextLayout& out) {
    Layouter(text, style, maxWidth, maxLines, out).run();
}

glm::vec2 TextModel::measure(std::string_view text, const TextStyle& style) {
    return layout(text, style).size;
}

std::string TextModel::wrap(std::string_view text, const TextStyle& style, float width) {
    return layout(text, style, width).wrappedText(text);
}

int TextModel::linesInHeight(float height, const TextStyle& style) {
    const float line = static_cast<float>(style.fontSize);
    if (height < line) return 0;
    const float step = line + style.spacingY;
    // With spacing so negative that further lines add no height, any number of them fits; this
    // also avoids dividing by zero.
    if (step <= 0.0f) return std::numeric_limits<int>::max();
    // The first line needs only its own height and each further one a full step. With size 20,
    // spacing 4 and height 70 this is floor(50 / 24) + 1 = 3, and three lines take 68.
    const float n = std::floor((height - line) / step) + 1.0f;
    // Converting a float beyond the int range is undefined, so large counts are capped first.
    return n >= static_cast<float>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(n);
}

float TextModel::heightOfLines(int lines, const TextStyle& style) {
    if (lines <= 0) return 0.0f;
    // Spacing lies only between lines, so there is one gap fewer than lines.
    return static_cast<float>(lines) * static_cast<float>(style.fontSize) +
           static_cast<float>(lines - 1) * style.spacingY;
}

std::string TextModel::stripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '[') {
            const TagInfo tag = readTag(text, at);
            if (tag.tag != Tag::None) {
                at += tag.length;
                continue;
            }
        }
        // Copying byte by byte keeps multi-byte characters whole, because '[' cannot occur inside
        // a UTF-8 sequence.
        out.push_back(text[at++]);
    }
    return out;
}

// The source must be the text that was laid out, as the lines hold only byte offsets into it.
// Markup inside the ranges is kept, and text beyond the line limit is left out.
std::string TextLayout::wrappedText(std::string_view source) const {
    std::string out;
    out.reserve(source.size() + lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        const TextLine& l = lines[i];
        // An empty range adds nothing, but its newline is already written, so blank lines survive.
        if (l.byteEnd > l.byteBegin)
            out.append(source.substr(l.byteBegin, l.byteEnd - l.byteBegin));
    }
    return out;
}

// Emptying the vectors keeps their memory, so one layout object can be reused cheaply.
void TextLayout::clear() {
    glyphs.clear();
    lines.clear();
    colors.clear();
    links.clear();
    size = glm::vec2(0.0f);
    fontSize = 0;
    spacingY = 0.0f;
    fits = true;
}

}  // namespace toolkit
