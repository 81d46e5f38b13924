// The sample view scripts driving the view framework through its registrations: the view
// table of the sample content, its templates, and the hooks of the scripts in
// content/scripts/View.
#include <gtest/gtest.h>

#include "SampleViews.h"
#include "ScriptFixture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "toolkit/Kinds.h"
#include "ui/BaseView.h"
#include "ui/QVForm.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UIKinds.h"
#include "ui/UILoadingPanel.h"
#include "ui/UIManager.h"

namespace scripttest {
namespace {

class UIBindingsTest : public ScriptFixture {
protected:
    UIBindingsTest() : ScriptFixture("scriptui", SCRIPT_UI_PACKAGES) {}

    void SetUp() override {
        ScriptFixture::SetUp();
        useSampleViews();
        ASSERT_TRUE(startScripts());
        manager = startViewManager([this](auto done) { return frameUntil(done); });
        ASSERT_NE(manager, nullptr);
    }
    void settle() {
        frameUntil([&] { return manager->ViewInLoading.empty(); });
        frame();
    }
    static std::string calls(const std::string& module) {
        return text(eval("table.concat(" + module + ".calls, ' ')"));
    }
    static std::string value(const std::string& expression) { return text(eval(expression)); }

    ui::UIManager* manager = nullptr;
};

TEST_F(UIBindingsTest, ScriptsOpenAFramedViewAndItsHooksRunInOrder) {
    ASSERT_TRUE(run("UIManager.instance:OpenView('BagView', {page = 1})"));
    settle();
    EXPECT_EQ(calls("BagView"), "ConfigUI:true AddListener AfterOpenView:1");
    EXPECT_EQ(value("BagView.view.pathStr"), "BagView");
    EXPECT_EQ(value("BagView.view.name"), "BagView");
    EXPECT_EQ(value("BagView.view.form.viewName"), "BagView");
    EXPECT_EQ(value("tostring(BagView.view.isOpened)"), "true");
    EXPECT_EQ(value("tostring(UIManager.instance:isOpened('MoneyTopView'))"), "true");
    // The events reached the game manager.
    EXPECT_EQ(value("GameManager.events[#GameManager.events - 1].name"), "ViewOpen");

    // The frame's backdrop closes the view on a click, after the view's own handler ran.
    ui::BaseView* bag = manager->GetBaseViewByViewName("BagView");
    ASSERT_NE(bag, nullptr);
    ui::UIEventListenerEx::GetEx(*bag->form->bgGo).handleClick();
    EXPECT_EQ(value("BagView.clicked"), "BgTop");
    EXPECT_EQ(value("GameManager.lastClicked.name"), "BgTop");
    ui::UIEventListenerEx::GetEx(*bag->form->Go->findChild("Container")).handleClick();
    EXPECT_EQ(calls("BagView"),
              "ConfigUI:true AddListener AfterOpenView:1 BeforeCloseView OnDestory");
    EXPECT_EQ(value("tostring(UIManager.instance:isOpened('MoneyTopView'))"), "false");
    // The view is gone: its fields read nil, its methods raise.
    EXPECT_EQ(value("tostring(BagView.view.pathStr)"), "nil");
    EXPECT_NE(value("select(2, pcall(function() BagView.view:CloseView() end))"), "none");
}

TEST_F(UIBindingsTest, AKeptViewIsFedAndReopenedWithoutANewConfiguration) {
    ASSERT_TRUE(run("UIManager.instance:OpenView('MainView', {tab = 'a'})"));
    settle();
    ASSERT_TRUE(run("UIManager.instance:OpenView('MainView', {tab = 'b'})"));
    ASSERT_TRUE(run("UIManager.instance:CloseView('MainView')"));
    ASSERT_TRUE(run("UIManager.instance:OpenView('MainView')"));
    EXPECT_EQ(calls("MainView"),
              "ConfigUI: AddListener AfterOpenView:a UpdataViewData:b BeforeCloseView "
              "AddListener AfterOpenView");
}

// The shared templates are handles the scripts hold and put back; the preload tells the script
// when it ends; the diagnostic view list holds what the script put in; a frame the script makes
// lives while its root does, with its close button's navigation node.
TEST_F(UIBindingsTest, SharedTemplatesTheViewListAndFramesAreTheScriptsToo) {
    const auto namePad = manager->namePad;
    ASSERT_NE(namePad, nullptr);
    ASSERT_TRUE(run(R"(
        local m = UIManager.instance
        hasCell = m.ItemCellGo ~= nil and m.ComViewGo ~= nil
        kept = m.namePad
        m.namePad = nil
    )"));
    EXPECT_EQ(value("tostring(hasCell)"), "true");
    EXPECT_EQ(manager->namePad, nullptr);
    ASSERT_TRUE(run("UIManager.instance.namePad = kept"));
    EXPECT_EQ(manager->namePad, namePad);
    ASSERT_TRUE(run("UIManager.instance:PreLoad(function() preloaded = true end)"));
    ASSERT_TRUE(frameUntil([&] { return value("tostring(preloaded)") == "true"; }));

    ASSERT_TRUE(run("UIManager.instance:OpenView('BagView', {page = 1})"));
    settle();
    ASSERT_TRUE(run(R"(
        BaseView.wkList = {BagView.view, 7}
        listed = #BaseView.wkList == 1 and BaseView.wkList[1] == BagView.view
        closeNode = BagView.view.form.closeBtnNavControl.NodeId
        local frameRoot = BagView.view.form.Go
        made = QVForm.createInstance(frameRoot)
        made.viewName = "copy"
        made:init(frameRoot)
        none = QVForm.createInstance(nil)
    )"));
    EXPECT_EQ(value("tostring(listed)"), "true");
    EXPECT_EQ(value("closeNode"), "BagView_close");
    EXPECT_EQ(value("made.viewName"), "copy");  // still alive after the call
    EXPECT_EQ(value("tostring(none)"), "nil");
}

TEST_F(UIBindingsTest, AViewTurnsToAnotherAndIsReopenedWithItsData) {
    ASSERT_TRUE(run("UIManager.instance:OpenView('BagView', {page = 1})"));
    settle();
    ASSERT_TRUE(run("BagView.ShowSkills()"));
    settle();
    EXPECT_EQ(calls("SkillView"), "ConfigUI AddListener AfterOpenView:BagView");
    ASSERT_TRUE(run("SkillView.view:CloseView()"));
    settle();
    EXPECT_EQ(value("BagView.calls[#BagView.calls]"), "AfterOpenView:back");
    // The bag and the skills exclude each other.
    ASSERT_TRUE(run("UIManager.instance:OpenView('SkillView')"));
    settle();
    EXPECT_EQ(value("tostring(UIManager.instance:isOpened('BagView'))"), "false");
}

TEST_F(UIBindingsTest, AFullScreenViewHidesTheMainViewAndTheSceneCamera) {
    ASSERT_TRUE(run("UIManager.instance:OpenView('WorldMapView')"));
    settle();
    EXPECT_EQ(value("UIManager.instance.FSM"), "4.000000");
    EXPECT_EQ(value("UIManager.instance:getCurrentState()"), "4.000000");
    ASSERT_TRUE(run("UIManager.instance:CloseView('WorldMapView')"));
    EXPECT_EQ(value("UIManager.instance.FSM"), "1.000000");
    EXPECT_EQ(calls("WorldMapView"),
              "ConfigUI AddListener AfterOpenView BeforeCloseView OnDestory");
}

TEST_F(UIBindingsTest, ATweenReportsItsEasedStepsAndEndsOnAScriptError) {
    ASSERT_TRUE(run("UIManager.instance:OpenView('WorldMapView')"));
    settle();
    ASSERT_TRUE(run("WorldMapTween = WorldMapView.Pan(0, 10, 1)"));
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(value("tostring(WorldMapView.panned)"), "true");
    EXPECT_EQ(value("WorldMapView.steps[#WorldMapView.steps]"), "10.000000");
    // Out quadratic: the first step is more than a linear one would be.
    EXPECT_GT(std::stod(value("WorldMapView.steps[1]")), 10.0 / 30.0);

    engine::LogCapture log;
    ASSERT_TRUE(
        run("failures = 0; TweenUtils.TweenFloat(0, 1, 1, function(v) failures = failures + 1; "
            "error('boom') end)"));
    for (int i = 0; i < 10; ++i) frame();
    // Each failing step is reported, and the tween goes on to its end.
    const double failures = std::stod(value("failures"));
    EXPECT_GT(failures, 1.0);
    EXPECT_EQ(static_cast<double>(log.count("boom")), failures);
}

TEST_F(UIBindingsTest, TheLoadingPanelTakesItsProgressFromTheScripts) {
    ASSERT_TRUE(run("UILoadingPanel.instance:UpdateProgress(0.5, 'loading')"));
    frame();
    EXPECT_EQ(value("UILoadingPanel.instance.tarVal"), "0.500000");
    EXPECT_NEAR(std::stod(value("UILoadingPanel.instance.curVal")), 0.05, 1e-6);
    EXPECT_EQ(value("tostring(SpecialLoadingPanel.instance:isShow())"), "true");
    ASSERT_TRUE(run("UILoadingPanel.instance:Hide()"));
    EXPECT_EQ(value("tostring(SpecialLoadingPanel.instance:isShow())"), "false");
}

}  // namespace
}  // namespace scripttest
