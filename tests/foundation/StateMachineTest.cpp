#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "foundation/ScriptEventRecorder.h"
#include "foundation/StateMachine.h"
#include "foundation/StateMachineMgr.h"

namespace {

using foundation::StateMachine::AbstractState;
using foundation::StateMachine::FSMTansition;
using foundation::StateMachine::StateMachineMgr;
using foundation::StateMachine::StatePtr;
struct Owner {
    std::vector<std::string> journal;
};
using Layer = foundation::StateMachine::StateMachine<Owner>;

// Writes "enter K", "exit K" and "update K" into the owner's journal, then runs the base
// (which tells the scripts).
class Recorded : public AbstractState<Owner> {
public:
    explicit Recorded(int key) { stateKey = key; }
    void Enter(Owner* arg) override {
        if (arg) arg->journal.push_back("enter " + std::to_string(stateKey));
        AbstractState::Enter(arg);
    }
    void Exit(Owner* arg) override {
        if (arg) arg->journal.push_back("exit " + std::to_string(stateKey));
        AbstractState::Exit(arg);
    }
    void OnUpdate(Owner* arg) override {
        if (arg) arg->journal.push_back("update " + std::to_string(stateKey));
    }
    using AbstractState::addCrossLayerBlockState;
};

// A transition to a state of the same layer (held weakly), valid while `valid` is set.
class To : public FSMTansition<Owner> {
public:
    explicit To(const StatePtr<Owner>& next) : next_(next) {}
    bool IsValid(Owner* arg) override { return valid; }
    StatePtr<Owner> GetNextState() override { return next_.lock(); }
    void OnTransition(Owner* arg) override {
        arg->journal.push_back("transition to " + std::to_string(next_.lock()->StateKey()));
    }
    bool valid = false;

private:
    std::weak_ptr<AbstractState<Owner>> next_;
};

struct Change {
    int state;
    int last;  // 0: none
};

class LayerTest : public ::testing::Test {
protected:
    LayerTest() {
        layer.Owner(&owner);
        for (int key : {1, 2, 3}) {
            states[key] = std::make_shared<Recorded>(key);
            layer.AddState(states[key]);
        }
        layer.Changed.add(foundation::Delegate<Layer::ChangedHandler>::fromCallable(
            [this](AbstractState<Owner>* s, AbstractState<Owner>* last) {
                changes.push_back({s->StateKey(), last ? last->StateKey() : 0});
            }));
    }
    void updateFor(float seconds, float step = 0.25f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) layer.Update(step);
    }

    engine::Runtime runtime;
    foundation::testing::ScriptEventRecorder scripts;
    Owner owner;
    Layer layer;
    std::map<int, StatePtr<Owner>> states;
    std::vector<Change> changes;
};

TEST_F(LayerTest, FirstChangeIsNeverRefusedAndHasNoPreviousState) {
    EXPECT_TRUE(layer.CanChange(2));
    EXPECT_TRUE(layer.ChangeState(2, 5));
    EXPECT_EQ(layer.State(), states[2].get());
    EXPECT_EQ(layer.LastState(), nullptr);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, 2);
    EXPECT_EQ(changes[0].last, 0);
    EXPECT_EQ(states[2]->Duration(), 5);
    EXPECT_EQ(scripts.events(), std::vector<std::string>{"GameStateEnter:2"});
}

TEST_F(LayerTest, ChangeIntoTheCurrentStateIsRefusedWhileForcedChangeReentersIt) {
    layer.ChangeState(1, 0);
    owner.journal.clear();
    changes.clear();

    EXPECT_FALSE(layer.ChangeState(1, 3));
    EXPECT_FALSE(layer.ChangeState(states[1], 3));
    EXPECT_TRUE(owner.journal.empty());
    EXPECT_TRUE(changes.empty());

    EXPECT_TRUE(layer.ForceChangeState(1, 3));
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"exit 1", "enter 1"}));
    EXPECT_EQ(states[1]->Duration(), 3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, 1);
    EXPECT_EQ(changes[0].last, 1);
    EXPECT_EQ(layer.LastState(), states[1].get());
}

