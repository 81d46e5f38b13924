#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "actor/ModelObject.h"
#include "data/GameSetting.h"
#include "engine/Renderer.h"
#include "engine/SkinningPlayer.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/SceneLightingData.h"

namespace {

using actor::ModelObject;
using actortest::PresentationTest;
using engine::Material;

class CharacterMaterialTest : public PresentationTest {};

std::vector<std::string> keywords(const Material& m) {
    return m.shaderKeywords();
}

// A row with a shader level draws with the physically based pair (the static one under fixed
// lighting), every keyword on, and its 28 numbers read back into the constants; under fixed
// lighting the light and back light colours come from the numbers too.
TEST_F(CharacterMaterialTest, TwentyEightNumbersFillThePhysicallyBasedConstants) {
    for (int lightModel : {0, 3}) {
        SCOPED_TRACE(lightModel);
        auto body = loadedModel(row(1001), lightModel, "pbr" + std::to_string(lightModel));
        ASSERT_TRUE(body);
        const Material& m = mat(*body);
        EXPECT_EQ(m.shader()->name(),
                  lightModel == 0 ? "ActorShader/CharacterPBR" : "ActorShader/CharacterPBR_Static");
        EXPECT_EQ(m.name(), "Custom/Character/CharacterUnified_VL") << "the part's shader name";
        EXPECT_EQ(keywords(m),
                  (std::vector<std::string>{"_ALPHATEST_ON", "_DOUBLESIDED_ON", "_Emissve_SIN_ON",
                                            "_NORMALMAP", "_REFLECTION_ON", "_USE_LIGHTMASK"}));
        EXPECT_FLOAT_EQ(m.getFloat("_CutOff"), 0.5f);
        EXPECT_FLOAT_EQ(m.getFloat("_DoubleSided"), 0);
        EXPECT_EQ(m.getColor("_Spec"), glm::vec4(0.8f, 0.8f, 0.8f, 1));
        EXPECT_EQ(m.getColor("_Ref"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
        EXPECT_FLOAT_EQ(m.getFloat("_Intensity1"), 1.2f);
        EXPECT_FLOAT_EQ(m.getFloat("_Intensity2"), 0.8f);
        EXPECT_EQ(m.getColor("_SinEmissiveColor"), glm::vec4(1, 0.6f, 0.2f, 1));
        EXPECT_FLOAT_EQ(m.getFloat("_SinEmissiveStrength"), 2);
        EXPECT_FLOAT_EQ(m.getFloat("_SinEmissiveFrequent"), 3);
        EXPECT_EQ(m.getTexture("_SinEmissiveMask"), body->modelSets[0].texFlowMask);
        EXPECT_FALSE(m.hasProperty("_EmissiveColor")) << "number 19 is below 0";
        EXPECT_FLOAT_EQ(m.getFloat("_Smoothness"), 0.6f);
        EXPECT_EQ(m.getTexture("_MaskTex")->name(), "hero_m_body_m");
        EXPECT_EQ(m.getTexture("_NormalTex")->name(), "hero_m_body_n");
        EXPECT_EQ(m.mainTexture()->name(), "hero_m_body");
        EXPECT_EQ(m.hasProperty("_LightColor"), lightModel != 0);
        if (lightModel != 0) {
            EXPECT_EQ(m.getColor("_LightColor"), glm::vec4(1, 0.95f, 0.9f, 1));
            EXPECT_EQ(m.getColor("_BackLightColor"), glm::vec4(0.3f, 0.35f, 0.4f, 1));
            EXPECT_EQ(m.getColor("_AmbientColor"), glm::vec4(0.94117f, 0.94117f, 0.94117f, 1));
            EXPECT_EQ(m.getColor("_RimColor"), glm::vec4(1));
        }
        // The head has no mask entry: it takes no numbers and says so.
        EXPECT_FALSE(mat(*body, 1).hasProperty("_Spec"));
    }
    EXPECT_TRUE(logs.contains("error ShaderConst:1001 cData Length:0, should be 28"));
}

// A row without shader level and with a flow texture reads its 7 numbers into the flow
// overlay; its shader keeps only the keywords the device's level allows. Textures named
// "_a" and "_2s" ask for alpha test and double sides.
TEST_F(CharacterMaterialTest, SevenNumbersFillTheFlowOverlay) {
    data::GameSetting::Instance().actor_shader_level = 1;
    auto body = loadedModel(row(1002), 1);
    ASSERT_TRUE(body);
    const Material& m = mat(*body);
    EXPECT_EQ(m.shader()->name(), "Custom/Character/CharacterUnified_VL");
    EXPECT_EQ(keywords(m), (std::vector<std::string>{"_DOUBLESIDED_ON", "_FLOWOVERLAY_ADD",
                                                     "_REFLECTION_ON", "_USE_LIGHTMASK"}));
    EXPECT_EQ(m.getTexture("_FlowTex")->name(), "hero_f_flow");
    EXPECT_EQ(m.getColor("_FlowColor"), glm::vec4(1, 200 / 255.0f, 120 / 255.0f, 1));
    EXPECT_FLOAT_EQ(m.getFloat("_Flowoverlay"), 0.5f);
    EXPECT_FLOAT_EQ(m.getFloat("_FlowExposure"), 1.2f);
    EXPECT_FLOAT_EQ(m.getFloat("_FlowxSpeed"), 0.3f);
    EXPECT_FLOAT_EQ(m.getFloat("_FlowySpeed"), 0);
    EXPECT_FLOAT_EQ(m.getFloat("_HLIntensity"), 1.5f);
    EXPECT_FLOAT_EQ(m.getFloat("_HLSharp"), 20);
    EXPECT_EQ(m.getColor("_LightColor"), glm::vec4(0.749019f, 0.9921568f, 1, 1));
    const Material& hair = mat(*body, 1);
    EXPECT_EQ(keywords(hair),
              (std::vector<std::string>{"_ALPHATEST_ON", "_DOUBLESIDED_ON", "_USE_LIGHTMASK"}));
    EXPECT_FALSE(hair.hasProperty("_FlowColor"));
    EXPECT_TRUE(body->modelSets[0].renderer()->sharedMaterial() == body->modelSets[0].mat);

    // Light model 0 switches reflection and normal maps off; another turns them back on.
    body->resetFancyKeyword(0);
    EXPECT_FALSE(m.isKeywordEnabled("_REFLECTION_ON"));
    body->resetFancyKeyword(4);
    EXPECT_TRUE(m.isKeywordEnabled("_REFLECTION_ON"));
    EXPECT_FALSE(m.isKeywordEnabled("_NORMALMAP")) << "level 1 has no normal maps";
}

// Numbers that do not fit: a physically based row with fewer than 28 and a flow row with
// other than 7 are logged with their count and leave those constants alone.
TEST_F(CharacterMaterialTest, ShortNumberListsAreLoggedAndSkipped) {
    data::TplChaRes& shortPbr = variant(1001, 9101);
    shortPbr.flow_argu = "1;2;3";
    data::TplChaRes& shortFlow = variant(1002, 9102);
    shortFlow.flow_argu = "255;200;120;x;1";
    auto pbr = loadedModel(row(9101), 0, "a");
    auto flow = loadedModel(row(9102), 0, "b");
    ASSERT_TRUE(pbr && flow);
    EXPECT_TRUE(logs.contains("error ShaderConst:9101 cData Length:3, should be 28"));
    EXPECT_FALSE(mat(*pbr).hasProperty("_Spec"));
    EXPECT_TRUE(logs.contains("error ShaderConst:9102 cData Length:5, should be 7"));
    EXPECT_FALSE(mat(*flow).isKeywordEnabled("_FLOWOVERLAY_ADD"));
    // A part of its own list of numbers passed by the caller takes them.
    flow->initCharacterShaderConst("10;20;30;1;2;3;4");
    EXPECT_FLOAT_EQ(mat(*flow).getFloat("_FlowySpeed"), 4);
}

// A shader the run does not have: one error line, and the part draws with the fallback.
TEST_F(CharacterMaterialTest, AMissingShaderFallsBackWithOneErrorLine) {
    data::TplChaRes& odd = variant(5001, 9103);
    odd.shader = "Custom/NoSuchShader";
    auto model = loadedModel(row(9103));
    ASSERT_TRUE(model);
    EXPECT_EQ(mat(*model).shader()->name(), "CharacterUnified_Lite");
    EXPECT_EQ(logs.count("No such shader: Custom/NoSuchShader"), 1u);
}

// Scene lighting takes the rim of the scene's current lighting as the base rim, black 0.5 0.45
// without one.
TEST_F(CharacterMaterialTest, SceneLightingGivesTheBaseRim) {
    auto lit = std::make_shared<scene::SceneLightingData>(0);
    lit->rimColor = {0.2f, 0.4f, 0.6f, 0};
    lit->rimInten = 1.5f;
    lit->rimSharp = 3;
    scene::QVSceneProxy3DComponent::statics().currentLitData = lit;
    auto model = loadedModel(row(5001));
    ASSERT_TRUE(model);
    EXPECT_EQ(mat(*model).getColor("_RimColor"), lit->rimColor);
    EXPECT_FLOAT_EQ(mat(*model).getFloat("_RimIntensity"), 1.5f);
    scene::QVSceneProxy3DComponent::statics().currentLitData.reset();
    model->resetMtConst();
    EXPECT_EQ(mat(*model).getColor("_RimColor"), glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(mat(*model).getFloat("_RimIntensity"), 0.5f);
    EXPECT_FLOAT_EQ(mat(*model).getFloat("_RimSharp"), 0.45f);
}

// A burn puts the dissolve material on every part and runs its amount from start towards end
// along the square-root curve, always ending at 1; giving it up brings the parts' own
// materials back. Hidden models do not fade.
TEST_F(CharacterMaterialTest, ABurnRunsOnItsCurveAndEndsAtOne) {
    auto model = loadedModel(row(1001));
    ASSERT_TRUE(model);
    model->setBurnFade(1, 0, 0.5f, {1, 0.5f, 0, 1});
    const actor::ModelPart& part = model->modelSets[0];
    ASSERT_TRUE(part.burnMat);
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.burnMat);
    EXPECT_EQ(part.burnMat->shader()->name(), "Dissolve/Dissolve_TexturCoords");
    EXPECT_EQ(part.burnMat->getTexture("_DissolveText"), part.tex);
    EXPECT_EQ(part.burnMat->getColor("_AddColor"), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(part.mat->getFloat("_FlashColorPower"), 0);
    const float frames[] = {0.25f, 0.25f, 0.25f};
    float timer = 1;
    for (float dt : frames) {
        model->update(dt);
        timer -= dt;
        EXPECT_NEAR(part.burnMat->getFloat("_Amount"), (1 - std::sqrt(timer)) * 0.5f, 1e-5)
            << "at " << 1 - timer;
    }
    model->setModelVisible(false);
    model->update(0.25f);
    EXPECT_NEAR(part.burnMat->getFloat("_Amount"), 0.25f, 1e-5) << "hidden: no step";
    model->setModelVisible(true);
    model->update(0.25f);
    EXPECT_FLOAT_EQ(part.burnMat->getFloat("_Amount"), 1) << "the end is always 1";
    model->endBurnFade();
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.mat);
}

// The other timed looks: a flash fades its power, alpha runs linearly to its end, a cloak
// runs on the square-root curve to its end value and gives the materials back by itself
// when asked, freeze and flow stand in until ended.
TEST_F(CharacterMaterialTest, FlashAlphaCloakFreezeAndFlow) {
    auto model = loadedModel(row(1002));
    ASSERT_TRUE(model);
    const actor::ModelPart& part = model->modelSets[0];
    model->startFlashFade(0.4f, {1, 0, 0, 1}, 2);
    model->update(0.1f);
    EXPECT_NEAR(part.mat->getFloat("_FlashColorPower"), 1.5f, 1e-5);
    model->update(0.3f);
    EXPECT_EQ(part.mat->getColor("_FlashColor"), glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(part.mat->getFloat("_FlashColorPower"), 0);

    model->startAlphaFade(1, 1, 0.2f);
    model->update(0.5f);
    EXPECT_NEAR(part.mat->getFloat("_Alpha"), 0.6f, 1e-5);
    model->update(0.6f);
    EXPECT_FLOAT_EQ(part.mat->getFloat("_Alpha"), 0.2f);
    model->endAlphaFade(0.2f);
    EXPECT_FLOAT_EQ(part.mat->getFloat("_Alpha"), 1);

    model->setCloakFade(1, 1, 0, {1, 1, 1, 1}, true);
    ASSERT_TRUE(part.cloakMat);
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.cloakMat);
    EXPECT_EQ(part.cloakMat->getTexture("_NoiseTex")->name(), "normalMap");
    model->update(0.75f);
    EXPECT_NEAR(part.cloakMat->getFloat("_Amt"), 1 - (1 - std::sqrt(0.25f)), 1e-5);
    model->update(0.5f);
    EXPECT_FLOAT_EQ(part.cloakMat->getFloat("_Amt"), 0);
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.mat) << "removed by itself";

    model->setShaderFreeze();
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.freezeMat);
    EXPECT_EQ(part.freezeMat->getTexture("_AddTex")->name(), "flow");
    EXPECT_EQ(part.freezeMat->getTextureScale("_MainTex"), glm::vec2(0.5f));
    EXPECT_FLOAT_EQ(part.freezeMat->getFloat("_RefIntensity"), 1.19f);
    model->endFreeze();
    model->setShaderFlow();
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.flowMat);
    EXPECT_EQ(part.flowMat->getTexture("_FlowTex")->name(), "flow");
    model->endFlow();
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.mat);
}

// A skinned model on the graphics card hands its material to the skinning player.
TEST_F(CharacterMaterialTest, TheSkinningPlayerGetsThePartsMaterial) {
    auto wolf = loadedModel(row(2001));
    ASSERT_TRUE(wolf);
    auto* player = wolf->getModel()->getBehaviour<engine::SkinningPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->material(), wolf->modelSets.at(0).mat);
    EXPECT_TRUE(player->initialized());
    EXPECT_TRUE(mat(*wolf).isKeywordEnabled("_GPU_ON"));
}

}  // namespace
