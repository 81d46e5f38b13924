#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DisplayFixture.h"
#include "combat/NamePad.h"
#include "data/GameSetting.h"
#include "foundation/LayerTypeDefine.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Tween.h"

namespace {

using combat::NamePad;
using combat::TitleInfo;
using combattest::DisplayTest;
using combattest::Journal;

class NamePadTest : public DisplayTest {
protected:
    NamePad* pad(actor::AbstractActor* owner = nullptr) {
        return NamePad::getNamePad(owner, false);
    }
    static float y(const engine::Ref<toolkit::Label>& label) {
        return label->object().transform().localPosition().y;
    }
    // A parked title object of that name with a widget of that height.
    static void park(const std::string& name, int height) {
        engine::Object& title = engine::Object::create(name);
        engine::Object& content = engine::Object::create("content", &title);
        content.addBehaviour<toolkit::Sprite>().setDimensions(40, height);
        NamePad::AddToPool(&title);
    }
    static TitleInfo title(int index, int type = TitleInfo::TYPE_PIC) {
        TitleInfo info;
        info.index = index;
        info.type = type;
        info.picName = "title_a";
        return info;
    }
};

TEST_F(NamePadTest, APadIsACopyOfTheTemplateUnderTheCombatRoot) {
    NamePad* p = pad();
    ASSERT_NE(p->object(), nullptr);
    EXPECT_EQ(p->object()->parent()->name(), "NamePad");
    EXPECT_EQ(p->object()->parent()->parent()->name(), "CombatUI");
    EXPECT_EQ(p->object()->transform().localPosition(), glm::vec3(10000, -10000, 0));
    for (bool bound :
         {bool(p->nameTxt), bool(p->unionNameTxt), bool(p->flagPic), bool(p->flagTween),
          bool(p->lab_msg), bool(p->lab_msgArrow), bool(p->titleRoot), bool(p->touxianRoot),
          bool(p->spr_buffAnim), bool(p->battleTitleSprite), bool(p->battleTitleEffectGO)})
        EXPECT_TRUE(bound);
    EXPECT_FALSE(p->bg->object().activeSelf()) << "no background asked for";
    p->switchRoot(true);
    EXPECT_EQ(p->object()->parent()->parent()->name(), "Combat_UI");
    EXPECT_EQ(p->nameTxt->object().layer(), foundation::LayerTypeDefine::get()._UI);
}

TEST_F(NamePadTest, InformationRowsStackAndTitlesStandAboveThem) {
    NamePad* p = pad();
    p->setUnionName("Wolves");
    p->SetServerName("S1");
    EXPECT_EQ(p->unionNameTxt->text(), "[맹]Wolves");
    EXPECT_EQ(y(p->unionNameTxt), 54);
    EXPECT_EQ(y(p->serverNameTxt), 79);
    p->SetSpouseName("Mia");
    EXPECT_EQ(p->spouseNameTxt->text(), "Mia의 연인");
    EXPECT_EQ(y(p->spouseNameTxt), 104);
    p->SetSpouseName("");
    EXPECT_EQ(y(p->spouseNameTxt), 104) << "an emptied row keeps its place";

    park("titlePic", 30);
    p->SetTitle({title(5)});
    ASSERT_EQ(p->titleTrans().size(), 1u);
    EXPECT_EQ(p->titleTrans()[0]->transform().localPosition().y, 50 + 15)
        << "two rows, then half the title's height";
    EXPECT_EQ(p->titleTrans()[0]->parent(), p->titleRoot.get());
}

TEST_F(NamePadTest, APadTakenBackFromThePoolCarriesNoRowOfItsLastActor) {
    NamePad* p = pad();
    p->setUnionName("Wolves");
    p->SetSpouseName("Mia");
    p->SetServerName("S1");
    p->SetBattleTeamName("Blue");
    p->dispose();
    ASSERT_EQ(pad(), p);
    for (const auto* label :
         {&p->unionNameTxt, &p->spouseNameTxt, &p->serverNameTxt, &p->battleTeamNameTxt})
        EXPECT_EQ((*label)->text(), "");
    park("titlePic", 30);
    p->SetTitle({title(5)});
    ASSERT_EQ(p->titleTrans().size(), 1u);
    EXPECT_EQ(p->titleTrans()[0]->transform().localPosition().y, 15) << "no rows below it";
}

TEST_F(NamePadTest, TitlesStackInTheirOrderAndArePooledByName) {
    NamePad* p = pad();
    std::vector<TitleInfo> titles = {title(98), title(1000, TitleInfo::TYPE_LAB), title(99)};
    titles[1].name = "union";
    p->SetTitle(titles);
    ASSERT_EQ(p->titleTrans().size(), 3u);
    std::vector<std::string> names;
    std::vector<float> heights;
    for (const auto& t : p->titleTrans()) {
        names.push_back(t->name());
        heights.push_back(t->transform().localPosition().y);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"titleLab", "titlePic", "titlePic"}))
        << "1000, 99, 98 from the bottom up";
    EXPECT_EQ(heights, (std::vector<float>{20, 60, 100})) << "placeholders count 20 a half";
    p->SetTitle({});
    EXPECT_EQ(NamePad::GetInPool("titlePic"), nullptr) << "placeholders are destroyed, not parked";

    park("titlePic", 30);
    p->SetTitle({title(1)});
    engine::Object* shown = p->titleTrans().at(0).get();
    p->SetTitle({});
    p->SetTitle({title(2)});
    EXPECT_EQ(p->titleTrans().at(0).get(), shown) << "the parked object is reused";
    EXPECT_EQ(shown->getBehaviourInChildren<toolkit::Sprite>()->spriteName(), "title_a");
}

