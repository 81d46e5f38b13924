// The review build's asset switches: inert on this platform whatever the configuration says,
// and what each switch does to its widgets once it runs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "StartupFixture.h"
#include "boot/BootKinds.h"
#include "boot/SwitchAltasOnIOS.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scenes.h"
#include "support/KindRoundTrip.h"
#include "toolkit/Kinds.h"
#include "toolkit/Sprite.h"
#include "toolkit/TextureWidget.h"

namespace {

using boottest::StartupFixture;
using engine::TemplateComponent;
using engine::TemplateNode;

class IosSwitchTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        toolkit::registerComponentKinds();
        registerBootComponentKinds();
        oldAtlas = std::make_shared<engine::Atlas>(
            "old", 64, 64,
            std::vector<engine::AtlasSprite>{{"btn", 0, 0, 8, 8}, {"icon", 8, 0, 8, 8}});
        newAtlas = std::make_shared<engine::Atlas>(
            "review", 64, 64, std::vector<engine::AtlasSprite>{{"btn", 0, 0, 8, 8}});
    }

    // A panel with a listed sprite, a root of two sprites, a texture, and both switches.
    engine::Object& build(const std::string& configKey) {
        TemplateNode listed("listed", true, 0,
                            {TemplateComponent{"UISprite", {{"spriteName", "btn"}}}});
        TemplateNode btn("btn", false, 0, {TemplateComponent{"UISprite", {{"spriteName", "btn"}}}});
        TemplateNode icon("icon", true, 0,
                          {TemplateComponent{"UISprite", {{"spriteName", "icon"}}}});
        TemplateNode root("root", true, 0, {}, {btn, icon});
        TemplateNode picture("picture", true, 0, {TemplateComponent{"UITexture", {}}});
        TemplateComponent atlasSwitch{"SwitchAltasOnIOS",
                                      {{"targetAtlasName", "review"},
                                       {"replaceSprite", R"(["listed"])"},
                                       {"delayReplaceRoot", R"(["root"])"},
                                       {"SDKConfigKey", configKey}}};
        TemplateComponent textureSwitch{
            "SwitchTextureOnIOS",
            {{"list",
              R"([{"uiTexture": "picture", "targetTexutreAB": "review_tex", "targetTextureName": "bg"}])"},
             {"SDKConfigKey", configKey}}};
        TemplateNode panel("panel", true, 0, {atlasSwitch, textureSwitch}, {listed, root, picture});
        engine::Object& made = engine::instantiateTemplate(panel);
        for (auto* sprite : made.getBehavioursInChildren<toolkit::Sprite>(true))
            sprite->setAtlas(oldAtlas);
        return made;
    }

    std::shared_ptr<engine::Atlas> oldAtlas, newAtlas;
};

TEST_F(IosSwitchTest, OnThisPlatformNeitherSwitchActsWhateverTheConfiguration) {
    for (const char* value : {"true", "True", "false"}) {
        SCOPED_TRACE(value);
        standIn->config()["reviewSkin"] = value;
        EXPECT_FALSE(iosswitch::SwitchOn("reviewSkin"));
        engine::LogCapture log;
        engine::Object& panel = build("reviewSkin");
        // The fields came from the template.
        auto* atlas = panel.getBehaviour<SwitchAltasOnIOS>();
        auto* texture = panel.getBehaviour<SwitchTextureOnIOS>();
        ASSERT_TRUE(atlas && texture);
        EXPECT_EQ(atlas->targetAtlasName, "review");
        EXPECT_EQ(atlas->replaceSprite.size(), 1u);
        EXPECT_EQ(atlas->delayReplaceRoot.size(), 1u);
        ASSERT_EQ(texture->list.size(), 1u);
        EXPECT_TRUE(texture->list[0].uiTexture);
        EXPECT_EQ(texture->list[0].targetTexutreAB, "review_tex");
        for (int i = 0; i < 3; ++i) frame();
        for (auto* sprite : panel.getBehavioursInChildren<toolkit::Sprite>(true))
            EXPECT_EQ(sprite->atlas(), oldAtlas);
        EXPECT_FALSE(log.contains("can not find ab :"));
        engine::Object::destroyImmediate(&panel);
    }
}

// Run by hand as a review build would run them: the atlas goes to the listed sprite and to
// the root's sprites whose names it holds; a texture package that is not there is reported
// and the texture stays.
TEST_F(IosSwitchTest, TheSwitchesReplaceWhatTheTargetHoldsAndReportAMissingPackage) {
    engine::Object& panel = build("reviewSkin");
    auto* atlas = panel.getBehaviour<SwitchAltasOnIOS>();
    auto* texture = panel.getBehaviour<SwitchTextureOnIOS>();
    ASSERT_TRUE(atlas && texture);
    atlas->targetAtlas = newAtlas;
    atlas->Apply();
    auto atlasOf = [&](const char* path) {
        return panel.findChild(path)->getBehaviour<toolkit::Sprite>()->atlas();
    };
    EXPECT_EQ(atlasOf("listed"), newAtlas);
    EXPECT_EQ(atlasOf("root/btn"), newAtlas) << "inactive sprites too";
    EXPECT_EQ(atlasOf("root/icon"), oldAtlas) << "a name the target lacks";

    engine::LogCapture log;
    texture->startRoutine(texture->Switch(texture->list[0]));
    frame();
    EXPECT_EQ(log.count("can not find ab :review_tex", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(panel.findChild("picture")->getBehaviour<toolkit::TextureWidget>()->mainTexture());
}

// What the switches write reads back as the template gave it, field by field and in order;
// every declared field of start-up's kinds builds from a value other than its default and
// comes back as it was read.
TEST_F(IosSwitchTest, TheKindsWriteWhatTheyRead) {
    engine::Object& panel = build("reviewSkin");
    const auto* atlas = panel.getBehaviour<SwitchAltasOnIOS>();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(engine::describeComponent(*atlas),
              (TemplateComponent{"SwitchAltasOnIOS",
                                 {{"targetAtlasName", "review"},
                                  {"replaceSprite", R"(["listed"])"},
                                  {"delayReplaceRoot", R"(["root"])"},
                                  {"SDKConfigKey", "reviewSkin"}}}));
    const auto* texture = panel.getBehaviour<SwitchTextureOnIOS>();
    ASSERT_NE(texture, nullptr);
    const TemplateComponent once = engine::describeComponent(*texture);
    ASSERT_EQ(once.fields.size(), 2u);
    EXPECT_EQ(once.fields[0].name, "list");
    EXPECT_EQ(once.fields[1], (engine::TemplateField{"SDKConfigKey", "reviewSkin"}));
    TemplateNode copy("copy", true, 0, {once}, {TemplateNode("picture")});
    copy.children[0].components.push_back(TemplateComponent{"UITexture", {}});
    const auto* again = engine::instantiateTemplate(copy).getBehaviour<SwitchTextureOnIOS>();
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->list.size(), 1u);
    EXPECT_EQ(again->list[0].targetTexutreAB, "review_tex");
    EXPECT_EQ(again->list[0].targetTextureName, "bg");
    EXPECT_TRUE(again->list[0].uiTexture);

    registerBootKinds(engine::ComponentRegistry::shared());
    const std::set<std::string> boot = {
        "MainEntry",  "LoginTextureCtrl", "SwitchAltasOnIOS", "SwitchTextureOnIOS",
        "ServerView", "CS_NoticeView",    "NoticeMsgItem"};
    testsupport::checkDeclaredKindsRoundTrip(
        engine::ComponentRegistry::shared(),
        [&boot](const std::string& type) { return boot.contains(type); });
}

}  // namespace
