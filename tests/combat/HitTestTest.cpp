// The hit tests (box, circle, single target) over the area of interest, offline with the local
// damage and its presentation, online with the hit list only, and the server's hits.

#include <gtest/gtest.h>

#include <algorithm>

#include "actor/QVActorProxy3DComponent.h"
#include "combat/BoxTest.h"
#include "combat/HitFixture.h"
#include "combat/MagicSkillProcesser.h"
#include "combat/SkillVo.h"

namespace hittest {
namespace {

using combat::SkillDamageManager;

// A tiny rectangle around a ground point.
foundation::Rect at(float x, float z, float size = 0.02f) {
    return {x - size / 2, z - size / 2, size, size};
}

TEST(BoxGeometry, CoversItsExtentAlongAndAcrossTheDirection) {
    struct Case {
        const char* what;
        glm::vec3 dir;
        foundation::Rect rect;
        bool inside;
    };
    const glm::vec3 forward{0, 0, 1};
    const glm::vec3 right{1, 0, 0};
    const glm::vec3 diagonal{1, 0, 1};
    const std::vector<Case> cases = {
        {"corner (0.99, 2.99)", forward, at(0.99f, 2.99f), true},
        {"corner (-0.99, -2.99)", forward, at(-0.99f, -2.99f), true},
        {"beside at x 1.05", forward, at(1.05f, 0), false},
        {"beside at x -1.05", forward, at(-1.05f, 0), false},
        {"beyond at z 3.05", forward, at(0, 3.05f), false},
        {"behind at z -3.05", forward, at(0, -3.05f), false},
        {"a large rectangle overlapping the edge", forward, {1.0f, 2.0f, 2.0f, 2.0f}, true},
        {"facing +x the box runs along x", right, at(2.9f, 0.9f), true},
        {"facing +x it is narrow in z", right, at(0, 1.1f), false},
        {"facing -z is the same box", {0, 0, -1}, at(0.9f, -2.9f), true},
        {"diagonal: along the axis", diagonal, at(2.0f, 2.0f), true},
        {"diagonal: inside the bounds, off the axis", diagonal, at(2.5f, 0.5f), false},
        {"diagonal: just across the axis", diagonal, at(0.6f, -0.6f), true},
    };
    for (const auto& c : cases) {
        const auto box = combat::BoxTest::getBoxTest(c.dir, glm::vec3(0.0f), 2, 6);
        EXPECT_EQ(box.intersect(c.rect), c.inside) << c.what;
    }
    const auto moved = combat::BoxTest::getBoxTest(forward, glm::vec3(10, 5, -4), 2, 6);
    EXPECT_TRUE(moved.intersect(at(10.9f, -1.1f))) << "the box is centred on its centre";
    EXPECT_FALSE(moved.intersect(at(0, 0)));
}

class HitTests : public HitTest {
protected:
    HitTests() {
        skillTpl = std::make_shared<data::TplSkill>();
        skillTpl->id = 50101;
        skill->tpl = skillTpl;
    }
    int64_t hp(actor::Actor& a) const { return a.actorVo->hp; }