TEST_F(NamePadTest, AParkedPadSwitchesOffAfterThreeSeconds) {
    NamePad* p = pad();
    p->setVisible(true);
    p->setName("n");
    p->dispose();
    EXPECT_TRUE(p->IsDispose());
    EXPECT_EQ(NamePad::namePadPool(), std::vector<NamePad*>{p});
    EXPECT_EQ(p->nameTxt->text(), "");
    for (int i = 0; i < 29; ++i) frame(0.1);
    EXPECT_TRUE(p->object()->activeSelf()) << "still active before 3 s";
    frame(0.2);
    EXPECT_FALSE(p->object()->activeSelf()) << "the renderer stepped the parked pad";
    EXPECT_EQ(pad(), p) << "the last parked pad is handed out again";
    EXPECT_TRUE(p->object()->activeSelf());

    p->dispose();
    frame(1);
    NamePad* again = pad();
    EXPECT_EQ(again, p);
    EXPECT_TRUE(p->isShow) << "shown at once";
    EXPECT_TRUE(p->object()->activeSelf());
}

TEST_F(NamePadTest, OtherPlayersPadsStayHiddenWhenTheSettingSaysSo) {
    actor::Actor* hero = makeHero();
    actor::Actor* other = remote(actor::ActorVo::TYPE_PLAYER, 5);
    data::GameSetting::Instance().HideOtherNamePad = true;
    NamePad* mine = pad(hero);
    NamePad* theirs = pad(other);
    mine->setVisible(true);
    theirs->setVisible(true);
    EXPECT_TRUE(mine->isShow);
    EXPECT_FALSE(theirs->isShow);
    data::GameSetting::Instance().HideOtherNamePad = false;
}

TEST_F(NamePadTest, PlacementFollowsTheTargetAndParksWhenItIsBehindTheCamera) {
    NamePad* p = pad();
    p->setVisible(true);
    p->setOffset({0, 0.02f, 0});
    p->updatePos({0, 0, 0});
    EXPECT_NEAR(p->object()->transform().position().y, 0.02f, 1e-6f);
    p->updatePos({0, 0, -20});
    EXPECT_EQ(p->object()->transform().position(), glm::vec3(10000, -10000, 0));
}

TEST_F(NamePadTest, FlagsBuffAnimationsBattleTitlesAndTheLevelUpButton) {
    NamePad* p = pad();
    p->setFlag(10);
    EXPECT_EQ(p->flagPic->spriteName(), "flag_bossdl");
    EXPECT_EQ(p->flagTween->from, glm::vec3(0, 130, 0));
    EXPECT_EQ(p->flagTween->to, glm::vec3(0, 145, 0));
    p->setFlag(1);
    EXPECT_EQ(p->flagTween->to, glm::vec3(0, 105, 0));
    p->setFlag(5);
    EXPECT_EQ(p->flagPic->spriteName(), "tanhao_yellow") << "5 changes neither picture";
    EXPECT_TRUE(p->flagPic->object().activeSelf()) << "nor visibility";
    p->setFlag(0);
    EXPECT_FALSE(p->flagPic->object().activeSelf());

    p->setBuffAnim("stun_");
    EXPECT_TRUE(p->spr_buffAnim->object().activeSelf());
    EXPECT_EQ(p->spr_buffAnim->namePrefix, "stun_");
    p->setBuffAnim("");
    EXPECT_FALSE(p->spr_buffAnim->object().activeSelf());

    p->SetBattleTitleLevel(3);
    EXPECT_FALSE(p->battleTitleSprite->object().activeSelf()) << "no script table";
    EXPECT_FALSE(p->battleTitleEffectGO->activeSelf());

    actor::Actor* guard = remote(actor::ActorVo::TYPE_PLAYER, 9);
    guard->actorVo->obj_id = 4321;
    p->actor = guard;
    scripts->calls.clear();
    p->OnLevelUpClick(nullptr);
    EXPECT_EQ(notices("CopyGuard"), (Journal{"CopyGuardRequestLevelUp:4321"}));
}

TEST_F(NamePadTest, MessagesAndDramas) {
    NamePad* p = pad();
    p->ShowTitleMsg("hello", {0, 80, 0});
    EXPECT_TRUE(p->lab_msg->object().activeSelf());
    EXPECT_EQ(p->lab_msg->text(), "hello");
    EXPECT_EQ(p->lab_msg->object().transform().localPosition(), glm::vec3(0, 80, 0));
    p->HideTitleMsg();
    EXPECT_FALSE(p->lab_msg->object().activeSelf());
    p->setDramaRelevant(true);
    EXPECT_FALSE(p->nameTxt->object().activeSelf());
    p->SetNameTextState(true);
    p->setDramaRelevant(true);
    EXPECT_TRUE(p->nameTxt->object().activeSelf()) << "a repeated value does nothing";
    p->setDramaRelevant(false);
    EXPECT_TRUE(p->nameTxt->object().activeSelf());
}

}  // namespace
