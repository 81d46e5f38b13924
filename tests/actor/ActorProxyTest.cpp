#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "actor/ActorEffectObject.h"
#include "actor/ActorMsg.h"
#include "actor/AnimationCtrl.h"
#include "actor/ModelObject.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorProxy3DComponent.h"
#include "actor/TailProxy.h"
#include "engine/Animator.h"
#include "engine/RenderTexture.h"
#include "engine/World.h"
#include "foundation/LayerTypeDefine.h"
#include "fx/Effect.h"
#include "fx/EffectRes.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::ModelObject;
using actor::QVActorFactory;
using actor::QVActorProxy3DComponent;
using actortest::PresentationTest;

class ActorProxyTest : public PresentationTest {
protected:
    // A swordsman of the sample rows (body 1001 with its sword) on the horse 7001, with the
    // wing 6001 and the cape 8001 in the companion slot.
    std::shared_ptr<ActorVo> rider(int64_t id = 7) {
        auto vo = std::make_shared<ActorVo>();
        vo->type = ActorVo::TYPE_PLAYER;
        vo->long_id = id;
        vo->fillNativeData(10, 30, 1, ActorVo::TYPE_PLAYER);
        vo->wingResID = 6001;
        vo->montResID = 7001;
        vo->setEquip("shenqi_1", 8001);
        return vo;
    }
    // A monster of the sample row 20002.
    static std::shared_ptr<ActorVo> monster(int64_t id = 9) {
        auto vo = std::make_shared<ActorVo>();
        vo->type = ActorVo::TYPE_MONSTER;
        vo->long_id = id;
        vo->fillNativeDataMonster(20002);
        return vo;
    }
    Actor* build(std::shared_ptr<ActorVo> vo) {
        Actor* a = QVActorFactory::instRemoteRole(std::move(vo), 0, 0, 0, false, {});
        registry().addActor(a);
        return a;
    }
    // The rider without its mount, once its four models have loaded (none if they do not).
    Actor* riderOnFoot() {
        auto vo = rider();
        vo->montResID = 0;
        Actor* a = build(vo);
        return allLoaded(a, 4) ? a : nullptr;
    }
    static QVActorProxy3DComponent& proxy(Actor* a) { return *a->Proxy3DComponent(); }
    static engine::Animator* animatorOf(ModelObject* m) {
        return m && m->getModel() ? m->getModel()->getBehaviour<engine::Animator>() : nullptr;
    }
    // Whether the body's animator plays the state or crosses into it.
    static bool entering(Actor* a, const std::string& state) {
        engine::Animator* animator = animatorOf(a->MetaModelObject());
        return animator && (animator->GetCurrentAnimatorStateInfo(0).name == state ||
                            animator->GetNextAnimatorStateInfo(0).name == state);
    }
};

