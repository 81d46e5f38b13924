// The target rule, the attack model and the hit-point bar sprites, as tables of cases.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actor/ActorVo.h"
#include "combat/DamageProcesser.h"
#include "combat/PvPInfoManager.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "foundation/Define.h"
#include "foundation/PropertyAccessor.h"

// The cases name only the fields that differ from a side's defaults.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using actor::ActorVo;
using combat::DamageProcesser;
using combat::PvPInfoManager;
using foundation::Define;
using P = foundation::PropertyAccessor;

// One side of a relation: kind, PK mode, team, faction, clan, red name and the properties.
struct Side {
    int32_t type = ActorVo::TYPE_PLAYER;
    int32_t mode = Define::PVP_MODE_ALL;
    int64_t team = 0;
    std::string faction;
    int32_t clan = 0;
    bool red = false;
    bool born = false;
    int32_t monsterTplType = -1;
    uint8_t camp = 0;
    uint8_t pkcamp = 0;
    int32_t server = 0;
    bool withPd = true;
};

std::shared_ptr<ActorVo> vo(const Side& s) {
    auto v = std::make_shared<ActorVo>();
    v->type = s.type;
    v->targetType = -1;
    v->pvpMode = s.mode;
    v->teamID = s.team;
    v->factionName = s.faction;
    v->clan = s.clan;
    v->red_name = s.red;
    v->wasBorn = s.born;
    if (s.monsterTplType >= 0) {
        auto row = std::make_shared<data::TplMonster>();
        row->type = s.monsterTplType;
        v->tplMonster = row;
    }
    if (s.withPd) {
        v->pd = std::make_shared<foundation::QVPropertyDictionary>();
        P::SetGodevilcamp(*v->pd, s.camp);
        P::SetPkcamp(*v->pd, s.pkcamp);
        P::SetServerid(*v->pd, s.server);
    }
    return v;
}

constexpr int32_t kEnemy = 1;
constexpr int32_t kFriend = 2;
constexpr int32_t HERO = ActorVo::TYPE_HERO;
constexpr int32_t MONSTER = ActorVo::TYPE_MONSTER;
constexpr int32_t PLAYER = ActorVo::TYPE_PLAYER;
constexpr int32_t NPC = 16;
constexpr int32_t PET = ActorVo::TYPE_PET;

struct AttackCase {
    const char* what;
    Side attacker;
    Side receiver;
    int32_t flag;
    bool canAttack;
    // The answer without the newborn test, when it differs.
    std::optional<bool> canAttack2 = std::nullopt;
};

TEST(TargetRules, CanAttackFollowsKindsCampsAndPkModes) {
    const std::vector<AttackCase> cases = {
        {"a friendly skill reaches the hero", {.mode = 3}, {.type = HERO}, kFriend, true},
        {"a friendly skill misses another player whatever the mode",
         {.mode = 8},
         {},
         kFriend,
         false},
        {"a friendly skill misses a monster", {}, {.type = MONSTER}, kFriend, false},
        {"an unknown flag type attacks nothing", {}, {.type = HERO}, 3, false},
        {"a newborn receiver is spared by the full rule only",
         {},
         {.born = true},
         kEnemy,
         false,
         true},
        {"a monster of template type 2 is never a target",
         {},
         {.type = MONSTER, .monsterTplType = 2},
         kEnemy,
         false},
        {"a monster of another template type is",
         {},
         {.type = MONSTER, .monsterTplType = 1},
         kEnemy,
         true},
        {"a pet is never a target", {}, {.type = PET}, kEnemy, false},
        {"different camps fight even in peace", {.mode = 3, .camp = 1}, {.camp = 2}, kEnemy, true},
        {"equal camps never fight, even in mode all",
         {.mode = 8, .camp = 1},
         {.camp = 1},
         kEnemy,
         false},
        {"a camp on one side only leaves it to the mode",
         {.mode = 3, .camp = 1},
         {},
         kEnemy,
         false},
        {"mode all attacks a teammate", {.mode = 8, .team = 5}, {.team = 5}, kEnemy, true},
        {"mode all attacks no NPC (not a playable kind)",
         {.mode = 8},
         {.type = NPC},
         kEnemy,
         false},
        {"peace spares an unrelated player who is not red-named", {.mode = 3}, {}, kEnemy, false},
        {"peace attacks a red-named player", {.mode = 3}, {.red = true}, kEnemy, true},
        {"peace attacks a monster", {.mode = 3}, {.type = MONSTER}, kEnemy, true},
        {"guild spares its faction", {.mode = 5, .faction = "u"}, {.faction = "u"}, kEnemy, false},
        {"guild attacks another faction",
         {.mode = 5, .faction = "u"},
         {.faction = "v"},
         kEnemy,
         true},
        {"server mode attacks another server",
         {.mode = 10, .server = 1},
         {.server = 2},
         kEnemy,
         true},
        {"server mode spares its server", {.mode = 10, .server = 1}, {.server = 1}, kEnemy, false},
        {"team mode spares the team", {.mode = 4, .team = 7}, {.team = 7}, kEnemy, false},
        {"team mode attacks another team", {.mode = 4, .team = 7}, {.team = 8}, kEnemy, true},
        {"team mode attacks a player without team", {.mode = 4, .team = 7}, {}, kEnemy, true},
        {"clan mode spares its clan", {.mode = 9, .clan = 3}, {.clan = 3}, kEnemy, false},
        {"clan mode attacks another clan", {.mode = 9, .clan = 3}, {.clan = 4}, kEnemy, true},
        {"clan mode without clan attacks anyone playable", {.mode = 9}, {}, kEnemy, true},
        {"mode 6 attacks nothing", {.mode = 6}, {.type = MONSTER}, kEnemy, false},
        {"mode 7 attacks nothing", {.mode = 7}, {.type = MONSTER}, kEnemy, false},
        {"a mode outside 3..10 attacks nothing", {.mode = 11}, {.type = MONSTER}, kEnemy, false},
    };
    for (const auto& c : cases) {
        auto a = vo(c.attacker);
        auto r = vo(c.receiver);
        EXPECT_EQ(DamageProcesser::canAttack(nullptr, a.get(), r.get(), c.flag), c.canAttack)
            << c.what;
        EXPECT_EQ(DamageProcesser::canAttack2(nullptr, a.get(), r.get(), c.flag),
                  c.canAttack2.value_or(c.canAttack))
            << c.what << " (without the newborn test)";
    }
}

