// LuaHelper's widget hooks, widget states and widget tweens, driven by their script suites;
// the hooks hear touches injected into the UI camera.
#include <gtest/gtest.h>

#include "CallSuite.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "foundation/MonoData.h"
#include "toolkit/Button.h"
#include "toolkit/InputField.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ScrollView.h"
#include "toolkit/Spring.h"
#include "toolkit/Sprite.h"
#include "toolkit/Toggle.h"
#include "toolkit/Tween.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIRoot.h"
#include "toolkit/Widget.h"
#include "ui/ButtonEx.h"
#include "ui/ToolkitDelegateUtils.h"

namespace scripttest {
namespace {

using engine::Object;
using script::ObjectRef;
using toolkit::UICamera;

// A 1280x720 screen whose UI pixels are screen pixels: the screen point (640 + x, 360 + y)
// looks at the UI point (x, y).
class WidgetSuite : public CallSuite {
protected:
    void SetUp() override {
        CallSuite::SetUp();
        engine::Screen::shared().setResolution(1280, 720);
        root = &Object::create("UI Root");
        auto& uiRoot = root->addBehaviour<toolkit::UIRoot>();
        uiRoot.manualHeight = 720;
        uiRoot.updateScale();
        Object& cam = Object::create("Camera", root);
        cam.addBehaviour<UICamera>().camera().cullingMask = -1;
    }

    // A widget of w x h at UI point (x, y), with a collider of its size.
    Object& widget(const std::string& name, float x, float y, int w, int h) {
        Object& o = Object::create(name, root);
        o.transform().setLocalPosition({x, y, 0});
        o.addBehaviour<toolkit::Widget>().setDimensions(w, h);
        o.addBehaviour<engine::BoxCollider>().size = {static_cast<float>(w), static_cast<float>(h),
                                                      0};
        return o;
    }
    static glm::vec2 at(float x, float y) { return {640.0f + x, 360.0f + y}; }
    static void tap(float x, float y) {
        UICamera::pointerDown(0, at(x, y));
        UICamera::pointerUp(0, at(x, y));
    }
    static std::string heard() {
        const std::string r = text(eval("Suite.heard()"));
        EXPECT_EQ(runCase("forget"), "");
        return r;
    }
    static ObjectRef ref(Object& o) { return ObjectRef(&o); }

