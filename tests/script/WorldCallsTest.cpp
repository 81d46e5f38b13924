// The scripts' calls into the world, proven by the call suites under calls/, and the
// facade's conversions of the scripts' scene configuration into scene object records.
#include <gtest/gtest.h>

#include "WorldScriptFixture.h"
#include "actor/ShowRangeComponent.h"
#include "control/MultiTouch.h"
#include "engine/Input.h"
#include "engine/Scenes.h"
#include "scene/CameraLightStaticFollow.h"
#include "script/CSHelper.h"
#include "script/ScriptKinds.h"

namespace scripttest {
namespace {

using scene::SceneObjectData;
using script::CSHelper;

// The facade's operations, called natively against the started sample scripts.
class WorldCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        ASSERT_TRUE(startScripts());
    }
};

#define EXPECT_WORLD_CASE(name) EXPECT_EQ(worldCase(name), "")

// ---- the world's small behaviours (calls/WorldInputCalls.lua) ----

class WorldInputCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("WorldInputCalls");
    }
};

TEST_F(WorldInputCallsTest, TheHerosRangeCircleTheTouchCallbackAndTheLightDirections) {
    EXPECT_WORLD_CASE("range");
    auto* hero = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
    ASSERT_NE(hero, nullptr);
    auto* range = hero->getComponentT<actor::ShowRangeComponent>(actor::Actor::TAG_SHOW_RANGE);
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range->currentRange, 6);

    engine::Object& screenObject = engine::Object::create("touchLayer");
    screenObject.addBehaviour<control::TouchCheck>();
    frame();
    EXPECT_CASE("touchCheck", {script::ObjectRef(&screenObject)});
    engine::Input::touchDown(1, {100, 100});
    frame();
    frame();
    engine::Input::touchUp(1);
    frame();
    frame();
    EXPECT_EQ(eval("Suite.touched()"), script::ScriptValue(3.0))
        << "once a frame while the finger is on the screen, the frame it lifts in included";

    engine::Object& lit = engine::Object::create("lit");
    auto& follow = lit.addBehaviour<scene::CameraLightStaticFollow>();
    EXPECT_CASE("lights", {script::ObjectRef(&lit)});
    EXPECT_EQ(follow.LightDir_1, glm::vec3(10, 20, 0));
    EXPECT_EQ(follow.LightDir_2, glm::vec3(-5, 0, 0));
}

// ---- paths and ground positions (calls/PathCalls.lua) ----

class PathCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("PathCalls");
    }
};

TEST_F(PathCallsTest, CornersAreSpreadForDrawing) {
    EXPECT_WORLD_CASE("interp_spreads_the_corners");
}
TEST_F(PathCallsTest, GroundPositionsAndPaths) {
    EXPECT_WORLD_CASE("ground_positions");
    EXPECT_WORLD_CASE("paths_between_points");
    EXPECT_WORLD_CASE("hero_object");
}
TEST_F(PathCallsTest, SeekToAPositionWalksCallsBackAndIsRemembered) {
    EXPECT_WORLD_CASE("seek_position_walks_calls_back_and_is_remembered");
}
TEST_F(PathCallsTest, SeekToAnNpc) {
    EXPECT_WORLD_CASE("seek_npc_walks_to_it");
    EXPECT_WORLD_CASE("seek_npc_not_in_scene_does_nothing");
    EXPECT_WORLD_CASE("seek_npc_with_a_non_function_still_walks");
}
TEST_F(PathCallsTest, FarSeekInAMountLimitedSceneOffersTheMount) {
    EXPECT_WORLD_CASE("far_seek_in_a_mount_limited_scene_offers_the_mount");
}

// ---- script behaviours and loads (calls/BehaviourCalls.lua) ----

class BehaviourCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("BehaviourCalls");
    }
};

