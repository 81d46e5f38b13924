#include <gtest/gtest.h>

#include <memory>

#include "CameraFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Scenes.h"
#include "engine/Shader.h"
#include "fx/EffectKinds.h"
#include "fx/ProcessCam.h"
#include "toolkit/Canvas.h"

namespace {

using engine::RenderTexture;
using engine::RenderTextureFormat;
using fx::ProcessCam;

class ProcessCamTest : public fxtest::CameraFixture {
protected:
    // The model view's "processCam" object, as the interface's model-view maker builds it.
    ProcessCam& view() {
        engine::Object& o = engine::Object::create("processCam");
        engine::Camera& cam = o.addBehaviour<engine::Camera>();
        cam.clearFlags = engine::CameraClearFlags::SolidColor;
        cam.backgroundColor = glm::vec4(0.0f);
        cam.allowMSAA = false;
        cam.fieldOfView = 30;
        cam.cullingMask = 1 << 9;
        o.transform().setEulerAngles({0, 180, 0});
        return o.addBehaviour<ProcessCam>();
    }
};

TEST_F(ProcessCamTest, AnHdrViewRendersColourAndCoverageIntoTwoPooledTextures) {
    ProcessCam& pc = view();
    engine::Camera& cam = *pc.curCam;
    pc.InitCam(true, 750, 600);
    EXPECT_TRUE(cam.allowHDR);
    ASSERT_TRUE(pc.mainTexture);
    ASSERT_TRUE(pc.alphaTexture);
    EXPECT_EQ(pc.mainTexture->format(), RenderTextureFormat::DefaultHDR);
    EXPECT_EQ(pc.alphaTexture->format(), RenderTextureFormat::ARGB32);
    for (const auto& rt : {pc.mainTexture, pc.alphaTexture}) {
        EXPECT_EQ(rt->width(), 750);
        EXPECT_EQ(rt->height(), 600);
        EXPECT_EQ(rt->depth(), 24);
        EXPECT_TRUE(rt->isTemporary());
    }
    EXPECT_EQ(RenderTexture::temporaryCount(), 2);
    EXPECT_EQ(cam.targetTexture(), pc.mainTexture);

    ASSERT_TRUE(pc.alphaCam);
    const engine::Camera& alpha = *pc.alphaCam;
    EXPECT_EQ(alpha.object().name(), "alphaCam");
    EXPECT_EQ(alpha.object().parent(), &pc.object());
    EXPECT_EQ(alpha.object().transform().position(), pc.object().transform().position());
    EXPECT_EQ(alpha.targetTexture(), pc.alphaTexture);
    EXPECT_EQ(alpha.fieldOfView, 30.0f);
    EXPECT_EQ(alpha.cullingMask, 1 << 9);
    EXPECT_EQ(alpha.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_FALSE(alpha.allowHDR);
    EXPECT_FALSE(alpha.allowMSAA);

    toolkit::RawImage& image =
        engine::Object::create("UI3DRawImage").addBehaviour<toolkit::RawImage>();
    image.material =
        std::make_shared<engine::Material>(engine::Shader::Add("Hidden/UI-HdrRawImage"));
    pc.SetHdrRawImage(image);
    EXPECT_EQ(image.material->getTexture("_MainTex"), pc.mainTexture);
    EXPECT_EQ(image.material->getTexture("_AlphaTex"), pc.alphaTexture);
}

TEST_F(ProcessCamTest, ANewSetUpGivesTheOldTexturesBackFirst) {
    ProcessCam& pc = view();
    pc.InitCam(true, 512, 512);
    const RenderTexture* first = pc.mainTexture.get();
    pc.SetUp(256, 128);
    EXPECT_EQ(RenderTexture::temporaryCount(), 2);
    EXPECT_EQ(pc.mainTexture->width(), 256);
    EXPECT_EQ(pc.alphaTexture->height(), 128);
    EXPECT_NE(pc.mainTexture.get(), first);
    EXPECT_EQ(pc.curCam->targetTexture(), pc.mainTexture);
    EXPECT_EQ(pc.alphaCam->targetTexture(), pc.alphaTexture);
    EXPECT_EQ(pc.object().childCount(), 1u) << "one alpha camera";

    // Reopening a view of the same size reuses the pooled textures.
    pc.SetUp(256, 128);
    pc.SetUp(256, 128);
    EXPECT_EQ(RenderTexture::temporaryCount(), 2);
}

TEST_F(ProcessCamTest, APlainViewHasNoAlphaCameraAndTheViewsEndGivesEverythingBack) {
    ProcessCam& pc = view();
    pc.InitCam(true, 300, 300);
    pc.InitCam(false, 300, 300);
    EXPECT_FALSE(pc.curCam->allowHDR);
    EXPECT_FALSE(pc.alphaCam);
    EXPECT_FALSE(pc.alphaTexture);
    EXPECT_EQ(pc.object().childCount(), 0u);
    ASSERT_TRUE(pc.mainTexture);
    EXPECT_EQ(pc.mainTexture->format(), RenderTextureFormat::ARGB32);
    EXPECT_EQ(RenderTexture::temporaryCount(), 1);
    toolkit::RawImage& image =
        engine::Object::create("UI3DRawImage").addBehaviour<toolkit::RawImage>();
    pc.SetRawImage(image);
    EXPECT_EQ(image.texture, pc.mainTexture);

    pc.InitCam(true, 300, 300);
    EXPECT_EQ(RenderTexture::temporaryCount(), 2);
    engine::Object::destroy(&pc.object());
    EXPECT_EQ(RenderTexture::temporaryCount(), 0) << "every texture is back in the pool";
}

}  // namespace

namespace {

// A view template carries the camera's component with its mode and the model point below it.
TEST_F(ProcessCamTest, AViewTemplateCarriesTheModeAndTheModelPoint) {
    fx::registerEffectKinds(engine::ComponentRegistry::shared());
    const engine::TemplateNode node(
        "processCam", true, 0,
        {engine::TemplateComponent{"Camera", {}},
         engine::TemplateComponent{"ProcessCam",
                                   {{"isHdrMode", "true"}, {"modelPoint", "ModelPoint"}}}},
        {engine::TemplateNode("ModelPoint")});
    engine::Object& o = engine::instantiateTemplate(node);
    const ProcessCam* cam = o.getBehaviour<ProcessCam>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->isHdrMode);
    EXPECT_EQ(cam->modelPoint.get(), o.findChild("ModelPoint"));
    EXPECT_EQ(cam->curCam.get(), o.getBehaviour<engine::Camera>()) << "found when made";
    const engine::TemplateComponent written = engine::describeComponent(*cam);
    ASSERT_NE(written.field("modelPoint"), nullptr);
    EXPECT_EQ(*written.field("modelPoint"), "ModelPoint");
}

}  // namespace
