// The native dialogue's layouts, the long-click and repeat listeners, the click cooldown of
// extended buttons, callbacks on toolkit event lists and the service locator.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Collider.h"
#include "foundation/ObjectTypeUtils.h"
#include "fx/EffectUse.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "ui/ButtonEx.h"
#include "ui/ToolkitControlFactory.h"
#include "ui/ToolkitDelegateUtils.h"
#include "ui/UIDialoguePanel.h"
#include "ui/UIEventListenerEx.h"
#include "ui/UILoadingPanel.h"

namespace uitest {
namespace {

// The fixture waits until the dialogue's template is loaded, then keeps the shared panel for the
// test. Tests compare the whole set of visible buttons through layout(), so a button that shows by
// mistake fails them as surely as one that is missing.
class DialogueTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The resource manager's preload makes the dialogue's template ready.
        bool done = false;
        // The flag is passed as a parameter and not captured. A coroutine keeps its parameters in
        // its own frame, while a capture would live in this temporary lambda, which is gone before
        // the routine resumes after its co_await.
        ResourceManager::instance().startRoutine([](bool& d) -> engine::Routine {
            co_await ResourceManager::instance().PreLoad();
            d = true;
        }(done));
        // The routine only advances while frames run, so the flag has to be awaited here. A failed
        // assertion in SetUp makes googletest skip the test body, which would otherwise work on a
        // null panel.
        ASSERT_TRUE(frameUntil([&] { return done; }));
        panel = ui::UIDialoguePanel::instance();
        ASSERT_NE(panel, nullptr);
    }
    // Which buttons show and their labels, as "1:label 2:label close".
    std::string layout() const {
        // A space goes in only when something already stands before it, so a hidden first button
        // leaves no leading blank and a panel without buttons gives "". Label texts are read only
        // for active buttons, so an old text on a hidden one does not appear.
        std::string out;
        if (panel->btn_1->activeSelf()) out += "1:" + panel->label_btn1->text();
        if (panel->btn_2->activeSelf())
            out += (out.empty() ? "" : " ") + std::string("2:") + panel->label_btn2->text();
        if (panel->btn_close->activeSelf()) out += (out.empty() ? "" : " ") + std::string("close");
        return out;
    }
    ui::UIDialoguePanel* panel = nullptr;
};

TEST_F(DialogueTest, TheFiveLayoutsAndAnUnknownType) {
    struct Case {
        int type;
        const char* layout;
        float firstX;
    };
    // Each shown after OK_Cancel, so the second label stays "취소" where a type leaves it.
    const Case cases[] = {{0, "1:확인", 0.0f},
                          {1, "1:확인 2:취소", 110.0f},
                          {2, "1:확인 2:취소 close", 110.0f},
                          {3, "1:재접속 2:취소", 110.0f},
                          {4, "1:재접속 2:취소 close", 110.0f},
                          {7, "", 110.0f}};
    // Starting from the two-button type for every case makes the order of the table irrelevant. It
    // also explains the last row: type 7 shows no button, yet its first button is expected at 110,
    // where type 1 has just put it.
    for (const Case& c : cases) {
        panel->Show(1, "", "", nullptr, nullptr);
        panel->label_btn2->setText("취소");
        panel->Show(c.type, "알림", "본문", nullptr, nullptr);
        EXPECT_EQ(layout(), c.layout) << c.type;
        EXPECT_EQ(panel->label_title->text(), "알림");
        EXPECT_EQ(panel->label_content->text(), "본문");
        EXPECT_FLOAT_EQ(panel->btn_1->transform().localPosition().x, c.firstX) << c.type;
    }
    EXPECT_EQ(panel->object().parent(), uiRoot);
    EXPECT_EQ(engine::Object::find("UI Root/Dialogue"), &panel->object());
}

