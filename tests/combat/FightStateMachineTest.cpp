#include <gtest/gtest.h>

#include <memory>

#include "actor/Actor.h"
#include "combat/CombatModule.h"
#include "combat/FightStateEventDefine.h"
#include "combat/FightStateMachineComponent.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace {

using combat::FightStateMachineComponent;

TEST(FightStateMachineTest, LayersChangeByKeyAndCompositeStatesFollowTheRequests) {
    engine::Runtime runtime;
    combat::CombatModule::install();
    actor::Actor* a = actor::Actor::getInstance(true);
    auto component = combat::IFightStateMachine::Create();
    ASSERT_NE(component, nullptr);
    a->addComponentWithTag(component, actor::Actor::TAG_FIGHT_STATE);
    component->ready();
    a->attachStateMachine();
    combat::IFightStateMachine* fsm = a->StateMachineComponent();
    ASSERT_NE(fsm, nullptr);

    EXPECT_TRUE(fsm->IsState(402)) << "idle to begin with";
    EXPECT_TRUE(fsm->ChangeState(401, 0));
    EXPECT_TRUE(fsm->IsState(401));
    EXPECT_FALSE(fsm->IsState(402));
    EXPECT_TRUE(fsm->IsState(302)) << "another layer keeps its state";
    EXPECT_FALSE(fsm->ChangeState(999, 0));

    auto& machine = static_cast<FightStateMachineComponent&>(*component);
    combat::Add_Composit_State add;
    add.state = 4;
    a->RequestAction(add);
    a->RequestAction(add);
    EXPECT_EQ(machine.compositeStates(), std::vector<int>{4});
    combat::Remove_Composit_State remove;
    remove.state = 4;
    a->RequestAction(remove);
    EXPECT_FALSE(machine.checkCompositeState(4));
    combat::Update_Composit_State_List list;
    list.list = {503, 510};
    a->RequestAction(list);
    EXPECT_EQ(machine.compositeStates(), (std::vector<int>{503, 510}));
}

}  // namespace
