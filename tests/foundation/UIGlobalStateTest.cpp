/*
 * Drives the UI state machine through its four states and compares the SetUIVisible calls that a
 * change causes. The machine holds a pointer to a recording manager, to which the states' calls
 * go, so the order of hiding and showing can be checked as a list. The parameterised cases cover
 * accepted and refused changes; the last test covers the targets that the states declare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "foundation/ScriptEventRecorder.h"
#include "foundation/StateMachine.h"
#include "foundation/UIGlobalState.h"

namespace {

namespace sm = foundation::StateMachine;

class RecordingUIManager : public ui::AbstractUIManager {
public:
    void SetUIVisible(bool b) override { calls.push_back(b); }
    std::vector<bool> calls;
};

class UIStatesTest : public ::testing::Test {
protected:
    // The layer gets the address of manager, which is declared before it and so is destroyed after
    // it.
    UIStatesTest() {
        layer.Owner(&manager);
        layer.AddState(std::make_shared<sm::UINormalState>());
        layer.AddState(std::make_shared<sm::UILoadingState>());
        layer.AddState(std::make_shared<sm::UIDramaState>());
        layer.AddState(std::make_shared<sm::UIHideUILayerState>());
    }
    engine::Runtime runtime;
    foundation::testing::ScriptEventRecorder scripts;
    RecordingUIManager manager;
    sm::StateMachine<ui::AbstractUIManager> layer;
};

struct UICase {
    const char* name;
    int from, to;
    bool accepted;
    std::vector<bool> visibility;  // SetUIVisible calls made by the change
};

class UIStateChange : public UIStatesTest, public ::testing::WithParamInterface<UICase> {};

TEST_P(UIStateChange, HidesAndShowsTheViews) {
    const UICase& c = GetParam();
    layer.ChangeState(c.from, 0);
    // Getting into the starting state may itself call SetUIVisible, as entering Drama does, so
    // only calls after this point count.
    manager.calls.clear();
    EXPECT_EQ(layer.ChangeState(c.to, 0), c.accepted);
    EXPECT_EQ(manager.calls, c.visibility);
    EXPECT_TRUE(layer.IsState(c.accepted ? c.to : c.from));
    EXPECT_TRUE(scripts.events().empty());
}

using sm::UIGlobalState;
// Drama and HideUILayer hide the views on entry and show them on exit. Going from one to the other
// therefore records true and then false: the old state is left before the new one is entered. A
// change to the current state or to the unregistered key 9 is refused and records nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIStateChange,
    ::testing::Values(
        UICase{"NormalToLoading", UIGlobalState::Normal, UIGlobalState::Loading, true, {}},
        UICase{"LoadingToNormal", UIGlobalState::Loading, UIGlobalState::Normal, true, {}},
        UICase{"NormalToDrama", UIGlobalState::Normal, UIGlobalState::Drama, true, {false}},
        UICase{"DramaToNormal", UIGlobalState::Drama, UIGlobalState::Normal, true, {true}},
        UICase{"NormalToHide", UIGlobalState::Normal, UIGlobalState::HideUILayer, true, {false}},
        UICase{"HideToLoading", UIGlobalState::HideUILayer, UIGlobalState::Loading, true, {true}},
        UICase{
            "DramaToHide", UIGlobalState::Drama, UIGlobalState::HideUILayer, true, {true, false}},
        UICase{"DramaToDrama", UIGlobalState::Drama, UIGlobalState::Drama, false, {}},
        UICase{"DramaToUnknown", UIGlobalState::Drama, 9, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UIStatesTest, EveryStateDeclaresTheOtherThreeAsTargets) {
    for (int key = 1; key <= 4; ++key) {
        layer.ForceChangeState(key, 0);
        auto* state = layer.State();
        for (int target = 1; target <= 4; ++target)
            EXPECT_EQ(state->CanChange(target), target != key) << key << " -> " << target;
    }
}

}  // namespace