TEST_F(DialogueTest, TheButtonsCloseThePanelAndCallTheirActions) {
    std::vector<std::string> calls;
    auto ok = [&] { calls.push_back("ok"); };
    auto cancel = [&] { calls.push_back("cancel"); };
    // Clicks enter through the listener on the button's object, so the test covers the wiring
    // between button and panel and not just the panel's own methods.
    auto click = [](const engine::Ref<engine::Object>& b) {
        ui::UIEventListenerEx::GetEx(*b).handleClick();
    };
    // The manager's entry point must lead to the same panel instance that the fixture holds; the
    // later dialogues are opened on the panel directly.
    manager->showDialog(1, "t", "c", ok, cancel);
    EXPECT_TRUE(panel->object().activeSelf());
    click(panel->btn_2);
    EXPECT_FALSE(panel->object().activeSelf());
    panel->Show(2, "t", "c", ok, cancel);
    // The close button runs neither action. The final list therefore holds only "cancel" from
    // btn_2 and "ok" from btn_1, although three buttons were clicked.
    click(panel->btn_close);
    panel->Show(2, "t", "c", ok, cancel);
    click(panel->btn_1);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "ok"}));
    // OK alone with a cancel action: one centred button, the cancel action unreachable.
    panel->Show(0, "t", "c", ok, cancel);
    EXPECT_FALSE(panel->btn_2->activeSelf());
}

// Drives press and click listeners by hand and lets time pass in whole frames. Callbacks write
// into log, whose entries such as "w:true" give the object's name and the reported state in order.
class ListenerTest : public UiFixture {
protected:
    engine::Object& widget(const std::string& name) {
        engine::Object& o = engine::Object::create(name, uiRoot);
        // The listener looks at this collider: when it is disabled, presses and clicks on the
        // object are ignored.
        o.addBehaviour<engine::BoxCollider>();
        return o;
    }
    void hold(float seconds) {
        // Time passes at 30 frames a second, so 0.4 s becomes 12 frames. Rounding instead of
        // truncating keeps a product that lands just under a whole number from losing a frame.
        const int frames = static_cast<int>(std::lround(seconds * 30.0f));
        for (int i = 0; i < frames; ++i) frame();
    }

public:
    std::vector<std::string> log;
    // This has to be public. Each test body is a member of a class derived from the fixture, and
    // C++ does not let a derived class form &ListenerTest::note for a protected member.
    void note(engine::Object* o, bool state) {
        log.push_back(o->name() + (state ? ":true" : ":false"));
    }
};

TEST_F(ListenerTest, ALongClickFiresWhileHeldAndEveryLaterReleaseReportsFalse) {
    engine::Object& o = widget("w");
    auto& listener = ui::UIEventListenerEx::GetEx(o);
    listener.onLongClick.add(
        engine::Delegate<void(engine::Object*, bool)>(this, &ListenerTest::note));
    listener.handlePress(true);
    hold(0.4f);
    listener.handlePress(false);
    EXPECT_TRUE(log.empty());
    listener.handlePress(true);
    // The count starts again with the new press: 0.45 s is at most 14 frames, or 0.467 s, still
    // under the limit. If the 0.4 s of the earlier press were added, the long click would already
    // have fired.
    hold(0.45f);
    EXPECT_TRUE(log.empty());  // not beyond 0.5 s yet
    hold(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"w:true"}));
    listener.handlePress(false);
    EXPECT_EQ(log, (std::vector<std::string>{"w:true", "w:false"}));
    // A short tap after it still reports the release.
    listener.handlePress(true);
    frame();
    listener.handlePress(false);
    EXPECT_EQ(log.back(), "w:false");
    EXPECT_EQ(log.size(), 3u);
    // A disabled collider takes neither presses nor long clicks.
    o.getBehaviour<engine::BoxCollider>()->setEnabled(false);
    listener.handlePress(true);
    // A full second is twice the limit, so only the disabled collider can explain that the log
    // does not grow.
    hold(1.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ListenerTest, AHeldWidgetRepeatsEveryQuarterSecondOfRealTime) {
    engine::Object& o = widget("skill");
    auto& listener = ui::ToolkitEventListener::GetN(o);
    listener.onPressing.add(
        engine::Delegate<void(engine::Object*, bool)>(this, &ListenerTest::note));
    runtime_->time().setTimeScale(0.5f);  // real time counts, not game time
    listener.handlePress(true);
    // 1.1 s is 33 frames. Seven frames are 0.233 s and eight are 0.267 s, so repeats fall on
    // frames 8, 16, 24 and 32, which gives the four true entries after the leading false.
    hold(1.1f);
    listener.handlePress(false);
    // Another second after the release shows that the repeats stop with it.
    hold(1.0f);
    // At 30 frames a second a repeat comes every eight frames.
    EXPECT_EQ(log, (std::vector<std::string>{"skill:false", "skill:true", "skill:true",
                                             "skill:true", "skill:true"}));
}

