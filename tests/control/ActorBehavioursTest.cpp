/*
 * Drives the control module's behaviours frame by frame and checks what each leaves behind:
 * positions, animation states, queued actions, fired events and shared lists. The Behaviours
 * fixture attaches an AI to an actor by its type number and hands it back as its concrete class,
 * so a test can set its fields and then let frames run. JumpPad builds on it for the pads, where a
 * separate carrier object takes the hero along. Steps within a test build on each other:
 * positions, counts and states carry over from one check to the next, so reordering them changes
 * the expected values.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeroControlFixture.h"
#include "actor/ActorGameEventDefine.h"
#include "actor/ModelObject.h"
#include "actor/QVActorProxy3DComponent.h"
#include "control/AIFightBrain.h"
#include "control/AiBehaviours.h"
#include "control/GyroControl.h"
#include "control/JumpPoint.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Asset.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Messages.h"
#include "engine/Scenes.h"
#include "engine/TemplateData.h"
#include "foundation/QVGameEventManager.h"
#include "fx/Effect.h"

namespace {

using herotest::HeroControlTest;

class Behaviours : public HeroControlTest {
protected:
    // Adds the AI through the actor's own AI component, so the type number is tested along with
    // the behaviour: a number that yields another class fails the cast. The reference points at
    // the added behaviour and not at a copy, so fields set through it act on the running one.
    template <class T>
    T& behaviourOf(actor::Actor& a, int type) {
        auto* b = dynamic_cast<T*>(aiOf(a).addAI(type));
        EXPECT_NE(b, nullptr);
        return *b;
    }
    static int lastAnim(actor::Actor& a) { return a.Proxy3DComponent()->animState(); }
    // Counts the action being carried out as well as those waiting. An order that has already left
    // the buffer would otherwise look like no order at all.
    static std::size_t queued(actor::Actor& a) {
        control::ActorCtrl& c = ctrl(a);
        return c.bufferedActions().size() + (c.currentAction() ? 1u : 0u);
    }
};

TEST_F(Behaviours, GyroscopeTiltMovesWithinLimits) {
    engine::Object& o = engine::Object::create("layer");
    auto& gyro = o.addBehaviour<control::GyroControl>();
    gyro.step = {2, 3};
    gyro.reverse = {1, -1};
    gyro.limitXMin = -5;
    gyro.limitXMax = 5;
    gyro.limitYMin = -1;
    gyro.limitYMax = 1;
    frame();
    ASSERT_TRUE(engine::Input::gyro().enabled) << "the first frame switches the gyroscope on";
    // Feeds x and y as raw quaternion parts, without normalising, because the expected moves are
    // worked out from these very numbers. Each call runs one frame, so it makes at most one step.
    auto tilt = [&](float x, float y) {
        engine::Input::gyro().attitude = glm::quat(1, x, y, 0);
        frame();
        return o.transform().localPosition();
    };
    const struct {
        const char* what;
        float ax, ay;
        // The rows are cumulative, as each tilt counts from the one before. From 0.005 to 0.105 is
        // 0.1, times step 2 gives 0.2; the ignored first tilt was still remembered, or this would
        // be 0.21. From 0.105 to 2.5 is held to 1, giving 2 more. For y, 0.495 times 3, reversed,
        // is -1.485, which the limit holds at -1.
        glm::vec3 at;
    } steps[] = {
        {"below the threshold", 0.005f, 0.005f, {0, 0, 0}},
        {"a small tilt", 0.105f, 0.005f, {0.2f, 0, 0}},
        {"a tilt beyond one unit moves one step", 2.5f, 0.005f, {2.2f, 0, 0}},
        {"y flipped and held by its limit", 2.5f, 0.5f, {2.2f, -1, 0}},
    };
    for (const auto& s : steps) {
        const glm::vec3 p = tilt(s.ax, s.ay);
        EXPECT_NEAR(glm::distance(p, s.at), 0, 1e-4f) << s.what << " " << movementtest::fmtVec(p);
    }
    // Freezing stops the movement but not the tracking of the attitude, so a later release would
    // not count the tilt made meanwhile.
    gyro.freezeX = gyro.freezeY = true;
    tilt(-3, -3);
    EXPECT_NEAR(glm::distance(o.transform().localPosition(), glm::vec3(2.2f, -1, 0)), 0, 1e-4f);
    EXPECT_EQ(gyro.GetLastAttitude(), glm::vec2(-3, -3)) << "the attitude is followed frozen too";
    gyro.ResetToOriginalPoint();
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(0.0f));
}

// The shared list of other players: each once, only players, and one player's component
// going takes out only that player's entry; a new scene starts afresh.
TEST_F(Behaviours, TheFightBrainKeepsOtherPlayersAndGivesAThreat) {
    actor::Actor& h = mainHero({5, 0, 5});
    auto brain = std::make_shared<control::AIFightBrain>();
    brain->setParent(&h);
    brain->ready();
    actor::Actor& p1 = other(actor::ActorVo::TYPE_PLAYER, {6, 0, 5}, 201);
    actor::Actor& p2 = other(actor::ActorVo::TYPE_PLAYER, {7, 0, 5}, 202);
    other(actor::ActorVo::TYPE_MONSTER, {8, 0, 5}, 203);
    auto& events = foundation::QVGameEventManager::Instance();
    events.fireEvent(&p1, actor::ActorGameEventDefine::Actor_enter_scene_GE);
    auto& list = control::AIFightBrain::threatList();
    ASSERT_EQ(list.size(), 2u) << "entered twice, listed once; the monster not at all";
    EXPECT_EQ(list[0].id, "201");

    h.actorVo->pvpMode = 3;
    brain->tick();
    EXPECT_EQ(aiOf(h).getThreatTarget(), nullptr) << "outside modes 8 and 9";
    // The first player is both first in the list and nearest, 1 unit away against 2, so this check
    // does not tell which of the two decides the choice.
    h.actorVo->pvpMode = 9;
    brain->tick();
    EXPECT_EQ(aiOf(h).getThreatTarget(), &p1);

    events.fireEvent(&p1, actor::ActorGameEventDefine::Actor_leave_scene_GE);
    ASSERT_EQ(control::AIFightBrain::threatList().size(), 1u);
    // This brain belongs to the player who has just left the list. Destroying it must cope with an
    // owner that has no entry and must not clear the list shared with the other brains.
    auto theirs = std::make_shared<control::AIFightBrain>();
    theirs->setParent(&p1);
    theirs->destroy();
    EXPECT_EQ(control::AIFightBrain::threatList().size(), 1u) << "the others stay listed";
    EXPECT_EQ(control::AIFightBrain::threatList()[0].actor.get(), &p2);

    engine::Object& host = runtime.world().createObject("NextScene");
    auto& next = host.addBehaviour<scene::SceneBase>();
    scene::LevelManager::Instance().curScene(next);
    EXPECT_TRUE(control::AIFightBrain::threatList().empty()) << "a new scene starts afresh";
    brain->destroy();
}

TEST_F(Behaviours, PartnersWalkNearAndFlyFar) {
    actor::Actor& h = mainHero({5, 0, 5});
    actor::Actor& fairy = monster({6, 0, 6}, 3000, 300);
    fairy.master(&h);
    auto& partner = behaviourOf<control::AIPartner>(fairy, control::AiBase::AI_BHV_PET);
    // The offset stands after the '#', as x, y and z parted by '_'.
    partner.setData("a|b#0_0_1");
    EXPECT_EQ(partner.offset(), glm::vec3(0, 0, 1));
    // Speeds in the record are thousandths of a unit per second, so 3500 becomes 3.5.
    h.actorVo->speed = 3500;
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(ctrl(fairy).maxMoveSpeedValue(), 3.5f, 1e-4f) << "the master's speed, unrounded";

    // The partner's place is the master's position plus the offset: z 30 plus 1 is 31. One frame
    // is enough to get there only by being placed, not by walking.
    place(h, {5, 0, 30});
    place(fairy, {5, 0, 5});
    frame();
    EXPECT_LT(flatDistance(pos(fairy), {5, 0, 31}), 0.2f)
        << "25 away: placed there " << movementtest::fmtVec(pos(fairy));
    // The partner is still near z 31 while its place is now z 21. That gap is to be walked, so the
    // check looks for a queued action and not for a new position.
    place(h, {5, 0, 20});
    frame();
    EXPECT_GT(queued(fairy), 0u) << "10 away: it walks";
}

// The partner's model floats at its offset's height over the partner's place.
TEST_F(Behaviours, APartnersModelFloatsAtItsOffsetHeight) {
    actor::Actor& h = mainHero({5, 0, 5});
    actor::Actor& fairy = monster({6, 0, 6}, 3000, 302);
    fairy.master(&h);
    auto& partner = behaviourOf<control::AIPartner>(fairy, control::AiBase::AI_BHV_PET);
    partner.setData("a|b#1_1.5_0");
    actor::ModelObject* body = &bareBody(fairy, "fairy");
    ASSERT_NE(body->getModel(), nullptr);
    for (int i = 0; i < 30; ++i) frame();
    // Only the height goes to the model. The offset's x of 1 must not appear here, since it
    // belongs to the partner's place on the ground.
    EXPECT_EQ(body->getModel()->transform().localPosition(), glm::vec3(0, 1.5f, 0));
}

// A skill of the partner's list used by the master plays the partner's cast and shows the
// cast effect on it for half a second; other skills do nothing.
TEST_F(Behaviours, APartnerAnswersItsMastersListedSkills) {
    actor::Actor& h = mainHero({5, 0, 5});
    actor::Actor& fairy = monster({6, 0, 6}, 3000, 301);
    fairy.master(&h);
    auto& partner = behaviourOf<control::AIPartner>(fairy, control::AiBase::AI_BHV_PET);
    frame();
    partner.skillList = std::set<int32_t>{501};
    // The objects declared here include one named other, which hides the fixture's other() for the
    // rest of this test.
    struct Used : combat::ISkillVo {
        int32_t id = 0;
        int32_t skillId() const override { return id; }
    } other, listed;
    other.id = 502;
    listed.id = 501;
    // Searches again at each call, so the counts before and after a skill can be compared.
    const auto effects = [&] { return fairy.object().getBehavioursInChildren<fx::Effect>(); };
    const std::size_t before = effects().size();
    partner.onSkillUse(&other);
    EXPECT_EQ(effects().size(), before);
    partner.onSkillUse(&listed);
    EXPECT_EQ(lastAnim(fairy), 10);
    const auto shown = effects();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back()->effectID, control::AIPartner::SKILL_EFFECT);
    EXPECT_FLOAT_EQ(shown.back()->life(), 0.5f);
    EXPECT_NEAR(shown.back()->transform().localPosition().y, 1.2f, 1e-4f);
}

TEST_F(Behaviours, APatrolWithoutRouteWalksThreeTimesThenRests) {
    actor::Actor& npc = monster({10, 0, 10}, 5000, 400);
    auto& patrol = behaviourOf<control::AiPatrol>(npc, control::AiBase::AI_BHV_NPC_PATROL);
    patrol.start();
    std::vector<int> counts;
    for (int turn = 0; turn < 5; ++turn) {
        // Runs until the count differs from the last one recorded, so each turn records exactly
        // one change. The cap of 150 updates, 5 seconds, keeps a patrol that never moves on from
        // hanging the test.
        for (int i = 0; i < 5 * 30 && patrol.patrolCount == (counts.empty() ? 0 : counts.back());
             ++i)
            patrol.update(1.0f / 30);
        counts.push_back(patrol.patrolCount);
    }
    // The return to 0 after the third walk is a change of its own and takes one of the five turns;
    // the 1 after it shows that walking resumes.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1}));

    control::AiPatrol route;
    // Points are parted by ';' and hold x and z only; y becomes 0.
    route.setData("1,2;3.5,4");
    EXPECT_EQ(route.patrolList, (std::vector<glm::vec3>{{1, 0, 2}, {3.5f, 0, 4}}));
}

TEST_F(Behaviours, ContactAnimationsAndNpcFocus) {
    actor::Actor& h = mainHero({5, 0, 5});
    actor::Actor& npc = other(actor::ActorVo::TYPE_NPC, {7, 0, 5}, 500, 8001);
    auto& bhv = behaviourOf<control::AiNPC>(npc, control::AiBase::AI_BHV_NPC);
    bhv.showContactAnim("5");
    EXPECT_EQ(lastAnim(npc), 5);
    // The 5 played before is still the last animation, which shows that text without a number
    // leaves the state alone.
    bhv.showContactAnim("x;y");
    EXPECT_EQ(lastAnim(npc), 5) << "not a number: nothing played";
    bhv.response(&h);
    EXPECT_EQ(eventsLike("Arrive_NPC"), std::vector<std::string>{"Arrive_NPC 8001 '500'"});

    // The missing NPC is tried first, while the hero is still unlocked, so a lock taken by mistake
    // would show.
    control::AiNPC::startfocus(9999);
    EXPECT_TRUE(log.contains("9999"));
    EXPECT_FALSE(ctrl(h).lockAction) << "a missing NPC locks nothing";
    control::AiNPC::startfocus(8001);
    EXPECT_TRUE(ctrl(h).lockAction);
    control::AiNPC::endFocus();
    EXPECT_FALSE(ctrl(h).lockAction);
}

TEST_F(Behaviours, MonstersWanderAndFallBackToInvadeWithoutSkills) {
    actor::Actor& h = mainHero({5, 0, 5});
    actor::Actor& wolf = monster({8, 0, 8}, 5000, 600);
    auto& bhv = behaviourOf<control::AiAttack>(wolf, 1001);
    // The hero stands about 4.2 units away. With automatic finding off, the wolf gets a target
    // only when the test sets one.
    aiOf(wolf).enableAutoFind = false;
    for (int i = 0; i < 5 * 30; ++i) frame();
    EXPECT_EQ(bhv.state(), control::AiAttack::STATE_WANDER);
    // The states change one per frame: the target first brings the attack, and only the attack's
    // own frame finds no skill and falls back to invading.
    ctrl(wolf).setLockTarget(&h);
    frame();
    EXPECT_EQ(bhv.state(), control::AiAttack::STATE_ATTACK);
    frame();
    EXPECT_EQ(bhv.state(), control::AiAttack::STATE_INVADE) << "no usable skill";
    ctrl(wolf).setLockTarget(nullptr);
    frame();
    EXPECT_EQ(bhv.state(), control::AiAttack::STATE_WANDER);

    actor::Actor& idle = monster({12, 0, 12}, 5000, 601);
    auto& acts = behaviourOf<control::AiRandomAct>(idle, control::AiBase::AI_BHV_RANDOM_ACT);
    // Two seconds plus two frames, enough for the first act; the index then already points at the
    // next.
    for (int i = 0; i < 2 * 30 + 2; ++i) frame();
    EXPECT_EQ(lastAnim(idle), 10);
    EXPECT_EQ(acts.currentIndex, 1);
}

}  // namespace

namespace {

class JumpPad : public Behaviours {
protected:
    engine::Object& pad() {
        engine::Object& o = engine::Object::create("pad");
        o.setTag("JumpPad");
        o.transform().setPosition({20, 0, 20});
        o.addBehaviour<control::JumpPoint>();
        return o;
    }
    // The carrier bears the same tag as the pad, so checkMode tells them apart: it is on for a
    // waiting pad and off for the copy that carries the hero.
    static int carriers() {
        int n = 0;
        for (engine::Object* o : engine::Object::findAllWithTag("JumpPad"))
            if (auto* j = o->getBehaviour<control::JumpPoint>(); j && !j->checkMode) ++n;
        return n;
    }
};

TEST_F(JumpPad, StandingOnThePadCarriesTheHeroAndRestoresHim) {
    actor::Actor& h = mainHero({5, 0, 5});
    engine::Object& p = pad();
    p.getBehaviour<control::JumpPoint>()->addBoxCollider();
    ASSERT_NE(p.findChild("Click_Box"), nullptr);

    // Passing over between two checks does not jump.
    frame();
    // The hero is on the pad for a single frame and then gone; the 15 frames after it give a
    // delayed jump time to show.
    place(h, {20, 0, 20});
    frame();
    place(h, {5, 0, 5});
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_EQ(carriers(), 0);

    // Half a unit off the centre still counts as standing on the pad. The loop ends at the first
    // carrier, so the ride is examined as it begins.
    place(h, {20, 0, 20.5f});
    for (int i = 0; i < 15 && carriers() == 0; ++i) frame();
    ASSERT_EQ(carriers(), 1);
    control::JumpPoint* carrier = nullptr;
    for (engine::Object* o : engine::Object::findAllWithTag("JumpPad"))
        if (auto* j = o->getBehaviour<control::JumpPoint>(); j && !j->checkMode) carrier = j;
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(h.object().parent(), &carrier->object()) << "the hero rides the copy";
    EXPECT_TRUE(ctrl(h).lockAction);
    EXPECT_EQ(eventsLike("Break_Horse"), std::vector<std::string>{"Break_Horse true"});

    // The test sends the animation's marks itself: "JUMP" starts the hero's jump animation, and
    // "END" sets him down, unlocks him and removes the carrier.
    engine::Messages::send(carrier->object(), "onAnim", std::string("JUMP"));
    frame();
    EXPECT_EQ(h.Proxy3DComponent()->animState(), 40);
    engine::Messages::send(carrier->object(), "onAnim", std::string("END"));
    frame();
    EXPECT_EQ(h.object().parent(), nullptr);
    EXPECT_FALSE(ctrl(h).lockAction);
    EXPECT_EQ(carriers(), 0) << "the copy is gone";

    // Still on the pad: quiet for 15 s.
    place(h, {20, 0, 20.5f});
    for (int i = 0; i < 10 * 30; ++i) frame();
    EXPECT_EQ(carriers(), 0);
}

}  // namespace

namespace {

// The scenes reach the pads through the jump-pad front: once the control module is installed a
// pad they attach is the hero's jump pad, touched through its "Click_Box", and numbered by
// them; a scene's data can also carry the pad as a component kind with its timings.
TEST_F(JumpPad, ScenesAttachTheHerosPadAndTheSceneDataCanCarryIt) {
    engine::Object& o = engine::Object::create("scenePad");
    // Only the abstract front is named here; the cast below shows which class was registered
    // behind it.
    control::AbstractJumpPoint& attached = control::AbstractJumpPoint::attach(o);
    auto* pad = dynamic_cast<control::JumpPoint*>(&attached);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->checkMode);
    engine::Object* box = o.findChild("Click_Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBehaviour<engine::BoxCollider>()->size, glm::vec3(1.5f, 1.6f, 1.5f));
    EXPECT_EQ(o.getBehaviour<engine::BoxCollider>(), nullptr) << "only the click box";

    // Field values come as text and are converted when the object is built. _jumpThreshold is left
    // out on purpose to check its default.
    const engine::TemplateNode node(
        "pad", true, 0,
        {engine::TemplateComponent{"JumpPoint", {{"_checkInterval", "0.5"}, {"_enterRange", "2"}}}},
        {});
    engine::Object& built = engine::instantiateTemplate(node);
    auto* fromData = built.getBehaviour<control::JumpPoint>();
    ASSERT_NE(fromData, nullptr);
    EXPECT_FLOAT_EQ(fromData->_checkInterval, 0.5f);
    EXPECT_FLOAT_EQ(fromData->_enterRange, 2.0f);
    EXPECT_FLOAT_EQ(fromData->_jumpThreshold, 0.15f) << "an absent field keeps its default";
    EXPECT_EQ(built.getBehaviour<control::AbstractJumpPoint>(), fromData);
}

}  // namespace
