// The light followers of cameras and characters and the one-level detail helper.
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "engine/Camera.h"
#include "engine/LODGroup.h"
#include "engine/Renderer.h"
#include "engine/Scenes.h"
#include "engine/Shader.h"
#include "engine/TreeDump.h"
#include "scene/CameraLightFollow.h"
#include "scene/CameraLightStaticFollow.h"
#include "scene/CharLightFollow.h"
#include "scene/HideOcclusion.h"
#include "scene/HideSceneObj.h"
#include "scene/LODHelper.h"
#include "scene/LitArea.h"
#include "scene/SceneObjectHandle.h"
#include "scene/WaterReflect.h"

namespace {

using engine::Shader;
using envtest::EnvironmentTest;
using envtest::near;

// The reverse of the forward axis turned by e, then by the camera's rotation c.
glm::vec3 expected(const glm::vec3& cameraEuler, const glm::vec3& e) {
    return -(engine::quatFromEuler(cameraEuler) * engine::quatFromEuler(e) * glm::vec3(0, 0, 1));
}

class LightFollow : public EnvironmentTest {
protected:
    engine::Object& cameraObject(const char* name, glm::vec3 euler) {
        auto& o = engine::Object::create(name);
        o.transform().setEulerAngles(euler);
        o.addBehaviour<engine::Camera>();
        return o;
    }
};

TEST_F(LightFollow, CameraFollowersPublishTheirTwoDirectionsTurnedByTheCamera) {
    const glm::vec3 turn{20, 90, 0};
    auto& o = cameraObject("Cam", turn);
    auto& follow = o.addBehaviour<scene::CameraLightFollow>();
    auto& still = o.addBehaviour<scene::CameraLightStaticFollow>();
    still.LightDir_1 = {0, 0, 0};
    step(0.1);
    EXPECT_TRUE(
        near(glm::vec3(Shader::GetGlobalVector("_g_Light1Direction")), expected(turn, {8, -6, 0})));
    EXPECT_TRUE(near(glm::vec3(Shader::GetGlobalVector("_g_Light2Direction")),
                     expected(turn, {-30, -150, 0})));
    EXPECT_EQ(Shader::GetGlobalVector("_g_Light1Direction").w, 0);
    EXPECT_TRUE(near(follow._lightDir_2, expected(turn, {-30, -150, 0})));
    // The static follower writes the capitalised names.
    EXPECT_TRUE(
        near(glm::vec3(Shader::GetGlobalVector("_G_Light1Direction")), expected(turn, {0, 0, 0})));
    EXPECT_TRUE(near(glm::vec3(Shader::GetGlobalVector("_G_Light2Direction")),
                     expected(turn, {-30, -150, 0})));
}

TEST_F(LightFollow, AFollowerOnADisabledCameraLeavesTheGlobalsAsTheyAre) {
    auto& o = cameraObject("Cam", {0, 45, 0});
    o.addBehaviour<scene::CameraLightFollow>();
    o.getBehaviour<engine::Camera>()->setEnabled(false);
    Shader::SetGlobalVector("_g_Light1Direction", {9, 9, 9, 9});
    step(0.1);
    EXPECT_EQ(Shader::GetGlobalVector("_g_Light1Direction"), glm::vec4(9));
}

TEST_F(LightFollow, ACharacterFollowerSetsItsRenderersOwnMaterialOnly) {
    const glm::vec3 turn{0, 180, 0};
    auto& main = cameraObject("Main Camera", turn);
    main.setTag("MainCamera");
    auto& body = engine::Object::create("Body");
    auto& r = body.addBehaviour<engine::SkinnedMeshRenderer>();
    const auto shared = std::make_shared<engine::Material>(Shader::Add("Character"));
    r.setSharedMaterial(shared);
    auto& follow = body.addBehaviour<scene::CharLightFollow>();
    follow.LightDir_1 = {10, 20, 0};
    step(0.1);
    ASSERT_NE(follow.mat, nullptr);
    EXPECT_NE(follow.mat, shared);
    EXPECT_TRUE(r.ownsMaterial(0));
    EXPECT_TRUE(
        near(glm::vec3(follow.mat->getVector("_g_Light1Direction")), expected(turn, {10, 20, 0})));
    EXPECT_TRUE(
        near(glm::vec3(follow.mat->getVector("_g_Light2Direction")), expected(turn, {0, 0, 0})));
    EXPECT_FALSE(shared->hasProperty("_g_Light1Direction"));
    EXPECT_FALSE(Shader::HasGlobal("_g_Light1Direction"));
    // Without a main camera nothing changes.
    main.setActive(false);
    follow.mat->setVector("_g_Light1Direction", glm::vec4(0));
    step(0.1);
    EXPECT_EQ(follow.mat->getVector("_g_Light1Direction"), glm::vec4(0));
}

class Detail : public EnvironmentTest {};

TEST_F(Detail, TheHelperGivesOneLevelAt008WithEveryRendererAndGoes) {
    auto& tree = engine::Object::create("Tree");
    auto& trunk = tree.addBehaviour<engine::MeshRenderer>();
    auto& leaves = engine::Object::create("Leaves", &tree);
    leaves.setActive(false);  // inactive ones count too
    auto& crown = leaves.addBehaviour<engine::MeshRenderer>();
    tree.addBehaviour<scene::LODHelper>();
    EXPECT_EQ(tree.getBehaviour<scene::LODHelper>(), nullptr);
    auto* group = tree.getBehaviour<engine::LODGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->lodCount(), 1);
    EXPECT_FLOAT_EQ(group->lods()[0].screenRelativeTransitionHeight, 0.08f);
    ASSERT_EQ(group->lods()[0].renderers.size(), 2u);
    EXPECT_EQ(group->lods()[0].renderers[0].get(), &trunk);
    EXPECT_EQ(group->lods()[0].renderers[1].get(), &crown);
    EXPECT_EQ(group->boundsRecalculations(), 1);
}

