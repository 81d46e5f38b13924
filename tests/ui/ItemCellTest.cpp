// The item cells of bags and reward lists: the display keys of their script tables, their
// counts, borders, stars, effects and clicks, and the leak report.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Log.h"
#include "foundation/MonoData.h"
#include "toolkit/EventListener.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/ItemCell.h"
#include "ui/UIEffectMgr.h"

namespace uitest {
namespace {

using Fields = std::map<std::string, ScriptValue>;

// Feeds cells with script tables and reads the result from their parts. Scripts called by a click
// are recorded and fetched with take(), and each cell is made under a "Bag" object.
class ItemCellTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        setRows({});  // loads the shared templates, the item cell's among them
        // Ids 1 to 3 are the ones the effect tests ask for. The columns are separated by tabs, and
        // an empty dec column still needs its tab or the cd value would move one column to the
        // left.
        data::CTplEffect().InitData(
            "id\tpath\tanchor\tdec\tcd\n\n\n\n"
            "1\texternal_res/effects/prefabs/hit_spark\tcenter\t\t1\n"
            "2\texternal_res/effects/prefabs/level_up\tfoot\t\t-1\n"
            "3\texternal_res/effects/prefabs/die_smoke\tfoot\t\t2\n");
        parent = &engine::Object::create("Bag", uiRoot);
        // A layer of its own lets a test see that a cell took it over from the parent.
        parent->setLayer(5);
    }
    void TearDown() override {
        // The effect rows live in static containers that outlast the fixture. Both are cleared
        // together, since an order list without its rows, or the reverse, would reach the next
        // test.
        data::CTplEffect::mDictData.clear();
        data::CTplEffect::mRowOrder.clear();
        UiFixture::TearDown();
    }

    ui::ItemCell& cell() {
        ui::ItemCell* c = ui::ItemCell::Create(parent);
        // Create returns a cell even when it could not make an object, as it does for a null
        // parent, so the object is checked and not the cell.
        EXPECT_NE(c->gameObject.get(), nullptr);
        return *c;
    }
    // Both overloads treat a missing part as hidden. They look only at the part's own active flag,
    // so a part can count as shown while something above it is inactive.
    static bool shown(engine::Object* o) { return o != nullptr && o->activeSelf(); }
    template <class T>
    static bool shown(const engine::Ref<T>& part) {
        return part && part->object().activeSelf();
    }
    static std::vector<std::string> effectHolders(engine::Object& effects) {
        std::vector<std::string> out;
        // Hidden children are skipped because holders are kept for reuse; childCount() would count
        // those as well.
        for (engine::Object* c : effects.children())
            if (c->activeSelf()) out.push_back(c->name());
        return out;
    }

    engine::Object* parent = nullptr;
};

TEST_F(ItemCellTest, ACellIsMadeUnderItsParentWithTheParentsLayer) {
    ui::ItemCell& c = cell();
    engine::Object& o = *c.gameObject;
    EXPECT_EQ(o.parent(), parent);
    EXPECT_EQ(o.layer(), 5);
    // The layer has to reach nested parts too, not just the cell's root.
    EXPECT_EQ(o.findChild("AnimBorder/red")->layer(), 5);
    EXPECT_EQ(c.Num->fontSize(), 14);
    EXPECT_EQ(c.pathStr, "Bag/ItemCell");
    auto* data = o.getBehaviour<foundation::MonoData>();
    // The object carries a MonoData that Create fills. It is emptied again by Destroy, which the
    // click test checks.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data.has_value());
    EXPECT_EQ(ui::ItemCell::Create(nullptr)->gameObject.get(), nullptr);
}

