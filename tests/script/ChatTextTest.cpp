// Chat lines with face pictures laid out under a label: line labels, placeholder runs, face
// sprites by pivot, colours carried across labels, and the head portrait and name helpers.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Asset.h"
#include "engine/Log.h"
#include "script/LuaHelper.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextModel.h"
#include "toolkit/UiFixture.h"
#include "ui/FaceUse.h"
#include "ui/UIManager.h"

namespace {

using engine::Object;
using script::LuaHelper;
using Strings = std::vector<std::string>;

// A label of font size 20 (a letter 10 wide, a placeholder unit 20) and 200 wide, and a face
// atlas whose faces are 30 wide (two units).
class ChatTextTest : public toolkit::testing::UiFixture {
protected:
    ChatTextTest() {
        ui::UIManager* manager = ui::UIManager::instance();
        manager->TxtPicAtlas = std::make_shared<engine::Atlas>(
            "txtpic", 256, 256,
            std::vector<engine::AtlasSprite>{
                {"_001#1", 0, 0, 30, 30}, {"_001#2", 0, 0, 30, 30}, {"_002#1", 0, 0, 30, 30}});
        manager->HeadPicAtlas =
            std::make_shared<engine::Atlas>("head", 64, 64, std::vector<engine::AtlasSprite>{});
        target = make(toolkit::Pivot::TopLeft);
        ui::FaceUse::SpriteNameList().clear();
    }
    toolkit::Label* make(toolkit::Pivot pivot) {
        Object& o = Object::create("Chat", &root);
        auto& label = o.addBehaviour<toolkit::Label>();
        label.setFontSize(20);
        label.setOverflowMethod(toolkit::Label::Overflow::ResizeHeight);
        label.setDimensions(200, 20);
        label.setPivot(pivot);
        return &label;
    }
    static Object* table(toolkit::Label* label) { return label->object().findChild("DaskTable"); }
    static std::vector<toolkit::Label*> lines(toolkit::Label* label) {
        std::vector<toolkit::Label*> out;
        if (Object* t = table(label))
            for (Object* c : t->children()) out.push_back(c->getBehaviour<toolkit::Label>());
        return out;
    }
    static Strings texts(toolkit::Label* label) {
        Strings out;
        for (auto* l : lines(label)) out.push_back(l->text());
        return out;
    }
    // Every face sprite as "line label/sprite name:x".
    static Strings faces(toolkit::Label* label) {
        Strings out;
        for (auto* l : lines(label))
            for (Object* c : l->object().children())
                if (auto* s = c->getBehaviour<toolkit::Sprite>())
                    out.push_back(fmt::format("{}/{}:{}:{:g}", l->object().name(), c->name(),
                                              s->spriteName(), c->transform().localPosition().x));
        return out;
    }

    toolkit::Label* target = nullptr;
};

const std::string kTwoUnits = "[00000000]③③[-]";

TEST_F(ChatTextTest, AShortTextIsShownAsItIs) {
    for (const std::string text : {"", "a", "가나"}) {
        LuaHelper::SL(target, "previous layout");
        LuaHelper::SL(target, text);
        EXPECT_EQ(target->object().childCount(), 0u) << text;
        EXPECT_EQ(target->text(), text);
        EXPECT_EQ(target->overflowMethod(), toolkit::Label::Overflow::ResizeFreely);
        target->setOverflowMethod(toolkit::Label::Overflow::ResizeHeight);
    }
}

TEST_F(ChatTextTest, AFaceSitsOverItsPlaceholderRun) {
    LuaHelper::SL(target, "ab②001cd");
    EXPECT_EQ(target->text(), "");
    ASSERT_NE(target->object().findChild("DaskLabel"), nullptr);
    EXPECT_EQ(texts(target), (Strings{"ab" + kTwoUnits + "cd"}));
    EXPECT_EQ(faces(target), (Strings{"0/0:_001#1:22"}));  // 2 letters and 2 in
    auto* sprite = lines(target)[0]->object().child(0);
    EXPECT_NE(sprite->getBehaviour<ui::FaceUse>(), nullptr);
    // At the start of a line the face sits at 0.
    LuaHelper::SL(target, "②002 hello");
    EXPECT_EQ(faces(target), (Strings{"0/0:_002#1:0"}));
}

TEST_F(ChatTextTest, APivotShiftsTheFacesByTheLabelWidth) {
    struct Case {
        toolkit::Pivot pivot;
        float x;
    };
    // Line "ab" + placeholder + "cd": 20 + 40 + 20 = 80 wide; the face's 30 shifts by its half
    // in the centre and by all of it on the right.
    for (const Case& k :
         {Case{toolkit::Pivot::TopLeft, 22.0f}, Case{toolkit::Pivot::Center, 20 + 2 - 40 + 15},
          Case{toolkit::Pivot::BottomRight, 20 + 2 - 80 + 30}}) {
        toolkit::Label* label = make(k.pivot);
        LuaHelper::SL(label, "ab②001cd");
        EXPECT_EQ(faces(label), (Strings{fmt::format("0/0:_001#1:{:g}", k.x)}))
            << static_cast<int>(k.pivot);
    }
}

TEST_F(ChatTextTest, APlaceholderIsNeverSplitAcrossLabels) {
    // 17 letters leave 30 of the 200: the two units do not both fit.
    LuaHelper::SL(target, std::string(17, 'a') + "②001zz");
    EXPECT_EQ(texts(target), (Strings{std::string(17, 'a'), kTwoUnits + "zz"}));
    EXPECT_EQ(faces(target), (Strings{"1/0:_001#1:0"}));
}

TEST_F(ChatTextTest, FacesAreNumberedAcrossSourceLines) {
    LuaHelper::SL(target, "a②001b\nc②002d");
    EXPECT_EQ(texts(target), (Strings{"a" + kTwoUnits + "b", "c" + kTwoUnits + "d"}));
    EXPECT_EQ(faces(target), (Strings{"0/0:_001#1:12", "1/1:_002#1:12"}));
}

TEST_F(ChatTextTest, AColourSpansTheLabelsItWrapsOver) {
    const std::string words = "red words that run over two lines of this label";
    LuaHelper::SL(target, "[ff0000]" + words + "[-] ok");
    const Strings t = texts(target);
    ASSERT_GE(t.size(), 2u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].substr(0, 8), "[ff0000]") << i;
        if (i + 1 < t.size()) {
            EXPECT_EQ(t[i].substr(t[i].size() - 3), "[-]") << i;
        }
    }
    std::string visible;
    for (const std::string& s : t) visible += toolkit::TextModel::stripMarkup(s) + " ";
    EXPECT_EQ(visible, words + " ok ");
}

