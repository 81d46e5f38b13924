// A view's life cycle as its script module and the sound channel hear it, its widget events,
// its frame and its sub views.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "toolkit/Panel.h"
#include "toolkit/Sprite.h"
#include "ui/QVForm.h"
#include "ui/QVNavNodeControl.h"
#include "ui/UIEventListenerEx.h"

namespace uitest {
namespace {

// Opens views by name through the manager and compares the log that script hooks, sounds and
// events write together, so that their order relative to each other is checked too.
class BaseViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The rows steer what the tests see. Bag is destroyed on close and brings the money bar,
        // whose view name ends in the 8 of showMoneyTop; Quiet is kept after closing and has no
        // opening sound.
        setRows({{.id = 1,
                  .name = "Bag",
                  .isDestory = 1,
                  .showMoneyTop = 8,
                  .openSoundEffectId = 7,
                  .path = "external_res/ui/prefab/BagView",
                  .title = "title_bag",
                  .isSceneBlur = 2},
                 {.id = 2, .name = "MoneyTopView8", .isDestory = 0, .lv = 2},
                 {.id = 3, .name = "Quiet", .isDestory = 0},
                 {.id = 4, .name = "Back"}});
        // This module's hooks stay out of the log, so the money bar shows up there only through
        // its open and close events.
        scripts->silentModules = {"MoneyTopView8"};
    }
    // Opens a view and lets the loading finish before looking it up. The reference is not an
    // owner: hold a shared pointer if the view is needed after its close.
    ui::BaseView& open(const std::string& name, const ScriptValue& data = {}) {
        manager->OpenView(name, data);
        settle();
        ui::BaseView* view = manager->GetBaseViewByViewName(name);
        EXPECT_NE(view, nullptr) << name;
        return *view;
    }
    // Calls the listener directly, so no pointer position, collider or camera takes part in the
    // click.
    static void click(engine::Object& o) { ui::UIEventListenerEx::GetEx(o).handleClick(); }
};

TEST_F(BaseViewTest, HooksEventsMoneyBarAndSoundsComeInTheirOrder) {
    // Reading the log also empties it, so this drops whatever the setup wrote.
    take();
    auto data = scripts->table("d");
    ui::BaseView& bag = open("Bag", data);
    // The money bar opens after the view (its template loads first).
    EXPECT_EQ(take(),
              "Bag.ConfigUI Bag.AddListener sound 7@2 Bag.AfterOpenView(d) !ViewOpen(Bag) "
              "!ViewOpen(MoneyTopView8)");
    EXPECT_TRUE(manager->isOpened("MoneyTopView8"));
    // Bag is destroyed on close; this shared pointer keeps the object alive so that openDuration
    // can still be read afterwards.
    const auto keep = bag.shared_from_this();
    static_cast<engine::ManualClock&>(runtime_->time().clock()).advance(1.5);
    manager->CloseView("Bag");
    // The bar closes before the view's own close hook; the close event carries the seconds
    // the view was open.
    EXPECT_EQ(take(),
              "!ViewClose(MoneyTopView8,1.5) sound 19@2 Bag.BeforeCloseView "
              "!ViewClose(Bag,1.5) Bag.OnDestory");
    EXPECT_DOUBLE_EQ(keep->openDuration, 1.5);
    EXPECT_FALSE(manager->isOpened("MoneyTopView8"));
}

TEST_F(BaseViewTest, AViewWithoutASoundPlaysNoneAndAKeptOneIsNotConfiguredAgain) {
    open("Quiet");
    manager->CloseView("Quiet");
    take();
    // No settling is needed this time, as the kept view opens within the call. ConfigUI is missing
    // from the log because it ran at the first opening.
    manager->OpenView("Quiet", {});
    EXPECT_EQ(take(), "Quiet.AddListener Quiet.AfterOpenView(nil) !ViewOpen(Quiet)");
    manager->CloseView("Quiet");
    EXPECT_EQ(take(), "Quiet.BeforeCloseView !ViewClose(Quiet,0)");
    // The reload configures Quiet again although it is closed at this point, and it runs none of
    // the opening hooks.
    manager->ReloadAllOpenView();
    EXPECT_EQ(take(), "Quiet.ConfigUI");
}

