// The game's widgets driven by their script suite against the sample reward view, opened
// through the view manager as the scripts open every screen: the script sets them up, the
// frames run them, and what they show is read back here.
#include <gtest/gtest.h>

#include <cmath>

#include "CallSuite.h"
#include "SampleViews.h"
#include "engine/Files.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "toolkit/Kinds.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/BaseView.h"
#include "ui/ItemCell.h"
#include "ui/QVGuideComponent.h"
#include "ui/UIKinds.h"
#include "ui/UIManager.h"
#include "ui/UIRichText.h"

namespace scripttest {
namespace {

using engine::Object;
using script::ObjectRef;

class WidgetFamiliesTest : public CallSuite {
protected:
    WidgetFamiliesTest() : CallSuite("scriptui", SCRIPT_UI_PACKAGES) {}

    void SetUp() override {
        CallSuite::SetUp();
        useSampleViews();
        loadSuite("WidgetFamilies");
        manager = startViewManager([this](auto done) { return frameUntil(done); });
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(run("UIManager.instance:OpenView('RewardView')"));
        frameUntil([&] { return manager->ViewInLoading.empty(); });
        frame();
        ui::BaseView* view = manager->GetBaseViewByViewName("RewardView");
        ASSERT_NE(view, nullptr);
        root = view->rootObject.get();
        ASSERT_NE(root, nullptr);
    }
    Object& at(const char* path) {
        Object* o = root->findChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o != nullptr ? *o : *root;
    }
    ObjectRef ref(const char* path) { return ObjectRef(&at(path)); }
    template <class T>
    T& component(const char* path) {
        T* c = at(path).getBehaviour<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 30)); ++i) frame();
    }
    static std::string heard() {
        const std::string r = text(eval("Suite.heard()"));
        EXPECT_EQ(runCase("forget"), "");
        return r;
    }

    ui::UIManager* manager = nullptr;
    Object* root = nullptr;
};

TEST_F(WidgetFamiliesTest, ScriptsMakeAnItemCellAndFillBothForms) {
    EXPECT_CASE("itemCells", {ref("CellHolder"), ref("Cell")});
    // The plain cell stands under its holder, showing what the table said.
    Object& holder = at("CellHolder");
    ASSERT_EQ(holder.children().size(), 1u);
    Object& made = *holder.child(0);
    EXPECT_EQ(made.findChild("Num")->getBehaviour<toolkit::Label>()->text(), "12");
    EXPECT_TRUE(made.findChild("Bind")->activeSelf());
    EXPECT_EQ(made.findChild("Icon")->getBehaviour<toolkit::Sprite>()->spriteName(), "lock");
    // The slot's count shows ten-thousands, in the colour the script gave.
    auto& slot = component<ui::ItemCellEx>("Cell");
    EXPECT_EQ(slot.Num->text(), "[ffcc00]12만[-]");
    EXPECT_TRUE(at("Cell/Dark").activeSelf());
}

TEST_F(WidgetFamiliesTest, ScriptsLayOutAChatLineWithAnAnimatedFace) {
    EXPECT_CASE("richText", {ref("Rich"), ref("Link")});
    auto& rich = component<ui::UIRichText>("Rich");
    EXPECT_EQ(rich._content, "안녕<img>_smile#1</img>하세요!");
    // Text, the face, text, and the appended text on the one line.
    Object& line = at("Rich");
    std::vector<std::string> kinds;
    toolkit::Sprite* face = nullptr;
    for (Object* child : line.children()) {
        if (!child->activeSelf()) continue;
        if (auto* s = child->getBehaviour<toolkit::Sprite>()) {
            face = s;
            kinds.push_back("face");
        } else if (auto* l = child->getBehaviour<toolkit::Label>()) {
            kinds.push_back(l->text());
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"안녕", "face", "하세요", "!"}));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->spriteName(), "_smile#1");
    // The copy of the face template animates through its frames.
    frames(1);
    EXPECT_NE(face->spriteName(), "_smile#1");
    EXPECT_CASE("faceFrames", {ObjectRef(&face->object())});
}