TEST_F(ItemCellTest, TheDisplayKeysOfTheTableShowTheirParts) {
    ui::ItemCell& c = cell();
    c.SetLuaData(scripts->table("sword", Fields{{"number", 1.0},
                                                {"bindStatus", 1.0},
                                                {"icon", std::string("icon_sword")},
                                                {"qualityBg", std::string("box_21_cm")},
                                                {"starLevel", 3.0},
                                                {"suitBg", std::string("suit_bg")},
                                                {"level", std::string("+7")}}));
    EXPECT_EQ(c.Num->text(), "1");  // only the older feeder hides a count of one
    EXPECT_TRUE(shown(c.Num));
    EXPECT_TRUE(shown(c.Bind));
    EXPECT_EQ(c.Icon->spriteName(), "icon_sword");
    EXPECT_TRUE(shown(c.Icon));
    EXPECT_EQ(c.BG->spriteName(), "box_21_cm");
    // The frame's name picks the coloured border: "box_21_cm" lights the orange one alone, while
    // "boxbg11_cm" further down lights none and must switch the orange one off again.
    EXPECT_FALSE(shown(&c.m_redQualityEffect->object()));
    EXPECT_TRUE(shown(&c.m_orangeQualityEffect->object()));
    EXPECT_FALSE(shown(&c.m_pinkQualityEffect->object()));
    std::vector<bool> stars;
    for (engine::Object* s : c.star->children()) stars.push_back(s->activeSelf());
    EXPECT_TRUE(c.star->activeSelf());
    // The row has five stars and the level lights them from the left, so level 3 leaves the last
    // two dark.
    EXPECT_EQ(stars, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(shown(c.suitBg));  // the badge needs both of its keys
    EXPECT_TRUE(shown(c.level));
    EXPECT_EQ(c.level->text(), "+7");

    // Keys that are absent hide the count, the badge and the level and leave the rest.
    c.SetLuaData(scripts->table("gem", Fields{{"suitBg", std::string("suit_bg")},
                                              {"suit", std::string("suit_3")},
                                              {"qualityBg", std::string("boxbg11_cm")}}));
    EXPECT_FALSE(shown(c.Num));
    // The second table has no bindStatus and no icon, so both still show what the sword left
    // there. A caller that reuses a cell for another item has to send these keys or clear the cell
    // first.
    EXPECT_TRUE(shown(c.Bind));
    EXPECT_EQ(c.Icon->spriteName(), "icon_sword");
    EXPECT_TRUE(shown(c.suitBg));
    EXPECT_EQ(c.suitBg->spriteName(), "suit_bg");
    EXPECT_EQ(c.suit->spriteName(), "suit_3");
    EXPECT_FALSE(shown(c.level));
    for (auto* border : {&c.m_redQualityEffect->object(), &c.m_orangeQualityEffect->object(),
                         &c.m_pinkQualityEffect->object()})
        EXPECT_FALSE(border->activeSelf());
}

TEST_F(ItemCellTest, ANullTableEmptiesTheCell) {
    ui::ItemCell& c = cell();
    // This is the background an empty cell goes back to. Without it the expectation below could
    // not tell a restored sprite from an untouched one.
    c.SetNormalBG("empty_slot");
    // The table turns on as many parts as possible, so that clearing has something to undo in each
    // of them.
    c.SetLuaData(scripts->table("sword", Fields{{"number", 3.0},
                                                {"icon", std::string("icon_sword")},
                                                {"bindStatus", 1.0},
                                                {"effectStr", std::string("1")},
                                                {"isPieceItem", 1.0},
                                                {"starLevel", 2.0}}));
    // Null is stronger than a table with missing keys: it also resets the icon, the bind mark, the
    // effects, the stars and the fragment mark, which missing keys may leave alone.
    c.SetLuaData(nullptr);
    EXPECT_EQ(c.Icon->spriteName(), "");
    EXPECT_FALSE(shown(c.Icon));
    EXPECT_EQ(c.Num->text(), "");
    EXPECT_EQ(c.BG->spriteName(), "empty_slot");
    EXPECT_FALSE(shown(c.Bind));
    EXPECT_FALSE(c.effectGO->activeSelf());
    EXPECT_FALSE(c.star->activeSelf());
    EXPECT_FALSE(shown(c.Dark));  // the fragment mark is off
}

TEST_F(ItemCellTest, TheOlderFeederHidesACountOfOne) {
    ui::ItemCell& c = cell();
    struct Case {
        ScriptValue count;
        std::string shows;
    };
    // Scripts may send the count as a number or as text, and a one is hidden in both forms.
    for (const Case& k : {Case{1.0, ""}, Case{std::string("1"), ""}, Case{12.0, "12"}}) {
        c.SetData(scripts->table("old", Fields{{"item_count", k.count}, {"item_bind", 1.0}}));
        EXPECT_EQ(c.Num->text(), k.shows) << scripts->describe(k.count);
        EXPECT_TRUE(shown(c.Bind));
    }
    // Zero hides the label, and a later count has to show it again with the new text.
    c.SetNumber(0);
    EXPECT_FALSE(shown(c.Num));
    c.SetNumber(5);
    EXPECT_EQ(c.Num->text(), "5");
}

TEST_F(ItemCellTest, TheFragmentMarkTurnsTheDarkeningSprite) {
    ui::ItemCell& c = cell();
    c.SetFragment(true);
    EXPECT_TRUE(shown(c.Dark));
    EXPECT_EQ(c.Dark->spriteName(), "icon_14_cm");
    // A vec3 built from one value has it in all three components, so the mark sits at (22, 22, 22)
    // and goes back to (25, 25, 25) when it is turned off.
    EXPECT_EQ(c.Dark->transform().localPosition(), glm::vec3(22.0f));
    // A half turn may be read back as 180 or as -180 degrees, so only the size is compared, with
    // some room for rounding in the conversion from the rotation.
    EXPECT_NEAR(std::fabs(c.Dark->transform().localEulerAngles().y), 180.0f, 1e-3f);
    c.SetFragment(false);
    EXPECT_FALSE(shown(c.Dark));
    // Turning the mark off must put back the sprite and the position as well, since the same
    // sprite also serves for darkening.
    EXPECT_EQ(c.Dark->spriteName(), "bg_17_cm");
    EXPECT_EQ(c.Dark->transform().localPosition(), glm::vec3(25.0f));
}

TEST_F(ItemCellTest, EffectTextPlacesOneHolderPerIdAndEmptyTextHidesThem) {
    ui::ItemCell& c = cell();
    // A comma and a bar separate ids alike, so this text names three effects.
    c.SetEffectView("1,2|3");
    engine::Object& effects = *c.effectGO;
    EXPECT_TRUE(effects.activeSelf());
    EXPECT_EQ(effectHolders(effects),
              (std::vector<std::string>{"DaskEffect_1", "DaskEffect_2", "DaskEffect_3"}));
    c.SetEffectView("2");
    // Asking for effect 2 alone hides the holders of 1 and 3 without destroying them.
    EXPECT_EQ(effectHolders(effects), (std::vector<std::string>{"DaskEffect_2"}));
    EXPECT_EQ(effects.childCount(), 3u);  // the others wait to be asked for again
    c.SetEffectView("");
    EXPECT_FALSE(effects.activeSelf());
    EXPECT_TRUE(effectHolders(effects).empty());
    // An id that is not a number raises an exception and is not skipped, so effect texts must be
    // well formed.
    EXPECT_THROW(c.SetEffectView("1,x"), std::invalid_argument);
}

TEST_F(ItemCellTest, AClickCallsTheScriptsFunctionOrAsksForTheTip) {
    ui::ItemCell& c = cell();
    engine::Object& o = *c.gameObject;
    auto& listener = toolkit::EventListener::get(o);
    listener.handleClick();  // no table yet: nothing
    c.SetLuaData(scripts->table("sword", Fields{{"icon", std::string("i")}}));
    listener.handleClick();
    c.isShowTips = false;
    listener.handleClick();
    c.OnClickGo = scripts->function("onCell");
    listener.handleClick();
    // Of the four clicks so far two leave a trace. The first finds no table and the third finds
    // tips switched off. The fourth calls the script's function, which is independent of
    // isShowTips and receives only the object.
    EXPECT_EQ(take(), "NoticeCtrl.ShowTips(sword,ItemCell,Info) onCell(ItemCell)");
    c.Destroy();
    // The object still exists after Destroy and can still be clicked, but the cell no longer
    // answers.
    listener.handleClick();
    EXPECT_EQ(take(), "");
    EXPECT_FALSE(o.getBehaviour<foundation::MonoData>()->data.has_value());
}

TEST_F(ItemCellTest, TheLeakReportCountsTheLiveCellsAndForgetsTheGoneOnes) {
    cell();
    ui::ItemCell& gone = cell();
    // Only the object is destroyed here and not the cell itself, so the cell stays on the list
    // until the next report looks at it.
    engine::Object::destroyImmediate(gone.gameObject.get());
    engine::LogCapture log;
    ui::ItemCell::ShowICNow();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"ItemCell残留   1", "Bag/ItemCell"}));
    // The report itself prunes the list: it drops entries whose object is gone and then prints the
    // number of the rest, followed by their paths.
    EXPECT_EQ(ui::ItemCell::wkList().size(), 1u);
}

