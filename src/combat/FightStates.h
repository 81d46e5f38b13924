#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <memory>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "actor/DramaState.h"
#include "combat/FightStateDefine.h"
#include "engine/SmallVector.h"
#include "foundation/AbstractState.h"
#include "foundation/StateMachine.h"

namespace actor {
class Actor;
}

namespace combat {

using FightStateBase = foundation::StateMachine::AbstractState<actor::Actor>;

// A state of one layer of the fight state machine: its key, the keys it blocks in every
// layer while current, and the replacements its own layer makes when another layer enters a
// trigger key. The base enter and exit tell the scripts; a state marked silent on either
// does nothing there.
//
// Most states do nothing in a frame but count how long they have been current. A state with
// an update of its own says when it has work in `frameWork_`, so that the fight state
// machine can leave a quiet actor's layers alone and count its frames later (countIdle).
class FightLayerState : public FightStateBase {
public:
    struct Replace {
        int trigger;
        int replacement;
    };
    // When an update of the state does more than count time.
    enum class FrameWork : std::uint8_t {
        None,         // never
        OutOfCombat,  // while the actor is out of combat
        Always,
    };
    // The table of blocks and replacements, made once for each kind of state (`Kind`) and
    // shared by all its states.
    template <class Kind>
    static const RulesPtr& rulesOf(std::initializer_list<int> blocks,
                                   std::initializer_list<Replace> replaces) {
        static const RulesPtr rules = makeRules(blocks, replaces);
        return rules;
    }

    FightLayerState(int key, RulesPtr rules, bool baseEnter, bool baseExit)
        : baseEnter_(baseEnter), baseExit_(baseExit) {
        StateKey(key);
        ShareRules(std::move(rules));
    }

    void Enter(actor::Actor* actor) override {
        if (baseEnter_) FightStateBase::Enter(actor);
    }
    void Exit(actor::Actor* actor) override {
        if (baseExit_) FightStateBase::Exit(actor);
    }
    // A state with transitions works every frame: the layer tests them.
    void AddTransition(foundation::StateMachine::TransitionPtr<actor::Actor> transition) override {
        FightStateBase::AddTransition(std::move(transition));
        ++transitionsAdded_;
    }

    FrameWork frameWork() const { return transitions ? FrameWork::Always : frameWork_; }
    // What `frames` updates by `dt` do to states with no work: each adds dt to the time its
    // state has been current, one after the other. The states count side by side.
    static void countIdle(std::span<FightLayerState* const> states, float dt,
                          std::uint32_t frames) {
        constexpr std::size_t kLanes = 8;
        for (std::size_t from = 0; from < states.size(); from += kLanes) {
            const std::size_t n = std::min(kLanes, states.size() - from);
            float time[kLanes] = {};
            for (std::size_t i = 0; i < n; ++i) time[i] = states[from + i]->timeElapse;
            for (std::uint32_t f = 0; f < frames; ++f)
                for (std::size_t i = 0; i < kLanes; ++i) time[i] += dt;
            for (std::size_t i = 0; i < n; ++i) states[from + i]->timeElapse = time[i];
        }
    }
    // Counts every transition given to any fight state, so that a machine that knows its
    // states' work can tell when it has to look again.
    static std::uint64_t transitionsAdded() { return transitionsAdded_; }

protected:
    FrameWork frameWork_ = FrameWork::None;

private:
    static RulesPtr makeRules(std::initializer_list<int> blocks,
                              std::initializer_list<Replace> replaces);

