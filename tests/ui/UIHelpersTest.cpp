// Render queues of renderers inside views and the model render textures of pictures.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "fx/ProcessCam.h"
#include "toolkit/Canvas.h"
#include "toolkit/Panel.h"
#include "ui/UIRTModelMaker.h"
#include "ui/UIRenderQueue.h"

namespace uitest {
namespace {

class UIHelpersTest : public UiFixture {};

TEST_F(UIHelpersTest, AViewsEffectSortsWithItsPanel) {
    setRows({{.id = 1, .name = "MainView", .path = "external_res/ui/prefab/MainView"}});
    manager->OpenView("MainView", {});
    settle();
    engine::Object* glow =
        manager->GetBaseViewByViewName("MainView")->rootObject->findChild("Effects/glow");
    ASSERT_NE(glow, nullptr);
    auto* queue = glow->getBehaviour<ui::UIRenderQueue>();
    ASSERT_NE(queue, nullptr);
    auto* panel = toolkit::Panel::find(*glow);
    frame();
    const engine::MaterialPtr& material = glow->getBehaviour<engine::Renderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->renderQueue(), panel->startingRenderQueue + 2);
    queue->SetQueue(5);
    EXPECT_EQ(material->renderQueue(), panel->startingRenderQueue + 5);
    // Renumbered with its view, it follows at the next frame.
    panel->startingRenderQueue += 100;
    frame();
    EXPECT_EQ(material->renderQueue(), panel->startingRenderQueue + 5);
}

TEST_F(UIHelpersTest, ARendererOutsideAnyPanelIsLeftAlone) {
    engine::Object& o = engine::Object::create("loose");
    auto& renderer = o.addBehaviour<engine::ParticleSystemRenderer>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Add("Test/Unlit"));
    material->setRenderQueue(2000);
    renderer.setSharedMaterial(material);
    o.addBehaviour<ui::UIRenderQueue>();
    frame();
    EXPECT_EQ(material->renderQueue(), 2000);
}

TEST_F(UIHelpersTest, AModelPictureSwitchesBetweenThePlainAndTheHdrPath) {
    engine::Object& camObject = engine::Object::create("ModelCam");
    camObject.addBehaviour<engine::Camera>();
    auto& cam = camObject.addBehaviour<fx::ProcessCam>();
    engine::Object& picture = engine::Object::create("Model");
    auto& image = picture.addBehaviour<toolkit::RawImage>();
    auto& maker = picture.addBehaviour<ui::UIRTModelMaker>();
    maker.processCam = &cam;
    maker.SetUp();
    EXPECT_EQ(maker.shader->name(), "UI/Default");
    EXPECT_EQ(image.texture, cam.mainTexture);
    ASSERT_NE(cam.mainTexture, nullptr);
    EXPECT_EQ(cam.mainTexture->width(), 750u);
    maker.isHdrMode = true;
    maker.RefreshMode();
    EXPECT_EQ(maker.shader->name(), "Hidden/UI-HdrRawImage");
    EXPECT_EQ(image.material->shader()->name(), "Hidden/UI-HdrRawImage");
    EXPECT_EQ(image.material->getTexture("_MainTex"), cam.mainTexture);
    EXPECT_EQ(image.material->getTexture("_AlphaTex"), cam.alphaTexture);
    engine::Screen::shared().setResolution(1280, 720);
    maker.OnInitScreen();
    EXPECT_EQ(cam.mainTexture->width(), 1280u);
}

}  // namespace
}  // namespace uitest