TEST(TargetRules, CanAttackNeedsBothRecordsAndTheKindMask) {
    auto a = vo({});
    auto r = vo({.type = MONSTER});
    EXPECT_FALSE(DamageProcesser::canAttack(nullptr, nullptr, r.get(), kEnemy));
    EXPECT_FALSE(DamageProcesser::canAttack(nullptr, a.get(), nullptr, kFriend));
    a->targetType = PLAYER;
    EXPECT_FALSE(DamageProcesser::canAttack(nullptr, a.get(), r.get(), kEnemy))
        << "a kind outside the attacker's target mask";
    a->targetType = PLAYER | MONSTER;
    EXPECT_TRUE(DamageProcesser::canAttack(nullptr, a.get(), r.get(), kEnemy));
}

TEST(TargetRules, AttackModelByRelationAndMode) {
    struct Case {
        const char* what;
        Side attacker;
        Side receiver;
        int32_t model;
    };
    const std::vector<Case> cases = {
        {"same team in peace: friend", {.mode = 3, .team = 2}, {.team = 2}, 1},
        {"same team in guild: friend", {.mode = 5, .team = 2}, {.team = 2}, 1},
        {"same team in mode all: enemy", {.mode = 8, .team = 2}, {.team = 2}, 3},
        {"same faction in peace: neutral", {.mode = 3, .faction = "u"}, {.faction = "u"}, 2},
        {"same faction, red-named, in peace: enemy",
         {.mode = 3, .faction = "u"},
         {.faction = "u", .red = true},
         3},
        {"same faction, red-named, in guild: friend",
         {.mode = 5, .faction = "u"},
         {.faction = "u", .red = true},
         1},
        {"an empty faction is no faction", {.mode = 3}, {}, 2},
        {"other, red-named, in peace: enemy", {.mode = 3}, {.red = true}, 3},
        {"other in peace: neutral", {.mode = 3}, {}, 2},
        {"other in guild: enemy", {.mode = 5}, {}, 3},
        {"team 0 on both sides is no team", {.mode = 3}, {}, 2},
        {"clan mode, other PK camp: enemy",
         {.mode = 9, .team = 2, .pkcamp = 1},
         {.team = 2, .pkcamp = 2},
         3},
        {"clan mode, same PK camp: by relation",
         {.mode = 9, .team = 2, .pkcamp = 1},
         {.team = 2, .pkcamp = 1},
         1},
        {"server mode, other server: enemy",
         {.mode = 10, .team = 2, .server = 1},
         {.team = 2, .server = 2},
         3},
        {"a record without properties counts camp and server 0",
         {.mode = 10, .team = 2, .server = 0},
         {.team = 2, .withPd = false},
         1},
    };
    for (const auto& c : cases) {
        auto a = vo(c.attacker);
        auto r = vo(c.receiver);
        EXPECT_EQ(PvPInfoManager::getSkillAttackModel(a.get(), r.get()), c.model) << c.what;
    }
    EXPECT_EQ(PvPInfoManager::getSkillAttackModel(nullptr, vo({}).get()), 3);
}

// The hero's properties for the bar tables.
foundation::QVPropertyDictionary heroPd(uint8_t mode, int64_t team, std::string faction = "",
                                        uint8_t camp = 0, uint8_t pkcamp = 0, int32_t server = 0) {
    foundation::QVPropertyDictionary pd;
    P::SetPkmodel(pd, mode);
    P::SetTeamid(pd, team);
    if (!faction.empty()) P::SetUnionname(pd, faction);
    P::SetGodevilcamp(pd, camp);
    P::SetPkcamp(pd, pkcamp);
    P::SetServerid(pd, server);
    return pd;
}