    Object* root = nullptr;
};

class WidgetCallsTest : public WidgetSuite {
protected:
    void SetUp() override {
        WidgetSuite::SetUp();
        loadSuite("WidgetCalls");
    }
};

TEST_F(WidgetCallsTest, ClickHooksReplaceEachOtherAndTellTheGameManager) {
    Object& button = widget("Btn_Ok", 0, 0, 100, 40);
    EXPECT_CASE("hookClicks", {ref(button)});
    tap(10, 5);
    EXPECT_EQ(heard(), "second object");
    const auto last = eval("GameManager.lastClicked");
    ASSERT_NE(std::get_if<ObjectRef>(&last), nullptr);
    EXPECT_EQ(std::get<ObjectRef>(last).get(), &button);
    tap(300, 300);  // beside it
    EXPECT_EQ(heard(), "");
}

TEST_F(WidgetCallsTest, ControlsTellTheirValues) {
    Object& toggleObject = widget("Toggle", 0, 0, 50, 50);
    auto& toggle = toggleObject.addBehaviour<toolkit::Toggle>();
    Object& fieldObject = widget("Input", 0, 100, 200, 40);
    auto& field = fieldObject.addBehaviour<toolkit::InputField>();
    Object& listObject = widget("Pop", 0, 200, 200, 40);
    auto& list = listObject.addBehaviour<toolkit::PopupList>();
    list.items = {"서버1", "서버2"};
    Object& barObject = widget("Bar", 0, -100, 20, 200);
    auto& bar = barObject.addBehaviour<toolkit::ScrollBar>();
    Object& sliderObject = widget("Slider", 0, -200, 200, 20);
    auto& slider = sliderObject.addBehaviour<toolkit::Slider>();
    slider.backgroundWidget = sliderObject.getBehaviour<toolkit::Widget>();
    frame();
    EXPECT_CASE("hookControls", {ref(toggleObject), ref(fieldObject), ref(listObject),
                                 ref(barObject), ref(sliderObject)});

    const bool before = toggle.value();
    tap(0, 0);
    EXPECT_EQ(heard(), std::string("toggle object ") + (before ? "false" : "true"));
    // The field takes typing once a tap selected it; the list's choice closes it.
    tap(0, 100);
    field.type("하늘");
    EXPECT_EQ(heard(), "input 하늘");
    tap(0, 200);
    list.selectItem(1);
    EXPECT_EQ(heard(), "pop 서버2");
    bar.setValue(0.25f);
    EXPECT_EQ(heard(), "bar1|bar2");
    // A tap three quarters along the slider's background sets it there.
    tap(50, -200);
    EXPECT_EQ(heard(), "slider");
    EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
}

TEST_F(WidgetCallsTest, DragAndHoverHooksAccumulate) {
    Object& source = widget("Item", 0, 0, 100, 100);
    widget("Slot", 300, 0, 100, 100);
    EXPECT_CASE("hookDrags", {ref(source)});

    UICamera::pointerDown(0, at(0, 0));
    UICamera::pointerMove(0, at(45, 0));
    EXPECT_EQ(heard(), "start object|over object|drag1 (45,0)|drag2 (45,0)");
    UICamera::pointerMove(0, at(300, 0));
    UICamera::pointerUp(0, at(300, 0));
    // Leaving for another object reads as moved off; both drag hooks hear the move.
    const std::string drag = heard();
    EXPECT_NE(drag.find("out object true"), std::string::npos) << drag;
    EXPECT_NE(drag.find("drag1 (255,0)|drag2 (255,0)"), std::string::npos) << drag;
    EXPECT_NE(drag.find("end object"), std::string::npos) << drag;

    EXPECT_CASE("clearDrags", {ref(source)});
    UICamera::pointerDown(0, at(0, 0));
    UICamera::pointerMove(0, at(45, 0));
    UICamera::pointerUp(0, at(45, 0));
    EXPECT_EQ(heard().find("drag1"), std::string::npos) << "ClearDragEvent removed both";

    UICamera::mouseMove(at(0, 0));
    UICamera::mouseMove(at(600, 300));
    EXPECT_EQ(heard(), "hover object true|hover object false");
}

TEST_F(WidgetCallsTest, SpringFinishCallsTheScript) {
    Object& panel = widget("Scroll", 0, 0, 100, 100);
    toolkit::SpringPanel::begin(panel, {0, 50, 0}, 13.0f);
    EXPECT_CASE("hookSpring", {ref(panel)});
    ASSERT_TRUE(frameUntil([] { return heard() == "spring"; }));
}

TEST_F(WidgetCallsTest, ButtonAndSpriteLooks) {
    Object& button = widget("Btn", 0, 0, 100, 40);
    auto& states = button.addBehaviour<toolkit::Button>();
    EXPECT_CASE("buttonStates", {ref(button)});
    EXPECT_EQ(heard(), "Disabled|Pressed|Hover|Normal");
    EXPECT_EQ(states.state(), toolkit::Button::State::Normal);

    Object& sprite = widget("Icon", 0, 100, 40, 40);
    auto& look = sprite.addBehaviour<toolkit::Sprite>();
    Object& fight = widget("Fight", 0, 200, 40, 40);
    fight.addBehaviour<toolkit::Sprite>();
    fight.addBehaviour<ui::ButtonEx>();
    Object& plain = Object::create("NoCollider", root);
    auto& plainLook = plain.addBehaviour<toolkit::Sprite>();
    plain.addBehaviour<ui::ButtonEx>();
    EXPECT_CASE("states", {ref(sprite), ref(fight), ref(plain)});
    EXPECT_EQ(look.color(), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(fight.getBehaviour<toolkit::Sprite>()->color(), glm::vec4(0, 0, 0, 1));
    EXPECT_FALSE(fight.getBehaviour<engine::BoxCollider>()->enabled());
    EXPECT_EQ(plainLook.color(), glm::vec4(1.0f)) << "without a collider nothing changes";
}

TEST_F(WidgetCallsTest, CopiesDataAndSizes) {
    Object& parent = Object::create("Grid", root);
    parent.setLayer(16);
    Object& item = Object::create("Item");
    item.transform().setLocalPosition({5, 6, 7});
    item.transform().setLocalScale({2, 2, 2});
    EXPECT_CASE("copies", {ref(parent), ref(item)});
    ASSERT_EQ(parent.children().size(), 1u);
    Object& copy = *parent.children().front();
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(copy.layer(), 16);

    Object& holder = Object::create("Holder");
    EXPECT_CASE("monoData", {ref(holder)});
    EXPECT_EQ(holder.getBehaviours<foundation::MonoData>().size(), 1u);

    Object& box = Object::create("Box", root);
    widget("Part", 10, -5, 40, 30).setParent(&box, false);
    EXPECT_CASE("size", {ref(box)});
}

// A horizontal list whose panel shows 300 of the 1000 units of its ten 100-wide items.
TEST_F(WidgetCallsTest, AJumpBringsTheItemToTheListsLeftEdgeWithinTheContent) {
    Object& list = Object::create("List", root);
    auto& panel = list.addBehaviour<toolkit::Panel>();
    panel.setClipping(toolkit::Panel::Clipping::ConstrainButDontClip);
    panel.setBaseClipRegion({100, 0, 300, 100});
    auto& view = list.addBehaviour<toolkit::ScrollView>();
    view.movement = toolkit::ScrollView::Movement::Horizontal;
    Object& grid = Object::create("Grid", &list);
    for (int i = 0; i < 10; ++i) {
        Object& item = Object::create("item" + std::to_string(i), &grid);
        item.transform().setLocalPosition({100.0f * i, 0, 0});
        item.addBehaviour<toolkit::Widget>().setDimensions(100, 100);
    }
    Object& other = Object::create("Other", &list);
    Object::create("item2", &other).transform().setLocalPosition({50, 0, 0});

    struct Case {
        const char* item;
        Object* grid;  // null: the list's first child
        float x;       // where the list stands after the jump
    };
    for (const Case& c :
         {Case{"item3", nullptr, -300}, Case{"item1", nullptr, -100},
          Case{"item9", nullptr, -700},  // no further than the content's end
          Case{"item2", &other, -50}, Case{"missing", nullptr, -50}, Case{"item0", &grid, 0}}) {
        SCOPED_TRACE(c.item);
        EXPECT_CASE("jump",
                    {ref(list), c.grid ? script::ScriptValue(ref(*c.grid)) : script::ScriptValue(),
                     std::string(c.item)});
        EXPECT_FLOAT_EQ(list.transform().localPosition().x, c.x);
        EXPECT_FLOAT_EQ(panel.clipOffset().x, -c.x) << "the clip moves the other way";
    }

    view.movement = toolkit::ScrollView::Movement::Vertical;
    EXPECT_CASE("jump", {ref(list), script::ScriptValue(), std::string("item5")});
    EXPECT_FLOAT_EQ(list.transform().localPosition().x, 0) << "a vertical list stays";
    EXPECT_CASE("jump", {script::ScriptValue(), script::ScriptValue(), std::string("item5")});
}

// With the sample content's packages, whose textures the sprites load.
class WidgetAssetsTest : public CallSuite {
protected:
    WidgetAssetsTest() : CallSuite("scriptwidgets", SCRIPT_UI_PACKAGES) {}
    void SetUp() override {
        CallSuite::SetUp();
        loadSuite("WidgetCalls");
    }
};

TEST_F(WidgetAssetsTest, ATextureBecomesTheParentsSprite) {
    Object& parent = Object::create("Portrait");
    EXPECT_CASE("sprite",
                {std::string("external_res/scenes/cubemap/cube_login"), ObjectRef(&parent)});
    EXPECT_CASE("sprite", {std::string("external_res/scenes/cubemap/missing"), ObjectRef(&parent)});
    ASSERT_TRUE(frameUntil([&] { return parent.getBehaviour<engine::SpriteRenderer>(); }));
    for (int i = 0; i < 10; ++i) frame();
    const auto& sprite = parent.getBehaviour<engine::SpriteRenderer>()->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 64, 64));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(sprite->texture->name(), "cube_login") << "a missing texture changes nothing";
    EXPECT_EQ(text(eval("Suite.heard()")), "") << "the function is not called";
}

class TweenCallsTest : public WidgetSuite {
protected:
    void SetUp() override {
        WidgetSuite::SetUp();
        loadSuite("TweenCalls");
    }
    static std::string finished() { return text(eval("Suite.finished()")); }
    // Frames until the tween has run its course.
    void settle(float seconds = 1.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 30) + 2; ++i) frame();
    }
    Object& tweened(const std::string& name) {
        Object& o = widget(name, 0, 0, 10, 10);
        return o;
    }
};