TEST_F(LayerTest, UnknownKeysAreRefusedWithoutEffect) {
    layer.ChangeState(1, 0);
    owner.journal.clear();
    EXPECT_FALSE(layer.ChangeState(9, 0));
    EXPECT_FALSE(layer.ForceChangeState(9, 0));
    EXPECT_FALSE(layer.CanChange(9));
    EXPECT_FALSE(layer.HasState(9));
    EXPECT_TRUE(owner.journal.empty());
    EXPECT_TRUE(layer.IsState(1));
}

// The minimum stay: a state entered with a duration refuses checked changes until that much
// update time has passed; a forced change ignores it and reset restarts the wait.
struct StayCase {
    const char* name;
    float hold;
    float updated;
    bool resetAfter;  // reset once the update time has passed
    float updatedAfterReset;
    bool accepted;
};

class MinimumStay : public LayerTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(MinimumStay, ChecksTheElapsedTimeAgainstTheHold) {
    const StayCase& c = GetParam();
    layer.ChangeState(1, c.hold);
    updateFor(c.updated);
    if (c.resetAfter) {
        states[1]->reset();
        EXPECT_EQ(states[1]->TimeElapse(), 0);
        updateFor(c.updatedAfterReset);
    }
    EXPECT_EQ(layer.CanChange(2), c.accepted);
    EXPECT_EQ(layer.ChangeState(2, 0), c.accepted);
    EXPECT_EQ(layer.IsState(2), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, MinimumStay,
                         ::testing::Values(StayCase{"NoHold", 0, 0, false, 0, true},
                                           StayCase{"NotYetRunOut", 2, 1.75f, false, 0, false},
                                           StayCase{"RunOut", 2, 2, false, 0, true},
                                           StayCase{"ResetRestartsTheWait", 2, 2, true, 1.5f,
                                                    false},
                                           StayCase{"RunOutAfterReset", 2, 2, true, 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LayerTest, ForcedChangeIgnoresTheHoldAndLeavingClearsIt) {
    layer.ChangeState(1, 2);
    layer.Update(0.5f);
    EXPECT_TRUE(layer.ForceChangeState(2, 0));
    EXPECT_EQ(states[1]->Duration(), 0);
    EXPECT_EQ(states[1]->TimeElapse(), 0);
}

TEST_F(LayerTest, ElapsedTimeIsKeptUntilTheStateIsLeft) {
    layer.ChangeState(1, 0);
    layer.Update(0.5f);
    layer.Update(0.25f);
    EXPECT_FLOAT_EQ(states[1]->TimeElapse(), 0.75f);
    EXPECT_EQ(owner.journal.back(), "update 1");
}

TEST_F(LayerTest, CancelAndRevertGoToTheInitialAndThePreviousState) {
    layer.SetInitState(3, false);
    EXPECT_EQ(layer.State(), nullptr);
    layer.ChangeState(1, 0);
    layer.ChangeState(2, 0);
    EXPECT_TRUE(layer.RevertToLastState(0.5f));
    EXPECT_TRUE(layer.IsState(1));
    EXPECT_EQ(states[1]->Duration(), 0.5f);
    layer.Update(0.5f);
    EXPECT_TRUE(layer.CancelState(0));
    EXPECT_TRUE(layer.IsState(3));

    layer.SetInitState(states[2]);
    EXPECT_TRUE(layer.IsState(2));
}

TEST_F(LayerTest, RevertWithoutPreviousStateLeavesTheLayerEmptyWithoutAnEvent) {
    layer.ChangeState(1, 0);
    changes.clear();
    owner.journal.clear();
    EXPECT_TRUE(layer.RevertToLastState(0));
    EXPECT_EQ(layer.State(), nullptr);
    EXPECT_FALSE(layer.IsState(1));
    EXPECT_EQ(owner.journal, std::vector<std::string>{"exit 1"});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(layer.LastState(), states[1].get());
}

TEST_F(LayerTest, TransitionsLimitTheTargetsAndRunOnTheirChange) {
    auto to2 = std::make_shared<To>(states[2]);
    states[1]->AddTransition(to2);
    states[1]->AddTransition(to2);  // the same object is added once
    ASSERT_EQ(states[1]->GetTransitions()->size(), 1u);
    EXPECT_EQ(states[2]->GetTransitions(), nullptr);
    EXPECT_EQ(states[1]->GetTransition(states[2].get()), to2);
    EXPECT_EQ(states[1]->GetTransition(states[3].get()), nullptr);
    EXPECT_EQ(states[1]->GetTransition(nullptr), nullptr);

    layer.ChangeState(1, 0);
    owner.journal.clear();
    EXPECT_FALSE(layer.ChangeState(3, 0));
    EXPECT_TRUE(layer.ChangeState(2, 0));
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"transition to 2", "exit 1", "enter 2"}));
}

