#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Package.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/TemplateData.h"
#include "engine/TreeDump.h"
#include "support/KindRoundTrip.h"
#include "toolkit/Button.h"
#include "toolkit/Grid.h"
#include "toolkit/InputField.h"
#include "toolkit/Kinds.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"
#include "toolkit/Toggle.h"
#include "toolkit/Tween.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIRoot.h"

namespace {

using engine::Object;
using engine::TemplateComponent;
using engine::TemplateNode;

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        toolkit::registerComponentKinds();
        engine::Resources::Add(
            "common",
            std::make_shared<engine::Atlas>(
                "common", 256, 256, std::vector<engine::AtlasSprite>{{"lock", 0, 0, 48, 48}}));
    }
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

TemplateComponent component(std::string type, std::vector<engine::TemplateField> fields) {
    return TemplateComponent{std::move(type), std::move(fields)};
}

TEST_F(TemplateTest, TemplatesBuildRealWidgets) {
    TemplateNode root("Cell", true, 16,
                      {component("UIPanel", {{"depth", "7"},
                                             {"clipping", "SoftClip"},
                                             {"baseClipRegion", "[0, 0, 200, 100]"}})});
    TemplateNode icon("Icon", true, 16,
                      {component("UISprite", {{"atlas", "common"},
                                              {"spriteName", "lock"},
                                              {"type", "Filled"},
                                              {"fillAmount", "0.25"},
                                              {"pivot", "TopLeft"},
                                              {"depth", "3"}}),
                       component("BoxCollider", {{"size", "[48, 48, 0]"}}),
                       component("UIButton", {{"duration", "0.1"}}),
                       component("TweenScale", {{"from", "[1,1,1]"},
                                                {"to", "[1.1,1.1,1]"},
                                                {"style", "PingPong"},
                                                {"method", "27"},
                                                {"enabled", "false"}})});
    TemplateNode name("Name", true, 16,
                      {component("UILabel", {{"text", "[ffcc00]전사[-] Lv.10"},
                                             {"fontSize", "20"},
                                             {"overflow", "ResizeFreely"},
                                             {"anchors", R"([{"side": "left", "target": "Icon",
                                                             "relative": 1, "absolute": 4}])"}})});
    TemplateNode on("On", true, 16);
    TemplateNode tab("Tab", true, 16,
                     {component("UIToggle", {{"group", "2"}, {"startsActive", "true"}}),
                      component("UIToggledObjects", {{"activate", R"(["Tabs/Tab/On"])"}})},
                     {on});
    TemplateNode tabs(
        "Tabs", true, 16,
        {component("UIGrid",
                   {{"cellWidth", "80"}, {"maxPerLine", "3"}, {"arrangement", "Vertical"}})},
        {tab});
    TemplateNode fieldText("Text", true, 16, {component("UILabel", {})});
    TemplateNode field(
        "Field", true, 16,
        {component("UIInput",
                   {{"label", "Field/Text"}, {"defaultText", "이름"}, {"characterLimit", "8"}})},
        {fieldText});
    TemplateNode strange("Strange", true, 16,
                         {component("UILabel", {{"overflow", "Sideways"}}),
                          component("SomethingElse", {{"x", "1"}})});
    root.children = {icon, name, tabs, field, strange};

    Object& cell = engine::instantiateTemplate(root);
    auto* panel = cell.getBehaviour<toolkit::Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth(), 7);
    EXPECT_EQ(panel->clipping(), toolkit::Panel::Clipping::SoftClip);
    EXPECT_EQ(panel->baseClipRegion(), glm::vec4(0, 0, 200, 100));

    Object& iconObject = *cell.findChild("Icon");
    auto* sprite = iconObject.getBehaviour<toolkit::Sprite>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->isValid());
    EXPECT_EQ(sprite->atlasSprite()->width, 48u);
    EXPECT_EQ(sprite->type(), toolkit::Sprite::Type::Filled);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.25f);
    EXPECT_EQ(sprite->pivot(), toolkit::Pivot::TopLeft);
    EXPECT_NE(iconObject.getBehaviour<engine::BoxCollider>(), nullptr);
    EXPECT_NE(iconObject.getBehaviour<toolkit::Button>(), nullptr);
    auto* tween = iconObject.getBehaviour<toolkit::TweenScale>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(tween->style, toolkit::Tweener::Style::PingPong);
    EXPECT_EQ(tween->method, engine::Ease::OutBack);

    auto* label = cell.findChild("Name")->getBehaviour<toolkit::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "[ffcc00]전사[-] Lv.10");
    EXPECT_EQ(label->width(), 98);  // 전사 40, a space 5, "Lv." 30, "10" 22.5, rounded up
    EXPECT_EQ(label->leftAnchor.target.get(), &iconObject);
    EXPECT_EQ(label->leftAnchor.absolute, 4);

    Object& tabObject = *cell.findChild("Tabs/Tab");
    auto* toggle = tabObject.getBehaviour<toolkit::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->group, 2);
    EXPECT_EQ(cell.findChild("Tabs")->getBehaviour<toolkit::Grid>()->arrangement,
              toolkit::Grid::Arrangement::Vertical);
    auto* input = cell.findChild("Field")->getBehaviour<toolkit::InputField>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->label.get(), cell.findChild("Field/Text")->getBehaviour<toolkit::Label>());
    EXPECT_EQ(input->characterLimit, 8);

    // A bad choice keeps its default; an unknown type stays data.
    Object& strangeObject = *cell.findChild("Strange");
    EXPECT_EQ(strangeObject.getBehaviour<toolkit::Label>()->overflowMethod(),
              toolkit::Label::Overflow::ShrinkContent);
    EXPECT_NE(engine::TemplateData::find(strangeObject, "SomethingElse"), nullptr);

    // The first frame: the toggle applies its value, its objects follow, the anchor holds.
    rt.step(0.1);
    EXPECT_TRUE(toggle->value());
    EXPECT_TRUE(cell.findChild("Tabs/Tab/On")->activeSelf());
    EXPECT_EQ(input->label->text(), "이름");
    // The icon is 100 wide from the origin: the label's left side stands 4 beyond its right.
    EXPECT_FLOAT_EQ(label->localCorners()[0].x + label->transform().localPosition().x, 100 + 4);
    EXPECT_EQ(label->width(), 98);

    // What instantiates and snapshots reads back as it was made.
    const TemplateNode once = engine::snapshot(cell);
    Object& again = engine::instantiateTemplate(once);
    const TemplateNode twice = engine::snapshot(again);
    EXPECT_EQ(once, twice);
}

