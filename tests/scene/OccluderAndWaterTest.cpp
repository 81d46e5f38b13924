// Occluder fading, distance hiding of scene objects and the water reflection.
#include <gtest/gtest.h>

#include "EnvironmentFixture.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "scene/HideOcclusion.h"
#include "scene/HideSceneObj.h"
#include "scene/WaterReflect.h"

namespace {

using envtest::EnvironmentTest;
using envtest::near;

// The shader names registered in SetUp decide which renderers can fade. Rock has a partner named
// with the suffix "_Blend" and Tree has none, so a test picks its case by the shader name it
// passes to renderer().
class Occluder : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        engine::Shader::Add("Scene/Rock");
        engine::Shader::Add("Scene/Rock_Blend");
        engine::Shader::Add("Scene/Tree");  // no see-through variant
        texture = std::make_shared<engine::Texture>("rock", 4, 4);
    }
    // Each call makes a child object with a material of its own, so the tests can tell by pointer
    // whether a renderer carries its own material or the fade material. Keywords and texture are
    // set before the first hit, because the fade material is expected to carry them over.
    engine::MeshRenderer& renderer(engine::Object& on, const char* shader,
                                   std::vector<const char*> keywords = {}) {
        auto& r = engine::Object::create(shader, &on).addBehaviour<engine::MeshRenderer>();
        auto m = std::make_shared<engine::Material>(engine::Shader::Find(shader));
        for (const char* k : keywords) m->enableKeyword(k);
        m->setMainTexture(texture);
        r.setSharedMaterial(m);
        return r;
    }
    // The list is filled after the behaviour is added but before any step, so the behaviour has
    // its renderers by its first update.
    scene::HideOcclusion& occluder(std::vector<engine::Renderer*> renderers) {
        auto& h = wall->addBehaviour<scene::HideOcclusion>();
        for (auto* r : renderers) h.rendererList.emplace_back(r);
        return h;
    }
    // This initializer runs after the base fixture's constructor and before SetUp, so the wall
    // exists before the shaders are registered.
    engine::Object* wall = &engine::Object::create("Wall");
    std::shared_ptr<engine::Texture> texture;
};

TEST_F(Occluder, ItStandsOnTheTestLayer) {
    occluder({});
    EXPECT_EQ(wall->layer(), engine::Layers::shared().nameToLayer("Test"));
}

TEST_F(Occluder, HitsFadeTo05In025SecondsAndTheOwnMaterialsReturn025SecondsAfter) {
    auto& rock = renderer(*wall, "Scene/Rock", {"_ALPHATEST_ON", "_WIND_ON"});
    const engine::MaterialPtr own = rock.sharedMaterial();
    auto& h = occluder({&rock});
    for (int i = 0; i < 2; ++i) {  // 0.25 s of hits
        // The hit has to be repeated before each step, since a step without one starts the return.
        // Alpha falls by 2 per second: 1 to 0.75 after the first 0.125 s, then to 0.5.
        h.onOcclusion();
        step(0.125);
        EXPECT_TRUE(h.isHide());
    }
    EXPECT_FLOAT_EQ(h.alpha(), 0.5f);
    const engine::MaterialPtr fade = rock.sharedMaterial();
    ASSERT_NE(fade, own);
    EXPECT_EQ(fade->shader()->name(), "Scene/Rock_Blend");
    EXPECT_FLOAT_EQ(fade->getFloat("_Alpha"), 0.5f);
    EXPECT_TRUE(fade->isKeywordEnabled("_ALPHATEST_ON"));
    // With _ALPHATEST_ON the fade material gets _DoubleSided 0; the next test, without that
    // keyword, expects 2.
    EXPECT_FLOAT_EQ(fade->getFloat("_DoubleSided"), 0);
    EXPECT_TRUE(fade->isKeywordEnabled("_WIND_ON"));
    EXPECT_EQ(fade->mainTexture(), texture);
    // Held while hit.
    h.onOcclusion();
    // At the same rate this step would reach 0.25, so the check shows that 0.5 is the floor.
    step(0.125);
    EXPECT_FLOAT_EQ(h.alpha(), 0.5f);
    // The frame without a hit starts the return at once.
    step(0.125);
    // The return runs at the speed of the fade: 0.5 + 0.125 * 2 = 0.75. The fade material stays on
    // until alpha is back at 1.
    EXPECT_FLOAT_EQ(h.alpha(), 0.75f);
    EXPECT_FLOAT_EQ(fade->getFloat("_Alpha"), 0.75f);
    EXPECT_EQ(rock.sharedMaterial(), fade);
    step(0.125);
    EXPECT_FLOAT_EQ(h.alpha(), 1);
    EXPECT_FALSE(h.isHide());
    // The renderer gets back the same material object and not a copy, which is why the pointers
    // are compared.
    EXPECT_EQ(rock.sharedMaterial(), own);
    // The fade material is made once and reused.
    h.onOcclusion();
    step(0.125);
    EXPECT_EQ(rock.sharedMaterial(), fade);
}

