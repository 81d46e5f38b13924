// Rich text rows of labels and images, animated faces and link labels.
#include <gtest/gtest.h>
#include <utf8.h>

#include "ListsFixture.h"
#include "engine/Asset.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/UICamera.h"
#include "ui/FaceUse.h"
#include "ui/QVLinkTextLabel.h"
#include "ui/UIRichText.h"

namespace uitest {
namespace {

using engine::Object;

// Labels of font size 20 (a letter is 10 wide and a line 20 high), images of 32 x 32.
class RichTextTest : public ListsFixture {
protected:
    // Builds the label and image templates under an inactive parent, sets them on a prototype and
    // copies it. The tests use the copy, which has its references from the start; its children are
    // the placed elements, while the background is a sibling and is not counted among them.
    RichTextTest() {
        // Holds "smile" and "wink", both 32 x 32. A test that needs an image the atlas lacks uses
        // another name.
        atlas = std::make_shared<engine::Atlas>(
            "faces", 256, 256,
            std::vector<engine::AtlasSprite>{{"smile", 0, 0, 32, 32}, {"wink", 32, 0, 32, 32}});
        Object& templates = Object::create("Templates", &root);
        templates.setActive(false);
        Object& labelObject = Object::create("Label", &templates);
        auto& label = labelObject.addBehaviour<toolkit::Label>();
        label.setFontSize(20);
        // The label grows with its text and hangs from its top left corner, as the image does. The
        // positions the tests compare are therefore left and top edges, with y going down into the
        // negative.
        label.setOverflowMethod(toolkit::Label::Overflow::ResizeFreely);
        label.setPivot(toolkit::Pivot::TopLeft);
        Object& spriteObject = Object::create("Image", &templates);
        auto& sprite = spriteObject.addBehaviour<toolkit::Sprite>();
        sprite.setAtlas(atlas);
        sprite.setDimensions(32, 32);
        sprite.setPivot(toolkit::Pivot::TopLeft);
        bgObject = &Object::create("Bg", &root);
        bgObject->addBehaviour<toolkit::Sprite>();
        // The templates are set before the object is created, as a view template has them:
        // the rich text is a copy of one set up so.
        Object& prototype = Object::create("Rich", &templates);
        auto& proto = prototype.addBehaviour<ui::UIRichText>();
        proto.labelTemplate = &labelObject;
        proto.spriteTemplate = &spriteObject;
        proto.bg = bgObject;
        Object& textObject = Object::instantiate(prototype, &root);
        textObject.setActive(true);
        // Points at the copy's behaviour, not the prototype's, which stays among the inactive
        // templates.
        rich = textObject.getBehaviour<ui::UIRichText>();
    }
    // Each element as "text@x,y" (labels) or "[sprite]@x,y".
    std::vector<std::string> elements() const {
        // Relies on the children being in the order they were placed. The {:g} format drops
        // trailing zeros, so a whole position prints as "-12" and can be compared as text.
        std::vector<std::string> out;
        for (Object* c : rich->object().children()) {
            const glm::vec3 p = c->transform().localPosition();
            std::string what;
            if (auto* l = c->getBehaviour<toolkit::Label>()) what = l->text();
            if (auto* s = c->getBehaviour<toolkit::Sprite>()) what = "[" + s->spriteName() + "]";
            out.push_back(fmt::format("{}@{:g},{:g}", what, p.x, p.y));
        }
        return out;
    }
    // Joins the labels in child order and skips images, which shows whether wrapping lost, doubled
    // or reordered any text.
    std::string allText() const {
        std::string out;
        for (Object* c : rich->object().children())
            if (auto* l = c->getBehaviour<toolkit::Label>()) out += l->text();
        return out;
    }