TEST_F(BaseViewTest, TheFrameIsFoundAndWiredAndTheDarkBackgroundAdded) {
    ui::BaseView& bag = open("Bag");
    ASSERT_NE(bag.form, nullptr);
    ui::QVForm& form = *bag.form;
    EXPECT_EQ(form.viewName, "Bag");
    ASSERT_TRUE(form.closeBtnGo && form.titleGo && form.bgGo);
    // The navigation id is made of the view's name and a fixed ending, so the name must reach the
    // form before its close button is wired.
    EXPECT_EQ(form.closeBtnNavControl->NodeId(), "Bag_close");
    auto* title = form.titleGo->getBehaviour<toolkit::Sprite>();
    EXPECT_EQ(title->spriteName(), "title_bag");
    EXPECT_EQ(title->size(), glm::ivec2(180, 48));  // the sprite's own size
    engine::Object* dark = form.Go->findChild("BlackBg");
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->parent(), form.Go.get());
    take();
    click(*form.closeBtnGo);
    EXPECT_FALSE(manager->isOpened("Bag"));
}

TEST_F(BaseViewTest, ABackdropClickClosesOnlyWhileTheFrameAsksForIt) {
    ui::BaseView& bag = open("Bag");
    ui::QVForm& form = *bag.form;
    engine::Object& container = *form.Go->findChild("Container");
    form.setClickOutsideClose(true);
    // Asking twice must not add a second handler, as one click would then run the close twice.
    form.setClickOutsideClose(true);
    EXPECT_EQ(ui::UIEventListenerEx::GetEx(container).onClick.size(), 1u);
    // Turning the option off has to take effect on the handler that was already added, so this
    // click leaves the view open.
    form.setClickOutsideClose(false);
    click(container);
    EXPECT_TRUE(manager->isOpened("Bag"));
    form.setClickOutsideClose(true);
    click(container);
    EXPECT_FALSE(manager->isOpened("Bag"));
}

TEST_F(BaseViewTest, AFormWithoutAContainerGivesNoFrame) {
    engine::Object& root = engine::Object::create("Form");
    EXPECT_EQ(ui::QVForm::createInstance(&root), nullptr);
    EXPECT_EQ(ui::QVForm::createInstance(nullptr), nullptr);
    // The container is the one part a form can't do without. With it alone a frame is made, and
    // its close button, navigation control and title stay empty.
    engine::Object::create("Container", &root);
    auto form = ui::QVForm::createInstance(&root);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->closeBtnGo || form->closeBtnNavControl || form->titleGo);
}

// A view keeps one function for each widget and kind of event, and a later one takes the place of
// the earlier. After a click function come the click sound and the global click callback; press
// and drag run their function alone.
TEST_F(BaseViewTest, WidgetEventsCallTheLastFunctionStoredForTheirWidget) {
    ui::BaseView& view = open("Quiet");
    engine::Object& a = engine::Object::create("a", view.rootObject.get());
    engine::Object& b = engine::Object::create("b", view.rootObject.get());
    view.AddOnClickEvent(&a, scripts->function("first"));
    view.AddOnClickEvent(&a, scripts->function("second"));
    view.AddOnClickEvent(&b, scripts->function("onB"));
    view.AddOnPressEvent(&a, scripts->function("press"));
    view.AddOnDragEvent(&a, scripts->function("drag"));
    take();
    click(a);
    EXPECT_EQ(take(), "second(a) sound 1@2 GameManager.clickCallBack(a)");
    ui::UIEventListenerEx::GetEx(a).handlePress(true);
    ui::UIEventListenerEx::GetEx(a).handleDrag({3, -4});
    EXPECT_EQ(take(), "press(a,true) drag(a,(3,-4))");
    // Removing the function silences the click altogether: neither the sound nor the global
    // callback follows.
    view.RemoveClickEvent(&a);
    click(a);
    EXPECT_EQ(take(), "");
    click(b);
    EXPECT_EQ(take(), "onB(b) sound 1@2 GameManager.clickCallBack(b)");
    // The capture must exist before the call whose message it should see. AddEvent still stores a
    // click function, but logs that AddOnClickEvent should be used.
    engine::LogCapture log;
    view.AddEvent(&a, scripts->function("old"));
    EXPECT_TRUE(log.contains("本类有使用AddEvent，已过期，请使用AddOnClickEvent"));
    view.ClearClick();
    // Only the click functions still stored are released here; the press and drag ones of the same
    // widget are not in the list.
    EXPECT_EQ(scripts->released, (std::vector<std::string>{"old", "onB"}));
    click(b);
    EXPECT_EQ(take(), "");
}

