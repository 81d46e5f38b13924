/*
 * Follows floating numbers from the curve that shapes them to the display that queues and shows
 * them. FlyCurve turns a time into scale, height and alpha, FlyProcess applies these to a list of
 * glyph records, and CombatUIManager takes queued values, makes a FlyProcess of each and drops it
 * when it has finished. The first fixture makes numbers directly, at a target in the middle of the
 * view; the second goes through the hero's display. Images are recognised by the atlas cell a
 * glyph shows. The last test turns to the name colours and bars of the same display.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "combat/CombatUIManager.h"
#include "combat/DisplayFixture.h"
#include "combat/FlyProcess.h"
#include "combat/HpBar.h"

namespace {

using combat::CombatSprite;
using combat::CombatUIManager;
using combat::FlyCurve;
using combat::FlyProcess;
using combattest::DisplayTest;
using Cells = std::vector<std::string>;

// Its magnitude, 9223372036854775808, is one more than an int64_t can hold, so digits obtained by
// negating the value would overflow.
constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();

// One digit glyph per character of text, in the given style, after the leading cells.
Cells digitCells(Cells leading, const std::string& text, const std::string& style) {
    // leading is the function's own copy, so it can be extended and returned. A minus sign works
    // like a digit: "-3" in the style _baoji gives number_-_baoji and number_3_baoji.
    for (char ch : text) leading.push_back("number_" + std::string(1, ch) + style);
    return leading;
}

class FloatingNumberTest : public DisplayTest {
protected:
    // At the origin the target lies at the UI point (0, 0), so the glyph positions in these tests
    // are made up of offsets alone.
    FloatingNumberTest() { head.transform().setPosition({0, 0, 0}); }
    FlyProcess* blood(int64_t hp, bool crit, bool miss, bool self, bool ally) {
        FlyProcess* fp = FlyProcess::getInstance();
        // EXPECT_TRUE is needed here because ASSERT_TRUE returns without a value, which a function
        // returning a pointer cannot do. The offset of 0.1 in y appears again in the expected
        // heights, and the red colour in the check that digits keep theirs.
        EXPECT_TRUE(fp->initBlood(hp, crit, miss, self, ally, 0.8f, glm::vec4(1, 0, 0, 1),
                                  glm::vec3(0), glm::vec3(0, 0.1f, 0), &head));
        return fp;
    }
    engine::Object& head = engine::Object::create("head");
};

TEST_F(FloatingNumberTest, TheCurveAtItsFourMarks) {
    struct Case {
        float t, scale, height, alpha;
        bool hasAlpha;
    };
    const Case cases[] = {{0.1f, 1.25f, 0.115f, 1, false},
                          {0.35f, 1.5f, 0.23f, 1, false},
                          {0.75f, 1.25f, 0.315f, 0.5f, true},
                          {1.0f, 1.0f, 0.4f, 0, true}};
    for (float s : {1.0f, 0.7f}) {
        for (const Case& c : cases) {
            // The start scale s multiplies scale and height but not alpha. For s = 0.7 at 0.35 s
            // the scale is 1.5 x 0.7 = 1.05 and the height 0.23 x 0.7 = 0.161.
            const FlyCurve curve = FlyCurve::at(c.t, s);
            EXPECT_NEAR(curve.scale, c.scale * s, 1e-5f) << c.t;
            EXPECT_NEAR(curve.height, c.height * s, 1e-5f) << c.t;
            EXPECT_EQ(curve.hasAlpha, c.hasAlpha) << c.t;
            if (c.hasAlpha) {
                EXPECT_NEAR(curve.alpha, c.alpha, 1e-5f) << c.t;
            }
        }
    }

    // The same marks on a running number: its glyphs' scale, height and alpha.
    FlyProcess* fp = blood(-12, false, false, false, false);
    // Plain damage starts at the scale 0.9, so this has to follow the start scale in the table of
    // hit point kinds.
    const float s = 0.9f;
    const float marks[] = {0.1f, 0.35f, 0.75f, 1.0f};
    float at = 0;
    for (int i = 0; i < 4; ++i) {
        // update takes a time step and not a point in time, so the marks are reached by steps of
        // 0.1, 0.25, 0.4 and 0.25 s.
        fp->update(marks[i] - at);
        at = marks[i];
        const CombatSprite& g = *fp->list.front();
        EXPECT_NEAR(g.scale.x, cases[i].scale * s, 1e-5f) << marks[i];
        EXPECT_NEAR(g.pos.y, 0.1f + cases[i].height * s, 1e-5f) << marks[i];
        // At the first two marks the curve has no alpha, and the glyph keeps the 1 of the colour
        // it was made with.
        EXPECT_NEAR(g.color.a, i < 2 ? 1.0f : cases[i].alpha, 1e-5f) << marks[i];
        EXPECT_EQ(g.color.r, 1) << "the digits keep their colour";
    }
    fp->update(0.05f);
    EXPECT_TRUE(fp->finished) << "0.8 + 0.25 s";
}

TEST_F(FloatingNumberTest, HitPointKindsPickTheirImagesAndDigits) {
    struct Case {
        const char* what;
        int64_t hp;
        bool crit, miss, self, ally;
        Cells cells;
        float startScale;
        float flash;
    };
    // The cases also fix which flag wins: a miss beats a critical hit, even the hero's own, and
    // shows no digits. Otherwise the sign tells healing from damage, and damage is shown without a
    // minus sign, so -120 gives 1, 2, 0.
    const std::vector<Case> cases = {
        {"a miss on an ally", -5, false, true, false, true, {"msz_sb1"}, 0.9f, 0},
        {"a miss", -5, true, true, true, false, {"msz_sb"}, 0.9f, 0},
        {"the hero's critical hit",
         -120,
         true,
         false,
         true,
         false,
         {"msz_bj", "number_1_baoji", "number_2_baoji", "number_0_baoji"},
         1,
         1},
        {"a critical hit on an ally",
         -7,
         true,
         false,
         false,
         true,
         {"attack_bj", "number_7_attack"},
         1,
         0},
        {"healing",
         35,
         false,
         false,
         false,
         false,
         {"msz_jiaxue", "number_3_jiaxue", "number_5_jiaxue"},
         0.7f,
         0},
        {"damage to an ally", -4, false, false, false, true, {"number_4_role"}, 0.9f, 0},
        {"damage",
         -40,
         false,
         false,
         false,
         false,
         {"number_4_monster", "number_0_monster"},
         0.9f,
         0},
        {"the lowest damage there is", kLowest, false, false, false, false,
         digitCells({}, "9223372036854775808", "_monster"), 0.9f, 0},
    };
    for (const Case& c : cases) {
        FlyProcess* fp = blood(c.hp, c.crit, c.miss, c.self, c.ally);
        EXPECT_EQ(cells(fp->list), c.cells) << c.what;
        EXPECT_FLOAT_EQ(fp->startScale, c.startScale) << c.what;
        EXPECT_FLOAT_EQ(fp->flash, c.flash) << c.what;
        EXPECT_FLOAT_EQ(fp->duration, 1.05f) << c.what;
        // Disposing of a number takes its glyphs out of the renderer; the check after the loop
        // would find any left behind.
        fp->dispose();
    }
    EXPECT_TRUE(renderer->bnsList().empty());
}

TEST_F(FloatingNumberTest, TheHerosCriticalHitFlashesAndGlyphsStandCentred) {
    FlyProcess* fp = blood(-12, true, false, true, false);
    fp->update(0.1f);
    // The flash starts at 1 and is down to 0.8 after 0.1 s, a loss of 2 per second, which brings
    // it to 0 at 0.5 s.
    EXPECT_NEAR(fp->list[0]->bright, 0.8f, 1e-5f);
    fp->update(0.4f);
    EXPECT_NEAR(fp->list[0]->bright, 0, 1e-5f) << "gone by 0.5 s";
    // Three glyphs of 8 / 512 each, centred: -1, 0, +1 advances, times the scale (1.5).
    const float advance = 8.0f / 512;
    // The image msz_bj counts as a glyph beside the digits 1 and 2. The advance is 8 / 512 =
    // 0.015625, so at the scale 1.5 the outer glyphs stand at -0.0234375 and 0.0234375.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(fp->list[i]->pos.x, (i - 1) * advance * 1.5f, 1e-6f) << i;

    FlyProcess* other = blood(-12, true, false, false, false);
    other->update(0.1f);
    EXPECT_EQ(other->list[0]->bright, 0) << "nobody else's flashes";
}

TEST_F(FloatingNumberTest, ANumberWhoseTargetIsGoneStaysAtItsWorldPoint) {
    FlyProcess* fp = FlyProcess::getInstance();
    ASSERT_TRUE(fp->initCommon("IMG,0,msz_hx,1,0,0", FlyProcess::TYPE_ANCHOR_LEFT, 1, glm::vec3(0),
                               glm::vec3(0), &head, true));
    // The target moves after the number was made, so a height above 0 shows that its position is
    // read again in update.
    head.transform().setPosition({0, 1, 0});
    fp->update(0.3f);
    const float followed = fp->orthographicPos.y;
    EXPECT_GT(followed, 0);
    // The reference head is dead from here on and must not be used again in this test. The number
    // returns to the world point from its creation, not to the place where it last followed the
    // target.
    engine::Object::destroyImmediate(&head);
    fp->update(0.1f);
    EXPECT_NEAR(fp->orthographicPos.y, 0, 1e-6f) << "back at the point given at creation";
    // Without an active main camera there is no view to place the number in, and initCommon
    // reports failure.
    mainCamera.setActive(false);
    EXPECT_FALSE(FlyProcess::getInstance()->initCommon("IMG,0,msz_hx,1,0,0", 2, 1, glm::vec3(0),
                                                       glm::vec3(0), nullptr, true));
}

// --- the display's queues and kinds ---

class DisplayQueueTest : public DisplayTest {
protected:
    // The frame inside loadedHero has to run before the display is read from the hero. The cast
    // leaves display null if the hero holds another kind of display, which the first test checks.
    DisplayQueueTest() {
        hero = loadedHero();
        display = dynamic_cast<CombatUIManager*>(hero->CombatUIMgr);
    }
    actor::Actor* loadedHero() {
        actor::Actor* h = makeHero();
        frame();
        return h;
    }
    actor::Actor* hero = nullptr;
    CombatUIManager* display = nullptr;
};

TEST_F(DisplayQueueTest, AtMostElevenHitPointChangesWaitAndOneLeavesPerWait) {
    ASSERT_NE(display, nullptr);
    // The values run from -1 to -12. The twelfth finds the queue full and pushes out the oldest,
    // so -2 is at the front.
    for (int i = 1; i <= 12; ++i) display->addFly(-i, 0.2f, "", 0, 0, false, false, false, 0);
    ASSERT_EQ(display->flyBloodQueue.size(), 11u);
    EXPECT_EQ(display->flyBloodQueue.front().value, -2) << "the first one is lost";
    // Type 29 waits in a queue of its own, with a wait of its own, and does not count towards the
    // eleven.
    display->addFly(7, 0.37f, "", 29, 0, false, false, false, 0);
    // The first update takes one from each queue without waiting. At 0.11 s nothing more is due;
    // at 0.21 s the wait of 0.2 s is over and a second hit point change leaves, so 11 - 2 = 9
    // remain.
    display->updateFlyQueue(0.01f);
    EXPECT_EQ(display->fpList.size(), 2u) << "one of each queue";
    display->updateFlyQueue(0.1f);
    EXPECT_EQ(display->fpList.size(), 2u);
    display->updateFlyQueue(0.1f);
    EXPECT_EQ(display->fpList.size(), 3u) << "the next after 0.2 s";
    EXPECT_EQ(display->flyBloodQueue.size(), 9u);
    // The function hands out a reference, so the assignment changes the switch that addFly obeys.
    CombatUIManager::showBloodFly() = false;
    display->addFly(-1, 0.2f, "", 0, 0, false, false, false, 0);
    EXPECT_EQ(display->flyBloodQueue.size(), 9u) << "the global switch";
}

TEST_F(DisplayQueueTest, NumberTypesChooseTheirTemplates) {
    struct Case {
        int type;
        int64_t value;
        bool ally;
        Cells cells;
    };
    // Type 99 depends on the value: negative ones get partner_hb and digits without a sign, while
    // 0 is shown like plain damage. Type 4 does show its minus sign as a glyph. Type 77 has no
    // image, and its digits depend on whether the target is an ally.
    const std::vector<Case> cases = {
        {29,
         120,
         false,
         {"font_jingyan_main", "number_1_jingyan", "number_2_jingyan", "number_0_jingyan"}},
        {31, 5, false, {"font_jinbi_main", "number_5_jingyan"}},
        {4, -3, false, {"msz_hx", "number_-_baoji", "number_3_baoji"}},
        {103, 8, false, {"icon_du", "number_8_du"}},
        {99, -25, false, {"partner_hb", "number_2_pet", "number_5_pet"}},
        {99, -0, false, {"number_0_monster"}},
        {99, kLowest, false, digitCells({"partner_hb"}, "9223372036854775808", "_pet")},
        {77, 6, true, {"number_6_role"}},
        {77, 6, false, {"number_6_monster"}},
    };
    for (const Case& c : cases) {
        // The list still holds the number disposed of in the round before, so it is emptied first
        // and index 0 is the new one.
        display->fpList.clear();
        display->flyValue(c.value, "", c.type, 0, false, false, c.ally, false, 0);
        ASSERT_EQ(display->fpList.size(), 1u) << c.type;
        EXPECT_EQ(cells(display->fpList[0]->list), c.cells) << c.type << " " << c.value;
        // Type 99 with a value of 0 or more lives 0.8 + 0.25 = 1.05 s, as hit point numbers do;
        // the other cases keep 0.8 s.
        EXPECT_FLOAT_EQ(display->fpList[0]->duration, c.type == 99 && c.value >= 0 ? 1.05f : 0.8f);
        display->fpList[0]->dispose();
    }
    display->fpList.clear();
    display->flyValue(0, "IMG,0,msz_sb,1,0,0", -1, 0, false, false, false, false, 0.5f);
    EXPECT_EQ(cells(display->fpList.at(0)->list), Cells{"msz_sb"}) << "a template as given";
    EXPECT_FLOAT_EQ(display->fpList[0]->offset.y, 0.5f);
}

TEST_F(DisplayQueueTest, FinishedNumbersLeaveTheMeshAndTitleMessagesKeepTheirTimes) {
    display->addFly(-30, 0.2f, "", 0, 0, false, false, false, 0);
    frame(0.05);
    EXPECT_EQ(display->fpList.size(), 1u);
    EXPECT_FALSE(renderer->bnsList().empty());
    // Eleven frames of 0.1 s make 1.1 s, just past the 1.05 s such a number lives.
    for (int i = 0; i < 11; ++i) frame(0.1);
    EXPECT_TRUE(display->fpList.empty());
    EXPECT_TRUE(renderer->bnsList().empty());

    display->addTitleMsg("first", 1, 0.5f, glm::vec3(0, 60, 0), false);
    display->addTitleMsg("second", 1, 0, glm::vec3(0), false);
    // The first message is taken up at once, though its delay is still running, and just the
    // second one waits.
    EXPECT_EQ(display->titleMsgQueue.size(), 1u);
    // The frames add up to 0.3, 0.6, 1.1 and 1.6 s. The first message shows from 0.5 s to 1.5 s,
    // so it is hidden at 0.3, shown at 0.6 and 1.1, and replaced by 1.6 s.
    frame(0.3);
    EXPECT_FALSE(display->curTitleMsg.isPlay) << "not before its delay";
    frame(0.3);
    EXPECT_TRUE(display->curTitleMsg.isPlay);
    EXPECT_EQ(display->curTitleMsg.msg, "first");
    frame(0.5);
    EXPECT_EQ(display->curTitleMsg.msg, "first") << "shown 1 s after the delay";
    frame(0.5);
    EXPECT_EQ(display->curTitleMsg.msg, "second");
    frame(1.1);
    EXPECT_FALSE(display->isShowTitleMsg);
}

TEST_F(DisplayQueueTest, NameColoursAndBars) {
    display->setNameColor(1);
    // The refused colour is still remembered in lastNameColorType. Colour 5 does replace colour 1,
    // so the refusal belongs to this pair and not to colour 1 in general.
    display->setNameColor(2);
    EXPECT_EQ(display->nameColorType, 1) << "a red name never replaces the team colour";
    EXPECT_EQ(display->lastNameColorType, 2);
    display->setNameColor(5);
    EXPECT_EQ(display->nameColorType, 5);

    ASSERT_NE(display->bloodBar, nullptr);
    hero->actorVo->hp = 200;
    hero->actorVo->hp_max = 800;
    display->showBloodBar(true);
    // The share is worked out from the record when the bar is refreshed: 200 / 800 = 0.25.
    display->refreshBloodBar();
    EXPECT_FLOAT_EQ(display->bloodBar->_hpPercent, 0.25f);
    display->changeBloodBarType(2, 2);
    EXPECT_EQ(display->bloodBar->_bg->scale, glm::vec2(0.44f, 0.06f));
    EXPECT_EQ(cellOf(*display->bloodBar->_hpBar), "bb_hp");

    // While everything is hidden, a request to show the bar has no effect; it comes back with
    // ShowAllUIInfo(true).
    display->ShowAllUIInfo(false);
    EXPECT_FALSE(display->bloodBar->visible);
    display->showBloodBar(true);
    EXPECT_FALSE(display->bloodBar->visible) << "ignored while never shown";
    display->ShowAllUIInfo(true);
    EXPECT_TRUE(display->bloodBar->visible);

    hero->actorVo->god_hp = 50;
    hero->actorVo->god_hp_max = 100;
    // Refreshing is enough to make this second bar visible, with 50 / 100 = 0.5 as its share.
    display->refreshGodBloodBar();
    EXPECT_TRUE(display->otherBloodBar->visible);
    EXPECT_FLOAT_EQ(display->otherBloodBar->_hpPercent, 0.5f);
}

}  // namespace