// Despite the function's name there is no hour field. 3725 s is 62 full minutes and 5 s, which
// gives "62:05".
TEST(ItemCellTime, MinutesAreNotLimitedToAnHour) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& k : {Case{0, "00:00"}, Case{9, "00:09"}, Case{125, "02:05"},
                          Case{599, "09:59"}, Case{600, "10:00"}, Case{3725, "62:05"}})
        EXPECT_EQ(ui::ItemCell::ToTimeFormatHHMMSS(k.seconds), k.text) << k.seconds;
}

// A slot inside a view's template, with the extended cell on it.
class ItemCellExTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The children are built first and the component is added last, so that each part is there
        // when the cell looks for it. A star row is left out on purpose for the frame test, and
        // the sprite under "Dark" gets a name so that clearing it can be seen.
        slot = &engine::Object::create("Slot", uiRoot);
        slot->addBehaviour<toolkit::Sprite>();
        for (const char* name : {"Icon", "BD", "Mask", "Bind", "Select", "Up"})
            engine::Object::create(name, slot).addBehaviour<toolkit::Sprite>();
        engine::Object::create("Num", slot).addBehaviour<toolkit::Label>();
        engine::Object& dark = engine::Object::create("Dark", slot);
        engine::Object::create("black", &dark).addBehaviour<toolkit::Sprite>().setSpriteName("b");
        engine::Object::create("Effect", slot);
        cellEx = &slot->addBehaviour<ui::ItemCellEx>();
    }
    engine::Object* slot = nullptr;
    ui::ItemCellEx* cellEx = nullptr;
};

