/*
 * Checks that GlobalData keeps three things in step: its own player record, the hero's ActorVo and
 * the hero's display, control and model. Most tests change one hero property by id through
 * update(), which runs the observer, and then read the records and the journal that the fake
 * hero's parts share. Others cover state kept for later use: skill cool-downs, cached buffs and
 * the last path request, whose replay reaches fake scripts. The fixture makes its hero active in
 * the game context, and some tests remove it to see what happens without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor/AbstractActor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorUpdatePlayerHpBarColor.h"
#include "actor/ActorVo.h"
#include "combat/BuffVo.h"
#include "combat/ICombatUIManager.h"
#include "combat/ISkillManager.h"
#include "control/IActorCtrl.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplBuff.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/QVPropertySymbol.h"
#include "net/QVGameContext.h"

namespace {

using data::GlobalData;
using foundation::PropertyType;
using foundation::PropertyValue;

// Everything the hero side is asked to do, in order, as "name(args)".
using Journal = std::vector<std::string>;

std::string b(bool v) {
    return v ? "true" : "false";
}

// Overrides only the two calls worth recording. The plain fields are those of the real ActorVo, so
// tests read what the observers wrote there through vo().
struct FakeVo : actor::ActorVo {
    explicit FakeVo(Journal& j) : journal(j) {}
    void updateWeapon(const std::string& s) override {
        journal.push_back("updateWeapon(" + s + ")");
    }
    void setShenqiEquip(const std::string& s) override {
        journal.push_back("setShenqiEquip(" + s + ")");
    }
    Journal& journal;
};

struct FakeDisplay : combat::ICombatUIManager {
    explicit FakeDisplay(Journal& j) : journal(j) {}
    void refreshBloodBar() override { journal.push_back("refreshBloodBar()"); }
    void setUnionName(const std::string& t) override {
        journal.push_back("setUnionName(" + t + ")");
    }
    void SetSpouseName(const std::string& t) override {
        journal.push_back("SetSpouseName(" + t + ")");
    }
    void SetServerName(const std::string& t) override {
        journal.push_back("SetServerName(" + t + ")");
    }
    void SetBattleTeamName(const std::string& t) override {
        journal.push_back("SetBattleTeamName(" + t + ")");
    }
    void setName(const std::string& t) override { journal.push_back("setName(" + t + ")"); }
    void updateNameColor() override { journal.push_back("updateNameColor()"); }
    void setTitle(const std::vector<int32_t>& titles, bool power) override {
        std::string s;
        // A semicolon follows each title, the last one too, and the flag comes right after it:
        // titles 3 and 4 without power read "setTitle(3;4;false)".
        for (int32_t t : titles) s += std::to_string(t) + ";";
        journal.push_back("setTitle(" + s + b(power) + ")");
    }
    void setTitleLevel(int32_t v) override {
        journal.push_back("setTitleLevel(" + std::to_string(v) + ")");
    }
    void setBattleTitleLevel(int32_t v) override {
        journal.push_back("setBattleTitleLevel(" + std::to_string(v) + ")");
    }
    void setFlag(int32_t v) override { journal.push_back("setFlag(" + std::to_string(v) + ")"); }
    void setHpBarSprite(const std::string& s) override {
        journal.push_back("setHpBarSprite(" + s + ")");
    }
    void updateHpBarColor() override { journal.push_back("updateHpBarColor()"); }
    Journal& journal;
};

struct FakeCtrl : control::IActorCtrl {
    explicit FakeCtrl(Journal& j) : journal(j) {}
    void updateMoveSpeed(float speed, bool anim) override {
        // std::to_string prints a float with six decimals, so a speed of 2 is expected as
        // "2.000000".
        journal.push_back("updateMoveSpeed(" + std::to_string(speed) + "," + b(anim) + ")");
    }
    Journal& journal;
};

struct FakeSkill : combat::ISkillVo {
    void setCDTime(float s) override { cd = s; }
    // Marks a skill whose cool-down was never set, which a real value of 0 could not be told from.
    float cd = -1;
};

struct FakeSkills : combat::ISkillManager {
    // An unknown id gives null, which the code under test has to cope with. The returned pointer
    // stays valid when more skills are added, since a std::map does not move its elements.
    combat::ISkillVo* getSkillBySkillId(int32_t id) override {
        auto it = skills.find(id);
        return it == skills.end() ? nullptr : &it->second;
    }
    std::map<int, FakeSkill> skills;
};

// Keeps the shared pointers it receives, so a test can check the order and also that they are the
// very same objects.
struct FakeBuffs : actor::AbstractActorBuffComponent {
    void addBuff(std::shared_ptr<combat::BuffVo> buff) override { added.push_back(buff); }
    std::vector<std::shared_ptr<combat::BuffVo>> added;
};

// The hero, a behaviour on an engine object of its own.
struct FakeHero : actor::AbstractActor {
    // The base class is given plain pointers to this object's own members. They hold only while
    // the hero stays where it was built, so it is created in place on the engine object and must
    // not be copied or moved.
    explicit FakeHero(Journal& j) : journal(j), display(j), ctrl(j) {
        actorVo = std::make_shared<FakeVo>(j);
        CombatUIMgr = &display;
        ActCtrl = &ctrl;
        skillMgr = &skills;
        BuffComponent = &buffs;
    }
    bool checkHp(int64_t var, int64_t sync, bool fly) override {
        journal.push_back("checkHp(" + std::to_string(var) + "," + std::to_string(sync) + "," +
                          b(fly) + ")");
        return true;
    }
    bool checkGodHp(int64_t var, int64_t sync, bool fly) override {
        journal.push_back("checkGodHp(" + std::to_string(var) + "," + std::to_string(sync) + "," +
                          b(fly) + ")");
        return true;
    }
    void setMpVar(int32_t var, int32_t sync) override {
        journal.push_back("setMpVar(" + std::to_string(var) + "," + std::to_string(sync) + ")");
    }
    // Records just the number of skills; their ids are checked on the player record instead.
    void updateSkill(const std::vector<int32_t>& s) override {
        journal.push_back("updateSkill(" + std::to_string(s.size()) + ")");
    }
    void updateWingByWingItem() override { journal.push_back("updateWingByWingItem()"); }
    void updateModelByCloth() override { journal.push_back("updateModelByCloth()"); }
    void updateWeaponByEquip() override { journal.push_back("updateWeaponByEquip()"); }
    void updateLooksByLooksID() override { journal.push_back("updateLooksByLooksID()"); }
    void updateEquip() override { journal.push_back("updateEquip()"); }
    void updateFootEffectShow() override { journal.push_back("updateFootEffectShow()"); }
    void UpdateFollowers(bool re) override { journal.push_back("UpdateFollowers(" + b(re) + ")"); }
    void AddPet(int32_t id) override { journal.push_back("AddPet(" + std::to_string(id) + ")"); }
    void RemovePet() override { journal.push_back("RemovePet()"); }
    void ShowAllUIInfo(bool show) override { journal.push_back("ShowAllUIInfo(" + b(show) + ")"); }
    Journal& journal;
    FakeDisplay display;
    FakeCtrl ctrl;
    FakeSkills skills;
    FakeBuffs buffs;
};

// Records what the scripts are told or asked.
struct FakeScripts : script::CSHelperImplement {
    // Appends each argument after a colon, so an event with 910007 and 0 reads
    // "BUFF_STATE:910007:0"; a null list leaves the name alone. Arguments must be 64-bit integers,
    // as std::get throws for another alternative.
    void BrocastEvent2Lua(const std::string& name, const script::ScriptArgs* parms) override {
        std::string line = name;
        if (parms)
            for (const auto& v : *parms) line += ":" + std::to_string(std::get<int64_t>(v));
        calls.push_back(line);
    }
    void heroSeekPathNPC(int32_t id, const script::ScriptValue& f,
                         const script::ScriptValue& d) override {
        calls.push_back("npc " + std::to_string(id) + " " + text(f) + " " + text(d));
    }
    void heroSeekPathPosition(float x, float y, float r, const script::ScriptValue& f,
                              const script::ScriptValue& d) override {
        // Coordinates are cut to whole numbers, so 10.0, 20.0 and 3.0 read "pos 10,20,3".
        calls.push_back("pos " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)) + "," +
                        std::to_string(static_cast<int>(r)) + " " + text(f) + " " + text(d));
    }
    // Separates the three cases a recall can hand over: a string is shown as itself, an absent
    // value as "none" and anything else as "value".
    static std::string text(const script::ScriptValue& v) {
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        return std::holds_alternative<std::monostate>(v) ? "none" : "value";
    }
    std::vector<std::string> calls;
};

class GlobalDataTest : public ::testing::Test {
protected:
    // Makes the hero active and installs the scripts before the test body runs. getHeroPD is not
    // called here, so a test can still see the state before the observers are registered.
    GlobalDataTest() {
        setWithHero(true);
        scripts = std::make_shared<FakeScripts>();
        script::CSHelper::Implement(scripts);
        // The other players' bars follow the hero's: the request reaches the game context.
        net::QVGameContext::Instance()->addActionEventListener(
            actor::ActorUpdatePlayerHpBarColor::kId,
            foundation::QVSimulationObject::ActionHandler::fromCallable(
                [this](foundation::QVSimulationObject*,
                       const foundation::QVEventPack<foundation::QVActionEvent>&) {
                    // Goes to the hero's journal, so the expected lists can fix where this request
                    // falls among the hero's own calls.
                    journal.push_back("ActorUpdatePlayerHpBarColor");
                }));
    }
    // An update by symbol of the property, as the area-of-interest changes and the script
    // bridge make them: it always calls the property's observer.
    void update(int16_t id, PropertyType type, PropertyValue value) {
        foundation::QVPropertySymbol symbol;
        symbol.SetId(id);
        symbol.SetType(type);
        // The store accepting the value is all this proves; whether the observer could use it is a
        // separate matter. ASSERT_EQ needs a function returning void, and a failure leaves only
        // this helper, not the calling test.
        ASSERT_EQ(GlobalData::getHeroPD().Update(symbol, value), foundation::PropertyStatus::Ok);
    }
    GlobalData& g() { return GlobalData::Instance(); }
    // The hero is the game context's, or there is none.
    void setWithHero(bool with) {
        // Switches between the fixture's hero and none. The hero object itself lives on either
        // way, so a test can remove it, do something and bring the same one back.
        auto& registry = net::QVGameContext::Instance()->getActorManager();
        if (with)
            registry.activeHero(&hero);
        else
            registry.deactiveHero();
    }
    actor::ActorVo& vo() { return *hero.actorVo; }

    // Members are built in declaration order, and the hero's initialiser uses both the runtime's
    // world and the journal, so these two must stay above it.
    engine::Runtime runtime;
    Journal journal;
    // A reference to an object that the runtime's world owns; the fixture does not delete it.
    FakeHero& hero = runtime.world().createObject("hero").addBehaviour<FakeHero>(journal);
    std::shared_ptr<FakeScripts> scripts;
};

TEST_F(GlobalDataTest, StartsWithItsInitialValues) {
    EXPECT_EQ(g().HIDE_POS, glm::vec3(10000, -10000, 0));
    EXPECT_FLOAT_EQ(g().useHPItemPercent, 0.8f);
    EXPECT_TRUE(g().isBattleCollecting);
    EXPECT_EQ(g().AutoRangeType, 2);
    EXPECT_FALSE(g().CollectEquipColorList[1]);
    EXPECT_TRUE(g().CollectEquipColorList[2]);
    EXPECT_EQ(g().playerVo.currentRoleLevel, 1);
    EXPECT_TRUE(g().playerVo.bShowNameInfo);
    // Holds only because neither the fixture nor this test has asked for the hero's properties
    // yet; the first getHeroPD call sets the flag.
    EXPECT_FALSE(g().hasInitPDEvent);
    EXPECT_EQ(g()._skillCDs, nullptr);
    EXPECT_TRUE(g().globalLuaDatas.dic.empty());
}

TEST_F(GlobalDataTest, ObserversAreRegisteredOnceAndCallOncePerUpdate) {
    GlobalData::getHeroPD();
    EXPECT_TRUE(g().hasInitPDEvent);
    // The second call must not register the observers again. If it did, the single update below
    // would refresh the blood bar twice.
    GlobalData::getHeroPD();
    update(156, PropertyType::Int64, int64_t{900});
    EXPECT_EQ(journal, Journal{"refreshBloodBar()"});
    EXPECT_EQ(g().playerVo.currentRoleHpMax, 900);
    EXPECT_EQ(vo().hp_max, 900);
}

// One property change with a hero present: what the player record, the hero's record and
// the hero are asked to do.
struct ObserverCase {
    const char* name;
    int16_t id;
    PropertyType type;
    PropertyValue value;
    // The complete list in order; an empty one means that the hero is asked to do nothing.
    Journal calls;
};

class Observers : public GlobalDataTest, public ::testing::WithParamInterface<ObserverCase> {};

// Each row runs with a fixture of its own, so nothing from another property is set beforehand and
// the list contains only the calls of this one update.
TEST_P(Observers, KeepTheHeroInStep) {
    const ObserverCase& c = GetParam();
    update(c.id, c.type, c.value);
    EXPECT_EQ(journal, c.calls);
}

using T = PropertyType;
using Text = foundation::PropertyText;
// Several rows convert the value on the way. A speed of 2500 reaches the control as 2, in whole
// thousands. The hide flag is inverted for ShowAllUIInfo. Boss ownership turns into flag 10 or 0.
// A pet text that is "0", empty or not a number removes the pet. Weapon and artifact texts go to
// the hero's record before the hero is told to update, since that update should find the new
// value.
INSTANTIATE_TEST_SUITE_P(
    Properties, Observers,
    ::testing::Values(
        ObserverCase{"HpCurrent", 157, T::Int64, int64_t{40}, {"checkHp(0,40,true)"}},
        ObserverCase{"GodHpCurrent", 527, T::Int64, int64_t{7}, {"checkGodHp(0,7,true)"}},
        ObserverCase{"MpCurrent", 159, T::Int32, int32_t{12}, {"setMpVar(0,12)"}},
        ObserverCase{"MpMax", 158, T::Int32, int32_t{12}, {}},
        ObserverCase{"MoveSpeed", 172, T::Int32, int32_t{2500}, {"updateMoveSpeed(2.000000,true)"}},
        ObserverCase{"UnionName", 1183, T::String, Text{"guild"}, {"setUnionName(guild)"}},
        ObserverCase{"Spouse", 1520, T::String, Text{"mate"}, {"SetSpouseName(mate)"}},
        ObserverCase{"ServerName", 10364, T::String, Text{"s1"}, {"SetServerName(s1)"}},
        ObserverCase{"TeamName", 10403, T::String, Text{"t"}, {"SetBattleTeamName(t)"}},
        ObserverCase{"Camp", 10404, T::Int8, uint8_t{2}, {"updateNameColor()"}},
        ObserverCase{"Wing", 1502, T::String, Text{"31"}, {"updateWingByWingItem()"}},
        ObserverCase{"Armor", 1501, T::String, Text{"x"}, {"updateModelByCloth()"}},
        ObserverCase{"Weapon",
                     1500,
                     T::String,
                     Text{"5|0|6|0"},
                     {"updateWeapon(5|0|6|0)", "updateWeaponByEquip()"}},
        ObserverCase{"Titles", 1028, T::String, Text{"3|4"}, {"setTitle(3;4;false)"}},
        ObserverCase{"PowerTitles", 10363, T::String, Text{"9"}, {"setTitle(9;true)"}},
        ObserverCase{"Looks", 1223, T::Int32, int32_t{77}, {"updateLooksByLooksID()"}},
        ObserverCase{"PkMode",
                     10062,
                     T::Int8,
                     uint8_t{3},
                     {"updateHpBarColor()", "ActorUpdatePlayerHpBarColor"}},
        ObserverCase{"HideName", 10408, T::Int8, uint8_t{1}, {"ShowAllUIInfo(false)"}},
        ObserverCase{"ShowName", 10408, T::Int8, uint8_t{0}, {"ShowAllUIInfo(true)"}},
        ObserverCase{"PkValue",
                     1000,
                     T::Int32,
                     int32_t{10},
                     {"updateHpBarColor()", "ActorUpdatePlayerHpBarColor", "updateNameColor()"}},
        ObserverCase{"Team",
                     1222,
                     T::Int64,
                     int64_t{5},
                     {"updateHpBarColor()", "ActorUpdatePlayerHpBarColor"}},
        ObserverCase{"Artifact",
                     1224,
                     T::String,
                     Text{"a"},
                     {"setShenqiEquip(a)", "updateEquip()", "UpdateFollowers(true)"}},
        ObserverCase{"Footprint", 1227, T::String, Text{"8"}, {"updateFootEffectShow()"}},
        ObserverCase{"Honour", 10304, T::Int32, int32_t{4}, {"setTitleLevel(4)"}},
        ObserverCase{"FightTitle", 10401, T::Int32, int32_t{6}, {"setBattleTitleLevel(6)"}},
        ObserverCase{"Name", 3000, T::String, Text{"hero"}, {"setName(hero)"}},
        ObserverCase{"PetAdd", 10156, T::String, Text{"12"}, {"AddPet(12)"}},
        ObserverCase{"PetZero", 10156, T::String, Text{"0"}, {"RemovePet()"}},
        ObserverCase{"PetEmpty", 10156, T::String, Text{""}, {"RemovePet()"}},
        ObserverCase{"PetNotANumber", 10156, T::String, Text{"x1"}, {"RemovePet()"}},
        ObserverCase{"BossOwner", 10352, T::Int8, uint8_t{1}, {"setFlag(10)"}},
        ObserverCase{"NotBossOwner", 10352, T::Int8, uint8_t{0}, {"setFlag(0)"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Reads the stored values after a run of updates, where the table above checks only the calls. Not
// every property goes to both records, so the two are checked separately.
TEST_F(GlobalDataTest, ObserversWriteThePlayerRecordAndTheHerosRecord) {
    update(3000, T::String, Text{"hero"});
    update(1520, T::String, Text{"mate"});
    update(10404, T::Int8, uint8_t{2});
    update(1223, T::Int32, int32_t{77});
    update(1222, T::Int64, int64_t{5});
    // The record keeps the full 2999 while the control gets 2.000000, because the remainder below
    // a thousand is dropped rather than rounded. The count at the end finds that call exactly
    // once.
    update(172, T::Int32, int32_t{2999});
    update(1502, T::String, Text{"31"});
    update(1501, T::String, Text{"cloth"});
    // The blanks around the number are accepted and the id becomes 8.
    update(1227, T::String, Text{" 8 "});
    update(10363, T::String, Text{"9|1"});
    // Must remain the last update, because the check on journal.back() expects its call at the
    // end.
    update(1183, T::String, Text{"guild"});
    const actor::PlayerVo& player = g().playerVo;
    EXPECT_EQ(player.currentRoleName, "hero");
    EXPECT_EQ(vo().name, "hero");
    EXPECT_EQ(player.spouseName, "mate");
    EXPECT_EQ(player.clan, 2);
    EXPECT_EQ(vo().clan, 2);
    EXPECT_EQ(player.looks_ID, 77);
    EXPECT_EQ(vo().looks_ID, 77);
    EXPECT_EQ(player.teamID, 5);
    EXPECT_EQ(vo().speed, 2999);
    EXPECT_EQ(vo().wingResID, 31);
    EXPECT_EQ(vo().cloth, 0);  // not a decimal integer
    EXPECT_EQ(vo().FootEffectId, 8);
    EXPECT_EQ(vo().GodEvilTitleStr, "9|1");
    EXPECT_EQ(vo().factionName, "guild");
    EXPECT_EQ(player.factionName, "");  // the union name reaches only the hero
    EXPECT_EQ(journal.back(), "setUnionName(guild)");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "updateMoveSpeed(2.000000,true)"), 1);
}

TEST_F(GlobalDataTest, PkValueTenOrMoreMakesTheNameRed) {
    // Tests both sides of the limit, then returns to 0 to show that the flag is also cleared again
    // and does not stick once set.
    const std::pair<int32_t, bool> rows[] = {{9, false}, {10, true}, {11, true}, {0, false}};
    for (auto [value, red] : rows) {
        update(1000, T::Int32, value);
        EXPECT_EQ(g().playerVo.red_name, red) << value;
        EXPECT_EQ(vo().red_name, red) << value;
    }
}

TEST_F(GlobalDataTest, GodHpMaximumRefreshesTheCurrentValueOnlyFromOne) {
    // The current value is still 0, so raising the maximum only stores it in the hero's record and
    // no call follows.
    update(526, T::Int64, int64_t{50});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(vo().god_hp_max, 50);
    update(527, T::Int64, int64_t{3});
    // Removes the call made by setting the current value to 3, so the next check sees only what
    // the new maximum causes.
    journal.clear();
    update(526, T::Int64, int64_t{60});
    // The refresh passes the unchanged current value 3 with a change of 0, not the new maximum of
    // 60.
    EXPECT_EQ(journal, Journal{"checkGodHp(0,3,true)"});
    EXPECT_EQ(g().playerVo.currentRoleGodHpMax, 60);
}

// Shows which properties depend on a hero. Hit points, name and the red flag still reach the
// player record, but the looks and the name display do not. The journal stays empty, so the
// request to recolour the other players' bars is not sent either.
TEST_F(GlobalDataTest, WithoutAHeroOnlyThePlayerRecordChanges) {
    setWithHero(false);
    update(157, T::Int64, int64_t{40});
    update(3000, T::String, Text{"solo"});
    update(1000, T::Int32, int32_t{12});
    update(1223, T::Int32, int32_t{77});  // hero only
    update(10408, T::Int8, uint8_t{1});   // hero only
    update(10156, T::String, Text{"3"});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(g().playerVo.currentRoleHp, 40);
    EXPECT_EQ(g().playerVo.currentRoleName, "solo");
    EXPECT_TRUE(g().playerVo.red_name);
    EXPECT_EQ(g().playerVo.looks_ID, 0);
    EXPECT_TRUE(g().playerVo.bShowNameInfo);
}

TEST_F(GlobalDataTest, ACellOfAnotherTypeIsLoggedAndNotApplied) {
    engine::LogCapture log;
    // The update itself succeeds, as the helper asserts; it is the observer that finds the wrong
    // type, logs the property's id and leaves the name as it was.
    update(3000, T::Int32, int32_t{5});  // the catalogue reads Name as text
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(g().playerVo.currentRoleName, "");
    EXPECT_EQ(log.count("hero property 3000", engine::LogLevel::Error), 1u);
}

TEST_F(GlobalDataTest, PlayerPropertiesSyncTheHeroOnlyWhenAsked) {
    // Hit points, their maximum, magic points and their maximum, then the sync flag. Without the
    // flag the hero's record keeps its 0 although the player record already has 100.
    GlobalData::updatePlayerProperties(80, 100, 20, 30, false);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(g().playerVo.currentRoleHpMax, 100);
    EXPECT_EQ(vo().hp_max, 0);
    GlobalData::updatePlayerProperties(70, 100, 10, 30, true);
    // Only the current values lead to calls; the maxima are written to the hero's record without
    // one.
    EXPECT_EQ(journal, (Journal{"checkHp(0,70,true)", "setMpVar(0,10)"}));
    EXPECT_EQ(vo().hp, 70);
    EXPECT_EQ(vo().mp_max, 30);

    GlobalData::updatePlayerTeam(9, true);
    EXPECT_EQ(g().playerVo.teamID, 9);
    EXPECT_EQ(vo().teamID, 9);
    GlobalData::updatePlayerSkill({1, 2, 3});
    EXPECT_EQ(g().playerVo.skillList, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(journal.back(), "updateSkill(3)");
}

TEST_F(GlobalDataTest, KeptCoolDownsWaitForAHeroAndGoOnce) {
    // Indexing the map creates the skill with its cool-down at -1. Id 99 is left out on purpose,
    // so the pair 99 and 700 below meets a skill the hero does not have.
    hero.skills.skills[11];
    hero.skills.skills[12];
    hero.skills.skills[13];
    // Pairs of skill id and milliseconds; the odd last element is ignored.
    GlobalData::storePlayerSkillCD({11, 1500, 12, 0, 99, 700, 13, 2000, 14});
    setWithHero(false);
    // With no hero to receive them the cool-downs must stay stored; dropping them here would lose
    // them before the hero appears.
    GlobalData::updatePlayerSkillCD();
    ASSERT_NE(g()._skillCDs, nullptr);
    setWithHero(true);
    GlobalData::updatePlayerSkillCD();
    EXPECT_EQ(g()._skillCDs, nullptr);
    // Milliseconds become seconds: 1500 gives 1.5 and 2000 gives 2.
    EXPECT_FLOAT_EQ(hero.skills.skills[11].cd, 1.5f);
    EXPECT_EQ(hero.skills.skills[12].cd, -1);  // nothing left to wait
    EXPECT_FLOAT_EQ(hero.skills.skills[13].cd, 2.0f);
    // Back to the marker value, so that a second delivery would show up as a changed number.
    hero.skills.skills[11].cd = -1;
    GlobalData::updatePlayerSkillCD();  // dropped: nothing more
    EXPECT_EQ(hero.skills.skills[11].cd, -1);
}

// Adds two rows to the buff table for the cache tests, because a buff is cached only if its id has
// a row.
class BuffCacheTest : public GlobalDataTest {
protected:
    // Rows of the buff table that the sample tables do not use.
    static constexpr int kA = 910007;
    static constexpr int kB = 910008;
    BuffCacheTest() {
        for (int id : {kA, kB}) {
            auto row = std::make_shared<data::TplBuff>();
            row->id = id;
            // The table is static and outlives the fixture, so the destructor has to take both
            // rows out again or later tests would find them.
            data::CTplBuff::mDictData[id] = row;
        }
    }
    ~BuffCacheTest() override {
        data::CTplBuff::mDictData.erase(kA);
        data::CTplBuff::mDictData.erase(kB);
    }
    // Gives an empty list both when there is no cache and when the cache is empty; tests that care
    // about the difference check the _buffCache pointer itself.
    std::vector<int> cachedIds() {
        std::vector<int> ids;
        if (g()._buffCache)
            for (const auto& buff : *g()._buffCache) ids.push_back(buff->tpl->id);
        return ids;
    }
};

TEST_F(BuffCacheTest, CachedBuffsNeedATableRow) {
    GlobalData::cacheBuff(kA, 3.5f);
    GlobalData::cacheBuff(404, 1);  // no row: nothing added
    GlobalData::cacheBuff(kB, 2);
    EXPECT_EQ(cachedIds(), (std::vector<int>{kA, kB}));
    EXPECT_FLOAT_EQ((*g()._buffCache)[0]->leftTime, 3.5f);

    // Selects the overload taking a list; a null list drops the whole cache instead of leaving an
    // empty one.
    GlobalData::cacheBuff(nullptr);
    EXPECT_EQ(g()._buffCache, nullptr);
    GlobalData::cacheBuff(404, 1);
    ASSERT_NE(g()._buffCache, nullptr);  // the list is made all the same
    EXPECT_TRUE(g()._buffCache->empty());
}

// Caches one id twice with another between them, so a removal that stopped at the first match, or
// skipped an element while erasing, would leave the wrong ids.
TEST_F(BuffCacheTest, RemovingAnIdRemovesEveryCachedBuffOfItAndTellsTheScriptsEachTime) {
    GlobalData::cacheBuff(kA, 1);
    GlobalData::cacheBuff(kB, 1);
    GlobalData::cacheBuff(kA, 2);
    GlobalData::removeCacheBuff(kA);
    EXPECT_EQ(cachedIds(), std::vector<int>{kB});
    // One event for each removed buff, carrying its id and 0, even though both have the same id.
    EXPECT_EQ(scripts->calls,
              (std::vector<std::string>{"BUFF_STATE:910007:0", "BUFF_STATE:910007:0"}));
    GlobalData::cacheBuff(nullptr);
    GlobalData::removeCacheBuff(kB);  // no cache: nothing
    EXPECT_EQ(scripts->calls.size(), 2u);
}

TEST_F(BuffCacheTest, RestoringHandsTheBuffsToTheNewHeroInOrder) {
    // The higher id comes first on purpose: a restore that sorted by id would give a different
    // order from the one expected.
    std::vector<std::shared_ptr<combat::BuffVo>> buffs{
        std::make_shared<combat::BuffVo>(data::CTplBuff::GetTpl(kB), 4),
        std::make_shared<combat::BuffVo>(data::CTplBuff::GetTpl(kA), 5)};
    GlobalData::cacheBuff(&buffs);
    GlobalData::restoreBuff(&hero);
    ASSERT_EQ(hero.buffs.added.size(), 2u);
    EXPECT_EQ(hero.buffs.added[0]->tpl->id, kB);
    EXPECT_FLOAT_EQ(hero.buffs.added[1]->leftTime, 5);
    EXPECT_EQ(hero.buffs.added[1], buffs[1]) << "the same records, not copies";
    // Handing the buffs over also drops the cache, so a second restore has nothing left to add.
    EXPECT_EQ(g()._buffCache, nullptr);
}

TEST_F(GlobalDataTest, TheLastSeekIsRepeatedOnceAndCleared) {
    // Type 1 is a walk to an NPC, with the id, the callback and the data as values. Type 2 is a
    // walk to a position, with three coordinates before the two optional values.
    GlobalData::recordLastSeek(1, {int64_t{42}, std::string("OnReach"), std::string("d")});
    GlobalData::recallLastSeek();
    EXPECT_EQ(scripts->calls, std::vector<std::string>{"npc 42 OnReach d"});
    EXPECT_EQ(g()._lastSeekType, 0);
    // The first recall has set the type back to 0, so this one finds nothing to repeat and the
    // count stays at 1.
    GlobalData::recallLastSeek();
    EXPECT_EQ(scripts->calls.size(), 1u);

    // A position seek recorded without callback or data recalls with none for both.
    GlobalData::recordLastSeek(2, {10.0, 20.0, 3.0});
    GlobalData::recallLastSeek();
    EXPECT_EQ(scripts->calls.back(), "pos 10,20,3 none none");

    GlobalData::recordLastSeek(1, {int64_t{5}});
    GlobalData::clearLastSeek();
    GlobalData::recallLastSeek();
    // Still the one NPC call and the one position call: the cleared request for 5 never reached
    // the scripts.
    EXPECT_EQ(scripts->calls.size(), 2u);
}

TEST_F(GlobalDataTest, ClearAllForgetsTheSeekAndTheBuffCache) {
    GlobalData::recordLastSeek(2, {1.0, 2.0, 3.0});
    // It does not matter whether id 1 has a table row. The call creates the list in either case,
    // so the null check below tests clearAll and not a cache that never existed.
    GlobalData::cacheBuff(1, 1);
    GlobalData::clearAll();
    EXPECT_EQ(g()._lastSeekType, 0);
    EXPECT_EQ(g()._buffCache, nullptr);
}

}  // namespace
