#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actor/Actor.h"
#include "combat/FightStates.h"
#include "combat/IFightStateMachine.h"
#include "engine/SmallVector.h"
#include "foundation/AbstractState.h"
#include "foundation/CompositStateMachine.h"
#include "foundation/QVConcreteComponent.h"
#include "foundation/StateMachineMgr.h"

namespace control {
class IActorCtrl;
}

namespace combat {

// The actor component (tag "FightStateMachineComponent") that holds an actor's fight states:
// one current state in each of the five layers (posture, movment, mount, action, control),
// with the blocks and replacements of the states across layers and the least time a state
// is held, and the set of composite states (stun, silence, slow, invisibility, freeze,
// confusion...) that the server and the buffs give, each with an enter and an exit action.
// Made for the hero and the remote roles; a monster has the composite states but no layers.
//
// Composite requests are obeyed only online (the interpreter's mode 1). A stop refused while
// the move is still held is kept and made once the hold has run out, unless a new move came
// first; the server's state list is copied, never kept by reference. Main thread only.
//
// In most frames no layer has anything to do but count how long its state has been current.
// Then the frame's time is only noted, and the layers count the noted frames, one by one as
// their updates would have, before anything asks them or changes them; so what anyone sees
// of the layers is what updating them every frame gives. (stateMgr() hands the layers'
// count over too: a caller keeping the manager keeps it for the current frame only.)
class FightStateMachineComponent : public foundation::QVConcreteComponent<actor::Actor>,
                                   public IFightStateMachine {
public:
    static constexpr const char* kTag = "FightStateMachineComponent";
    using State = foundation::StateMachine::AbstractState<actor::Actor>;
    using Manager = foundation::StateMachine::StateMachineMgr<actor::Actor>;
    using Composite = foundation::StateMachine::CompositStateMachine<int>;

    FightStateMachineComponent();
    ~FightStateMachineComponent() override;

    // Builds the layers, then listens to the actor's requests and events.
    void ready() override;
    void suspend() override {}
    void destroy() override;
    void handleGameEvent(foundation::QVSimulationObject* sender,
                         const foundation::QVEventPack<foundation::QVGameEvent>& pack) override;

    void InitStateMachine();
    // The layer holding the key changes to it, unless a current state blocks the key or the
    // layer's current state is still held; `time` is how long the new state is held. The
    // replacements of the other layers follow.
    bool ChangeState(int stateKey, float time) override;
    // The layer holding the key returns to its first state, held `time`.
    bool CancelState(int stateKey, float time);
    bool CanChangeState(int stateKey) const;
    bool IsState(int stateKey) const override;
    // The state the layer is in, its time counted up to now.
    State* getCurrentState(const std::string& layerId) const;
    bool checkCompositeState(int state) const;
    // The keys reported to the scripts that the actor is in, joined with "|".
    std::string getNotifyStateList() const;
    void update(float deltaTime) override;

    Composite& compositeSateMachine() { return composite(); }
    // The layers, their time counted up to now.
    Manager* stateMgr() {
        handOut();
        return stateMgr_ ? &*stateMgr_ : nullptr;
    }
    // The keys whose changes are reported to the scripts, the same for every actor.
    static const std::vector<int>& notifyState();
    bool init() const { return init_; }
    // A refused stop waiting for the move's hold to run out.
    bool stopPending() const { return stopPending_; }

private:
    using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
    void buildComposite();
    // The composite machine, its actions made at the first use.
    Composite& composite();
    void listenActionEvent();
    void OnAddCompositState(foundation::QVSimulationObject* sender, const Pack& pack);
    void OnRemoveCompositState(foundation::QVSimulationObject* sender, const Pack& pack);
    void OnUpdateList(foundation::QVSimulationObject* sender, const Pack& pack);
    void onDead(actor::Actor* actor);
    void OnMove(control::IActorCtrl* ctrl);
    void OnMoveStop(control::IActorCtrl* ctrl);
    void OnStateChange(State* state, State* lastState);
    bool notified(int key) const;
    // Hands the noted frames to the layers' current states.
    void countIdleFrames() const;
    // Before the layers or a state go out: what they are and need is looked at again after.
    void handOut() const {
        countIdleFrames();
        layersKnown_ = false;
        currents_.clear();
    }
    void noteIdleFrame(float deltaTime);
    // Looks at what the layers' current states need each frame.
    void learnLayers();
    void layersChanged(State*, State*) { layersKnown_ = false; }
    // The state as a fight state, or none.
    FightLayerState* fightState(const State* state) const;
    // The actor, when it still exists.
    actor::Actor* actor() const { return ParentT(); }

    using Layer = foundation::StateMachine::StateMachine<actor::Actor>;
    // The five layers, made together with their states in one block; the layers go before
    // the states they are given, and the manager, which calls the layers, before them.
    struct LayerBlock {
        // Every member starts as its own constructor makes it: the block is not cleared
        // first, as a block without a constructor of its own would be when made.
        LayerBlock() {}
        FightStates states;
        std::array<Layer, FightStates::kLayers> machines;
    };
    std::unique_ptr<LayerBlock> layers_;
    // What a frame reads, kept together.
    std::optional<Manager> stateMgr_;
    // What the layers' current states need, as last looked at; looked at again after any
    // change of a layer and after a transition was added to a fight state.
    mutable bool layersKnown_ = false;
    bool hasLayers_ = false;
    bool fighting_ = false;  // in the action layer's FIGHT
    FightLayerState::FrameWork work_ = FightLayerState::FrameWork::Always;
    bool stopPending_ = false;
    mutable std::uint8_t idleRuns_ = 0;
    std::uint64_t knownTransitions_ = 0;
    // Frames the layers have not counted yet: runs of equal frame times, in order.
    struct IdleRun {
        float deltaTime;
        std::uint32_t frames;
    };
    static constexpr std::size_t kIdleRuns = 4;
    mutable std::array<IdleRun, kIdleRuns> idle_{};

    Composite compositeSateMachine_;
    bool compositeBuilt_ = false;
    bool init_ = false;
    // Each layer's current state when the layers were looked at, with what it is as a
    // fight state.
    mutable engine::SmallVector<std::pair<const State*, FightLayerState*>, FightStates::kLayers>
        currents_;
    // Room for the states that count noted frames.
    mutable engine::SmallVector<FightLayerState*, FightStates::kLayers> countingStates_;
    // Where the controller subscriptions went, to take them back.
    control::IActorCtrl* listenedCtrl_ = nullptr;
    engine::Ref<actor::Actor> listenedActor_;
};

}  // namespace combat
