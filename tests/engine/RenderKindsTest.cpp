/*
 * Loads a package with one template that holds a sample of the render component kinds, builds live
 * objects from it and checks them from several sides. The text dump is compared with a golden
 * file, the components are read directly, and a snapshot turns the objects back into template
 * nodes for comparison with the source. Further tests build small nodes in code whose fields
 * cannot be used, and expect a log message and a component that still exists. Shaders have to be
 * added before templates are instantiated, since materials look them up by name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/LODGroup.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/ParticleSystem.h"
#include "engine/Projector.h"
#include "engine/RenderSettings.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Shader.h"
#include "engine/TemplateData.h"
#include "engine/TreeDump.h"
#include "support/KindRoundTrip.h"

namespace {

using engine::Object;
using engine::TemplateNode;

std::string readText(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are, so the golden comparison is byte for byte on
    // each platform.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dump must read as the golden file; GC_UPDATE_GOLDEN=1 writes it instead.
void expectGolden(const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(ENGINE_TEST_FIXTURES) / name;
    // The writing comes before the comparison, and the temporary stream is closed at the end of
    // its statement. An update run therefore reads back the complete new text and passes.
    if (const char* update = std::getenv("GC_UPDATE_GOLDEN"); update && std::string(update) == "1")
        std::ofstream(file, std::ios::binary) << text;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(text, readText(file)) << name;
}

// The sample template of every component kind, from the package the builder made of
// fixtures/content; the run has the shaders it names.
class RenderKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A run knows only the shaders added to it. A material that names another one is reported
        // in the log, and the dump test requires that log to be empty.
        for (const char* s : {"Scene/Ground", "ActorShader/CharacterPBR", "Particles/Additive",
                              "Skybox/Cubemap", "Custom/Shadow/ProjectorMultiplyFloat"})
            engine::Shader::Add(s);
        auto request = engine::Package::openFromFileAsync(std::string(ENGINE_TEST_PACKAGES) +
                                                          "/engine_test!kinds");
        // The request is read at once, without stepping the clock. The message tells apart a
        // request that failed with an error from one that was not made at all.
        ASSERT_TRUE(request && request->package()) << (request ? request->error() : "no request");
        package_ = request->package();
        auto asset = package_->loadAsset("every_kind", engine::AssetType::Template);
        ASSERT_TRUE(asset);
        // The cast is not checked at run time; it rests on having asked for AssetType::Template
        // above.
        template_ = std::static_pointer_cast<const engine::ObjectTemplate>(asset);
    }
    const TemplateNode& tree() const { return template_->root(); }

    // Declared first, so it is built before the other members and destroyed after them: the
    // package and the template go while their run still exists. SetUp needs it for Shader::Add.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    std::shared_ptr<engine::Package> package_;
    std::shared_ptr<const engine::ObjectTemplate> template_;
};

TEST_F(RenderKindsTest, TreeDumpOfATemplateWithEveryComponentKind) {
    Object& root = engine::instantiateTemplate(tree());
    expectGolden("every_kind.dump", engine::dumpTree(root));
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // record, so front() is not called on an empty list.
    EXPECT_TRUE(log.records().empty()) << log.texts().front();
}

TEST_F(RenderKindsTest, TheTemplateBuildsRealComponentsWiredToEachOther) {
    Object& root = engine::instantiateTemplate(tree());
    EXPECT_EQ(root.layer(), engine::Layers::shared().nameToLayer("Scene"));

    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->object(), root.findChild("Main Camera"));
    EXPECT_FLOAT_EQ(camera->farClipPlane, 211);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);

    auto* ground = root.findChild("Ground")->getBehaviour<engine::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    const auto grass = ground->sharedMaterial();
    EXPECT_EQ(grass->shader(), engine::Shader::Find("Scene/Ground"));
    ASSERT_TRUE(grass->mainTexture());
    EXPECT_EQ(grass->mainTexture()->width(), 64u);
    EXPECT_EQ(grass->mainTextureScale(), glm::vec2(4));
    EXPECT_TRUE(grass->isKeywordEnabled("_NORMALMAP"));
    EXPECT_FLOAT_EQ(ground->bounds().size().x, 10);

    auto* body = root.findChild("Body")->getBehaviour<engine::SkinnedMeshRenderer>();
    ASSERT_EQ(body->bones().size(), 2u);
    // The template names bones by path. They must resolve to the objects of this very instance, in
    // the order given, so index 1 is the child of Bip001.
    EXPECT_EQ(body->bones()[1].get(), root.findChild("Bip001/Spine"));
    EXPECT_EQ(body->rootBone(), root.findChild("Bip001"));
    EXPECT_EQ(body->sharedMaterial()->renderQueue(), 2450);

    auto* lod = root.getBehaviour<engine::LODGroup>();
    ASSERT_EQ(lod->lodCount(), 1);
    ASSERT_EQ(lod->lods()[0].renderers.size(), 2u);
    // The level refers to the same component that the object itself returns, not to a copy of it.
    EXPECT_EQ(lod->lods()[0].renderers[0].get(), body);
    EXPECT_GT(lod->size(), 0);

    // The inactive object's particles wait for it to become active.
    Object* sparks = root.findChild("Sparks");
    auto* particles = sparks->getBehaviour<engine::ParticleSystem>();
    EXPECT_TRUE(particles->isStopped());
    // Activation starts the particles inside this call; no step of the clock is needed before they
    // count as playing.
    sparks->setActive(true);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FLOAT_EQ(particles->duration, 2);

    // These settings belong to the run and not to an object: instantiating the template has
    // written them here.
    const auto& settings = engine::RenderSettings::current();
    EXPECT_TRUE(settings.fog);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 80);
    ASSERT_TRUE(settings.skybox);
    EXPECT_EQ(settings.skybox->getColor("_FogColor"), glm::vec4(0.5f, 0.6f, 0.7f, 1));

    EXPECT_EQ(root.findChild("Sun")->getBehaviour<engine::Light>()->type,
              engine::LightType::Directional);
    // As a mask, -1025 is ~1024: each bit is set except bit 10, so the projector leaves out all
    // layers but layer 10.
    EXPECT_EQ(root.findChild("ShadowProjector")->getBehaviour<engine::Projector>()->ignoreLayers,
              -1025);
    // A component type without a class of its own is kept on the object as TemplateData, found by
    // its type name. For real components find() gives null, which the broken-field test relies on.
    ASSERT_NE(engine::TemplateData::find(*root.findChild("Marker"), "SceneObjectHandle"), nullptr);
}

TEST_F(RenderKindsTest, NamedMaterialsAreSharedByEveryInstanceOfTheRun) {
    Object& a = engine::instantiateTemplate(tree());
    Object& b = engine::instantiateTemplate(tree());
    auto* ra = a.findChild("Ground")->getBehaviour<engine::MeshRenderer>();
    auto* rb = b.findChild("Ground")->getBehaviour<engine::MeshRenderer>();
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    // Written through one renderer and read through the other: a change to a named shared material
    // shows in both instances.
    ra->sharedMaterial()->setFloat("_ColorMask", 14);
    EXPECT_FLOAT_EQ(rb->sharedMaterial()->getFloat("_ColorMask"), 14);
}

TEST_F(RenderKindsTest, SnapshotsGiveTheFieldsBackAsTheTemplateWroteThem) {
    Object& root = engine::instantiateTemplate(tree());
    const TemplateNode back = engine::snapshot(root);
    // Every component of every object reads back field for field, apart from the defaults a
    // kind writes out and the template left unsaid.
    std::function<void(const TemplateNode&, const TemplateNode&)> compare =
        [&](const TemplateNode& want, const TemplateNode& got) {
            // The traces nest with the recursion, so a failure prints the names from the root down
            // to the node concerned.
            SCOPED_TRACE(want.name);
            EXPECT_EQ(got.tag, want.tag);
            EXPECT_EQ(got.layer, want.layer);
            // Asserted because the loop below uses the index of one list on the other. A failing
            // ASSERT leaves only this call of the lambda, so sibling nodes are still compared.
            ASSERT_EQ(got.components.size(), want.components.size());
            for (std::size_t i = 0; i < want.components.size(); ++i) {
                EXPECT_EQ(got.components[i].type, want.components[i].type);
                for (const auto& f : want.components[i].fields) {
                    // Looked up by name, so the snapshot may write its fields in another order.
                    const std::string* v = got.components[i].field(f.name);
                    ASSERT_NE(v, nullptr) << f.name;
                    EXPECT_EQ(*v, f.value) << want.components[i].type << "." << f.name;
                }
            }
            ASSERT_EQ(got.children.size(), want.children.size());
            for (std::size_t i = 0; i < want.children.size(); ++i)
                compare(want.children[i], got.children[i]);
        };
    compare(tree(), back);
}

// Broken fields are reported each with its object, type and field; the object still loads.
TEST_F(RenderKindsTest, FieldsThatCannotBeUsedAreReportedAndLeftAtTheirDefaults) {
    // One unusable value per row, with a piece of the message it must cause. Some fail by count or
    // by context: four numbers do not divide into groups of 3, and the triangle [0,1,2] is refused
    // because this node sets no vertices, so even index 0 names none.
    const struct {
        const char* type;
        const char* field;
        const char* value;
        const char* reason;
    } cases[] = {
        {"MeshRenderer", "materials", "[{\"name\":\"M\",\"shader\":\"NoSuchShader\"}]",
         "shader \"NoSuchShader\""},
        {"MeshRenderer", "materials",
         "[{\"shader\":\"Scene/Ground\",\"textures\":{\"_MainTex\":\"nope\"}}]",
         "texture \"nope\""},
        {"MeshRenderer", "materials", "{\"shader\":\"Scene/Ground\"}", "a JSON list"},
        {"MeshRenderer", "materials", "[{\"shader\":\"Scene/Ground\",\"floats\":{\"_A\":\"x\"}}]",
         "documented form"},
        {"Camera", "clearFlags", "Sometimes", "one of the names"},
        {"Light", "type", "Area", "one of the names"},
        {"MeshFilter", "vertices", "[1,2,3,4]", "groups of 3"},
        {"MeshFilter", "triangles", "[0,1,2]", "vertex indices"},
        {"SkinnedMeshRenderer", "bones", "[\"Nowhere\"]", "no object \"Nowhere\""},
        {"Camera", "targetTexture", "{\"width\":0,\"height\":4}",
         "render texture that can be made"},
        {"LODGroup", "lods", "[{\"renderers\":[]}]", "with a height"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        // Without this, a message left by an earlier row with the same reason, such as "one of the
        // names", could satisfy the check.
        log.clear();
        TemplateNode node{"Broken", true, 0, {{c.type, {{c.field, c.value}}}}, {}};
        Object& o = engine::instantiateTemplate(node);
        // The bad field costs only itself: the component is still added, and the next check shows
        // that it is the real one and not TemplateData.
        EXPECT_EQ(o.behaviourCount(), 1u);
        EXPECT_EQ(engine::TemplateData::find(o, c.type), nullptr);  // the real component
        EXPECT_TRUE(log.contains(c.reason)) << (log.texts().empty() ? "" : log.texts().front());
        EXPECT_TRUE(log.contains("template object \"Broken\", component " + std::string(c.type)));
    }
    // A material whose shader is missing keeps the shader's name.
    TemplateNode node{
        "Tree",
        true,
        0,
        {{"MeshRenderer", {{"materials", "[{\"name\":\"Bark\",\"shader\":\"Scene/Tree\"}]"}}}},
        {}};
    Object& tree = engine::instantiateTemplate(node);
    auto material = tree.getBehaviour<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(material->shader()->name(), "Scene/Tree");
    // The shader object held by the material carries the name, but it is not added to the run:
    // Find still gives null, so a missing shader is not mistaken for an existing one.
    EXPECT_EQ(engine::Shader::Find("Scene/Tree"), nullptr);
}

// The run's render settings are fields of the RenderSettings kind too, and come back as the
// template gave them.
TEST_F(RenderKindsTest, EveryFieldComesBackAsItWasRead) {
    testsupport::checkKindsRoundTrip(
        engine::ComponentRegistry::shared(),
        {"Camera", "Light", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer",
         "TrailRenderer", "SpriteRenderer", "ParticleSystem", "ParticleSystemRenderer", "LODGroup",
         "Projector", "RenderSettings"});
}

}  // namespace