    std::shared_ptr<data::TplSkill> skillTpl;
    std::shared_ptr<combat::SkillVo> skill = std::make_shared<combat::SkillVo>();
};

TEST_F(HitTests, TargetListKeepsLiveSelectableAttackableActorsInRange) {
    actor::Actor& h = hero();
    actor::Actor& near = monster(10, {1, 0, 0});
    actor::Actor& far = monster(11, {5, 0, 0});
    actor::Actor& dead = monster(12, {1, 0, 1});
    dead.isDead = true;
    actor::Actor& unselectable = monster(13, {1, 0, -1});
    unselectable.canBeSelected = false;
    actor::Actor& pet = monster(14, {0, 0, 1});
    pet.actorVo->type = actor::ActorVo::TYPE_PET;
    actor::Actor& offset = monster(15, {3.5f, 0, 0});
    offset.attCenter = {-1.0f, 0, 0};

    auto ids = [](const std::vector<actor::Actor*>& list) {
        std::vector<int32_t> out;
        for (auto* a : list) out.push_back(a->actorVo->obj_id);
        return out;
    };
    EXPECT_EQ(ids(SkillDamageManager::getTargetList(skill.get(), &h, 3, {0, 0, 0}, false, 1)),
              (std::vector<int32_t>{10, 15}))
        << "range measured from the attack centre";
    EXPECT_EQ(ids(SkillDamageManager::getTargetList(skill.get(), &h, 0, {0, 0, 0}, false, 1)),
              (std::vector<int32_t>{10, 11, 15}))
        << "range 0 is every attackable actor";
    EXPECT_EQ(ids(SkillDamageManager::getTargetList(skill.get(), &h, 0, {0, 0, 0}, true, 2)),
              (std::vector<int32_t>{1}))
        << "a friendly skill with the caster included keeps only the hero";
    EXPECT_TRUE(SkillDamageManager::getTargetList(nullptr, &h, 0, {}, true, 1).empty());
    (void)near;
    (void)far;
}

TEST_F(HitTests, CircleConsidersOnlyCandidatesWithinTwiceTheRadius) {
    actor::Actor& h = hero();
    monster(20, {5, 0, 0}, 6.0f);   // within 6, its rectangle reaches the circle
    monster(21, {5, 0, 0});         // within 6, too small to reach it
    monster(22, {6.5f, 0, 0}, 20);  // its rectangle covers the circle, but it is beyond 6
    monster(23, {2.9f, 0, 0});      // inside
    combat::SkillActionData sad;
    sad.hitRespon = 4;
    const combat::SkillHit hit =
        SkillDamageManager::doAoeCircle(skill.get(), 0, &h, 3, {0, 0, 0}, sad, 1);
    EXPECT_TRUE(hit.isHit);
    EXPECT_FALSE(hit.isImpact);
    runFor(0.1);
    const Journal reactions = lines("ctrl.hitResponse");
    ASSERT_EQ(reactions.size(), 2u) << ::testing::PrintToString(journal);
    // From the last candidate to the first; each pushed away from the centre.
    EXPECT_NE(reactions[0].find("(-1,-0,-0)"), std::string::npos) << reactions[0];
}

TEST_F(HitTests, BoxHitsOfflineDealNoDamageButReactSoundAndShow) {
    actor::Actor& h = hero();
    actor::Actor& inside = monster(30, {0.9f, 0, 2.9f});
    actor::Actor& outside = monster(31, {1.2f, 0, 0});
    combat::SkillActionData sad;
    sad.hitRespon = 2;
    sad.hitBackPower = 1.5f;
    sad.soundId = "hit_01";
    sad.hitEffectId = 7;
    sad.hitEffectPos = {0, 0.5f, 0};
    const combat::SkillHit hit =
        SkillDamageManager::doAoeFront(skill.get(), 0, &h, 2, 6, 0, {0, 0, 0}, {0, 0, 1}, sad, 1);
    EXPECT_TRUE(hit.isHit);
    EXPECT_FALSE(hit.isCrit);
    runFor(0.1);
    EXPECT_EQ(hp(inside), 800) << "offline the damage is 0";
    EXPECT_EQ(lines("ui.addFly").size(), 0u) << "no number for 0 damage";
    EXPECT_EQ(lines("ctrl.hitResponse(0,2,(-0,-0,-1))").size(), 1u)
        << "the box's direction is the hit-back direction";
    EXPECT_EQ(lines("ctrl.hitBack((0,0,1),1.5,0.2,1.2)").size(), 1u);
    EXPECT_EQ(lines("sound(hit_01,m30)").size(), 1u);
    EXPECT_EQ(inside.getMagicFX().size(), 1u) << "the hit effect is mounted on the target";
    EXPECT_TRUE(outside.getMagicFX().empty());
    EXPECT_GT(inside.inCombatTimer, 0);
    EXPECT_GT(h.inCombatTimer, 0);
}

TEST_F(HitTests, OnlineAreaTestsListTheHitsAndDamageNobody) {
    interpreter->mode = 1;
    actor::Actor& h = hero();
    actor::Actor& first = monster(40, {0, 0, 1});
    actor::Actor& locked = monster(41, {0, 0, 2});
    monster(42, {0, 0, 9});
    ctrlOf(h).lockTarget = &locked;
    const int64_t full = hp(first);
    const combat::SkillHit hit =
        SkillDamageManager::doAoeFront(skill.get(), 0, &h, 2, 6, 0, {0, 0, 0}, {0, 0, 1}, {}, 1);
    EXPECT_TRUE(hit.isHit);
    EXPECT_EQ(SkillDamageManager::objIdList(), (std::vector<uint32_t>{41, 40}))
        << "the locked target first";
    runFor(0.5);
    EXPECT_EQ(hp(first), full) << "online the server decides the damage";
    EXPECT_EQ(hp(locked), full);
    EXPECT_EQ(first.inCombatTimer, 0) << "nor is anyone put in combat";
    EXPECT_TRUE(lines("ctrl.hitResponse").empty());
    EXPECT_TRUE(lines("sound(").empty());

    const combat::SkillHit none =
        SkillDamageManager::doAoeCircle(skill.get(), 0, &h, 1, {20, 0, 20}, {}, 1);
    EXPECT_FALSE(none.isHit);
    EXPECT_TRUE(SkillDamageManager::objIdList().empty()) << "each area test starts a new list";
    EXPECT_FALSE(SkillDamageManager::doSingleSkillDamage(skill.get(), 0, &h, &locked, {}, 1).isHit)
        << "online a single hit sends nothing and hits nothing";
}

TEST_F(HitTests, SingleHitFollowsTheTargetRule) {
    actor::Actor& h = hero();
    actor::Actor& m = monster(50, {0, 0, 1});
    EXPECT_TRUE(SkillDamageManager::doSingleSkillDamage(skill.get(), 0, &h, &m, {}, 1).isHit);
    EXPECT_FALSE(SkillDamageManager::doSingleSkillDamage(skill.get(), 0, &h, &m, {}, 2).isHit)
        << "a friendly skill does not reach a monster";
    EXPECT_FALSE(SkillDamageManager::doSingleSkillDamage(skill.get(), 0, &h, nullptr, {}, 1).isHit);
}

TEST_F(HitTests, ServerHitAppliesInOrderWithTheStepsAtTheirDelays) {
    interpreter->mode = 1;
    actor::Actor& h = hero();
    actor::Actor& m = monster(60, {0, 0, 2});
    combat::SkillActionData sad;
    sad.hitRespon = 3;
    sad.actDelay = 0.1f;
    sad.soundDelay = 0.2f;
    sad.bloodDelay = 0.3f;
    sad.soundId = "hit_02";
    sad.hitBackDirType = 4;
    sad.hitBackPos = {0, 0, 4};
    combat::DamageData dd;
    dd.damage = 120;
    SkillDamageManager::applySkillDamageRemote(dd, -1, &h, &m, sad);
    EXPECT_EQ(hp(m), 680) << "the hit points change at once";
    EXPECT_TRUE(lines("ctrl.hitResponse").empty());
    runFor(0.5);
    const Journal steps = [&] {
        Journal out;
        for (const auto& l : journal)
            if (l.rfind("@", 0) == 0 || l.find("ui.addFly") != std::string::npos) out.push_back(l);
        return out;
    }();
    ASSERT_EQ(steps.size(), 4u) << ::testing::PrintToString(journal);
    EXPECT_EQ(steps[0].substr(0, 22), "@0.10 ctrl.hitResponse");
    EXPECT_EQ(steps[1], "@0.10 ctrl.hitBackTo((0,0,4),0.2,1.2)");
    EXPECT_EQ(steps[2], "@0.20 sound(hit_02,m60)");
    EXPECT_EQ(steps[3], "ui.addFly(-120)") << "the hero's hit shows its number";
}

TEST_F(HitTests, ServerHitWithoutActionStillShowsItsNumberAndSound) {
    interpreter->mode = 1;
    actor::Actor& h = hero();
    actor::Actor& m = monster(61, {0, 0, 2});
    combat::SkillActionData sad;
    sad.soundId = "hit_03";
    sad.hitBackPower = 2;
    combat::DamageData dd;
    dd.damage = 5;
    dd.notAction = true;
    SkillDamageManager::applySkillDamageRemote(dd, -1, &h, &m, sad);
    runFor(0.2);
    EXPECT_TRUE(lines("ctrl.hitResponse").empty());
    EXPECT_TRUE(lines("ctrl.hitBack").empty());
    EXPECT_EQ(lines("sound(hit_03,m61)").size(), 1u);
    EXPECT_EQ(lines("ui.addFly(-5)").size(), 1u);
}

TEST_F(HitTests, NumbersShowOnlyForTheHerosFights) {
    interpreter->mode = 1;
    hero();
    actor::Actor& a = monster(70, {0, 0, 2});
    actor::Actor& b = monster(71, {0, 0, 3});
    combat::DamageData dd;
    dd.damage = 9;
    SkillDamageManager::applySkillDamageRemote(dd, -1, &a, &b, {});
    runFor(0.1);
    EXPECT_TRUE(lines("ui.addFly").empty()) << "one monster hitting another is not shown";
    a.actorVo->type = actor::ActorVo::TYPE_GUARD;
    SkillDamageManager::applySkillDamageRemote(dd, -1, &a, &b, {});
    SkillDamageManager::applySkillDamageRemote(dd, -1, nullptr, &b, {});
    runFor(0.1);
    EXPECT_EQ(lines("ui.addFly(-9)").size(), 2u) << "a guard's hit and a hit without caster";
}

TEST_F(HitTests, ADeadTargetOfflinePlaysTheDeathAnimationInsteadOfAReaction) {
    hero();
    actor::Actor& m = monster(80, {0, 0, 2});
    combat::DamageData dd;
    dd.isDead = true;
    SkillDamageManager::applySkillDamageRemote(dd, -1, nullptr, &m, {});
    runFor(0.1);
    EXPECT_TRUE(lines("ctrl.hitResponse").empty());
    EXPECT_EQ(m.Proxy3DComponent()->animState(), 30);
    actor::Actor& online = monster(81, {0, 0, 3});
    interpreter->mode = 1;
    SkillDamageManager::applySkillDamageRemote(dd, -1, nullptr, &online, {});
    runFor(0.1);
    EXPECT_NE(online.Proxy3DComponent()->animState(), 30) << "online the server plays the death";
}

TEST_F(HitTests, AServerHitWithNoTargetChangesNothing) {
    actor::Actor& h = hero();
    combat::DamageData dd;
    dd.damage = 3;
    SkillDamageManager::applySkillDamageRemote(dd, -1, &h, nullptr, {});
    runFor(0.1);
    EXPECT_TRUE(journal.empty() || lines("ui.addFly").empty());
    EXPECT_EQ(h.inCombatTimer, 0);
}

}  // namespace
}  // namespace hittest