// Body, weapon, wing, mount and one equipment piece assembled from the sample rows: each hangs
// at its anchor, the body rides on the mount's saddle, the mount points follow, every model is
// on the actor's layer and the body's and mount's animators are driven together.
TEST_F(ActorProxyTest, ARiderIsAssembledFromTheSampleRows) {
    Actor* a = build(rider());
    ASSERT_TRUE(allLoaded(a, 5));
    QVActorProxy3DComponent& p = proxy(a);
    ModelObject* body = a->MetaModelObject();
    ModelObject* mount = a->MountModelObj();
    ModelObject* cape = p.getModel("shenqi_1");
    ASSERT_TRUE(body && mount && a->WeaponModelObj() && a->WingModelObj() && cape);
    ASSERT_TRUE(cape->isLoaded);
    struct Hang {
        ModelObject* model;
        const char* object;
        const char* parent;
        bool onActorsLayer;
    };
    const std::vector<Hang> hangs = {
        {mount, "horse_01", a->object().name().c_str(), true},
        {body, "hero_m", "role", true},
        {a->WeaponModelObj(), "sword_01", "weapon_r", true},
        {a->WingModelObj(), "wing_01", "wing", false},  // a wing keeps its own layer
        {cape, "cape_01", "back", true},
    };
    const int layer = foundation::LayerTypeDefine::get().ROLE;
    for (const Hang& h : hangs) {
        SCOPED_TRACE(h.object);
        ASSERT_NE(h.model->getModel(), nullptr);
        EXPECT_EQ(h.model->getModel()->name(), h.object);
        EXPECT_EQ(parentName(h.model->getModel()), h.parent);
        EXPECT_EQ(h.model->getModel()->layer() == layer, h.onActorsLayer);
        EXPECT_TRUE(h.model->getModel()->activeInHierarchy());
    }
    EXPECT_EQ(body->getModel()->parent(), mount->getModel()->findChild("Bip001/role"));
    EXPECT_EQ(cape->getModel()->transform().localPosition(), glm::vec3(0, 0.1f, -0.05f));
    EXPECT_FLOAT_EQ(body->originHeight, 1.8f);
    EXPECT_FLOAT_EQ(mount->originHeight, 1.6f);
    // The head point over the mount, the buff point half the body down from its saddle.
    EXPECT_NEAR(p.HeadMountPoint()->transform().localPosition().y, 1.7f, 1e-5);
    EXPECT_EQ(parentName(p.BuffMountPoint()), "role");
    EXPECT_NEAR(p.BuffMountPoint()->transform().localPosition().y, -0.9f, 1e-5);
    ASSERT_NE(p.AnimCtrl(), nullptr);
    EXPECT_EQ(p.AnimCtrl()->animatorCount(), 2u) << "body and mount";
    EXPECT_EQ(animatorOf(body)->controller()->name(), "hero_ctrl");
    EXPECT_EQ(animatorOf(mount)->controller()->name(), "horse_ctrl");
    EXPECT_EQ(body->modelSets.at(0).mat->mainTexture()->name(), "hero_m_body");
    EXPECT_EQ(a->WeaponModelObj()->fxCount(), 1u) << "the sword's glow at its tip";

    // Equipment details hide and show again.
    p.setEquipVisible(false, *a->actorVo);
    EXPECT_FALSE(cape->getModel()->activeSelf());
    p.setEquipVisible(true, *a->actorVo);
    EXPECT_TRUE(cape->getModel()->activeSelf());

    // A new body gives every other model back; the actor dresses it again once it has loaded.
    a->changeModel(1002, "", -1);
    EXPECT_EQ(p.modelCount(), 1u);
    EXPECT_EQ(ModelObject::pooledCount("sword_01"), 1u);
    EXPECT_EQ(ModelObject::pooledCount("horse_01horse_ctrl"), 1u);
    EXPECT_EQ(ModelObject::pooledCount("cape_01"), 1u);
    ASSERT_TRUE(allLoaded(a, 5));
    EXPECT_EQ(a->MetaModelObject()->getModel()->name(), "hero_f");
    EXPECT_EQ(ModelObject::pooledCount("horse_01horse_ctrl"), 0u) << "the mount came back";
}

// Weapons: "0" takes both off; one id without an anchor hangs at the body's root; a missing
// row is logged and keeps the old weapon; a body of sex 2 holds them at 0.9.
TEST_F(ActorProxyTest, WeaponTextZeroRemovesBothWeapons) {
    auto vo = rider();
    vo->montResID = 0;
    vo->sex = 2;
    vo->weaponStr = "5001|weapon_r|5002|weapon_l";
    Actor* a = build(vo);
    ASSERT_TRUE(allLoaded(a, 5));
    QVActorProxy3DComponent& p = proxy(a);
    ModelObject* second = p.getModel("weaponSec");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(parentName(second->getModel()), "weapon_l");
    EXPECT_FLOAT_EQ(second->getModel()->transform().localScale().x, 0.9f);

    vo->weaponStr = "0";
    a->updateWeaponByEquip();
    EXPECT_EQ(a->WeaponModelObj(), nullptr);
    EXPECT_EQ(p.getModel("weaponSec"), nullptr);
    EXPECT_EQ(ModelObject::pooledCount("sword_01"), 1u);
    EXPECT_EQ(ModelObject::pooledCount("bow_01"), 1u);

    vo->weaponStr = "5001";
    a->updateWeaponByEquip();
    ASSERT_NE(a->WeaponModelObj(), nullptr);
    EXPECT_TRUE(a->WeaponModelObj()->isLoaded) << "the pooled sword finished at once";
    EXPECT_EQ(parentName(a->WeaponModelObj()->getModel()), "hero_m") << "no anchor: the root";

    ModelObject* kept = a->WeaponModelObj();
    vo->weaponStr = "9999|weapon_r";
    a->updateWeaponByEquip();
    EXPECT_TRUE(logs.contains("Not Found Weapon Tpl:9999"));
    EXPECT_EQ(a->WeaponModelObj(), kept);
    vo->weaponStr = "5001|weapon_r|9998|weapon_l";
    a->updateWeaponByEquip();
    EXPECT_TRUE(logs.contains("Can't find second weapon:9998"));
}

