/*
 * Turns requests, controller events and the frame clock into changes of an actor's layered fight
 * states and of its set of composite states. ready builds the layers and then subscribes, so an
 * event finds them in place. Composite requests go to a machine whose enter and exit actions work
 * on the actor or ask for a layered state; moves, stops and death go through ChangeState. update
 * either notes the frame's time or runs the manager, and requests that depend on held time first
 * hand the noted time over. For the main actor, layer changes also go out to the scripts.
 */
#include "combat/FightStateMachineComponent.h"

#include <algorithm>
#include <any>
#include <glm/vec4.hpp>
#include <optional>

#include "actor/ActorInterpreter.h"
#include "actor/AnimationCtrl.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/FightStateDefine.h"
#include "combat/FightStateEventDefine.h"
#include "combat/FightStates.h"
#include "combat/ISkillManager.h"
#include "control/IActorCtrl.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplSceneData.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"
#include "scene/AbstractScene.h"
#include "scene/LevelManager.h"
#include "script/CSHelper.h"

namespace combat {
namespace {

// Stun and freeze both pass this tag to the controller's hit recovery, on entering and on leaving.
constexpr const char* HR_STUN = control::IActorCtrl::HR_STUN;
// Taken when a stun request carries no argument that asSeconds can read.
constexpr float kDefaultStunTime = 20;
// Freeze does not read its request's argument: the hold has this length unless the exit action
// ends it sooner.
constexpr float kFrozenTime = 30;

// A request's argument read as seconds: a float, a double or an integer.
std::optional<float> asSeconds(const std::any& arg) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
    // types are simply tried in turn. An empty argument or another type gives nullopt, and the
    // caller picks the default.
    if (const auto* f = std::any_cast<float>(&arg)) return *f;
    if (const auto* d = std::any_cast<double>(&arg)) return static_cast<float>(*d);
    if (const auto* i = std::any_cast<int>(&arg)) return static_cast<float>(*i);
    return std::nullopt;
}

// Reads a whole-number argument, and gives nullopt for anything else, floats included, so that the
// caller can tell "no amount given" from an amount of 0. A 64-bit value is narrowed to int and
// must fit one to come through unchanged.
std::optional<int> asInt(const std::any& arg) {
    if (const auto* i = std::any_cast<int>(&arg)) return *i;
    if (const auto* i = std::any_cast<int32_t>(&arg)) return *i;
    if (const auto* l = std::any_cast<int64_t>(&arg)) return static_cast<int>(*l);
    return std::nullopt;
}

void interruptSkill(actor::Actor& actor) {
    if (actor.skillMgr) actor.skillMgr->forceInterrupt();
}

// Stops the actor where it is (the stop animation, not at once, nothing sent).
void stopHere(actor::Actor& actor) {
    if (actor.ActCtrl) actor.ActCtrl->stopMove(1, false, false);
}

// A time of 0 is how the exit actions of stun and freeze end the recovery that their enter actions
// began. Without a controller there is nothing to hold, and the call does nothing.
void hitRecover(actor::Actor& actor, float time) {
    if (actor.ActCtrl) actor.ActCtrl->setHitRecover(time, HR_STUN, false, true);
}

bool online() {
    return actor::ActorInterpreter::mode() == 1;
}

}  // namespace

FightStateMachineComponent::FightStateMachineComponent() = default;

const std::vector<int>& FightStateMachineComponent::notifyState() {
    // Built at the first call and shared afterwards. The order matters to getNotifyStateList,
    // which writes its keys in this order.
    static const std::vector<int> keys{PostureState::STAND, PostureState::TRANSPORT,
                                       MountState::MOUNT_ON, MountState::MOUNT_OFF,
                                       ActionState::FIGHT};
    return keys;
}

FightStateMachineComponent::Composite& FightStateMachineComponent::composite() {
    // Most actors never get a composite state: their actions are made with the first.
    if (!compositeBuilt_) {
        // The flag goes up before the building, which works on the member directly. Code that puts
        // a state in must come through here, or the state would enter with no action behind it.
        compositeBuilt_ = true;
        buildComposite();
    }
    return compositeSateMachine_;
}

FightStateMachineComponent::~FightStateMachineComponent() = default;

