// The extended button: its colour and size states under the pointer, its click sound and
// its default colour.
#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "engine/Collider.h"
#include "engine/Light.h"
#include "toolkit/Sprite.h"
#include "toolkit/UICamera.h"
#include "ui/ButtonEx.h"

namespace uitest {
namespace {

// Sets a button with a separate grey child as its tween target, so that colours and scale are read
// from the child while the pointer hits the parent's collider.
class ButtonExTest : public ListsFixture {
protected:
    ButtonExTest() {
        sounds = std::make_shared<FakeSounds>();
        // Sounds write into the scripts' log, which is how calls() gets to see them.
        sounds->log = &scripts->log;
        fx::SoundFxManager::Implement(sounds);
        o = &button("Fight", 0, 0, 100, 60, 1);
        o->addBehaviour<toolkit::Sprite>();
        target = &engine::Object::create("Face", o);
        face = &target->addBehaviour<toolkit::Sprite>();
        face->setColor(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        // The target is set before the first frame runs, and its grey of 0.5 is what the button
        // then reports as its default colour.
        b = &o->addBehaviour<ui::ButtonEx>();
        b->tweenTarget = target;
        frames(1);
    }
    // The sound manager is held globally and outlives the fixture, so the fake must be taken out
    // again or it would reach later tests.
    ~ButtonExTest() override { fx::SoundFxManager::Implement(nullptr); }

    // Frames enough for every tween to end.
    void settle() { frames(10); }
    float scale() const { return target->transform().localScale().x; }

    std::shared_ptr<FakeSounds> sounds;
    engine::Object* o = nullptr;
    engine::Object* target = nullptr;
    toolkit::Sprite* face = nullptr;
    ui::ButtonEx* b = nullptr;
};

TEST_F(ButtonExTest, EachStateTweensToItsColour) {
    EXPECT_EQ(b->defaultColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    struct Case {
        ui::ButtonEx::State state;
        glm::vec4 color;
    };
    // Each state follows one of another colour, Normal coming last. The button starts out Normal,
    // so with that row first there would be nothing to tween and the check after one frame would
    // fail.
    for (const Case& k : {Case{ui::ButtonEx::State::Hover, b->hover},
                          Case{ui::ButtonEx::State::Pressed, b->pressed},
                          Case{ui::ButtonEx::State::Disabled, b->disabledColor},
                          Case{ui::ButtonEx::State::Normal, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)}}) {
        b->SetState(k.state, false);
        frames(1);
        EXPECT_NE(face->color(), k.color);  // 0.15 s to go there
        settle();
        EXPECT_EQ(face->color(), k.color) << static_cast<int>(k.state);
    }
    // With true the colour is set in the call itself, without a tween, so no frame is needed
    // before the check.
    b->SetState(ui::ButtonEx::State::Hover, true);
    EXPECT_EQ(face->color(), b->hover);
}

TEST_F(ButtonExTest, APressScalesTheTargetByItsSizeTypeUntilTheRelease) {
    struct Case {
        ui::ButtonEx::SizeTweenType type;
        float pressed;
    };
    // The size type picks the pressed scale: 1.1, 1.0 or 0.9. The value 7 is none of the known
    // types and must leave the scale at 1 instead of failing.
    for (const Case& k : {Case{ui::ButtonEx::SizeTweenType::ZoomIn, 1.1f},
                          Case{ui::ButtonEx::SizeTweenType::Original, 1.0f},
                          Case{ui::ButtonEx::SizeTweenType::ZoomOut, 0.9f},
                          Case{static_cast<ui::ButtonEx::SizeTweenType>(7), 1.0f}}) {
        b->SizeStateType = k.type;
        toolkit::UICamera::pointerDown(0, screen(0, 0));
        settle();
        EXPECT_NEAR(scale(), k.pressed, 1e-5f) << static_cast<int>(k.type);
        toolkit::UICamera::pointerUp(0, screen(0, 0));
        settle();
        EXPECT_NEAR(scale(), 1.0f, 1e-5f);
    }
}

TEST_F(ButtonExTest, OnlyAReleaseOverTheButtonPlaysTheClickSound) {
    toolkit::UICamera::pointerDown(0, screen(0, 0));
    // The button is 100 wide around x = 0, so a release at 300 is well off it. The button goes
    // back to Normal without a sound.
    toolkit::UICamera::pointerUp(0, screen(300, 0));
    EXPECT_EQ(b->state(), ui::ButtonEx::State::Normal);
    EXPECT_TRUE(calls().empty());
    toolkit::UICamera::pointerDown(0, screen(0, 0));
    EXPECT_EQ(b->state(), ui::ButtonEx::State::Pressed);
    toolkit::UICamera::pointerUp(0, screen(0, 0));
    EXPECT_EQ(calls(), (std::vector<std::string>{"sound 1@2"}));
    // A sound id of 0 means silence, even for a release over the button.
    b->SoundId = 0;
    toolkit::UICamera::pointerDown(0, screen(0, 0));
    toolkit::UICamera::pointerUp(0, screen(0, 0));
    EXPECT_TRUE(calls().empty());
}

TEST_F(ButtonExTest, ADragOverPressesOnlyWhenAskedTo) {
    // The handlers are called directly and without a dragged object, so they must cope with null.
    b->handleDragOver(nullptr);
    EXPECT_EQ(b->state(), ui::ButtonEx::State::Normal);
    b->isDragOverPress = true;
    b->handleDragOver(nullptr);
    EXPECT_EQ(b->state(), ui::ButtonEx::State::Pressed);
    b->handleDragOut(nullptr);
    EXPECT_EQ(b->state(), ui::ButtonEx::State::Normal);
    // A disabled button ignores the drag even though isDragOverPress is still set.
    b->setEnabled(false);
    b->handleDragOver(nullptr);
    EXPECT_EQ(b->state(), ui::ButtonEx::State::Normal);
}

TEST_F(ButtonExTest, ANewDefaultColourShowsUnlessTheButtonIsDisabled) {
    const glm::vec4 green(0, 1, 0, 1);
    b->SetState(ui::ButtonEx::State::Disabled, true);
    // While disabled, the new default is stored but not shown; it appears once the button returns
    // to Normal. In the Normal state it shows without a change of state.
    b->setDefaultColor(green);
    settle();
    EXPECT_EQ(face->color(), b->disabledColor);
    EXPECT_EQ(b->defaultColor(), green);
    b->SetState(ui::ButtonEx::State::Normal, true);
    EXPECT_EQ(face->color(), green);
    b->setDefaultColor(glm::vec4(0, 0, 1, 1));
    settle();
    EXPECT_EQ(face->color(), glm::vec4(0, 0, 1, 1));
    // The reset goes back to the colour the target had when the button was set up, not to the
    // default set before the last one.
    b->ResetDefaultColor();
    EXPECT_EQ(b->defaultColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(ButtonExTest, DisablingAPressedButtonReturnsItToNormalAtOnce) {
    b->SetState(ui::ButtonEx::State::Pressed, true);
    // No frame runs between this and the checks: a disabled button can't be left to finish a
    // tween, so state and colour must jump.
    b->setEnabled(false);
    EXPECT_EQ(b->state(), ui::ButtonEx::State::Normal);
    EXPECT_EQ(face->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(ButtonExTest, EnablingTheButtonObjectTurnsItsSpriteAndCollider) {
    // Works on the sprite of the button's own object, not on the tween target, and turns it opaque
    // black. The button's default colour follows.
    ui::ButtonEx::SetBtnExEnble(*o, false);
    EXPECT_FALSE(o->getBehaviour<engine::BoxCollider>()->enabled());
    EXPECT_EQ(o->getBehaviour<toolkit::Sprite>()->color(), glm::vec4(0, 0, 0, 1));
    EXPECT_FALSE(b->CanUse);
    EXPECT_EQ(b->defaultColor(), glm::vec4(0, 0, 0, 1));
    ui::ButtonEx::SetBtnExEnble(*o, true);
    EXPECT_TRUE(o->getBehaviour<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(b->CanUse);
    // Enabling sets the default to white. The grey from before the disabling is not brought back.
    EXPECT_EQ(b->defaultColor(), glm::vec4(1.0f));
    // An object without the three parts is left alone.
    ui::ButtonEx::SetBtnExEnble(*target, false);
    EXPECT_EQ(face->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(ButtonExTest, ATargetWithoutAColourLeavesTheButtonUninitialised) {
    engine::Object& bare = engine::Object::create("Bare", o);
    // Clearing the flag makes the next SetState initialise again, this time with a target that has
    // nothing to colour. That attempt drops the target and leaves the flag false.
    b->mInitDone = false;
    b->tweenTarget = &bare;
    b->SetState(ui::ButtonEx::State::Hover, false);
    EXPECT_FALSE(b->mInitDone);
    EXPECT_FALSE(b->tweenTarget);
    // A light's colour is one to tween.
    auto& light = bare.addBehaviour<engine::Light>();
    light.color = glm::vec4(1, 0, 0, 1);
    // The failed attempt cleared the target, so it has to be set again before the light can be
    // picked up.
    b->tweenTarget = &bare;
    b->SetState(ui::ButtonEx::State::Pressed, true);
    EXPECT_TRUE(b->mInitDone);
    EXPECT_EQ(light.color, b->pressed);
}

}  // namespace
}  // namespace uitest