// The state asked for before the body's animator exists is played once it does; a dead actor
// keeps only the death state. The death and the revival play their states.
TEST_F(ActorProxyTest, AnAnimationAskedBeforeTheBodyLoadedIsPlayedOnceItHas) {
    auto vo = rider();
    vo->montResID = 0;
    Actor* a = build(vo);
    a->setAnimState(80);
    EXPECT_EQ(proxy(a).lastPlayedAnimState(), 80);
    ASSERT_TRUE(allLoaded(a, 4));
    EXPECT_TRUE(entering(a, "born0"));

    Actor* dead = build(rider(8));
    dead->isDead = true;
    dead->setAnimState(10);
    EXPECT_EQ(proxy(dead).lastPlayedAnimState(), -1);
    dead->setAnimState(30);
    EXPECT_EQ(proxy(dead).lastPlayedAnimState(), 30);
    ASSERT_TRUE(allLoaded(dead, 5));
    EXPECT_TRUE(entering(dead, "die0"));

    engine::Animator* animator = animatorOf(a->MetaModelObject());
    a->setDead(false, 0, true);
    EXPECT_EQ(animator->playLog().back(), "Play Base Layer.die0");
    a->revive(100);
    EXPECT_EQ(animator->playLog().back(), "Play Base Layer.stand");
    step(1.0 / 30);
    EXPECT_TRUE(a->isInAnimState("Base Layer.stand"));
    EXPECT_FALSE(a->isInAnimState("Base Layer.die0"));
}

// The looks the proxy forwards reach the loaded models it names: flash, alpha and rim the
// body, burn every model, a cloak only the models of its part key (none for an empty one).
// A rim set by the proxy is locked: a hit's rim fade leaves it, restoreRim releases it.
TEST_F(ActorProxyTest, ALockedRimSurvivesARimFade) {
    Actor* a = riderOnFoot();
    ASSERT_NE(a, nullptr);
    QVActorProxy3DComponent& p = proxy(a);
    const engine::Material& body = mat(*a->MetaModelObject());
    const glm::vec4 red(1, 0, 0, 1);
    p.setRim(red, 2, 3);
    p.setRimFade(0.5f, glm::vec4(1), 1);
    for (int i = 0; i < 3; ++i) {
        p.updateModel(0.1f);
        EXPECT_EQ(body.getColor("_RimColor"), red);
        EXPECT_FLOAT_EQ(body.getFloat("_RimIntensity"), 2);
    }
    p.updateModel(0.5f);
    EXPECT_EQ(body.getColor("_RimColor"), red) << "the fade's end leaves the lock too";
    p.restoreRim();
    EXPECT_FALSE(a->MetaModelObject()->rimLocked());
    EXPECT_EQ(body.getColor("_RimColor"), glm::vec4(0, 0, 0, 1)) << "the base rim";
    EXPECT_FLOAT_EQ(body.getFloat("_RimIntensity"), 0.5f);
    p.setRimFade(0.5f, glm::vec4(1), 1);
    EXPECT_EQ(body.getColor("_RimColor"), glm::vec4(1));
    p.updateModel(0.25f);
    EXPECT_FLOAT_EQ(body.getFloat("_RimIntensity"), 0.5f);
    EXPECT_FLOAT_EQ(body.getFloat("_RimSharp"), 0.45f) << "the base sharpness";

    const actor::ModelPart& wing = a->WingModelObj()->modelSets.at(0);
    p.setCloakFade(1, 1, 0, glm::vec4(1), "", false);
    EXPECT_FALSE(wing.cloakMat) << "no model has the empty key";
    p.setCloakFade(1, 1, 0, glm::vec4(1), "wing", false);
    EXPECT_EQ(wing.renderer()->sharedMaterial(), wing.cloakMat);
    EXPECT_FALSE(a->MetaModelObject()->modelSets[0].cloakMat);
    p.setFreeze();
    p.resetMtConst();
    EXPECT_EQ(wing.renderer()->sharedMaterial(), wing.mat) << "freeze, cloak and flow end";
    p.setBurnFade(1, 0, 1, glm::vec4(1));
    EXPECT_TRUE(wing.burnMat);
    EXPECT_TRUE(a->WeaponModelObj()->modelSets[0].burnMat);

    // The visual level: light model 0 switches the body's reflection off.
    ASSERT_TRUE(body.isKeywordEnabled("_REFLECTION_ON"));
    p.updateShaderFeature(0);
    EXPECT_FALSE(body.isKeywordEnabled("_REFLECTION_ON"));
}