TEST_F(Detail, WithoutRenderersTheGroupStaysEmptyAndTheHelperStillGoes) {
    auto& rock = engine::Object::create("Rock");
    rock.addBehaviour<scene::LODHelper>();
    EXPECT_EQ(rock.getBehaviour<scene::LODHelper>(), nullptr);
    ASSERT_NE(rock.getBehaviour<engine::LODGroup>(), nullptr);
    EXPECT_EQ(rock.getBehaviour<engine::LODGroup>()->lodCount(), 0);
}

TEST_F(Detail, AHelperInATemplateTakesTheRenderersBuiltBelowIt) {
    engine::TemplateNode node("House");
    node.components.push_back({"LODHelper", {}});
    engine::TemplateNode wall("Wall");
    wall.components.push_back({"MeshRenderer", {}});
    node.children.push_back(wall);
    engine::Object& house = engine::instantiateTemplate(node);
    EXPECT_EQ(house.getBehaviour<scene::LODHelper>(), nullptr);
    auto* group = house.getBehaviour<engine::LODGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->lodCount(), 1);
    EXPECT_EQ(group->lods()[0].renderers.size(), 1u);
}

TEST_F(Detail, FollowersOccludersAndWaterAreSceneKinds) {
    engine::TemplateNode node("Props");
    node.components.push_back({"CameraLightFollow", {{"LightDir_1", "[1,2,3]"}}});
    node.components.push_back({"CharLightFollow", {{"LightDir_2", "[4,5,6]"}}});
    node.components.push_back({"WaterReflect", {{"clipPlaneOffset", "0.5"}}});
    node.components.push_back({"LitArea", {{"litIndex", "3"}}});
    node.components.push_back({"HideSceneObj", {}});
    engine::TemplateNode rock("Rock");
    rock.components.push_back({"MeshRenderer", {}});
    node.children.push_back(rock);
    node.components.push_back({"HideOcclusion", {{"renderers", "[\"Rock\"]"}}});
    engine::Object& o = engine::instantiateTemplate(node);
    EXPECT_TRUE(near(o.getBehaviour<scene::CameraLightFollow>()->LightDir_1, {1, 2, 3}));
    EXPECT_TRUE(near(o.getBehaviour<scene::CameraLightFollow>()->LightDir_2, {-30, -150, 0}));
    EXPECT_TRUE(near(o.getBehaviour<scene::CharLightFollow>()->LightDir_2, {4, 5, 6}));
    EXPECT_FLOAT_EQ(o.getBehaviour<scene::WaterReflect>()->clipPlaneOffset, 0.5f);
    EXPECT_EQ(o.getBehaviour<scene::LitArea>()->litIndex, 3);
    EXPECT_NE(o.getBehaviour<scene::HideSceneObj>(), nullptr);
    auto* h = o.getBehaviour<scene::HideOcclusion>();
    ASSERT_EQ(h->rendererList.size(), 1u);
    EXPECT_EQ(h->rendererList[0].get(), o.findChild("Rock")->getBehaviour<engine::Renderer>());
    const auto snap = engine::snapshot(o);
    EXPECT_EQ(*snap.components.back().field("renderers"), "[\"Rock\"]");
}

TEST_F(Detail, AHandMadeSceneMarksItsSceneObjectsWithAHandle) {
    engine::TemplateNode node("Camp");
    node.children.emplace_back("Fire");
    node.components.push_back(
        {"SceneObjectHandle", {{"sceneObjectName", "campfire_1"}, {"sceneObject", "Fire"}}});
    engine::Object& o = engine::instantiateTemplate(node);
    auto* handle = o.getBehaviour<scene::SceneObjectHandle>();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->sceneObjectName, "campfire_1");
    EXPECT_EQ(handle->sceneObject.get(), o.findChild("Fire"));
    const auto snap = engine::snapshot(o);
    EXPECT_EQ(*snap.components.back().field("sceneObject"), "Fire");
}

}  // namespace
