#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/SmallVector.h"
#include "foundation/StateMachine.h"

namespace foundation::StateMachine {

// Several layers by name. A state current in any layer may block keys in every layer and
// may replace its own layer's state when another layer enters a key. Layers are visited in
// the order they were added; a request for a key goes to the first layer that has it.
template <class T>
class StateMachineMgr {
public:
    using ChangedHandler = typename StateMachine<T>::ChangedHandler;

    // Not cleared before its members are made, as a manager made in place (emplaced, made
    // through make_unique) would be with a defaulted constructor.
    StateMachineMgr() {}
    // The layers their callers keep stop calling it.
    ~StateMachineMgr() {
        for (auto& [id, machine] : stateMachineDict)
            if (machine->manager_ == reports()) machine->manager_ = {};
    }
    StateMachineMgr(const StateMachineMgr&) = delete;
    StateMachineMgr& operator=(const StateMachineMgr&) = delete;

    // Raised for a change in any layer: (the new current state, the previous).
    HandlerList<ChangedHandler> CurrentStateChanged;

    // The one listener of the manager's owner: it hears of every change in any layer ahead
    // of the handlers of CurrentStateChanged, as a handler added to that list first would,
    // without a handler there. An empty delegate takes it away.
    void hearChanges(Delegate<ChangedHandler> listener) { first_ = std::move(listener); }

    // The owner given to the layers added from now on.
    void Owner(T* value) { owner = value; }

    // Layer ids are unique: adding a second layer under an id is a programming error.
    void addStateMachine(const std::string& layerId, std::unique_ptr<StateMachine<T>> machine) {
        checkNew(layerId);
        add(layerId, Held(machine.release(), Release{true}));
    }
    // A layer its caller keeps alive for as long as the manager.
    void addStateMachine(const std::string& layerId, StateMachine<T>& machine) {
        checkNew(layerId);
        add(layerId, Held(&machine, Release{false}));
    }

    // The layers in the order they were added.
    std::size_t layerCount() const { return stateMachineDict.size(); }
    StateMachine<T>* layerAt(std::size_t index) const {
        return stateMachineDict.at(index).second.get();
    }

    StateMachine<T>* getStateMachine(const std::string& layerId) const {
        for (const auto& [id, machine] : stateMachineDict)
            if (id == layerId) return machine.get();
        return nullptr;
    }

    // Refused while the current state of any layer blocks the key; otherwise the layer that
    // has the key makes a checked change and, when it goes through, the replacements run.
    bool ChangeState(int stateKey, float time) {
        for (const auto& [id, machine] : stateMachineDict) {
            AbstractState<T>* current = machine->State();
            if (current && current->isBlock(stateKey)) return false;
        }
        StateMachine<T>* layer = layerOf(stateKey);
        if (!layer || !layer->ChangeState(stateKey, time)) return false;
        ReplaceState(stateKey);
        return true;
    }

    // Every layer whose current state maps the key changes to the mapped key (a refused
    // change is ignored). Always false.
    bool ReplaceState(int stateKey) {
        for (const auto& [id, machine] : stateMachineDict) {
            AbstractState<T>* current = machine->State();
            if (current && current->isReplaceBy(stateKey))
                machine->ChangeState(current->getReplceState(stateKey), 0);
        }
        return false;
    }

    // The layer that has the key returns to its initial key, whatever its current state.
    bool CancelState(int stateKey, float time) {
        StateMachine<T>* layer = layerOf(stateKey);
        return layer && layer->CancelState(time);
    }
    bool IsState(int stateKey) const {
        StateMachine<T>* layer = layerOf(stateKey);
        return layer && layer->IsState(stateKey);
    }
    // The block test is not applied here.
    bool CanChangeState(int stateKey) const {
        StateMachine<T>* layer = layerOf(stateKey);
        return layer && layer->CanChange(stateKey);
    }

    void Update(float dt) {
        for (std::size_t i = 0; i < stateMachineDict.size(); ++i)
            stateMachineDict[i].second->Update(dt);
    }

    // Game events are not forwarded to the states.
    void LookupGameEvent(QVSimulationObject* sender, QVGameEvent* theEvent) {}

private:
    // A layer the manager owns, or one its caller keeps.
    struct Release {
        bool owned = true;
        void operator()(StateMachine<T>* machine) const {
            if (owned) delete machine;
        }
    };
    using Held = std::unique_ptr<StateMachine<T>, Release>;

    void checkNew(const std::string& layerId) const {
        if (getStateMachine(layerId))
            throw std::logic_error("state machine layer already added: " + layerId);
    }
    void add(const std::string& layerId, Held machine) {
        machine->LayerId(layerId);
        machine->Owner(owner);
        // A layer with no handlers yet calls the manager itself, first, as the handler the
        // manager would add here would be called; a layer that has some gets the handler
        // after them.
        if (machine->Changed.empty()) {
            machine->manager_ = reports();
        } else {
            machine->Changed.add(reports());
        }
        stateMachineDict.emplace_back(layerId, std::move(machine));
    }

    StateMachine<T>* layerOf(int stateKey) const {
        for (const auto& [id, machine] : stateMachineDict)
            if (machine->HasState(stateKey)) return machine.get();
        return nullptr;
    }

    void OnStateChange(AbstractState<T>* state, AbstractState<T>* lastState) {
        fireAfter(first_, CurrentStateChanged, state, lastState);
    }
    // The handler of the layers' changes.
    Delegate<ChangedHandler> reports() {
        return Delegate<ChangedHandler>(this, &StateMachineMgr::OnStateChange);
    }

    // A manager holds a handful of layers (an actor's has five), in its own room.
    static constexpr std::size_t kLayersInPlace = 5;
    T* owner = nullptr;
    Delegate<ChangedHandler> first_;
    engine::SmallVector<std::pair<std::string, Held>, kLayersInPlace> stateMachineDict;
};

}  // namespace foundation::StateMachine