TEST_F(TweenCallsTest, FormsAreChosenByTheirNumberOfArguments) {
    Object& o = tweened("Fade");
    auto& alpha = o.addBehaviour<toolkit::TweenAlpha>();
    alpha.setEnabled(false);
    EXPECT_CASE("alphaForms", {ref(o)});
    EXPECT_FLOAT_EQ(alpha.from, 0.1f);
    EXPECT_FLOAT_EQ(alpha.to, 0.9f);
    EXPECT_FLOAT_EQ(alpha.duration, 4.0f);
    EXPECT_FALSE(alpha.enabled());

    struct Form {
        script::ScriptArgs args;
        float from, to, duration;
    };
    const Form forms[] = {
        {{0.3, 0.6}, 0.3f, 0.6f, 4.0f},
        {{0.0, 1.0, 0.5}, 0.0f, 1.0f, 0.5f},
        {{0.2, 0.7, 0.25, true}, 0.2f, 0.7f, 0.25f},
    };
    for (const Form& r : forms) {
        script::ScriptArgs args{ref(o)};
        args.insert(args.end(), r.args.begin(), r.args.end());
        alpha.setEnabled(false);
        EXPECT_CASE("playAlpha", args);
        EXPECT_FLOAT_EQ(alpha.from, r.from);
        EXPECT_FLOAT_EQ(alpha.to, r.to);
        EXPECT_FLOAT_EQ(alpha.duration, r.duration);
        EXPECT_TRUE(alpha.enabled()) << "playing enables it";
    }
    // The five-value form sets the flag before it plays, so a disabled tween given true
    // runs to its end.
    settle();
    EXPECT_FLOAT_EQ(alpha.value(), 0.7f);

    auto& move = o.addBehaviour<toolkit::TweenPosition>();
    EXPECT_CASE("setPosition", {ref(o), 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 2.0, false});
    EXPECT_EQ(move.from, glm::vec3(1, 2, 3));
    EXPECT_EQ(move.to, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(move.duration, 2.0f);
    EXPECT_FALSE(move.enabled());
    EXPECT_CASE("playPosition", {ref(o), 0.0, 0.0, 0.0, 8.0, 0.0, 0.0, 0.2});
    settle();
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(8, 0, 0));

    auto& scale = o.addBehaviour<toolkit::TweenScale>();
    EXPECT_CASE("setScale", {ref(o), 1.0, 1.0, 1.0, 2.0, 2.0, 2.0});
    EXPECT_EQ(scale.to, glm::vec3(2.0f));
    EXPECT_CASE("playScale", {ref(o)});
    settle();
    EXPECT_EQ(o.transform().localScale(), glm::vec3(2.0f));

    EXPECT_CASE("badForms", {ref(o)});
}

