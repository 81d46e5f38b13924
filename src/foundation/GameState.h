#pragma once

#include "engine/Log.h"
#include "foundation/AbstractState.h"
#include "foundation/QVGameEvent.h"
#include "foundation/StateMachine.h"

namespace foundation::StateMachine {

// Keys of the game states of an actor's layer. No state has the key QUEST.
enum GameState : int { NORMAL = 101, FIGHT = 102, QUEST = 103, DRAMA = 104, DEATH = 105 };

// The game states run for an actor: `TActor` offers the dead flag `isDead` and the in-combat
// test `isInCombat()`.
template <class TActor>
class NormalGameState : public AbstractState<TActor> {
public:
    NormalGameState() { this->stateKey = GameState::NORMAL; }
    void Enter(TActor* arg) override {
        AbstractState<TActor>::Enter(arg);
        engine::Log::info("Enter NormalGameState");
    }
    void Exit(TActor* arg) override {
        AbstractState<TActor>::Exit(arg);
        engine::Log::info("Exit NormalGameState");
    }
    void Update(float dt, TActor* arg) override {
        AbstractState<TActor>::Update(dt, arg);
        if (arg && arg->isDead && this->machine) this->machine->ChangeState(GameState::DEATH, 0);
    }
    void OnMessage(QVSimulationObject* arg, QVGameEvent* theEvent) override {
        if (theEvent && theEvent->EventId() == "ScenePlayDramaGameEvent" && this->machine)
            this->machine->ChangeState(GameState::DRAMA, 0);
    }
};

template <class TActor>
class FightGameState : public AbstractState<TActor> {
public:
    FightGameState() { this->stateKey = GameState::FIGHT; }
    void Enter(TActor* arg) override {
        AbstractState<TActor>::Enter(arg);
        engine::Log::info("Enter FightGameState");
    }
    void Exit(TActor* arg) override {
        AbstractState<TActor>::Exit(arg);
        engine::Log::info("Exit FightGameState");
    }
    void Update(float dt, TActor* arg) override {
        AbstractState<TActor>::Update(dt, arg);
        if (arg && !arg->isInCombat() && this->machine) this->machine->RevertToLastState(0.5f);
    }
};

template <class TActor>
class DramaGameState : public AbstractState<TActor> {
public:
    DramaGameState() { this->stateKey = GameState::DRAMA; }
    void OnMessage(QVSimulationObject* arg, QVGameEvent* theEvent) override {
        if (!theEvent || !this->machine) return;
        const std::string& id = theEvent->EventId();
        if (id == "SceneDramaFinishGameEvent" || id == "SceneSkipDramaGameEvent")
            this->machine->RevertToLastState(0.5f);
    }
};

template <class TActor>
class DeathGameState : public AbstractState<TActor> {
public:
    DeathGameState() { this->stateKey = GameState::DEATH; }
    void Update(float dt, TActor* arg) override {
        AbstractState<TActor>::Update(dt, arg);
        if (arg && !arg->isDead && this->machine) this->machine->RevertToLastState(0);
    }
};

// The idle, run and collect states of this family tell the scripts nothing.
template <class TActor>
class IdleState : public AbstractState<TActor> {
public:
    IdleState() { this->stateKey = 201; }
    void Enter(TActor* arg) override { engine::Log::info("Enter Idle"); }
    void Exit(TActor* arg) override { engine::Log::info("Exit Idle"); }
    // Leaving is allowed once the duration has run out, whatever the transitions.
    bool CanChange(IState<TActor>* state) override { return this->TimeOut(); }
    using AbstractState<TActor>::CanChange;
};

template <class TActor>
class RunState : public AbstractState<TActor> {
public:
    RunState() { this->stateKey = 203; }
    void Enter(TActor* arg) override { engine::Log::info("Enter RunState"); }
    void Exit(TActor* arg) override { engine::Log::info("Exit RunState"); }
};

template <class TActor>
class CollectState : public AbstractState<TActor> {
public:
    CollectState() { this->stateKey = 207; }
    void Enter(TActor* arg) override {}
    void Exit(TActor* arg) override {}
};

}  // namespace foundation::StateMachine