TEST_F(BehaviourCallsTest, HooksRunOnceEachInOrder) {
    EXPECT_WORLD_CASE("hooks_run_once_each_in_order");
    EXPECT_TRUE(log().contains("~Probe was destroy!"));
}
TEST_F(BehaviourCallsTest, TemplatesCarryScriptBehaviours) {
    script::registerComponentKinds();
    script::registerComponentKinds();  // once is enough; again changes nothing
    ASSERT_EQ(runCase("setup"), "");
    engine::Object& made = engine::instantiateTemplate(
        engine::TemplateNode("Probe", true, 16, {engine::TemplateComponent{"LuaBehaviour", {}}}));
    ASSERT_NE(script::LuaBehaviour::Get(&made), nullptr);
    EXPECT_EQ(runCase("a_template_instance_runs_its_module"), "");
}
TEST_F(BehaviourCallsTest, EachBoundFunctionRunsOncePerClick) {
    EXPECT_WORLD_CASE("each_bound_function_runs_once_per_click");
}
TEST_F(BehaviourCallsTest, AFailingFunctionEndsItsClickAndIsReportedWithItsStack) {
    EXPECT_WORLD_CASE("a_failing_function_ends_its_click_and_the_next_click_runs");
    EXPECT_TRUE(log().contains("click failed on purpose"));
    EXPECT_TRUE(log().contains("stack traceback"));
}
TEST_F(BehaviourCallsTest, DestructionRunsOnDestroyBeforeTheClicksAreReleased) {
    EXPECT_WORLD_CASE("destruction_runs_on_destroy_before_the_clicks_go");
}
TEST_F(BehaviourCallsTest, LoadsHandTheAssetToTheCallback) {
    EXPECT_WORLD_CASE("loads_hand_the_asset_to_the_callback");
}

// ---- actors (calls/ActorCalls.lua) ----

class ActorCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("ActorCalls");
    }
};

TEST_F(ActorCallsTest, PropertiesFollowTheSymbolType) {
    EXPECT_WORLD_CASE("properties_follow_the_symbol_type");
}
TEST_F(ActorCallsTest, LookupsInTheArea) {
    EXPECT_WORLD_CASE("lookups_in_the_area");
}
TEST_F(ActorCallsTest, ActorsMadeAndRemovedByTheScripts) {
    EXPECT_WORLD_CASE("actors_made_and_removed_by_the_scripts");
}
TEST_F(ActorCallsTest, ActorsAddedByTheScripts) {
    EXPECT_WORLD_CASE("actors_added_by_the_scripts");
}
TEST_F(ActorCallsTest, ContactWalksToTheActor) {
    EXPECT_WORLD_CASE("contact_walks_to_the_actor");
}

// ---- actor display (calls/DisplayCalls.lua) ----

class DisplayCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("DisplayCalls");
    }
};

TEST_F(DisplayCallsTest, NamePadText) {
    EXPECT_WORLD_CASE("name_pad_text");
    EXPECT_TRUE(log().contains("actor is null"));
}
TEST_F(DisplayCallsTest, KillTitlesAlsoOnRecordsNotBuiltYet) {
    EXPECT_WORLD_CASE("kill_titles");
}
TEST_F(DisplayCallsTest, KnockBackAgainstTheFacing) {
    EXPECT_WORLD_CASE("knock_back_against_the_facing");
}
TEST_F(DisplayCallsTest, EffectsOnActorsFollowTheDetailSetting) {
    EXPECT_WORLD_CASE("effects_on_actors");
}
TEST_F(DisplayCallsTest, MessagesFloatingTextAndStates) {
    EXPECT_WORLD_CASE("messages_and_floating_text");
    EXPECT_WORLD_CASE("states_and_flags");
    EXPECT_WORLD_CASE("unknown_scene_effect");
}

// ---- the hero (calls/HeroCalls.lua) ----

class HeroCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("HeroCalls");
    }
};

