// Depths and render queues of the open views, the main camera, the UI layer and screen fit.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "toolkit/Canvas.h"
#include "toolkit/Panel.h"
#include "toolkit/UIRoot.h"

namespace uitest {
namespace {

// Opens real views through the manager, gives each a known set of panels and compares the depths
// and render queues it hands out. The expected depths fit level x 500 + open index x 30 + 30 +
// place among the view's panels, counted from 1.
class ViewLayersTest : public UiFixture {
protected:
    // A view of n panels (depths 10, 20, ... in reverse order, so numbering must sort them).
    ui::BaseView& view(const std::string& name, int panels) {
        // The open must settle first: GetBaseViewByViewName gives null for a view that has not
        // opened, and the result is dereferenced below.
        manager->OpenView(name, {});
        settle();
        ui::BaseView* v = manager->GetBaseViewByViewName(name);
        engine::Object& root = *v->rootObject;
        // The template's own panels would take places too, so they go before the counted ones are
        // added.
        for (auto* p : root.getBehavioursInChildren<toolkit::Panel>(true)) root.removeBehaviour(*p);
        frame();
        // With panels = 3 this gives p0 depth 30, p1 20 and p2 10.
        for (int i = 0; i < panels; ++i) {
            engine::Object& o = engine::Object::create("p" + std::to_string(i), &root);
            o.addBehaviour<toolkit::Panel>().setDepth(10 * (panels - i));
        }
        // The panels were added after the view opened, so they hold their raw depths until the
        // layers are computed again.
        manager->UpDataViewLayer();
        return *v;
    }
    // Values come in child order, p0 first, not sorted by depth, so a falling list shows that the
    // numbering followed the depths.
    static std::vector<int> depths(const ui::BaseView& v) {
        std::vector<int> out;
        for (auto* p : v.rootObject->getBehavioursInChildren<toolkit::Panel>(true))
            out.push_back(p->depth());
        return out;
    }
    static std::vector<int> queues(const ui::BaseView& v) {
        std::vector<int> out;
        for (auto* p : v.rootObject->getBehavioursInChildren<toolkit::Panel>(true))
            out.push_back(p->startingRenderQueue);
        return out;
    }
};

TEST_F(ViewLayersTest, ViewsAndTheirPanelsAreNumberedByLevelAndOpenOrder) {
    setRows({{.id = 1, .name = "A", .lv = 0},
             {.id = 2, .name = "B", .lv = 1},
             {.id = 3, .name = "C", .lv = 0}});
    ui::BaseView& a = view("A", 3);
    // Panels sorted by depth: the last child has the lowest depth and comes first.
    EXPECT_EQ(depths(a), (std::vector<int>{33, 32, 31}));
    // Queues step by 10 per panel where depths step by 1: p2 gets 3301, p1 3311, p0 3321.
    EXPECT_EQ(queues(a), (std::vector<int>{3321, 3311, 3301}));
    // The first free place after the view's panels: 30 + 3 + 1, and for the queue 3300 + 3 x 10 +
    // 1.
    EXPECT_EQ(a.BaseDepth(), 34);
    EXPECT_EQ(a.BaseRenderQueue(), 3331);
    ui::BaseView& b = view("B", 0);
    EXPECT_EQ(b.BaseDepth(), 560 + 1);  // 1 x 500 + 1 x 30 + 30, then + 0 panels + 1
    // One level up adds 2000 to the queue: at the same index 1, C in level 0 gets 3601 at the end
    // of this test.
    EXPECT_EQ(b.BaseRenderQueue(), 5600 + 1);
    ui::BaseView& c = view("C", 1);
    // The open index counts across levels: C is the third view opened, so 2 x 30 + 30 + 1,
    // although only A shares its level.
    EXPECT_EQ(depths(c), (std::vector<int>{91}));
    // Closing the middle view moves the last one down to index 1.
    manager->CloseView("B");
    EXPECT_EQ(depths(c), (std::vector<int>{61}));
    EXPECT_EQ(queues(c), (std::vector<int>{3300 + 300 + 1}));
}

TEST_F(ViewLayersTest, AReopenedKeptViewDrawsOverTheOthersOfItsLevel) {
    // A has to be a kept view: its object survives the close, so the reference a can still be read
    // after the reopening.
    setRows({{.id = 1, .name = "A", .isDestory = 0}, {.id = 2, .name = "B"}});
    ui::BaseView& a = view("A", 1);
    ui::BaseView& b = view("B", 1);
    EXPECT_EQ(depths(a), (std::vector<int>{31}));
    EXPECT_EQ(depths(b), (std::vector<int>{61}));
    manager->CloseView("A");
    EXPECT_EQ(depths(b), (std::vector<int>{31}));
    // No settle is needed, since a kept view reopens inside the call. It joins the end of the open
    // order, so A and B have swapped places.
    manager->OpenView("A", {});
    EXPECT_EQ(depths(a), (std::vector<int>{61}));
}

TEST_F(ViewLayersTest, AManualPanelKeepsItsValuesButTakesItsPlace) {
    setRows({{.id = 1, .name = "A"}});
    ui::BaseView& a = view("A", 3);
    engine::Object* manual = a.rootObject->findChild("p1");  // depth 20: the middle one
    manual->setTag("MaunlPanel");
    auto* panel = manual->getBehaviour<toolkit::Panel>();
    // view() has already renumbered p1 to 32, so the depth is put back to 20 to make it the lowest
    // of the three.
    panel->setDepth(20);
    panel->startingRenderQueue = 4000;
    manager->UpDataViewLayer();
    // By depth: p1 (20, first place, kept), p2 (31, second), p0 (33, third).
    EXPECT_EQ(depths(a), (std::vector<int>{33, 20, 32}));
    // p1 uses up the first place without taking its values, so 31 and 3301 go to no panel and p2
    // starts at 32 and 3311.
    EXPECT_EQ(queues(a), (std::vector<int>{3321, 4000, 3311}));
}

TEST_F(ViewLayersTest, TheMainCameraIsOffWhileAFullScreenViewIsOpen) {
    setRows({{.id = 1, .name = "Map", .closeMain = 1}, {.id = 2, .name = "A"}});
    engine::Object& cam = engine::Object::create("Main Camera");
    cam.setTag("MainCamera");
    auto& main = cam.addBehaviour<engine::Camera>();
    view("A", 1);
    EXPECT_TRUE(main.enabled());
    view("Map", 1);
    EXPECT_FALSE(main.enabled());
    // A is still open here: the camera follows the views with closeMain, not whether some view is
    // open.
    manager->CloseView("Map");
    EXPECT_TRUE(main.enabled());
}

TEST_F(ViewLayersTest, HidingTheUiLayerKeepsTheBaseLayerAndTurnsTheSceneCameraOn) {
    setRows({});
    engine::Camera* ui = manager->uiCamera();
    ASSERT_NE(ui, nullptr);
    const engine::Layers& layers = engine::Layers::shared();
    manager->SetUIVisible(false);
    EXPECT_EQ(ui->cullingMask, layers.getMask({"UI"}));
    manager->SetUIVisible(true);
    EXPECT_EQ(ui->cullingMask, layers.getMask({"UI", "_UI"}));
    EXPECT_TRUE(manager->isUIVisible());
    // Visibility is read from the camera's mask, not remembered from the last SetUIVisible call,
    // and the "_UI" bit alone does not count as visible. A hidden UI also blocks opening views.
    ui->cullingMask = layers.getMask({"_UI"});
    EXPECT_FALSE(manager->isUIVisible());
    EXPECT_FALSE(manager->canOpenView());
}

// Zoom is the screen height over 640. A screen narrower than 1136:640 gets a taller root so that
// 1136 units still fit across: 1136 x 768 / 1024 = 852. Wider or equal screens keep 640.
TEST_F(ViewLayersTest, TheRootIsFittedToNarrowScreens) {
    struct Case {
        int width, height, rootHeight;
        float zoom;
    };
    for (const Case& c :
         {Case{1024, 768, 852, 1.2f}, Case{2340, 1080, 640, 1.6875f}, Case{1136, 640, 640, 1.0f}}) {
        auto* root = uiRoot->getBehaviour<toolkit::UIRoot>();
        // Each case starts from 640, or the 852 set for the first one would carry over into the
        // next.
        root->manualHeight = root->minimumHeight = root->maximumHeight = 640;
        engine::Screen::shared().setResolution(c.width, c.height);
        engine::LogCapture log;
        manager->UISelfAdaption();
        EXPECT_EQ(root->manualHeight, c.rootHeight) << c.width;
        EXPECT_EQ(root->maximumHeight, c.rootHeight) << c.width;
        EXPECT_FLOAT_EQ(ui::UIManager::zoom(), c.zoom) << c.width;
        EXPECT_TRUE(log.contains(fmt::format("当前机器分辨率为：{}X{}", c.width, c.height)));
        EXPECT_TRUE(log.contains(c.rootHeight == 640 ? "不需要适配" : "设置高度为：852"));
    }
    EXPECT_EQ(manager->GetUIRootActiveHeight(), 640);
}

TEST_F(ViewLayersTest, TheSharedTemplatesAndAtlasesArePreloaded) {
    std::shared_ptr<const engine::Atlas> combat;
    // Installed before setRows so that it is in place when the atlas is handed over; otherwise
    // combat stays null and the assertion below stops the test.
    ui::UIManager::hooks().initCombatAtlas = [&](auto atlas) { combat = atlas; };
    setRows({});
    ASSERT_NE(manager->getItemCellGo(), nullptr);
    EXPECT_EQ(manager->getItemCellGo()->root().name, "ItemCell");
    EXPECT_EQ(manager->namePad->root().name, "NamePad");
    ASSERT_TRUE(manager->TxtPicAtlas && manager->HeadPicAtlas && combat);
    EXPECT_EQ(manager->TxtPicAtlas->name(), "txtpic");
    EXPECT_EQ(manager->HeadPicAtlas->name(), "headpic");
    EXPECT_EQ(combat->name(), "combatnum");
    // The loading view is the child already under the UI root, not a new copy.
    EXPECT_EQ(manager->LoadingViewGo.get(), uiRoot->findChild("Loading"));
    engine::Object* bg = manager->getObjectWithTemplate("BlackBg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(manager->getObjectWithTemplate("nothing"), nullptr);
}

TEST_F(ViewLayersTest, ACanvasHitCountsUnlessItIsTheJoystick) {
    setRows({});
    engine::Object& canvasObject = engine::Object::create("Canvas");
    auto& canvas = canvasObject.addBehaviour<toolkit::Canvas>();
    engine::Object& stick = engine::Object::create("stick", &canvasObject);
    stick.setTag("UI_JS");
    stick.addBehaviour<toolkit::RectTransform>().sizeDelta = {2000, 2000};
    stick.addBehaviour<toolkit::RawImage>();
    // The middle of a 1136 x 640 screen. Both 2000 x 2000 pictures cover it, so only the tag can
    // tell them apart.
    const glm::vec2 centre(568, 320);
    EXPECT_FALSE(ui::UIManager::IsPointerOverCanvasObject(canvas, centre));
    engine::Object& other = engine::Object::create("picture", &canvasObject);
    other.addBehaviour<toolkit::RectTransform>().sizeDelta = {2000, 2000};
    other.addBehaviour<toolkit::RawImage>();
    // The joystick still lies under the point: one other hit is enough.
    EXPECT_TRUE(ui::UIManager::IsPointerOverCanvasObject(canvas, centre));
}

}  // namespace
}  // namespace uitest