// Every field the toolkit's kinds declare reads back from a snapshot as the template gave it.
TEST_F(TemplateTest, EveryDeclaredFieldOfTheToolkitKindsComesBackAsItWasRead) {
    testsupport::checkDeclaredKindsRoundTrip(engine::ComponentRegistry::shared(),
                                             [](const std::string&) { return true; });
}

// The sample UI root and notice host as the application's packages carry them.
class ContentTemplateTest : public toolkit::testing::UiFixture {
protected:
    ContentTemplateTest() { toolkit::registerComponentKinds(); }

    std::shared_ptr<engine::Package> open(const std::string& name) {
        const std::string path = std::string(GC_BINARY_DIR) + "/content/packages/" + name;
        auto request = engine::Package::openFromFileAsync(path);
        if (!request) return nullptr;
        return request->package();
    }
};

TEST_F(ContentTemplateTest, TheLoginUiRootAndTheNoticeHost) {
    auto atlas = open("external_res!ui!atlas!common");
    auto login = open("external_res!ui!prefab!login");
    ASSERT_TRUE(atlas && login);
    auto rootTemplate = std::static_pointer_cast<const engine::ObjectTemplate>(
        login->loadAsset("login_ui_root", engine::AssetType::Template));
    ASSERT_NE(rootTemplate, nullptr);
    engine::Screen::shared().setResolution(1136, 640);
    // The fixture's own root steps aside.
    root.setTag("");
    camera->setEnabled(false);

    Object& loginRoot = engine::instantiateTemplate(rootTemplate->root());
    EXPECT_EQ(Object::findWithTag("UI Root"), &loginRoot);
    EXPECT_NEAR(loginRoot.transform().localScale().x, 2.0f / 640, 1e-7);
    Object* cameraObject = loginRoot.findChild("Camera");
    ASSERT_NE(cameraObject, nullptr);
    ASSERT_NE(cameraObject->getBehaviour<toolkit::UICamera>(), nullptr);
    for (const char* path : {"Loading/Texture", "SpecialLoading/Texture"})
        EXPECT_NE(loginRoot.findChild(path)->getBehaviour<toolkit::TextureWidget>(), nullptr)
            << path;
    for (const char* path :
         {"Loading/Anchor_bottom/process/Label", "Loading/Anchor_bottomRight/version"})
        EXPECT_NE(loginRoot.findChild(path)->getBehaviour<toolkit::Label>(), nullptr) << path;
    for (const char* path :
         {"Loading/Anchor_bottom/process/progress", "Loading/Anchor_bottom/process/bg"}) {
        auto* s = loginRoot.findChild(path)->getBehaviour<toolkit::Sprite>();
        ASSERT_NE(s, nullptr) << path;
        EXPECT_TRUE(s->isValid()) << path;
    }
    EXPECT_FALSE(loginRoot.findChild("SpecialLoading")->activeSelf());
    EXPECT_NE(loginRoot.findChild("CombatUI/NamePad"), nullptr);
    EXPECT_NE(loginRoot.findChild("CombatUI/FlyText"), nullptr);

    auto hostTemplate = std::static_pointer_cast<const engine::ObjectTemplate>(
        login->loadAsset("CS_NoticeView", engine::AssetType::Template));
    ASSERT_NE(hostTemplate, nullptr);
    Object& host = engine::instantiateTemplate(hostTemplate->root(), &loginRoot);
    Object* item = host.findChild("MsgGo/Item");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_NE(item->getBehaviour<toolkit::TweenAlpha>(), nullptr);
    EXPECT_NE(host.findChild("MsgGo/Item/BG")->getBehaviour<toolkit::TweenPosition>(), nullptr);
    EXPECT_NE(host.findChild("MsgGo/Item/BG/Label")->getBehaviour<toolkit::Label>(), nullptr);

    // A notice item shown: it fades out by itself.
    Object& shown = Object::instantiate(*item, host.findChild("MsgGo"));
    shown.setActive(true);
    auto* fade = shown.getBehaviour<toolkit::TweenAlpha>();
    fade->resetToBeginning();
    fade->playForward();
    for (int i = 0; i < 25; ++i) rt.step(0.1);
    EXPECT_FLOAT_EQ(shown.getBehaviour<toolkit::Widget>()->alpha(), 0.0f);
}

}  // namespace