TEST_F(WidgetFamiliesTest, ScriptsSetARedPointAndFindANavigationNode) {
    EXPECT_CASE("redPoint", {ref("Badge")});
    frames(0.2f);
    EXPECT_CASE("badgeShown", {ref("Badge")});
    EXPECT_TRUE(component<ui::QVGuideComponent>("Badge").redPointState);
}

TEST_F(WidgetFamiliesTest, ScriptsRunACountdownToItsEnd) {
    EXPECT_CASE("countdown", {ref("Count")});
    auto& label = component<toolkit::Label>("Count");
    EXPECT_EQ(label.text(), "3초");
    frames(1.5f);
    EXPECT_EQ(label.text(), "2초");
    frames(3);
    EXPECT_EQ(heard(), "timeUp");
    EXPECT_EQ(label.text(), "끝");  // back to its text before the count
}

TEST_F(WidgetFamiliesTest, ScriptsLaunchABarrageLine) {
    EXPECT_CASE("barrage", {ref("Barrage")});
    // The pooled line shows the text and flies from its start to the left.
    Object* flying = nullptr;
    for (Object* child : at("Barrage").children())
        if (child->activeSelf()) flying = child;
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->getBehaviour<toolkit::Label>()->text(), "첫 번째");
    const float start = flying->transform().localPosition().x;
    frames(1);
    EXPECT_LT(flying->transform().localPosition().x, start);
}

TEST_F(WidgetFamiliesTest, ScriptsFillTheEasedBarAndTheStepBar) {
    EXPECT_CASE("bars", {ref("Fill"), ref("Steps")});
    // Two whole steps and half the third.
    std::vector<float> fills;
    for (Object* step : at("Steps").children()) {
        Object* active = step->child(0);
        fills.push_back(active->activeSelf() ? active->getBehaviour<toolkit::Sprite>()->fillAmount()
                                             : 0.0f);
    }
    EXPECT_EQ(fills, (std::vector<float>{1, 1, 0.5f, 0, 0}));
    for (int i = 0; i < 3000 && heard().empty(); ++i) frame();
    EXPECT_NEAR(component<toolkit::Sprite>("Fill").fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(component<toolkit::Label>("Fill/Value").text(), "50/100");
}

TEST_F(WidgetFamiliesTest, ScriptsSpinTheWheelToTheNamedSector) {
    EXPECT_CASE("luckyDraw", {ref("Wheel")});
    frames(2.5f);
    const std::string said = heard();
    EXPECT_NE(said.find("sector 1"), std::string::npos) << said;
    EXPECT_NE(said.find("stopped"), std::string::npos) << said;
    // 3 turns and five sectors of 45 degrees: the wheel rests at 225 degrees.
    const float z = at("Wheel").transform().localEulerAngles().z;
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 225.0f, 0.5f);
}

TEST_F(WidgetFamiliesTest, ScriptsReadTheGridAndFlyAnItemBy) {
    const float start = at("Fly").transform().localPosition().x;
    EXPECT_CASE("gridAndFly", {ref("Grid"), ref("Fly")});
    frames(2.2f);
    EXPECT_EQ(heard(), "flown Fly");
    EXPECT_NEAR(at("Fly").transform().localPosition().x, start + 200, 0.5f);
}

TEST_F(WidgetFamiliesTest, ScriptsSetTheExtendedButtonAndReachTheEffectManager) {
    Object* mainButton = nullptr;
    ASSERT_TRUE(run("UIManager.instance:OpenView('MainView')"));
    frameUntil([&] { return manager->ViewInLoading.empty(); });
    frame();
    ui::BaseView* main = manager->GetBaseViewByViewName("MainView");
    ASSERT_NE(main, nullptr);
    mainButton = main->rootObject->findChild("Bottom/btn_skill");
    ASSERT_NE(mainButton, nullptr);
    EXPECT_CASE("buttonAndEffects", {ObjectRef(mainButton)});
    EXPECT_EQ(mainButton->findChild("Label")->getBehaviour<toolkit::Label>()->text(), "공격");
}

}  // namespace
}  // namespace scripttest
