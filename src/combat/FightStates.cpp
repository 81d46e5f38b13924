/*
 * Defines what each fight state does to its actor and how a state in one layer blocks or replaces
 * states in the others. A constructor passes its key and its rules to FightLayerState, and most
 * states are nothing more than that. Collecting, mounting, death, fighting and confusion add work
 * of their own on entering, leaving or updating, done through the actor, its controller and its
 * record. At the end, FightStates hands its states out layer by layer as pointers that own
 * nothing, so the set must outlive the machines that use them.
 */
#include "combat/FightStates.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "actor/Actor.h"
#include "actor/DramaState.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "data/tpl/CTplMonster.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"
#include "foundation/StateMachine.h"
#include "foundation/StringUtils.h"
#include "script/CSHelper.h"

namespace combat {
namespace {

constexpr bool kBase = true;
constexpr bool kSilent = false;

// The animation states the collect posture plays.
constexpr int COLLECT_STATE = 90;
constexpr int IDLE_STATE = 70;

// Decided while compiling, so a state in the set that is not a fight state costs no cast and
// simply gives null.
template <class State>
FightLayerState* asFightLayer(State& state) {
    if constexpr (std::is_base_of_v<FightLayerState, State>)
        return &state;
    else
        return nullptr;
}

// Null when the actor has no controller or the controller has no manual control, so callers test
// the result.
control::IManualCtrl* manualOf(actor::Actor& actor) {
    return actor.ActCtrl ? actor.ActCtrl->manual : nullptr;
}

}  // namespace

FightLayerState::RulesPtr FightLayerState::makeRules(std::initializer_list<int> blocks,
                                                     std::initializer_list<Replace> replaces) {
    // A state without rules gets null instead of an empty object, so whoever reads the rules must
    // take null to mean that nothing is blocked or replaced.
    if (blocks.size() == 0 && replaces.size() == 0) return nullptr;
    auto rules = std::make_shared<Rules>();
    rules->crossLayerBlockState.assign(blocks.begin(), blocks.end());
    // Sorted and stripped of repeats: blocks given as 5, 3, 5 are kept as 3, 5.
    std::sort(rules->crossLayerBlockState.begin(), rules->crossLayerBlockState.end());
    rules->crossLayerBlockState.erase(
        std::unique(rules->crossLayerBlockState.begin(), rules->crossLayerBlockState.end()),
        rules->crossLayerBlockState.end());
    for (const Replace& r : replaces) {
        // A repeated block is harmless, but two replacements for one trigger would contradict each
        // other, so the second is an error in the state's definition and throws.
        for (const auto& [trigger, replacement] : rules->crossLayerReplaceState)
            if (trigger == r.trigger)
                throw std::logic_error("replacement already mapped for key " +
                                       std::to_string(r.trigger));
        rules->crossLayerReplaceState.emplace_back(r.trigger, r.replacement);
    }
    // The triggers are distinct by now, so the pairs are ordered by trigger alone.
    std::sort(rules->crossLayerReplaceState.begin(), rules->crossLayerReplaceState.end());
    return rules;
}

// When the movement layer goes to MOVE while the actor stands, the posture follows to RUN; getting
// on a mount turns it into MOUNT_STAND. The posture need not be requested separately.
StandState::StandState()
    : FightLayerState(PostureState::STAND,
                      rulesOf<StandState>({}, {{MovementState::MOVE, PostureState::RUN},
                                               {MountState::MOUNT_ON, PostureState::MOUNT_STAND}}),
                      kSilent, kBase) {}
WalkState::WalkState()
    : FightLayerState(PostureState::WALK, rulesOf<WalkState>({}, {}), kSilent, kBase) {}
// The counterpart of StandState: a stop brings the posture back to STAND, and mounting during a
// run goes straight to MOUNT_RUN.
RunState::RunState()
    : FightLayerState(PostureState::RUN,
                      rulesOf<RunState>({}, {{MovementState::STOP, PostureState::STAND},
                                             {MountState::MOUNT_ON, PostureState::MOUNT_RUN}}),
                      kSilent, kSilent) {}
// Dismounting from a standing mount leaves the actor running, not standing.
MountStandState::MountStandState()
    : FightLayerState(PostureState::MOUNT_STAND,
                      rulesOf<MountStandState>({}, {{MovementState::MOVE, PostureState::MOUNT_RUN},
                                                    {MountState::MOUNT_OFF, PostureState::RUN}}),
                      kSilent, kSilent) {}
MountRunState::MountRunState()
    : FightLayerState(PostureState::MOUNT_RUN, rulesOf<MountRunState>({}, {}), kSilent, kSilent) {}
SkillCastState::SkillCastState()
    : FightLayerState(PostureState::Skill_CAST, rulesOf<SkillCastState>({}, {}), kSilent, kBase) {}
HitState::HitState()
    : FightLayerState(PostureState::HIT, rulesOf<HitState>({}, {}), kSilent, kBase) {}
HitFlyState::HitFlyState()
    : FightLayerState(PostureState::HIT_FLY, rulesOf<HitFlyState>({}, {}), kSilent, kBase) {}
TransportState::TransportState()
    : FightLayerState(PostureState::TRANSPORT,
                      rulesOf<TransportState>({}, {{MovementState::MOVE, PostureState::STAND},
                                                   {MountState::MOUNT_ON, PostureState::STAND}}),
                      kSilent, kSilent) {}
// While the actor moves, a request for either standing posture is refused. The way back to STAND
// from a run is the movement layer's STOP, which triggers the replacement in RunState.
MovmentState::MovmentState()
    : FightLayerState(MovementState::MOVE,
                      rulesOf<MovmentState>({PostureState::STAND, PostureState::MOUNT_STAND}, {}),
                      kSilent, kSilent) {}
StopState::StopState()
    : FightLayerState(MovementState::STOP, rulesOf<StopState>({}, {}), kSilent, kSilent) {}
IdleState::IdleState()
    : FightLayerState(ActionState::IDLE, rulesOf<IdleState>({}, {}), kBase, kBase) {}
ManualState::ManualState()
    : FightLayerState(ControlState::MANUAL, rulesOf<ManualState>({}, {}), kBase, kBase) {}
AutoState::AutoState()
    : FightLayerState(ControlState::AUTO, rulesOf<AutoState>({}, {}), kBase, kBase) {}
SemiAutoState::SemiAutoState()
    : FightLayerState(ControlState::SEMI_AUTO, rulesOf<SemiAutoState>({}, {}), kBase, kBase) {}
FollowLeaderState::FollowLeaderState()
    : FightLayerState(ControlState::FOLLOW_LEADER, rulesOf<FollowLeaderState>({}, {}), kBase,
                      kBase) {}

// --- collecting ---

CollectState::CollectState()
    : FightLayerState(PostureState::COLLECT,
                      rulesOf<CollectState>({}, {{MovementState::MOVE, PostureState::STAND},
                                                 {MountState::MOUNT_ON, PostureState::STAND}}),
                      kSilent, kSilent) {}

// The main actor collects through its manual control, and the scripts are told. Any other actor
// has its actions cleared, is stopped and held, and is then put in the collect animation.
void CollectState::Enter(actor::Actor* actor) {
    if (actor == nullptr) return;
    if (actor->isMain) {
        if (control::IManualCtrl* manual = manualOf(*actor)) manual->setCollect(true, 90);
        script::CSHelper::BrocastEvent2Lua("SceneEnterCollect", script::ScriptArgs{});
        return;
    }
    if (control::IActorCtrl* ctrl = actor->ActCtrl) {
        ctrl->clearAllAction(3, false, "");
        ctrl->stopMove(0, false, true);
        // Meant to last until Exit sets the recovery to 0, not to run out by itself.
        ctrl->setHitRecover(100, control::IActorCtrl::HR_FUNC, false, true);
    }
    actor->setAnimState(COLLECT_STATE);
}

// Must branch on isMain just as Enter does, since each branch undoes only what the matching one
// there set up.
void CollectState::Exit(actor::Actor* actor) {
    if (actor == nullptr) return;
    if (actor->isMain) {
        if (control::IManualCtrl* manual = manualOf(*actor)) manual->setCollect(false, 90);
        script::CSHelper::BrocastEvent2Lua("SceneLeaveCollect", script::ScriptArgs{});
        return;
    }
    if (control::IActorCtrl* ctrl = actor->ActCtrl) ctrl->setHitRecover(0, nullptr, true, true);
    actor->setAnimState(IDLE_STATE);
}

// --- mounting ---

MountOnState::MountOnState()
    : FightLayerState(MountState::MOUNT_ON,
                      rulesOf<MountOnState>({}, {{PostureState::COLLECT, MountState::MOUNT_OFF}}),
                      kSilent, kSilent) {}

// Mounting and collecting exclude each other through their rules: entering MOUNT_ON turns a
// COLLECT posture into STAND, and entering COLLECT turns MOUNT_ON into MOUNT_OFF, so the later one
// ends the earlier.
void MountOnState::Enter(actor::Actor* actor) {
    if (actor == nullptr || !actor->actorVo) return;
    actor::ActorVo& vo = *actor->actorVo;
    // Stays 0 when the actor has no properties or they carry no mount id. If no row is found for
    // the id, the resource is 0 as well and the record below is left as it is.
    int32_t mountId = 0;
    if (const auto& pd = actor->PropertyDictionary()) {
        const foundation::PropertyText text = foundation::PropertyAccessor::GetMountmodleid(*pd);
        if (text) foundation::StringUtils::parseInt32(*text, mountId);
    }
    const auto row = data::CTplMonster::GetTpl(mountId);
    const int32_t res = row ? row->res : 0;
    // Fills in only a missing resource: with a row resource of 512, a record of 0 becomes 512,
    // while a record of 300 stays 300.
    if (vo.montResID == 0 && res != 0) vo.montResID = res;
    // Until the actor has loaded, only its record is brought up to date; the newborn mark below is
    // also left for a later entry.
    if (!actor->finishLoad) return;
    if (actor->isMain) {
        actor->updateMountByMountResID(true);
    } else {
        // For an actor other than the main one, the first mounting after loading skips the update
        // if it is marked newborn, and uses the mark up. Later ones update the mount as usual.
        if (!vo.newborn) actor->updateMountByMountResID(true);
        vo.newborn = false;
    }
}

MountOffState::MountOffState()
    : FightLayerState(MountState::MOUNT_OFF, rulesOf<MountOffState>({}, {}), kSilent, kSilent) {}

// The record is cleared even before the actor has loaded, while the visible mount is updated only
// afterwards. Because of this clearing, entering the state during the setup of the layers would
// lose a mount the actor starts with.
void MountOffState::Enter(actor::Actor* actor) {
    if (actor == nullptr || !actor->actorVo) return;
    actor->actorVo->montResID = 0;
    if (actor->finishLoad) actor->updateMountByMountResID(true);
}

// --- action ---

DeathState::DeathState()
    : FightLayerState(
          ActionState::DEATH,
          rulesOf<DeathState>({PostureState::WALK, PostureState::RUN, PostureState::MOUNT_RUN,
                               PostureState::MOUNT_STAND, PostureState::COLLECT,
                               MovementState::MOVE, MountState::MOUNT_ON, ControlState::AUTO,
                               ControlState::SEMI_AUTO, ControlState::FOLLOW_LEADER},
                              {}),
          kSilent, kSilent) {}

// Keeping a dead actor from moving, mounting or going to automatic control is the work of the
// blocks in the rules, for every actor with layers. Here only the main actor's manual control is
// reset.
void DeathState::Enter(actor::Actor* actor) {
    if (actor == nullptr || !actor->isMain) return;
    if (control::IManualCtrl* manual = manualOf(*actor)) manual->resetManual(false);
}

FightingState::FightingState()
    : FightLayerState(ActionState::FIGHT, rulesOf<FightingState>({}, {}), kBase, kBase) {
    // Tells the component that this state needs real updates only when the actor is out of combat,
    // so frames in combat may just be noted. It must change if Update is ever given work to do
    // during combat.
    frameWork_ = FrameWork::OutOfCombat;
}

void FightingState::Update(float dt, actor::Actor* actor) {
    FightStateBase::Update(dt, actor);
    // The time is counted above before the state can be left. When combat is over, the layer goes
    // back to the state it had before, for instance IDLE, and holds it for half a second; the
    // component enters FIGHT again when combat resumes.
    if (actor != nullptr && !actor->isInCombat() && machine != nullptr)
        machine->RevertToLastState(0.5f);
}

// --- confusion ---

ConfusionState::ConfusionState()
    : FightLayerState(ControlState::CONFUSION, rulesOf<ConfusionState>({}, {}), kSilent, kSilent) {
    // The interval between moves is summed in Update, and noted frames would bypass it, so each
    // frame needs a real update.
    frameWork_ = FrameWork::Always;
}

// Takes the player's input away and remembers where the confusion began. With flag false, the
// first move goes to a random point and not to that place.
void ConfusionState::Enter(actor::Actor* actor) {
    if (actor == nullptr || !actor->isMain) return;
    if (control::IManualCtrl* manual = manualOf(*actor)) manual->setInputEnable(false);
    originPos = actor->transform().position();
    flag = false;
}

void ConfusionState::Update(float dt, actor::Actor* actor) {
    FightStateBase::Update(dt, actor);
    moveInterval += dt;
    if (moveInterval < MOVE_TIME) return;
    if (actor != nullptr && actor->isMain) confusedMove(*actor);
    // Time beyond MOVE_TIME is dropped, not carried over, so one long frame makes a single move.
    // The interval runs for every actor, though only the main one is moved.
    moveInterval = 0;
}

void ConfusionState::confusedMove(actor::Actor& actor) {
    control::IActorCtrl* ctrl = actor.ActCtrl;
    if (ctrl != nullptr) {
        // Moves alternate between a random point around the current position and the place where
        // the confusion began, which keeps the actor from drifting ever further away.
        const glm::vec3 dest =
            flag ? originPos : ctrl->randAround(actor.transform().position(), 3.0f);
        ctrl->addWalkAction(dest, 0.3f, -1.0f);
    }
    flag = !flag;
}

// Gives back the input that Enter took. The main actor would stay without control if the state
// were left without this.
void ConfusionState::Exit(actor::Actor* actor) {
    if (actor == nullptr || !actor->isMain) return;
    if (control::IManualCtrl* manual = manualOf(*actor)) manual->setInputEnable(true);
}

// --- the layers' sets ---

// What the set's layers are, for the checks made on them.
struct FightStatesShape {
    using All = FightStates::All;
    // Only declared, so that using it with anything but a tuple of layers does not compile.
    template <class Layers>
    struct Count;
    template <class... Layer>
    struct Count<std::tuple<Layer...>> {
        // Adds up the sizes of the layers' tuples: layers of 3, 2 and 2 states would give 7.
        static constexpr std::size_t states = (std::tuple_size_v<Layer> + ...);
        // Each layer keeps its states in its own room.
        static constexpr bool inPlace =
            ((std::tuple_size_v<Layer> <=
              foundation::StateMachine::StateMachine<actor::Actor>::kStatesInPlace) &&
             ...);
        static constexpr bool fitsList = ((std::tuple_size_v<Layer> <= FightStates::kMostInLayer) &&
                                          ...);
    };
    // These tie the constants to the tuples: a state or layer added to one without the other stops
    // the build instead of overrunning room sized by the constants.
    static_assert(std::tuple_size_v<All> == FightStates::kLayers);
    static_assert(Count<All>::states == FightStates::kStates);
    static_assert(Count<All>::inPlace);
    static_assert(Count<All>::fitsList);
    static_assert(std::is_same_v<std::tuple_element_t<FightStates::kControl, All>,
                                 FightStates::ControlStates>);
};

namespace {

// Calls `visit` with each state of layer i of the set, in the layer's order, and the count of
// the layer's states.
template <class All, class Visit>
void visitLayer(All& all, std::size_t i, Visit visit) {
    // Tuple elements cannot be picked by a runtime index, so every layer is passed in turn and the
    // counter lets through the one at position i. An index past the last layer visits nothing.
    std::size_t at = 0;
    std::apply(
        [&](auto&... layerStates) {
            auto take = [&](auto& ofLayer) {
                if (at++ != i) return;
                // Known while compiling, though i is not, because each layer's tuple has its own
                // instance of this lambda.
                constexpr std::size_t count = std::tuple_size_v<std::decay_t<decltype(ofLayer)>>;
                std::apply([&](auto&... state) { (visit(state, count), ...); }, ofLayer);
            };
            (take(layerStates), ...);
        },
        all);
}

}  // namespace

// The set holds the states: the pointers it hands out share no ownership.

FightStates::Layer FightStates::layer(std::size_t i) {
    Layer states;
    visitLayer(all_, i, [&](auto& state, std::size_t) {
        // The pointer is built from an empty owner and a plain address, so dropping it frees
        // nothing and copies do not keep the state alive.
        states.push_back(Made{Ptr(Ptr(), &state), asFightLayer(state)});
    });
    return states;
}

void FightStates::give(std::size_t i, foundation::StateMachine::StateMachine<actor::Actor>& layer) {
    bool first = true;
    visitLayer(all_, i, [&](auto& state, std::size_t count) {
        // The number of states is known only inside the visit, so the room is reserved at the
        // first state, before any is added.
        if (std::exchange(first, false)) layer.ReserveStates(count);
        layer.AddState(Ptr(Ptr(), &state));
    });
}

}  // namespace combat