TEST_F(HeroCallsTest, WithoutAHeroTheQueriesAnswerEmpty) {
    EXPECT_WORLD_CASE("without_a_hero_the_queries_answer_empty");
}
TEST_F(HeroCallsTest, TargetSelection) {
    EXPECT_WORLD_CASE("target_selection");
}
TEST_F(HeroCallsTest, PvpModeAndHeroData) {
    EXPECT_WORLD_CASE("pvp_mode_and_record");
    EXPECT_WORLD_CASE("hero_data_from_the_scripts");
    EXPECT_TRUE(log().contains("error unknown_key 5"));
}
TEST_F(HeroCallsTest, SkillCallsWithoutAHeroDoNothing) {
    EXPECT_WORLD_CASE("skill_calls_without_a_hero_or_a_panel");
}
TEST_F(HeroCallsTest, SkillListsReachThePanelAndAutomaticCombat) {
    EXPECT_WORLD_CASE("the_battle_panel_and_automatic_combat_get_the_lists");
}
TEST_F(HeroCallsTest, UsableSkillOfTheLowestSlotIndex) {
    EXPECT_WORLD_CASE("the_usable_skill_of_the_lowest_slot_index");
}
TEST_F(HeroCallsTest, RequestedSkillPlaysOnTheHeroAtTheTarget) {
    EXPECT_WORLD_CASE("a_requested_skill_plays_on_the_hero_at_the_target");
}
TEST_F(HeroCallsTest, SkillQueuesAndAnimations) {
    EXPECT_WORLD_CASE("skill_queues_and_animations_on_any_actor");
}
TEST_F(HeroCallsTest, HidingAndShowingTheHero) {
    EXPECT_WORLD_CASE("hiding_and_showing_the_hero");
}
TEST_F(HeroCallsTest, StatesSightAndLocks) {
    EXPECT_WORLD_CASE("states_and_locks");
    EXPECT_WORLD_CASE("the_state_list_names_the_notify_states");
}
TEST_F(HeroCallsTest, MountingAndGettingOff) {
    EXPECT_WORLD_CASE("mounting_and_getting_off");
}
TEST_F(HeroCallsTest, BuffsWaitForTheHero) {
    EXPECT_WORLD_CASE("buffs_wait_for_the_hero");
}
TEST_F(HeroCallsTest, PlayerRecordAndTeam) {
    EXPECT_WORLD_CASE("player_record_and_team");
}
TEST_F(HeroCallsTest, LevelUpShow) {
    EXPECT_WORLD_CASE("level_up_show");
}
TEST_F(HeroCallsTest, SkillsFromThePlayerRecordAndTheBattleTitle) {
    EXPECT_WORLD_CASE("skills_from_the_player_record_and_the_battle_title");
}
TEST_F(HeroCallsTest, TemporarySkillSets) {
    EXPECT_WORLD_CASE("temporary_skill_sets");
}

// ---- the scene (calls/SceneCalls.lua) ----

class SceneCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("SceneCalls");
    }
};

TEST_F(SceneCallsTest, CommonItemsCallBackOnTouchAndGo) {
    EXPECT_WORLD_CASE("common_items");
}
TEST_F(SceneCallsTest, StatuesOfRankedPlayersAndEmptyPlaces) {
    EXPECT_WORLD_CASE("statue_of_a_ranked_player");
    EXPECT_WORLD_CASE("statue_of_an_empty_place");
}
TEST_F(SceneCallsTest, AStatueTableWithAWrongFieldIsReportedAndRaisedAgain) {
    EXPECT_WORLD_CASE("a_statue_table_with_a_wrong_field_is_reported");
    EXPECT_TRUE(log().contains("ShowSceneStatue: field name is no text"));
}
TEST_F(SceneCallsTest, DoorsOpenAndCloseByWave) {
    EXPECT_WORLD_CASE("doors_by_wave");
}
TEST_F(SceneCallsTest, ADramaPointWithoutARowIsLogged) {
    ASSERT_TRUE(run("LuaHelper.PlayDramaCutSceneById(424242)"));
    EXPECT_TRUE(log().contains("TplDramaPoint 没有找到id为424242的数据"));
}
TEST_F(SceneCallsTest, NpcVoicesAndTalks) {
    EXPECT_WORLD_CASE("npc_voices_and_talks");
}

// ---- automatic play (calls/AutoPlayCalls.lua) ----

class AutoPlayCallsTest : public WorldScriptFixture {
protected:
    void SetUp() override {
        WorldScriptFixture::SetUp();
        loadWorldSuite("AutoPlayCalls");
    }
};

