#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace foundation::StateMachine {

enum class StateTransitionStage : int { enter = 0, exit = 1, final = 2 };

// A stage callback takes the argument given with the add or remove (empty for none).
using StateCallback = std::function<void(const std::any& args)>;

class StateMachineRunner {
public:
    static void DoNothing(const std::any& args) {}
};

// The callbacks of one key of a composite machine.
class StateMapping {
public:
    template <class K>
    requires(!std::is_same_v<std::decay_t<K>, StateMapping>) explicit StateMapping(const K& key)
        : state(key) {}

    void setTransition(StateTransitionStage stage, StateCallback callback) {
        switch (stage) {
            case StateTransitionStage::final:
                Finally = std::move(callback);
                break;
            case StateTransitionStage::exit:
                ExitCall = std::move(callback);
                break;
            case StateTransitionStage::enter:
                EnterCall = std::move(callback);
                break;
        }
    }

    std::any state;
    StateCallback EnterCall = &StateMachineRunner::DoNothing;
    StateCallback ExitCall = &StateMachineRunner::DoNothing;
    StateCallback Finally = &StateMachineRunner::DoNothing;
    StateCallback Update = &StateMachineRunner::DoNothing;
};

// A set of states that may all be active at once, each an independent flag with callbacks
// for becoming active, stopping and after stopping. The active set and a given set keep the
// order in which their keys were added.
template <class T>
class CompositStateMachine {
public:
    using StateList = std::vector<T>;

    void addStateTransition(T state, StateTransitionStage stage, StateCallback callback) {
        if (stateMapping.empty()) stateMapping.reserve(kFirstCapacity);
        auto it = lowerBound(state);
        if (it == stateMapping.end() || it->first != state)
            it = stateMapping.emplace(it, state, StateMapping(state));
        it->second.setTransition(stage, std::move(callback));
    }
    void addEnterTransition(T state, StateCallback callback) {
        addStateTransition(std::move(state), StateTransitionStage::enter, std::move(callback));
    }
    void addExitTransition(T state, StateCallback callback) {
        addStateTransition(std::move(state), StateTransitionStage::exit, std::move(callback));
    }
    void addFinalTransition(T state, StateCallback callback) {
        addStateTransition(std::move(state), StateTransitionStage::final, std::move(callback));
    }

    // Without force an active key calls nothing; with force its enter callback runs again.
    void inputState(const T& state, const std::any& args, bool force) {
        if (!force && checkState(state)) return;
        if (StateMapping* mapping = find(state)) call(mapping->EnterCall, args);
        if (!checkState(state)) stateList.push_back(state);
    }

    // The exit and final callbacks run whether or not the key is active.
    void removeState(const T& state, const std::any& args, bool bRemove) {
        if (StateMapping* mapping = find(state)) {
            call(mapping->ExitCall, args);
            // Looked up again: the exit callback may have added keys, which moves the mappings.
            if ((mapping = find(state))) call(mapping->Finally, args);
        }
        if (bRemove) {
            auto it = std::find(stateList.begin(), stateList.end(), state);
            if (it != stateList.end()) stateList.erase(it);
        }
    }

    // The given set becomes the active set: first every new key enters, then every key that
    // is missing from the given set leaves. A key given twice counts once.
    void updateStateList(const StateList& updateList) {
        StateList next;
        for (const T& key : updateList)
            if (std::find(next.begin(), next.end(), key) == next.end()) next.push_back(key);
        const StateList old = stateList;
        for (const T& key : next)
            if (std::find(old.begin(), old.end(), key) == old.end()) inputState(key, {}, false);
        for (const T& key : old)
            if (std::find(next.begin(), next.end(), key) == next.end()) removeState(key, {}, false);
        stateList = std::move(next);
    }

    bool checkState(const T& state) const {
        return std::find(stateList.begin(), stateList.end(), state) != stateList.end();
    }

private:
    StateMapping* find(const T& state) {
        auto it = lowerBound(state);
        return it == stateMapping.end() || it->first != state ? nullptr : &it->second;
    }
    auto lowerBound(const T& state) {
        return std::lower_bound(stateMapping.begin(), stateMapping.end(), state,
                                [](const std::pair<T, StateMapping>& entry, const T& key) {
                                    return entry.first < key;
                                });
    }
    // A copy runs, so a callback may replace its own stage.
    static void call(StateCallback callback, const std::any& args) {
        if (callback) callback(args);
    }

    // The mappings in key order, in one block: a machine has a dozen or so keys.
    static constexpr std::size_t kFirstCapacity = 16;
    std::vector<std::pair<T, StateMapping>> stateMapping;
    StateList stateList;
};

}  // namespace foundation::StateMachine
