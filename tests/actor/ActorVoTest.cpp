#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/ActorVo.h"
#include "foundation/PropertyAccessor.h"

namespace {

using actor::ActorVo;
using actortest::Rows;

class ActorVoTest : public ::testing::Test {
protected:
    ActorVoTest() {
        auto& warrior = res.add(301);
        warrior.weapon = "501|hand_r";
        auto& pair = res.add(401);
        pair.weapon = "601|hand_r|602|hand_l";
        res.add(102).name = "fallback";
        auto& pet = res.add(700);
        pet.weapon = "701|a|702|b";
        pet.wing = "55";
        res.add(800).isFollow = 0;  // an equipment piece
        res.add(801).isFollow = 1;  // a follower
        res.add(900).id = 900;      // a weapon look
        monsters.add(5001).res = 800;
        monsters.add(5002).res = 801;
        auto& boss = monsters.add(6000);
        boss.res = 700;
        boss.kind = 4;
        boss.hp = 12000;
        boss.mp = 30;
        boss.level = 40;
        boss.move_speed = 3500;
        monsters.add(6001).res = 999;  // no character row
    }
    Rows<data::CTplChaRes> res;
    Rows<data::CTplMonster> monsters;
    engine::LogCapture logs;
};

TEST_F(ActorVoTest, AFreshRecordAttacksTheFightingKindsOnly) {
    const ActorVo vo;
    EXPECT_EQ(vo.pvpMode, 3);
    EXPECT_EQ(vo.targetType, 491);
    for (int kind : {1, 2, 8, 32, 64, 128, 256}) EXPECT_TRUE(vo.canAttackKind(kind)) << kind;
    for (int kind : {16, 512, 2048, 4096}) EXPECT_FALSE(vo.canAttackKind(kind)) << kind;
    EXPECT_TRUE(vo.bShowGod_Colth && vo.bShowGod_Equip && vo.bShowEquipDetail && vo.canCached &&
                vo.bShowNameInfo);
    EXPECT_TRUE(vo.instId.empty());
    EXPECT_FALSE(vo.aiPetList.has_value());
}

TEST_F(ActorVoTest, PlayersTakeTheirBodyFromProfessionAndSex) {
    ActorVo vo;
    vo.fillNativeData(3, 10, 1, 8);
    ASSERT_NE(vo.tplRes, nullptr);
    EXPECT_EQ(vo.tplRes->id, 301);
    EXPECT_EQ(vo.default_clothRes, 301);
    EXPECT_EQ(vo.default_equipRes, 501);
    EXPECT_EQ(vo.weaponStr, "501|hand_r");
    EXPECT_EQ(vo.aiType, 1001);
    EXPECT_EQ(vo.speed, 5);
    EXPECT_EQ(vo.level, 10);

    ActorVo none;
    none.fillNativeData(9, 1, 9, 1);  // row 909 does not exist
    EXPECT_EQ(none.tplRes, nullptr);
    EXPECT_EQ(none.weaponStr, "");
}

TEST_F(ActorVoTest, MonstersFillFromTheirRowAndFallBackToRow102) {
    ActorVo boss;
    boss.fillNativeDataMonster(6000);
    EXPECT_TRUE(boss.isBoss);
    EXPECT_EQ(boss.hp, 12000);
    EXPECT_EQ(boss.hp_max, 12000);
    EXPECT_EQ(boss.mp_max, 30);
    EXPECT_EQ(boss.level, 40);
    EXPECT_EQ(boss.speed, 3500);
    EXPECT_EQ(boss.wingResID, 55);
    EXPECT_EQ(boss.tplRes->id, 700);

    ActorVo lost;
    lost.fillNativeDataMonster(6001);
    ASSERT_NE(lost.tplRes, nullptr);
    EXPECT_EQ(lost.tplRes->id, 102);
    EXPECT_EQ(logs.count("CTplChaRes 模型表里找不到 id-->999"), 1u);

    ActorVo unknown;
    unknown.fillNativeDataMonster(404);
    EXPECT_EQ(logs.count("fillNativeDataMonster failed:404"), 1u);
    EXPECT_EQ(unknown.aiType, 0) << "nothing else changes";

    EXPECT_FALSE(unknown.fillNativeDataNPC(404));
    EXPECT_EQ(logs.count("Can't find npc:404"), 1u);
}

TEST_F(ActorVoTest, PetsTakeBothDefaultWeaponsAndCompanionsTheirMastersKey) {
    ActorVo pet;
    pet.tplMonster = data::CTplMonster::GetTpl(6000);
    pet.getAppearance(0, 0, 32);
    EXPECT_EQ(pet.default_equipRes, 701);
    EXPECT_EQ(pet.default_equipRes2, 702);

    ActorVo companion;
    companion.fillNativeDataNonCombatPet(6000, "77_pet_6000", 2048);
    EXPECT_EQ(companion.instId, "77_pet_6000");
    EXPECT_EQ(companion.type, 2048);
    EXPECT_EQ(companion.aiType, 3005);
    EXPECT_EQ(companion.weaponStr, "701|a|702|b");
}

struct WeaponCase {
    int32_t body;
    std::string text;
    std::string expected;
};

TEST_F(ActorVoTest, WeaponTextsReplaceTheBodyRowsIds) {
    const std::vector<WeaponCase> cases = {
        {301, "777", "777|hand_r"},                     // two fields: the first id
        {401, "611|x|612|y", "611|hand_r|612|hand_l"},  // four fields: both
        {401, "611", "611|hand_r|0|hand_l"},            // one id: the second is 0
        {401, "", "601|hand_r|0|hand_l"},               // empty: the default weapons
        // The row's ids are replaced one after the other: the second id, now also where the
        // first was, is replaced in both places.
        {401, "602|x|7|y", "7|hand_r|7|hand_l"},
        {401, "||611||x||612|y", "611|hand_r|612|hand_l"},  // empty pieces do not count
    };
    for (const auto& c : cases) {
        ActorVo vo;
        vo.tplRes = data::CTplChaRes::GetTpl(c.body);
        vo.default_equipRes = 601;
        vo.updateWeapon(c.text);
        EXPECT_EQ(vo.weaponStr, c.expected) << c.text;
    }
    auto& three = res.add(402);
    three.weapon = "1|2|3";
    ActorVo odd;
    odd.tplRes = data::CTplChaRes::GetTpl(402);
    odd.updateWeapon(9, 8);
    EXPECT_EQ(odd.weaponStr, "1|2|3") << "three fields keep the row's text";
}

TEST_F(ActorVoTest, ArtifactTextFillsSlotsFollowersAndWeaponLooks) {
    ActorVo vo;
    vo.pd = std::make_shared<foundation::QVPropertyDictionary>();
    vo.tplRes = data::CTplChaRes::GetTpl(401);
    vo.setShenqiEquip("5001|5002|0|7;900");
    EXPECT_EQ(vo.getEquip("shenqi_1"), 800);
    EXPECT_EQ(vo.followerList, std::vector<int32_t>{5002});
    EXPECT_EQ(vo.getEquip("shenqi_3"), 0);
    EXPECT_EQ(vo.weapon_look_ID, 0) << "profession 0 picks no look";

    foundation::PropertyAccessor::SetProfessionid(*vo.pd, 2);
    vo.setShenqiEquip("0|7;900");
    EXPECT_EQ(vo.getEquip("shenqi_1"), 0);
    EXPECT_EQ(vo.weapon_look_ID, 900);
    EXPECT_TRUE(vo.followerList.empty()) << "the followers are rebuilt";

    // Every slot is numbered, past the few a weapon text has; empty pieces take none.
    ActorVo many;
    many.setShenqiEquip("0||0|0|0|5001|0");
    ASSERT_EQ(many.equipList.size(), 6u);
    EXPECT_EQ(many.equipList[4].key, "shenqi_5");
    EXPECT_EQ(many.getEquip("shenqi_5"), 800);
    EXPECT_EQ(many.equipList[5].key, "shenqi_6");

    ActorVo plain;
    plain.setShenqiEquip("0|12345");
    EXPECT_EQ(plain.getEquip("shenqi_1"), 0);
    EXPECT_EQ(plain.getEquip("shenqi_2"), 0);
    EXPECT_EQ(plain.equipList.size(), 2u);
    EXPECT_TRUE(plain.followerList.empty());
}

TEST_F(ActorVoTest, SpecialShowPiecesAndCompanionListsKeepTheirOrder) {
    ActorVo vo;
    vo.SetSpecilShowEquipId(5001, "");
    vo.SetSpecilShowEquipId(5001, "wings");
    vo.SetSpecilShowEquipId(5002, "");
    vo.SetSpecilShowEquipId(5002, "");
    ASSERT_EQ(vo.equipList.size(), 2u);
    EXPECT_EQ(vo.equipList[0].key, "specilShowEquip");
    EXPECT_EQ(vo.equipList[1].key, "wings");
    EXPECT_EQ(vo.followerList, std::vector<int32_t>{5002}) << "a follower is added once";

    EXPECT_FALSE(vo.HasAIPet(3));
    vo.addAIPet(3);
    vo.addAIPet(4);
    vo.addAIPet(3);
    vo.removeAIPet(3);
    EXPECT_EQ(*vo.aiPetList, (std::vector<int32_t>{4, 3}));

    vo.instId = "k";
    vo.obj_id = 9;
    vo.hp = 5;
    vo.type = 2;
    const auto clone = vo.getClone();
    EXPECT_EQ(clone->instId, "k");
    EXPECT_EQ(clone->obj_id, 9);
    EXPECT_EQ(clone->hp, 5);
    EXPECT_TRUE(clone->equipList.empty()) << "a clone copies only the identity and the numbers";
}

}  // namespace