TEST_F(LayerTest, AValidTransitionEndsTheTickWithItsChange) {
    auto to2 = std::make_shared<To>(states[2]);
    states[1]->AddTransition(std::make_shared<FSMTansition<Owner>>());  // never valid
    states[1]->AddTransition(to2);
    layer.ChangeState(1, 0);
    layer.Update(0.5f);
    EXPECT_EQ(owner.journal.back(), "update 1");

    to2->valid = true;
    owner.journal.clear();
    layer.Update(0.5f);
    // The tick's transition runs, then the change runs the first transition to that key again.
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"transition to 2", "transition to 2",
                                                       "exit 1", "enter 2"}));
    EXPECT_TRUE(layer.IsState(2));
    EXPECT_EQ(states[2]->TimeElapse(), 0);
}

TEST_F(LayerTest, ARefusedTransitionStillEndsTheTickSoTheStateDoesNotAge) {
    auto to2 = std::make_shared<To>(states[2]);
    to2->valid = true;
    states[1]->AddTransition(to2);
    layer.ChangeState(1, 5);  // held: every change out is refused
    owner.journal.clear();
    layer.Update(1);
    layer.Update(1);
    EXPECT_TRUE(layer.IsState(1));
    EXPECT_EQ(states[1]->TimeElapse(), 0);
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"transition to 2", "transition to 2"}));
}

TEST_F(LayerTest, AddingNoStateIsAProgrammingError) {
    EXPECT_THROW(layer.AddState(nullptr), std::logic_error);
    EXPECT_THROW(layer.AddState(4, nullptr), std::logic_error);
    EXPECT_FALSE(layer.HasState(4));
}

TEST_F(LayerTest, StatesCompareByKey) {
    auto twin = std::make_shared<Recorded>(2);
    EXPECT_TRUE(layer.HasState(twin.get()));
    EXPECT_FALSE(layer.HasState(std::make_shared<Recorded>(7).get()));
    EXPECT_TRUE(states[2]->Equals(twin.get()));
    EXPECT_FALSE(states[2]->Equals(nullptr));
}

TEST_F(LayerTest, ReplacingTheCurrentStateUnderItsKeyKeepsTheLayerSound) {
    layer.ChangeState(1, 0);
    auto other = std::make_shared<Recorded>(1);
    layer.AddState(1, other);
    EXPECT_EQ(other->Machine(), &layer);
    EXPECT_TRUE(layer.IsState(1));
    owner.journal.clear();
    // The old object is still current; a change by key to the new one is not the same object.
    EXPECT_TRUE(layer.ChangeState(1, 0));
    EXPECT_EQ(layer.State(), other.get());
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"exit 1", "enter 1"}));
}