TEST_F(AutoPlayCallsTest, SettingsStartAtTheirDefaults) {
    EXPECT_WORLD_CASE("a_settings_start_at_their_defaults_and_keep_what_is_set");
    EXPECT_WORLD_CASE("list_settings_take_positions_from_one");
}
TEST_F(AutoPlayCallsTest, RangeTypeSetsTheSightOfTheHero) {
    EXPECT_WORLD_CASE("range_type_sets_the_sight_of_the_hero");
}
TEST_F(AutoPlayCallsTest, HangPointsFromText) {
    EXPECT_WORLD_CASE("hang_points_from_text");
}
TEST_F(AutoPlayCallsTest, ModeSwitches) {
    EXPECT_WORLD_CASE("hang_switch");
    EXPECT_WORLD_CASE("follow_and_state_queries");
    EXPECT_WORLD_CASE("npc_approach_needs_the_npc");
    EXPECT_TRUE(log().contains("NPC不存在"));
}

// The scene configuration as the scripts hand it over, read into records.
TEST_F(WorldCallsTest, SceneConfigurationTablesBecomeRecords) {
    ASSERT_TRUE(run(R"(
        SceneManager = SceneManager or {}
        function SceneManager.GetTransferList(id)
            return {{id = 4, pos_x = 10.7, pos_y = -3.9}, {id = 5.9}}
        end
        function SceneManager.GetAreas(id)
            return {{pos_x = 3, pos_y = 4, width = 2.5, height = 6, eulerAngles = 30,
                     type = 2, param1 = 7, multiple = 3}}
        end
        function SceneManager.GetNPCList(id)
            return {{resName = "7001", pos_x = 1.9, pos_z = -2.5, eulerAngles = 90.8},
                    {resName = "x7"}}
        end
        function SceneManager.GetDoorList(id)
            return {{wave = 2, pos_x = 1.5, pos_y = 2.5, pos_z = 3.5, scale_x = 1, scale_y = 2,
                     scale_z = 3, eulerAngles = 45.5, resName = "door_a", cross = 1}}
        end
        function SceneManager.GetDramaTriggerList(id)
            return {{resName = "12", pos_x = 1.5, pos_z = 2.5, scale_x = 4, scale_y = 5,
                     scale_z = 6, eulerAngles = 10}}
        end
        function SceneManager.GetCollectionPointList(id)
            return {a = {id = 31, pos_x = 8, pos_y = 9}}
        end
        function SceneManager.GetBirthPoint(id)
            if id == 1 then return {1, id = 40, pos_x = 5.5, pos_y = 6.5} end
            return {id = 41, pos_x = 1, pos_y = 2}
        end
    )"));
    const auto gates = CSHelper::GetSceneGateConfig(kSceneId);
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[0].type, SceneObjectData::TYPE_PORTAL);
    EXPECT_EQ(gates[0].id, 4);
    EXPECT_EQ(gates[0].pos, glm::vec3(10, 0, -3));
    EXPECT_EQ(gates[0].modelName, "scene_portal");
    EXPECT_EQ(gates[1].id, 5);
    EXPECT_EQ(gates[1].pos, glm::vec3(0));

    const auto areas = CSHelper::GetSceneAreasConfig(kSceneId);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].pos, glm::vec3(3, 0, 4));
    EXPECT_EQ(areas[0].scale, glm::vec3(2.5f, 100, 6));
    EXPECT_EQ(areas[0].ratate, glm::vec3(0, 30, 0));
    EXPECT_EQ(areas[0].parm, 2);
    EXPECT_EQ(areas[0].parm2, 7);
    EXPECT_EQ(areas[0].protect_time, 3);
    EXPECT_EQ(areas[0].modelName, "Area");

    const auto npcs = CSHelper::GetSceneNPCConfig(kSceneId);
    ASSERT_TRUE(npcs.has_value());
    ASSERT_EQ(npcs->size(), 2u);
    EXPECT_EQ((*npcs)[0].id, 7001);
    EXPECT_EQ((*npcs)[0].pos, glm::vec3(1, 0, -2));
    EXPECT_EQ((*npcs)[0].ratate, glm::vec3(0, 90, 0));
    EXPECT_EQ((*npcs)[1].id, 0);

    const auto doors = CSHelper::GetSceneDoorConfig(kSceneId);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].type, SceneObjectData::TYPE_DOOR);
    EXPECT_EQ(doors[0].id, 2);
    EXPECT_EQ(doors[0].pos, glm::vec3(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(doors[0].ratate, glm::vec3(0, 45.5f, 0));
    EXPECT_EQ(doors[0].parm, 1);
    EXPECT_EQ(doors[0].modelName, "door_a");

    const auto dramas = CSHelper::GetSceneDramaTriggerConfig(kSceneId);
    ASSERT_EQ(dramas.size(), 1u);
    EXPECT_EQ(dramas[0].id, 12);
    EXPECT_EQ(dramas[0].pos, glm::vec3(1.5f, 0, 2.5f));
    EXPECT_EQ(dramas[0].scale, glm::vec3(4, 5, 6));

    const auto points = CSHelper::GetSceneCollectionPointConfig(kSceneId);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].id, 31);
    EXPECT_EQ(points[0].pos, glm::vec3(8, 0, 9));

    const auto birth = CSHelper::GetSceneBirthPoint(1);
    ASSERT_TRUE(birth.has_value());
    EXPECT_EQ(birth->type, SceneObjectData::TYPE_REBIRTH_POINT);
    EXPECT_EQ(birth->id, 40);
    EXPECT_EQ(birth->pos, glm::vec3(5, 0, 6));
    // Only named fields: the length is 0 and there is no birth point.
    EXPECT_FALSE(CSHelper::GetSceneBirthPoint(2).has_value());
}

