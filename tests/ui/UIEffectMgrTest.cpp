// Effects in the widget hierarchy: holders per id and parent, their loads, detail levels,
// lifetimes and soft clipping.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "fx/EffectUse.h"
#include "toolkit/Panel.h"
#include "ui/UIEffectMgr.h"
#include "ui/UIRenderQueue.h"

namespace uitest {
namespace {

class UIEffectMgrTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Shader::Add("Custom/Effect/Additive");
        data::CTplEffect().InitData(
            "id\tpath\tanchor\tdec\tcd\n\n\n\n"
            "1\texternal_res/effects/prefabs/hit_spark\tcenter\t\t1\n"
            "2\texternal_res/effects/prefabs/hit_spark\tcenter\t\t-1\n"
            "9\texternal_res/effects/prefabs/no_such_effect\tcenter\t\t1\n");
        widget = &engine::Object::create("Slot", uiRoot);
        widget->addBehaviour<toolkit::Panel>();
        widget->setLayer(5);
    }
    void TearDown() override {
        data::CTplEffect::mDictData.clear();
        data::CTplEffect::mRowOrder.clear();
        UiFixture::TearDown();
    }
    // The holder once its effect has loaded.
    engine::Object* loaded(int id, int queue = 10) {
        engine::Object* holder = ui::UIEffectMgr::GetEffectById(queue, id, widget);
        if (holder == nullptr) return nullptr;
        frameUntil([&] { return holder->childCount() > 0; });
        return holder;
    }
    engine::Object* widget = nullptr;
};

TEST_F(UIEffectMgrTest, TheManagerLivesUnderTheUiCamera) {
    ui::UIEffectMgr* mgr = ui::UIEffectMgr::instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->object().name(), "UI_Ef_Mgr");
    EXPECT_EQ(mgr->object().parent(), uiRoot->findChild("Camera"));
    EXPECT_EQ(ui::UIEffectMgr::mTranRoot(), &mgr->object().transform());
    EXPECT_EQ(ui::UIEffectMgr::instance(), mgr);
}

TEST_F(UIEffectMgrTest, AskingAgainReusesTheHolderAndRestartsItsLife) {
    engine::Object* holder = loaded(1);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "DaskEffect_1");
    EXPECT_EQ(holder->parent(), widget);
    EXPECT_EQ(holder->layer(), 5);
    ASSERT_EQ(holder->childCount(), 1u);
    engine::Object& fx = *holder->child(0);
    EXPECT_EQ(fx.layer(), 5);
    EXPECT_NE(fx.findChild("body")->getBehaviour<ui::UIRenderQueue>(), nullptr);
    EXPECT_EQ(fx.findChild("body")->getBehaviour<ui::UIRenderQueue>()->queue, 10);
    for (int i = 0; i < 45; ++i) frame();  // 1.5 s: its life of 1 s ran out
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(ui::UIEffectMgr::GetEffectById(10, 1, widget), holder);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FLOAT_EQ(holder->getBehaviour<fx::EffectUse>()->Life, 1.0f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(holder->childCount(), 1u);  // nothing loaded a second time
    EXPECT_EQ(widget->childCount(), 1u);
}

TEST_F(UIEffectMgrTest, AnEffectWithoutAnEndStaysOn) {
    engine::Object* holder = loaded(2);
    ASSERT_NE(holder, nullptr);
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(UIEffectMgrTest, TheDetailLevelDropsTheHighAndMiddleChildren) {
    struct Case {
        int level;
        bool high;
        bool middle;
    };
    for (const Case& k : {Case{0, false, false}, Case{1, false, true}, Case{2, true, true}}) {
        data::GameSetting::Instance().effect_detail_level = k.level;
        engine::Object* holder = loaded(1);
        ASSERT_NE(holder, nullptr);
        engine::Object* body = holder->child(0)->findChild("body");
        EXPECT_EQ(body->findChild("H")->activeSelf(), k.high) << k.level;
        EXPECT_EQ(body->findChild("M")->activeSelf(), k.middle) << k.level;
        engine::Object::destroyImmediate(holder);
    }
}

TEST_F(UIEffectMgrTest, AnIdWithoutARowLeavesNoHolder) {
    engine::LogCapture log;
    EXPECT_EQ(ui::UIEffectMgr::GetEffectById(10, 77, widget), nullptr);
    EXPECT_TRUE(log.contains("配置表里找不到界面特效ID=77"));
    EXPECT_EQ(widget->childCount(), 0u);
    EXPECT_EQ(ui::UIEffectMgr::GetEffectById(10, 1, nullptr), nullptr);
    // A row whose asset is missing leaves an empty holder that still has its life.
    engine::Object* empty = ui::UIEffectMgr::GetEffectById(10, 9, widget);
    ASSERT_NE(empty, nullptr);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(empty->childCount(), 0u);
    EXPECT_NE(empty->getBehaviour<fx::EffectUse>(), nullptr);
}

TEST_F(UIEffectMgrTest, AHolderGoneWhileLoadingGetsNothing) {
    engine::Object* holder = ui::UIEffectMgr::GetEffectById(10, 1, widget);
    ASSERT_NE(holder, nullptr);
    engine::Object::destroyImmediate(holder);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(widget->childCount(), 0u);
}

TEST_F(UIEffectMgrTest, AClippingPanelSoftensByItsHalfSize) {
    engine::Object& clipObject = engine::Object::create("Clip", uiRoot);
    auto& clip = clipObject.addBehaviour<toolkit::Panel>();
    clip.setClipping(toolkit::Panel::Clipping::SoftClip);
    clip.setBaseClipRegion({0, 0, 200, 100});
    clip.clipSoftness = {0, 4};
    widget->setActive(false);
    engine::Object* holder = ui::UIEffectMgr::GetEffectById_clipping(0, 1, widget, &clip);
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(widget->activeSelf());
    frameUntil([&] { return holder->childCount() > 0; });
    auto renderers = holder->getBehavioursInChildren<engine::Renderer>();
    ASSERT_FALSE(renderers.empty());
    for (engine::Renderer* r : renderers) {
        const engine::MaterialPtr m = r->sharedMaterial();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getVector("_ClipArgs0"), glm::vec4(1000.0f, 12.5f, 0.0f, 1.0f));
        EXPECT_EQ(m->getVector("_ClipRange0"), clip.drawCallClipRange());
    }
}

}  // namespace
}  // namespace uitest