TEST_F(LayerTest, DeclaredTargetsAndReplacementsAnswerByKey) {
    auto& s = *states[1];
    s.addTransitionState({2, 2, 3});
    EXPECT_TRUE(s.CanChange(2));
    EXPECT_FALSE(s.CanChange(1));
    s.addCrossLayerReplaceState(201, 103);
    EXPECT_TRUE(s.isReplaceBy(201));
    EXPECT_EQ(s.getReplceState(201), 103);
    EXPECT_FALSE(s.isReplaceBy(202));
    EXPECT_EQ(s.getReplceState(202), 0);
    EXPECT_THROW(s.addCrossLayerReplaceState(201, 104), std::logic_error);
    EXPECT_EQ(s.getReplceState(201), 103);
}

TEST_F(LayerTest, BaseStatesTellTheScriptsTheirKeyOnEnterAndExit) {
    layer.ChangeState(1, 0);
    layer.ChangeState(2, 0);
    EXPECT_EQ(scripts.events(), (std::vector<std::string>{"GameStateEnter:1", "GameStateExit:1",
                                                          "GameStateEnter:2"}));
}

// A layer keeps a handful of states in its own room and more elsewhere: either way each key
// finds its state, whatever the order of adding, and a key added again replaces its state.
TEST(LayerStates, EveryKeyFindsItsStateInsideAndPastTheLayersOwnRoom) {
    for (const std::size_t count : {std::size_t{1}, Layer::kStatesInPlace,
                                    Layer::kStatesInPlace + 1, 3 * Layer::kStatesInPlace}) {
        SCOPED_TRACE(count);
        Layer layer;
        std::map<int, StatePtr<Owner>> added;
        // Keys added out of order, all different: 1 + 259 i modulo a prime.
        const int prime = 1009;
        for (std::size_t i = 0; i < count; ++i) {
            const int key = 1 + static_cast<int>((i * 7 * 37) % prime);
            added[key] = std::make_shared<Recorded>(key);
            layer.AddState(added[key]);
        }
        ASSERT_EQ(added.size(), count);
        const int again = added.begin()->first;
        added[again] = std::make_shared<Recorded>(again);
        layer.AddState(added[again]);
        for (const auto& [key, state] : added) {
            EXPECT_TRUE(layer.HasState(key));
            EXPECT_FALSE(layer.HasState(key + prime));
            layer.ForceChangeState(key, 0);
            EXPECT_EQ(layer.State(), state.get()) << key;
        }
    }
}

// --- The manager of layers -------------------------------------------------------------

// Two layers shaped like an actor's posture and movement: standing turns into running when
// the movement layer starts moving, running back into standing when it stops, and moving
// blocks the standing keys.
class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() {
        mgr.Owner(&owner);
        auto posture = std::make_unique<Layer>();
        for (int key : {101, 103, 104, 106}) posture->AddState(make(key));
        states[101]->addCrossLayerReplaceState(201, 103);
        states[101]->addCrossLayerReplaceState(301, 104);
        states[103]->addCrossLayerReplaceState(202, 101);
        auto movement = std::make_unique<Layer>();
        for (int key : {201, 202}) movement->AddState(make(key));
        states[201]->addCrossLayerBlockState({101, 104});
        auto mount = std::make_unique<Layer>();
        for (int key : {301, 302}) mount->AddState(make(key));
        states[301]->addCrossLayerReplaceState(106, 302);
        mgr.addStateMachine("posture", std::move(posture));
        mgr.addStateMachine("movment", std::move(movement));
        mgr.addStateMachine("mount", std::move(mount));
        mgr.getStateMachine("posture")->SetInitState(101, true);
        mgr.getStateMachine("movment")->SetInitState(202, true);
        mgr.getStateMachine("mount")->SetInitState(302, false);
        mgr.CurrentStateChanged.add(foundation::Delegate<Layer::ChangedHandler>::fromCallable(
            [this](AbstractState<Owner>* s, AbstractState<Owner>* last) {
                changes.push_back({s->StateKey(), last ? last->StateKey() : 0});
            }));
    }
    std::shared_ptr<Recorded> make(int key) {
        auto s = std::make_shared<Recorded>(key);
        states[key] = s;
        return s;
    }
    int current(const std::string& layer) {
        auto* s = mgr.getStateMachine(layer)->State();
        return s ? s->StateKey() : 0;
    }

    Owner owner;
    StateMachineMgr<Owner> mgr;
    std::map<int, std::shared_ptr<Recorded>> states;
    std::vector<Change> changes;
};

