// The text model over any bytes a chat line or a server text can bring: a width, a font
// size, spacing and markup switches from the first bytes, the text from the rest. Layout
// must not fault, every line must keep to the width unless it holds a single visible glyph,
// the lines must cover the text in order, and the wrapped text must lay out to the same
// lines again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/TextModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 4) return 0;
    toolkit::TextStyle style;
    const float width = static_cast<float>((bytes[0] | (bytes[1] << 8)) & 0x3FF);
    style.fontSize = 1 + (bytes[2] & 0x3F);
    style.markup = (bytes[3] & 1) != 0;
    style.spacingX = static_cast<float>((bytes[3] >> 1) & 3);
    style.spacingY = static_cast<float>((bytes[3] >> 3) & 3);
    const int maxLines = (bytes[3] >> 5) & 7;
    const std::string_view text(reinterpret_cast<const char*>(bytes + 4), size - 4);

    const toolkit::TextLayout layout = toolkit::TextModel::layout(text, style, width, maxLines);
    if (maxLines > 0 && static_cast<int>(layout.lines.size()) > maxLines) abort();
    std::uint32_t glyphEnd = 0, byteEnd = 0;
    for (const toolkit::TextLine& line : layout.lines) {
        if (line.firstGlyph < glyphEnd || line.byteBegin < byteEnd) abort();
        if (line.firstGlyph + line.glyphCount > layout.glyphs.size()) abort();
        if (line.byteBegin > line.byteEnd || line.byteEnd > text.size()) abort();
        int visible = 0;
        for (std::uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const toolkit::TextGlyph& glyph = layout.glyphs[g];
            if (glyph.byte < line.byteBegin || glyph.byte + glyph.byteCount > line.byteEnd) abort();
            if (glyph.color >= layout.colors.size()) abort();
            if (glyph.link >= static_cast<std::int32_t>(layout.links.size())) abort();
            if (glyph.advance > 0.0f) ++visible;
        }
        if (width > 0.0f && visible > 1 && line.width > width + 1e-3f) abort();
        glyphEnd = line.firstGlyph + line.glyphCount;
        byteEnd = line.byteEnd;
    }
    if (!std::isfinite(layout.size.x) || !std::isfinite(layout.size.y)) abort();

    // What wrapped once does not wrap again: the wrapped text keeps its lines.
    if (maxLines == 0) {
        const std::string wrapped = layout.wrappedText(text);
        const toolkit::TextLayout again = toolkit::TextModel::layout(wrapped, style, width, 0);
        if (again.lines.size() != layout.lines.size()) abort();
    }
    (void)toolkit::TextModel::stripMarkup(text);
    return 0;
}
