#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "actor/AnimationCtrl.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/SkinningPlayer.h"

namespace {

using actor::AnimationCtrl;
using actortest::PresentationTest;

TEST(AnimationNames, StateCodesLookUpTheirFullNames) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Base Layer.stand"},
        {5, "Base Layer.stand"},
        {1, "Base Layer.stand"},
        {10, "Base Layer.attack0"},
        {13, "Base Layer.attack3"},
        {22, "Base Layer.skill2"},
        {30, "Base Layer.die0"},
        {41, "Base Layer.jump1"},
        {50, "Base Layer.hit0"},
        {60, "Base Layer.run0"},
        {77, "Base Layer.idle7"},
        {80, "Base Layer.born0"},
        {100, "Base Layer.mounted0"},
        {1052, "Base Layer.hit2_1"},
        {1022, "Base Layer.skill2_1"},
        {2071, "Base Layer.idle1_2"},
        {90, "none"},
        {1095, "none"},
        {110, "none"},
    };
    for (const auto& [state, name] : cases)
        EXPECT_EQ(AnimationCtrl::lookUpAnimName(state), name) << state;
}

TEST(AnimationNames, StateNamesBecomeSkinningPlayerClips) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Base Layer.die0", "death1"},       {"Base Layer.hit0", "beaten1"},
        {"Base Layer.hit2", "beaten3"},      {"Base Layer.stand", "stand1"},
        {"Base Layer.jump1", "born2"},       {"Base Layer.skill0", "attack1"},
        {"Base Layer.attack3", "attack4"},   {"Base Layer.standup", "standby1"},
        {"Base Layer.run0", "run1"},         {"collect", "collect1"},
        {"Base Layer.skill2_1", "skill2_2"},
    };
    for (const auto& [name, clip] : cases)
        EXPECT_EQ(AnimationCtrl::changeAnimName(name), clip) << name;
}

class AnimationCtrlTest : public PresentationTest {};

// Without animators the skinning player cross-fades: to "stand1" or, once the movement
// blend reaches 1, "run1" for the move state, to the clip of the state's name otherwise;
// at the end of a clip's loop it goes back to moving.
TEST_F(AnimationCtrlTest, TheSkinningPlayerCrossFadesToTheStatesClip) {
    engine::Object& o = engine::Object::create("gpu");
    auto& player = o.addBehaviour<engine::SkinningPlayer>();
    AnimationCtrl ctrl;
    ctrl.addGPUAnimator(&player);
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "CrossFade stand1 0.8"},    {10, "CrossFade attack1 0.2"},
        {13, "CrossFade attack4 0.2"},  {21, "CrossFade attack2 0.2"},
        {30, "CrossFade death1 0.2"},   {40, "CrossFade born1 0.2"},
        {50, "CrossFade beaten1 0.2"},  {80, "CrossFade born1 0.2"},
        {1052, "CrossFade hit2_2 0.2"},
    };
    for (const auto& [state, fade] : cases) {
        ctrl.setState(state);
        EXPECT_EQ(player.playLog().back(), fade) << state;
    }
    ctrl.playAnim("Base Layer.hit1");
    EXPECT_EQ(player.playLog().back(), "CrossFade beaten2 0.2");
    ctrl.setMixValue(1, 0.5f);
    ctrl.setState(0);
    EXPECT_EQ(player.playLog().back(), "CrossFade run1 0.8") << "blending towards running";
    const std::size_t before = player.playLog().size();
    step(1.5);  // past the end of the clip's loop
    ctrl.update(1.5f);
    ASSERT_GT(player.playLog().size(), before);
    EXPECT_EQ(player.playLog().back(), "CrossFade stand1 0.8") << "the blend value settled";
}