TEST_F(ManagerTest, LayersGetTheirIdAndTheManagersOwner) {
    EXPECT_EQ(mgr.getStateMachine("movment")->LayerId(), "movment");
    EXPECT_EQ(mgr.getStateMachine("posture")->Owner(), &owner);
    EXPECT_EQ(mgr.getStateMachine("nothing"), nullptr);
    EXPECT_THROW(mgr.addStateMachine("posture", std::make_unique<Layer>()), std::logic_error);
    EXPECT_TRUE(mgr.getStateMachine("posture")->HasState(101));
}

// Each row is one request to the manager, made after the rows before it.
struct Request {
    int key;
    float time;
    bool accepted;
    int posture, movement, mount;  // afterwards; 0: no current state
};

TEST_F(ManagerTest, BlockingAndReplacementAcrossLayers) {
    const Request rows[] = {
        {201, 0, true, 103, 201, 0},    // moving: standing is replaced by running
        {101, 0, false, 103, 201, 0},   // moving blocks standing, though posture would allow it
        {104, 0, false, 103, 201, 0},   // and mounted standing
        {202, 0, true, 101, 202, 0},    // stopping: running is replaced by standing
        {101, 0, false, 101, 202, 0},   // already standing
        {301, 0, true, 104, 202, 301},  // mounting while standing: mounted standing
        {106, 0, true, 106, 202, 302},  // collecting dismounts (the mount layer replaces)
        {999, 0, false, 106, 202, 302},
    };
    for (const Request& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(mgr.ChangeState(r.key, r.time), r.accepted);
        EXPECT_EQ(current("posture"), r.posture);
        EXPECT_EQ(current("movment"), r.movement);
        EXPECT_EQ(current("mount"), r.mount);
    }
}

TEST_F(ManagerTest, AStateCanBlockKeysOfItsOwnLayer) {
    states[101]->addCrossLayerBlockState({104});
    EXPECT_FALSE(mgr.ChangeState(104, 0));
    EXPECT_EQ(current("posture"), 101);
    EXPECT_TRUE(mgr.CanChangeState(104));  // the block test is the change's only
}

TEST_F(ManagerTest, ARefusedReplacementIsIgnored) {
    mgr.ChangeState(201, 0);
    ASSERT_EQ(current("posture"), 103);
    mgr.getStateMachine("posture")->ForceChangeState(103, 5);  // running held for 5 s
    EXPECT_TRUE(mgr.ChangeState(202, 0));
    EXPECT_EQ(current("movment"), 202);
    EXPECT_EQ(current("posture"), 103);
}

TEST_F(ManagerTest, ChangesInEveryLayerAreReported) {
    mgr.ChangeState(201, 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].state, 201);
    EXPECT_EQ(changes[0].last, 202);
    EXPECT_EQ(changes[1].state, 103);
    EXPECT_EQ(changes[1].last, 101);
}

