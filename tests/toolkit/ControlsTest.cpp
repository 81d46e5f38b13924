/*
 * Drives the toolkit's controls with simulated input and checks what they report. The tests put
 * behaviours on objects, send presses, moves and releases through UICamera's static calls, and
 * read back states, colours and the strings that callbacks collected. Callbacks capture test
 * locals by reference, and a handler shared by several controls learns which one is calling from
 * the static current(). Where starting values matter, rt.step runs a first frame before input is
 * sent, since toggles only store a value until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "toolkit/Button.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/Grid.h"
#include "toolkit/InputField.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Toggle.h"
#include "toolkit/Tween.h"

namespace {

using engine::Object;
using toolkit::Button;
using toolkit::EventDelegate;
using toolkit::Toggle;
using toolkit::UICamera;
using Strings = std::vector<std::string>;

class ControlsTest : public toolkit::testing::UiFixture {};

TEST_F(ControlsTest, TogglesOfAGroupAndTheirObjects) {
    Object& a = button("a", -100, 0, 50, 50, 1);
    Object& b = button("b", 100, 0, 50, 50, 1);
    Toggle& ta = a.addBehaviour<Toggle>();
    Toggle& tb = b.addBehaviour<Toggle>();
    ta.group = tb.group = 1;
    ta.setValue(true);  // before the first frame: only stored
    Strings changes;
    // One handler body serves both toggles, so each entry shows who was current during the call
    // and what its value already was.
    for (Toggle* t : {&ta, &tb})
        EventDelegate::add(t->onChange, EventDelegate([&changes] {
                               changes.push_back(Toggle::current()->object().name() +
                                                 (Toggle::current()->value() ? " on" : " off"));
                           }));
    // The objects that follow b's toggle.
    Object& shown = Object::create("shown", &b);
    Object& hidden = Object::create("hidden", &b);
    auto& objects = b.addBehaviour<toolkit::ToggledObjects>();
    objects.activate.emplace_back(&shown);
    objects.deactivate.emplace_back(&hidden);
    // The sprite that shows b's value.
    Object& check = Object::create("check", &b);
    check.addBehaviour<toolkit::Sprite>();
    tb.activeSprite = &check;

    // Both toggles report here, b too although nothing ever set it. That first report of "off" is
    // also what hides shown and leaves hidden active.
    rt.step(0.1);  // the first frame applies the values
    EXPECT_EQ(changes, (Strings{"a on", "b off"}));
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_TRUE(hidden.activeSelf());
    EXPECT_EQ(Toggle::activeToggle(1), &ta);

    changes.clear();
    // A press and a release of the same pointer at the same place make a click. Position (100, 0)
    // is the centre of b.
    UICamera::pointerDown(0, screen(100, 0));
    UICamera::pointerUp(0, screen(100, 0));
    // The order matters: the toggle that loses the group's selection reports before the one that
    // gains it, so a listener never hears of two that are on.
    EXPECT_EQ(changes, (Strings{"a off", "b on"}));
    EXPECT_TRUE(tb.value());
    EXPECT_FALSE(ta.value());
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    // The check sprite fades in.
    for (int i = 0; i < 3; ++i) rt.step(0.1);
    EXPECT_FLOAT_EQ(check.getBehaviour<toolkit::Sprite>()->alpha(), 1.0f);

    // A radio toggle that is on stays on when clicked again.
    changes.clear();
    UICamera::pointerDown(0, screen(100, 0));
    UICamera::pointerUp(0, screen(100, 0));
    EXPECT_TRUE(tb.value());
    EXPECT_TRUE(changes.empty());
    // This lifts the rule that one toggle of the group stays on. With b off the group has no
    // active toggle, and activeToggle gives null.
    tb.optionCanBeNone = true;
    tb.setValue(false);
    EXPECT_EQ(changes, Strings{"b off"});
    EXPECT_EQ(Toggle::activeToggle(1), nullptr);
    // Set without notifying.
    changes.clear();
    tb.set(true, false);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(tb.value());
}

TEST_F(ControlsTest, ButtonColoursFollowTheStates) {
    Object& o = button("ok", 0, 0, 100, 40, 1);
    Button& btn = o.addBehaviour<Button>();
    // A fade lasts 0.2 seconds, so the four steps of 0.1 in settle run well past its end.
    btn.duration = 0.2f;
    // The later checks expect this white as the normal colour, so it is set before the first
    // frame.
    o.getBehaviour<toolkit::Widget>()->setColor({1, 1, 1, 1});
    int clicks = 0;
    EventDelegate::add(btn.onClick, EventDelegate([&] {
                           ++clicks;
                           EXPECT_EQ(Button::current(), &btn);
                       }));
    rt.step(0.1);
    auto color = [&] {
        // Colours to a thousandth, which is finer than any screen shows.
        glm::vec4 c = o.getBehaviour<toolkit::Widget>()->color();
        return glm::round(c * 1000.0f) / 1000.0f;
    };
    // Expected colours go through the same rounding as the measured ones. EXPECT_EQ compares
    // floats exactly, and a fade may end a tiny fraction away from its target.
    auto rounded = [](glm::vec4 c) { return glm::round(c * 1000.0f) / 1000.0f; };
    auto settle = [&] {
        for (int i = 0; i < 4; ++i) rt.step(0.1);
    };

    // Pointer 0 acts as a touch and pointer -1, further down, as the mouse. They differ on
    // release: a touch leaves nothing hovering, while the mouse is still over the button.
    UICamera::pointerDown(0, screen(0, 0));
    EXPECT_EQ(btn.state(), Button::State::Pressed);
    settle();
    EXPECT_EQ(color(), rounded(btn.pressed));
    // Dragged off and back while pressed.
    UICamera::pointerMove(0, screen(300, 0));
    // The state changes with the move itself, without a frame in between; only the colour needs
    // time.
    EXPECT_EQ(btn.state(), Button::State::Normal);
    UICamera::pointerMove(0, screen(0, 0));
    EXPECT_EQ(btn.state(), Button::State::Pressed);
    // A touch released over the button goes back to normal.
    UICamera::pointerUp(0, screen(0, 0));
    EXPECT_EQ(btn.state(), Button::State::Normal);
    EXPECT_EQ(clicks, 1);
    settle();
    EXPECT_EQ(color(), glm::vec4(1, 1, 1, 1));

    // The mouse hovers; released over the button it stays hovered.
    UICamera::mouseMove(screen(0, 0));
    EXPECT_EQ(btn.state(), Button::State::Hover);
    UICamera::pointerDown(-1, screen(0, 0));
    UICamera::pointerUp(-1, screen(0, 0));
    EXPECT_EQ(btn.state(), Button::State::Hover);
    EXPECT_EQ(clicks, 2);
    // The second argument skips the fade, which is why the colour is checked without settling
    // first.
    btn.setState(Button::State::Normal, true);
    EXPECT_EQ(color(), glm::vec4(1, 1, 1, 1));  // at once

    // Disabled: grey, deaf to clicks.
    btn.setEnabledState(false);
    EXPECT_EQ(btn.state(), Button::State::Disabled);
    EXPECT_FALSE(btn.isEnabled());
    settle();
    EXPECT_EQ(color(), rounded(btn.disabledColor));
    UICamera::pointerDown(0, screen(0, 0));
    UICamera::pointerUp(0, screen(0, 0));
    // Still the two clicks from before, one by touch and one by mouse.
    EXPECT_EQ(clicks, 2);
    btn.setEnabledState(true);
    EXPECT_EQ(btn.state(), Button::State::Normal);
    // Switching the behaviour off puts the default colour back at once.
    btn.setState(Button::State::Pressed, true);
    // This is the behaviour's own switch, unlike setEnabledState above, which shows the Disabled
    // state and fades to its colour.
    btn.setEnabled(false);
    EXPECT_EQ(btn.state(), Button::State::Normal);
    EXPECT_EQ(color(), glm::vec4(1, 1, 1, 1));
}

TEST_F(ControlsTest, InputFieldsAndPopupLists) {
    Object& o = button("name", 0, 0, 200, 40, 1);
    Object& text = Object::create("text", &o);
    auto& label = text.addBehaviour<toolkit::Label>();
    auto& input = o.addBehaviour<toolkit::InputField>();
    input.label = &label;
    input.defaultText = "이름";
    input.characterLimit = 4;
    Strings values;
    // Records every reported value, the empty one included, so the list checked at the end also
    // proves which calls stayed silent.
    EventDelegate::add(input.onChange, EventDelegate([&] {
                           values.push_back(toolkit::InputField::current()->value());
                       }));
    EventDelegate::add(input.onSubmit,
                       EventDelegate([&] { values.push_back("submit " + input.value()); }));
    rt.step(0.1);
    EXPECT_EQ(label.text(), "이름");
    input.setValue("가나다라마");  // cut to four code points
    EXPECT_EQ(input.value(), "가나다라");
    EXPECT_EQ(label.text(), "가나다라");
    input.setValue("가나다라");  // no change, no call
    // Clearing is a change and reports "". The label falls back to the default text, but the
    // field's value stays empty.
    input.setValue("");
    EXPECT_EQ(label.text(), "이름");
    // Typing goes in while the field is selected; the submit key submits.
    input.type("x");
    EXPECT_EQ(input.value(), "");
    UICamera::pointerDown(0, screen(0, 0));
    UICamera::pointerUp(0, screen(0, 0));
    EXPECT_TRUE(input.isSelected());
    // Both characters arrive in one call and cause one report, "ab", not one for each character.
    input.type("ab");
    UICamera::submit();
    // In order: the cut text, the clearing, the typed text and the submit. The repeated value and
    // the "x" typed too early left no entry.
    EXPECT_EQ(values, (Strings{"가나다라", "", "ab", "submit ab"}));

    Object& p = button("popup", 0, 200, 100, 40, 1);
    auto& popup = p.addBehaviour<toolkit::PopupList>();
    popup.items = {"low", "high"};
    Strings picked;
    EventDelegate::add(popup.onChange, EventDelegate([&] {
                           picked.push_back(toolkit::PopupList::current()->value());
                       }));
    // The list's button spans 180 to 220 in height and the input field -20 to 20, so this click
    // reaches the list only.
    UICamera::pointerDown(0, screen(0, 200));
    UICamera::pointerUp(0, screen(0, 200));
    EXPECT_TRUE(popup.isOpen());
    popup.selectItem(1);
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(popup.value(), "high");
    EXPECT_EQ(popup.selectedIndex(), 1);
    // Valid indices are 0 and 1 here. An index of 5 causes no report, so picked still holds the
    // single "high".
    popup.selectItem(5);
    EXPECT_EQ(picked, Strings{"high"});
}

TEST_F(ControlsTest, ACopiedTemplateKeepsItsOwnReferences) {
    Object& cell = button("cell", 0, 0, 50, 50, 1);
    Object& mark = Object::create("mark", &cell);
    Toggle& t = cell.addBehaviour<Toggle>();
    auto& objects = cell.addBehaviour<toolkit::ToggledObjects>();
    objects.activate.emplace_back(&mark);
    // The copy is made after the reference to mark is stored, so copying has to turn that entry
    // into one to the copy's own child. Otherwise switching one toggle would change the other
    // cell's mark.
    Object& copy = Object::instantiate(cell, &root);
    Object* copiedMark = copy.findChild("mark");
    rt.step(0.1);
    copy.getBehaviour<Toggle>()->setValue(true);
    EXPECT_TRUE(copiedMark->activeSelf());
    t.setValue(false);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_TRUE(copiedMark->activeSelf());
}

}  // namespace

namespace {

TEST_F(ControlsTest, AHandlerMayDestroyTheWidgetItHears) {
    // Clicked outside a frame, where destruction takes effect at once.
    Object& o = button("close", 0, 0, 50, 50, 1);
    Toggle& t = o.addBehaviour<Toggle>();
    rt.step(0.1);
    bool called = false;
    // The handler destroys the object that owns the toggle and the very list being executed. The
    // second, empty handler leaves an entry to come after the destruction, so execution has to
    // cope with its list's owner being gone.
    EventDelegate::add(t.onChange, EventDelegate([&] {
                           called = true;
                           Object::destroy(&o);
                       }));
    EventDelegate::add(t.onChange, EventDelegate([] {}));
    // After the click o refers to a destroyed object, so the test asks this reference instead,
    // which turns false once its target is gone.
    engine::Ref<Object> ref(&o);
    UICamera::pointerDown(0, screen(0, 0));
    UICamera::pointerUp(0, screen(0, 0));
    EXPECT_TRUE(called);
    EXPECT_FALSE(ref);
}

TEST_F(ControlsTest, CopiesKeepSettingsButNotCallbacks) {
    Object& list = Object::create("list", &root);
    auto& grid = list.addBehaviour<toolkit::Grid>();
    grid.cellWidth = 30;
    int calls = 0;
    grid.onReposition = [&] { ++calls; };
    Object& copy = Object::instantiate(list, &root);
    auto* copied = copy.getBehaviour<toolkit::Grid>();
    EXPECT_FLOAT_EQ(copied->cellWidth, 30);
    // The copy's own reposition must not reach the lambda given to the original, which would
    // otherwise count a call for a grid it was never attached to.
    copied->reposition();
    EXPECT_EQ(calls, 0);
}

}  // namespace
