/*
 * Checks how network messages about the surroundings turn into actors, scene objects, moves, hits
 * and scene switches. A typical test builds a message body, hands it over with deliver, lets a
 * fixed number of frames pass and then looks at the live actors, the id lists, the journal of
 * controller and UI calls, or the script calls. The frame counts matter, because the lists of one
 * message are applied over several frames and actors are built a frame after their list. Tests
 * that read the journal after a setup phase clear it first, so that only the step under test is
 * seen.
 */
#include <gtest/gtest.h>

#include "AoiTestSupport.h"
#include "control/PathFindingHelper.h"
#include "engine/Preferences.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "net/G2C_Skill_Process.h"
#include "net/MemoryStreamEx.h"
#include "net/ZXStreamWriter.h"

namespace {

using actortest::only;
using aoitest::AoiTest;
using aoitest::Journal;
using aoitest::monster;
using aoitest::player;
using aoitest::props;
using foundation::PropertyDefine;
using Prop = aoiwire::Prop;

// The place an actor put at (x, z) is expected to stand. It asks the path helper with a downward
// direction, so the expectations hold no ground height of their own.
glm::vec3 groundUnder(float x, float z) {
    return control::PathFindingHelper::getRealPos({x, 0, z}, {0, -1, 0});
}

class AOIComponentTest : public AoiTest {};

// Players, a monster, loot, a collectable, an NPC, a pet, an agent, a move and a property
// change in one message, as the network hands it over.
aoiwire::Body worldBody() {
    aoiwire::Body body;
    body.players = {player(1001001, 10, 20, "ann"), player(1001002, 12, 22)};
    body.monsters = {monster(2001, 20001, 5, 6)};
    aoiwire::Loot loot;
    loot.id = 3001;
    loot.refId = "9";
    loot.name = "sword";
    loot.resId = "weapon_01";
    loot.quality = 4;
    loot.x = 3;
    loot.y = 4;
    loot.isMine = 1;
    loot.leftTime = 30;
    body.loot = {loot};
    body.plucks = {{4001, "30001", 7, 8, "herb"}};
    aoiwire::Other npc;
    npc.id = 5001;
    npc.type = 3;
    npc.fx = 1;
    npc.fy = 2;
    // Pet and agent start as copies of the NPC, so all three enter at (1, 2) and differ only in
    // id, type and, for the agent, flag and properties.
    aoiwire::Other pet = npc;
    pet.id = 5002;
    pet.type = 4;
    aoiwire::Other agent = npc;
    agent.id = 5003;
    agent.type = 5;
    agent.flag = 1;
    agent.props = props({{PropertyDefine::Name, std::string("agentA")},
                         {PropertyDefine::Professionid, std::uint8_t(3)},
                         {PropertyDefine::Gender, std::uint8_t(1)},
                         {PropertyDefine::Hp_crt, std::int64_t(100)},
                         {PropertyDefine::Hp, std::int64_t(100)}});
    body.others = {npc, pet, agent};
    // The target of this move is (11, 21) while the player enters at (10, 20), so the two points
    // can be told apart in the checks.
    body.moves = {{1001001, 8, 77, 0, 0, 11, 21, 254}};
    body.changes = {{2001, 2, 1, props({{PropertyDefine::Level, std::int32_t(6)}})}};
    return body;
}

TEST_F(AOIComponentTest, AMessageOfEveryListBecomesActorsFrameByFrame) {
    deliver(worldBody());
    // The player list applies at once, and tells the scripts once.
    EXPECT_EQ(scriptCalls("Notify_AOI_Player_Enter"), Journal{"Notify_AOI_Player_Enter"});
    // Both players of the list are queued for building, but no actor exists until the next frame.
    EXPECT_EQ(core().waitingCount(), 2u);
    EXPECT_EQ(live(1001001), nullptr);

    frames(1);  // players built; the monster list
    ASSERT_NE(live(1001001), nullptr);
    EXPECT_EQ(live(2001), nullptr);
    frames(1);  // monster built; the loot list
    ASSERT_NE(live(2001), nullptr);
    EXPECT_TRUE(sceneObjects->added.empty());
    frames(1);  // loot placed; the collectables
    ASSERT_EQ(sceneObjects->added.size(), 1u);
    frames(1);  // collectable built; the other sprites
    ASSERT_NE(live(4001), nullptr);
    EXPECT_EQ(live(5001), nullptr);
    frames(1);  // others built; moves and property changes
    for (int64_t id : {5001, 5002, 5003}) ASSERT_NE(live(id), nullptr) << id;

    struct Expect {
        int64_t id;
        int32_t kind;
        float x, z;
    };
    // The kind is the actor's own type, not the type number of the message: the others of type 3,
    // 4 and 5 become kinds 16, 32 and 8, so the agent is found among the players. Player 1001001
    // is still expected at its entry point (10, 20), since its move shows up as a path order in
    // the journal and not as a jump.
    for (const Expect& e : {Expect{1001001, 8, 10, 20}, Expect{1001002, 8, 12, 22},
                            Expect{2001, 2, 5, 6}, Expect{4001, 512, 7, 8}, Expect{5001, 16, 1, 2},
                            Expect{5002, 32, 1, 2}, Expect{5003, 8, 1, 2}}) {
        SCOPED_TRACE(e.id);
        actor::Actor* a = live(e.id);
        EXPECT_EQ(a->actorVo->instId, std::to_string(e.id));
        EXPECT_EQ(a->actorVo->type, e.kind);
        EXPECT_TRUE(aoi().containsActor(e.kind, std::to_string(e.id)));
        EXPECT_EQ(a->transform().position(), groundUnder(e.x, e.z));
    }
    // The monster entered under another level; the property change to level 6 in the same message
    // has rebuilt its name, and the UI was told of that name exactly once.
    EXPECT_EQ(live(2001)->actorVo->name, "【6】wolf");
    EXPECT_EQ(only(journal, "ui.setName(【6】"), Journal{"ui.setName(【6】wolf)"});
    EXPECT_TRUE(live(5003)->actorVo->isAgent);
    EXPECT_EQ(foundation::PropertyAccessor::GetAi(*live(5003)->actorVo->pd), "True");
    EXPECT_EQ(foundation::PropertyAccessor::GetAi(*live(1001001)->actorVo->pd), "False");
    // The move of facing code 254 follows the path, with no direction.
    EXPECT_EQ(only(journal, "ctrl.setRemotePath"), Journal{"ctrl.setRemotePath((11,0,21))"});

    const scene::SceneObjectData& loot = sceneObjects->added[0];
    EXPECT_EQ(loot.longId, 3001);
    EXPECT_EQ(loot.type, scene::SceneObjectData::TYPE_LOOT);
    EXPECT_EQ(loot.pos, glm::vec3(3, 0, 4));
    EXPECT_EQ(loot.modelName, "weapon_01");
    EXPECT_EQ(loot.parm, 4);
    EXPECT_TRUE(loot.isMine);
    // The message carries a remaining time of 30, the scene object an end time: the current time
    // stamp plus 30.
    EXPECT_EQ(loot.protect_time, foundation::TimeManager::Instance()->GetTimeStamp() + 30);

    // After five frames the actors are all there, yet the message still counts as pending, because
    // its last step has not been passed. It is dropped within the next two frames.
    EXPECT_EQ(aoi().pendingMessages(), 1u);
    frames(2);  // the property frame and one more
    EXPECT_EQ(aoi().pendingMessages(), 0u);
    EXPECT_EQ(scriptCalls("Notify_AOI_Player_Enter").size(), 1u);
}

// A player's record takes its texts and the numbers written as texts from its entry, short
// and long texts alike; a player without them gets empty texts and zeros.
TEST_F(AOIComponentTest, AnEnteringPlayersRecordTakesTheTextsOfItsEntry) {
    // Each long text gets its own ending below, so a text that lands in the wrong field fails the
    // comparison.
    const std::string longName = "a name far too long to be kept inside a cell";
    aoiwire::Player full = player(1002001, 3, 4, "full");
    full.weapon = "501";
    full.armor = "301";
    full.wing = "7";
    full.unionName = longName + " of a union";
    full.flag = 1;
    full.props = props({{PropertyDefine::Spouse, std::string("kim")},
                        {PropertyDefine::Servername, longName + " of a server"},
                        {PropertyDefine::Crossserverteamname, std::string("team")},
                        {PropertyDefine::Awaketitlerefid, std::string("88")},
                        {PropertyDefine::Headfacaderefid, longName + " of a frame"},
                        {PropertyDefine::Footprintmodelid, std::string("12")},
                        {PropertyDefine::Title, std::string("3|4")},
                        {PropertyDefine::Godeviltitle, std::string("5|6")}});
    aoiwire::Body body;
    // The bare player follows the full one in the same list, so any value carried over from the
    // entry before it would show up in the second half of the checks.
    body.players = {full, player(1002002, 5, 6, "bare")};
    deliver(body);
    frames(4);

    actor::Actor* a = live(1002001);
    ASSERT_NE(a, nullptr);
    const actor::ActorVo& vo = *a->actorVo;
    EXPECT_EQ(vo.equip, 501);
    EXPECT_EQ(vo.cloth, 301);
    EXPECT_EQ(vo.wingResID, 7);
    EXPECT_EQ(vo.factionName, longName + " of a union");
    EXPECT_EQ(vo.spouseName, "kim");
    EXPECT_EQ(vo.serverName, longName + " of a server");
    EXPECT_EQ(vo.crossServerTeamName, "team");
    EXPECT_EQ(vo.awakeTitleRefId, "88");
    EXPECT_EQ(vo.FrameFacadeRefId, longName + " of a frame");
    EXPECT_EQ(vo.FootEffectId, 12);
    // The title text "3|4" is split at the bar into the numbers 3 and 4, while the other text with
    // a bar, "5|6", is kept as it came.
    EXPECT_EQ(vo.titleList, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(vo.GodEvilTitleStr, "5|6");

    actor::Actor* b = live(1002002);
    ASSERT_NE(b, nullptr);
    const actor::ActorVo& bare = *b->actorVo;
    EXPECT_EQ(bare.equip, 0);
    EXPECT_EQ(bare.cloth, 0);
    EXPECT_EQ(bare.wingResID, 0);
    EXPECT_EQ(bare.factionName, "");
    EXPECT_EQ(bare.spouseName, "");
    EXPECT_EQ(bare.serverName, "");
    EXPECT_EQ(bare.awakeTitleRefId, "");
    EXPECT_EQ(bare.FrameFacadeRefId, "");
    EXPECT_EQ(bare.FootEffectId, 0);
    EXPECT_TRUE(bare.titleList.empty());
    EXPECT_EQ(bare.GodEvilTitleStr, "");
}

// A monster is named by its level, from its row unless the row has none (-1), and the name
// of its entry.
TEST_F(AOIComponentTest, AnEnteringMonstersNameShowsItsLevelAndItsEntrysName) {
    // Two rows for the two sources of the level: 20101 has -1 and leaves the choice to the entry,
    // 20102 has 12 and overrules it.
    monsterRows.add(20101).level = -1;
    monsterRows.add(20102).level = 12;
    struct Case {
        int64_t id;
        int32_t row;
        int32_t level;
        std::string name;
        std::string shown;
    };
    const std::string longName = "a monster name far too long to be kept in a cell";
    // Monster 2101 uses row 20101, so the entry's 7 is shown; 2102 uses row 20102, so 12 is shown
    // although the entry says 3. An entry level of -2 is printed as it is, since only the row's -1
    // has a special meaning here, and the largest 32-bit level with an empty name leaves just the
    // brackets.
    const std::vector<Case> cases{
        {2101, 20101, 7, longName, "【7】" + longName},
        {2102, 20102, 3, "bat", "【12】bat"},
        {2103, 20101, -2, "imp", "【-2】imp"},
        {2104, 20101, 2147483647, "", "【2147483647】"},
    };
    aoiwire::Body body;
    for (const Case& c : cases) {
        aoiwire::Monster m = monster(c.id, c.row, 1, 1);
        m.level = c.level;
        m.name = c.name;
        body.monsters.push_back(m);
    }
    deliver(body);
    frames(4);
    for (const Case& c : cases) {
        actor::Actor* a = live(c.id);
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->actorVo->name, c.shown) << c.id;
    }
}

TEST_F(AOIComponentTest, EmptyListsChangeNothingAndFireNoPlayerNotice) {
    // Eight frames are more than the full message of the first test needed, so a message with
    // nothing in it must also have been worked off by then.
    deliver(aoiwire::Body{});
    frames(8);
    EXPECT_TRUE(scriptCalls("Notify_AOI_Player_Enter").empty());
    EXPECT_TRUE(aoi().getActors().empty());
    EXPECT_EQ(aoi().pendingMessages(), 0u);
}

// The ids of a kind keep the order of entering through any leaving, and one that comes back
// goes to the end: from the front as a crowd leaves, from the back, from the middle, all but
// one, and leaving and coming back within the same run of messages.
TEST_F(AOIComponentTest, TheIdsOfAKindKeepTheirOrderThroughLeavingAndComingBack) {
    struct Case {
        const char* name;
        std::vector<int64_t> leave;
        std::vector<int64_t> back;
        std::vector<int64_t> expected;
    };
    // For "back again" the ids 2, 1 and 6 leave 3, 4, 5, 7 behind; then 1 and 6 return and are
    // appended, which gives 3, 4, 5, 7, 1, 6. In the last case the kind is emptied completely and
    // its list has to start anew with 4 and 2.
    const std::vector<Case> cases{
        {"front first", {1, 2, 3, 4}, {}, {5, 6, 7}},
        {"back first", {7, 6, 5}, {}, {1, 2, 3, 4}},
        {"the middle", {3, 5}, {}, {1, 2, 4, 6, 7}},
        {"all but one", {1, 2, 3, 5, 6, 7}, {}, {4}},
        {"back again", {2, 1, 6}, {1, 6}, {3, 4, 5, 7, 1, 6}},
        {"everyone, then two", {1, 2, 3, 4, 5, 6, 7}, {4, 2}, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same ids, so everything from the case before must be out of view
        // first; an id left over would change the order that is compared.
        aoi().removeAll(false);
        frames(2);
        const int64_t base = 8000;
        aoiwire::Body enter;
        for (int64_t i = 1; i <= 7; ++i) enter.players.push_back(player(base + i, i, 1));
        deliver(enter);
        frames(3);
        aoiwire::Body leave;
        // A removal names the id together with the kind, 8 for players, and the leaving order is
        // the one given in the case.
        for (int64_t i : c.leave) leave.remove.push_back({base + i, 8});
        deliver(leave);
        frames(3);
        for (int64_t i : c.leave)
            EXPECT_FALSE(aoi().containsActor(8, std::to_string(base + i))) << i;
        if (!c.back.empty()) {
            aoiwire::Body back;
            for (int64_t i : c.back) back.players.push_back(player(base + i, i, 1));
            deliver(back);
            frames(3);
        }
        std::vector<std::string> expected;
        for (int64_t i : c.expected) expected.push_back(std::to_string(base + i));
        const std::vector<std::string>* ids = aoi().idsOf(actor::ActorVo::TYPE_PLAYER);
        ASSERT_NE(ids, nullptr);
        EXPECT_EQ(*ids, expected);
        // The id list, the membership test and the actor lookup are three ways to the same actors;
        // after all the shifting they must still agree.
        for (const std::string& id : expected) {
            EXPECT_TRUE(aoi().containsActor(8, id)) << id;
            EXPECT_NE(aoi().getActor(8, id), nullptr) << id;
        }
        EXPECT_EQ(aoi().getActorsByType(8).size(), expected.size());
    }
}

// A crowd of one kind: after leavings of several patterns and some coming back, every id
// still in view is found, every id gone is not, and the ids keep their order.
TEST_F(AOIComponentTest, ACrowdOfOneKindIsFoundExactlyThroughLeavingAndComingBack) {
    constexpr int64_t kCrowd = 120;
    struct Case {
        const char* name;
        bool (*leaves)(int64_t);
        bool (*comesBack)(int64_t);
    };
    // The first function picks the ids that leave, the second those of them that return. For "a
    // run in the middle" 31 to 90 leave, and 40, 50, 60, 70, 80 and 90 return, so 60 + 6 = 66 ids
    // are in view. For "all but the last" only 120 stays, so it leads the list, followed by the
    // returning 1, 8, 15 and so on up to 113.
    const Case cases[] = {
        {"every third", [](int64_t i) { return i % 3 == 0; }, [](int64_t) { return false; }},
        {"a run in the middle", [](int64_t i) { return i > 30 && i <= 90; },
         [](int64_t i) { return i % 10 == 0; }},
        {"all but the last", [](int64_t i) { return i < kCrowd; },
         [](int64_t i) { return i % 7 == 1; }},
        {"odd ones", [](int64_t i) { return i % 2 == 1; }, [](int64_t i) { return i % 4 == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aoi().removeAll(false);
        frames(2);
        const int64_t base = 9000;
        aoiwire::Body enter;
        for (int64_t i = 1; i <= kCrowd; ++i)
            enter.players.push_back(player(base + i, static_cast<float>(i % 11), 1));
        deliver(enter);
        frames(3);
        aoiwire::Body leave;
        for (int64_t i = 1; i <= kCrowd; ++i)
            if (c.leaves(i)) leave.remove.push_back({base + i, 8});
        deliver(leave);
        frames(3);
        aoiwire::Body back;
        for (int64_t i = 1; i <= kCrowd; ++i)
            if (c.leaves(i) && c.comesBack(i))
                back.players.push_back(player(base + i, static_cast<float>(i % 11), 1));
        // In "every third" nobody returns, so there is no message to send.
        if (!back.players.empty()) {
            deliver(back);
            frames(3);
        }
        // Those who stayed come first in their old order, then the returned ones in the order of
        // their message; both run upwards by id, so two passes over the numbers build the expected
        // list.
        std::vector<std::string> expected;
        for (int64_t i = 1; i <= kCrowd; ++i)
            if (!c.leaves(i)) expected.push_back(std::to_string(base + i));
        for (int64_t i = 1; i <= kCrowd; ++i)
            if (c.leaves(i) && c.comesBack(i)) expected.push_back(std::to_string(base + i));
        // Tests every id and not just the ones in view, so an id that is gone but still found is
        // noticed as well as one that is lost.
        for (int64_t i = 1; i <= kCrowd; ++i) {
            const bool inView = !c.leaves(i) || c.comesBack(i);
            EXPECT_EQ(aoi().containsActor(8, std::to_string(base + i)), inView) << i;
        }
        const std::vector<std::string>* ids = aoi().idsOf(actor::ActorVo::TYPE_PLAYER);
        ASSERT_NE(ids, nullptr);
        EXPECT_EQ(*ids, expected);
    }
}

TEST_F(AOIComponentTest, ARemovalOneFrameAfterAnEnterLeavesNoGhost) {
    aoiwire::Body enter;
    // These ids were never in view. They are here to give the message a removal and a death list,
    // which come before the player list, so that the removal of 7001 arrives while the message
    // that brings it in is still under way.
    enter.remove = {{999, 8}};
    enter.death = {{998, 2}};
    enter.players = {player(7001, 1, 1)};
    deliver(enter);
    frames(1);  // the death list; the player list would come next frame
    aoiwire::Body leave;
    leave.remove = {{7001, 8}};
    deliver(leave);
    frames(12);
    // An actor alone would not be proof enough: nothing may be left waiting to be built, and the
    // id list of the kind is null, not merely empty, once nobody of that kind is in view.
    EXPECT_EQ(live(7001), nullptr);
    EXPECT_EQ(core().waitingCount(), 0u);
    EXPECT_EQ(aoi().pendingMessages(), 0u);
    EXPECT_EQ(aoi().idsOf(actor::ActorVo::TYPE_PLAYER), nullptr);
}

TEST_F(AOIComponentTest, MessagesApplyInArrivalOrderAndABacklogCatchesUp) {
    // Player 7101 enters at (1, 1), is removed by the second message and enters again at (3, 3) by
    // the third. Any other order, or a removal that comes late, would leave it missing or at the
    // wrong place.
    aoiwire::Body first;
    first.players = {player(7101, 1, 1)};
    aoiwire::Body second;
    second.remove = {{7101, 8}};
    second.monsters = {monster(7102, 20001, 2, 2)};
    aoiwire::Body third;
    third.players = {player(7101, 3, 3)};
    deliver(first);
    deliver(second);
    deliver(third);
    EXPECT_EQ(aoi().pendingMessages(), 3u);
    // One frame: the first two catch up at once, the third begins.
    frames(1);
    EXPECT_EQ(aoi().pendingMessages(), 1u);
    // The third message applied its player list in the frame before; this frame builds the actor.
    frames(1);
    // The last word on 7101 is the third message's: it is in, at its place.
    ASSERT_NE(live(7101), nullptr);
    EXPECT_EQ(live(7101)->transform().position(), groundUnder(3, 3));
    EXPECT_NE(live(7102), nullptr);
}

TEST_F(AOIComponentTest, ARemovedLootThatWaitsForTheSceneNeverAppears) {
    // With the scene not loaded, the loot cannot be placed and stays in the waiting list, however
    // many frames pass.
    scene::SceneDataManager::statics().sceneLoaded = false;
    aoiwire::Body drop;
    aoiwire::Loot loot;
    loot.id = 8001;
    loot.resId = "coin";
    drop.loot = {loot};
    deliver(drop);
    frames(8);
    ASSERT_EQ(core().waitingSceneObjects().size(), 1u);
    aoiwire::Body gone;
    // Loot is removed with kind 0, where the actors in these tests are removed with their own
    // kind.
    gone.remove = {{8001, 0}};
    deliver(gone);
    // The waiting entry is gone right after the delivery, with no frame in between. The scene is
    // marked as loaded only after that, so an entry still waiting would be placed in the two
    // frames that follow.
    EXPECT_TRUE(core().waitingSceneObjects().empty());
    scene::SceneDataManager::statics().sceneLoaded = true;
    frames(2);
    EXPECT_TRUE(sceneObjects->added.empty());
}

TEST_F(AOIComponentTest, ALootWhoseModelNameLeavesTheCatalogueIsRefused) {
    aoiwire::Body drop;
    // The first three names contain path separators and are refused; the last is a plain name. It
    // comes last on purpose of the check: one loot placed with that name shows that a refused
    // entry does not stop the rest of the list.
    for (const char* name : {"../../secret", "/etc/passwd", "a\\b", "ok_model"}) {
        aoiwire::Loot loot;
        // The list's current size makes the ids 8100 to 8103.
        loot.id = 8100 + static_cast<int64_t>(drop.loot.size());
        loot.resId = name;
        drop.loot.push_back(loot);
    }
    deliver(drop);
    frames(4);
    ASSERT_EQ(sceneObjects->added.size(), 1u);
    EXPECT_EQ(sceneObjects->added[0].modelName, "ok_model");
}

TEST_F(AOIComponentTest, ARemovalOfALiveSceneObjectAsksTheRegistryOnce) {
    aoiwire::Body drop;
    aoiwire::Loot loot;
    loot.id = 8201;
    loot.resId = "coin";
    drop.loot = {loot};
    deliver(drop);
    frames(8);
    aoiwire::Body gone;
    // One id that is in the scene and one that was never dropped: the registry is asked once for
    // each of them, in the order of the list, and does so during the delivery itself.
    gone.remove = {{8201, 0}, {8202, 0}};
    deliver(gone);
    EXPECT_EQ(only(sceneObjects->calls, "remove"), (Journal{"remove 8201", "remove 8202"}));
    EXPECT_TRUE(sceneObjects->live.empty());
}

TEST_F(AOIComponentTest, MovesStopsAndJumpsBecomeRemoteBehaviours) {
    aoiwire::Body enter;
    enter.players = {player(9001, 1, 1)};
    enter.monsters = {monster(9002, 20001, 2, 2)};
    deliver(enter);
    frames(8);
    // Entering writes journal lines of its own; without this the path checks could count them.
    journal.clear();
    aoiwire::Body moves;
    // Each move carries two points. The path goes to the second one: for 9001 that is (4, 5), not
    // (9, 9).
    moves.moves = {{9001, 8, 1, 9, 9, 4, 5, 254}, {9002, 2, 1, 0, 0, 6, 7, 90}};
    // Monster 9002 is in all three lists, which shows their order: first the move to (6, 7), then
    // the stop, which is a path to the stopping point (8, 9), and last the jump, which sets the
    // position to (3, 3). Had the jump come first, the later path orders would follow it.
    moves.stops = {{9002, 2, 8, 9, 255}};
    moves.jumps = {{9002, 2, 3, 3, 0}};
    deliver(moves);
    // Nothing before the other sprites' frame; then all in one step.
    frames(3);
    EXPECT_TRUE(only(journal, "ctrl.setRemotePath").empty());
    frames(1);
    EXPECT_EQ(only(journal, "ctrl.setRemotePath"),
              (Journal{"ctrl.setRemotePath((4,0,5))", "ctrl.setRemotePath((6,0,7))",
                       "ctrl.setRemotePath((8,0,9))"}));
    // The jump: stop, then on the ground at its point.
    EXPECT_EQ(live(9002)->transform().position(), groundUnder(3, 3));
}

// Builds the message bytes of hit records on `target` by `caster`.
net::G2C_Skill_Process hitsMessage(int count, int64_t target, int64_t caster) {
    net::MemoryStreamEx s;
    using W = net::Utils::ZXStreamWriter;
    // The count is written as one byte, so a message made here holds at most 255 records. The
    // fields after it must be written in exactly the order and width in which the message unpacks
    // them; one wrong width shifts everything behind it.
    W::writeByte(s, count);
    for (int i = 0; i < count; ++i) {
        W::writeInt64(s, target);
        W::writeInt64(s, caster);
        // This number and the next differ in each record, so the records can be told apart. Record
        // 0 carries 1000 and -1, which the hit journal shows as sync=1000 and dmg=1: the loss is
        // sent negative and reported positive.
        W::writeInt64(s, 1000 - i);
        W::writeInt64(s, -(i + 1));
        W::writeInt32(s, 0);
        W::writeInt32(s, 0);
        W::writeInt32(s, 1);
        W::writeByte(s, 0);
        W::writeByte(s, 0);
        W::writeInt32(s, 0);
        W::writeByte(s, 0);
        W::writeFloat(s, 0);
        W::writeFloat(s, 0);
    }
    net::G2C_Skill_Process message;
    message.unpackFormBuffer(s.toArray());
    return message;
}

TEST_F(AOIComponentTest, TwentyFiveHitsApplyElevenThenTenThenFour) {
    // Target and caster have to be present before the message comes, as the records refer to them
    // by id.
    remote(actor::ActorVo::TYPE_MONSTER, 61);
    remote(actor::ActorVo::TYPE_PLAYER, 62);
    net::G2C_Skill_Process message = hitsMessage(25, 61, 62);
    deliver(message);
    // Eleven hits are applied during the delivery, before any frame. The next frame adds ten,
    // which makes 21, and the one after it the remaining 4 of the 25.
    EXPECT_EQ(hits->hits.size(), 11u);
    frames(1);
    EXPECT_EQ(hits->hits.size(), 21u);
    frames(1);
    EXPECT_EQ(hits->hits.size(), 25u);
    // The first hit applied is the first record of the message, so spreading the work over frames
    // has kept the order.
    EXPECT_EQ(hits->hits.front(),
              "62>61 dmg=1 sync=1000 miss=false crit=false type=0 noAct=false "
              "back=0 fx=0");
}

// --- the property-change rules ---

struct ChangeCase {
    const char* name;
    int32_t kind;  // of the actor the entry is for
    bool dead;
    std::vector<Prop> props;
    Journal expected;  // journal lines of the kinds below, in order
    std::function<void(actor::Actor&)> check;
};

TEST_F(AOIComponentTest, PropertyChangeRules) {
    using actor::Actor;
    // Each case gives one property to a fresh actor. Pairs of cases mark the borders: a Pkvalue of
    // 10 sets red_name and 9 does not, though both refresh the name colour; a new name reaches the
    // UI while the name the player already has does not. An empty journal list means that none of
    // the collected UI calls may happen.
    const std::vector<ChangeCase> cases = {
        {"a monster from level 5 to 6",
         2,
         false,
         {{PropertyDefine::Level, std::int32_t(6)}},
         {"ui.setName(【6】wolf)"},
         [](Actor& a) { EXPECT_EQ(a.actorVo->level, 6); }},
        {"only level 0: nothing but the dictionary",
         2,
         false,
         {{PropertyDefine::Level, std::int32_t(0)}},
         {},
         [](Actor& a) {
             // Level 0 is stored in the property dictionary, but the name keeps the level 5 it was
             // built with.
             EXPECT_EQ(a.actorVo->name, "【5】wolf");
             EXPECT_EQ(foundation::PropertyAccessor::GetLevel(*a.PropertyDictionary()), 0);
         }},
        {"Pkvalue 10 makes the name red",
         8,
         false,
         {{PropertyDefine::Pkvalue, std::int32_t(10)}},
         {"ui.updateNameColor"},
         [](Actor& a) { EXPECT_TRUE(a.actorVo->red_name); }},
        {"Pkvalue 9 does not",
         8,
         false,
         {{PropertyDefine::Pkvalue, std::int32_t(9)}},
         {"ui.updateNameColor"},
         [](Actor& a) { EXPECT_FALSE(a.actorVo->red_name); }},
        {"hit points for a dead actor revive it",
         2,
         true,
         {{PropertyDefine::Hp_crt, std::int64_t(40)}},
         {},
         [](Actor& a) { EXPECT_FALSE(a.isDead); }},
        {"hit points for a living actor only update",
         2,
         false,
         {{PropertyDefine::Hp_crt, std::int64_t(40)}},
         {},
         [](Actor& a) {
             // The actor was alive before, so the value is only stored; the case above sends the
             // same 40 to a dead actor, which comes back to life.
             EXPECT_FALSE(a.isDead);
             EXPECT_EQ(foundation::PropertyAccessor::GetHp_crt(*a.PropertyDictionary()), 40);
         }},
        {"a move speed",
         8,
         false,
         {{PropertyDefine::Move_speed, std::int32_t(6000)}},
         {},
         [this](Actor& a) {
             // The record keeps 6000 while the controller gets 6, a thousandth of it. The
             // controller call is not among the lines the loop collects, so this check searches
             // the journal itself.
             EXPECT_EQ(a.actorVo->speed, 6000);
             EXPECT_EQ(only(journal, "ctrl.updateMoveSpeed"), Journal{"ctrl.updateMoveSpeed(6)"});
         }},
        {"a new name",
         8,
         false,
         {{PropertyDefine::Name, std::string("neo")}},
         {"ui.setName(neo)"},
         [](Actor& a) { EXPECT_EQ(a.actorVo->name, "neo"); }},
        {"the same name again",
         8,
         false,
         {{PropertyDefine::Name, std::string("p")}},
         {},
         [](Actor&) {}},
        {"hidden name info",
         8,
         false,
         {{PropertyDefine::Hidenameinfo, std::uint8_t(1)}},
         {"ui.ShowAllUIInfo(0)"},
         [](Actor& a) { EXPECT_FALSE(a.actorVo->bShowNameInfo); }},
        {"a union name",
         8,
         false,
         {{PropertyDefine::Unionname, std::string("red")}},
         {},
         [](Actor& a) { EXPECT_EQ(a.actorVo->factionName, "red"); }},
        {"an armour",
         8,
         false,
         {{PropertyDefine::Armormodleid, std::string("301")}},
         {},
         [](Actor& a) { EXPECT_EQ(a.actorVo->cloth, 301); }},
    };
    int64_t id = 40000;
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each case, so no actor brings changed properties along from an earlier one.
        ++id;
        aoiwire::Body enter;
        if (c.kind == 2) {
            enter.monsters = {monster(id, 20001, 1, 1)};
        } else {
            enter.players = {player(id, 1, 1)};
        }
        deliver(enter);
        frames(8);
        Actor* a = live(id);
        ASSERT_NE(a, nullptr);
        // Done before the journal is cleared, so lines written by the dying do not count as an
        // effect of the property change.
        if (c.dead) a->setDead(false, 0, false);
        journal.clear();
        aoiwire::Body change;
        change.changes = {{id, static_cast<std::uint8_t>(c.kind), 1, props(c.props)}};
        deliver(change);
        frames(5);
        // Keeps only the three UI calls the cases list, in their order; other journal lines are
        // ignored here and left to the case's own check.
        Journal seen;
        for (const auto& line : journal)
            if (line.rfind("ui.setName", 0) == 0 || line.rfind("ui.updateNameColor", 0) == 0 ||
                line.rfind("ui.ShowAllUIInfo", 0) == 0)
                seen.push_back(line);
        EXPECT_EQ(seen, c.expected);
        // Looks the actor up anew by its id, so the case also shows that it can still be found
        // after the change, a revived one included.
        Actor* now = actor::AOIComponent::getActor(std::to_string(id), true);
        ASSERT_NE(now, nullptr);
        c.check(*now);
    }
}

TEST_F(AOIComponentTest, AChangeForAnActorNotInViewIsSkipped) {
    aoiwire::Body change;
    change.changes = {{123456, 8, 1, props({{PropertyDefine::Name, std::string("x")}})}};
    deliver(change);
    frames(8);
    // The change is dropped and not kept for later: nothing is parked under the id, and no name
    // was set.
    EXPECT_EQ(core().parkedBhv("123456"), nullptr);
    EXPECT_TRUE(only(journal, "ui.setName").empty());
}

// --- display limits and hiding ---

TEST_F(AOIComponentTest, AnNpcExactlyAtTheDisplayRangeStaysShown) {
    data::GameSetting::Instance().maxDisplayRangeNpc = 30;
    aoiwire::Body enter;
    aoiwire::Other inside;
    inside.id = 11;
    inside.type = 3;
    // One NPC stands at 30, exactly the range, the other at 30.5. Only the second is hidden, so
    // the limit itself still counts as within range.
    inside.fx = 30;
    aoiwire::Other outside = inside;
    outside.id = 12;
    outside.fx = 30.5f;
    enter.others = {inside, outside};
    deliver(enter);
    frames(40);  // built, and more than a second of display checks
    ASSERT_NE(live(11), nullptr);
    ASSERT_NE(live(12), nullptr);
    EXPECT_FALSE(live(11)->isHide);
    EXPECT_TRUE(live(12)->isHide);
}

TEST_F(AOIComponentTest, TheNearestCollectableIsReportedOnceAndItsLossOnce) {
    data::GameSetting::Instance().quickCollectRange = 5;
    aoiwire::Body enter;
    // Both collectables lie within the range of 5, at x 3 and x 2. The nearer one is listed
    // second, so taking simply the first in range would report 21 instead of 22.
    enter.plucks = {{21, "30001", 3, 0, "far"}, {22, "30001", 2, 0, "near"}};
    deliver(enter);
    frames(70);
    // Seventy frames hold more than one check, yet there is a single call. It carries a 1, the id,
    // the reference id and the position of the collectable.
    EXPECT_EQ(scriptCalls("NearCollectItem"),
              Journal{"NearCollectItem:1:22:30001:2.000000:0.000000"});
    EXPECT_EQ(aoi().lastNearCollectItemId(), 22);
    // Moves both out of range, since otherwise 21 would become the nearest one as soon as 22 is
    // gone. The loss is a call with just 0, again made once, and the remembered id returns to 0.
    for (int64_t id : {21, 22}) live(id)->transform().setPosition({50, 0, 50});
    frames(70);
    EXPECT_EQ(scriptCalls("NearCollectItem"),
              (Journal{"NearCollectItem:1:22:30001:2.000000:0.000000", "NearCollectItem:0"}));
    EXPECT_EQ(aoi().lastNearCollectItemId(), 0);
}

TEST_F(AOIComponentTest, TheSettingsReachTheActorsInViewOneFlagPerKind) {
    actor::Actor* hero = makeHero(77);
    aoiwire::Body enter;
    enter.monsters = {monster(31, 20001, 1, 1)};
    aoiwire::Other otherPet;
    otherPet.id = 32;
    otherPet.type = 4;
    aoiwire::Other heroPet = otherPet;
    // The flag and the owner id 77 tie this pet to the hero; the other one has neither.
    heroPet.id = 33;
    heroPet.flag = 1;
    heroPet.props = props({{PropertyDefine::Ownerid, std::int64_t(77)}});
    enter.others = {otherPet, heroPet};
    deliver(enter);
    frames(8);
    ASSERT_NE(live(33), nullptr);
    // The hero's registry key is its long id; the pet found its master.
    EXPECT_EQ(live(33)->master(), hero);
    data::GameSetting& setting = data::GameSetting::Instance();
    setting.monsterShow = false;
    setting.partnerShow = false;
    // The fields were only assigned above; these calls carry them to the actors that are already
    // in view.
    data::GameSetting::setMonsterShow();
    data::GameSetting::setPartnerShow();
    EXPECT_TRUE(live(31)->isHide);
    EXPECT_TRUE(live(32)->isHide);
    // The partner setting hides pets of others: 32 disappears, while the hero's own pet 33 stays
    // visible.
    EXPECT_FALSE(live(33)->isHide);
    setting.monsterShow = true;
    setting.partnerShow = true;
    data::GameSetting::setMonsterShow();
    data::GameSetting::setPartnerShow();
    EXPECT_FALSE(live(31)->isHide);
    EXPECT_FALSE(live(32)->isHide);
}

// Settings applied from the preferences refresh the actors already present, one kind per
// setting: the players by the display limit, monsters, pets (the partner setting) and
// companions (the artefact setting).
TEST_F(AOIComponentTest, AppliedSettingsRefreshTheActorsAlreadyPresent) {
    using actor::ActorVo;
    makeHero(77);
    data::GameSetting& setting = data::GameSetting::Instance();
    // With a limit of 0 no player may be shown. Clearing the queue of hidden players keeps entries
    // from before this test out of the count.
    setting.max_player_display = 0;
    actor::Actor::ClearHidePlayerQueue();
    const std::pair<int32_t, int64_t> kinds[] = {{ActorVo::TYPE_PLAYER, 51},
                                                 {ActorVo::TYPE_MONSTER, 52},
                                                 {ActorVo::TYPE_PET, 53},
                                                 {ActorVo::TYPE_COMPANION, 54}};
    std::vector<actor::Actor*> actors;
    for (const auto& [type, id] : kinds) {
        actor::Actor* a = remote(type, id);
        aoi().enterScene(a);
        actors.push_back(a);
    }
    actor::Actor* player = actors[0];
    // Hides the player and then asks to show it; the limit of 0 keeps it hidden, which is the
    // state the raised limit has to undo later.
    player->hide(0, true);
    player->show(false);
    ASSERT_TRUE(player->isHide) << "beyond a display limit of 0";
    // The other three must start out visible, or their being hidden at the end would prove
    // nothing. Index 0 is the player, so the loop begins at 1.
    for (std::size_t i = 1; i < actors.size(); ++i) {
        actors[i]->show(false);
        ASSERT_FALSE(actors[i]->isHide) << i;
    }

    engine::Preferences& prefs = engine::Preferences::current();
    // The two kinds of preference work in opposite directions: the raised number lets the player
    // appear, while a mask of 1 hides its kind. The checks below therefore expect one actor shown
    // and three hidden.
    prefs.setInt("System_Setting_maxPlayerNum", 15);
    for (const char* mask : {"System_Setting_maskNormalMonster", "System_Setting_maskOthersPartner",
                             "System_Setting_maskOthersShenqi"})
        prefs.setInt(mask, 1);
    data::GameSetting::applyGameSetting(false);
    EXPECT_FALSE(player->isHide) << "the limit was raised";
    EXPECT_TRUE(actors[1]->isHide) << "monster";
    EXPECT_TRUE(actors[2]->isHide) << "pet";
    EXPECT_TRUE(actors[3]->isHide) << "companion";
}

TEST_F(AOIComponentTest, HideAllHidesEveryoneAndTheActorsThatEnterLater) {
    aoiwire::Body enter;
    enter.monsters = {monster(41, 20001, 1, 1)};
    deliver(enter);
    frames(8);
    scene::Scene_HideAllActor_AE all;
    all.value = true;
    all.hideUI = true;
    deliver(all);
    // Takes effect on the actors in view at once, with no frame in between.
    EXPECT_TRUE(live(41)->isHide);
    aoiwire::Body later;
    later.monsters = {monster(42, 20001, 1, 1)};
    deliver(later);
    frames(8);
    // This monster entered after the message, so the hiding is a state that is kept and applied to
    // newcomers, not a single pass over those present.
    EXPECT_TRUE(live(42)->isHide);
    all.value = false;
    deliver(all);
    // Lifting it brings back both, also the one that has not been visible since it entered.
    EXPECT_FALSE(live(41)->isHide);
    EXPECT_FALSE(live(42)->isHide);
}

TEST_F(AOIComponentTest, QueriesShareOneListAndFindByIds) {
    aoiwire::Body enter;
    enter.monsters = {monster(51, 20001, 1, 1), monster(52, 20001, 2, 2)};
    enter.players = {player(53, 3, 3)};
    deliver(enter);
    frames(8);
    const std::vector<actor::Actor*>& monsters = aoi().getActorsByType(2);
    // Remembers the address, because the query returns a reference to one shared list that the
    // next query fills again. The size of the monster list is therefore checked before the players
    // are asked for; afterwards the same reference shows the players.
    const std::vector<actor::Actor*>* first = &monsters;
    EXPECT_EQ(monsters.size(), 2u);
    EXPECT_EQ(&aoi().getActorsByType(8), first);
    EXPECT_EQ(aoi().getActorsByType(8).size(), 1u);
    EXPECT_EQ(aoi().getActorByObjId(52, false), live(52));
    // Both monsters have the reference id 20001; the one that entered first is returned.
    EXPECT_EQ(aoi().findActorByRefId(2, 20001), live(51));
    // Kind and id must both fit: 53 exists, but as a player, so asking for it as a monster gives
    // null.
    EXPECT_EQ(aoi().getActor(2, "53"), nullptr);
    EXPECT_EQ(aoi().getActor(8, "53"), live(53));
    int players = 0;
    aoi().lookupPlayer([&](actor::Actor*) { ++players; });
    EXPECT_EQ(players, 1);
}

// --- scene messages ---

TEST_F(AOIComponentTest, AServerSwitchToTheSameSceneWithoutTheFlagDoesNotReload) {
    actor::Actor* hero = makeHero(5);
    scene::LevelManager& levels = scene::LevelManager::Instance();
    // A switch in progress parks whatever is asked, so a request shows without running.
    levels.doingLoadScene = true;
    // Encodes the message and lets it unpack itself, so the fields must be written in this order:
    // scene id, x, y and the flag as one byte.
    auto switchTo = [&](const std::string& id, float x, float y, bool flag) {
        net::MemoryStreamEx s;
        using W = net::Utils::ZXStreamWriter;
        W::writeStr(s, id);
        W::writeFloat(s, x);
        W::writeFloat(s, y);
        W::writeByte(s, flag ? 1 : 0);
        net::G2C_Scene_Switch message;
        message.unpackFormBuffer(s.toArray());
        deliver(message);
    };
    // Same scene and no flag: no load is requested. The hero is moved straight to (7, 8), and the
    // point is kept as the entering position.
    switchTo("1001", 7, 8, false);
    EXPECT_FALSE(levels.loadSceneAsker_SceneId.has_value());
    EXPECT_EQ(hero->transform().position(), groundUnder(7, 8));
    EXPECT_EQ(data::GlobalData::Instance().playerVo.enterScenePos, glm::vec3(7, 0, 8));
    // A scene id that is not a number asks for nothing, even with the flag set. It has to be
    // tested before the requests below, as a request stays parked and would hide the result.
    switchTo("abc", 1, 1, true);
    EXPECT_FALSE(levels.loadSceneAsker_SceneId.has_value());
    // With the flag the same scene is requested again, and the hero's properties already hold the
    // new x of 9.
    switchTo("1001", 9, 9, true);
    EXPECT_EQ(levels.loadSceneAsker_SceneId, "1001");
    EXPECT_EQ(foundation::PropertyAccessor::GetPositionx(*hero->PropertyDictionary()), 9);
    // A different scene needs no flag; its id replaces the parked one.
    switchTo("2001", 9, 9, false);
    EXPECT_EQ(levels.loadSceneAsker_SceneId, "2001");
    // Ends the pretended switch, because the level manager is a shared instance and would go on
    // parking requests.
    levels.doingLoadScene = false;
}

}  // namespace