// A monster that burns away at its death has the dissolve material on its body.
TEST_F(ActorProxyTest, AMonsterBurningAwayDissolvesItsBody) {
    Actor* m = build(monster());
    ASSERT_TRUE(allLoaded(m, 1));
    m->setDead(true, 1, false);
    const actor::ModelPart& part = m->MetaModelObject()->modelSets.at(0);
    ASSERT_TRUE(frameUntil([&] { return part.burnMat != nullptr; }));
    EXPECT_EQ(part.renderer()->sharedMaterial(), part.burnMat);
    frameUntil([&] { return part.burnMat->getFloat("_Amount") >= 1; }, 100);
    EXPECT_FLOAT_EQ(part.burnMat->getFloat("_Amount"), 1);
}

// A monster's bubble holder is made on its first trigger and kept by the later ones, with
// what it plays; each frame's step counts its entries' checks down.
TEST_F(ActorProxyTest, TheBubbleHolderIsMadeOnceAndCountsDownWithTheFrames) {
    Actor* m = build(monster());
    QVActorProxy3DComponent& p = proxy(m);
    p.CheckTrigger(actor::ActorMsg::TRIGGER_BORN, m);
    actor::ActorMsg* held = p.ActMsg();
    ASSERT_NE(held, nullptr);
    held->playList.emplace_back().nextCheckTime = 1;
    step(0.25);
    step(0.25);
    p.CheckTrigger(actor::ActorMsg::TRIGGER_BORN, m);
    EXPECT_EQ(p.ActMsg(), held);
    ASSERT_EQ(held->playList.size(), 1u);
    EXPECT_FLOAT_EQ(held->playList[0].nextCheckTime, 0.5f);
}

// setModel twice under one key gives the first model back to the pool.
TEST_F(ActorProxyTest, SettingAKeyTwiceReturnsTheFirstModel) {
    Actor* a = build(rider());
    QVActorProxy3DComponent& p = proxy(a);
    auto first = loadedModel(row(5002), 0, "first");
    auto second = loadedModel(row(5002), 0, "second");
    ASSERT_TRUE(first && second);
    p.setModel("extra", first);
    p.setModel("extra", second);
    EXPECT_TRUE(first->disposed);
    EXPECT_EQ(ModelObject::pooledCount("first"), 1u);
    EXPECT_EQ(p.getModel("extra"), second.get());
    p.setModel("extra", nullptr);
    EXPECT_EQ(p.getModel("extra"), nullptr);
    EXPECT_EQ(ModelObject::pooledCount("second"), 1u);
}

// The model step reaches every fade, however it started: a fade started on a model itself
// rather than through the proxy, one that runs when its model joins the proxy, a second fade
// started after the proxy found none running, one on a model hidden and then shown. Each runs
// 0.35 s: it is still running after three steps of 0.1 s and over after the fourth. A model
// that outlives its actor no longer marks the actor's proxy.
TEST_F(ActorProxyTest, TheModelStepReachesEveryFadeHoweverItStarted) {
    Actor* a = riderOnFoot();
    ASSERT_NE(a, nullptr);
    QVActorProxy3DComponent& p = proxy(a);
    using Start = void (*)(ModelObject&);
    const struct {
        const char* fade;
        Start start;
    } fades[] = {
        {"flash", [](ModelObject& m) { m.startFlashFade(0.35f, glm::vec4(1), 2); }},
        {"alpha", [](ModelObject& m) { m.startAlphaFade(0.35f, 1, 0); }},
        {"burn", [](ModelObject& m) { m.setBurnFade(0.35f, 0, 1, glm::vec4(1)); }},
        {"cloak", [](ModelObject& m) { m.setCloakFade(0.35f, 1, 0, glm::vec4(1), false); }},
        {"rim", [](ModelObject& m) { m.startRimFade(0.35f, glm::vec4(1), 1); }},
    };
    auto runs = [&](ModelObject& m, const char* fade, const char* how) {
        for (int i = 0; i < 3; ++i) p.updateModel(0.1f);
        EXPECT_TRUE(m.fading()) << fade << ", " << how;
        p.updateModel(0.1f);
        EXPECT_FALSE(m.fading()) << fade << ", " << how;
        // Steps with nothing running leave the proxy idle until the next fade starts.
        p.updateModel(0.1f);
    };
    ModelObject& body = *a->MetaModelObject();
    ModelObject& wing = *a->WingModelObj();
    for (const auto& f : fades) {
        f.start(body);
        runs(body, f.fade, "on the body");
        f.start(wing);
        runs(wing, f.fade, "on the wing");
        auto joining = loadedModel(row(5002), 0, "joining");
        ASSERT_TRUE(joining);
        f.start(*joining);
        p.setModel("extra", joining);
        runs(*joining, f.fade, "before it joined");
        p.setModel("extra", nullptr);
    }
    // A fade on a hidden model waits for it to be shown, however long.
    for (const auto& f : fades) {
        f.start(body);
        body.setModelVisible(false);
        for (int i = 0; i < 10; ++i) p.updateModel(0.1f);
        EXPECT_TRUE(body.fading()) << f.fade << ", hidden";
        body.setModelVisible(true);
        runs(body, f.fade, "once shown");
    }
    // A model that outlives its actor starts its fades without a mark to set.
    auto kept = loadedModel(row(5002), 0, "kept");
    ASSERT_TRUE(kept);
    p.setModel("kept", kept);
    a->dispose(0);
    for (int i = 0; i < 4; ++i) step(1.0 / 30);
    for (const auto& f : fades) f.start(*kept);
    EXPECT_TRUE(kept->fading());
}

