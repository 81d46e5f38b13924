#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/TextModel.h"
#include "toolkit/Widget.h"

namespace toolkit {

// A widget that shows a text laid out by the text model (TextModel.h).
//
// Overflow, when the text does not fit the widget:
//   ShrinkContent  wraps at the width; while the lines need more than the height, the font
//                  shrinks one size at a time (down to 1)
//   ClampContent   wraps at the width; the lines below the height are cut off (one stays)
//   ResizeFreely   wraps only at the overflow width, when that is above 0; the widget takes
//                  the printed size
//   ResizeHeight   wraps at the width; the widget takes the printed height
// Lines are aligned by the pivot's column (left, centre, right) and the block of lines by its
// row (top, middle, bottom).
class Label : public engine::Cloneable<Label, Widget> {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

    Label() { process(); }
    Label(const Label&) = default;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    // Sizes below 1 become 1.
    void setFontSize(int size);
    Overflow overflowMethod() const { return overflow_; }
    void setOverflowMethod(Overflow overflow);
    int overflowWidth() const { return overflowWidth_; }
    void setOverflowWidth(int width);
    float spacingX() const { return spacingX_; }
    void setSpacingX(float spacing);
    float spacingY() const { return spacingY_; }
    void setSpacingY(float spacing);
    // Whether markup is read (colours, links); without it every bracket is shown.
    bool supportEncoding() const { return markup_; }
    void setSupportEncoding(bool markup);

    // The text as shown: wrapped with line feeds, cut off where clamped.
    const std::string& processedText() const { return processed_; }
    glm::vec2 printedSize() const { return layout_.size; }
    // The font size as shown (smaller than fontSize() when the text shrank).
    int finalFontSize() const { return layout_.fontSize; }
    const TextLayout& textLayout() const { return layout_; }
    // The model's settings of this label at its own font size.
    TextStyle style() const { return {fontSize_, spacingX_, spacingY_, markup_}; }
    // The width the label wraps at (0 when it does not wrap).
    float wrapWidth() const;

    // Another text in this label's settings: its printed size without wrapping, and the
    // text wrapped at this label's wrap width with every line kept.
    glm::vec2 calculatePrintedSize(std::string_view text) const;
    std::string wrapText(std::string_view text) const;

    // The glyph under a world point: its index in textLayout().glyphs, or -1.
    int glyphAtPosition(const glm::vec3& worldPoint) const;
    // The link under a world point; nothing when the point is on no link.
    std::optional<std::string> urlAtPosition(const glm::vec3& worldPoint) const;
    // The left-top corner of a line in the label's local space.
    glm::vec2 lineOrigin(std::size_t line) const;

    // Lays the text out again now (setters do so on their own).
    void process();

protected:
    void onResized() override;

private:
    std::string text_;
    int fontSize_ = 16;
    Overflow overflow_ = Overflow::ShrinkContent;
    int overflowWidth_ = 0;
    float spacingX_ = 0.0f;
    float spacingY_ = 0.0f;
    bool markup_ = true;
    TextLayout layout_;
    std::string processed_;
    bool processing_ = false;
};

}  // namespace toolkit
