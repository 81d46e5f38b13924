/*
 * Covers the action record ActorBhv from its byte form to its effect on actors. The first group
 * packs and unpacks records, checks exact bytes and sizes, and feeds in damaged input. The second
 * passes records to ActorInterpreter, which finds the actor by the record's instId and runs the
 * command for its actionType, and then reads the controller, skill and script recorders. The skill
 * record built by skillBhv serves both groups, so a change to its values shifts expectations in
 * several tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AoiTestSupport.h"
#include "actor/ActorBhv.h"
#include "control/PathFindingHelper.h"
#include "data/tpl/CTplSkill.h"

namespace {

using actor::ActorBhv;
using actortest::only;
using aoitest::Journal;

// A skill record with every field that travels set to a value other than its default. The two
// inputs differ by index: targets "200" and "201" at x 10 and 11. skillObjId and cd are set as
// well, so that their absence after unpacking can be seen.
ActorBhv skillBhv() {
    ActorBhv bhv;
    bhv.actionType = ActorBhv::TYPE_SKILL;
    bhv.time = 12.5f;
    bhv.instId = "1001";
    bhv.position = {1, 2, 3};
    bhv.dir = {0, 0, 1};
    bhv.ctrlDir = {-1, 0, 0};
    bhv.skillID = 30101;
    for (int i = 0; i < 2; ++i) {
        combat::SkillInputData& input = bhv.skillInputData.emplace_back();
        input.skillPos = {10.0f + i, 0.5f, -4.0f};
        input.targetId = "20" + std::to_string(i);
        input.skillObjId = 7;
        input.cd = 1500;
    }
    return bhv;
}

TEST(ActorBhvForm, ASkillWithTwoInputsComesBackWithoutObjectIdsAndCoolDowns) {
    const ActorBhv sent = skillBhv();
    ActorBhv got;
    ASSERT_TRUE(got.unPack(sent.pack()));
    EXPECT_EQ(got.actionType, ActorBhv::TYPE_SKILL);
    // Exact comparison is fine here: 12.5 has an exact binary form and the bytes are carried over
    // without arithmetic.
    EXPECT_EQ(got.time, 12.5f);
    EXPECT_EQ(got.instId, "1001");
    EXPECT_EQ(got.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(got.dir, glm::vec3(0, 0, 1));
    EXPECT_EQ(got.ctrlDir, glm::vec3(-1, 0, 0));
    EXPECT_EQ(got.skillID, 30101);
    ASSERT_EQ(got.skillInputData.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got.skillInputData[i].skillPos, sent.skillInputData[i].skillPos);
        EXPECT_EQ(got.skillInputData[i].targetId, sent.skillInputData[i].targetId);
        // These two fields are not part of the byte form, so the receiver sees their defaults
        // instead of 7 and 1500.
        EXPECT_EQ(got.skillInputData[i].skillObjId, 0);
        EXPECT_EQ(got.skillInputData[i].cd, 0);
    }
}

TEST(ActorBhvForm, TheBytesOfEachTypeAreLittleEndianWithSevenBitLengths) {
    ActorBhv move;
    move.actionType = ActorBhv::TYPE_MOVE;
    // Lengths are stored in groups of seven bits, low group first, with the high bit marking that
    // another follows. 130 is 1 * 128 + 2, which gives 0x82 (2 with the high bit) and then 0x01.
    move.instId = std::string(130, 'k');  // a two-byte length
    move.pathData = {{1, 0, 2}};
    const std::vector<uint8_t> bytes = move.pack();
    // type 1, time 0, length 130 = 0x82 0x01, the key, three vectors, count 1, one point.
    ASSERT_EQ(bytes.size(), 4u + 4 + 2 + 130 + 36 + 4 + 12);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10)),
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0x82, 0x01}));
    // Offset of the point count, 176 bytes in: type, time, two length bytes, the key and three
    // vectors of 12 bytes. The eight bytes from there are the count 1 and the float 1.0
    // (0x3f800000), both low byte first.
    const std::size_t count = 4 + 4 + 2 + 130 + 36;
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + count, bytes.begin() + count + 8)),
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0x80, 0x3f}));

    struct Case {
        ActorBhv bhv;
        std::size_t tail;  // bytes after the fixed part
    };
    ActorBhv action;
    action.actionType = ActorBhv::TYPE_ACTION;
    action.actionState = 9;
    ActorBhv revive;
    revive.actionType = ActorBhv::TYPE_REVIVE;
    // Does not fit in 32 bits, so a field packed too narrow would come back changed.
    revive.intData = -5'000'000'000LL;
    ActorBhv die;
    die.actionType = ActorBhv::TYPE_DIE;
    die.pathData = {{1, 1, 1}};  // not part of a death
    ActorBhv other;
    other.actionType = 7;
    for (const Case& c : {Case{action, 4}, Case{revive, 8}, Case{die, 0}, Case{other, 0}}) {
        SCOPED_TRACE(c.bhv.actionType);
        const std::vector<uint8_t> packed = c.bhv.pack();
        // The key is empty here, so its length takes a single byte and the fixed part is 45 bytes.
        // A revival then packs to 53 and an action to 49.
        EXPECT_EQ(packed.size(), 4u + 4 + 1 + 36 + c.tail);
        ActorBhv back;
        ASSERT_TRUE(back.unPack(packed));
        // A field that belongs to another type must come back as its default, not as leftover
        // data.
        EXPECT_EQ(back.actionState, c.bhv.actionType == ActorBhv::TYPE_ACTION ? 9 : 0);
        EXPECT_EQ(back.intData, c.bhv.actionType == ActorBhv::TYPE_REVIVE ? c.bhv.intData : 0);
        EXPECT_TRUE(back.pathData.empty());
    }
}

TEST(ActorBhvForm, ShortOrLyingBytesAreRefusedAndLeaveTheRecordAlone) {
    const std::vector<uint8_t> good = skillBhv().pack();
    ActorBhv kept;
    kept.instId = "kept";
    // Tries every proper prefix of a valid record, so the cut falls inside each field in turn. The
    // key must survive even when the cut comes after the new key was readable, so a failed unPack
    // may not leave a half-filled record.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(kept.unPack(std::span<const uint8_t>(good.data(), n)));
        EXPECT_EQ(kept.instId, "kept");
    }
    // Builds a record that ends right after its list count, with the count replaced. With an empty
    // key the count sits at byte 45 for a move; for a skill it sits at 49, because the skill id
    // comes first.
    auto withCount = [](int32_t type, int32_t count) {
        ActorBhv bhv;
        bhv.actionType = type;
        std::vector<uint8_t> bytes = bhv.pack();
        const std::size_t at = 4 + 4 + 1 + 36 + (type == ActorBhv::TYPE_SKILL ? 4 : 0);
        bytes.resize(at + 4);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(count >> (8 * i));
        return bytes;
    };
    for (int32_t type : {ActorBhv::TYPE_MOVE, ActorBhv::TYPE_SKILL}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(kept.unPack(withCount(type, -1)));
        // No list elements follow the count, so even 1 is too many. The largest 32-bit value must
        // be refused in the same way rather than trusted as a size to read or reserve.
        EXPECT_FALSE(kept.unPack(withCount(type, 0x7fffffff)));
        EXPECT_FALSE(kept.unPack(withCount(type, 1)));
        // Zero matches the bytes that are there and is accepted, so from here on kept holds the
        // unpacked record and no longer its old key.
        EXPECT_TRUE(kept.unPack(withCount(type, 0)));
    }
    // A key length of more than five groups.
    std::vector<uint8_t> longKey = {3, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01};
    // The added zero bytes keep the input from ending right behind the length, so the refusal does
    // not rest on a short buffer.
    longKey.resize(200);
    EXPECT_FALSE(kept.unPack(longKey));
}

TEST(ActorBhvForm, TheDebugLineOfEachKind) {
    ActorBhv bhv;
    EXPECT_EQ(bhv.getInfo(), "NONE");
    bhv.actionType = ActorBhv::TYPE_DIE;
    bhv.time = 2.5f;
    EXPECT_EQ(bhv.getInfo(), " type:Die  time:2.5");
    bhv = skillBhv();
    EXPECT_EQ(bhv.getInfo(), " type:Skill  time:12.5 skillId:30101 actorPos:(1.0, 2.0, 3.0)");
    bhv.actionType = ActorBhv::TYPE_MOVE;
    // A move without points has no line of its own and falls back to the same text as an empty
    // record.
    EXPECT_EQ(bhv.getInfo(), "NONE");
    bhv.pathData = {{1, 0, 2}, {3, 0, 4}};
    EXPECT_EQ(bhv.getInfo(), " type:Move  time:12.5 Path: (1.0, 0.0, 2.0)(3.0, 0.0, 4.0)");
}

TEST(ActorBhvCommands, OneCommandPerKnownTypeAndNoneForTheOthers) {
    using F = actor::ActorBhvCommandFactory;
    // Types outside 1 to 6 give a null command, so a caller has to check the result before using
    // it.
    EXPECT_EQ(F::GetActorBhvCommand(0), nullptr);
    EXPECT_EQ(F::GetActorBhvCommand(7), nullptr);
    EXPECT_EQ(F::GetActorBhvCommand(1), &F::Move);
    EXPECT_EQ(F::GetActorBhvCommand(2), &F::DoAction);
    EXPECT_EQ(F::GetActorBhvCommand(3), &F::Skill);
    EXPECT_EQ(F::GetActorBhvCommand(4), &F::Die);
    EXPECT_EQ(F::GetActorBhvCommand(5), &F::Revive);
    EXPECT_EQ(F::GetActorBhvCommand(6), &F::Stop);
}

class ActorBhvCommandTest : public aoitest::AoiTest {};

TEST_F(ActorBhvCommandTest, TheHerosOwnMoveOnlyMeasuresTheLag) {
    actor::Actor* hero = makeHero(5);
    hero->transform().setPosition({1, 0, 1});
    // The lag is the time between the hero's own send and the server's echo of it. The send must
    // come before the 0.2 seconds pass, or there is nothing to measure from.
    core().sendMoveStop({}, {1, 0, 1}, {0, 0, 1}, 0);
    elapse(0.2);
    journal.clear();
    ActorBhv move;
    move.actionType = ActorBhv::TYPE_MOVE;
    move.instId = "5";
    move.pathData = {{9, 0, 9}};
    actor::ActorInterpreter::addBhv(move, false);
    // The hero has already moved locally, so its echoed path to (9, 0, 9) must not reach the
    // controller or shift it.
    EXPECT_TRUE(only(journal, "ctrl.").empty());
    EXPECT_EQ(hero->transform().position(), glm::vec3(1, 0, 1));
    EXPECT_NEAR(core().serverLag(), 0.2, 1e-4);
    EXPECT_NEAR(core().serverLagFix(), 0.05, 1e-6);
}

TEST_F(ActorBhvCommandTest, StopsOfOtherPlayersFollowTheMoveVectorTheRestThePath) {
    actor::Actor* player = remote(actor::ActorVo::TYPE_PLAYER, 71);
    actor::Actor* monster = remote(actor::ActorVo::TYPE_MONSTER, 72);
    ASSERT_TRUE(player && monster);
    journal.clear();
    // Both stops carry the same path and code, so the difference in the journal comes from the
    // actor's type. The player gets a zero move vector with code 255, the monster the path. The
    // entries follow the order of this loop.
    for (const char* key : {"71", "72"}) {
        ActorBhv stop;
        stop.actionType = ActorBhv::TYPE_STOP;
        stop.instId = key;
        stop.pathData = {{2, 0, 3}};
        stop.code = 255;
        actor::ActorInterpreter::addBhv(stop, false);
    }
    EXPECT_EQ(only(journal, "ctrl.setRemote"),
              (Journal{"ctrl.setRemoteMoveVector((0,0,0),255)", "ctrl.setRemotePath((2,0,3))"}));
}

TEST_F(ActorBhvCommandTest, ASkillTheActorHasPlaysWithItsTargetsResolved) {
    // Gives the skill a table row, without which the actor could not obtain it.
    auto& row = skillRows.add(30101);
    row.slot_num = 1;
    actor::Actor* caster = remote(actor::ActorVo::TYPE_MONSTER, 81);
    remote(actor::ActorVo::TYPE_PLAYER, 200);
    journal.clear();
    actor::ActorInterpreter::addBhv(skillBhv(), false);  // for "1001": not built, parked
    EXPECT_TRUE(only(journal, "skills.").empty());
    ActorBhv bhv = skillBhv();
    bhv.instId = "81";
    actor::ActorInterpreter::addBhv(bhv, false);
    EXPECT_EQ(only(journal, "ctrl.stopMove"), Journal{"ctrl.stopMove(3)"});
    EXPECT_EQ(only(journal, "ctrl.smoothMove"), Journal{"ctrl.smoothMove(1,2,3)"});
    // Target 200 was built above and is marked with +, while 201 has no actor and is marked with
    // -. The input still goes to the skill with its position, so a missing target does not cancel
    // the cast.
    EXPECT_EQ(only(journal, "skills."),
              Journal{"skills.useSkill(30101,200+(10,0.5,-4),201-(11,0.5,-4))"});
    (void)caster;
}

TEST_F(ActorBhvCommandTest, ASkillTheActorLacksPlaysNothingButTheHeroStillMeasures) {
    actor::Actor* hero = makeHero(6);
    (void)hero;
    ActorBhv bhv = skillBhv();
    bhv.instId = "6";
    bhv.skillID = 999;  // no such row: the actor cannot get it
    elapse(0.25);
    actor::ActorInterpreter::addBhv(bhv, false);
    EXPECT_TRUE(only(journal, "skills.").empty());
    // The lag is measured although the skill cannot be played, so that step must not depend on
    // finding the skill.
    EXPECT_GT(core().serverLag(), 0);
}

TEST_F(ActorBhvCommandTest, AMonsterDyingOutsideInstancesAndPvpOnlyTellsItsDeath) {
    actor::Actor* monster = remote(actor::ActorVo::TYPE_MONSTER, 91);
    monster->actorVo->tplMonster = data::CTplMonster::GetTpl(20001);
    scripts->calls.clear();
    actor::ActorInterpreter::receiveDead(91);
    EXPECT_TRUE(monster->isDead);
    // Compares the whole list, so any further script call, such as the PvP one, would fail here.
    EXPECT_EQ(scripts->calls, Journal{"EntityDeathEvent:91:2:20001"});
}

TEST_F(ActorBhvCommandTest, APlayerDyingInPvpTellsKillerAndVictim) {
    // Works on a copy, because the scene data is held by a shared pointer and changing it in place
    // would reach its other holders.
    auto pvp = std::make_shared<data::TplSceneData>(*gameScene->sceneData);
    pvp->speciallogic_type = 4;
    gameScene->sceneData = pvp;
    actor::Actor* victim = remote(actor::ActorVo::TYPE_PLAYER, 93);
    victim->actorVo->name = "bob";
    victim->actorVo->clan = 2;
    scripts->calls.clear();
    actor::ActorInterpreter::receiveDead(93);
    EXPECT_TRUE(victim->isDead);
    // receiveDead is given just the victim, so the killer's name is empty in the PvP call, ahead
    // of the victim's name bob and clan 2. The order of the three calls is part of the
    // expectation.
    EXPECT_EQ(scripts->calls,
              (Journal{"leaveScene:93", "EntityDeathEvent:93:8", "PVP_Actor_Die::0:0:bob:2:8:0"}));
}

TEST_F(ActorBhvCommandTest, ARevivalNeedsTheCorpseAndPutsItOnTheGround) {
    actor::Actor* monster = remote(actor::ActorVo::TYPE_MONSTER, 95);
    actor::ActorInterpreter::receiveRevive2(95, {4, 0, 4}, 70);  // not dead: dropped
    // Unlike a skill for an absent actor, a revival is not kept for later. A parked one could
    // revive the actor at a moment when it no longer applies.
    EXPECT_EQ(core().parkedBhv("95"), nullptr);
    actor::ActorInterpreter::receiveRevive2(96, {4, 0, 4}, 70);  // nobody: dropped, not parked
    EXPECT_EQ(core().parkedBhv("96"), nullptr);
    // The same call as the first one now succeeds; the actor's death is the one thing that
    // changed.
    monster->setDead(false, 0, false);
    ASSERT_TRUE(monster->isDead);
    actor::ActorInterpreter::receiveRevive2(95, {4, 0, 4}, 70);
    EXPECT_FALSE(monster->isDead);
    EXPECT_EQ(monster->actorVo->hp, 70);
    EXPECT_EQ(monster->transform().position(),
              control::PathFindingHelper::getRealPos({4, 0, 4}, {0, -1, 0}));
}

}  // namespace