// An actor disposed while its models load leaves no engine object and no render texture
// behind once the pool is cleared: disposed while its body loads, or once the body has
// loaded while the weapons, the wing and the mount still load.
TEST_F(ActorProxyTest, AnActorDisposedWhileItsModelsLoadLeaksNothing) {
    engine::World& world = runtime.world();
    // What the first actor of a run leaves for good: the shadow pool, the pool's root.
    {
        Actor* warm = build(rider(1));
        ASSERT_TRUE(allLoaded(warm, 5));
        warm->dispose(0);
        ModelObject::clearPool();
        fx::Effect::clearPool();
        step(0);
    }
    const std::size_t objects = world.objectCount();
    const int textures = engine::RenderTexture::liveCount();
    int64_t id = 2;
    for (const bool bodyLoaded : {false, true}) {
        Actor* a = build(rider(id++));
        step(1.0 / 30);
        if (bodyLoaded) {
            ASSERT_TRUE(frameUntil([&] { return a->MetaModelObject()->isLoaded; }));
            ModelObject* weapon = proxy(a).getModel(Actor::MODEL_WEAPON);
            ModelObject* mount = proxy(a).getModel(Actor::MODEL_MOUNT);
            ASSERT_TRUE(weapon && mount);
            EXPECT_TRUE(weapon->loading() && mount->loading());
        } else {
            ASSERT_TRUE(a->MetaModelObject()->loading());
        }
        a->dispose(0);
        for (int i = 0; i < 60; ++i) step(1.0 / 30);
        ModelObject::clearPool();
        fx::Effect::clearPool();
        step(0);
        EXPECT_EQ(world.objectCount(), objects) << "body loaded: " << bodyLoaded;
        EXPECT_EQ(engine::RenderTexture::liveCount(), textures) << "body loaded: " << bodyLoaded;
    }
}

