/*
 * Checks how a label wraps, clips, sizes and measures its text, and which link lies under a point.
 * The expected numbers follow from simple metrics: a letter is half the font size wide, a space a
 * quarter, and a line as high as the font size. At size 16, "hello world" is thus 40 + 4 + 40 = 84
 * wide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "toolkit/Label.h"

namespace {

using toolkit::Label;
using Overflow = toolkit::Label::Overflow;

class LabelTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Label& label = engine::Object::create("label").addBehaviour<Label>();
};

TEST_F(LabelTest, OverflowModes) {
    struct Case {
        const char* what;
        Overflow overflow;
        int width, height, overflowWidth;
        std::string text;
        std::string processed;
        int finalWidth, finalHeight, finalFontSize;
    };
    // An overflow width of 0 sets no limit. In the first shrink case two lines must share a height
    // of 20, which gives size 10; the text would still be about 52 wide there, so it wraps at 50.
    const std::vector<Case> cases = {
        {"resize freely takes the printed size", Overflow::ResizeFreely, 100, 100, 0, "hello world",
         "hello world", 84, 16, 16},
        {"resize freely wraps at the overflow width", Overflow::ResizeFreely, 100, 100, 50,
         "hello world", "hello\nworld", 40, 32, 16},
        {"resize freely of no text keeps the least size", Overflow::ResizeFreely, 100, 100, 0, "",
         "", 2, 2, 16},
        {"resize height wraps at the width", Overflow::ResizeHeight, 50, 10, 0, "hello world",
         "hello\nworld", 50, 32, 16},
        {"clamp cuts off the lines below", Overflow::ClampContent, 50, 20, 0, "hello world",
         "hello", 50, 20, 16},
        {"clamp keeps one line however low", Overflow::ClampContent, 50, 4, 0, "hello world",
         "hello", 50, 4, 16},
        {"shrink finds the size that fits", Overflow::ShrinkContent, 50, 20, 0, "hello world",
         "hello\nworld", 50, 20, 10},
        {"shrink keeps a text that fits", Overflow::ShrinkContent, 100, 20, 0, "hello world",
         "hello world", 100, 20, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The label is shared by the cases, so it is reset first. Shrinking leaves the dimensions
        // alone, whereas a resizing mode left from the previous case could override the ones set
        // next.
        label.setText("");
        label.setOverflowMethod(Overflow::ShrinkContent);
        label.setDimensions(c.width, c.height);
        label.setOverflowWidth(c.overflowWidth);
        label.setOverflowMethod(c.overflow);
        label.setText(c.text);
        EXPECT_EQ(label.processedText(), c.processed);
        EXPECT_EQ(label.width(), c.finalWidth);
        EXPECT_EQ(label.height(), c.finalHeight);
        EXPECT_EQ(label.finalFontSize(), c.finalFontSize);
    }
}

TEST_F(LabelTest, ChangesLayTheTextOutAgain) {
    label.setOverflowMethod(Overflow::ResizeFreely);
    label.setText("abc");
    EXPECT_EQ(label.width(), 24);
    const auto changes = label.changeCount();
    label.setFontSize(32);
    EXPECT_EQ(label.width(), 48);
    EXPECT_EQ(label.height(), 32);
    label.setSpacingX(4);
    // Spacing counts between letters only: three letters of 16 and two gaps of 4.
    EXPECT_EQ(label.width(), 56);
    EXPECT_GT(label.changeCount(), changes);
    // A wrapping label follows its width.
    label.setOverflowMethod(Overflow::ResizeHeight);
    label.setFontSize(16);
    label.setSpacingX(0);
    // The text is 32 + 4 + 32 = 68 wide, so it breaks at a width of 40 and fits on one line at
    // 100.
    label.setText("aaaa bbbb");
    label.setWidth(40);
    EXPECT_EQ(label.processedText(), "aaaa\nbbbb");
    label.setWidth(100);
    EXPECT_EQ(label.processedText(), "aaaa bbbb");
    EXPECT_EQ(label.height(), 16);
}

TEST_F(LabelTest, MeasuresAndWrapsOtherTextsInItsSettings) {
    label.setFontSize(20);
    label.setDimensions(60, 20);
    label.setOverflowMethod(Overflow::ClampContent);
    // The circled digit is as wide as the font size, so 10 + 10 + 20 = 40.
    EXPECT_EQ(label.calculatePrintedSize("ab③"), glm::vec2(40, 20));
    // Every line is kept, whatever the height.
    EXPECT_EQ(label.wrapText("aaa bbb ccc"), "aaa\nbbb\nccc");
    // With no overflow width set, this mode has nothing to wrap at, although the line is 65 wide.
    label.setOverflowMethod(Overflow::ResizeFreely);
    EXPECT_EQ(label.wrapText("aaa bbb ccc"), "aaa bbb ccc");
}

TEST_F(LabelTest, LinkUnderAWorldPoint) {
    // "see [url=item:7]sword[/url] now" at font 16, left aligned, top left at the origin.
    label.setOverflowMethod(Overflow::ResizeFreely);
    // The text now extends right and down from (100, 50), its line covering heights 50 to 34.
    label.setPivot(toolkit::Pivot::TopLeft);
    label.setText("see [url=item:7]sword[/url] now");
    label.transform().setLocalPosition({100, 50, 0});
    // "see " is 28 wide; "sword" runs from 28 to 68.
    EXPECT_EQ(label.urlAtPosition({100 + 30, 50 - 8, 0}), "item:7");
    EXPECT_EQ(label.urlAtPosition({100 + 67, 50 - 1, 0}), "item:7");
    EXPECT_EQ(label.urlAtPosition({100 + 10, 50 - 8, 0}), std::nullopt);
    EXPECT_EQ(label.urlAtPosition({100 + 30, 50 - 20, 0}), std::nullopt);  // below the line
    EXPECT_EQ(label.urlAtPosition({100 + 75, 50 - 8, 0}), std::nullopt);
    // Centred lines move with their alignment.
    label.setPivot(toolkit::Pivot::Center);
    // Resizing freely would shrink the width to the text; this mode keeps the 200 set next.
    label.setOverflowMethod(Overflow::ResizeHeight);
    label.setWidth(200);
    // The line is 96 wide in a 200-wide label: it starts at -48.
    EXPECT_EQ(label.urlAtPosition({100 - 48 + 30, 50, 0}), "item:7");
}

}  // namespace
