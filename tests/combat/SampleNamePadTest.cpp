// The name pad and its title templates in content/: the pad built from the application's
// packages binds every widget it looks for, and titles whose templates arrive later fill their
// placeholders, stack again, and are parked and reused by name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "combat/CombatModule.h"
#include "combat/NamePad.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "res/AssetBundleManager.h"
#include "res/ResourceManager.h"
#include "support/PackageRootFixture.h"
#include "toolkit/Kinds.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tween.h"
#include "ui/UIManager.h"

namespace {

using combat::NamePad;
using combat::TitleInfo;

// SetUp loads the pad template from the built packages and hands it to the UI manager, so each
// test body starts with a template that NamePad::getNamePad can build from.
class SampleNamePad : public testsupport::PackageRootFixture {
protected:
    SampleNamePad()
        : PackageRootFixture("namepad",
                             testsupport::fs::path(GC_BINARY_DIR) / "content" / "packages") {}

    // The order matters: the manager has to exist before its namePad can be set, and the manifest
    // has to be done before the pad asset is requested. A fatal assertion here ends SetUp, and
    // gtest then skips the test body, so the tests need not check the manager or the template
    // again.
    void SetUp() override {
        PackageRootFixture::SetUp();
        toolkit::registerComponentKinds();
        combat::CombatModule::install();
        engine::Object& root = engine::Object::create("UI Root");
        root.setTag("UI Root");
        ui::AbstractUIManager::setInstanceType<ui::UIManager>();
        manager = ui::UIManager::instance();
        ASSERT_NE(manager, nullptr);
        ResourceManager::instance();
        auto manifest = ResourceManager::Initialize();
        ASSERT_TRUE(frameUntil([&] { return manifest->IsDone(); }));
        auto pad = ResourceManager::LoadAsset<engine::ObjectTemplate>(
            "external_res/ui/prefab/NamePad/NamePad");
        ASSERT_NE(pad, nullptr);
        ASSERT_TRUE(frameUntil([&] { return pad->IsDone(); }));
        manager->namePad = pad->GetAsset<engine::ObjectTemplate>();
        ASSERT_NE(manager->namePad, nullptr);
    }

    // The condition is checked before each frame, so one that already holds costs no frame, and
    // once more after the last. With the default of 300 frames a load that never finishes gives
    // false instead of hanging the test.
    bool frameUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    static TitleInfo picture(int index, const char* name) {
        TitleInfo info;
        info.index = index;
        info.type = TitleInfo::TYPE_PIC;
        info.picName = name;
        return info;
    }

    ui::UIManager* manager = nullptr;
};

TEST_F(SampleNamePad, ThePadFromThePackagesHasEveryWidget) {
    NamePad* pad = NamePad::getNamePad(nullptr, true);
    // The explicit casts give the braced list a single element type, which a range-for over it
    // needs.
    for (bool bound : {bool(pad->nameTxt), bool(pad->unionNameTxt), bool(pad->spouseNameTxt),
                       bool(pad->serverNameTxt), bool(pad->battleTeamNameTxt), bool(pad->flagPic),
                       bool(pad->flagTween), bool(pad->bg), bool(pad->right), bool(pad->lab_msg),
                       bool(pad->lab_msgBg), bool(pad->lab_msgArrow), bool(pad->titleRoot),
                       bool(pad->touxianRoot), bool(pad->spr_buffAnim),
                       bool(pad->battleTitleSprite), bool(pad->battleTitleEffectGO)})
        EXPECT_TRUE(bound);
    EXPECT_TRUE(pad->bg->object().activeSelf());
    EXPECT_NE(pad->flagPic->atlas(), nullptr) << "the pad's sprites find the combat atlas";
    pad->setFlag(2);
    EXPECT_EQ(pad->flagPic->spriteName(), "wenhao_black");
    EXPECT_EQ(pad->flagPic->height(), 48) << "sized to its picture";
}

TEST_F(SampleNamePad, LateTitleTemplatesFillTheirPlaceholdersAndAreReusedByName) {
    NamePad* pad = NamePad::getNamePad(nullptr, false);
    // The list runs from the higher index to the lower, and the entry with index 2 is expected in
    // slot 0, the lowest place of the stack.
    pad->SetTitle({picture(2, "title_1"), picture(1, "title_2")});
    ASSERT_EQ(pad->titleTrans().size(), 2u);
    engine::Object* first = pad->titleTrans()[0].get();
    engine::Object* second = pad->titleTrans()[1].get();
    // This has to be checked before any frame runs, since the templates arrive while frames pass.
    EXPECT_TRUE(first->children().empty()) << "a placeholder until its template arrives";
    ASSERT_TRUE(frameUntil([&] { return !second->children().empty(); }));
    EXPECT_EQ(first->getBehaviourInChildren<toolkit::Sprite>()->spriteName(), "title_1");
    EXPECT_EQ(second->getBehaviourInChildren<toolkit::Sprite>()->spriteName(), "title_2");
    // The title picture is 48 high: the titles stand at 24 and 72 once the templates are in.
    EXPECT_EQ(first->transform().localPosition().y, 24);
    // A title stands at the middle of its own height above those below it: 48 / 2 = 24 for the
    // first, 48 + 24 = 72 for the second.
    EXPECT_EQ(second->transform().localPosition().y, 72);

    // The empty list releases this pad's two titles; without it the second pad would have no
    // parked objects to take.
    pad->SetTitle({});
    NamePad* other = NamePad::getNamePad(nullptr, false);
    other->SetTitle({picture(5, "title_2"), picture(4, "title_1")});
    EXPECT_EQ(other->titleTrans()[0].get(), first) << "parked objects are reused by name";
    EXPECT_EQ(other->titleTrans()[1].get(), second);
    // The object showed title_1 before, so reuse does not depend on the picture. No frame runs
    // after SetTitle, so a reused object must take its new picture at once.
    EXPECT_EQ(first->getBehaviourInChildren<toolkit::Sprite>()->spriteName(), "title_2");
}

}  // namespace
