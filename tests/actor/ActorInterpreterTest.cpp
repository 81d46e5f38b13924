/*
 * Drives the interpreter through its static calls, through delivered messages and over a
 * connection, then checks what it parks, queues, builds or sends. Most tests hand in a record or a
 * behaviour, advance time with step, and read the outcome from the live actors, the core's
 * counters or the journal. A record waits until a step runs with the scene loaded; a behaviour for
 * an actor that is not built yet waits beside it under the same instance id. The wire tests reuse
 * the fixture but first connect the client to a local server object, so outgoing bodies can be
 * compared byte for byte.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string_view>
#include <thread>

#include "AoiTestSupport.h"
#include "control/PathFindingHelper.h"
#include "data/tpl/CTplSkill.h"
#include "foundation/PropertyAccessor.h"
#include "net/Client.h"
#include "net/G2C_Scene_State_Change.h"
#include "net/GameServerNetController.h"
#include "net/MemoryStreamEx.h"
#include "net/ZXStreamWriter.h"
#include "peer/GameServer.h"

namespace {

using actor::ActorBhv;
using actor::ActorInterpreter;
using actor::ActorVo;
using actortest::only;
using aoitest::Journal;
using namespace std::chrono_literals;

// Supplies the two inputs that most tests start from: a record that still has to be built and a
// one-point move.
class ActorInterpreterTest : public aoitest::AoiTest {
protected:
    // Makes a record without building an actor. The decimal text of id becomes instId, the key
    // under which behaviours and lookups find it later, so behaviours must use the same text. The
    // id is also narrowed to 32 bits, so test ids have to fit that range. Monsters get template
    // 20001; for other kinds tplMonster stays as record left it.
    std::shared_ptr<ActorVo> waiting(int32_t type, int64_t id, glm::vec3 at = {1, 0, 1}) {
        auto vo = record(type, id, static_cast<int32_t>(id));
        vo->instId = std::to_string(id);
        vo->cachePos = at;
        if (type == ActorVo::TYPE_MONSTER) vo->tplMonster = data::CTplMonster::GetTpl(20001);
        return vo;
    }
    // The key has to equal the instId of the target, because the behaviour is matched by that
    // text. With a single point in the path, the journal entry of a played move names exactly the
    // point passed here.
    ActorBhv move(const std::string& key, glm::vec3 to) {
        ActorBhv bhv;
        bhv.actionType = ActorBhv::TYPE_MOVE;
        bhv.instId = key;
        bhv.pathData = {to};
        return bhv;
    }
};

// The unloaded scene holds back the build of 301, which leaves both moves without an actor to play
// on. There is one parking slot per instance id, so (6,0,6) replaces (5,0,5). Once the flag is
// true, a single step both builds the actor and plays the move, and the emptied slot shows that it
// will not play again.
TEST_F(ActorInterpreterTest, ABehaviourForAnUnbuiltActorIsParkedAndPlaysRightAfterTheBuild) {
    scene::SceneDataManager::statics().sceneLoaded = false;
    ActorInterpreter::cacheRemoteActor(waiting(ActorVo::TYPE_MONSTER, 301));
    ActorInterpreter::addBhv(move("301", {5, 0, 5}), false);
    ActorInterpreter::addBhv(move("301", {6, 0, 6}), false);  // the later one wins
    step(0.1);
    EXPECT_EQ(live(301), nullptr);
    ASSERT_NE(core().parkedBhv("301"), nullptr);
    EXPECT_EQ(core().parkedBhv("301")->pathData[0], glm::vec3(6, 0, 6));
    // Cleared before the building step, so that the journal holds only what the build and the
    // parked move cause.
    journal.clear();
    scene::SceneDataManager::statics().sceneLoaded = true;
    step(0.1);
    ASSERT_NE(live(301), nullptr);
    EXPECT_EQ(only(journal, "ctrl.setRemotePath"), Journal{"ctrl.setRemotePath((6,0,6))"});
    EXPECT_EQ(core().parkedBhv("301"), nullptr);
}

// Playing the move of 340 calls addBhv again while the queue is being played. The order (1,0,0),
// (4,0,0), (2,0,0) shows that an addition made meanwhile waits for the two queued entries, yet
// does not slip to the next step.
TEST_F(ActorInterpreterTest, BehavioursAddedWhileTheQueuePlaysPlayInTheSameStepAfterIt) {
    for (int64_t id : {340, 341})
        ActorInterpreter::cacheRemoteActor(waiting(ActorVo::TYPE_MONSTER, id));
    step(0.1);
    ASSERT_NE(live(340), nullptr);
    ASSERT_NE(live(341), nullptr);
    // The path to (1,0,0) brings a move of 341 and one of 342, which is not built.
    aoitest::onRemotePath = [&](const std::vector<glm::vec3>& path) {
        // Without this guard the move to (2,0,0) would run the hook again and add itself once
        // more, with no end.
        if (path.size() != 1 || path[0] != glm::vec3(1, 0, 0)) return;
        ActorInterpreter::addBhv(move("341", {2, 0, 0}), false);
        ActorInterpreter::addBhv(move("342", {3, 0, 0}), false);
    };
    // Twice: the second round runs on the storage the first one left.
    for (int round = 0; round < 2; ++round) {
        journal.clear();
        ActorInterpreter::addBhv(move("340", {1, 0, 0}), true);
        ActorInterpreter::addBhv(move("341", {4, 0, 0}), true);
        // Both actors are live, yet the moves added with true stay in the queue until step plays
        // them.
        EXPECT_EQ(core().queuedBhvCount(), 2u);
        step(0.1);
        EXPECT_EQ(only(journal, "ctrl.setRemotePath"),
                  (Journal{"ctrl.setRemotePath((1,0,0))", "ctrl.setRemotePath((4,0,0))",
                           "ctrl.setRemotePath((2,0,0))"}))
            << "round " << round;
        EXPECT_EQ(core().queuedBhvCount(), 0u);
        // 342 has no actor, so its move lies in the parking slot and not in the queue. That is why
        // the queue count can be 0 while this behaviour still waits.
        ASSERT_NE(core().parkedBhv("342"), nullptr);
        EXPECT_EQ(core().parkedBhv("342")->pathData, (std::vector<glm::vec3>{{3, 0, 0}}));
    }
}

// Three records arrive under two ids. The second one for 302 replaces the waiting one instead of
// standing beside it, so the count is 2, the lookups return (3,0,3), and the built actor stands at
// x = 3 and not at 1.
TEST_F(ActorInterpreterTest, TheLaterOfTwoRecordsOfAnActorIsBuiltOnce) {
    ActorInterpreter::cacheRemoteActor(waiting(ActorVo::TYPE_MONSTER, 302, {1, 0, 1}));
    ActorInterpreter::cacheRemoteActor(waiting(ActorVo::TYPE_MONSTER, 303, {2, 0, 2}));
    ActorInterpreter::cacheRemoteActor(waiting(ActorVo::TYPE_MONSTER, 302, {3, 0, 3}));
    EXPECT_EQ(core().waitingCount(), 2u);
    EXPECT_EQ(ActorInterpreter::findActorInCache("302")->cachePos, glm::vec3(3, 0, 3));
    EXPECT_EQ(ActorInterpreter::findActorInCache2("302")->cachePos, glm::vec3(3, 0, 3));
    // This lookup takes the number, while the two finders take its text form.
    EXPECT_EQ(ActorInterpreter::getCacheActorVo(303)->instId, "303");
    step(0.1);
    EXPECT_EQ(core().waitingCount(), 0u);
    EXPECT_EQ(ActorInterpreter::findActorInCache2("302"), nullptr);
    EXPECT_EQ(ActorInterpreter::findActorInCache2("303"), nullptr);
    EXPECT_EQ(live(302)->transform().position().x, 3);
    // Two ids for three records: the replaced record left no second actor behind.
    EXPECT_EQ(aoi().idsOf(ActorVo::TYPE_MONSTER)->size(), 2u);
}

// The ids 400 + type differ, so the three records do not replace one another. Dropping means that
// a record leaves the waiting list as well; an empty actor list alone would not show that.
TEST_F(ActorInterpreterTest, KindsWithoutABuilderAreDropped) {
    for (int32_t type : {ActorVo::TYPE_HERO, ActorVo::TYPE_COMPANION, 128})
        ActorInterpreter::cacheRemoteActor(waiting(type, 400 + type));
    step(0.1);
    EXPECT_EQ(core().waitingCount(), 0u);
    EXPECT_TRUE(aoi().getActors().empty());
}

// The last argument of receiveMove is either a code or an angle in degrees. 254 is kept as the
// code, with a zero direction; 90 becomes the direction (sin 90, 0, cos 90) = (1, 0, 0), with the
// code at 0. Actor 311 is never built, so each result can be read from its parking slot, where the
// second call overwrites the first.
TEST_F(ActorInterpreterTest, ServerMovesFaceByAngleOrKeepTheirCode) {
    remote(ActorVo::TYPE_MONSTER, 310);
    ActorInterpreter::receiveMove(311, {1, 0, 2}, 254);
    ASSERT_NE(core().parkedBhv("311"), nullptr);
    EXPECT_EQ(core().parkedBhv("311")->dir, glm::vec3(0));
    EXPECT_EQ(core().parkedBhv("311")->code, 254);
    ActorInterpreter::receiveMove(311, {1, 0, 2}, 90);
    // The tolerance is needed because the cosine of 90 degrees does not come out as exactly 0 in
    // floating point.
    EXPECT_NEAR(core().parkedBhv("311")->dir.x, 1, 1e-5);
    EXPECT_NEAR(core().parkedBhv("311")->dir.z, 0, 1e-5);
    EXPECT_EQ(core().parkedBhv("311")->code, 0);
}

// Neither 320 nor 321 is built, so the translated behaviours can be read from their parking slots.
// Skill ids arrive as text and become numbers, the numeric target becomes text, and the flat posX
// and posY land on x and z, which gives (1, 0, 2).
TEST_F(ActorInterpreterTest, SkillEchoesAndChainsBecomeSkillBehaviours) {
    net::QVSkillInfo info;
    info.skillid = "30101";
    info.skillid2 = "4";
    info.targetId = 77;
    info.posX = 1;
    info.posY = 2;
    info.skillposX = 3;
    info.skillposY = 4;
    ActorInterpreter::receiveSkill(320, info, 1500);
    const ActorBhv* skill = core().parkedBhv("320");
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->actionType, ActorBhv::TYPE_SKILL);
    EXPECT_EQ(skill->skillID, 30101);
    EXPECT_EQ(skill->position, glm::vec3(1, 0, 2));
    ASSERT_EQ(skill->skillInputData.size(), 1u);
    EXPECT_EQ(skill->skillInputData[0].targetId, "77");
    EXPECT_EQ(skill->skillInputData[0].skillObjId, 4);
    EXPECT_EQ(skill->skillInputData[0].cd, 1500);
    // The aim point is set by a downward query from (3, 0, 4), so the expected value comes from
    // the same helper and assumes no fixed ground height.
    EXPECT_EQ(skill->skillInputData[0].skillPos,
              control::PathFindingHelper::getRealPos({3, 0, 4}, {0, -1, 0}));

    // A chain without targets yields no behaviour at all, rather than one with an empty input
    // list.
    ActorInterpreter::receiveChainLightingSkill(321, 5, 0, 0, {}, 0);
    EXPECT_EQ(core().parkedBhv("321"), nullptr);
    // One shared pair of ids serves the whole chain, so the last entry must still end up with
    // skillObjId 9.
    auto ids = std::make_shared<net::ChainLightingSkillInfo::SkillIds>();
    ids->skillid = "5";
    ids->skillid2 = "9";
    std::vector<net::ChainLightingSkillInfo> chain(3);
    // The targets are 500, 501 and 502; finding "502" at index 2 shows that the last hit stays
    // last.
    for (int i = 0; i < 3; ++i) {
        chain[i].skillIds = ids;
        chain[i].targetId = 500 + i;
    }
    ActorInterpreter::receiveChainLightingSkill(321, 5, 7, 8, chain, 200);
    const ActorBhv* chained = core().parkedBhv("321");
    ASSERT_NE(chained, nullptr);
    EXPECT_EQ(chained->position, glm::vec3(7, 0, 8));
    ASSERT_EQ(chained->skillInputData.size(), 3u);
    EXPECT_EQ(chained->skillInputData[2].targetId, "502");
    EXPECT_EQ(chained->skillInputData[2].skillObjId, 9);
}

// Keeping the scene unloaded leaves record 330 waiting, so the change has to find it by id among
// the cached records.
TEST_F(ActorInterpreterTest, AStateChangeReachesALiveActorOrAWaitingRecord) {
    actor::ActorInterpreter::setMode(1);
    scene::SceneDataManager::statics().sceneLoaded = false;
    ActorInterpreter::cacheRemoteActor(waiting(ActorVo::TYPE_MONSTER, 330));
    net::MemoryStreamEx s;
    using W = net::Utils::ZXStreamWriter;
    // The fields must be written in the order in which the message unpacks them: a byte, the
    // 64-bit id, the number of states and then that many 16-bit states, here 2 followed by 501 and
    // 504.
    W::writeByte(s, 0);
    W::writeInt64(s, 330);
    W::writeInt16(s, 2);
    W::writeInt16(s, 501);
    W::writeInt16(s, 504);
    net::G2C_Scene_State_Change change;
    change.unpackFormBuffer(s.toArray());
    deliver(change);
    EXPECT_EQ(ActorInterpreter::findActorInCache2("330")->stateList,
              (net::SpriteDetailInfo::StateList{501, 504}));
}

// For the collectable, removeActor succeeds but marks it dead, and the object is still there to be
// asked. The monster takes the ordinary way and is gone at once. An id that nobody has gives
// false.
TEST_F(ActorInterpreterTest, ALeavingCollectableWithADeathEffectDiesInstead) {
    actor::Actor* plain = remote(ActorVo::TYPE_MONSTER, 340);
    actor::Actor* herb = remote(ActorVo::TYPE_COLLECT, 341);
    auto& row = monsterRows.add(30002);
    row.die_effect = "1,2048";
    herb->actorVo->tplMonster = data::CTplMonster::GetTpl(30002);
    // Record and actor now share one property dictionary, so the dead time set next is seen
    // through both.
    herb->actorVo->pd = herb->PropertyDictionary();
    foundation::PropertyAccessor::SetDeadtime(*herb->PropertyDictionary(), 10);
    (void)plain;
    EXPECT_TRUE(ActorInterpreter::removeActor("341"));
    EXPECT_TRUE(herb->isDead);
    EXPECT_TRUE(ActorInterpreter::removeActor("340"));
    EXPECT_EQ(live(340), nullptr);
    EXPECT_FALSE(ActorInterpreter::removeActor("342"));
}

// Role id 77 belongs to a hero and to a player. Removing it takes only the hero; the player stays
// because of its kind, and hero 352 because its id is 78.
TEST_F(ActorInterpreterTest, ARoleIdLeavesOnlyAsAHeroKindAndATeleportLandsOnTheGround) {
    // Key and obj_id are set apart from each other, so that two actors can share a role id under
    // different keys.
    auto enter = [&](int32_t type, int64_t key, int32_t objId) {
        actor::Actor* a = remote(type, key);
        a->actorVo->instId = std::to_string(key);
        a->actorVo->obj_id = objId;
        aoi().enterScene(a);
        return a;
    };
    enter(ActorVo::TYPE_HERO, 350, 77);
    enter(ActorVo::TYPE_PLAYER, 351, 77);
    enter(ActorVo::TYPE_HERO, 352, 78);
    ActorInterpreter::removeActorId(77);
    EXPECT_FALSE(aoi().containsActor(ActorVo::TYPE_HERO, "350"));
    EXPECT_TRUE(aoi().containsActor(ActorVo::TYPE_PLAYER, "351"));
    EXPECT_TRUE(aoi().containsActor(ActorVo::TYPE_HERO, "352"));

    // The height of 9 is only where the search for the ground starts; the actor ends up where the
    // helper lands from there.
    ActorInterpreter::teleportActor(351, {4, 9, 6});
    EXPECT_EQ(live(351)->transform().position(),
              control::PathFindingHelper::getRealPos({4, 9, 6}, {0, -1, 0}));
    ActorInterpreter::teleportActor(999, {4, 9, 6});  // nobody: nothing happens
}

// Trap and scene object are held back while the scene is not loaded, and the first step after
// loading hands each on exactly once. In the trap entry, the 2 matches the two points given.
TEST_F(ActorInterpreterTest, WaitingTrapsAndSceneObjectsGoToTheSceneOnceItHasLoaded) {
    scene::SceneDataManager::statics().sceneLoaded = false;
    ActorInterpreter::addSceneTrap({{{1, 0, 1}, {2, 0, 2}}, 15, 60});
    scene::SceneObjectData loot;
    loot.longId = 61;
    ActorInterpreter::addSceneObject(loot);
    step(0.1);
    EXPECT_TRUE(traps->calls.empty());
    EXPECT_TRUE(sceneObjects->calls.empty());
    scene::SceneDataManager::statics().sceneLoaded = true;
    step(0.1);
    EXPECT_EQ(traps->calls, Journal{"trap 60 15 2"});
    EXPECT_EQ(sceneObjects->calls, Journal{"add 61"});
    ActorInterpreter::clearCache();
    EXPECT_EQ(core().waitingTrapCount(), 0u);
}

// --- hits and the damage record ---

TEST_F(ActorInterpreterTest, AServerHitShowsItsReaction) {
    // The first id passed to applyDamage is the target and the second the attacker, while the
    // entries read attacker>target. The change of -40 is shown as damage 40.
    remote(ActorVo::TYPE_MONSTER, 350);
    remote(ActorVo::TYPE_PLAYER, 351);
    auto& skill = skillRows.add(30101);
    skill.config_id = 7;
    // Both calls with skill 30101 must show this reaction: effect 880 appears as fx, and for this
    // magic reaction a power of 2 comes out as back=4. Calls without a known skill show 0 for
    // both.
    combat::SkillHitReaction reaction;
    reaction.actionData.hitBackPower = 2;
    reaction.fromMagic = true;
    reaction.magicType = 2;
    reaction.hitFxResId = 880;
    hits->reaction = reaction;
    ActorInterpreter::applyDamage("350", "351", 600, -40, 0, 30101, 0, {1, 0, 1}, 1, false, true, 0,
                                  0);
    // A miss drops the synced value: 600 goes in and sync=-1 comes out, while the damage of 40 is
    // still reported.
    ActorInterpreter::applyDamage("350", "351", 600, -40, 0, 30101, 0, {1, 0, 1}, 1, true, false, 0,
                                  0);
    // A missing attacker is shown as none and the hit still counts. A missing target, in the next
    // call, leaves no entry, so five calls give four entries.
    ActorInterpreter::applyDamage("350", "gone", 600, -40, 0, 0, 0, {}, 1, false, false, 0, 0);
    ActorInterpreter::applyDamage("gone", "351", 600, -40, 0, 0, 0, {}, 1, false, false, 0, 0);
    ActorInterpreter::applyDamage("350", "351", 600, -40, 0, 999, 0, {}, 1, false, false, 0, 0);
    EXPECT_EQ(hits->hits,
              (Journal{"351>350 dmg=40 sync=600 miss=false crit=true type=0 noAct=false back=4 "
                       "fx=880",
                       "351>350 dmg=40 sync=-1 miss=true crit=false type=0 noAct=false back=4 "
                       "fx=880",
                       "none>350 dmg=40 sync=600 miss=false crit=false type=0 noAct=false back=0 "
                       "fx=0",
                       "351>350 dmg=40 sync=600 miss=false crit=false type=0 noAct=false back=0 "
                       "fx=0"}));
    // An unknown skill does not cancel the hit; it is shown without a reaction and noted in the
    // log.
    EXPECT_TRUE(logs.contains("applyDamage no tplSkill:999"));
}

TEST_F(ActorInterpreterTest, TheDamageRecordReportsEveryRoleTwiceASecondAtMost) {
    actor::Actor* fighter = remote(ActorVo::TYPE_PLAYER, 360);
    fighter->actorVo->role_id = 5;
    fighter->actorVo->name = "ann";
    actor::Actor* boss = remote(ActorVo::TYPE_MONSTER, 361);
    boss->actorVo->role_id = 12;
    actor::Actor* other = remote(ActorVo::TYPE_MONSTER, 362);
    other->actorVo->role_id = 13;
    // The list is read in groups of four: role 5, its damage so far of 100, then 7 and 0, which
    // the report repeats. The trailing 9 has no full group behind it and therefore gets no record.
    ActorInterpreter::startRecordDamage({5, 100, 7, 0, 9}, 12);
    scripts->calls.clear();
    // Only damage to the recorded target, role 12, counts: 100 + 30 = 130. The 50 dealt to role 13
    // is left out.
    ActorInterpreter::applyDamage("361", "360", -1, -30, 0, 0, 0, {}, 0, false, false, 0, 0);
    ActorInterpreter::applyDamage("362", "360", -1, -50, 0, 0, 0, {}, 0, false, false, 0, 0);
    EXPECT_EQ(core().damageOf(5)->dmg, 130);
    EXPECT_EQ(core().damageOf(9), nullptr);
    // 0.3 s lies within the half second between reports; the next step reaches 0.6 s and sends the
    // total.
    step(0.3);
    EXPECT_TRUE(scriptCalls("UpdatePlayerDamge").empty());
    step(0.3);
    EXPECT_EQ(scriptCalls("UpdatePlayerDamge"), Journal{"UpdatePlayerDamge:5,130,ann,7,0,,"});
    step(1.0);  // nothing changed since
    EXPECT_EQ(scriptCalls("UpdatePlayerDamge").size(), 1u);
    ActorInterpreter::endRecordDamage();
    EXPECT_FALSE(core().recordingDamage());
}

// --- the hero's requests on the wire ---

class ActorInterpreterWireTest : public ActorInterpreterTest {
protected:
    void SetUp() override {
        net::startNetwork();
        net::GameServerNetController::connectToGameServer(
            {std::string("127.0.0.1"), uint32_t{server.port()}});
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // The loop advances frames itself and gives up after 5 s of real time, so a connection
        // that never comes ends in a failed assertion and not in a hang.
        while (!net::Client::Instance().isConnected() &&
               std::chrono::steady_clock::now() < deadline) {
            step(0.02);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(net::Client::Instance().isConnected());
        // Both ends are asked, because a TCP client can count as connected before the server has
        // accepted.
        ASSERT_TRUE(server.waitConnected());
    }
    // The heartbeat ends first, so that no beat falls due on a closed client. GoogleTest also
    // calls this after a failed SetUp, when there may be no connection.
    void TearDown() override {
        net::GameServerNetController::endHeartBeat();
        net::Client::Instance().Close();
    }
    // Returns the body of the first message received with this id. If none arrives, the
    // expectation fails and the result is empty, so the caller goes on and its own comparison
    // fails too.
    std::vector<uint8_t> bodyOf(int16_t id) {
        EXPECT_TRUE(server.waitFor(id));
        for (const auto& m : server.received())
            if (m.id == id) return m.body;
        return {};
    }
    static std::vector<uint8_t> floats(std::initializer_list<float> values) {
        net::MemoryStreamEx s;
        for (float v : values) net::Utils::ZXStreamWriter::writeFloat(s, v);
        return s.toArray();
    }
    peer::GameServer server;
};

// The body starts with start x and z, target x and z, and the angle. The target's x of -1 is
// raised to 0 while the start keeps its -3, and direction (1, 0, 0) gives 90, the reverse of what
// receiveMove does.
TEST_F(ActorInterpreterWireTest, AMoveSendsItsStartTargetClampedAtZeroAndTheAngle) {
    gameScene->isLoaded = false;
    core().sendMoveVector2({1, 0, 1}, {2, 0, 2}, {1, 0, 0}, 0);  // not loaded: nothing
    gameScene->isLoaded = true;
    core().sendMoveVector2({-3, 0, 4}, {-1, 0, 5}, {1, 0, 0}, 0);
    const std::vector<uint8_t> body = bodyOf(303);
    // Five floats and 8 more bytes make 28; those last 8 are checked by length only.
    ASSERT_EQ(body.size(), 5u * 4 + 8);
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 20), floats({-3, 4, 0, 5, 90}));
    // bodyOf looks at one message, so the count is what shows that the call made before loading
    // sent nothing.
    std::size_t moves = 0;
    for (const auto& m : server.received()) moves += m.id == 303;
    EXPECT_EQ(moves, 1u);
}

// As with a move target, the z of -2 is sent as 0. The third float is the code 254 and not the
// angle of (0, 0, 1), which would be 0.
TEST_F(ActorInterpreterWireTest, AStopSendsItsPlaceAndTheCode) {
    core().sendMoveStop({}, {4, 0, -2}, {0, 0, 1}, 254);
    EXPECT_EQ(bodyOf(305), floats({4, 0, 254}));
}

// After the two text ids and the 64-bit -1 come four floats: the aim point's x and z, then the
// hero's own x and z. Heights are not sent.
TEST_F(ActorInterpreterWireTest, ASkillSendsDecimalIdsAndNoTargetAsMinusOne) {
    actor::Actor* hero = makeHero(8);
    hero->transform().setPosition({6, 0, 7});
    actortest::FakeSkill skill(1001, true);
    combat::SkillInputData input;
    input.skillObjId = 3;
    input.skillPos = {1.5f, 0, 2.5f};
    core().sendSkillBhv2(skill, hero, input);
    net::MemoryStreamEx expected;
    using W = net::Utils::ZXStreamWriter;
    W::writeStr(expected, "1001");
    W::writeStr(expected, "3");
    W::writeInt64(expected, -1);
    for (float f : {1.5f, 2.5f, 6.0f, 7.0f}) W::writeFloat(expected, f);
    EXPECT_EQ(bodyOf(401), expected.toArray());
}

TEST_F(ActorInterpreterWireTest, AnAreaMessageFromTheServerBuildsItsActors) {
    aoiwire::Body body;
    body.players = {aoitest::player(700, 1, 2)};
    const std::vector<uint8_t> bytes = aoiwire::encode(body);
    ASSERT_TRUE(server.send(372, bytes));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // The number of frames the message needs is not fixed, so the loop ends on the actor or on the
    // deadline, and the assertion after it tells the two apart.
    while (live(700) == nullptr && std::chrono::steady_clock::now() < deadline) {
        step(0.02);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_NE(live(700), nullptr);
    EXPECT_EQ(live(700)->actorVo->type, ActorVo::TYPE_PLAYER);
}

// Frames as a hostile server sent them, over the connection: a monster spawned at NaN, NaN
// (its template exists, so before the check it was built there), and, after a normal spawn
// of that id, a position correction to NaN, NaN. Neither reaches the world: no actor stands at
// a place that is not a finite number and the controller is never handed one; a finite
// correction through the same path still arrives.
TEST_F(ActorInterpreterWireTest, FramesWithPositionsThatAreNotFiniteNumbersLeaveTheWorldAlone) {
    // Turns pairs of hex digits into bytes; the bound i + 1 leaves out an unpaired last digit
    // instead of making a byte of it.
    auto hex = [](std::string_view text) {
        std::vector<uint8_t> out;
        for (std::size_t i = 0; i + 1 < text.size(); i += 2)
            out.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), 0, 16)));
        return out;
    };
    // The condition is evaluated once more after the loop, so success in the last frame counts
    // even if the deadline has passed.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            step(0.02);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    };
    // An empty world passes this check, so presence or absence of the actor has to be checked
    // separately through live.
    auto finiteEverywhere = [&] {
        for (actor::Actor* a : aoi().getActors()) {
            const glm::vec3 p = a->transform().position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
        }
        return true;
    };
    // A rejected frame leaves nothing in the world to wait for, so its log line is the signal that
    // it has been handled.
    engine::LogCapture capture;
    monsterRows.add(2001).res = 301;
    ASSERT_TRUE(server.sendRaw(hex(
        "005a000174000000010000000100000000000f42400004323030310005776f6c66307fc000007fc00000"
        "3f80000000000000000000000000006400000000000000640000000100000005000000000000000000000100"
        "000000000000")));
    ASSERT_TRUE(pumpUntil([&] { return capture.contains("not a finite number"); }));
    // Ten more frames give a build that was merely delayed the chance to show up.
    frames(10);
    EXPECT_EQ(live(1000000), nullptr);
    EXPECT_TRUE(finiteEverywhere());

    aoiwire::Body spawn;
    spawn.monsters = {aoitest::monster(1000000, 20001, 3, 4)};
    ASSERT_TRUE(server.send(372, aoiwire::encode(spawn)));
    ASSERT_TRUE(pumpUntil([&] { return live(1000000) != nullptr; }));
    // Cleared after the spawn, so that calls made while building the actor cannot be taken for
    // corrections.
    journal.clear();
    ASSERT_TRUE(server.sendRaw(hex("001400019c0500000000000f42407fc000007fc00000")));
    ASSERT_TRUE(pumpUntil([&] { return capture.contains("Handling message 412 failed"); }));
    ASSERT_TRUE(server.sendRaw(hex("001400019c0500000000000f424040a0000040c00000")));
    ASSERT_TRUE(pumpUntil([&] { return !only(journal, "ctrl.setSerPosition").empty(); }));
    frames(10);
    // Two corrections but one entry, which shows that only the finite one got as far as the
    // controller.
    EXPECT_EQ(only(journal, "ctrl.setSerPosition"), Journal{"ctrl.setSerPosition(5,6)"});
    ASSERT_NE(live(1000000), nullptr);
    EXPECT_TRUE(finiteEverywhere());
}

}  // namespace