TEST_F(WorldCallsTest, SceneCallsConvertAndChangeTheLightTone) {
    ASSERT_TRUE(run("value = nil"));
    EXPECT_EQ(text(eval("LuaHelper.Convert2Int(-3.9)")), "-3.000000");
    EXPECT_EQ(text(eval("LuaHelper.Convert2Int(nil)")), "0.000000");
    EXPECT_EQ(text(eval("LuaHelper.Convert2Int('7')")), "0.000000");
    const auto tone = [] { return data::CTplSceneData::mDictData.at(kSceneId)->scene_light_id; };
    // Another scene: only the row, and only as default.
    auto other = std::make_shared<data::TplSceneData>();
    other->id = kSceneId + 1;
    data::CTplSceneData::mDictData[kSceneId + 1] = other;
    ASSERT_TRUE(
        run("LuaHelper.changeSceneLightTone(" + std::to_string(kSceneId + 1) + ", 4, false)"));
    EXPECT_EQ(data::CTplSceneData::mDictData.at(kSceneId + 1)->scene_light_id, 0);
    ASSERT_TRUE(
        run("LuaHelper.changeSceneLightTone(" + std::to_string(kSceneId + 1) + ", 4, true)"));
    EXPECT_EQ(data::CTplSceneData::mDictData.at(kSceneId + 1)->scene_light_id, 4);
    data::CTplSceneData::mDictData.erase(kSceneId + 1);
    ASSERT_TRUE(run("LuaHelper.changeSceneLightTone(" + std::to_string(kSceneId) + ", 2, true)"));
    EXPECT_EQ(tone(), 2);
    // A record list that is no list adds nothing; a bad field is the script's error.
    ASSERT_TRUE(run("LuaHelper.AddSceneObjectList('{}')"));
    EXPECT_FALSE(run("LuaHelper.AddSceneObjectList('[{\"id\": \"x\"}]')"));
}

TEST_F(WorldCallsTest, TipsLayerAndJump) {
    ASSERT_TRUE(run(R"(
        NoticeCtrl = NoticeCtrl or {}
        function NoticeCtrl.ShowTips(t, go, state) tipsSeen = t.id .. " " .. go.name .. " " .. state end
    )"));
    engine::Object& go = engine::Object::create("cell");
    ASSERT_TRUE(run("tipsTable = {id = 9}"));
    auto table = script::LuaManager::instance().lua()->GetTable("tipsTable");
    CSHelper::ShowTips(table, &go, "Source");
    EXPECT_EQ(text(eval("tipsSeen")), "9 cell Source");

    EXPECT_EQ(CSHelper::getSceneLayerType(), engine::Layers::shared().nameToLayer("Scene"));

    engine::Object& loot = engine::Object::create("loot");
    engine::Object& from = engine::Object::create("from");
    from.transform().setPosition({2, 1, 3});
    CSHelper::tween(&loot, engine::Ease::Linear, &from.transform(), 4.0f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(loot.transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(loot.transform().position().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace scripttest