// From 10000 on the count is divided by 10000 and cut, not rounded: 125000 gives 12 and 199999
// gives 19. The number shown is therefore never more than what is there.
TEST_F(ItemCellExTest, CountsFromTenThousandAreShownInTenThousands) {
    struct Case {
        int number;
        const char* text;
    };
    for (const Case& k : {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "1만"},
                          Case{125000, "12만"}, Case{199999, "19만"}}) {
        cellEx->SetNumber(k.number);
        EXPECT_EQ(cellEx->Num->text(), k.text) << k.number;
        EXPECT_TRUE(cellEx->Num->object().activeSelf());
    }
    cellEx->SetNumber(7);
    // The colour is written into the text as markup around the number. Anything that is not a
    // valid colour, such as "red", is ignored and the previous markup stays.
    cellEx->SetNumberColor("ff0000");
    EXPECT_EQ(cellEx->Num->text(), "[ff0000]7[-]");
    cellEx->SetNumberColor("red");
    EXPECT_EQ(cellEx->Num->text(), "[ff0000]7[-]");
}

TEST_F(ItemCellExTest, ADarkenedCellAsksForTheSourceTip) {
    std::vector<std::string> handed;
    // This callback runs on each of the three clicks, whether the click then opens a tip or calls
    // the script's function.
    cellEx->_onClickDelegate = [&](const script::LuaTableRef& t) {
        handed.push_back(t ? "table" : "none");
    };
    // A required number darkens the slot and sets state to 1, and the tip then asks for "Source".
    // The next table lacks the key, which lifts the darkening and turns the tip back to "Info".
    cellEx->SetLuaData(scripts->table("ore", Fields{{"requireNumber", 3.0}}));
    EXPECT_TRUE(slot->findChild("Dark")->activeSelf());
    EXPECT_EQ(cellEx->state, 1);
    EXPECT_EQ(cellEx->requireNumber, 3);
    auto& listener = toolkit::EventListener::get(*slot);
    listener.handleClick();
    cellEx->SetLuaData(scripts->table("ore", Fields{}));
    EXPECT_FALSE(slot->findChild("Dark")->activeSelf());
    listener.handleClick();
    // A function set by the script replaces the tip. Unlike the one of the plain cell, it is given
    // the table along with the object.
    cellEx->OnClickGo = scripts->function("onSlot");
    listener.handleClick();
    EXPECT_EQ(take(),
              "NoticeCtrl.ShowTips(ore,Slot,Source) NoticeCtrl.ShowTips(ore,Slot,Info) "
              "onSlot(Slot,ore)");
    EXPECT_EQ(handed, (std::vector<std::string>{"table", "table", "table"}));
}

TEST_F(ItemCellExTest, TheFrameShowsOnlyForANameAndItsTypesSetTheSlotsSprite) {
    cellEx->SetColorBg(std::string("box_17_cm"));
    EXPECT_TRUE(cellEx->BD->object().activeSelf());
    cellEx->SetColorBg(std::string(""));
    EXPECT_FALSE(cellEx->BD->object().activeSelf());
    // The type changes the sprite on the slot's own object, not the one on the BD child.
    cellEx->SetEBD(2);
    EXPECT_EQ(slot->getBehaviour<toolkit::Sprite>()->spriteName(), "equip_bg");
    cellEx->SetEBD(3);
    EXPECT_FALSE(cellEx->BD->object().activeSelf());
    cellEx->CleanBG();
    // CleanBG empties the name of the sprite below "Dark", which the fixture had set to "b".
    EXPECT_EQ(slot->findChild("Dark/black")->getBehaviour<toolkit::Sprite>()->spriteName(), "");
    // Without a star row, stars do nothing.
    cellEx->SetStar(3);
    EXPECT_FALSE(cellEx->star);
}

TEST_F(ItemCellExTest, DestroyingTheSlotLetsGoOfTheScriptsHandles) {
    // Both kinds of script handle are set, a function and a table, so the slot is destroyed while
    // it still holds them.
    cellEx->OnClickGo = scripts->function("onSlot");
    cellEx->SetLuaData(scripts->table("ore", Fields{}));
    engine::LogCapture log;
    ui::ItemCellEx::ShowICNow();
    EXPECT_TRUE(log.contains("ItemCellEx残留   1"));
    // No explicit Destroy call comes first: destroying the object alone has to take the cell off
    // the list of live ones.
    engine::Object::destroyImmediate(slot);
    // The capture is emptied so that the exact comparison below sees the second report only.
    log.clear();
    ui::ItemCellEx::ShowICNow();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"ItemCellEx残留   0"}));
}

}  // namespace
}  // namespace uitest
