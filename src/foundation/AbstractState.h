#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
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
    virtual bool CanChange(int state) {
        return rules_ && std::binary_search(rules_->transitionState.begin(),
                                            rules_->transitionState.end(), state);
    }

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
        for (int key : states) insertKey(ownRules().transitionState, key);
    }
    void addCrossLayerBlockState(const std::vector<int>& states) {
        for (int key : states) insertKey(ownRules().crossLayerBlockState, key);
    }
    // A trigger key may be mapped once; mapping it again is a programming error.
    void addCrossLayerReplaceState(int crossLayerKey, int replaceKey) {
        if (isReplaceBy(crossLayerKey))
            throw std::logic_error("replacement already mapped for key " +
                                   std::to_string(crossLayerKey));
        auto& replaces = ownRules().crossLayerReplaceState;
        replaces.insert(
            std::lower_bound(replaces.begin(), replaces.end(), std::pair{crossLayerKey, INT_MIN}),
            {crossLayerKey, replaceKey});
    }
    bool isBlock(int state) const {
        return rules_ && std::binary_search(rules_->crossLayerBlockState.begin(),
                                            rules_->crossLayerBlockState.end(), state);
    }
    void reset() { timeElapse = 0; }
    bool isReplaceBy(int state) const { return replacement(state) != nullptr; }
    int getReplceState(int state) const {
        const int* key = replacement(state);
        return key ? *key : 0;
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

public:
    // The keys a state may pass to, the keys it blocks in every layer and the replacements
    // of its layer, each sorted by key. They are the same for every state of one kind, so
    // such states share one table; a state that adds to a shared table copies it first.
    struct Rules {
        std::vector<int> transitionState;
        std::vector<int> crossLayerBlockState;
        std::vector<std::pair<int, int>> crossLayerReplaceState;  // trigger, replacement
    };
    using RulesPtr = std::shared_ptr<const Rules>;

protected:
    // Takes the shared table in place of the state's own.
    void ShareRules(RulesPtr rules) { rules_ = std::move(rules); }

private:
    friend class StateMachine<T>;
    // The table for a change: the state's own, copied from a shared one first.
    Rules& ownRules() {
        if (!rules_) {
            rules_ = std::make_shared<Rules>();
        } else if (rules_.use_count() > 1) {
            rules_ = std::make_shared<Rules>(*rules_);
        }
        // Every table is made as a plain Rules; const only guards the shared ones.
        return const_cast<Rules&>(*rules_);
    }
    static void insertKey(std::vector<int>& keys, int key) {
        auto at = std::lower_bound(keys.begin(), keys.end(), key);
        if (at == keys.end() || *at != key) keys.insert(at, key);
    }
    const int* replacement(int trigger) const {
        if (!rules_) return nullptr;
        const auto& replaces = rules_->crossLayerReplaceState;
        auto at = std::lower_bound(replaces.begin(), replaces.end(), std::pair{trigger, INT_MIN});
        return at != replaces.end() && at->first == trigger ? &at->second : nullptr;
    }

    RulesPtr rules_;

    // Leaving the state clears its hold and its elapsed time.
    void clearOnLeave() {
        duration = 0;
        timeElapse = 0;
    }
};

}  // namespace foundation::StateMachine