TEST_F(Occluder, AHitDuringTheReturnTurnsItDownFromWhereItStood) {
    auto& rock = renderer(*wall, "Scene/Rock");
    auto& h = occluder({&rock});
    h.onOcclusion();
    // At 2 per second the steps give 1 - 0.4 = 0.6, then 0.6 + 0.2 = 0.8, then 0.8 - 0.1 = 0.7.
    // These step lengths are not exact in binary, hence the tolerance below.
    step(0.2);  // 0.6
    step(0.1);  // up to 0.8
    h.onOcclusion();
    step(0.05);  // down to 0.7
    EXPECT_NEAR(h.alpha(), 0.7f, 1e-5f);
    EXPECT_FALSE(rock.sharedMaterial()->isKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FLOAT_EQ(rock.sharedMaterial()->getFloat("_DoubleSided"), 2);
}

TEST_F(Occluder, ARendererWithoutASeeThroughShaderKeepsItsOwnMaterialUnfaded) {
    auto& tree = renderer(*wall, "Scene/Tree");
    auto& rock = renderer(*wall, "Scene/Rock");
    const engine::MaterialPtr own = tree.sharedMaterial();
    // The tree stands first in the list, so the rock's fade also shows that a renderer without a
    // variant does not end the pass over the others.
    auto& h = occluder({&tree, &rock});
    h.onOcclusion();
    step(0.125);
    EXPECT_EQ(tree.sharedMaterial(), own);
    // Nothing may be written to the tree's material, since it is the renderer's own and would keep
    // the value after the fade.
    EXPECT_FALSE(own->hasProperty("_Alpha"));
    EXPECT_FLOAT_EQ(rock.sharedMaterial()->getFloat("_Alpha"), 0.75f);
    // The list keeps an entry for the tree as well, so its indexes match rendererList; the tree's
    // entry is its own material.
    ASSERT_EQ(h.hideList().size(), 2u);
    EXPECT_EQ(h.hideList()[0], own);
}

class HideScene : public EnvironmentTest {
protected:
    // Children lie on the x axis, so with the camera's point at the origin x is also the distance.
    engine::Object& child(engine::Object& parent, float x) {
        auto& c = engine::Object::create(fmt::format("at {}", x), &parent);
        c.transform().setPosition({x, 0, 0});
        return c;
    }
};

TEST_F(HideScene, ChildrenBeyond40UnitsGoOffAtMostOncePer075Seconds) {
    auto& root = engine::Object::create("Props");
    auto& hider = root.addBehaviour<scene::HideSceneObj>();
    auto& nearby = child(root, 10);
    auto& edge = child(root, 40);
    auto& far = child(root, 40.5f);
    // 0.5 s is short of the 0.75 s interval, so the children are collected but not yet measured.
    // The next step brings the total to 0.8 s and the first check runs.
    step(0.5);
    EXPECT_EQ(hider.goList().size(), 3u);
    EXPECT_TRUE(far.activeSelf());  // not yet checked
    step(0.3);
    EXPECT_TRUE(nearby.activeSelf());
    EXPECT_TRUE(edge.activeSelf());  // exactly 40 away stays on
    EXPECT_FALSE(far.activeSelf());
    // From x = 1 the far child is 39.5 away and back in range, but it stays off until the next
    // check. The first 0.5 s is too short for one; the second brings the wait to at least 1 s.
    camera.axis = {1, 0, 0};
    step(0.5);
    EXPECT_FALSE(far.activeSelf());
    step(0.5);
    EXPECT_TRUE(far.activeSelf());
}

class Water : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        auto& cam = engine::Object::create("Main Camera");
        cam.setTag("MainCamera");
        cam.addBehaviour<engine::Camera>();
        engine::Shader::Add("Scene/Water");
    }
    // Each surface gets a material of its own, so the texture and matrix set for one do not show
    // up on another.
    scene::WaterReflect& water(const char* name, glm::vec3 at) {
        auto& o = engine::Object::create(name);
        o.transform().setPosition(at);
        auto& r = o.addBehaviour<engine::MeshRenderer>();
        r.setSharedMaterial(
            std::make_shared<engine::Material>(engine::Shader::Find("Scene/Water")));
        auto& w = o.addBehaviour<scene::WaterReflect>();
        w.clipPlaneOffset = 0.07f;
        return w;
    }
    static engine::Material& material(scene::WaterReflect& w) {
        return *w.object().getBehaviour<engine::Renderer>()->sharedMaterial();
    }
};