// Registers what happens when a composite state is entered or left. An effect that lasts needs its
// counterpart in the exit action: a lock with no unlock, or a changed speed that is not restored,
// would outlive the state.
void FightStateMachineComponent::buildComposite() {
    Composite& c = compositeSateMachine_;
    // Each action finds the actor again: the component may outlive it.
    auto on = [this](void (*act)(FightStateMachineComponent&, actor::Actor&, const std::any&)) {
        // Only the component and a plain function pointer are captured, so the lambdas passed in
        // must capture nothing themselves. They get the component and the actor as arguments, and
        // are skipped when there is no actor.
        return [this, act](const std::any& arg) {
            if (actor::Actor* a = actor()) act(*this, *a, arg);
        };
    };
    using Self = FightStateMachineComponent;

    c.addEnterTransition(
        FightState::STUM, on([](Self&, actor::Actor& a, const std::any& arg) {
            // An int argument of 3 holds the actor for 3 seconds, while an empty argument holds it
            // for 20.
            const float hold = asSeconds(arg).value_or(kDefaultStunTime);
            interruptSkill(a);
            stopHere(a);
            if (a.ActCtrl) a.ActCtrl->setHitRecover(hold, HR_STUN, false, true);
            a.setAnimState(actor::AnimationCtrl::HIT_STATE);
            a.playAnim(actor::AnimationCtrl::lookUpAnimName(actor::AnimationCtrl::HIT_STATE));
        }));
    c.addExitTransition(FightState::STUM,
                        on([](Self&, actor::Actor& a, const std::any&) { hitRecover(a, 0); }));

    // Silence acts only at the moment of entering, by breaking off the running skill, so it has no
    // exit action to undo anything.
    c.addEnterTransition(FightState::MUTE,
                         on([](Self&, actor::Actor& a, const std::any&) { interruptSkill(a); }));

    c.addEnterTransition(
        FightState::SLOW, on([](Self&, actor::Actor& a, const std::any& arg) {
            if (!a.ActCtrl) return;
            float speed = 0;
            // An integer is the amount to take off the recorded speed, in thousandths: a record of
            // 5000 and an argument of 1500 give (5000 - 1500) / 1000 = 3.5. Without an integer the
            // move speed comes from the actor's properties, already final, and nothing is
            // subtracted. If there are no properties either, the speed stays 0.
            if (const std::optional<int> by = asInt(arg)) {
                const int32_t recordSpeed = a.actorVo ? a.actorVo->speed : 0;
                speed = static_cast<float>(recordSpeed - *by) / 1000.0f;
            } else if (const auto& pd = a.PropertyDictionary()) {
                speed =
                    static_cast<float>(foundation::PropertyAccessor::GetMove_speed(*pd)) / 1000.0f;
            }
            a.ActCtrl->updateMoveSpeed(speed, true);
        }));
    // Entering changed only the controller's speed and left the record alone, so the record still
    // has the value to go back to.
    c.addExitTransition(FightState::SLOW, on([](Self&, actor::Actor& a, const std::any&) {
                            if (a.ActCtrl && a.actorVo)
                                a.ActCtrl->updateMoveSpeed(
                                    static_cast<float>(a.actorVo->speed) / 1000.0f, true);
                        }));

    c.addEnterTransition(FightState::INVISIBLE, on([](Self&, actor::Actor& a, const std::any&) {
                             a.setCloakFade(0.5f, 0, 0.8f, glm::vec4(1), "", false);
                         }));
    c.addExitTransition(FightState::INVISIBLE, on([](Self&, actor::Actor& a, const std::any&) {
                            if (a.isMain) {
                                a.endCloakFade();
                            } else {
                                a.show(false);
                            }
                        }));

    // Collecting is carried out by the posture layer: this action only asks for the posture, whose
    // own Enter stops and holds the actor. The hold of 0 lets another posture follow at once.
    c.addEnterTransition(FightState::COLLECT, on([](Self& self, actor::Actor&, const std::any&) {
                             self.ChangeState(PostureState::COLLECT, 0);
                         }));
    // Cancelling sends the posture layer back to its first state, STAND, and holds that for half a
    // second.
    c.addExitTransition(FightState::COLLECT, on([](Self& self, actor::Actor&, const std::any&) {
                            self.CancelState(PostureState::COLLECT, 0.5f);
                        }));

    c.addExitTransition(FightState::SUPERPOWER, on([](Self&, actor::Actor& a, const std::any&) {
                            // The main actor's looks are kept in the global player record as well
                            // as in its own, so both are cleared before the looks are updated.
                            if (a.isMain) data::GlobalData::Instance().playerVo.looks_ID = 0;
                            if (a.actorVo) a.actorVo->looks_ID = 0;
                            a.updateLooksByLooksID();
                        }));

    c.addEnterTransition(FightState::FROZEN, on([](Self&, actor::Actor& a, const std::any&) {
                             interruptSkill(a);
                             stopHere(a);
                             hitRecover(a, kFrozenTime);
                         }));
    c.addExitTransition(FightState::FROZEN,
                        on([](Self&, actor::Actor& a, const std::any&) { hitRecover(a, 0); }));

    // Entering locks and leaving unlocks, so the two must stay paired.
    c.addEnterTransition(FightState::IMMOBILIZE, on([](Self&, actor::Actor& a, const std::any&) {
                             if (a.ActCtrl) a.ActCtrl->lockMoveActionImm();
                         }));
    c.addExitTransition(FightState::IMMOBILIZE, on([](Self&, actor::Actor& a, const std::any&) {
                            if (a.ActCtrl) a.ActCtrl->unlockMoveAction();
                        }));

    c.addEnterTransition(FightState::FIGHT, on([](Self&, actor::Actor& a, const std::any&) {
                             if (a.isMain) script::CSHelper::BrocastEvent2Lua("OnFightEnter");
                         }));
    // For the main actor only, and only when a scene exists, its data has a mount_limit of 1 and
    // the movement layer is in MOVE. An actor that stands still when the fight ends sends nothing.
    c.addExitTransition(FightState::FIGHT, on([](Self& self, actor::Actor& a, const std::any&) {
                            if (!a.isMain) return;
                            const scene::AbstractScene* current =
                                scene::LevelManager::existingScene();
                            const bool noMounts = current && current->sceneData &&
                                                  current->sceneData->mount_limit == 1;
                            if (noMounts && self.IsState(MovementState::MOVE))
                                script::CSHelper::BrocastEvent2Lua("OnMount2");
                        }));

    // wasBorn simply mirrors this composite state on the actor's record, for code that has the
    // record and not this component.
    c.addEnterTransition(FightState::BORN, on([](Self&, actor::Actor& a, const std::any&) {
                             if (a.actorVo) a.actorVo->wasBorn = true;
                         }));
    c.addExitTransition(FightState::BORN, on([](Self&, actor::Actor& a, const std::any&) {
                            if (a.actorVo) a.actorVo->wasBorn = false;
                        }));

    // The control layer does the work: ConfusionState takes the player's input away on entering
    // and gives it back on leaving.
    c.addEnterTransition(FightState::CONFUSION, on([](Self& self, actor::Actor&, const std::any&) {
                             self.ChangeState(ControlState::CONFUSION, 0);
                         }));
    // Leaving asks for MANUAL whatever control state confusion replaced: an actor that was in AUTO
    // before does not return to AUTO here.
    c.addExitTransition(FightState::CONFUSION, on([](Self& self, actor::Actor&, const std::any&) {
                            self.ChangeState(ControlState::MANUAL, 0);
                        }));
}