// "trigger" holds the asked state while the animator crosses into it and goes to -1 once it
// is there, so the table's transition from any state does not fire again; the move state 0
// is never reset.
TEST_F(AnimationCtrlTest, TheTriggerIsResetOnceTheTransitionIsOver) {
    auto hero = loadedModel(row(1001));
    ASSERT_TRUE(hero);
    auto* animator = hero->getModel()->getBehaviour<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    AnimationCtrl ctrl;
    ctrl.addAnimator(nullptr, animator, false, false);
    auto frame = [&] {
        step(1.0 / 30);
        ctrl.update(1.0f / 30);
        return std::to_string(animator->GetInteger("trigger")) +
               (ctrl.isInTransition() ? " crossing" : "") + " " +
               animator->GetCurrentAnimatorStateInfo(0).name;
    };
    ctrl.setState(10);
    std::vector<std::string> seen;
    for (int i = 0; i < 10; ++i) {
        seen.push_back(frame());
        if (seen.back().find("crossing") == std::string::npos) break;
    }
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i].substr(0, 12), "10 crossing ") << "frame " << i;
    EXPECT_EQ(seen.back(), "-1 attack0") << "reset on the first frame in the state";
    EXPECT_EQ(frame(), "-1 attack0");
    ctrl.setState(0);
    seen.clear();
    for (int i = 0; i < 40; ++i) seen.push_back(frame());
    EXPECT_EQ(seen.back(), "0 stand") << "back to moving, and 0 stays";
    for (const std::string& s : seen) EXPECT_EQ(s.substr(0, 2), "0 ");
}

// The movement blend moves "speed" towards its target over the mix time, at once for none.
TEST_F(AnimationCtrlTest, TheMovementBlendRunsOverItsTime) {
    auto hero = loadedModel(row(1001));
    ASSERT_TRUE(hero);
    auto* animator = hero->getModel()->getBehaviour<engine::Animator>();
    AnimationCtrl ctrl;
    ctrl.addAnimator(nullptr, animator, false, false);
    ctrl.setMixValue(0.8f, 0.75f);
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        ctrl.update(0.25f);
        speeds.push_back(animator->GetFloat("speed"));
    }
    // Each frame a share 1 - timer / time of the rest of the way.
    const float first = 0.8f * (1 - 0.5f / 0.75f);
    const float second = first + (0.8f - first) * (1 - 0.25f / 0.75f);
    EXPECT_EQ(speeds, (std::vector<float>{first, second, 0.8f, 0.8f}));
    EXPECT_FLOAT_EQ(ctrl.getCurrentMixValue(), 0.8f);
    ctrl.setMixValue(0.2f, 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.2f);
}

// A hit stop with a delay slows the animators only once the delay is over and for its whole
// time after it; it applies only while the first animator stands.
TEST_F(AnimationCtrlTest, AFreezeWithADelayStartsAfterItAndLastsItsTime) {
    auto hero = loadedModel(row(1001));
    ASSERT_TRUE(hero);
    auto* animator = hero->getModel()->getBehaviour<engine::Animator>();
    AnimationCtrl ctrl;
    ctrl.addAnimator(nullptr, animator, false, false);
    ASSERT_EQ(ctrl.getStateInfo().fullPath, "Base Layer.stand");
    EXPECT_TRUE(ctrl.canDoHitAct());
    ctrl.freez(0.1f, 0.5f, 0.5f, false);
    std::vector<float> speeds;
    for (int i = 0; i < 6; ++i) {
        ctrl.update(0.25f);
        speeds.push_back(animator->speed);
    }
    EXPECT_EQ(speeds, (std::vector<float>{1, 0.1f, 0.1f, 1, 1, 1}));

    ctrl.freez(0, 1, 0, false);
    EXPECT_FLOAT_EQ(animator->speed, 0) << "no delay: at once";
    ctrl.endFreeze();
    EXPECT_FLOAT_EQ(animator->speed, 1);

    ctrl.playAnim("Base Layer.attack0");
    ctrl.update(0);
    EXPECT_FALSE(ctrl.canDoHitAct());
    ctrl.freez(0, 1, 0, false);
    EXPECT_FLOAT_EQ(animator->speed, 1) << "only a standing animator is stopped";
    ctrl.playAnim("Base Layer.hit0");
    ctrl.update(0);
    EXPECT_TRUE(ctrl.canDoHitAct());
}

}  // namespace
