/*
 * Puts server messages and a recolour request through deliver and reads the effect from recorders:
 * hits, the journal, script calls and scene object calls. Actors must exist before a message that
 * names them arrives, so the tests build them first through the fixture. The recorders are cleared
 * right before a measured step, which keeps entries from building or from an earlier step out of
 * the comparison. Two of the messages are written field by field into a stream and unpacked, so
 * those tests also pin the order of the fields on the wire.
 */
#include <gtest/gtest.h>

#include "AoiTestSupport.h"
#include "actor/ActorUpdatePlayerHpBarColor.h"
#include "actor/ActorUpdatePlayerNameColor.h"
#include "control/PathFindingHelper.h"
#include "data/GlobalData.h"
#include "net/G2C_EffectResult.h"
#include "net/G2C_Monster_owner_transfer.h"
#include "net/G2C_Player_KillerInfo.h"
#include "net/G2C_Player_Revive.h"
#include "net/G2C_Scene_PickUp.h"
#include "net/MemoryStreamEx.h"
#include "net/ZXStreamWriter.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actortest::only;
using aoitest::Journal;
using W = net::Utils::ZXStreamWriter;

class AOISceneMessagesTest : public aoitest::AoiTest {};

TEST_F(AOISceneMessagesTest, EffectResultsHitHealReportOrPlaceTheirTarget) {
    remote(ActorVo::TYPE_MONSTER, 71);
    remote(ActorVo::TYPE_PLAYER, 72);
    // Expected recordings for one effect type; an empty list means that the recorder must stay
    // empty, not that it is ignored.
    struct Case {
        uint8_t type;
        Journal hits;
        Journal placed;
    };
    const Case cases[] = {
        // A hit by the caster: the damage as given, the source as its kind.
        {1, {"72>71 dmg=40 sync=60 miss=false crit=false type=3 noAct=false back=0 fx=0"}, {}},
        // A heal: the change of hit points, without a hit reaction.
        {2, {"72>71 dmg=-40 sync=60 miss=false crit=false type=0 noAct=true back=0 fx=0"}, {}},
        // A reflected hit: the record's damage and hit points, kind 4.
        {4, {"72>71 dmg=-25 sync=55 miss=false crit=false type=4 noAct=false back=0 fx=0"}, {}},
        // A position the server sets.
        {5, {}, {"ctrl.setSerPosition(12,13)"}},
        {9, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        hits->hits.clear();
        journal.clear();
        net::G2C_EffectResult message;
        message.effectType = c.type;
        // The direct fields and skillInfo carry different numbers on purpose, so a handler that
        // reads the wrong pair is noticed. Types 1 and 2 use hp and currentHp (40 and 60, with the
        // sign turned for a heal), while type 4 uses skillInfo (-25 and 55).
        message.hp = 40;
        message.currentHp = 60;
        message.casterId = 72;
        message.ownerId = 71;
        message.source = 3;
        message.skillInfo.damage = -25;
        message.skillInfo.hp = 55;
        message.x = 12;
        message.y = 13;
        deliver(message);
        EXPECT_EQ(hits->hits, c.hits);
        EXPECT_EQ(only(journal, "ctrl.setSerPosition"), c.placed);
        // The target's bar shows what happened in every case.
        EXPECT_EQ(only(journal, "ui.refreshBloodBar").size(), 1u);
    }
    // Without the target nothing happens.
    hits->hits.clear();
    journal.clear();
    net::G2C_EffectResult lost;
    lost.effectType = 1;
    // The caster 72 is still in the scene, so the silence below comes from the missing target
    // alone.
    lost.ownerId = 999;
    lost.casterId = 72;
    deliver(lost);
    EXPECT_TRUE(hits->hits.empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(AOISceneMessagesTest, OwnerAndKillerNewsGoToTheScripts) {
    net::MemoryStreamEx owner;
    // The writes must follow the order in which unpackFormBuffer reads. The script call further
    // down prints the five values in this same order, so two swapped fields would show there.
    W::writeInt64(owner, 2001);
    W::writeInt64(owner, 1001001);
    W::writeStr(owner, "ann");
    W::writeStr(owner, "lions");
    W::writeByte(owner, 3);
    net::G2C_Monster_owner_transfer transfer;
    transfer.unpackFormBuffer(owner.toArray());
    deliver(transfer);

    net::G2C_Player_KillerInfo killer;
    killer.killerName = "bob";
    killer.revivelTime = 15;
    deliver(killer);
    EXPECT_EQ(scriptCalls("OwnerInfo"), Journal{"OwnerInfo:2001:1001001:ann:lions:3"});
    EXPECT_EQ(scriptCalls("killerInfo"), Journal{"killerInfo:bob:15"});
}

TEST_F(AOISceneMessagesTest, APickUpRemovesOnlyTheDropsItCouldNotTake) {
    net::MemoryStreamEx s;
    // The list starts with a 16-bit count, followed by that many pairs of a 64-bit id and a status
    // byte. Of the three pairs, 3001 and 3003 carry STATUS_ERROR and are removed; 3002 carries 1
    // and is left alone.
    W::writeInt16(s, 3);
    W::writeInt64(s, 3001);
    W::writeByte(s, net::G2C_Scene_PickUp::STATUS_ERROR);
    W::writeInt64(s, 3002);
    W::writeByte(s, 1);
    W::writeInt64(s, 3003);
    W::writeByte(s, net::G2C_Scene_PickUp::STATUS_ERROR);
    net::G2C_Scene_PickUp message;
    message.unpackFormBuffer(s.toArray());
    deliver(message);
    EXPECT_EQ(sceneObjects->calls, (Journal{"remove 3001", "remove 3003"}));

    sceneObjects->calls.clear();
    // A message without entries must cause no removal at all.
    net::G2C_Scene_PickUp allTaken;
    deliver(allTaken);
    EXPECT_TRUE(sceneObjects->calls.empty());
}

TEST_F(AOISceneMessagesTest, TheHeroRevivesOnTheGroundWhereTheServerSays) {
    Actor* hero = makeHero(5);
    hero->setDead(false, 0, true);
    // Stops the test if the hero did not die, since the later check that it is alive would
    // otherwise pass without any revival.
    ASSERT_TRUE(hero->isDead);
    journal.clear();
    net::G2C_Player_Revive message;
    message.hp = 300;
    message.x = 6;
    message.y = 9;
    deliver(message);
    EXPECT_FALSE(hero->isDead);
    EXPECT_EQ(hero->actorVo->hp, 300);
    // The message's x and y are ground coordinates: its y of 9 becomes the scene's z. The height
    // comes from the downward probe of getRealPos, not from the message.
    EXPECT_EQ(hero->transform().position(),
              control::PathFindingHelper::getRealPos({6, 0, 9}, {0, -1, 0}));
}

TEST_F(AOISceneMessagesTest, TheAttackModeRecoloursTheOtherPlayersNames) {
    // GlobalData is one instance shared by the whole process, so the name set here outlives the
    // fixture until the last line of the test clears it.
    data::GlobalData::Instance().playerVo.factionName = "lions";
    auto enter = [&](int64_t id, const std::string& faction, bool red) {
        Actor* p = remote(ActorVo::TYPE_PLAYER, id);
        p->actorVo->instId = std::to_string(id);
        p->actorVo->factionName = faction;
        p->actorVo->red_name = red;
        aoi().enterScene(p);
        return p;
    };
    // The flags start opposite to what guild mode gives: the ally is red and the stranger is not.
    // Peace therefore has one name to change, and guild mode has to turn the stranger red.
    Actor* ally = enter(81, "lions", true);
    Actor* stranger = enter(82, "wolves", false);
    auto mode = [&](int32_t pk) {
        // Cleared on each call, so the returned size counts the recolourings of this one request.
        journal.clear();
        actor::ActorUpdatePlayerNameColor request;
        request.PKMode = pk;
        deliver(request);
        return only(journal, "ui.updateNameColor").size();
    };
    // Peace: the red names go, and only theirs are recoloured.
    EXPECT_EQ(mode(3), 1u);
    EXPECT_FALSE(ally->actorVo->red_name);
    EXPECT_FALSE(stranger->actorVo->red_name);
    // Guild mode: everyone outside the player's guild is red, every name is recoloured.
    EXPECT_EQ(mode(5), 2u);
    EXPECT_FALSE(ally->actorVo->red_name);
    EXPECT_TRUE(stranger->actorVo->red_name);
    // Any other mode leaves the names alone.
    EXPECT_EQ(mode(1), 0u);
    // Still red from the guild mode request before it, so the order of the three mode calls
    // matters.
    EXPECT_TRUE(stranger->actorVo->red_name);
    data::GlobalData::Instance().playerVo.factionName.clear();
}

}  // namespace
