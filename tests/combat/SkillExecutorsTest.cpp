// The executors of the timeline's event types, called through the registry as the runner
// calls them, against the real hit tests and recorders of what is not built here.

#include <gtest/gtest.h>

#include <functional>

#include "actor/QVActorBuffComponent.h"
#include "combat/HitFixture.h"
#include "combat/MagicSkillProcesserCore.h"
#include "combat/SkillEvents.h"
#include "combat/SkillExecuteFuncs.h"
#include "combat/SkillExecutor.h"
#include "combat/SkillResourcesManager.h"
#include "combat/SkillVo.h"
#include "combat/WarningSprite.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "fx/Effect.h"
#include "fx/EffectBhv.h"
#include "scene/QVSceneObjectComponent.h"

namespace hittest {
namespace {

using combat::SkillEventType;

// Each test gets a fresh skill with id 50101 and a fresh executor, on top of the actors, scene and
// journal that HitTest supplies. Tests build an event, run it through fire(), then look at combat
// timers, buffs, journal lines or live effects.
class Executors : public HitTest {
protected:
    Executors() {
        tpl = std::make_shared<data::TplSkill>();
        tpl->id = 50101;
        skill->initializeVO(tpl, nullptr, false, true, false);
    }
    // The executor filed for the type runs the event for the caster.
    void fire(actor::Actor& caster, const combat::BaseSkillEvent& event,
              std::vector<combat::SkillInputData> inputs = {}, int mode = 1) {
        // Caster and mode are written again on every call, so one test can fire for several
        // actors. Other executor state, such as forceFirstAnim, carries over from call to call.
        // The ASSERT below leaves only this function when no executor is found; the calling test
        // goes on.
        ect.actor = &caster;
        ect.skillMode = mode;
        combat::SkillExecuteFunc* f =
            combat::SkillResourcesManager::getInstance().getFunction(event.type);
        ASSERT_NE(f, nullptr) << "no executor for type " << event.type;
        f->execute(ect, *skill, event, inputs);
    }
    // With a target the position is read from the target and pos is ignored; without one, pos is
    // the aimed point on its own.
    static combat::SkillInputData aimAt(actor::Actor* target, glm::vec3 pos = glm::vec3(0.0f)) {
        combat::SkillInputData in;
        in.target = target;
        in.skillPos = target ? target->transform().position() : pos;
        return in;
    }
    // The monsters a hit reached (their combat timers started), by object id.
    std::vector<int32_t> struck(const std::vector<actor::Actor*>& among) const {
        // The ids come out in the order of the list passed in, so expected lists must follow that
        // order. A timer stays set after a hit, so tests that fire repeatedly must zero the timers
        // between cases.
        std::vector<int32_t> ids;
        for (auto* a : among)
            if (a->inCombatTimer > 0) ids.push_back(a->actorVo->obj_id);
        return ids;
    }
    // The live effects of the run that fly as projectiles.
    std::vector<fx::Effect*> projectiles() {
        std::vector<fx::Effect*> found;
        // The lambda needs a named std::function because it calls itself to reach the children.
        // Idle effects are left out, so a finished projectile that still exists in the world is
        // not counted.
        std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
            if (auto* e = o.getBehaviour<fx::Effect>(); e && e->isMagic && !e->isIdle())
                found.push_back(e);
            for (engine::Object* c : o.children()) walk(*c);
        };
        for (engine::Object* root : runtime.world().roots()) walk(*root);
        return found;
    }