TEST_F(Water, EachDrawRendersTheMirroredSceneIntoA512Texture) {
    auto& w = water("Lake", {3, 1, 4});
    // The texture is made by the first draw and not when the behaviour is added.
    EXPECT_EQ(w.renderTexture(), nullptr);
    step(0.1);
    const auto rt = w.renderTexture();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 512);
    EXPECT_EQ(rt->height(), 512);
    EXPECT_EQ(rt->depth(), 16);
    EXPECT_EQ(rt->name(), "OnWillRenderObject");
    EXPECT_EQ(rt->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(rt->anisoLevel(), 0);
    EXPECT_TRUE(rt->isCreated());
    EXPECT_EQ(material(w).getTexture("_RefTex"), rt);
    EXPECT_EQ(material(w).getMatrix("_ProjMatrix"), camera.projection);
    ASSERT_EQ(camera.reflections.size(), 1u);
    EXPECT_EQ(camera.reflections[0].rt, rt);
    // The mirror plane passes through the object's position, with the normal pointing up for this
    // unrotated surface.
    EXPECT_TRUE(near(camera.reflections[0].pos, {3, 1, 4}));
    EXPECT_TRUE(near(camera.reflections[0].normal, {0, 1, 0}));
    EXPECT_FLOAT_EQ(camera.reflections[0].offset, 0.07f);
    step(0.1);
    EXPECT_EQ(w.renderTexture(), rt);  // kept
    // The second draw renders the reflection again but into the same texture.
    EXPECT_EQ(camera.reflections.size(), 2u);
}

TEST_F(Water, SwitchingOffReleasesTheTextureAndSwitchingOnMakesANewOne) {
    auto& a = water("Lake", {0, 0, 0});
    auto& b = water("Pond", {10, 0, 0});
    step(0.1);
    // The count is taken once both surfaces have drawn, so switching off must lower it by exactly
    // two.
    const int live = engine::RenderTexture::liveCount();
    ASSERT_NE(a.renderTexture(), b.renderTexture());  // one texture each
    // Holding the old texture keeps its address from being reused, so the later pointer comparison
    // really proves that a new one was made.
    const auto old = a.renderTexture();
    controls->GetWaterReflect()->SetActiveRT(false);
    step(0.1);
    EXPECT_EQ(a.renderTexture(), nullptr);
    EXPECT_EQ(b.renderTexture(), nullptr);
    // The test still holds a reference, so this only passes if the surface releases the texture
    // explicitly and does not just drop its pointer.
    EXPECT_FALSE(old->isCreated());
    EXPECT_EQ(engine::RenderTexture::liveCount(), live - 2);
    const std::size_t renders = camera.reflections.size();
    step(0.1);
    EXPECT_EQ(camera.reflections.size(), renders);
    controls->GetWaterReflect()->SetActiveRT(true);
    step(0.1);
    ASSERT_NE(a.renderTexture(), nullptr);
    EXPECT_NE(a.renderTexture(), old);
    EXPECT_EQ(a.renderTexture()->width(), 512);
    EXPECT_EQ(engine::RenderTexture::liveCount(), live);
}

TEST_F(Water, NothingIsDrawnWithoutAMainCameraOrAnActiveRenderer) {
    auto& w = water("Lake", {0, 0, 0});
    w.object().getBehaviour<engine::Renderer>()->setEnabled(false);
    step(0.1);
    EXPECT_EQ(w.renderTexture(), nullptr);
    // The renderer is switched on again before the camera goes off, so the second step tests the
    // missing camera alone.
    w.object().getBehaviour<engine::Renderer>()->setEnabled(true);
    engine::Object::find("Main Camera")->setActive(false);
    step(0.1);
    EXPECT_EQ(w.renderTexture(), nullptr);
}

TEST_F(Water, ASurfaceGivesItsTextureUpWhenItGoes) {
    auto& w = water("Lake", {0, 0, 0});
    step(0.1);
    // The reference outlives the surface, so the released state can be read after the object is
    // destroyed.
    const auto rt = w.renderTexture();
    engine::Object::destroy(&w.object());
    EXPECT_FALSE(rt->isCreated());
}

}  // namespace
