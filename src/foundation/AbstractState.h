#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/CSHelper.h"

namespace foundation {
class QVSimulationObject;
class QVGameEvent;
}  // namespace foundation

// Keyed states in layers. Every class is generic over the owner type T, the object on whose
// behalf the states run; the owner (which may be none) is handed to every enter, exit, update
// and transition call.
namespace foundation::StateMachine {

template <class T>
class AbstractState;
template <class T>
class FSMTansition;
template <class T>
class StateMachine;

template <class T>
using StatePtr = std::shared_ptr<AbstractState<T>>;
template <class T>
using TransitionPtr = std::shared_ptr<FSMTansition<T>>;
template <class T>
using TransitionList = std::vector<TransitionPtr<T>>;

template <class T>
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter(T* arg) = 0;
    virtual void Exit(T* arg) = 0;
    virtual void Update(float dt, T* arg) = 0;
    virtual void AddTransition(TransitionPtr<T> transition) = 0;
    virtual void SetDuration(float duration) = 0;
    virtual void OnMessage(QVSimulationObject* arg, QVGameEvent* theEvent) = 0;
    // Null until the first transition is added.
    virtual const TransitionList<T>* GetTransitions() = 0;
    virtual bool CanChange(IState<T>* state) = 0;
};

template <class T>
class ITransition {
public:
    virtual ~ITransition() = default;
    virtual bool IsValid(T* arg) = 0;
    virtual StatePtr<T> GetNextState() = 0;
    virtual void OnTransition(T* arg) = 0;
};

// A transition out of a state. A concrete transition overrides all three operations. One
// that names a state of its own layer should hold it weakly (the layer owns its states and the
// states own their transitions).
template <class T>
class FSMTansition : public ITransition<T> {
public:
    bool IsValid(T* arg) override { return false; }
    StatePtr<T> GetNextState() override { return nullptr; }
    void OnTransition(T* arg) override {}
};

template <class T>
class AbstractState : public IState<T> {
public:
    AbstractState() = default;
    AbstractState(const AbstractState&) = delete;
    AbstractState& operator=(const AbstractState&) = delete;

    int StateKey() const { return stateKey; }
    void StateKey(int key) { stateKey = key; }
    float TimeElapse() const { return timeElapse; }
    float Duration() const { return duration; }
    StateMachine<T>* Machine() const { return machine; }
    void Machine(StateMachine<T>* layer) { machine = layer; }

    // Two states are equal when they run for the same owner type and have the same key.
    virtual bool Equals(const AbstractState<T>* obj) const {
        return obj != nullptr && obj->stateKey == stateKey;
    }

    void SetDuration(float value) final { duration = value; }

    // The base enter and exit tell the scripts about the state's key.
    void Enter(T* arg) override {
        script::CSHelper::BrocastEvent2Lua("GameStateEnter",
                                           {script::ScriptValue{int64_t{stateKey}}});
    }
    void Exit(T* arg) override {
        script::CSHelper::BrocastEvent2Lua("GameStateExit",
                                           {script::ScriptValue{int64_t{stateKey}}});
    }
    void Update(float dt, T* arg) override {
        timeElapse += dt;
        OnUpdate(arg);
    }
    virtual void OnUpdate(T* arg) {}
    void OnMessage(QVSimulationObject* arg, QVGameEvent* theEvent) override {}

    void AddTransition(TransitionPtr<T> transition) override {
        if (!transitions) transitions = std::make_unique<TransitionList<T>>();
        if (std::find(transitions->begin(), transitions->end(), transition) == transitions->end())
            transitions->push_back(std::move(transition));
    }

    // The key is one of the declared targets.
    virtual bool CanChange(int state) { return transitionState.count(state) != 0; }

    // Leaving is refused until the duration has run out; then, with transitions, only towards
    // a state that one of them leads to.
    bool CanChange(IState<T>* state) override {
        if (!TimeOut()) return false;
        if (!transitions) return true;
        const auto* target = dynamic_cast<const AbstractState<T>*>(state);
        for (const auto& transition : *transitions) {
            StatePtr<T> next = transition ? transition->GetNextState() : nullptr;
            if (next && next->Equals(target)) return true;
        }
        return false;
    }

    const TransitionList<T>* GetTransitions() override { return transitions.get(); }

    void addTransitionState(const std::vector<int>& states) {
        transitionState.insert(states.begin(), states.end());
    }
    void addCrossLayerBlockState(const std::vector<int>& states) {
        crossLayerBlockState.insert(states.begin(), states.end());
    }
    // A trigger key may be mapped once; mapping it again is a programming error.
    void addCrossLayerReplaceState(int crossLayerKey, int replaceKey) {
        if (!crossLayerReplaceState.emplace(crossLayerKey, replaceKey).second)
            throw std::logic_error("replacement already mapped for key " +
                                   std::to_string(crossLayerKey));
    }
    bool isBlock(int state) const { return crossLayerBlockState.count(state) != 0; }
    void reset() { timeElapse = 0; }
    bool isReplaceBy(int state) const { return crossLayerReplaceState.count(state) != 0; }
    int getReplceState(int state) const {
        auto it = crossLayerReplaceState.find(state);
        return it == crossLayerReplaceState.end() ? 0 : it->second;
    }
    bool TimeOut() const { return timeElapse >= duration; }

    // The first transition leading to a state with the key of `state`.
    TransitionPtr<T> GetTransition(const AbstractState<T>* state) {
        if (!transitions || !state) return nullptr;
        for (const auto& transition : *transitions) {
            StatePtr<T> next = transition ? transition->GetNextState() : nullptr;
            if (next && next->Equals(state)) return transition;
        }
        return nullptr;
    }

protected:
    float timeElapse = 0;
    float duration = 0;
    std::unique_ptr<TransitionList<T>> transitions;
    StateMachine<T>* machine = nullptr;
    int stateKey = 0;
    std::set<int> transitionState;
    std::set<int> crossLayerBlockState;
    std::map<int, int> crossLayerReplaceState;

private:
    friend class StateMachine<T>;
    // Leaving the state clears its hold and its elapsed time.
    void clearOnLeave() {
        duration = 0;
        timeElapse = 0;
    }
};

}  // namespace foundation::StateMachine