    std::shared_ptr<data::TplSkill> tpl;
    std::shared_ptr<combat::SkillVo> skill = std::make_shared<combat::SkillVo>();
    combat::SkillExecutor ect;
};

TEST_F(Executors, EveryListedTypeHasItsExecutorAndTheRestNone) {
    auto& resources = combat::SkillResourcesManager::getInstance();
    for (int32_t type = 0; type < SkillEventType::COUNT; ++type) {
        // The gaps are part of the contract: 13 must have an executor, 14 must not, and nothing
        // from 20 up to COUNT may have one. The getType check below also catches an executor filed
        // under the wrong number.
        const bool listed = type != 6 && type != 14 && type != 15 && type != 18 && type < 20;
        combat::SkillExecuteFunc* f = resources.getFunction(type);
        EXPECT_EQ(f != nullptr, listed) << "type " << type;
        if (f) {
            EXPECT_EQ(f->getType(), type);
        }
    }
}

// One monster stands at each centre the position types can produce, and the radius of 0.3 is too
// small to reach a second one, so the id that is struck tells which centre was used.
TEST_F(Executors, DamageCentreAndDirectionFollowThePositionType) {
    actor::Actor& h = hero();
    ctrlOf(h).heading = {1, 0, 0};
    actor::Actor& byCaster = monster(10, {2, 0, 0});
    actor::Actor& byTarget = monster(11, {0, 0, 7});
    actor::Actor& towardTarget = monster(12, {0, 0, 2});
    actor::Actor& origin = monster(13, {0, 0, 0.01f});
    actor::Actor& target = monster(14, {0, 0, 5});
    const std::vector<actor::Actor*> all{&byCaster, &byTarget, &towardTarget, &origin, &target};
    struct Case {
        const char* what;
        int posType;
        bool withTarget;
        std::vector<int32_t> hit;
    };
    // With the offset (0,0,2), a heading along x gives (2,0,0), monster 10. Added unturned to the
    // target at (0,0,5) it gives (0,0,7), monster 11. Turned toward that target it gives (0,0,2),
    // monster 12. The fourth case aims at the same point without a target, and must fall back to
    // the heading rather than use the aimed point.
    const std::vector<Case> cases = {
        {"caster: the offset turned by the heading", 1, true, {10}},
        {"target: the offset not turned", 2, true, {11}},
        {"caster to target: the offset turned toward the target", 3, true, {12}},
        {"caster to target without target: as caster", 3, false, {10}},
        {"any other: the world origin", 0, true, {13}},
    };
    for (const auto& c : cases) {
        // Timers left from the previous case would otherwise count as hits of this one.
        for (auto* a : all) a->inCombatTimer = 0;
        combat::SkillEventDamage e;
        e.damageType = 1;
        e.width = 0.3f;
        e.damagePosType = c.posType;
        e.damagePosOffset = {0, 0, 2};
        fire(h, e, {c.withTarget ? aimAt(&target) : aimAt(nullptr, {0, 0, 5})});
        EXPECT_EQ(struck(all), c.hit) << c.what;
    }
}

TEST_F(Executors, DamageTypesPickTheirTestAndRemotePlaybackDoesNothing) {
    actor::Actor& h = hero();
    ctrlOf(h).heading = {0, 0, 1};
    actor::Actor& front = monster(20, {0, 0, 2.5f});
    actor::Actor& side = monster(21, {2.5f, 0, 0});
    const std::vector<actor::Actor*> all{&front, &side};
    struct Case {
        const char* what;
        int damageType;
        int mode;
        std::vector<int32_t> hit;
    };
    // The single hit strikes 21 because side is the aimed target, although front lies along the
    // heading. The last case repeats the circle that strikes both in mode 1, so its empty result
    // can only come from mode 2.
    const std::vector<Case> cases = {
        {"circle", 1, 1, {20, 21}},
        {"type 3 is a circle too", 3, 1, {20, 21}},
        {"box along the heading", 2, 1, {20}},
        {"single: the input's target only", 0, 1, {21}},
        {"an unknown type tests nothing", 7, 1, {}},
        {"a remote actor's playback does nothing", 1, 2, {}},
    };
    for (const auto& c : cases) {
        for (auto* a : all) a->inCombatTimer = 0;
        combat::SkillEventDamage e;
        e.damageType = c.damageType;
        e.damagePosType = 1;
        // A circle of 3 reaches both monsters, which stand 2.5 away. The box is 1 wide and 6 long
        // along z, so it covers the one in front and misses the one 2.5 to the side.
        e.width = c.damageType == 2 ? 1 : 3;
        e.length = 6;
        fire(h, e, {aimAt(&side)}, c.mode);
        EXPECT_EQ(struck(all), c.hit) << c.what;
    }
}

TEST_F(Executors, BuffsOfflineOnTheCasterOrTarget) {
    buffRows.add(7);
    buffRows.add(8);
    actor::Actor& h = hero();
    actor::Actor& m = monster(30, {0, 0, 2});
    combat::SkillEventBuff add;
    add.buffId = 7;
    add.isSelf = true;
    fire(h, add);
    EXPECT_TRUE(h.buffComponent()->hasBuff(7));
    combat::SkillEventBuff remove;
    // Buff 7 is on the caster at this point, so the check after the event shows a real removal and
    // not a buff that was never there.
    remove.buffId = -7;
    remove.isSelf = true;
    fire(h, remove);
    EXPECT_FALSE(h.buffComponent()->hasBuff(7)) << "a negative id removes that buff";
    combat::SkillEventBuff onTarget;
    onTarget.buffId = 8;
    fire(h, onTarget, {aimAt(&m)});
    EXPECT_TRUE(m.buffComponent()->hasBuff(8));
    EXPECT_FALSE(h.buffComponent()->hasBuff(8));

    // Mode 1 stands for online play. Buff 8 was just given to the monster offline and the hero was
    // shown not to have it, so its absence below comes from the mode.
    interpreter->mode = 1;
    combat::SkillEventBuff online;
    online.buffId = 8;
    online.isSelf = true;
    fire(h, online);
    EXPECT_FALSE(h.buffComponent()->hasBuff(8)) << "online the server gives the buff";
}

TEST_F(Executors, DashTowardATargetStopsShortOfIt) {
    actor::Actor& h = hero();
    actor::Actor& m = monster(40, {0, 0, 5});
    combat::SkillEventMovement e;
    e.driftPow = -1;
    e.driftDis = 8;
    e.driftTime = 0.3f;
    e.dirType = 0;
    // The event asks for 8, but the target is only 5 away and the journal shows a drift of 3, so
    // the dash ends 2 short of the target.
    fire(h, e, {aimAt(&m)});
    combat::SkillEventMovement free;
    free.driftDis = 4;
    free.dirType = 1;
    free.driftDir = {1, 0, 0};
    // With dirType 1 the event's own driftDir is used: the drift goes along x although the aim is
    // along z, and with no target the distance of 4 is not shortened.
    fire(h, free, {aimAt(nullptr, {0, 0, 5})});
    combat::SkillEventMovement needsTarget;
    needsTarget.driftDis = 4;
    needsTarget.dirType = 2;
    // dirType 2 without a target must leave no line. The comparison is with the whole list of
    // drift lines, so a third entry would fail it.
    fire(h, needsTarget, {aimAt(nullptr, {0, 0, 5})});
    EXPECT_EQ(lines("ctrl.skillDrift"),
              (Journal{"ctrl.skillDrift((0,0,1),3,0.3,1,0)", "ctrl.skillDrift((1,0,0),4,0,1,1)"}));
}

TEST_F(Executors, TheFirstActionOfAUseForcesItsAnimationAndTurns) {
    actor::Actor& h = hero();
    // The flag belongs to the executor and not to the event, so it would also affect later actions
    // if the first one did not clear it.
    ect.forceFirstAnim = true;
    combat::SkillEventAction e;
    e.turnToTarget = true;
    e.turnToTargetTime = 0.5f;
    fire(h, e, {aimAt(nullptr, {3, 0, 4})});
    EXPECT_FALSE(ect.forceFirstAnim) << "the first action consumes the force";
    // The aimed point and the turn time of 0.5 reach the controller as given; there is no target,
    // so the point comes from the input's position.
    EXPECT_EQ(lines("ctrl.setDesRotationTarget"),
              (Journal{"ctrl.setDesRotationTarget((3,0,4),0.5,6)"}));
}

TEST_F(Executors, SoundChanceIsAProbability) {
    actor::Actor& h = hero();
    combat::SkillEventSound always;
    always.soundId = {"s1"};
    always.soundChance = 1;
    combat::SkillEventSound never;
    never.soundId = {"s2"};
    never.soundChance = 0;
    // This event has no sound ids. It only has to run without failing, since nothing in the
    // journal is checked for it.
    combat::SkillEventSound empty;
    // The calls are repeated because a wrong comparison at chance 0 or 1 could pass a single draw
    // by luck.
    for (int i = 0; i < 20; ++i) {
        fire(h, always);
        fire(h, never);
        fire(h, empty);
    }
    EXPECT_EQ(lines("sound(s1").size(), 20u) << "chance 1 always plays";
    EXPECT_TRUE(lines("sound(s2").empty());
}

TEST_F(Executors, ModelChangeAndTheEmptyExecutors) {
    actor::Actor& h = hero();
    combat::SkillEventModel e;
    e.modelId = 33;
    fire(h, e);
    EXPECT_EQ(h.actorVo->looks_ID, 33);
    combat::SkillEventModel other;
    other.modelId = 44;
    other.targetType = 1;
    fire(h, other);
    EXPECT_EQ(h.actorVo->looks_ID, 33) << "only the caster's model changes";
    // The size is taken after the model events, so the comparison below covers only the position
    // and recovery events. Both must have an executor, as fire() asserts, and that executor must
    // write nothing.
    const std::size_t before = journal.size();
    fire(h, combat::SkillEventPos{});
    fire(h, combat::SkillEventRecovery{});
    EXPECT_EQ(journal.size(), before);
}

TEST_F(Executors, SummonsOnlyOffline) {
    monsterRows.add(900).name = "wolf";
    actor::Actor& h = hero();
    combat::SkillEventSummon e;
    e.monsterID = 900;
    e.posType = 2;
    e.posOffset = {1, 0, 0};
    interpreter->mode = 1;
    // The scene's actors and the registry's are added together, so a creation that shows up in
    // either one breaks the comparison.
    const std::size_t before = aoi().getActors().size() + registry().actors().size();
    fire(h, e, {aimAt(nullptr, {4, 0, 4})});
    EXPECT_EQ(aoi().getActors().size() + registry().actors().size(), before)
        << "online nothing is created";
    interpreter->mode = 0;
    // This is the same event and input as before; only the mode has changed.
    fire(h, e, {aimAt(nullptr, {4, 0, 4})});
    actor::Actor* pet = nullptr;
    for (auto* a : registry().actors())
        if (a->actorVo && a->actorVo->type == actor::ActorVo::TYPE_PET) pet = a;
    ASSERT_NE(pet, nullptr);
    // The offset is added to the aimed point: (4,0,4) + (1,0,0) = (5,0,4).
    EXPECT_FLOAT_EQ(pet->transform().position().x, 5);
    EXPECT_FLOAT_EQ(pet->transform().position().z, 4);
}

TEST_F(Executors, WarningsForEnemiesAndTheBossNotice) {
    actor::Actor& h = hero();
    actor::Actor& npc = monster(50, {0, 0, 3});
    // The monster helper creates the actor and the type is then overwritten, so the rest of the
    // setup is that of an ordinary monster and only the type can suppress the warning.
    npc.actorVo->type = 16;
    combat::SkillEventWarning e;
    e.wnType = 2;
    e.effectPosType = 1;
    e.wnSize = {4, 4, 0};
    e.wnTime = 1;
    fire(npc, e);
    EXPECT_EQ(combat::WarningUtils::count(), 0u) << "an NPC shows no warning";
    fire(h, e);
    EXPECT_EQ(combat::WarningUtils::count(), 1u);
    EXPECT_TRUE(notices("call CSBridge.showBossSkillNotice").empty());
    actor::Actor& boss = monster(51, {0, 0, 6});
    boss.actorVo->isBoss = true;
    fire(boss, e);
    EXPECT_EQ(notices("call CSBridge.showBossSkillNotice").size(), 1u);
    // Each warning lasts 1, so after 1.1 both the hero's and the boss's must be gone.
    runFor(1.1);
    EXPECT_EQ(combat::WarningUtils::count(), 0u) << "the warnings end with their time";
}

// This test does not use the fixture: it builds its own runtime on a manual clock, so each step
// advances time by exactly the amount given and the fill can be worked out by hand.
TEST(WarningMesh, BoxAtHalfFill) {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    combat::WarningUtils::Implement(std::make_shared<combat::WarningSprites>());
    engine::Shader::Add("Custom/Effect/WarningBox");
    engine::Shader::Add("Custom/Effect/WarningCircle");
    combat::WarningSprite* box = combat::WarningUtils::addSprite(1, {0, 0, 0}, 4, 10, 0.5f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->object().name(), "Warning_1");
    box->setTime(4);
    // Two of the box's four seconds pass, which gives the scale of 0.5 expected below.
    runtime.step(2.0);
    runtime.step(0.0);  // the rebuild after the half-time fill
    ASSERT_EQ(box->_vertices.size(), 6u);
    EXPECT_FLOAT_EQ(box->scale, 0.5f) << "half the time gone";
    // The fill line lies at half the length, 10 * 0.5 = 5. The half width there is midway between
    // 2 at the base and 1 at the front, hence 1.5 to either side.
    EXPECT_FLOAT_EQ(box->_vertices[4].z, 5);
    EXPECT_FLOAT_EQ(box->_vertices[4].x, -1.5f);
    EXPECT_FLOAT_EQ(box->_vertices[5].x, 1.5f);
    EXPECT_FLOAT_EQ(box->_vertices[1].x, -1.0f) << "the front edge is half as wide";
    ASSERT_NE(box->_mesh, nullptr);
    // Twelve indices make four triangles, which is two quads over the six vertices.
    EXPECT_EQ(box->_mesh->triangles().size(), 12u);

    combat::WarningSprite* circle = combat::WarningUtils::addSprite(2, {0, 0, 0}, 3, 3, 1);
    circle->setTime(1);
    runtime.step(0.5);
    EXPECT_FLOAT_EQ(circle->_sharedMat->getFloat("_secR"), 0.25f);
    combat::WarningSprite* stays = combat::WarningUtils::addSprite(2, {0, 0, 0}, 3, 3, 1);
    stays->setTime(0);
    // The circle has now had 0.5 + 0.6 = 1.1 of its one second and ends. The box stands at 2 + 0.5
    // + 0.6 = 3.1 of 4 and remains, as does the sprite with time 0. The step of 5 below takes the
    // box past its end.
    runtime.step(0.6);
    EXPECT_EQ(combat::WarningUtils::count(), 2u) << "the circle is gone after its second";
    runtime.step(5);
    EXPECT_EQ(combat::WarningUtils::count(), 1u) << "the box too; a time of 0 stays";
}

TEST_F(Executors, ProcessorKeyJoinsCasterSkillAndProjectile) {
    actor::Actor& h = hero();
    h.actorVo->long_id = 1203;
    combat::MagicSkillProcesserCore p;
    // The 7 is the projectile number that ends the key. The same caster, skill and projectile form
    // is used to look up registered effects in the projectile tests below.
    p.setSkillData(skill.get(), &h, 7, 2, 3, 1, 1, false);
    EXPECT_EQ(p.skillObjId(), "1203_50101_7");
    p.reset();
    EXPECT_EQ(p.checkHit({}, nullptr, 0, {}, 0).isHit, true) << "without a skill a check hits";
}

TEST_F(Executors, OneShotImpactStopsAtTheFirstTouchedCandidate) {
    actor::Actor& h = hero();
    actor::Actor& a = monster(60, {0, 0, 1});
    actor::Actor& b = monster(61, {0, 0, 1.2f});
    auto hits = [&] {
        std::vector<int32_t> ids;
        for (auto* m : {&a, &b})
            if (m->inCombatTimer > 0) ids.push_back(m->actorVo->obj_id);
        return ids;
    };
    combat::MagicSkillProcesserCore oneShot;
    oneShot.setSkillData(skill.get(), &h, 1, 0, 0, 2, 1, false);
    // Both monsters are within the radius of 0.2 around (0,0,1), so a single strike shows that the
    // one-shot flag stopped the search and not the range.
    EXPECT_TRUE(oneShot.checkImpactHit({0, 0, 1}, {0, 0, 1}, true, 0, 0, 0.2f).isHit);
    EXPECT_EQ(hits(), (std::vector<int32_t>{61})) << "the last candidate first, then stop";
    // The second check passes over 61, which this processor has already hit, and reaches 60. Both
    // ids are listed because the timer of 61 is still set from the first check.
    EXPECT_TRUE(oneShot.checkImpactHit({0, 0, 1}, {0, 0, 1}, true, 0, 0, 0.2f).isHit);
    EXPECT_EQ(hits(), (std::vector<int32_t>{60, 61}));

    a.inCombatTimer = b.inCombatTimer = 0;
    // A new processor starts with its own record of struck actors, so it can hit both again.
    combat::MagicSkillProcesserCore sweep;
    sweep.setSkillData(skill.get(), &h, 2, 0, 0, 2, 1, false);
    EXPECT_TRUE(sweep.checkImpactHit({0, 0, 1}, {0, 0, 1}, false, 0, 0, 0.2f).isHit);
    EXPECT_EQ(hits(), (std::vector<int32_t>{60, 61}));
    a.inCombatTimer = b.inCombatTimer = 0;
    // Zeroing the timers does not touch the processor's record, which is why the second sweep
    // finds nobody although both monsters are still in range.
    const combat::SkillHit again = sweep.checkImpactHit({0, 0, 1}, {0, 0, 1}, false, 0, 0, 0.2f);
    EXPECT_FALSE(again.isImpact) << "each actor is hit at most once per flight";
    EXPECT_TRUE(hits().empty());
    sweep.setRemoteMode();
    EXPECT_FALSE(sweep.checkImpactHit({0, 0, 1}, {0, 0, 1}, false, 0, 0, 0.2f).isImpact);
}

TEST_F(Executors, ChainLightningLaunchesOneLinkPerPairWithStaggeredLives) {
    actor::Actor& h = hero();
    actor::Actor& a = monster(70, {0, 0, 2});
    actor::Actor& b = monster(71, {0, 0, 4});
    actor::Actor& c = monster(72, {0, 0, 6});
    combat::SkillEventMagic e;
    e.magicType = combat::SkillEventMagic::SPECIAL;
    e.spType = 2;
    e.effectPosType = 5;
    e.deltaTime = 1.5f;
    e.skillHitDamage = true;
    auto chain = std::make_unique<combat::ChainLightingFunc>();
    chain->clightningChainPlayDelay = 0.25f;
    // The move leaves chain empty, so the delay has to be set before the event takes the object.
    e.bf = std::move(chain);
    auto in = [&](actor::Actor* t) {
        auto d = aimAt(t);
        d.skillObjId = 7;
        return d;
    };
    fire(h, e, {in(&a), in(&b), in(&c)});
    // Each link flies to the later target of its pair, the second one delay later.
    std::vector<std::pair<float, std::string>> links;
    for (fx::Effect* fx : projectiles()) {
        actor::AbstractActor* to = fx->behaviour().target();
        links.emplace_back(fx->life(), to ? to->gameObject()->name() : std::string("none"));
    }
    // The projectiles come in the order of the object tree, which says nothing about launch order.
    // Sorting the pairs puts the shorter life first.
    std::sort(links.begin(), links.end());
    // Three inputs give two links, a to b and b to c. The first lives 1.5, the second 1.5 + 0.25 =
    // 1.75.
    EXPECT_EQ(links, (std::vector<std::pair<float, std::string>>{{1.5f, "m71"}, {1.75f, "m72"}}));
    h.actorVo->long_id = 1;
    auto* objects = gameScene->getSceneObjectComponent();
    ASSERT_NE(objects, nullptr);
    EXPECT_NE(objects->getEffectByObjId(std::to_string(h.actorVo->long_id) + "_50101_7"), nullptr)
        << "a damaging projectile is registered under its key";
}

TEST_F(Executors, ProjectilesNeedAnEffectShowingCasterAndADamageFlagToRegister) {
    actor::Actor& h = hero();
    combat::SkillEventMagic e;
    e.magicType = combat::SkillEventMagic::PARABOLA;
    e.effectPosType = 1;
    e.deltaTime = 0;
    combat::SkillInputData in = aimAt(nullptr, {0, 0, 3});
    in.skillObjId = 9;
    fire(h, e, {in});
    const auto launched = projectiles();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_LE(launched[0]->life(), 0) << "a life of 0 never runs out";
    EXPECT_EQ(gameScene->getSceneObjectComponent()->getEffectByObjId("1_50101_9"), nullptr)
        << "without a damage flag it is not registered";

    actor::Actor& m = monster(80, {0, 0, 4});
    m.showEffect = false;
    combat::SkillEventMagic hidden;
    // The damage flag is set here, so the hidden caster is the reason nothing is launched.
    hidden.skillHitDamage = true;
    fire(m, hidden, {in});
    // The one projectile still counted is the hero's from above: no frame has run since, and its
    // life does not run out.
    EXPECT_EQ(projectiles().size(), 1u) << "a caster whose effects are hidden launches nothing";
}

}  // namespace
}  // namespace hittest