void FightStateMachineComponent::ready() {
    // The layers come first, because the subscriptions made next can bring in requests that change
    // them.
    InitStateMachine();
    listenActionEvent();
    // What the new layers' states need is looked at while they are at hand, not in the first
    // frame after the whole entering has been built; any change before that frame has them
    // looked at again.
    learnLayers();
}

void FightStateMachineComponent::InitStateMachine() {
    actor::Actor* owner = actor();
    // The manager of any layers made before goes first, then those layers.
    stateMgr_.emplace();
    layers_.reset();
    stateMgr_->Owner(owner);
    // Frames noted for the former layers are dropped, not counted, since the new layers were not
    // there when those frames passed.
    idleRuns_ = 0;
    layersKnown_ = false;
    currents_.clear();
    using Changed = foundation::HandlerList<Manager::ChangedHandler>;
    // Heard from before the first layer is added, so that changes made during the setup also mark
    // what is known of the layers as out of date.
    stateMgr_->hearChanges(Changed::Handler(this, &FightStateMachineComponent::layersChanged));
    // A monster keeps an empty manager: layered requests still reach it but find no layer, and
    // init_ is not set.
    if (owner && owner->actorVo && owner->actorVo->type == actor::ActorVo::TYPE_MONSTER) return;

    layers_ = std::make_unique<LayerBlock>();
    std::size_t next = 0;
    // The running index picks both the machine and the set of states, so the calls below must come
    // in the order of the layers in FightStates. The states are given before the first one is set,
    // because it is looked up among them by its key.
    auto layer = [&](const std::string& name, int initial, bool enter) {
        Layer* raw = &layers_->machines[next];
        stateMgr_->addStateMachine(name, *raw);
        layers_->states.give(next++, *raw);
        raw->SetInitState(initial, enter);
    };
    // The layers' names, made once.
    static const std::string kPosture = FightLayer::posture, kMovement = FightLayer::movment,
                             kMount = FightLayer::mount, kAction = FightLayer::action,
                             kControl = FightLayer::control;
    layer(kPosture, PostureState::STAND, true);
    layer(kMovement, MovementState::STOP, true);
    // Set without entering: MountOffState::Enter clears montResID, and that value is read just
    // below to decide whether the actor starts mounted.
    layer(kMount, MountState::MOUNT_OFF, false);
    const bool mounted = owner && owner->actorVo && owner->actorVo->montResID != 0;
    // The posture layer is already there at this point, so a mounted start also takes the posture
    // from STAND to MOUNT_STAND through the replacement in StandState.
    stateMgr_->ChangeState(mounted ? MountState::MOUNT_ON : MountState::MOUNT_OFF, 0);
    layer(kAction, ActionState::IDLE, true);
    layer(kControl, ControlState::MANUAL, true);

    // Subscribed after all the layers are set, so the starting states are not broadcast. Other
    // actors do not report to the scripts at all.
    if (owner && owner->isMain) {
        stateMgr_->CurrentStateChanged.add(
            Changed::Handler(this, &FightStateMachineComponent::OnStateChange));
    }
    init_ = true;
}