TEST_F(TweenCallsTest, AFinishHookFiresOnce) {
    Object& o = tweened("Once");
    auto& alpha = o.addBehaviour<toolkit::TweenAlpha>();
    alpha.duration = 0.2f;
    EXPECT_CASE("onceHook", {ref(o)});
    EXPECT_EQ(static_cast<int>(alpha.method), 2);
    EXPECT_CASE("playAlpha", {ref(o)});
    settle();
    EXPECT_EQ(finished(), "once");
    EXPECT_CASE("playAlpha", {ref(o)});
    settle();
    EXPECT_EQ(finished(), "once") << "replaying does not call it again";
    EXPECT_EQ(o.getBehaviour<ui::ToolkitDelegateUtils>(), nullptr);
}

TEST_F(TweenCallsTest, PositionHooksReplaceScaleHooksAdd) {
    Object& o = tweened("Hooks");
    o.addBehaviour<toolkit::TweenPosition>();
    o.addBehaviour<toolkit::TweenScale>();
    o.addBehaviour<toolkit::TweenRotation>();
    EXPECT_CASE("positionHooks", {ref(o)});
    EXPECT_CASE("scaleHooks", {ref(o)});
    EXPECT_CASE("rotationHook", {ref(o)});
    settle();
    EXPECT_EQ(finished(), "pos2|scale1|scale2|turn");
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(20, 0, 0));
    EXPECT_EQ(o.transform().localScale(), glm::vec3(3.0f));

    // Without a function the earlier hooks stay, and the tween still plays.
    EXPECT_CASE("onceHook", {ref(o)});
    EXPECT_CASE("positionNil", {ref(o)});
    settle();
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(30, 0, 0));
}

TEST_F(TweenCallsTest, SpringMovesStartAndStop) {
    Object& o = tweened("Spring");
    EXPECT_CASE("spring", {ref(o)});
    ASSERT_NE(o.getBehaviour<toolkit::TweenPosition>(), nullptr);
    settle();
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(4, 5, 0));
    EXPECT_CASE("spring", {ref(o)});
    EXPECT_CASE("stopSpring", {ref(o)});
    EXPECT_FALSE(o.getBehaviour<toolkit::TweenPosition>()->enabled());
}

}  // namespace
}  // namespace scripttest