ActorVo other(int64_t team, std::string faction = "", int32_t pkValue = 0, uint8_t camp = 0,
              uint8_t pkcamp = 0, int32_t server = 0) {
    ActorVo v;
    v.pd = std::make_shared<foundation::QVPropertyDictionary>(
        heroPd(0, team, std::move(faction), camp, pkcamp, server));
    P::SetPkvalue(*v.pd, pkValue);
    return v;
}

TEST(HpBarSprites, SelfIndexAndOwnBarByModeAndTeam) {
    struct Case {
        uint8_t mode;
        int64_t team;
        int32_t index;
        const char* sprite;
    };
    const std::vector<Case> cases = {
        {3, 0, 0, "hp_green"}, {3, 4, 1, "hp_blue"},  {5, 0, 2, "hp_green"},  {5, 4, 3, "hp_blue"},
        {8, 0, 4, "hp_green"}, {8, 4, 5, "hp_blue"},  {10, 4, 6, "hp_green"}, {9, 4, 2, "hp_green"},
        {4, 4, 0, "hp_green"}, {0, 0, 0, "hp_green"},
    };
    for (const auto& c : cases) {
        const auto pd = heroPd(c.mode, c.team);
        EXPECT_EQ(PvPInfoManager::getSelfIndex(pd), c.index) << int(c.mode) << " team " << c.team;
        EXPECT_EQ(PvPInfoManager::selfHpBarSprite(pd), c.sprite) << int(c.mode);
    }
}

TEST(HpBarSprites, OtherBarByRelationFromTheHerosSide) {
    struct Case {
        const char* what;
        foundation::QVPropertyDictionary hero;
        ActorVo vo;
        const char* sprite;
    };
    std::vector<Case> cases;
    cases.push_back({"team mode sees a teammate with the empty name", heroPd(4, 9), other(9), ""});
    cases.push_back({"peace with a team sees a teammate blue", heroPd(3, 9), other(9), "hp_blue"});
    cases.push_back({"mode all with a team sees a teammate red", heroPd(8, 9), other(9), "bb_hp"});
    cases.push_back({"peace: same union without PK value yellow", heroPd(3, 0, "u"), other(0, "u"),
                     "hp_yellow"});
    cases.push_back({"peace: same union with PK value purple", heroPd(3, 0, "u"), other(0, "u", 1),
                     "hp_purple"});
    cases.push_back({"guild: same union green", heroPd(5, 0, "u"), other(0, "u"), "hp_green"});
    cases.push_back({"peace: other yellow", heroPd(3, 0), other(0), "hp_yellow"});
    cases.push_back(
        {"peace: other with PK value 10 purple", heroPd(3, 0), other(0, "", 10), "hp_purple"});
    cases.push_back(
        {"peace: other with PK value 9 still yellow", heroPd(3, 0), other(0, "", 9), "hp_yellow"});
    cases.push_back({"guild: other red", heroPd(5, 0), other(0), "bb_hp"});
    cases.push_back(
        {"both without union are no union", heroPd(3, 0), other(0, "", 1), "hp_yellow"});
    cases.push_back(
        {"same camp counts as same union", heroPd(8, 0, "", 1), other(0, "", 0, 1), "bb_hp"});
    cases.push_back(
        {"same camp in peace yellow", heroPd(3, 0, "", 1), other(0, "", 0, 1), "hp_yellow"});
    cases.push_back({"other camp purple even for a teammate", heroPd(3, 9, "", 1),
                     other(9, "", 0, 2), "hp_purple"});
    cases.push_back({"clan mode: same PK camp green", heroPd(9, 0, "", 0, 3), other(0, "", 0, 0, 3),
                     "hp_green"});
    cases.push_back(
        {"clan mode: other PK camp red", heroPd(9, 0, "", 0, 3), other(0, "", 0, 0, 4), "bb_hp"});
    cases.push_back({"server mode: same server green", heroPd(10, 0, "", 0, 0, 2),
                     other(0, "", 0, 0, 0, 2), "hp_green"});
    cases.push_back({"server mode: other server red", heroPd(10, 0, "", 0, 0, 2),
                     other(0, "", 0, 0, 0, 3), "bb_hp"});
    for (const auto& c : cases)
        EXPECT_EQ(PvPInfoManager::otherHpBarSprite(c.hero, c.vo), c.sprite) << c.what;
    ActorVo bare;
    EXPECT_EQ(PvPInfoManager::otherHpBarSprite(heroPd(3, 0), bare), "hp_yellow")
        << "a record without properties is an unrelated actor";
}

TEST(HpBarSprites, TheInstalledTablesReadTheHerosProperties) {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    PvPInfoManager::Implement(PvPInfoManager::tables());
    foundation::QVPropertyDictionary& hero = data::GlobalData::getHeroPD();
    P::SetPkmodel(hero, 8);
    P::SetTeamid(hero, 9);
    EXPECT_EQ(PvPInfoManager::getSelfHpBarSprite(), "hp_blue");
    EXPECT_EQ(PvPInfoManager::getOtherHpBarSprite(other(9)), "bb_hp");
}

}  // namespace