void FightStateMachineComponent::listenActionEvent() {
    using Handler = foundation::QVSimulationObject::ActionHandler;
    addActionEventListener(Add_Composit_State::kId,
                           Handler(this, &FightStateMachineComponent::OnAddCompositState));
    addActionEventListener(Remove_Composit_State::kId,
                           Handler(this, &FightStateMachineComponent::OnRemoveCompositState));
    addActionEventListener(Update_Composit_State_List::kId,
                           Handler(this, &FightStateMachineComponent::OnUpdateList));
    // The ids are made from their names once and reused for every actor.
    static const foundation::GameEventId kDramaEvents[] = {
        "ScenePlayDramaGameEvent", "SceneSkipDramaGameEvent", "SceneDramaFinishGameEvent"};
    // These arrive in handleGameEvent, which passes them on to the manager.
    for (const foundation::GameEventId id : kDramaEvents) addGameEventListener(id);
    actor::Actor* owner = actor();
    // The request listeners above are in place even without an actor; only the subscriptions on
    // the actor and its controller are left out.
    if (owner == nullptr) return;
    // Remembered so that destroy takes the subscriptions back from the same actor they were made
    // on.
    listenedActor_ = owner;
    owner->DEAD.add(actor::Actor::ActorHandler::Handler(this, &FightStateMachineComponent::onDead));
    if (control::IActorCtrl* ctrl = owner->ActCtrl) {
        using Move = control::IActorCtrl::MoveHandler;
        ctrl->MOVE.add(Move::Handler(this, &FightStateMachineComponent::OnMove));
        ctrl->STOP_MOVE.add(Move::Handler(this, &FightStateMachineComponent::OnMoveStop));
        listenedCtrl_ = ctrl;
    }
}

