/*
 * Drives a state machine in which several integer keys can be active at once, and checks which
 * callbacks run and in what order. The fixture registers callbacks that write a line to a journal,
 * and the tests change the active keys one at a time or as a whole list, then compare the journal
 * and the active flags. Tests that prepare a starting state clear the journal first, so that it
 * holds just the change under test. The last ones change the machine from inside a running
 * callback.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "foundation/CompositStateMachine.h"

namespace {

using foundation::StateMachine::CompositStateMachine;
using foundation::StateMachine::StateMapping;
using foundation::StateMachine::StateTransitionStage;

// Every key of `keys` gets enter, exit and final callbacks that write "enter K", "exit K"
// and "final K" (with ":arg" when an int argument is given) into the journal.
class CompositeTest : public ::testing::Test {
protected:
    void track(std::initializer_list<int> keys) {
        for (int key : keys) {
            machine.addEnterTransition(key, note("enter", key));
            machine.addExitTransition(key, note("exit", key));
            machine.addFinalTransition(key, note("final", key));
        }
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so empty
    // arguments produce "enter 503" and the int 15 produces "enter 503:15". The stage text is kept
    // as a bare pointer, which is fine for string literals.
    foundation::StateMachine::StateCallback note(const char* stage, int key) {
        return [this, stage, key](const std::any& args) {
            std::string line = std::string(stage) + " " + std::to_string(key);
            if (const int* v = std::any_cast<int>(&args)) line += ":" + std::to_string(*v);
            journal.push_back(line);
        };
    }

    CompositStateMachine<int> machine;
    std::vector<std::string> journal;
};

// One update from a starting list to a new one. The order inside from, to and calls is
// significant; the last two lists are checked key by key.
struct ListCase {
    const char* name;
    std::vector<int> from;
    std::vector<int> to;
    std::vector<std::string> calls;
    std::vector<int> activeAfter;
    std::vector<int> inactiveAfter;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class UpdateStateList : public CompositeTest, public ::testing::WithParamInterface<ListCase> {};

// For {503, 504} to {504, 510}, 510 is new and enters first, 503 is missing and then gets exit and
// final, and 504 is in both lists and gets no call.
TEST_P(UpdateStateList, EntersTheNewKeysBeforeLeavingTheMissingOnes) {
    const ListCase& c = GetParam();
    track({503, 504, 507, 510, 526});
    machine.updateStateList(c.from);
    // Drops the enter lines written while the starting list was set up.
    journal.clear();
    machine.updateStateList(c.to);
    EXPECT_EQ(journal, c.calls);
    for (int key : c.activeAfter) EXPECT_TRUE(machine.checkState(key)) << key;
    for (int key : c.inactiveAfter) EXPECT_FALSE(machine.checkState(key)) << key;
}

// New keys enter in the order of the new list and missing ones leave in the order of the old list,
// as with 507, 503, 526. A repeated key enters once. Keys 1 and 2 have no callbacks, so they
// change flags without writing to the journal. The names become part of the gtest test names and
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateStateList,
    ::testing::Values(
        ListCase{"OneInOneOut",
                 {503, 504},
                 {504, 510},
                 {"enter 510", "exit 503", "final 503"},
                 {504, 510},
                 {503}},
        ListCase{"SameSet", {503, 504}, {504, 503}, {}, {503, 504}, {}},
        ListCase{"FromEmpty", {}, {510, 503}, {"enter 510", "enter 503"}, {503, 510}, {}},
        ListCase{"ToEmpty",
                 {507, 503, 526},
                 {},
                 {"exit 507", "final 507", "exit 503", "final 503", "exit 526", "final 526"},
                 {},
                 {503, 507, 526}},
        ListCase{"AllEntersFirst",
                 {503, 504},
                 {526, 507},
                 {"enter 526", "enter 507", "exit 503", "final 503", "exit 504", "final 504"},
                 {507, 526},
                 {503, 504}},
        ListCase{"KeyGivenTwice", {}, {510, 510}, {"enter 510"}, {510}, {}},
        ListCase{"UntrackedKeysAreFlagsOnly", {1}, {1, 2}, {}, {1, 2}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The keys are registered as 503, 504, 510 but activated with 510 first, so the exits follow the
// activation list and neither numeric nor registration order.
TEST_F(CompositeTest, TheGivenSetsOrderDecidesTheNextExits) {
    track({503, 504, 510});
    machine.updateStateList({510, 503, 504});
    journal.clear();
    machine.updateStateList({});
    EXPECT_EQ(journal, (std::vector<std::string>{"exit 510", "final 510", "exit 503", "final 503",
                                                 "exit 504", "final 504"}));
}

TEST_F(CompositeTest, InputStateRunsEnterOnceUnlessForced) {
    track({503});
    machine.inputState(503, 15, false);
    // The key is already active, so this call is dropped along with its argument 16. The forced
    // call below runs the enter callback again.
    machine.inputState(503, 16, false);
    EXPECT_EQ(journal, std::vector<std::string>{"enter 503:15"});
    machine.inputState(503, 17, true);
    EXPECT_EQ(journal.back(), "enter 503:17");
    EXPECT_TRUE(machine.checkState(503));
    machine.removeState(503, {}, true);
    EXPECT_FALSE(machine.checkState(503));  // a forced second entry did not add it twice
}

TEST_F(CompositeTest, RemoveStateRunsExitAndFinalEvenForAnInactiveKey) {
    track({504});
    // Exit and final do not depend on the key being active, and both receive the argument 3.
    machine.removeState(504, 3, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit 504:3", "final 504:3"}));
    EXPECT_FALSE(machine.checkState(504));
}

TEST_F(CompositeTest, RemoveStateWithoutRemovingKeepsTheKeyActive) {
    track({510});
    machine.inputState(510, {}, false);
    // With the last argument false the callbacks run but the key is not taken out of the active
    // set.
    machine.removeState(510, {}, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 510", "exit 510", "final 510"}));
    EXPECT_TRUE(machine.checkState(510));
}

// Stages without a callback do nothing, so entering leaves the journal empty and removal writes
// the exit line with no final line.
TEST_F(CompositeTest, AKeyWithOnlyAnExitCallbackEntersSilently) {
    machine.addExitTransition(307, note("exit", 307));
    machine.inputState(307, {}, false);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(machine.checkState(307));
    machine.removeState(307, {}, true);
    EXPECT_EQ(journal, std::vector<std::string>{"exit 307"});
}

TEST_F(CompositeTest, KeysWithoutCallbacksAreTrackedLikeAnyOther) {
    EXPECT_FALSE(machine.checkState(5));
    machine.inputState(5, {}, false);
    EXPECT_TRUE(machine.checkState(5));
    machine.removeState(5, {}, true);
    EXPECT_FALSE(machine.checkState(5));
}

TEST_F(CompositeTest, ALaterCallbackForAStageReplacesTheEarlierOne) {
    machine.addEnterTransition(1, note("enter", 1));
    machine.addEnterTransition(1, note("second enter", 1));
    // A null callback is accepted as a stage that does nothing; calling an empty std::function
    // would throw std::bad_function_call during the removal below.
    machine.addStateTransition(1, StateTransitionStage::exit, nullptr);  // none: does nothing
    machine.inputState(1, {}, false);
    machine.removeState(1, {}, true);
    EXPECT_EQ(journal, std::vector<std::string>{"second enter 1"});
}

// The running callback replaces its own registration and afterwards still uses its captured this,
// so it has to stay alive until it returns. Both calls are forced because the key is already
// active at the second one.
TEST_F(CompositeTest, ACallbackMayReplaceItsOwnStage) {
    machine.addEnterTransition(1, [this](const std::any&) {
        machine.addEnterTransition(1, note("replaced", 1));
        journal.push_back("first");
    });
    machine.inputState(1, {}, true);
    machine.inputState(1, {}, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "replaced 1"}));
}

TEST(StateMappingTest, StartsWithDoNothingCallbacksAndSetsTheNamedStage) {
    StateMapping mapping(503);
    EXPECT_EQ(std::any_cast<int>(mapping.state), 503);
    ASSERT_TRUE(mapping.EnterCall && mapping.ExitCall && mapping.Finally && mapping.Update);
    mapping.EnterCall(std::any{});
    int calls = 0;
    // The final stage corresponds to the Finally member. It is called once before and once after
    // the out-of-range stage, so a count of 2 shows that the unknown value left it in place.
    mapping.setTransition(StateTransitionStage::final, [&](const std::any&) { ++calls; });
    mapping.Finally(std::any{});
    mapping.setTransition(static_cast<StateTransitionStage>(7), nullptr);  // changes nothing
    mapping.Finally(std::any{});
    EXPECT_EQ(calls, 2);
}

// A callback may add keys to its own machine, which makes room for them; the stages after it
// still run from the key's mapping.
TEST_F(CompositeTest, AnExitThatAddsKeysStillRunsItsFinal) {
    track({503});
    // Replaces the exit callback set by track(). It adds forty keys while 503 is being removed, so
    // a reference into the machine's storage held across the call could go stale before the final
    // stage runs.
    machine.addExitTransition(503, [this](const std::any&) {
        journal.push_back("exit 503");
        for (int key = 600; key < 640; ++key) machine.addEnterTransition(key, note("enter", key));
    });
    machine.inputState(503, {}, false);
    journal.clear();
    machine.removeState(503, {}, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit 503", "final 503"}));
    // 639 is the last key added during the exit, so its enter line shows that registrations made
    // inside a callback are kept.
    machine.inputState(639, {}, false);
    EXPECT_EQ(journal.back(), "enter 639");
}

}  // namespace