// The foot effect hangs on the foot point with its offset and half scale, and hides with it;
// the effect list of a mount point answers none past its end.
TEST_F(ActorProxyTest, TheFootEffectHangsOnTheFootPoint) {
    auto vo = rider();
    vo->FootEffectId = 12;
    Actor* a = build(vo);
    ASSERT_TRUE(allLoaded(a, 5));
    actor::ActorEffectObject* foot = proxy(a).getEffectObject("footMountPoint");
    ASSERT_NE(foot, nullptr);
    ASSERT_EQ(foot->count(), 1u);
    fx::Effect* effect = foot->getEffect(0);
    EXPECT_EQ(effect->effectID, 12);
    EXPECT_EQ(parentName(&effect->object()), "footMountPoint");
    EXPECT_EQ(effect->object().transform().localPosition(), glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(effect->object().transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(foot->getEffect(1), nullptr);
    EXPECT_EQ(foot->getEffect(-1), nullptr);
    proxy(a).setFootEffectVisible(false);
    EXPECT_FALSE(foot->mountPoint()->activeSelf());
    a->actorVo->FootEffectId = 0;
    proxy(a).updateFootEffectShow();
    EXPECT_EQ(foot->count(), 0u);
    EXPECT_TRUE(effect->disposed);
}

// The mount points' effect holders stay what they are through a second set-up, which adds
// holders of its own behind them; a tear-down disposes what every holder carries and leaves
// none, and a set-up after it makes them anew.
TEST_F(ActorProxyTest, EffectHoldersOutlastASecondSetUpAndGoWithTheTearDown) {
    auto vo = rider();
    vo->FootEffectId = 12;
    Actor* a = build(vo);
    ASSERT_TRUE(allLoaded(a, 5));
    QVActorProxy3DComponent& p = proxy(a);
    actor::ActorEffectObject* foot = p.getEffectObject("footMountPoint");
    actor::ActorEffectObject* buff = p.getEffectObject("buffMountPoint");
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(buff, nullptr);
    const engine::Ref<engine::Object> footPoint(foot->mountPoint());
    ASSERT_EQ(foot->count(), 1u);
    fx::Effect* effect = foot->getEffect(0);

    p.init(a, 0, false, false, &a->transform());
    EXPECT_EQ(p.getEffectObject("footMountPoint"), foot);
    EXPECT_EQ(p.getEffectObject("buffMountPoint"), buff);
    EXPECT_EQ(foot->mountPoint(), footPoint.get());
    EXPECT_EQ(foot->count(), 1u);
    EXPECT_EQ(foot->getEffect(0), effect);
    EXPECT_EQ(foot->Name(), "footMountPoint");
    EXPECT_EQ(buff->Name(), "buffMountPoint");

    p.destroyAll();
    EXPECT_TRUE(effect->disposed);
    EXPECT_EQ(p.getEffectObject("footMountPoint"), nullptr);
    EXPECT_EQ(p.getEffectObject("buffMountPoint"), nullptr);

    p.init(a, 0, false, false, &a->transform());
    actor::ActorEffectObject* again = p.getEffectObject("footMountPoint");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->count(), 0u);
    EXPECT_NE(again->mountPoint(), footPoint.get());
    EXPECT_EQ(again->Offset(), glm::vec3(0, 0.2f, 0));
    EXPECT_EQ(again->Scale(), glm::vec3(0.5f));
    ASSERT_NE(p.getEffectObject("buffMountPoint"), nullptr);
    EXPECT_EQ(p.getEffectObject("buffMountPoint")->Offset(), glm::vec3(0));
}

// A trail handed over runs on by itself for its time; then it goes back under its old parent
// at its old place, or is destroyed when that parent has gone. Several finishing in one step
// are all taken off the list.
TEST_F(ActorProxyTest, ATrailWhoseParentIsDestroyedIsDestroyed) {
    actor::TailProxyRecords tails;
    auto res = std::make_shared<fx::EffectRes>();
    engine::Object& kept = engine::Object::create("kept");
    engine::Object& doomed = engine::Object::create("doomed");
    engine::Object& trail1 = engine::Object::create("trail1", &kept);
    engine::Object& trail2 = engine::Object::create("trail2", &doomed);
    engine::Object& trail3 = engine::Object::create("trail3", &kept);
    const engine::Ref<engine::Object> t2(&trail2);
    tails.takeOverTail(trail1, &kept, *res, {0, 1, 0}, glm::quat(1, 0, 0, 0), 0.5f);
    tails.takeOverTail(trail2, &doomed, *res, {0, 2, 0}, glm::quat(1, 0, 0, 0), 0.5f);
    tails.takeOverTail(trail3, &kept, *res, {0, 3, 0}, glm::quat(1, 0, 0, 0), 0.2f);
    EXPECT_EQ(trail1.parent(), nullptr) << "detached into the world";
    engine::Object::destroy(&doomed);
    EXPECT_TRUE(t2) << "the trail outlived its parent";
    tails.updateProxy(0.3f);
    EXPECT_EQ(tails.count(), 2u);
    EXPECT_EQ(trail3.parent(), &kept);
    tails.updateProxy(0.3f);
    EXPECT_EQ(tails.count(), 0u) << "both finished in one step";
    EXPECT_FALSE(t2) << "its parent had gone";
    EXPECT_EQ(trail1.parent(), &kept);
    EXPECT_EQ(trail1.transform().localPosition(), glm::vec3(0, 1, 0));
}

}  // namespace