    std::shared_ptr<engine::Atlas> atlas;
    Object* bgObject = nullptr;
    ui::UIRichText* rich = nullptr;
};

// The row's height is that of its tallest element, and lower ones move down to its bottom: 32 - 20
// = 12. The widths add up to 20 + 32 + 20 = 72.
TEST_F(RichTextTest, ElementsOfARowShareTheirBottomEdge) {
    // The 20-high label moves down by 12 when the 32-high image joins its row.
    rich->SetContent("ab<img>smile</img>cd");
    EXPECT_EQ(elements(), (std::vector<std::string>{"ab@0,-12", "[smile]@20,0", "cd@52,-12"}));
    EXPECT_FLOAT_EQ(rich->currentWidth, 72.0f);
    EXPECT_FLOAT_EQ(rich->maxHeight, 32.0f);
    // The next row starts 32 lower, at x 0.
    rich->constrainWidth = 100;
    rich->Append("<img>wink</img>xyz");
    // The text starts behind the image at x 32, and its y is the row's -32 plus the same -12 that
    // brings it to the bottom edge.
    EXPECT_EQ(elements().back(), "xyz@32,-44");
    EXPECT_EQ(elements()[3], "[wink]@0,-32");
}

// The first element starts at startWidth, and the rest follow by their widths: 15 + 400 = 415 for
// the image, 415 + 32 = 447 for the second text.
TEST_F(RichTextTest, WithoutAConstraintEverythingStaysOnOneRow) {
    rich->startWidth = 15;
    rich->SetContent(std::string(40, 'a') + "<img>smile</img>" + std::string(40, 'b'));
    EXPECT_EQ(elements(), (std::vector<std::string>{
                              fmt::format("{}@15,-12", std::string(40, 'a')), "[smile]@415,0",
                              fmt::format("{}@447,-12", std::string(40, 'b'))}));
}

// An image without a sprite adds no child, no width and no height. The label stays at y 0, where a
// 32-high image would have moved it down to -12, and the row's width stays that of "ab".
TEST_F(RichTextTest, AnImageTheAtlasLacksPlacesNothing) {
    rich->SetContent("ab<img>frown</img>");
    EXPECT_EQ(elements(), (std::vector<std::string>{"ab@0,0"}));
    EXPECT_FLOAT_EQ(rich->currentWidth, 20.0f);
    rich->SetContent("ab<img>frown</img>");  // the same content again: nothing
    EXPECT_EQ(elements().size(), 1u);
}

TEST_F(RichTextTest, WrappedTextLosesNothingAndSplitsBetweenCodePoints) {
    rich->constrainWidth = 100;
    // One text and the x at which its first row already stands, as if earlier elements had filled
    // the row that far.
    struct Case {
        std::string text;
        float startX;
    };
    // The cases cover a text of several rows (37 letters are 370 wide), wide three-byte letters, a
    // start with less room than one letter, and a mix of one- to four-byte code points with an
    // invalid byte.
    for (const Case& k :
         {Case{std::string(37, 'x'), 0.0f}, Case{"가나다라마바사아자차카타파하", 0.0f},
          // A nearly full row: the text goes on in the next one.
          Case{"abc", 95.0f},
          Case{"é한x😀y\xff"
               "z",
               60.0f}}) {
        rich->RemoveAll();
        // Written directly after RemoveAll(), so each case begins with an empty object and its own
        // start position.
        rich->currentWidth = k.startX;
        rich->Append(k.text);
        std::string expected;
        // The invalid byte comes out as the replacement character, so the expected text is the
        // repaired input rather than the raw bytes.
        utf8::replace_invalid(k.text.begin(), k.text.end(), std::back_inserter(expected));
        EXPECT_EQ(allText(), expected) << k.text;
        const std::string placed = allText();
        EXPECT_TRUE(utf8::is_valid(placed.begin(), placed.end()));
        for (Object* c : rich->object().children()) {
            const auto* l = c->getBehaviour<toolkit::Label>();
            // The right edge may pass the limit of 100 by less than 20, the font size, so a row
            // may overshoot by a little but not by a further wide letter.
            EXPECT_LT(c->transform().localPosition().x + static_cast<float>(l->width()),
                      100.0f + 20.0f)
                << l->text();
        }
    }
    rich->RemoveAll();
    rich->currentWidth = 95.0f;
    rich->Append("abc");
    // The 5 units left are less than a letter's 10, so the whole text moves to x 0. The row it
    // leaves holds no element and adds no height, hence y 0.
    EXPECT_EQ(elements(), (std::vector<std::string>{"abc@0,0"}));
}

// Plain text is cut into one label per row, but a link stays a single label, so that a click
// anywhere on it finds the whole link. At 200 wide it does not fit into the 60 left and starts at
// x 0.
TEST_F(RichTextTest, ALinkIsNotSplitButWrapsItself) {
    rich->constrainWidth = 100;
    rich->currentWidth = 40.0f;
    rich->Append("[url=shop]" + std::string(20, 'q') + "[/url]");
    ASSERT_EQ(rich->object().childCount(), 1u);
    Object* link = rich->object().child(0);
    // The label gets a width limit of 90, below the constraint of 100, and breaks its own lines:
    // nine letters of 10 fit on each, so 20 letters take three lines.
    EXPECT_EQ(link->getBehaviour<toolkit::Label>()->overflowWidth(), 90);
    EXPECT_EQ(link->transform().localPosition().x, 0.0f);
}

// The background is the size of the content, 72 x 32, plus a margin of 26 in width and 16 in
// height.
TEST_F(RichTextTest, TheBackgroundFitsAroundTheElements) {
    rich->SetContent("ab<img>smile</img>cd");
    EXPECT_EQ(bgObject->getBehaviour<toolkit::Sprite>()->width(), 72 + 26);
    EXPECT_EQ(bgObject->getBehaviour<toolkit::Sprite>()->height(), 32 + 16);
    rich->RemoveAll();
    // The children are gone as soon as RemoveAll() returns, with no frame in between, so new
    // content can be placed at once.
    EXPECT_EQ(rich->object().childCount(), 0u);
    EXPECT_EQ(rich->_content, "");
}

TEST_F(RichTextTest, AFaceCyclesThroughTheFramesItsAtlasHolds) {
    // The name list is static and outlives a test. Emptied here, it must end up with this atlas's
    // five names, and the second face must not add them again.
    ui::FaceUse::SpriteNameList().clear();
    auto faces =
        std::make_shared<engine::Atlas>("txtpic", 256, 256,
                                        std::vector<engine::AtlasSprite>{{"_001#1", 0, 0, 30, 30},
                                                                         {"_001#2", 0, 0, 30, 30},
                                                                         {"_001#3", 0, 0, 30, 30},
                                                                         {"_001#4", 0, 0, 30, 30},
                                                                         {"_002#1", 0, 0, 30, 30}});
    // A start sprite and the five names expected. The part before the "#" selects the face: "_001"
    // wraps from frame 4 to frame 1, while "_002" has one frame and keeps showing it.
    struct Case {
        std::string start;
        std::vector<std::string> seen;
    };
    for (const Case& k : {Case{"_001#1", {"_001#1", "_001#2", "_001#3", "_001#4", "_001#1"}},
                          Case{"_002#1", {"_002#1", "_002#1", "_002#1", "_002#1", "_002#1"}}}) {
        Object& o = Object::create("Face", &root);
        auto& sprite = o.addBehaviour<toolkit::Sprite>();
        sprite.setAtlas(faces);
        sprite.setSpriteName(k.start);
        o.addBehaviour<ui::FaceUse>().us = &sprite;
        std::vector<std::string> seen;
        for (int step = 0; step < 5; ++step) {
            // Sampled before the time advances, so the first entry is the start sprite and the
            // fifth is reached after four steps, where a cycle of four begins again.
            seen.push_back(sprite.spriteName());
            frames(5, 0.04);  // 0.2 s: one step
        }
        EXPECT_EQ(seen, k.seen);
    }
    EXPECT_EQ(ui::FaceUse::SpriteNameList().size(), 5u);
}

TEST_F(RichTextTest, AClickOnALinkLabelHandsTheLinkToTheScripts) {
    Object& o = button("Notice", 0, 0, 400, 40, 1);
    auto& label = o.addBehaviour<toolkit::Label>();
    label.setDimensions(400, 40);
    label.setFontSize(20);
    label.setText("[url=item:7]sword[/url] and more");
    auto& link = o.addBehaviour<ui::QVLinkTextLabel>();
    // The click points are measured from the start of the first line, so they do not depend on how
    // the text is aligned within the label.
    const glm::vec2 origin = label.lineOrigin(0);
    const glm::vec2 onLink = screen(origin.x + 10.0f, origin.y - 10.0f);
    // The visible text, "sword and more", is 14 letters or about 140 wide. A point 200 along is
    // past its end but still on the widget, so the click arrives without a link.
    const glm::vec2 offLink = screen(origin.x + 200.0f, origin.y - 10.0f);
    for (glm::vec2 at : {onLink, offLink}) {
        toolkit::UICamera::pointerDown(0, at);
        toolkit::UICamera::pointerUp(0, at);
    }
    // Set after the first two clicks. Those go to CSBridge.richTextURL, with nil where no link was
    // hit; with a callback set, the third click goes to the callback instead of the bridge, hence
    // three calls and not four.
    link.SetClickCallBack(scripts->function("onLink"));
    toolkit::UICamera::pointerDown(0, onLink);
    toolkit::UICamera::pointerUp(0, onLink);
    EXPECT_EQ(calls(), (std::vector<std::string>{"CSBridge.richTextURL(item:7)",
                                                 "CSBridge.richTextURL(nil)", "onLink(item:7)"}));
}

}  // namespace
}  // namespace uitest