void FightStateMachineComponent::destroy() {
    actor::Actor* owner = listenedActor_.get();
    // Empty when nothing was subscribed or when destroy has already run, so a second call does
    // nothing.
    if (owner == nullptr) return;
    owner->DEAD.remove(
        actor::Actor::ActorHandler::Handler(this, &FightStateMachineComponent::onDead));
    // The controller goes with the actor's proxy; one the proxy still holds is still alive.
    actor::QVActorProxy3DComponent* proxy = owner->Proxy3DComponent();
    // The remembered controller is a plain pointer that may have gone stale, so it is only
    // compared until the proxy is found to hold the same one. If the proxy has another controller
    // by now, there is nothing to take back from it.
    if (listenedCtrl_ != nullptr && proxy != nullptr && proxy->ActCtrl() == listenedCtrl_) {
        using Move = control::IActorCtrl::MoveHandler;
        listenedCtrl_->MOVE.remove(Move::Handler(this, &FightStateMachineComponent::OnMove));
        listenedCtrl_->STOP_MOVE.remove(
            Move::Handler(this, &FightStateMachineComponent::OnMoveStop));
    }
    listenedCtrl_ = nullptr;
    listenedActor_.reset();
}

void FightStateMachineComponent::handleGameEvent(
    foundation::QVSimulationObject* sender,
    const foundation::QVEventPack<foundation::QVGameEvent>& pack) {
    // There is no manager until InitStateMachine has run, and events before that are dropped.
    if (stateMgr_) stateMgr_->LookupGameEvent(sender, pack.Data());
}

// --- composite requests ---

void FightStateMachineComponent::OnAddCompositState(foundation::QVSimulationObject*,
                                                    const Pack& pack) {
    if (!online()) return;
    // The cast also filters: an event of another type, or none at all, is ignored and does not
    // cause the composite actions to be built.
    if (auto* request = dynamic_cast<Add_Composit_State*>(pack.Data()))
        composite().inputState(request->state, request->arg, false);
}

void FightStateMachineComponent::OnRemoveCompositState(foundation::QVSimulationObject*,
                                                       const Pack& pack) {
    if (!online()) return;
    if (auto* request = dynamic_cast<Remove_Composit_State*>(pack.Data()))
        composite().removeState(request->state, request->arg, true);
}

void FightStateMachineComponent::OnUpdateList(foundation::QVSimulationObject*, const Pack& pack) {
    if (!online()) return;
    auto* request = dynamic_cast<Update_Composit_State_List*>(pack.Data());
    if (request == nullptr) return;
    // A copy: the message (pooled, or cached on the actor's record) keeps its own set.
    const Composite::StateList received(request->list.begin(), request->list.end());
    composite().updateStateList(received);
}

bool FightStateMachineComponent::checkCompositeState(int state) const {
    // Reads the member without building the actions. States are put in only through composite(),
    // so an unbuilt machine is one that nothing was put into.
    return compositeSateMachine_.checkState(state);
}

// --- layered requests ---

// Whatever reads a state's time or changes a layer first hands the noted frames over. Which
// state is current never depends on them: a state with no work changes nothing in a frame.

bool FightStateMachineComponent::ChangeState(int stateKey, float time) {
    if (!stateMgr_) return false;
    // Whether a state is still held depends on the time its layer has counted. With MOVE held for
    // 0.5 and 40 frames of 0.016 noted but not handed over, the layer would still refuse a change
    // although 0.64 has passed.
    countIdleFrames();
    return stateMgr_->ChangeState(stateKey, time);
}

bool FightStateMachineComponent::CancelState(int stateKey, float time) {
    if (!stateMgr_) return false;
    countIdleFrames();
    return stateMgr_->CancelState(stateKey, time);
}

bool FightStateMachineComponent::CanChangeState(int stateKey) const {
    if (!stateMgr_) return false;
    // Asking changes no state, but the answer depends on the hold, so the noted time is counted
    // here too. That is why the noted frames are mutable.
    countIdleFrames();
    return stateMgr_->CanChangeState(stateKey);
}

bool FightStateMachineComponent::IsState(int stateKey) const {
    return stateMgr_ && stateMgr_->IsState(stateKey);
}