TEST_F(ListenerTest, AClickStartsTheButtonsCooldown) {
    engine::Object& o = widget("Fight");
    o.addBehaviour<toolkit::Sprite>();
    auto& label = engine::Object::create("Label", &o).addBehaviour<toolkit::Label>();
    auto& button = o.addBehaviour<ui::ButtonEx>();
    button.label = &label;
    button.SetBtnName("Fight");
    // The label shows the remaining seconds cut to a whole number. One frame after the click about
    // 2.97 s remain, shown as 2; after 66 more frames about 0.77 s remain, shown as 0; 30 frames
    // later the time is over and the plain name returns.
    button.ButtonCD = 3.0f;
    auto& listener = ui::UIEventListenerEx::GetEx(o);
    int clicks = 0;
    listener.onClick.add(
        engine::Delegate<void(engine::Object*)>::fromCallable([&](engine::Object*) { ++clicks; }));
    listener.handleClick();
    frame();
    EXPECT_EQ(label.text(), "Fight(2)");
    EXPECT_FALSE(o.getBehaviour<engine::BoxCollider>()->enabled());
    listener.handleClick();  // the collider is off: no second click
    EXPECT_EQ(clicks, 1);
    hold(2.2f);
    EXPECT_EQ(label.text(), "Fight(0)");
    hold(1.0f);
    EXPECT_EQ(label.text(), "Fight");
    EXPECT_TRUE(o.getBehaviour<engine::BoxCollider>()->enabled());
    button.ButtonCD = 0.0f;
    // A cooldown of zero must not switch the collider off, or the button would be dead with no
    // countdown to bring it back.
    button.SetButtonCD();
    EXPECT_TRUE(o.getBehaviour<engine::BoxCollider>()->enabled());
}

TEST_F(ListenerTest, ADelegateCallbackGetsItsValueAndAOneShotRemovesItself) {
    engine::Object& o = widget("tween");
    toolkit::EventDelegateList list;
    std::vector<std::string> seen;
    auto record = [&](const ScriptValue& v) { seen.push_back(scripts->describe(v)); };
    // The last argument marks the one-shot. The first execute runs both callbacks, the second only
    // the repeating one, hence "once", "2", "2".
    ui::ToolkitDelegateUtils::add(o, list, record, std::string("once"), true);
    ui::ToolkitDelegateUtils::add(o, list, record, 2.0, false);
    toolkit::EventDelegate::execute(list);
    frame();
    toolkit::EventDelegate::execute(list);
    EXPECT_EQ(seen, (std::vector<std::string>{"once", "2", "2"}));
    EXPECT_EQ(o.getBehaviours<ui::ToolkitDelegateUtils>().size(), 1u);
}

TEST_F(ListenerTest, TheLocatorIsInstalledOnceAndHandsOutTheUiPieces) {
    // The instance is static and may already be set when this test begins, so it is emptied to
    // make the first init() observable.
    ui::AbstractControlFactory::setInstance(nullptr);
    EXPECT_EQ(ui::AbstractControlFactory::Instance(), nullptr);
    ui::ToolkitControlFactory::init();
    ui::AbstractControlFactory* first = ui::AbstractControlFactory::Instance();
    ASSERT_NE(first, nullptr);
    ui::ToolkitControlFactory::init();
    EXPECT_EQ(ui::AbstractControlFactory::Instance(), first);
    EXPECT_EQ(first->GetUILoadingPanel(), ui::UILoadingPanel::instance());
    EXPECT_NE(first->GetCameraCtrl(), nullptr);
    // Pieces of the subsystems above come from their providers; none until they fill them.
    EXPECT_EQ(first->GetControlPanel(), nullptr);
    EXPECT_EQ(first->CreateCombatUIManager(), nullptr);
    EXPECT_EQ(first->CreateDramaDirector(), nullptr);
    int made = 0;
    ui::ToolkitControlFactory::providers().dramaDirector =
        [&]() -> std::shared_ptr<scene::IDramaDirector> {
        ++made;
        return nullptr;
    };
    first->CreateDramaDirector();
    first->CreateDramaDirector();
    // The provider is asked on every call. Its result is not kept, not even when it is null.
    EXPECT_EQ(made, 2);
    // The effect kinds that effect code looks for on objects.
    engine::Object& effect = engine::Object::create("effect");
    auto& timer = effect.addBehaviour<fx::EffectTimer>();
    EXPECT_EQ(foundation::ObjectTypeUtils::getComponent(
                  effect, foundation::ObjectTypeUtils::typeEffectTimer()),
              &timer);
}

}  // namespace
}  // namespace uitest
