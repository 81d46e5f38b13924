// The scene's NPC list as the scripts' scene configuration gives it: none before the script
// state is ready, then one record per entry with the row id from its resource name, the
// ground position and the turn, each field read as the facade reads it.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "scene/SceneObjectData.h"

namespace {

using scripttest::ScriptFixture;

class SceneListsTest : public ScriptFixture {};

TEST_F(SceneListsTest, TheNpcListComesFromTheScriptsOnceTheyAreReady) {
    EXPECT_FALSE(script::CSHelper::GetSceneNPCConfig(1001).has_value());
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run(R"(
        SceneManager = SceneManager or {}
        function SceneManager.GetNPCList(sceneId)
            if sceneId ~= 1001 then return {} end
            return {
                { resName = "30001", pos_x = 105.9, pos_z = -3.7, eulerAngles = 180.6 },
                { resName = "chief", pos_x = 1, pos_z = 2 },
                "not an entry",
            }
        end
    )"));
    const auto npcs = script::CSHelper::GetSceneNPCConfig(1001);
    ASSERT_TRUE(npcs.has_value());
    ASSERT_EQ(npcs->size(), 2u);
    const scene::SceneObjectData& chief = (*npcs)[0];
    EXPECT_EQ(chief.id, 30001);
    EXPECT_EQ(chief.pos, glm::vec3(105, 0, -3)) << "whole numbers, toward zero";
    EXPECT_EQ(chief.ratate, glm::vec3(0, 180, 0));
    EXPECT_EQ((*npcs)[1].id, 0) << "a resource name that is no number";
    EXPECT_EQ((*npcs)[1].ratate, glm::vec3(0));
    const auto none = script::CSHelper::GetSceneNPCConfig(1002);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

}  // namespace