TEST_F(ManagerTest, QueriesGoToTheLayerThatHasTheKey) {
    EXPECT_TRUE(mgr.IsState(101));
    EXPECT_FALSE(mgr.IsState(103));
    EXPECT_FALSE(mgr.IsState(301));  // the mount layer has no current state
    EXPECT_FALSE(mgr.IsState(999));
    EXPECT_FALSE(mgr.CanChangeState(999));
    EXPECT_FALSE(mgr.CancelState(999, 0));

    mgr.ChangeState(201, 0);
    mgr.getStateMachine("posture")->ForceChangeState(106, 0);
    // Cancelling by any key of a layer sends it back to its initial key.
    EXPECT_TRUE(mgr.CancelState(103, 0.5f));
    EXPECT_EQ(current("posture"), 101);
    EXPECT_EQ(states[101]->Duration(), 0.5f);
}

TEST_F(ManagerTest, UpdateStepsEveryLayerInOrder) {
    mgr.ChangeState(301, 0);
    owner.journal.clear();
    mgr.Update(0.1f);
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"update 104", "update 202", "update 301"}));
}

TEST(ManagerWithoutLayers, RefusesEveryRequest) {
    StateMachineMgr<Owner> mgr;
    EXPECT_FALSE(mgr.ChangeState(101, 0));
    EXPECT_FALSE(mgr.ReplaceState(101));
    EXPECT_FALSE(mgr.IsState(101));
    EXPECT_FALSE(mgr.CanChangeState(101));
    EXPECT_FALSE(mgr.CancelState(101, 0));
    mgr.Update(1);
    mgr.LookupGameEvent(nullptr, nullptr);
}

// The manager hears of a layer's change where its handler would stand in the layer's list:
// after the handlers the layer had when it joined, before those added later. Handlers added
// while the change is being reported are not called by it.
TEST(ManagerReports, ComeWhereTheManagersHandlerWouldStandInTheLayersList) {
    using Handler = foundation::Delegate<Layer::ChangedHandler>;
    struct Case {
        const char* name;
        bool ownHandlerFirst;  // the layer's handler added before the layer joins
        bool keptByCaller;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"handler added after joining", false, false, {"manager", "layer"}},
        {"handler added before joining", true, false, {"layer", "manager"}},
        {"kept layer, handler after", false, true, {"manager", "layer"}},
        {"kept layer, handler before", true, true, {"layer", "manager"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        Layer kept;
        auto made = std::make_unique<Layer>();
        Layer& layer = c.keptByCaller ? kept : *made;
        for (int key : {1, 2}) layer.AddState(std::make_shared<Recorded>(key));
        const auto own = Handler::fromCallable(
            [&](AbstractState<Owner>*, AbstractState<Owner>*) { heard.push_back("layer"); });
        StateMachineMgr<Owner> mgr;
        // A handler the manager's report adds to the layer waits for the next change.
        mgr.CurrentStateChanged.add(
            Handler::fromCallable([&](AbstractState<Owner>* s, AbstractState<Owner>*) {
                heard.push_back("manager");
                if (s->StateKey() == 1)
                    layer.Changed.add(
                        Handler::fromCallable([&](AbstractState<Owner>*, AbstractState<Owner>*) {
                            heard.push_back("late");
                        }));
            }));
        if (c.ownHandlerFirst) layer.Changed.add(own);
        if (c.keptByCaller) {
            mgr.addStateMachine("layer", kept);
        } else {
            mgr.addStateMachine("layer", std::move(made));
        }
        if (!c.ownHandlerFirst) layer.Changed.add(own);

        ASSERT_TRUE(mgr.ChangeState(1, 0));
        EXPECT_EQ(heard, c.order);
        heard.clear();
        ASSERT_TRUE(mgr.ChangeState(2, 0));
        std::vector<std::string> next = c.order;
        next.push_back("late");
        EXPECT_EQ(heard, next);
    }
}

// The owner's listener hears of each change ahead of the manager's handlers, as a handler
// added first would; a handler it adds waits for the next change, and an empty listener
// takes it away.
TEST(ManagerReports, TheOwnersListenerHearsFirst) {
    using Handler = foundation::Delegate<Layer::ChangedHandler>;
    StateMachineMgr<Owner> mgr;
    auto layer = std::make_unique<Layer>();
    for (int key : {1, 2, 3}) layer->AddState(std::make_shared<Recorded>(key));
    mgr.addStateMachine("layer", std::move(layer));
    std::vector<std::string> heard;
    auto says = [&](const char* who) {
        return Handler::fromCallable([&heard, who](AbstractState<Owner>* s, AbstractState<Owner>*) {
            heard.push_back(who + std::to_string(s->StateKey()));
        });
    };
    mgr.CurrentStateChanged.add(says("list "));
    bool added = false;
    mgr.hearChanges(Handler::fromCallable([&](AbstractState<Owner>* s, AbstractState<Owner>*) {
        heard.push_back("owner " + std::to_string(s->StateKey()));
        if (!std::exchange(added, true)) mgr.CurrentStateChanged.add(says("late "));
    }));

    mgr.ChangeState(1, 0);
    mgr.ChangeState(2, 0);
    mgr.hearChanges({});
    mgr.ChangeState(3, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"owner 1", "list 1", "owner 2", "list 2", "late 2",
                                               "list 3", "late 3"}));
}

