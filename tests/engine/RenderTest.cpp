/*
 * Exercises the render side without a screen: shaders, materials, render textures, meshes,
 * renderers, level-of-detail groups and particle systems are plain state that tests set and read
 * back. Drawing calls go into a log of records, which takes the place of a picture. Shaders,
 * globals, live textures and render settings belong to the current Runtime, so a test needs one
 * alive before it touches them. Time comes from a manual clock, and particle systems move only
 * when a test steps the runtime. Refused operations are checked twice, by their result and by the
 * message in the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Graphics.h"
#include "engine/LODGroup.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"

namespace {

using engine::Material;
using engine::Object;
using engine::RenderTexture;
using engine::Shader;

// Gives each test a run of its own. The runtime is declared before the log capture, so it starts
// first and ends last, and nothing set in one test reaches the next.
class RenderTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
};

// Uses TEST and not the fixture, because it makes its own two runtimes one after the other. The
// inner block ends the first before the second starts.
TEST(RenderState, ShadersExistOnlyOnceAddedAndEachRunStartsWithoutThem) {
    {
        engine::Runtime first(std::make_unique<engine::ManualClock>());
        EXPECT_EQ(Shader::Find("CharacterUnified_Lite"), nullptr);
        auto lite = Shader::Add("CharacterUnified_Lite", Shader::kQueueAlphaTest);
        EXPECT_EQ(Shader::Find("CharacterUnified_Lite"), lite);
        EXPECT_EQ(lite->renderQueue(), 2450);
        EXPECT_EQ(Shader::Add("CharacterUnified_Lite"), lite);  // the first one stays
        Shader::Remove("CharacterUnified_Lite");
        EXPECT_EQ(Shader::Find("CharacterUnified_Lite"), nullptr);

        Shader::Add("Water");
        Shader::EnableKeyword("_FANCY_STUFF");
        Shader::SetGlobalColor("_g_LightColor", {1, 0.5f, 0, 1});
        // The returned pointer is dropped at the end of this statement, so a created texture goes
        // away at once and is not counted. Only the one in kept remains, which gives the 1 below.
        RenderTexture::make(4, 4)->create();
        auto kept = RenderTexture::make(4, 4);
        kept->create();
        EXPECT_EQ(RenderTexture::liveCount(), 1);
        engine::RenderSettings::current().fogEndDistance = 80;
    }
    engine::Runtime second(std::make_unique<engine::ManualClock>());
    EXPECT_EQ(Shader::Find("Water"), nullptr);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_FANCY_STUFF"));
    EXPECT_FALSE(Shader::HasGlobal("_g_LightColor"));
    EXPECT_EQ(RenderTexture::liveCount(), 0);
    // The 80 set in the first run is gone; 300 is the default distance of a new run.
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, 300);
}

TEST_F(RenderTest, GlobalsReadBackByTypeWithColoursAndVectorsInOneTable) {
    Shader::SetGlobalColor("_g_LightColor", {1, 0.5f, 0, 1});
    Shader::SetGlobalVector("_g_LightDir", {0, -1, 0, 0});
    Shader::SetGlobalFloat("_g_Time", 2.5f);
    Shader::SetGlobalMatrix("_g_Proj", glm::mat4(2.0f));
    auto tex = std::make_shared<engine::Texture>("noise", 8, 8);
    Shader::SetGlobalTexture("_g_Noise", tex);

    // Set as a colour and read as a vector, then the other way round on the next line: both kinds
    // share one table, so a name cannot hold a colour and a vector side by side.
    EXPECT_EQ(Shader::GetGlobalVector("_g_LightColor"), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(Shader::GetGlobalColor("_g_LightDir"), glm::vec4(0, -1, 0, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_g_Time"), 2.5f);
    EXPECT_EQ(Shader::GetGlobalMatrix("_g_Proj"), glm::mat4(2.0f));
    EXPECT_EQ(Shader::GetGlobalTexture("_g_Noise"), tex);
    // An unset vector reads as zeros, the same as one set to zero. Only HasGlobal tells the two
    // apart.
    EXPECT_EQ(Shader::GetGlobalVector("_g_Unset"), glm::vec4(0));
    EXPECT_FALSE(Shader::HasGlobal("_g_Unset"));
}

TEST_F(RenderTest, MaterialsKeepTypedPropertiesKeywordsAndTheirQueue) {
    auto shader = Shader::Add("Custom/Character/CharacterUnified_FlowFX", Shader::kQueueAlphaTest);
    Material m(shader, "flow");
    EXPECT_EQ(m.renderQueue(), 2450);  // the shader's
    m.setRenderQueue(3301);
    EXPECT_EQ(m.renderQueue(), 3301);
    // -1 takes away the material's own queue, so the shader's 2450 shows through again in place of
    // 3301.
    m.setRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), 2450);

    auto tex = std::make_shared<engine::Texture>("flow", 64, 64);
    m.setFloat("_Alpha", 0.5f);
    m.setColor("_FlashColor", {1, 1, 1, 1});
    m.setVector("_ClipRange0", {1, 2, 3, 4});
    m.setMatrix("_ProjMatrix", glm::mat4(3.0f));
    m.setTexture("_FlowTex", tex);
    // Setting a scale is enough to open a texture slot. Further down, _AddTex therefore counts as
    // a property although its texture is null.
    m.setTextureScale("_AddTex", {0.5f, 0.5f});
    m.setMainTextureOffset({0.25f, 0});
    m.enableKeyword("_GPU_ON");
    m.enableKeyword("_ALPHATEST_ON");
    m.disableKeyword("_GPU_ON");

    EXPECT_FLOAT_EQ(m.getFloat("_Alpha"), 0.5f);
    EXPECT_EQ(m.getColor("_FlashColor"), glm::vec4(1));
    EXPECT_EQ(m.getVector("_ClipRange0"), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(m.getMatrix("_ProjMatrix"), glm::mat4(3.0f));
    EXPECT_EQ(m.getTexture("_FlowTex"), tex);
    EXPECT_EQ(m.getTextureScale("_AddTex"), glm::vec2(0.5f));
    EXPECT_EQ(m.getTexture("_AddTex"), nullptr);
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0.25f, 0));
    // Unset values read as neutral ones: a scale of 1 leaves a texture as it is, and a float is 0.
    EXPECT_EQ(m.getTextureScale("_Nothing"), glm::vec2(1));
    EXPECT_FLOAT_EQ(m.getFloat("_Nothing"), 0);
    EXPECT_TRUE(m.hasProperty("_AddTex"));
    EXPECT_FALSE(m.hasProperty("_Nothing"));
    // _GPU_ON was enabled and then disabled, so it leaves the list instead of staying there as an
    // entry that is off.
    EXPECT_EQ(m.shaderKeywords(), std::vector<std::string>{"_ALPHATEST_ON"});

    // The copy takes the values but has tables of its own, so the float and the keyword set on it
    // below must not appear in the original.
    Material copy(m);
    copy.setFloat("_Alpha", 1);
    copy.enableKeyword("_WIND_ON");
    EXPECT_FLOAT_EQ(m.getFloat("_Alpha"), 0.5f);
    EXPECT_FALSE(m.isKeywordEnabled("_WIND_ON"));
    EXPECT_EQ(copy.renderQueue(), 2450);
    // A material cannot exist without a shader; the constructor throws on null, so renderQueue()
    // can fall back on the shader.
    EXPECT_THROW(Material(nullptr), std::logic_error);
}

// A material's values by name read, list and copy as a map by name does, whatever the order
// in which names come and go back: the shader constants of every model set a few dozen, some
// of them again and again.
TEST_F(RenderTest, MaterialValuesByNameBehaveAsAMapByName) {
    // Names that are easy to confuse: they differ in case, by a trailing space or by one more
    // character at the end, one is empty, and one has bytes above 0x7f, which std::string orders
    // after ASCII.
    const std::vector<std::string> names = {"_Alpha",   "_alpha",
                                            "_Alpha2",  "_A",
                                            "",         "_RimColorStrengthAndWidth",
                                            "_Rim",     "_RimColorStrengthAndWidth2",
                                            "_Z",       "\xc3\xad",
                                            "_MainTex", "_Alpha "};
    Material m(Shader::Add("Custom/Character/CharacterUnified"), "probe");
    // The reference: each write to the material is repeated in one of these maps, and the material
    // must then agree with them.
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec2, std::less<>> scales;
    // A fixed seed and unsigned arithmetic, which wraps without error, give the same sequence on
    // each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly; its lowest bit just alternates.
        // Dropping eight of them keeps the choice by % 2 below from following a simple pattern.
        return seed >> 8;
    };
    for (int step = 0; step < 400; ++step) {
        const std::string& name = names[next() % names.size()];
        // Multiples of 1/8 from 0 to 124.875, which a float holds exactly, so the comparisons can
        // ask for equality.
        const float value = static_cast<float>(next() % 1000) / 8.0f;
        if (next() % 2 == 0) {
            m.setFloat(name, value);
            floats[name] = value;
        } else {
            m.setTextureScale(name, {value, -value});
            scales[name] = {value, -value};
        }
    }
    const auto same = [&](const Material& got, const char* what) {
        SCOPED_TRACE(what);
        for (const std::string& name : names) {
            const auto f = floats.find(name);
            // Compares each name, also those that were never written as this kind and so must give
            // the default.
            EXPECT_EQ(got.getFloat(name), f == floats.end() ? 0.0f : f->second) << name;
            const auto s = scales.find(name);
            EXPECT_EQ(got.getTextureScale(name), s == scales.end() ? glm::vec2(1) : s->second)
                << name;
            EXPECT_EQ(got.hasProperty(name), f != floats.end() || s != scales.end()) << name;
        }
        std::vector<std::pair<std::string, float>> listed(got.floats().begin(), got.floats().end());
        // Compared as sequences, so the material must list its floats in the map's sorted order
        // and without duplicates, not merely hold the same values.
        EXPECT_EQ(listed,
                  (std::vector<std::pair<std::string, float>>(floats.begin(), floats.end())));
        std::vector<std::string> slots;
        // No texture was set on the material, only scales; the slots listed must be exactly the
        // names that received a scale.
        for (const auto& [name, slot] : got.textures()) slots.push_back(name);
        std::vector<std::string> expected;
        for (const auto& [name, scale] : scales) expected.push_back(name);
        EXPECT_EQ(slots, expected);
    };
    same(m, "set");
    same(Material(m), "copied");
    Material other(Shader::Add("Scene/Tree"), "other");
    other.setFloat("_Only", 1);
    // Replaces and does not merge: _Only was set just before, and it must be gone, because same()
    // compares the complete list of floats.
    other.copyPropertiesFrom(m);
    same(other, "its properties taken");
}

TEST_F(RenderTest, PrivateMaterialsAreCopiedOnceAndSharedOnesStayUntouched) {
    auto shared = std::make_shared<Material>(Shader::Add("Scene/Tree"), "tree");
    Object& a = Object::create("a");
    auto& ra = a.addBehaviour<engine::MeshRenderer>();
    // The same material sits in two slots, so the checks below can show that a private copy is
    // made per slot and not per material.
    ra.setSharedMaterials({shared, shared});

    // The first call copies the shared material and puts the copy in slot 0, where later calls
    // find it.
    auto own = ra.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "tree (Instance)");
    EXPECT_EQ(ra.material(), own);  // copied once
    own->setFloat("_Alpha", 0.5f);
    EXPECT_FLOAT_EQ(shared->getFloat("_Alpha"), 0);
    EXPECT_TRUE(ra.ownsMaterial(0));
    EXPECT_FALSE(ra.ownsMaterial(1));
    EXPECT_EQ(ra.sharedMaterials()[1], shared);

    // A copy of the object shares the original's materials and copies on its own demand.
    Object& b = Object::instantiate(a);
    auto& rb = *b.getBehaviour<engine::MeshRenderer>();
    EXPECT_EQ(rb.sharedMaterial(), own);
    EXPECT_FALSE(rb.ownsMaterial(0));
    EXPECT_NE(rb.material(), own);

    // Assigning a shared material gives up the private copy in slot 0, and with it the mark of
    // ownership.
    ra.setSharedMaterial(shared);
    EXPECT_FALSE(ra.ownsMaterial(0));
    EXPECT_EQ(ra.sharedMaterial(), shared);
}

// A render texture made, created and released leaves nothing counted; neither does one
// that goes away while created.
TEST_F(RenderTest, RenderTexturesAreCountedFromCreateToRelease) {
    EXPECT_EQ(RenderTexture::liveCount(), 0);
    // make() only describes the texture. It counts as live from create() on, which is why the
    // count is still 0 a few lines below.
    auto water = RenderTexture::make(512, 512, 16);
    water->setName("OnWillRenderObject");
    water->setFilterMode(engine::FilterMode::Bilinear);
    water->setAnisoLevel(0);
    EXPECT_FALSE(water->isCreated());
    EXPECT_EQ(RenderTexture::liveCount(), 0);
    ASSERT_TRUE(water->create());
    EXPECT_TRUE(water->create());  // once only
    auto shadow = RenderTexture::make(256, 256);
    ASSERT_TRUE(shadow->create());

    EXPECT_EQ(RenderTexture::liveCount(), 2);
    const auto live = RenderTexture::live();
    // Asserted before indexing. The list runs in the order of creation here, so the water texture
    // comes first.
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->name(), "OnWillRenderObject");
    EXPECT_EQ(live[0]->width(), 512u);
    EXPECT_EQ(live[0]->depth(), 16);
    EXPECT_EQ(live[0]->format(), engine::RenderTextureFormat::ARGB32);

    // Refused, with the single log message that the end of the test asks for. The same call
    // succeeds once the texture has been released.
    EXPECT_FALSE(water->setSize(256, 256));  // not while created
    water->release();
    EXPECT_FALSE(water->isCreated());
    water->release();  // harmless
    EXPECT_EQ(RenderTexture::liveCount(), 1);
    EXPECT_TRUE(water->setSize(256, 256));
    // The last owner goes while the texture is created, and the count still falls to 0. The list
    // in live is in scope here, so it does not keep its textures alive.
    shadow.reset();
    EXPECT_EQ(RenderTexture::liveCount(), 0);
    // Exactly one record: the repeated create() and the repeated release() above are silent.
    EXPECT_TRUE(log.records().size() == 1 && log.contains("cannot change"));
}

TEST_F(RenderTest, RenderTexturesThatCannotBeMadeAreRefusedWithAReason) {
    RenderTexture::setFormatSupported(engine::RenderTextureFormat::ARGBHalf, false);
    EXPECT_FALSE(RenderTexture::supportsFormat(engine::RenderTextureFormat::ARGBHalf));
    // Refusal comes from create(); make() returns an object even for these values. A negative size
    // is taken as zero, so the width of -4 is reported as "0 x 16". The last row has a valid size
    // and depth and fails only because its format was switched off above.
    const struct {
        int width, height, depth;
        engine::RenderTextureFormat format;
        const char* reason;
    } cases[] = {
        {0, 16, 0, engine::RenderTextureFormat::ARGB32, "0 x 16"},
        {-4, 16, 0, engine::RenderTextureFormat::ARGB32, "0 x 16"},
        {16, 16, 8, engine::RenderTextureFormat::ARGB32, "depth 8"},
        {16, 16, 0, engine::RenderTextureFormat::ARGBHalf, "ARGBHalf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        log.clear();
        auto t = RenderTexture::make(c.width, c.height, c.depth, c.format);
        EXPECT_FALSE(t->create());
        EXPECT_TRUE(log.contains(c.reason));
    }
    EXPECT_EQ(RenderTexture::liveCount(), 0);
}

TEST_F(RenderTest, TemporaryTexturesAreReusedAndCountedWhileHandedOut) {
    auto a = RenderTexture::getTemporary(256, 256, 0);
    auto b = RenderTexture::getTemporary(455, 256, 0);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isTemporary());
    EXPECT_EQ(RenderTexture::temporaryCount(), 2);
    // Goes back to the pool and leaves only b counted. The repeated release below must not take
    // the count down to 0; it is ignored with a message.
    RenderTexture::releaseTemporary(a);
    EXPECT_EQ(RenderTexture::temporaryCount(), 1);
    RenderTexture::releaseTemporary(a);  // not handed out any more
    EXPECT_EQ(RenderTexture::temporaryCount(), 1);
    EXPECT_TRUE(log.contains("not a temporary texture in use"));

    EXPECT_EQ(RenderTexture::getTemporary(256, 256, 0), a);  // the same size comes back
    // The pool matches depth as well as size, so a depth of 24 needs another texture. Handed out
    // now are b, a again and this one, hence the 3 below, although the test keeps no pointer to
    // the last.
    EXPECT_NE(RenderTexture::getTemporary(256, 256, 24), a);
    EXPECT_EQ(RenderTexture::temporaryCount(), 3);
    // A texture from make() was never handed out by the pool, so giving it back changes nothing.
    RenderTexture::releaseTemporary(RenderTexture::make(4, 4));
    EXPECT_EQ(RenderTexture::temporaryCount(), 3);
}

TEST_F(RenderTest, BlitsClearsAndQuadsAreRecordedAgainstTheActiveTarget) {
    auto material = std::make_shared<Material>(Shader::Add("Custom/Scene/RippleGen"), "ripple");
    auto ripple = RenderTexture::make(128, 128);
    ripple->setName("EffectGenRipple");
    ripple->create();
    auto source = std::make_shared<engine::Texture>("frame", 64, 64);

    RenderTexture::setActive(ripple);
    // The first flag is for depth and the second for colour, as the record's fields below confirm.
    engine::GL::clear(false, true, {0, 0, 0, 1});
    engine::Graphics::drawQuad(material, 0);
    // Null makes the screen the active target again. Changing the target adds no record of its
    // own: three drawing calls give three records.
    RenderTexture::setActive(nullptr);
    engine::Graphics::blit(source, nullptr, material, 1);

    const auto& records = engine::Graphics::log();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, engine::RenderRecord::Kind::Clear);
    EXPECT_EQ(records[0].target, "EffectGenRipple");
    EXPECT_TRUE(records[0].clearColor);
    EXPECT_FALSE(records[0].clearDepth);
    EXPECT_EQ(records[1].kind, engine::RenderRecord::Kind::Quad);
    EXPECT_EQ(records[1].who, "ripple");
    // The record keeps the target that was active when the quad was drawn, although it was changed
    // afterwards.
    EXPECT_EQ(records[1].targetTexture, ripple);
    EXPECT_EQ(records[2].kind, engine::RenderRecord::Kind::Blit);
    EXPECT_EQ(records[2].target, "");  // the screen
    EXPECT_EQ(records[2].source, source);
    EXPECT_EQ(records[2].pass, 1);
    engine::Graphics::clearLog();
    EXPECT_TRUE(engine::Graphics::log().empty());
}

TEST_F(RenderTest, TheRenderLogKeepsTheNewestRecordsOfALongRun) {
    auto material = std::make_shared<Material>(Shader::Add("Custom/Scene/RippleGen"), "ripple");
    // The loop index is passed as the pass number, so each record tells which call made it.
    for (int i = 0; i < 100000; ++i) engine::Graphics::drawQuad(material, i);
    const auto& records = engine::Graphics::log();
    // The size is given as a range, from 2048 to 4096, so the log may drop old records in bulk
    // instead of one per call.
    EXPECT_LE(records.size(), 4096u);
    EXPECT_GE(records.size(), 2048u);
    EXPECT_EQ(records.back().pass, 99999);
    // What remains is an unbroken run of the newest calls: with 3000 records kept, the oldest
    // would have pass 97000.
    EXPECT_EQ(records.front().pass, 100000 - static_cast<int>(records.size()));
    engine::Graphics::clearLog();
}

TEST_F(RenderTest, MeshesRefuseTrianglesOutsideTheirVerticesAndCarryBoundsToRenderers) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "quad";
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}};
    EXPECT_TRUE(mesh->setTriangles({0, 1, 2, 0, 2, 3}));
    // Four vertices allow the indices 0 to 3, so 4 is refused. The next call fails for another
    // reason, as two indices make no triangle.
    EXPECT_FALSE(mesh->setTriangles({0, 1, 4}));
    EXPECT_FALSE(mesh->setTriangles({0, 1}));
    // A refused call leaves the six indices of the earlier one in place.
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(log.count("names no vertex"), 1u);
    mesh->recalculateBounds();
    // The vertices span -1 to 1 in x and z and 0 to 2 in y, hence the centre at y = 1 and a size
    // of 2 each way.
    EXPECT_EQ(mesh->bounds().center, glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh->bounds().size(), glm::vec3(2, 2, 2));

    Object& o = Object::create("ground");
    o.transform().setPosition({10, 0, 0});
    o.transform().setLocalScale({2, 3, 2});
    o.addBehaviour<engine::MeshFilter>().setSharedMesh(mesh);
    auto& r = o.addBehaviour<engine::MeshRenderer>();
    // The mesh bounds are scaled, then moved: the centre (0, 1, 0) times (2, 3, 2) plus (10, 0, 0)
    // gives (10, 3, 0), and the size 2 becomes 4, 6 and 4.
    EXPECT_EQ(r.bounds().center, glm::vec3(10, 3, 0));
    EXPECT_EQ(r.bounds().size(), glm::vec3(4, 6, 4));

    // The object's own mesh is a copy; the shared one keeps its arrays.
    auto& own = o.getBehaviour<engine::MeshFilter>()->mesh();
    // Empties the object's copy of its arrays but leaves its name, which the next line still
    // reads.
    own.clear();
    EXPECT_EQ(own.name, "quad Instance");
    EXPECT_EQ(mesh->vertexCount(), 4u);
}

TEST_F(RenderTest, SkinnedBoundsFollowTheRootBone) {
    Object& body = Object::create("body");
    Object& hips = Object::create("Bip001", &body);
    hips.transform().setLocalPosition({0, 1, 0});
    auto& skin = body.addBehaviour<engine::SkinnedMeshRenderer>();
    // The second vector is the half size, so the 1 in y comes out as a height of 2 below.
    skin.setLocalBounds({glm::vec3(0), glm::vec3(0.5f, 1, 0.5f)});
    EXPECT_EQ(skin.bounds().center, glm::vec3(0));
    // Until now the bounds sat on the body at the origin. With a root bone they follow the bone,
    // which stands at y = 1, and their centre moves there.
    skin.setRootBone(&hips);
    skin.setBones({hips.ref()});
    EXPECT_EQ(skin.bounds().center, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(skin.bounds().size().y, 2);
    Object::destroy(&hips);
    EXPECT_EQ(skin.rootBone(), nullptr);
    // The slot stays in the list and its reference reads as null, so the indices of other bones
    // would not shift and callers must check each entry.
    EXPECT_EQ(skin.bones()[0].get(), nullptr);
}

TEST_F(RenderTest, RenderersOfAHierarchyIncludeInactiveOnesOnlyWhenAsked) {
    Object& root = Object::create("fx");
    Object& on = Object::create("on", &root);
    Object& off = Object::create("off", &root);
    Object& deep = Object::create("deep", &off);
    root.addBehaviour<engine::LineRenderer>();
    on.addBehaviour<engine::MeshRenderer>();
    deep.addBehaviour<engine::ParticleSystemRenderer>();
    // Switches off deep along with its parent. Without the flag, the search below finds only the
    // renderers on root and on; with it, the one on deep is the third.
    off.setActive(false);
    EXPECT_EQ(root.getBehavioursInChildren<engine::Renderer>(true).size(), 3u);
    EXPECT_EQ(root.getBehavioursInChildren<engine::Renderer>().size(), 2u);
    // The search upwards starts at an inactive object, passes its inactive parent and still finds
    // the line renderer on the root.
    EXPECT_EQ(deep.getBehaviourInParent<engine::LineRenderer>(),
              root.getBehaviour<engine::LineRenderer>());
}

TEST_F(RenderTest, LodGroupBoundsTakeInEveryLevelsRenderers) {
    Object& tree = Object::create("tree");
    tree.transform().setPosition({0, 0, 5});
    Object& trunk = Object::create("trunk", &tree);
    auto& line = trunk.addBehaviour<engine::LineRenderer>();
    // These points are in world space: their centre is (0, 2, 5), and with the tree at z = 5 the
    // local reference point becomes (0, 2, 0). The extents are 2, 4 and 0, and the group's size is
    // the largest, 4.
    line.setPositions({{-1, 0, 5}, {1, 4, 5}});
    auto& lod = tree.addBehaviour<engine::LODGroup>();
    lod.recalculateBounds();
    EXPECT_FLOAT_EQ(lod.size(), 0);  // no levels, no renderers
    lod.setLODs({{0.08f, {engine::Ref<engine::Renderer>(&line)}}});
    lod.recalculateBounds();
    EXPECT_EQ(lod.lodCount(), 1);
    EXPECT_FLOAT_EQ(lod.size(), 4);
    EXPECT_EQ(lod.localReferencePoint(), glm::vec3(0, 2, 0));
    // The first call counts too, although it found no levels to measure.
    EXPECT_EQ(lod.boundsRecalculations(), 2);
}

TEST_F(RenderTest, LinePointsAreSetByIndexWithinTheirCount) {
    Object& o = Object::create("line");
    auto& line = o.addBehaviour<engine::LineRenderer>();
    // Raising the count makes points at the origin, so index 0 can be read below without having
    // been set.
    line.setPositionCount(2);
    line.setPosition(1, {0, 0, 1});
    EXPECT_EQ(line.getPosition(0), glm::vec3(0));
    EXPECT_EQ(line.getPosition(1), glm::vec3(0, 0, 1));
    EXPECT_THROW(line.setPosition(2, {}), std::out_of_range);
    // A negative count is taken as zero, whereas an index outside the count throws.
    line.setPositionCount(-1);
    EXPECT_EQ(line.positionCount(), 0);
}

// Playback over frames of 0.5 s: a system of 2 s that does not loop, particles of 1 s.
TEST_F(RenderTest, ParticleSystemsPlayStopAndDieOnTheirClock) {
    Object& o = Object::create("sparks");
    auto& p = o.addBehaviour<engine::ParticleSystem>();
    EXPECT_TRUE(p.isPlaying());  // played on awake
    p.loop = false;
    p.duration = 2;
    p.startLifetime = 1;
    p.simulationSpeed = 2;

    struct Frame {
        float time;
        bool playing, emitting, alive, stopped;
    };
    // The particles live 1 s and are emitted until the system's time reaches 2, so some outlast
    // that moment. The third step adds another doubled second, by which they are gone, while
    // time() stays at its end of 2.
    const Frame frames[] = {
        {1.0f, true, true, true, false},    // 0.5 s at double speed
        {2.0f, false, false, true, false},  // the end: particles still live
        {2.0f, false, false, false, true},  // 1 s later (doubled) they are gone
    };
    for (const auto& f : frames) {
        rt.step(0.5);
        SCOPED_TRACE(f.time);
        EXPECT_FLOAT_EQ(p.time(), f.time);
        EXPECT_EQ(p.isPlaying(), f.playing);
        EXPECT_EQ(p.isEmitting(), f.emitting);
        EXPECT_EQ(p.isAlive(), f.alive);
        EXPECT_EQ(p.isStopped(), f.stopped);
    }

    // Playing after the end starts again from 0 instead of going on from 2.
    p.play();
    EXPECT_FLOAT_EQ(p.time(), 0);
    // Stops the emission only: live particles remain and the system counts as alive until clear()
    // removes them.
    p.stop();
    EXPECT_TRUE(p.isAlive());
    p.clear();
    EXPECT_FALSE(p.isAlive());
    EXPECT_TRUE(p.isStopped());

    // The restart of an effect resource: clear, simulate from the start, play.
    p.clear();
    // simulate() leaves the system paused even for 0 s, so the play() that follows is needed to
    // set its time moving again.
    p.simulate(0, true, true);
    EXPECT_TRUE(p.isPaused());
    p.play();
    EXPECT_TRUE(p.isPlaying());
    rt.step(0.25);
    EXPECT_FLOAT_EQ(p.time(), 0.5f);
    p.pause();
    // Time passes for the runtime but not for a paused system, which stays at the 0.5 reached by
    // 0.25 s at double speed.
    rt.step(0.25);
    EXPECT_FLOAT_EQ(p.time(), 0.5f);
}

TEST_F(RenderTest, ParticleSystemsRestartWhenReactivatedAndActOnTheirChildren) {
    Object& root = Object::create("fx");
    Object& child = Object::create("child", &root);
    auto& outer = root.addBehaviour<engine::ParticleSystem>();
    auto& inner = child.addBehaviour<engine::ParticleSystem>();
    rt.step(1);
    EXPECT_FLOAT_EQ(inner.time(), 1);

    // The first argument carries the call on to the children. play(false) below leaves the child
    // stopped, while play() without arguments reaches it again.
    outer.stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(inner.isStopped());
    outer.play(false);
    EXPECT_TRUE(outer.isPlaying());
    EXPECT_FALSE(inner.isPlaying());
    outer.play();
    rt.step(1);

    // Deactivating the root stops both systems. Activating it starts them from 0, not from where
    // they were, because playOnAwake is still set.
    root.setActive(false);
    EXPECT_TRUE(outer.isStopped() && inner.isStopped());
    root.setActive(true);
    EXPECT_TRUE(inner.isPlaying());
    EXPECT_FLOAT_EQ(inner.time(), 0);

    // With this off, activation alone no longer starts the system, so the child stays stopped
    // after being switched off and on.
    inner.playOnAwake = false;
    child.setActive(false);
    child.setActive(true);
    EXPECT_TRUE(inner.isStopped());
}

}  // namespace
