#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/SmallVector.h"
#include "foundation/AbstractState.h"
#include "foundation/HandlerList.h"

namespace foundation::StateMachine {

template <class T>
class StateMachineMgr;

// Calls `first`, when it is set, then the handlers of `list` as they stood before it ran:
// what one firing of the list would do with `first` standing at its head.
template <class Signature, class... Args>
void fireAfter(const Delegate<Signature>& first, const HandlerList<Signature>& list,
               const Args&... args) {
    if (!first) {
        list.fire(args...);
        return;
    }
    const auto firing = list.firing();
    first(args...);
    firing.forEach([&](const auto& h) { h(args...); });
}

// One layer: states by key, one current state, the previous one, and the key that
// CancelState returns to. Every change operation answers whether the change happened.
template <class T>
class StateMachine {
public:
    using ChangedHandler = void(AbstractState<T>* state, AbstractState<T>* lastState);
    // A layer has a handful of states (an actor's posture layer, the largest, has ten): up
    // to this many it keeps them without an allocation of their own.
    static constexpr std::size_t kStatesInPlace = 10;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Raised after each change that ends in a state: (the new current state, the previous).
    HandlerList<ChangedHandler> Changed;

    T* Owner() const { return owner; }
    void Owner(T* value) { owner = value; }
    const std::string& LayerId() const { return layerId; }
    void LayerId(std::string value) { layerId = std::move(value); }
    AbstractState<T>* LastState() const { return lastState.get(); }
    AbstractState<T>* State() const { return currentState.get(); }

    // Adding no state is a programming error.
    void AddState(StatePtr<T> state) {
        if (!state) throw std::logic_error("StateMachine: no state to add");
        const int key = state->StateKey();
        AddState(key, std::move(state));
    }
    // Stores the state under the key, replacing any state already there.
    void AddState(int key, StatePtr<T> state) {
        if (!state) throw std::logic_error("StateMachine: no state to add");
        state->Machine(this);
        auto at = lowerBound(key);
        if (at != stateLookup.end() && at->first == key) {
            at->second = std::move(state);
        } else {
            stateLookup.emplace(at, key, std::move(state));
        }
    }

    // Room for this many states, for a layer that adds them one by one.
    void ReserveStates(std::size_t count) { stateLookup.reserve(count); }

    bool HasState(int stateKey) const {
        auto at = lowerBound(stateKey);
        return at != stateLookup.end() && at->first == stateKey;
    }
    bool HasState(const AbstractState<T>* state) const {
        for (const auto& [key, registered] : stateLookup)
            if (registered->Equals(state)) return true;
        return false;
    }
    bool IsState(int stateKey) const {
        return currentState && currentState->StateKey() == stateKey;
    }

    bool CanChange(int stateKey) {
        if (!currentState) return true;
        StatePtr<T> target = find(stateKey);
        if (!target) return false;
        return currentState->CanChange(target.get());
    }

    bool ChangeState(int newState, float time) {
        StatePtr<T> target = find(newState);
        if (!target) return false;
        return ChangeState(std::move(target), time);
    }
    // Refused for the current state object and when the current state does not let go.
    bool ChangeState(StatePtr<T> state, float time) {
        if (state == currentState) return false;
        if (currentState && !currentState->CanChange(state.get())) return false;
        DoChangeState(std::move(state), time);
        return true;
    }
    // No checks: also re-enters the current state.
    bool ForceChangeState(int newState, float time) {
        StatePtr<T> target = find(newState);
        if (!target) return false;
        DoChangeState(std::move(target), time);
        return true;
    }

    void SetInitState(StatePtr<T> state) {
        initStateKey = state->StateKey();
        ChangeState(std::move(state), 0);
    }
    void SetInitState(int stateKey, bool changeState) {
        initStateKey = stateKey;
        if (changeState) ChangeState(stateKey, 0);
    }
    bool CancelState(float time) { return ChangeState(initStateKey, time); }
    bool RevertToLastState(float time) { return ChangeState(lastState, time); }

    // The per-tick step: the first valid transition that names a next state ends the step
    // with a checked change to it; otherwise the current state updates.
    void Update(float dt) {
        if (!currentState) return;
        StatePtr<T> current = currentState;
        if (const TransitionList<T>* list = current->GetTransitions()) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                TransitionPtr<T> transition = (*list)[i];
                if (!transition || !transition->IsValid(owner)) continue;
                transition->OnTransition(owner);
                if (StatePtr<T> next = transition->GetNextState()) {
                    ChangeState(std::move(next), 0);
                    return;
                }
            }
        }
        current->Update(dt, owner);
    }

private:
    StatePtr<T> find(int key) const {
        auto at = lowerBound(key);
        return at != stateLookup.end() && at->first == key ? at->second : nullptr;
    }
    auto lowerBound(int key) const {
        return std::lower_bound(stateLookup.begin(), stateLookup.end(), key,
                                [](const auto& entry, int k) { return entry.first < k; });
    }
    auto lowerBound(int key) {
        return std::lower_bound(stateLookup.begin(), stateLookup.end(), key,
                                [](const auto& entry, int k) { return entry.first < k; });
    }

    void DoChangeState(StatePtr<T> target, float time) {
        StatePtr<T> previous = currentState;
        if (previous) {
            if (TransitionPtr<T> transition = previous->GetTransition(target.get()))
                transition->OnTransition(owner);
            previous->Exit(owner);
            previous->clearOnLeave();
        }
        lastState = previous;
        currentState = target;
        if (!target) return;
        target->SetDuration(time);
        target->Enter(owner);
        // The manager, when it listens here, stands first in the list.
        fireAfter(manager_, Changed, target.get(), previous.get());
    }

    T* owner = nullptr;
    StatePtr<T> lastState;
    StatePtr<T> currentState;
    int initStateKey = 0;
    // By key, in key order, in the layer's own room up to kStatesInPlace.
    engine::SmallVector<std::pair<int, StatePtr<T>>, kStatesInPlace> stateLookup;
    std::string layerId;
    // The manager holding the layer, when it hears of the changes ahead of the handlers of
    // Changed without a handler of its own there.
    Delegate<ChangedHandler> manager_;
    friend class StateMachineMgr<T>;
};

}  // namespace foundation::StateMachine
