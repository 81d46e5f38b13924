#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PresentationFixture.h"
#include "actor/ModelObject.h"
#include "engine/Animator.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "fx/Effect.h"
#include "res/AssetBundleManager.h"

namespace {

using actor::ModelObject;
using actortest::PresentationTest;

class ModelObjectTest : public PresentationTest {};

std::vector<std::string> requests(const ModelObject& m) {
    std::vector<std::string> out;
    const auto& r = m.lastRequest();
    for (std::size_t i = 0; i < r.paths.size(); ++i)
        out.push_back(std::to_string(r.codes[i]) + " " + r.paths[i]);
    return out;
}

// What a first load asks for, in order, with its codes: the model, the animator table, then
// per part the main texture, mask, flow, flow mask and normal map it has.
TEST_F(ModelObjectTest, AFirstLoadAsksForEveryAssetWithItsCode) {
    struct Case {
        const char* what;
        int32_t rowId;
        int lightModel;
        bool gpuSupported;
        std::vector<std::string> asked;
        bool loadCtrl = true;
    };
    const std::string m = "external_res/characters/model/";
    const std::string c = "external_res/characters/ctrl/";
    const std::string t = "external_res/characters/texture/";
    const std::vector<Case> cases = {
        {"two parts, the first with mask, flow, flow mask and normal map",
         1001,
         0,
         true,
         {"-1 " + m + "hero_m", "-2 " + c + "hero_ctrl", "0 " + t + "hero_m_body",
          "10 " + t + "hero_m_body_m", "30 " + t + "hero_m_flow", "40 " + t + "hero_m_flow_m",
          "20 " + t + "hero_m_body_n", "1 " + t + "hero_m_head"}},
        {"a row without shader level keeps its masks under scene lighting",
         1002,
         0,
         true,
         {"-1 " + m + "hero_f", "-2 " + c + "hero_ctrl", "0 " + t + "hero_f_body",
          "10 " + t + "hero_f_body_m", "30 " + t + "hero_f_flow", "1 " + t + "hero_f_hair_a_2s"}},
        {"and drops them under fixed lighting 2",
         1002,
         2,
         true,
         {"-1 " + m + "hero_f", "-2 " + c + "hero_ctrl", "0 " + t + "hero_f_body",
          "1 " + t + "hero_f_hair_a_2s"}},
        {"a row with shader level keeps them under fixed lighting 3",
         1001,
         3,
         true,
         {"-1 " + m + "hero_m", "-2 " + c + "hero_ctrl", "0 " + t + "hero_m_body",
          "10 " + t + "hero_m_body_m", "30 " + t + "hero_m_flow", "40 " + t + "hero_m_flow_m",
          "20 " + t + "hero_m_body_n", "1 " + t + "hero_m_head"}},
        {"skinned on the graphics card: the player's model, no animator table",
         2001,
         0,
         true,
         {"-1 " + m + "wolf_gpu", "0 " + t + "wolf"}},
        {"the same row on a device without half floats",
         2001,
         0,
         false,
         {"-1 " + m + "wolf", "-2 " + c + "wolf_ctrl", "0 " + t + "wolf"}},
        {"and without its animator table, after the skinned one that has none either",
         2001,
         0,
         false,
         {"-1 " + m + "wolf", "0 " + t + "wolf"},
         false},
        {"one part without textures of its own list",
         7001,
         0,
         true,
         {"-1 " + m + "horse_01", "-2 " + c + "horse_ctrl", "0 " + t + "horse_01"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::RenderTexture::setFormatSupported(engine::RenderTextureFormat::ARGBHalf,
                                                  k.gpuSupported);
        auto model = ModelObject::getInstance(std::string("case") + k.what, false);
        model->loadResource(row(k.rowId), nullptr, k.lightModel, "", k.loadCtrl);
        EXPECT_EQ(requests(*model), k.asked);
        EXPECT_TRUE(model->loading());
        model->dispose();
    }
}

// Every first load of a row asks for the same assets. Models of one row loading side by side
// each ask for all of them, name them on their parts and finish with textures of their own;
// a pooled model's reload asks for its own and leaves the next first load of the row whole.
TEST_F(ModelObjectTest, FirstLoadsOfOneRowAskAlikeAndEachFinishes) {
    auto first = ModelObject::getInstance("hero_m", false);
    auto second = ModelObject::getInstance("hero_m", false);
    ASSERT_NE(first, second);
    int finished = 0;
    engine::Object& holder = engine::Object::create("holder");
    const auto attach = [&](ModelObject* mo) {
        mo->attachModel(&holder.transform());
        ++finished;
    };
    first->loadResource(row(1001), attach, 0, "", true);
    const std::vector<std::string> asked = requests(*first);
    second->loadResource(row(1001), attach, 0, "", true);
    EXPECT_EQ(requests(*second), asked);
    ASSERT_EQ(second->modelSets.size(), first->modelSets.size());
    for (std::size_t i = 0; i < first->modelSets.size(); ++i) {
        const actor::ModelPart& a = first->modelSets[i];
        const actor::ModelPart& b = second->modelSets[i];
        SCOPED_TRACE(a.texStr);
        EXPECT_EQ(std::tie(b.modelStr, b.texStr, b.texStrMask, b.texStrNormal, b.texStrFlow,
                           b.texStrFlowMask, b.flowArgu, b.shader),
                  std::tie(a.modelStr, a.texStr, a.texStrMask, a.texStrNormal, a.texStrFlow,
                           a.texStrFlowMask, a.flowArgu, a.shader));
    }
    ASSERT_TRUE(frameUntil([&] { return finished == 2; }));
    for (const auto& model : {first, second}) {
        ASSERT_TRUE(model->isLoaded);
        for (const actor::ModelPart& part : model->modelSets) {
            ASSERT_TRUE(part.tex);
            EXPECT_EQ(part.tex->name(), part.texStr);
        }
        ASSERT_TRUE(model->modelSets.at(0).texNM);
        EXPECT_EQ(model->modelSets.at(0).texNM->name(), "hero_m_body_n");
    }
    EXPECT_NE(first->getModel(), second->getModel());

    data::TplChaRes& recoloured = variant(1001, 9007);
    recoloured.cha_tex = "hero_m_body|hero_f_body";
    first->dispose();
    auto reused = ModelObject::getInstance("hero_m", false);
    ASSERT_EQ(reused, first);
    reused->loadResource(row(9007), nullptr, 0, "", true);
    EXPECT_EQ(requests(*reused).size(), 1u) << "only the texture the row changed";
    auto third = ModelObject::getInstance("hero_m", false);
    third->loadResource(row(1001), nullptr, 0, "", true);
    EXPECT_EQ(requests(*third), asked);
}

// A part list longer than the codes allow is cut at ten parts, with an error line.
TEST_F(ModelObjectTest, MoreThanTenPartsAreCutToTen) {
    data::TplChaRes& wide = variant(3001, 9001);
    wide.cha_mod_part = "p0|p1|p2|p3|p4|p5|p6|p7|p8|p9|p10|p11";
    wide.cha_tex = "t0|t1|t2|t3|t4|t5|t6|t7|t8|t9|t10|t11";
    auto model = ModelObject::getInstance("wide", false);
    model->loadResource(row(9001), nullptr, 0, "", true);
    EXPECT_EQ(model->modelSets.size(), 10u);
    EXPECT_EQ(model->lastRequest().codes.back(), 9);
    EXPECT_TRUE(logs.contains("ModelObject charResId:9001 has 12 parts, only 10 are loaded"));
}

// First loads of one row, one after another: each names its parts with the shader it is
// given when the row lists none (an empty list or one of empty pieces), the row's own
// otherwise, and each reports what is wrong with the row.
TEST_F(ModelObjectTest, EachFirstLoadOfARowNamesItsPartsAndReportsTheRow) {
    data::TplChaRes& none = variant(1001, 9011);
    none.shader = "";
    data::TplChaRes& blank = variant(1001, 9012);
    blank.shader = "|";
    data::TplChaRes& own = variant(1001, 9013);
    own.shader = "ShaderA|ShaderB";
    data::TplChaRes& short_ = variant(1001, 9014);
    short_.shader = "";
    short_.cha_tex = "hero_m_body";
    struct Load {
        int32_t rowId;
        const char* given;
        std::vector<std::string> shaders;
    };
    const std::vector<Load> loads = {
        {9011, "GivenA", {"GivenA", "GivenA"}},   {9011, "GivenB", {"GivenB", "GivenB"}},
        {9011, "GivenB", {"GivenB", "GivenB"}},   {9011, "GivenA", {"GivenA", "GivenA"}},
        {9012, "GivenA", {"GivenA", "GivenA"}},   {9012, "GivenC", {"GivenC", "GivenC"}},
        {9013, "GivenA", {"ShaderA", "ShaderB"}}, {9013, "GivenB", {"ShaderA", "ShaderB"}},
        {9014, "GivenA", {"GivenA", "GivenA"}},   {9014, "GivenB", {"GivenB", "GivenB"}},
        {9014, "GivenB", {"GivenB", "GivenB"}},
    };
    std::size_t shortRowLoads = 0;
    for (const Load& l : loads) {
        SCOPED_TRACE(std::to_string(l.rowId) + " given " + l.given);
        auto model = ModelObject::getInstance("named", false);
        model->loadResource(row(l.rowId), nullptr, 0, l.given, true);
        std::vector<std::string> shaders;
        for (const actor::ModelPart& part : model->modelSets) shaders.push_back(part.shader);
        EXPECT_EQ(shaders, l.shaders);
        EXPECT_EQ(model->modelSets.at(0).texStr, "hero_m_body");
        EXPECT_EQ(model->modelSets.at(0).texStrNormal, "hero_m_body_n");
        shortRowLoads += l.rowId == 9014;
        EXPECT_EQ(logs.count("ModelObject charResId:9014 has 1 textures for 2 parts"),
                  shortRowLoads);
        model->dispose();
    }
}

// A loaded model given back and taken again with the same row finishes at once, before
// loadResource returns, without asking for anything; a changed texture asks for that texture
// only, and the model finishes when it has come.
TEST_F(ModelObjectTest, AReusedModelLoadsOnlyWhatTheRowChanged) {
    auto first = loadedModel(row(1002));
    ASSERT_TRUE(first);
    engine::Object* object = first->getModel();
    first->dispose();
    EXPECT_EQ(ModelObject::pooledCount("hero_f"), 1u);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->parent(), ModelObject::poolObject());

    auto again = ModelObject::getInstance("hero_f", false);
    EXPECT_EQ(again, first) << "the pooled model is handed out again";
    EXPECT_TRUE(object->activeSelf());
    int finished = 0;
    again->loadResource(
        row(1002), [&](ModelObject*) { ++finished; }, 0, "", true);
    EXPECT_EQ(finished, 1) << "finished before loadResource returned";
    EXPECT_TRUE(again->lastRequest().paths.empty());
    EXPECT_TRUE(again->isLoaded);

    data::TplChaRes& recoloured = variant(1002, 9002);
    recoloured.cha_tex = "hero_f_body|hero_m_head";
    finished = 0;
    engine::Object& holder = engine::Object::create("holder");
    again->loadResource(
        row(9002),
        [&](ModelObject* mo) {
            mo->attachModel(&holder.transform());
            ++finished;
        },
        0, "", true);
    EXPECT_EQ(requests(*again),
              std::vector<std::string>{"1 external_res/characters/texture/hero_m_head"});
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(again->isLoaded);
    ASSERT_TRUE(frameUntil([&] { return finished == 1; }));
    EXPECT_EQ(again->getModel(), object) << "nothing instantiated again";
    ASSERT_TRUE(again->modelSets.at(1).tex);
    EXPECT_EQ(again->modelSets[1].tex->name(), "hero_m_head");
    EXPECT_EQ(mat(*again, 1).mainTexture(), again->modelSets[1].tex);
}

// Thirty models wait at most: the 31st given back destroys the oldest model of the first
// queue that has one (in key order) and the count stays 30. A model that may not be cached
// is destroyed instead of queued.
TEST_F(ModelObjectTest, TheThirtyFirstModelGivenBackEvictsTheOldestOfTheFirstQueue) {
    std::vector<ModelObject::Ptr> models;
    for (int i = 0; i < 31; ++i) {
        auto m = ModelObject::getInstance(i < 30 ? "k2" : "k1", false);
        engine::Object& holder = engine::Object::create("holder");
        m->loadResource(
            row(5001), [&holder](ModelObject* mo) { mo->attachModel(&holder.transform()); }, 0, "",
            true);
        models.push_back(m);
    }
    ASSERT_TRUE(frameUntil([&] {
        for (const auto& m : models)
            if (!m->isLoaded) return false;
        return true;
    }));
    for (int i = 0; i < 30; ++i) models[i]->dispose();
    EXPECT_EQ(ModelObject::poolCount(), 30);
    const engine::Ref<engine::Object> oldest(models[0]->getModel());
    const engine::Ref<engine::Object> second(models[1]->getModel());
    models[30]->dispose();
    EXPECT_EQ(ModelObject::poolCount(), 30);
    EXPECT_EQ(ModelObject::pooledCount("k1"), 1u);
    EXPECT_EQ(ModelObject::pooledCount("k2"), 29u);
    step(0);
    EXPECT_FALSE(oldest) << "the first model given back under k2 went";
    EXPECT_TRUE(second);

    auto uncached = ModelObject::getInstance("k3", false);
    engine::Object& holder = engine::Object::create("holder");
    uncached->canCached = false;
    uncached->loadResource(
        row(5001), [&](ModelObject* mo) { mo->attachModel(&holder.transform()); }, 0, "", true);
    ASSERT_TRUE(frameUntil([&] { return uncached->isLoaded; }));
    const engine::Ref<engine::Object> gone(uncached->getModel());
    uncached->dispose();
    step(0);
    EXPECT_FALSE(gone);
    EXPECT_EQ(ModelObject::pooledCount("k3"), 0u);
    EXPECT_EQ(ModelObject::poolCount(), 30);

    ModelObject::clearPool();
    step(0);
    EXPECT_EQ(ModelObject::poolCount(), 0);
    EXPECT_EQ(ModelObject::poolObject(), nullptr);
    EXPECT_FALSE(second);
}

// A model given back while its assets load leaves nothing behind: no object of its own and
// no render texture stay, the answer is ignored, and what it asked for is asked for again by
// its next load.
TEST_F(ModelObjectTest, AModelGivenBackWhileLoadingLeaksNothing) {
    ModelObject::getInstance("warm", false)->dispose();  // the pool's root exists from here
    engine::World& world = runtime.world();
    const std::size_t objects = world.objectCount();
    const int textures = engine::RenderTexture::liveCount();

    int finished = 0;
    {
        auto model = ModelObject::getInstance("hero_m", false);
        model->loadResource(
            row(1001), [&](ModelObject*) { ++finished; }, 0, "", true);
        ASSERT_TRUE(model->loading());
        model->dispose();
    }
    for (int i = 0; i < 30; ++i) step(1.0 / 30);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(engine::RenderTexture::liveCount(), textures);

    // A loaded model whose reload is given up asks for the same textures next time.
    auto model = loadedModel(row(1002));
    ASSERT_TRUE(model);
    data::TplChaRes& recoloured = variant(1002, 9003);
    recoloured.cha_tex = "hero_f_body|hero_m_head";
    model->loadResource(
        row(9003), [&](ModelObject*) { ++finished; }, 0, "", true);
    model->dispose();
    for (int i = 0; i < 10; ++i) step(1.0 / 30);
    EXPECT_EQ(finished, 0) << "the answer came to a model given back";
    auto reused = ModelObject::getInstance("hero_f", false);
    ASSERT_EQ(reused, model);
    reused->loadResource(
        row(9003), [&](ModelObject*) { ++finished; }, 0, "", true);
    EXPECT_EQ(requests(*reused).size(), 1u) << "the texture that never came is asked for again";
    ASSERT_TRUE(frameUntil([&] { return finished == 1; }));
    EXPECT_EQ(reused->modelSets.at(1).tex->name(), "hero_m_head");
}

// A reload asked for while an earlier one still loads leaves the earlier queue the paths it
// was given: each queue gives back the packages it took, so once both are through every
// package is held as often as before them.
TEST_F(ModelObjectTest, AReloadDuringAnEarlierOneLeavesEveryPackageHeldAsBefore) {
    auto model = loadedModel(row(1002));
    ASSERT_TRUE(model);
    auto holds = [] {
        std::map<std::string, int> out;
        for (const auto& [key, bundle] : AssetBundleManager::LoadedAssetBundles())
            out[key] = bundle.m_ReferencedCount;
        return out;
    };
    const auto before = holds();

    data::TplChaRes& recoloured = variant(1002, 9005);
    recoloured.cha_tex = "hero_f_body|hero_m_head";
    data::TplChaRes& otherCtrl = variant(1002, 9006);
    otherCtrl.anim_ctrl = "npc_ctrl";
    int finished = 0;
    model->loadResource(
        row(9005), [&](ModelObject*) { ++finished; }, 0, "", true);
    ASSERT_TRUE(model->loading());
    model->loadResource(
        row(9006), [&](ModelObject*) { ++finished; }, 0, "", true);
    ASSERT_EQ(requests(*model).size(), 2u) << "the controller and the texture given up";
    ASSERT_TRUE(frameUntil([&] { return finished == 1; }));
    for (int i = 0; i < 10; ++i) step(1.0 / 30);
    EXPECT_EQ(finished, 1) << "the answer to the request given up is ignored";
    EXPECT_EQ(model->animCtrlStr, "npc_ctrl");
    EXPECT_EQ(holds(), before);
}

// A missing model asset is logged and leaves the model unloaded without a callback; a model
// that no callback attached is destroyed right after loading.
TEST_F(ModelObjectTest, AMissingModelOrAModelNobodyTookEndsAtOnce) {
    data::TplChaRes& missing = variant(5001, 9004);
    missing.cha_mod = "no_such_model";
    auto model = ModelObject::getInstance("no_such_model", false);
    int finished = 0;
    model->loadResource(
        row(9004), [&](ModelObject*) { ++finished; }, 0, "", true);
    ASSERT_TRUE(frameUntil([&] { return !model->loading(); }));
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(model->isLoaded);
    EXPECT_EQ(model->getModel(), nullptr);
    EXPECT_TRUE(logs.contains("onResourceLoaded with not exist res:0, charResId:9004"));

    auto unattached = ModelObject::getInstance("sword_01", false);
    engine::Ref<engine::Object> made;
    unattached->loadResource(
        row(5001),
        [&](ModelObject* mo) {
            made = mo->getModel();
            ++finished;
        },
        0, "", true);
    ASSERT_TRUE(frameUntil([&] { return finished == 1; }));
    EXPECT_TRUE(unattached->isLoaded);
    step(0);
    EXPECT_FALSE(made) << "destroyed right after loading";
}

// The row's effects: pairs of effect id and placement, "none" the model's root, Euler angles
// after "#"; a pair whose anchor is missing is skipped and the next one still mounted. They go
// when the model is given back and come again when it is reused.
TEST_F(ModelObjectTest, TheRowsEffectsAreMountedAtTheirAnchors) {
    data::TplChaRes& king = variant(2002, 9005);
    king.fx = "12|nowhere|12|none|10|head#0_90_0";
    auto model = loadedModel(row(9005));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->fxCount(), 2u);
    fx::Effect* aura = model->fxAt(0);
    fx::Effect* stun = model->fxAt(1);
    EXPECT_EQ(aura->effectID, 12);
    EXPECT_EQ(parentName(&aura->object()), "wolf_king");
    EXPECT_EQ(stun->effectID, 10);
    EXPECT_EQ(parentName(&stun->object()), "head");
    EXPECT_NEAR(stun->object().transform().localEulerAngles().y, 90, 1e-3);

    model->disposeFx(12);
    EXPECT_EQ(model->fxCount(), 1u);
    model->dispose();
    EXPECT_EQ(model->fxCount(), 0u);
    auto again = ModelObject::getInstance("wolf_king", false);
    again->loadResource(row(9005), nullptr, 0, "", true);
    EXPECT_EQ(again->fxCount(), 2u);
}

// An equipment mesh re-skinned on the body: its bones become the body's bones of the same
// names, its root bone the body's, its spare bone goes, and it hangs under the body.
TEST_F(ModelObjectTest, EquipmentIsReskinnedOntoTheBodysSkeleton) {
    auto body = loadedModel(row(1001));
    auto cape = loadedModel(row(8001));
    ASSERT_TRUE(body && cape);
    EXPECT_TRUE(ModelObject::combineSkinMeshToModel(body.get(), cape.get(), "Bip001"));
    step(0);
    EXPECT_EQ(cape->originBones, std::vector<std::string>{"Bip001 Spine"});
    auto* skin = cape->getModel()->getBehaviourInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->bones().size(), 1u);
    EXPECT_EQ(skin->bones()[0].get(),
              body->getModel()->findChild("Bip001/Bip001 Pelvis/Bip001 Spine"));
    EXPECT_EQ(skin->rootBone(), body->getModel()->findChild("Bip001"));
    EXPECT_EQ(cape->getModel()->findChild("Bone001"), nullptr);
    EXPECT_EQ(cape->getModel()->parent(), body->getModel());
    EXPECT_FALSE(cape->getModel()->getBehaviour<engine::Animator>()->enabled());
    EXPECT_FALSE(ModelObject::combineSkinMeshToModel(body.get(), loadedModel(row(5001)).get(), ""))
        << "a weapon has no skinned renderer";
}

}  // namespace
