#pragma once

#include "foundation/AbstractState.h"
#include "ui/AbstractUIManager.h"

namespace foundation::StateMachine {

// Keys of the global UI states, one layer owned by the view manager.
enum UIGlobalState : int { Normal = 1, Loading = 2, Drama = 3, HideUILayer = 4 };

using UIState = AbstractState<ui::AbstractUIManager>;

// Each UI state declares the other three as its targets. The UI states only hide and show
// the views; none of them tells the scripts.
class UINormalState : public UIState {
public:
    UINormalState() {
        stateKey = UIGlobalState::Normal;
        addTransitionState(
            {UIGlobalState::Loading, UIGlobalState::Drama, UIGlobalState::HideUILayer});
    }
    void Enter(ui::AbstractUIManager* arg) override {}
    void Exit(ui::AbstractUIManager* arg) override {}
};

class UILoadingState : public UIState {
public:
    UILoadingState() {
        stateKey = UIGlobalState::Loading;
        addTransitionState(
            {UIGlobalState::Normal, UIGlobalState::Drama, UIGlobalState::HideUILayer});
    }
    void Enter(ui::AbstractUIManager* arg) override {}
    void Exit(ui::AbstractUIManager* arg) override {}
};

class UIDramaState : public UIState {
public:
    UIDramaState() {
        stateKey = UIGlobalState::Drama;
        addTransitionState(
            {UIGlobalState::Normal, UIGlobalState::Loading, UIGlobalState::HideUILayer});
    }
    void Enter(ui::AbstractUIManager* arg) override {
        if (arg) arg->SetUIVisible(false);
    }
    void Exit(ui::AbstractUIManager* arg) override {
        if (arg) arg->SetUIVisible(true);
    }
};

class UIHideUILayerState : public UIState {
public:
    UIHideUILayerState() {
        stateKey = UIGlobalState::HideUILayer;
        addTransitionState({UIGlobalState::Normal, UIGlobalState::Loading, UIGlobalState::Drama});
    }
    void Enter(ui::AbstractUIManager* arg) override {
        if (arg) arg->SetUIVisible(false);
    }
    void Exit(ui::AbstractUIManager* arg) override {
        if (arg) arg->SetUIVisible(true);
    }
};

}  // namespace foundation::StateMachine