FightStateMachineComponent::State* FightStateMachineComponent::getCurrentState(
    const std::string& layerId) const {
    if (!stateMgr_) return nullptr;
    handOut();
    auto* machine = stateMgr_->getStateMachine(layerId);
    // An unknown layer name gives null, as does a layer that has no current state.
    return machine ? machine->State() : nullptr;
}

// An actor standing without a mount gives the keys of STAND and MOUNT_OFF with one bar between
// them. If none of the keys is current the text is empty.
std::string FightStateMachineComponent::getNotifyStateList() const {
    std::string text;
    for (int key : notifyState()) {
        if (!IsState(key)) continue;
        if (!text.empty()) text += "|";
        text += std::to_string(key);
    }
    return text;
}

void FightStateMachineComponent::update(float deltaTime) {
    if (!stateMgr_) return;
    // The transition count is shared by all fight states, so a transition added to any of them
    // makes this component look again, even if the state is not its own.
    const auto known = [this] {
        return layersKnown_ && knownTransitions_ == FightLayerState::transitionsAdded();
    };
    if (!known()) learnLayers();
    // Without layers (a monster) nothing can change and nothing counts time.
    if (!hasLayers_) return;
    actor::Actor* owner = actor();
    const bool inCombat = owner && owner->isInCombat();
    // Already fighting, the change would be refused as a change to the current state.
    if (inCombat && !fighting_) ChangeState(ActionState::FIGHT, 0.5f);
    // Entering FIGHT may just have changed the layers, and the choice below must rest on what the
    // new states need.
    if (!known()) learnLayers();
    using Work = FightLayerState::FrameWork;
    // FIGHT has work to do only once the actor is out of combat. During combat its frames merely
    // count time and can be noted like the others.
    if (work_ == Work::None || (work_ == Work::OutOfCombat && inCombat)) {
        noteIdleFrame(deltaTime);
    } else {
        // Earlier frames go in before this one, so that the layers see the time in the order it
        // passed.
        countIdleFrames();
        stateMgr_->Update(deltaTime);
    }
    // Comes after the frame's own time is in, so a hold that runs out in this frame lets the stop
    // through in the same frame. On a noted frame ChangeState hands the time over itself.
    if (stopPending_) {
        // The stop the move's hold refused, made as soon as the hold lets it through.
        if (IsState(MovementState::STOP) || ChangeState(MovementState::STOP, 0))
            stopPending_ = false;
    }
}

// --- the actor's and the controller's events ---

void FightStateMachineComponent::onDead(actor::Actor*) {
    if (stateMgr_) ChangeState(ActionState::DEATH, 0.5f);
}

void FightStateMachineComponent::OnMove(control::IActorCtrl*) {
    if (!stateMgr_) return;
    // A new move overtakes a stop that is still waiting; otherwise update would later stop an
    // actor that is meant to be moving.
    stopPending_ = false;
    ChangeState(MovementState::MOVE, 0.5f);
}

void FightStateMachineComponent::OnMoveStop(control::IActorCtrl*) {
    if (!stateMgr_) return;
    if (ChangeState(MovementState::STOP, 0)) {
        stopPending_ = false;
        return;
    }
    // Refused while the move is still held: kept for when the hold runs out.
    stopPending_ = IsState(MovementState::MOVE);
}

// Equal frame times are folded into one run, but only with the run just before, which keeps the
// order: 0.016, 0.016, 0.033, 0.016 become two frames of 0.016, one of 0.033 and one of 0.016. A
// full counter begins a new run instead of wrapping to 0.
void FightStateMachineComponent::noteIdleFrame(float deltaTime) {
    if (idleRuns_ > 0) {
        IdleRun& last = idle_[idleRuns_ - 1];
        if (last.deltaTime == deltaTime && last.frames < UINT32_MAX) {
            ++last.frames;
            return;
        }
    }
    // With all four runs in use, the layers count them now, which empties the list, and this frame
    // begins the first run again.
    if (idleRuns_ == kIdleRuns) countIdleFrames();
    idle_[idleRuns_++] = IdleRun{deltaTime, 1};
}