    bool baseEnter_;
    bool baseExit_;
    static inline std::uint64_t transitionsAdded_ = 0;
};

// The states with no behaviour of their own beyond the table of blocks and replacements.
class StandState : public FightLayerState {
public:
    StandState();
};
class WalkState : public FightLayerState {
public:
    WalkState();
};
class RunState : public FightLayerState {
public:
    RunState();
};
class MountStandState : public FightLayerState {
public:
    MountStandState();
};
class MountRunState : public FightLayerState {
public:
    MountRunState();
};
class SkillCastState : public FightLayerState {
public:
    SkillCastState();
};
class HitState : public FightLayerState {
public:
    HitState();
};
class HitFlyState : public FightLayerState {
public:
    HitFlyState();
};
class TransportState : public FightLayerState {
public:
    TransportState();
};
class MovmentState : public FightLayerState {
public:
    MovmentState();
};
class StopState : public FightLayerState {
public:
    StopState();
};
class IdleState : public FightLayerState {
public:
    IdleState();
};
class ManualState : public FightLayerState {
public:
    ManualState();
};
class AutoState : public FightLayerState {
public:
    AutoState();
};
class SemiAutoState : public FightLayerState {
public:
    SemiAutoState();
};
class FollowLeaderState : public FightLayerState {
public:
    FollowLeaderState();
};

// Posture 106: collecting. The hero hands the collection to its manual control; another
// actor stops, is held for 100 s and plays its collect animation.
class CollectState : public FightLayerState {
public:
    CollectState();
    void Enter(actor::Actor* actor) override;
    void Exit(actor::Actor* actor) override;
};

// Mount 301: reads the mount the actor rides from its properties and rebuilds it.
class MountOnState : public FightLayerState {
public:
    MountOnState();
    void Enter(actor::Actor* actor) override;
};

// Mount 302: the mount is taken away.
class MountOffState : public FightLayerState {
public:
    MountOffState();
    void Enter(actor::Actor* actor) override;
};

// Action 401: death blocks movement, mounting, most postures and the automatic controls.
class DeathState : public FightLayerState {
public:
    DeathState();
    void Enter(actor::Actor* actor) override;
};

// Action 403: fighting; its layer goes back to the previous state once the actor is out of
// combat (retried each frame while the fight state's own hold lasts).
class FightingState : public FightLayerState {
public:
    FightingState();
    void Update(float dt, actor::Actor* actor) override;
};

// Control 506: confusion. The hero's input is switched off and every MOVE_TIME seconds it
// walks alternately to a random point near by and back to where the confusion began.
class ConfusionState : public FightLayerState {
public:
    static constexpr float MOVE_TIME = 2;

    ConfusionState();
    void Enter(actor::Actor* actor) override;
    void Update(float dt, actor::Actor* actor) override;
    void Exit(actor::Actor* actor) override;

    float moveInterval = 0;
    glm::vec3 originPos{0.0f};
    bool flag = false;

private:
    void confusedMove(actor::Actor& actor);
};

// The states of an actor's five layers (posture, movement, mount, action, control), made
// together in one set that holds them: each layer is given its states as pointers that do
// not own them, so the layers given them go before the set. Every set has states of its own.
// A state of the set is known as a fight layer state (none for the drama state, which is of
// another kind) by where it lies, without a cast.
class FightStates {
public:
    using Ptr = std::shared_ptr<FightStateBase>;
    struct Made {
        Ptr state;
        FightLayerState* fight = nullptr;
    };
    static constexpr std::size_t kLayers = 5;
    static constexpr std::size_t kStates = 23;
    // The largest layer's count (posture).
    static constexpr std::size_t kMostInLayer = 10;
    using Layer = engine::SmallVector<Made, kMostInLayer>;

    FightStates() = default;
    FightStates(const FightStates&) = delete;
    FightStates& operator=(const FightStates&) = delete;

    // The states of layer i, in the order the layer takes them.
    Layer layer(std::size_t i);
    // Adds layer i's states to the layer, in that order.
    void give(std::size_t i, foundation::StateMachine::StateMachine<actor::Actor>& layer);
    // Whether the state is one of this set's.
    bool holds(const FightStateBase* state) const {
        const std::less<const void*> before;
        const void* at = state;
        return !before(at, &all_) && before(at, &all_ + 1);
    }
    // One of this set's states as a fight layer state: none for the drama state.
    FightLayerState* asFight(const FightStateBase* state) const {
        if (state == &std::get<actor::DramaState>(std::get<kControl>(all_))) return nullptr;
        return static_cast<FightLayerState*>(const_cast<FightStateBase*>(state));
    }

private:
    static constexpr std::size_t kControl = 4;
    // The states of each layer, in the order the layer takes them.
    using PostureStates =
        std::tuple<StandState, WalkState, RunState, SkillCastState, MountRunState, MountStandState,
                   HitState, HitFlyState, CollectState, TransportState>;
    using MovementStates = std::tuple<MovmentState, StopState>;
    using MountStates = std::tuple<MountOnState, MountOffState>;
    using ActionStates = std::tuple<IdleState, DeathState, FightingState>;
    using ControlStates = std::tuple<ManualState, AutoState, SemiAutoState, actor::DramaState,
                                     FollowLeaderState, ConfusionState>;
    using All = std::tuple<PostureStates, MovementStates, MountStates, ActionStates, ControlStates>;
    friend struct FightStatesShape;

    All all_;
};

}  // namespace combat