TEST_F(ChatTextTest, TheColourCarryReadsOnlySixDigitTags) {
    struct Case {
        Strings in;
        Strings out;
    };
    for (const Case& k : {
             Case{{"[00ff00]go", "on"}, {"[00ff00]go[-]", "[00ff00]on[-]"}},
             // A "[-]" with too little after it does not close the colour.
             Case{{"[00ff00]go[-]", "on"}, {"[00ff00]go[-][-]", "[00ff00]on[-]"}},
             Case{{"[00ff00]go[-]xy", "on"}, {"[00ff00]go[-]xy", "on"}},
             Case{{"[00000000]hid", "on"}, {"[00000000]hid", "on"}},
             Case{{"[zzzzzz]no", "on"}, {"[zzzzzz]no", "on"}},
         }) {
        std::vector<toolkit::Label*> labels;
        for (const std::string& s : k.in) {
            toolkit::Label* l = make(toolkit::Pivot::TopLeft);
            l->setText(s);
            labels.push_back(l);
        }
        LuaHelper::PL_CheckLblForMart(labels);
        Strings out;
        for (auto* l : labels) out.push_back(l->text());
        EXPECT_EQ(out, k.out) << k.in[0];
    }
}

TEST_F(ChatTextTest, MarkersWithoutAFullFaceCodeStayText) {
    for (const std::string text : {"hello②", "hello②0", "hello②01", "②ab②"}) {
        LuaHelper::SL(target, text);
        std::string shown;
        for (const std::string& s : texts(target)) shown += s;
        EXPECT_TRUE(faces(target).empty()) << text;
        EXPECT_EQ(shown, text);
    }
}

TEST_F(ChatTextTest, LineLabelsBeyondTheEleventhAreNamedByIndex) {
    std::string text;
    for (int i = 0; i < 14; ++i) text += "line\n";
    LuaHelper::SL(target, text);
    Strings names;
    for (auto* l : lines(target)) names.push_back(l->object().name());
    EXPECT_EQ(names, (Strings{"0", "1", "11", "111", "1111", "11111", "111111", "1111111",
                              "11111111", "111111111", "1111111111", "11", "12", "13", "14"}));
}

TEST_F(ChatTextTest, HeadPortraitsAndNames) {
    Object& o = Object::create("Head", &root);
    auto& head = o.addBehaviour<toolkit::Sprite>();
    LuaHelper::ReadHeadPic(&head, 1, 1, 1, false);
    EXPECT_EQ(head.spriteName(), "zs_m_01");
    LuaHelper::ReadHeadPic(&head, 3, 2, 4, false);
    EXPECT_EQ(head.spriteName(), "js_w_04");
    engine::LogCapture log;
    LuaHelper::ReadHeadPic(&head, 4, 9, 1, false);
    LuaHelper::ReadHeadPic(&head, 0, 1, 1, false);
    LuaHelper::ReadHeadPic(&head, 2, 3, 1, false);
    EXPECT_EQ(log.texts(), (Strings{"not find this profession--->4",
                                    "not find this profession--->0", "not find this sex--->3"}));
    EXPECT_EQ(head.spriteName(), "js_w_04");
    EXPECT_EQ(LuaHelper::FaceNameList(), "_001#1⑤_001#2⑤_002#1");

    struct Case {
        std::string name;
        float spacing;
    };
    for (const Case& k : {Case{"王", 0}, Case{"王者", 18}, Case{"王者之", 12}, Case{"王者之剑", 0},
                          Case{"王者之剑王者之", 0}, Case{"ab王者", 18}}) {
        LuaHelper::SetlblExText(target, k.name);
        EXPECT_EQ(target->spacingX(), k.spacing) << k.name;
        EXPECT_EQ(target->text(), k.name);
    }
}

}  // namespace
