/*
 * Keeps a label's laid-out text in step with its settings. A setter that receives a new value
 * stores it and calls process(), which runs the text model in the way the overflow mode asks and
 * leaves the result in layout_ and processed_. Hit tests go from urlAtPosition() through
 * glyphAtPosition() to lineOrigin() and read layout_, so they describe the last process() run.
 * calculatePrintedSize() and wrapText() leave that state alone.
 */
#include "toolkit/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace toolkit {

namespace {
// Takes a little off before rounding up, so float noise does not add a pixel: 20.00005 gives 20,
// while 20.3 gives 21.
int ceilToInt(float v) {
    return static_cast<int>(std::ceil(v - 1e-4f));
}
}  // namespace

void Label::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    process();
}

void Label::setFontSize(int size) {
    // Clamped before the comparison, so passing 0 to a label already at size 1 costs no new
    // layout.
    size = std::max(size, 1);
    if (fontSize_ == size) return;
    fontSize_ = size;
    process();
}

void Label::setOverflowMethod(Overflow overflow) {
    if (overflow_ == overflow) return;
    overflow_ = overflow;
    process();
}

void Label::setOverflowWidth(int width) {
    if (overflowWidth_ == width) return;
    overflowWidth_ = width;
    process();
}

void Label::setSpacingX(float spacing) {
    if (spacingX_ == spacing) return;
    spacingX_ = spacing;
    process();
}

void Label::setSpacingY(float spacing) {
    if (spacingY_ == spacing) return;
    spacingY_ = spacing;
    process();
}

void Label::setSupportEncoding(bool markup) {
    if (markup_ == markup) return;
    markup_ = markup;
    process();
}

float Label::wrapWidth() const {
    // A freely resizing label gets its width from the layout, so width() must not feed back into
    // the wrapping; only the overflow width limits it.
    if (overflow_ == Overflow::ResizeFreely)
        return overflowWidth_ > 0 ? static_cast<float>(overflowWidth_) : 0.0f;
    return static_cast<float>(width());
}

void Label::onResized() {
    // process() stores dimensions itself; the flag keeps such a resize from starting a second
    // layout inside the first.
    if (!processing_ && overflow_ != Overflow::ResizeFreely) process();
}

void Label::process() {
    processing_ = true;
    // A working copy: shrinking lowers s.fontSize and leaves fontSize_ alone, so a shorter text
    // can later return to the full size.
    TextStyle s = style();
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    switch (overflow_) {
        case Overflow::ResizeFreely:
            TextModel::layout(text_, s, wrapWidth(), 0, layout_);
            storeDimensions(ceilToInt(layout_.size.x), ceilToInt(layout_.size.y));
            break;
        case Overflow::ResizeHeight:
            TextModel::layout(text_, s, w, 0, layout_);
            storeDimensions(width(), ceilToInt(layout_.size.y));
            break;
        case Overflow::ClampContent:
            // At least one line, because 0 is what the resizing modes above pass when the height
            // sets no limit.
            TextModel::layout(text_, s, w, std::max(1, TextModel::linesInHeight(h, s)), layout_);
            break;
        case Overflow::ShrinkContent:
            // Tries one size after another, counting the lines again each time since the font size
            // affects how many the height holds. A text that first fits at 13 from a size of 16 is
            // laid out at 16, 15, 14 and 13. At size 1 the loop ends whether the text fits or not.
            for (;;) {
                const int lines = TextModel::linesInHeight(h, s);
                if (lines > 0) {
                    TextModel::layout(text_, s, w, lines, layout_);
                    if (layout_.fits) break;
                }
                if (s.fontSize <= 1) {
                    // No layout was made at this size, so without this one layout_ could still
                    // describe an earlier text.
                    if (lines == 0) TextModel::layout(text_, s, w, 1, layout_);
                    break;
                }
                --s.fontSize;
            }
            break;
    }
    processed_ = layout_.wrappedText(text_);
    processing_ = false;
    markAsChanged();
}

// Measures at fontSize(), not finalFontSize(), so for a shrunken label the result can exceed what
// is shown.
glm::vec2 Label::calculatePrintedSize(std::string_view text) const {
    return TextModel::measure(text, style());
}

std::string Label::wrapText(std::string_view text) const {
    return TextModel::wrap(text, style(), wrapWidth());
}

// Places the block of lines by the pivot's row, then the single line by its column. In a widget
// with y from 0 to 100, a block 40 high starts at 100, 70 or 40 for top, middle or bottom; each
// further line lies one line height lower.
glm::vec2 Label::lineOrigin(std::size_t line) const {
    const Corners c = localCorners();
    const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
    const float w = x1 - x0, h = y1 - y0;
    float top = y1;
    switch (pivotRow(pivot())) {
        case 1:
            top = y1 - (h - layout_.size.y) * 0.5f;
            break;
        case 2:
            top = y0 + layout_.size.y;
            break;
        default:
            break;
    }
    // An index past the last line counts as a line of width 0, so the call still gives a position.
    const float lineWidth = line < layout_.lines.size() ? layout_.lines[line].width : 0.0f;
    float left = x0;
    switch (pivotColumn(pivot())) {
        case 1:
            left = x0 + (w - lineWidth) * 0.5f;
            break;
        case 2:
            left = x1 - lineWidth;
            break;
        default:
            break;
    }
    return {left, top - static_cast<float>(line) * layout_.lineHeight()};
}

int Label::glyphAtPosition(const glm::vec3& worldPoint) const {
    const glm::vec3 p = transform().inverseTransformPoint(worldPoint);
    const float size = static_cast<float>(layout_.fontSize);
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        const glm::vec2 o = lineOrigin(i);
        // The band is as high as the shown font size, not the line height, so where lines are
        // spaced wider a point between them hits nothing.
        if (p.y > o.y || p.y < o.y - size) continue;
        const TextLine& line = layout_.lines[i];
        for (std::uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const TextGlyph& glyph = layout_.glyphs[g];
            const float x = o.x + glyph.x;
            // Both edges count, so on an edge shared by two glyphs the earlier one wins. Glyphs
            // without advance cannot be hit.
            if (p.x >= x && p.x <= x + glyph.advance && glyph.advance > 0.0f)
                return static_cast<int>(g);
        }
    }
    return -1;
}

std::optional<std::string> Label::urlAtPosition(const glm::vec3& worldPoint) const {
    const int g = glyphAtPosition(worldPoint);
    if (g < 0) return std::nullopt;
    const std::int32_t link = layout_.glyphs[static_cast<std::size_t>(g)].link;
    // A negative index marks a glyph that belongs to no link.
    if (link < 0) return std::nullopt;
    return layout_.links[static_cast<std::size_t>(link)];
}

}  // namespace toolkit