// The arguments name the view to open after the close, and the same table is passed on to that
// view's AfterOpenView. The second settle gives Back the time to load.
TEST_F(BaseViewTest, ClosingWithACallBackViewOpensIt) {
    manager->OpenViewWithArgs("Quiet", {},
                              scripts->table("args", {{"callBackView", std::string("Back")}}));
    settle();
    take();
    manager->CloseView("Quiet");
    settle();
    EXPECT_EQ(take(),
              "Quiet.BeforeCloseView !ViewClose(Quiet,0) Back.ConfigUI Back.AddListener "
              "Back.AfterOpenView(args) !ViewOpen(Back)");
}

TEST_F(BaseViewTest, SubViewsAttachAboveTheViewAndStopWithItsClose) {
    ui::BaseView& bag = open("Bag");
    std::vector<std::string> loaded;
    auto note = [&](std::shared_ptr<const engine::ObjectTemplate> tpl, const std::string& name) {
        loaded.push_back((tpl ? tpl->root().name : "none") + "/" + name);
    };
    // Attaching only starts a load. The entry stays in subViewLoads until it is done, and the
    // callback then gets the template and the name the new object was given.
    ASSERT_TRUE(bag.AttachSubView("BagTips", "tips", note, ""));
    EXPECT_EQ(bag.subViewLoads.size(), 1u);
    settle();
    // The bound makes a load that never ends fail the checks below instead of hanging the run.
    for (int i = 0; i < 10 && !bag.subViewLoads.empty(); ++i) frame();
    EXPECT_EQ(loaded, (std::vector<std::string>{"BagTips/tips"}));
    engine::Object* sub = bag.rootObject->findChild("Form/Sub/tips");
    ASSERT_NE(sub, nullptr);
    // Its panels draw above the view: from the view's base values on, ten queues apart.
    auto panels = sub->getBehavioursInChildren<toolkit::Panel>(true);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]->depth(), bag.BaseDepth() + 1);
    EXPECT_EQ(panels[0]->startingRenderQueue, bag.BaseRenderQueue() + 1);
    EXPECT_EQ(panels[1]->depth(), bag.BaseDepth() + 2);
    EXPECT_EQ(panels[1]->startingRenderQueue, bag.BaseRenderQueue() + 11);

    engine::LogCapture log;
    // A name may be used once below a parent: the second "tips" is refused with a message, and so
    // is a missing parent.
    EXPECT_FALSE(bag.attachTemplate("BagTips", "tips", sub->parent(), note));
    EXPECT_TRUE(log.contains("try to attach an exist child:tips"));
    EXPECT_FALSE(bag.attachTemplate("BagTips", "x", nullptr, note));

    ASSERT_TRUE(bag.AttachSubView("BagTips", "late", note, ""));
    // Closing while the load is under way must cancel it. The view is destroyed by then, so only
    // the local list is looked at, after more frames than the first load was allowed.
    manager->CloseView("Bag");
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(loaded.size(), 1u);  // the stopped load never called back
}

TEST_F(BaseViewTest, PathsAreNamedFromBelowTheUiRoot) {
    ui::BaseView& bag = open("Bag");
    // The path is built from the object up through its parents and leaves out the UI root itself,
    // so it begins with the view's object.
    EXPECT_EQ(ui::BaseView::PrintPath(bag.form->closeBtnGo.get()), "Bag/Form/Container/btn_close");
}

}  // namespace
}  // namespace uitest
