#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/GameState.h"
#include "foundation/GlobalState.h"
#include "foundation/ScriptEventRecorder.h"
#include "foundation/StateMachine.h"

namespace {

namespace sm = foundation::StateMachine;

struct FakeActor {
    bool isDead = false;
    bool combat = false;
    bool isInCombat() const { return combat; }
};

class GameStatesTest : public ::testing::Test {
protected:
    GameStatesTest() { layer.Owner(&actor); }
    template <template <class> class S>
    void add() {
        layer.AddState(std::make_shared<S<FakeActor>>());
    }
    int current() const { return layer.State() ? layer.State()->StateKey() : 0; }
    void message(const std::string& id) {
        foundation::QVGameEvent event(id);
        layer.State()->OnMessage(nullptr, &event);
    }

    engine::Runtime runtime;
    foundation::testing::ScriptEventRecorder scripts;
    engine::LogCapture log;
    FakeActor actor;
    sm::StateMachine<FakeActor> layer;
};

TEST_F(GameStatesTest, NormalStateGoesToDeathWhenItsOwnerDies) {
    add<sm::NormalGameState>();
    add<sm::DeathGameState>();
    layer.SetInitState(sm::NORMAL, true);
    EXPECT_TRUE(log.contains("Enter NormalGameState"));
    layer.Update(0.1f);
    EXPECT_EQ(current(), sm::NORMAL);

    actor.isDead = true;
    layer.Update(0.1f);
    EXPECT_EQ(current(), sm::DEATH);
    EXPECT_TRUE(log.contains("Exit NormalGameState"));
    EXPECT_EQ(scripts.events(), (std::vector<std::string>{"GameStateEnter:101", "GameStateExit:101",
                                                          "GameStateEnter:105"}));

    // Alive again: back to the state it came from.
    actor.isDead = false;
    layer.Update(0.1f);
    EXPECT_EQ(current(), sm::NORMAL);
}

TEST_F(GameStatesTest, NormalStateWithoutADeathStateStaysAndAsksAgainEachTick) {
    add<sm::NormalGameState>();
    layer.SetInitState(sm::NORMAL, true);
    actor.isDead = true;
    for (int i = 0; i < 3; ++i) layer.Update(0.1f);
    EXPECT_EQ(current(), sm::NORMAL);
    EXPECT_FLOAT_EQ(layer.State()->TimeElapse(), 0.3f);
}

TEST_F(GameStatesTest, DeathStateWithoutPreviousStateEmptiesTheLayerOnceAlive) {
    add<sm::DeathGameState>();
    layer.ChangeState(sm::DEATH, 1);
    layer.Update(0.5f);
    EXPECT_EQ(current(), sm::DEATH);  // alive, but the hold has not run out
    layer.Update(0.5f);
    EXPECT_EQ(current(), 0);
}

TEST_F(GameStatesTest, DramaEventsMoveIntoAndOutOfTheDramaState) {
    add<sm::NormalGameState>();
    add<sm::DramaGameState>();
    layer.SetInitState(sm::NORMAL, true);
    message("SceneDramaFinishGameEvent");  // not for the normal state
    EXPECT_EQ(current(), sm::NORMAL);
    message("ScenePlayDramaGameEvent");
    EXPECT_EQ(current(), sm::DRAMA);
    message("ScenePlayDramaGameEvent");  // not for the drama state
    EXPECT_EQ(current(), sm::DRAMA);

    for (const char* end : {"SceneDramaFinishGameEvent", "SceneSkipDramaGameEvent"}) {
        SCOPED_TRACE(end);
        layer.ForceChangeState(sm::NORMAL, 0);
        layer.ChangeState(sm::DRAMA, 0);
        message(end);
        EXPECT_EQ(current(), sm::NORMAL);
        EXPECT_EQ(layer.State()->Duration(), 0.5f);
    }
}

TEST_F(GameStatesTest, FightStateRevertsOnceCombatEndsAndTheOldStateIsHeldHalfASecond) {
    add<sm::NormalGameState>();
    add<sm::FightGameState>();
    layer.SetInitState(sm::NORMAL, true);
    actor.combat = true;
    layer.ChangeState(sm::FIGHT, 0);
    EXPECT_TRUE(log.contains("Enter FightGameState"));
    layer.Update(0.1f);
    EXPECT_EQ(current(), sm::FIGHT);

    actor.combat = false;
    layer.Update(0.1f);
    EXPECT_EQ(current(), sm::NORMAL);
    EXPECT_TRUE(log.contains("Exit FightGameState"));
    EXPECT_FALSE(layer.ChangeState(sm::FIGHT, 0));
    layer.Update(0.5f);
    EXPECT_TRUE(layer.ChangeState(sm::FIGHT, 0));
}

TEST_F(GameStatesTest, IdleRunAndCollectOnlyLogAndTellTheScriptsNothing) {
    add<sm::IdleState>();
    add<sm::RunState>();
    add<sm::CollectState>();
    layer.ChangeState(201, 0);
    layer.ChangeState(203, 0);
    layer.ChangeState(207, 0);
    layer.ChangeState(201, 0);
    EXPECT_TRUE(scripts.events().empty());
    EXPECT_EQ(log.count("Enter Idle"), 2u);
    EXPECT_EQ(log.count("Exit Idle"), 1u);
    EXPECT_EQ(log.count("Enter RunState"), 1u);
    EXPECT_EQ(log.count("Exit RunState"), 1u);
}

// A transition that is never taken but names the collect state.
class ToCollect : public sm::FSMTansition<FakeActor> {
public:
    explicit ToCollect(const sm::StatePtr<FakeActor>& next) : next_(next) {}
    sm::StatePtr<FakeActor> GetNextState() override { return next_.lock(); }

private:
    std::weak_ptr<sm::AbstractState<FakeActor>> next_;
};

TEST_F(GameStatesTest, IdleStateLetsGoOnceItsHoldRunsOutWhateverItsTransitions) {
    auto idle = std::make_shared<sm::IdleState<FakeActor>>();
    auto collect = std::make_shared<sm::CollectState<FakeActor>>();
    layer.AddState(idle);
    layer.AddState(collect);
    add<sm::RunState>();
    idle->AddTransition(std::make_shared<ToCollect>(collect));
    layer.ChangeState(201, 1);
    EXPECT_FALSE(layer.ChangeState(203, 0));
    layer.Update(1);
    EXPECT_TRUE(layer.ChangeState(203, 0));  // not a transition's target, still allowed
}

TEST(GlobalStateTest, PlayerStateKeepsTheLastWrittenKeyForOneRun) {
    {
        engine::Runtime runtime;
        EXPECT_EQ(sm::GlobalState::PlayerState(), 0);
        sm::GlobalState::PlayerState(101);
    }
    engine::Runtime runtime;
    EXPECT_EQ(sm::GlobalState::PlayerState(), 0);
    sm::GlobalState::PlayerState(101);
    sm::GlobalState::PlayerState(402);
    EXPECT_EQ(sm::GlobalState::PlayerState(), 402);
}

}  // namespace