// A layer its caller keeps stays the caller's: the manager neither deletes it (nor when the
// id is refused) nor is called by it once the manager is gone.
TEST(ManagerReports, ALayerTheCallerKeepsOutlivesTheManager) {
    Layer kept;
    kept.AddState(std::make_shared<Recorded>(1));
    kept.AddState(std::make_shared<Recorded>(2));
    int reports = 0;
    {
        StateMachineMgr<Owner> mgr;
        mgr.CurrentStateChanged.add(foundation::Delegate<Layer::ChangedHandler>::fromCallable(
            [&](AbstractState<Owner>*, AbstractState<Owner>*) { ++reports; }));
        mgr.addStateMachine("layer", kept);
        EXPECT_THROW(mgr.addStateMachine("layer", kept), std::logic_error);
        EXPECT_EQ(mgr.getStateMachine("layer"), &kept);
        EXPECT_TRUE(mgr.ChangeState(1, 0));
        EXPECT_EQ(reports, 1);
    }
    EXPECT_TRUE(kept.ChangeState(2, 0));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(kept.State()->StateKey(), 2);
}

// States of one kind share one table of targets, blocks and replacements; a state that adds
// to it gets a copy of its own, and the others keep the table as it was.
TEST(SharedRulesTest, AddingToASharedTableLeavesTheOtherStatesAlone) {
    using Rules = AbstractState<Owner>::Rules;
    class Shared : public Recorded {
    public:
        Shared(int key, AbstractState<Owner>::RulesPtr rules) : Recorded(key) {
            ShareRules(std::move(rules));
        }
    };
    const auto rules = std::make_shared<const Rules>(Rules{{102}, {201}, {{301, 104}}});
    Shared a(101, rules);
    Shared b(101, rules);
    a.addCrossLayerBlockState({202});
    a.addCrossLayerReplaceState(302, 103);
    a.addTransitionState({105});

    EXPECT_TRUE(a.isBlock(201));
    EXPECT_TRUE(a.isBlock(202));
    EXPECT_EQ(a.getReplceState(301), 104);
    EXPECT_EQ(a.getReplceState(302), 103);
    EXPECT_TRUE(a.CanChange(105));
    EXPECT_TRUE(b.isBlock(201));
    EXPECT_FALSE(b.isBlock(202));
    EXPECT_FALSE(b.isReplaceBy(302));
    EXPECT_FALSE(b.CanChange(105));
    EXPECT_TRUE(b.CanChange(102));
    // A trigger mapped twice is refused and changes nothing, shared or not.
    EXPECT_THROW(b.addCrossLayerReplaceState(301, 105), std::logic_error);
    EXPECT_EQ(b.getReplceState(301), 104);
    EXPECT_EQ(rules->crossLayerBlockState, std::vector<int>{201});
}

}  // namespace