void FightStateMachineComponent::countIdleFrames() const {
    if (idleRuns_ == 0) return;
    const std::size_t runs = idleRuns_;
    // Cleared before the layers are touched: if one of their updates asks this component
    // something, the nested call returns at once instead of counting the same frames twice. The
    // manager needs no check here, since frames are noted only when there is one.
    idleRuns_ = 0;
    auto& quiet = countingStates_;
    quiet.clear();
    quiet.reserve(stateMgr_->layerCount());
    for (std::size_t i = 0; i < stateMgr_->layerCount(); ++i) {
        auto* layer = stateMgr_->layerAt(i);
        State* current = layer->State();
        if (current == nullptr) continue;
        // What learnLayers found is used only if the layer is still in that same state. After a
        // change, or once handOut has emptied the list, the state is looked up again.
        FightLayerState* state = i < currents_.size() && currents_[i].first == current
                                     ? currents_[i].second
                                     : fightState(current);
        if (state != nullptr) {
            quiet.push_back(state);
            continue;
        }
        // Not a fight state (it was put in through the manager): the layer's updates.
        for (std::size_t r = 0; r < runs; ++r)
            for (std::uint32_t f = 0; f < idle_[r].frames; ++f) layer->Update(idle_[r].deltaTime);
    }
    // Runs are handed over oldest first, each to all the quiet states, so every state counts its
    // frame times in their true order.
    for (std::size_t r = 0; r < runs; ++r)
        FightLayerState::countIdle(quiet, idle_[r].deltaTime, idle_[r].frames);
}

void FightStateMachineComponent::learnLayers() {
    using Work = FightLayerState::FrameWork;
    layersKnown_ = true;
    knownTransitions_ = FightLayerState::transitionsAdded();
    hasLayers_ = stateMgr_->layerCount() != 0;
    // Kept so that update need not ask the manager in every frame of a fight.
    fighting_ = stateMgr_->IsState(ActionState::FIGHT);
    work_ = Work::None;
    currents_.clear();
    // Room for every layer at once: the list is made again after each change of a layer.
    currents_.reserve(stateMgr_->layerCount());
    for (std::size_t i = 0; i < stateMgr_->layerCount(); ++i) {
        const State* current = stateMgr_->layerAt(i)->State();
        FightLayerState* state = current ? fightState(current) : nullptr;
        currents_.emplace_back(current, state);
        // The most demanding layer decides for all of them: FIGHT alone gives OutOfCombat, but
        // with CONFUSION in the control layer the result is Always. This relies on the enum's
        // values rising with the work they stand for. A state of a foreign kind counts as Always,
        // because what it does in a frame is unknown.
        if (current != nullptr) work_ = std::max(work_, state ? state->frameWork() : Work::Always);
    }
}

FightLayerState* FightStateMachineComponent::fightState(const State* state) const {
    // States from the component's own block are recognised without a dynamic cast, which matters
    // since this runs after every change of a layer.
    if (layers_ && layers_->states.holds(state)) return layers_->states.asFight(state);
    // Not one of the states made with the layers.
    return dynamic_cast<FightLayerState*>(const_cast<State*>(state));
}

bool FightStateMachineComponent::notified(int key) const {
    const std::vector<int>& keys = notifyState();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The state entered is reported first, with true, then the one left, with false, each only if its
// key is listed. Going from MOUNT_OFF to MOUNT_ON sends two events; going from STAND to RUN sends
// one, for STAND with false.
void FightStateMachineComponent::OnStateChange(State* state, State* lastState) {
    if (state == nullptr) return;
    auto layerName = [](const State& s) {
        // A state that belongs to no machine is reported with an empty layer name.
        return s.Machine() ? s.Machine()->LayerId() : std::string();
    };
    if (notified(state->StateKey())) {
        script::CSHelper::BrocastEvent2Lua(
            "HeroStateChange", {script::ScriptValue{int64_t{state->StateKey()}},
                                script::ScriptValue{true}, script::ScriptValue{layerName(*state)}});
    }
    if (lastState != nullptr && notified(lastState->StateKey())) {
        script::CSHelper::BrocastEvent2Lua(
            "HeroStateChange",
            {script::ScriptValue{int64_t{lastState->StateKey()}}, script::ScriptValue{false},
             script::ScriptValue{layerName(*lastState)}});
    }
}

}  // namespace combat
