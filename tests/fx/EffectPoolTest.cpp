// Effect instances and their pool: reuse by resource path, the cap on counted hit effects,
// collecting, life expiry with the trail hand-over, detail nodes, mounting, and resources
// that arrive late.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "FxFixture.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "foundation/DebugToScreen.h"
#include "fx/EffectBhv.h"

namespace {

using fx::Effect;
using fxtest::FxFixture;

constexpr const char* kSparkPath = "external_res/effects/prefabs/hit_spark";

bool near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class EffectPool : public FxFixture {};

TEST_F(EffectPool, AnEndedInstanceWaitsInThePoolAndIsHandedOutAgainForItsPath) {
    Effect* first = loaded(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->effectResPath, kSparkPath);
    EXPECT_EQ(first->object().name().rfind("effect_inst_1_", 0), 0u) << first->object().name();
    engine::Object* resource = first->res->rootRes();
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->name(), "hit_spark");
    EXPECT_EQ(resource->parent(), &first->object());

    first->dispose(0);
    EXPECT_TRUE(first->disposed);
    EXPECT_TRUE(first->isIdle());
    EXPECT_FALSE(first->object().activeSelf());
    ASSERT_NE(Effect::poolObject(), nullptr);
    EXPECT_EQ(first->object().parent(), Effect::poolObject());
    EXPECT_EQ(Effect::pooledCount(kSparkPath), 1u);
    EXPECT_EQ(first->tpl, nullptr);

    // Another id whose row names the same resource takes the same instance, resource and all;
    // asked for inactive, it stays so until its user shows it.
    auto row = std::make_shared<data::TplEffect>(*data::CTplEffect::GetTpl(1));
    row->id = 99;
    data::CTplEffect::mDictData[99] = row;
    Effect* again = Effect::getEffect(99, 0, 0, false, true, false);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->disposed);
    EXPECT_FALSE(again->isIdle());
    EXPECT_EQ(again->effectID, 99);
    EXPECT_EQ(again->tpl, row);
    EXPECT_EQ(again->res->rootRes(), resource);
    EXPECT_EQ(again->object().parent(), nullptr);
    EXPECT_FALSE(again->object().activeSelf());
    EXPECT_EQ(Effect::pooledCount(kSparkPath), 0u);

    // With the pool empty the next request makes a new instance.
    Effect* other = Effect::getEffect(1, 0, 0, true, true, false);
    EXPECT_NE(other, first);
}

TEST_F(EffectPool, AnIdWithoutRowUsesTheDefaultFolderAndAnInstanceWithoutResourceIsNotPooled) {
    EXPECT_EQ(Effect::resolvePath(777), "external_res/effects/prefabs/777");
    engine::Ref<Effect> fx(Effect::getEffect(777, 0, 0, true, true, false));
    ASSERT_TRUE(fx);
    run(0.3f);  // the load fails: there is no such resource
    ASSERT_TRUE(fx);
    EXPECT_FALSE(fx->isResReady());
    fx->dispose(2);
    frame();
    EXPECT_FALSE(fx) << "destroyed, not pooled";
    EXPECT_EQ(Effect::pooledCount("external_res/effects/prefabs/777"), 0u);
}

TEST_F(EffectPool, ADestroyedQueueEntryIsSkippedByMakingANewInstance) {
    Effect* first = loaded(1);
    first->dispose(0);
    engine::Object::destroy(&first->object());
    frame();
    Effect* next = Effect::getEffect(1, 0, 0, true, true, false);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isResReady()) << "a new instance, its resource still to come";
    EXPECT_EQ(Effect::pooledCount(kSparkPath), 0u) << "the destroyed entry is not retried";
}

// The cap follows the graphics level (5, 3, 0); a refused request changes nothing, and the
// count comes down as counted uses end.
TEST_F(EffectPool, CountedRequestsStopAtTheGraphicsLevelsCap) {
    struct Case {
        int level;
        int cap;
    };
    for (const Case c : {Case{3, 5}, Case{2, 3}, Case{1, 0}}) {
        SCOPED_TRACE(c.level);
        engine::Preferences::current().setInt("System_Setting_graphicSetting", c.level);
        data::GameSetting::applyGameSetting(true);
        ASSERT_EQ(settings().maxHitEffectNumber, c.cap);
        std::vector<Effect*> granted;
        for (int i = 0; i < 7; ++i)
            if (Effect* fx = Effect::getEffect(1, 0, 0, true, true, true)) granted.push_back(fx);
        EXPECT_EQ(static_cast<int>(granted.size()), c.cap);
        EXPECT_EQ(Effect::showCount(), c.cap);
        EXPECT_EQ(Effect::getEffect(1, 0, 0, true, true, true), nullptr);
        EXPECT_EQ(Effect::showCount(), c.cap);
        // Uncounted requests are never refused.
        EXPECT_NE(Effect::getEffect(1, 0, 0, true, true, false), nullptr);
        for (Effect* fx : granted) fx->dispose(0);
        EXPECT_EQ(Effect::showCount(), 0);
    }
}

// A counted instance that goes with its scene gives its share back, clearing the pool (scene
// dispose) starts the count again, and a use counted before that never pushes it below zero.
TEST_F(EffectPool, TheCapsCountStaysRightAcrossASceneChange) {
    settings().maxHitEffectNumber = 5;
    Effect* kept = nullptr;
    for (int i = 0; i < 5; ++i) {
        Effect* fx = loaded(1, 0, true, true);
        ASSERT_NE(fx, nullptr);
        if (i == 0) {
            kept = fx;
            // One hangs under something that survives the change.
            engine::Object& keeper = engine::Object::create("keeper");
            keeper.setSurvivesSceneChange(true);
            fx->object().setParent(&keeper);
        }
    }
    ASSERT_EQ(Effect::showCount(), 5);
    EXPECT_EQ(Effect::getEffect(1, 0, 0, true, true, true), nullptr);

    // The scene ends: the pool is cleared and the scene's objects go.
    Effect::clearPool();
    runtime_->world().changeScene("next");
    frame();
    EXPECT_EQ(Effect::showCount(), 0);
    engine::Ref<Effect> survivor(kept);
    ASSERT_TRUE(survivor);

    // The new scene has the whole cap again.
    std::vector<Effect*> fresh;
    for (int i = 0; i < 5; ++i) fresh.push_back(Effect::getEffect(1, 0, 0, true, true, true));
    for (Effect* fx : fresh) ASSERT_NE(fx, nullptr);
    EXPECT_EQ(Effect::getEffect(1, 0, 0, true, true, true), nullptr);
    // The instance counted before the change ends now: the fresh count stays as it is.
    survivor->dispose(0);
    EXPECT_EQ(Effect::showCount(), 5);
    for (Effect* fx : fresh) fx->dispose(0);
    EXPECT_EQ(Effect::showCount(), 0);
}

TEST_F(EffectPool, ACountedInstanceDestroyedWithItsObjectGivesItsShareBack) {
    settings().maxHitEffectNumber = 2;
    Effect* a = Effect::getEffect(1, 0, 0, true, true, true);
    Effect* b = Effect::getEffect(1, 0, 0, true, true, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Effect::getEffect(1, 0, 0, true, true, true), nullptr);
    engine::Object::destroy(&a->object());
    frame();
    EXPECT_EQ(Effect::showCount(), 1);
    EXPECT_NE(Effect::getEffect(1, 0, 0, true, true, true), nullptr);
}

// collectEffect ends the use as dispose would have: a second collect, a later dispose and the
// actor's teardown of its list leave the instance once in its queue, so two requests never
// get the same instance.
TEST_F(EffectPool, CollectingTwiceIsHarmlessAndAnInstanceNeverGoesToTwoUsers) {
    settings().maxHitEffectNumber = 5;
    fxtest::FakeActor& owner = actor();
    Effect* fx = loaded(1, 0, true, true);
    ASSERT_NE(fx, nullptr);
    fx->mountEffect(&owner, false, false, glm::vec3(0));
    ASSERT_EQ(owner.magic.size(), 1u);
    ASSERT_EQ(Effect::showCount(), 1);

    Effect::collectEffect(fx);
    EXPECT_TRUE(fx->disposed);
    EXPECT_TRUE(owner.magic.empty()) << "it left its actor's list";
    EXPECT_EQ(Effect::showCount(), 0);
    Effect::collectEffect(fx);
    fx->dispose(0);
    Effect::collectEffect(nullptr);
    EXPECT_EQ(Effect::pooledCount(kSparkPath), 1u);
    EXPECT_EQ(Effect::showCount(), 0);

    Effect* first = Effect::getEffect(1, 0, 0, true, true, false);
    Effect* second = Effect::getEffect(1, 0, 0, true, true, false);
    EXPECT_EQ(first, fx);
    EXPECT_NE(second, fx);
}

TEST_F(EffectPool, DisposingTwiceDoesNothingTheSecondTime) {
    settings().maxHitEffectNumber = 5;
    Effect* fx = loaded(1, 0, true, true);
    fx->dispose(0);
    fx->dispose(0);
    EXPECT_EQ(Effect::pooledCount(kSparkPath), 1u);
    EXPECT_EQ(Effect::showCount(), 0);
}

// The life runs out: the instance ends with two seconds for its trail (unscaled time, through
// the clock's trail step), hides, and goes to the pool only when the trail is back in place.
TEST_F(EffectPool, ALifeThatRunsOutLetsTheTrailFinishForTwoSecondsBeforeThePool) {
    Effect* fx = loaded(1, 0.95f);
    ASSERT_NE(fx, nullptr);
    engine::Object* streak = fx->res->rootRes()->findChild("body/streak");
    ASSERT_NE(streak, nullptr);
    engine::Object* body = streak->parent();
    streak->transform().setLocalPosition({0, 0.5f, 0});
    run(1.0f);
    ASSERT_TRUE(fx->disposed);
    EXPECT_FALSE(fx->object().activeSelf());
    EXPECT_FALSE(fx->isIdle()) << "draining: the trail is still out";
    EXPECT_EQ(streak->parent(), nullptr) << "the trail runs on by itself";
    EXPECT_TRUE(streak->activeInHierarchy());
    EXPECT_EQ(fx->res->tailCount(), 1);
    // Slow motion does not stretch the trail's time.
    runtime_->world().time().setTimeScale(0.25f);
    run(1.8f);
    EXPECT_FALSE(fx->isIdle());
    run(0.3f);
    EXPECT_TRUE(fx->isIdle());
    EXPECT_EQ(streak->parent(), body);
    EXPECT_TRUE(near(streak->transform().localPosition(), {0, 0.5f, 0}));
    EXPECT_EQ(Effect::pooledCount(kSparkPath), 1u);
}

// Two trails handed over: the instance is collected once, when the second comes back; a
// resource whose trails are all hidden hands nothing over and is collected at once.
TEST_F(EffectPool, TheLastOfSeveralTrailsCollectsTheInstanceOnce) {
    Effect* fx = loaded(1);
    engine::Object* body = fx->res->rootRes()->findChild("body");
    engine::Object& second = engine::Object::create("streak2", body);
    second.setTag("Tail");
    fx->res->updateLayer(fx->layer(), true);
    ASSERT_EQ(fx->res->tailNodeCount(), 2u);

    int collected = 0;
    auto res = fx->res;
    ASSERT_FALSE(res->setFreeTail(0.5f, [&] { ++collected; }));
    EXPECT_EQ(res->tailCount(), 2);
    actor::TailProxy::updateProxy(0.3f);
    EXPECT_EQ(collected, 0);
    actor::TailProxy::updateProxy(0.3f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(res->tailCount(), 0);
    EXPECT_EQ(second.parent(), body);

    // Hidden trails are not handed over.
    body->findChild("streak")->setActive(false);
    second.setActive(false);
    EXPECT_TRUE(res->setFreeTail(0.5f, [&] { ++collected; }));
    fx->dispose(2);
    EXPECT_TRUE(fx->isIdle()) << "nothing to wait for";
    EXPECT_EQ(collected, 1);
}

TEST_F(EffectPool, TrailsWhoseParentIsGoneAreDestroyedAndStillCounted) {
    Effect* fx = loaded(1, 0.1f);
    engine::Ref<engine::Object> streak(fx->res->rootRes()->findChild("body/streak"));
    run(0.1f);
    ASSERT_TRUE(fx->disposed);
    engine::Object::destroy(&fx->object());
    frame();
    run(2.1f);
    EXPECT_FALSE(streak);
}

// H shows at the highest detail, M at medium and high, neither without detail; a live
// instance keeps its nodes when the setting changes and takes the new level on its next use.
TEST_F(EffectPool, DetailNodesFollowTheLevelAndTheInstancesFlag) {
    struct Case {
        int level;
        bool detail;
        bool high;
        bool medium;
    };
    const Case cases[] = {{2, true, true, true},    {1, true, false, true},
                          {0, true, false, false},  {2, false, false, false},
                          {1, false, false, false}, {0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " detail " << c.detail);
        settings().effect_detail_level = c.level;
        Effect* fx = loaded(1, 0, c.detail);
        ASSERT_NE(fx, nullptr);
        ASSERT_NE(fx->res->highNode(), nullptr);
        EXPECT_EQ(fx->res->highNode()->activeSelf(), c.high);
        EXPECT_EQ(fx->res->mediumNode()->activeSelf(), c.medium);
        fx->dispose(0);
    }
    settings().effect_detail_level = 2;
    Effect* fx = Effect::getEffect(1, 0, 0, true, true, false);
    EXPECT_TRUE(fx->res->highNode()->activeSelf());
    settings().effect_detail_level = 0;
    frame();
    EXPECT_TRUE(fx->res->highNode()->activeSelf()) << "a live instance keeps its nodes";
    fx->dispose(0);
    fx = Effect::getEffect(1, 0, 0, true, true, false);
    EXPECT_FALSE(fx->res->highNode()->activeSelf());
    EXPECT_FALSE(fx->res->mediumNode()->activeSelf());
}

TEST_F(EffectPool, AResourceWithoutDetailNodesIsUntouchedByTheLevel) {
    settings().effect_detail_level = 0;
    Effect* fx = loaded(11);  // buff_bleed: no H, no M
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->res->highNode(), nullptr);
    EXPECT_EQ(fx->res->mediumNode(), nullptr);
    EXPECT_TRUE(fx->res->rootRes()->findChild("body")->activeSelf());
}

// Mounting: on an actor by mount point name; on an actor at its row's anchor, bound, turned
// with the actor or placed; on a node the same without listing; with a scale.
TEST_F(EffectPool, TheFourMountingFormsPlaceAsTabled) {
    fxtest::FakeActor& owner = actor("owner");
    owner.transform().setPosition({10, 0, 5});
    owner.transform().setRotation(engine::lookRotation({1, 0, 0}));
    engine::Object& center = engine::Object::create("center", &owner.object());
    center.transform().setLocalPosition({0, 1, 0});

    // By name: bound at the point, local placement reset.
    Effect* byName = Effect::getEffect(1, 0, 0, true, true, false);
    byName->transform().setLocalScale({3, 3, 3});
    EXPECT_EQ(byName->mountEffect(&owner, std::string("center")), byName);
    EXPECT_EQ(byName->object().parent(), &center);
    EXPECT_TRUE(near(byName->transform().localPosition(), {0, 0, 0}));
    EXPECT_TRUE(near(byName->transform().localScale(), {1, 1, 1}));
    Effect* byZero = Effect::getEffect(1, 0, 0, true, true, false);
    byZero->mountEffect(&owner, std::string("zero"));
    EXPECT_EQ(byZero->object().parent(), &owner.object());
    EXPECT_EQ(owner.magic, (std::vector<Effect*>{byName, byZero}));

    // By the row's anchor ("center" for id 1).
    Effect* bound = Effect::getEffect(1, 0, 0, true, true, false);
    bound->mountEffect(&owner, true, false, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(bound->object().parent(), &center);
    EXPECT_TRUE(near(bound->transform().localPosition(), {0, 0.5f, 0}));
    Effect* turned = Effect::getEffect(1, 0, 0, true, true, false);
    turned->mountEffect(&owner, false, true, glm::vec3(0, 0, 2));
    EXPECT_EQ(turned->object().parent(), nullptr);
    // Without a controller the actor's own facing (+x) is taken; the offset runs along it.
    EXPECT_TRUE(near(turned->transform().position(), {12, 1, 5}));
    EXPECT_TRUE(near(turned->transform().forward(), {1, 0, 0}));
    Effect* placed = Effect::getEffect(1, 0, 0, true, true, false);
    placed->mountEffect(&owner, false, false, glm::vec3(0, 0, 2));
    EXPECT_TRUE(near(placed->transform().position(), {10, 1, 7}));
    EXPECT_TRUE(near(placed->transform().forward(), {0, 0, 1}));
    // A row anchored at "zero" (or without row) stands on the actor's own node.
    Effect* noRow = Effect::getEffect(777, 0, 0, true, true, false);
    noRow->mountEffect(&owner, true, false, glm::vec3(0));
    EXPECT_EQ(noRow->object().parent(), &owner.object());
    EXPECT_EQ(owner.magic.size(), 6u);

    // On a node: no listing; syncDir takes the node's forward.
    engine::Object& node = engine::Object::create("node");
    node.transform().setPosition({0, 0, -3});
    node.transform().setRotation(engine::lookRotation({0, 0, -1}));
    Effect* onNode = Effect::getEffect(1, 0, 0, true, true, false);
    onNode->mountEffect(&node.transform(), false, true, glm::vec3(0, 0, 1));
    EXPECT_TRUE(near(onNode->transform().position(), {0, 0, -4}));
    Effect* scaled = Effect::getEffect(1, 0, 0, true, true, false);
    scaled->transform().setLocalScale({2, 2, 2});
    scaled->mountEffect(&node.transform(), true, false, glm::vec3(1, 0, 0), glm::vec3(0.5f));
    EXPECT_EQ(scaled->object().parent(), &node);
    EXPECT_TRUE(near(scaled->transform().localPosition(), {1, 0, 0}));
    EXPECT_TRUE(near(scaled->transform().localScale(), glm::vec3(0.5f)));
    Effect* boundNode = Effect::getEffect(1, 0, 0, true, true, false);
    boundNode->transform().setLocalScale({2, 2, 2});
    boundNode->mountEffect(&node.transform(), true, false, glm::vec3(0));
    EXPECT_TRUE(near(boundNode->transform().localScale(), {1, 1, 1}));

    // No target: the instance stays where it is, unregistered.
    Effect* alone = Effect::getEffect(1, 0, 0, true, true, false);
    alone->transform().setPosition({4, 4, 4});
    alone->mountEffect(static_cast<actor::AbstractActor*>(nullptr), true, true, glm::vec3(1));
    alone->mountEffect(static_cast<engine::Transform*>(nullptr), true, true, glm::vec3(1));
    EXPECT_TRUE(near(alone->transform().position(), {4, 4, 4}));
    EXPECT_EQ(owner.magic.size(), 6u);

    // Ending a mounted instance takes it off its actor's list.
    byName->dispose(0);
    EXPECT_EQ(owner.magic.size(), 5u);
}

// A resource that arrives after its instance has ended is given back and never shown.
TEST_F(EffectPool, AResourceArrivingAfterTheEffectEndedIsReleasedNotShown) {
    const std::string package = "external_res!effects!prefabs";
    engine::Ref<Effect> fx(Effect::getEffect(2, 0, 0, true, true, false));
    ASSERT_TRUE(fx);
    fx->dispose(0);
    ASSERT_TRUE(
        frameUntil([&] { return !fx && AssetBundleManager::InProgressOperationCount() == 0; }));
    run(0.2f);
    EXPECT_EQ(engine::Object::find("level_up"), nullptr);
    EXPECT_EQ(AssetBundleManager::ReferenceCount(package), 0);

    // A live instance keeps its package.
    Effect* live = loaded(2);
    ASSERT_NE(live, nullptr);
    EXPECT_GT(AssetBundleManager::ReferenceCount(package), 0);
}

TEST_F(EffectPool, TheResourceCompleteCallbackComesOnceOnArrival) {
    Effect* fx = Effect::getEffect(4, 0, 0, true, true, false);
    int calls = 0;
    fx->resComplete = [&] { ++calls; };
    ASSERT_TRUE(frameUntil([&] { return fx->isResReady(); }));
    run(0.2f);
    EXPECT_EQ(calls, 1);
    fx->dispose(0);
    EXPECT_FALSE(fx->resComplete) << "cleared by dispose";
}

TEST_F(EffectPool, TheColourMaskGoesToTheSharedMaterialsAndBackOnTheNextUse) {
    Effect* fx = loaded(1);
    auto* renderer = fx->res->rootRes()->findChild("body")->getBehaviour<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    engine::MaterialPtr shared = renderer->sharedMaterial();
    fx->setColorMask(false);
    EXPECT_EQ(shared->getFloat("_ColorMask"), 14);
    fx->dispose(0);
    EXPECT_EQ(shared->getFloat("_ColorMask"), 14) << "dispose leaves the materials";
    Effect::getEffect(1, 0, 0, true, true, false);
    EXPECT_EQ(shared->getFloat("_ColorMask"), 15);
}

TEST_F(EffectPool, TimeScaleAndParticleScaleGoBackOnReuse) {
    Effect* fx = loaded(1);
    fx->res->setTimeScale(0.5f);
    auto* ps = fx->res->rootRes()->findChild("body")->getBehaviour<engine::ParticleSystem>();
    EXPECT_EQ(ps->simulationSpeed, 0.5f);
    fx->setScale(2);
    EXPECT_EQ(fx->res->scale(), 2);
    fx->dispose(0);
    Effect::getEffect(1, 0, 0, true, true, false);
    EXPECT_EQ(ps->simulationSpeed, 1);
}

TEST_F(EffectPool, TheColliderStandsOnTheNodeOnItsLayer) {
    Effect* fx = Effect::getEffect(1, 0, 0, true, true, false);
    fx->setColliderNoTrigger(2, 3, 4, 9);
    auto* box = fx->object().getBehaviour<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_TRUE(near(box->size, {2, 3, 4}));
    EXPECT_TRUE(near(box->center, {0, 0, 2}));
    EXPECT_EQ(fx->object().layer(), 9);
    EXPECT_EQ(fx->layer(), 9);
}

TEST_F(EffectPool, PreloadingCallsBackOnceTheQueueIsLoaded) {
    bool done = false;
    Effect::preLoadRes({1, 2}, [&] { done = true; });
    EXPECT_TRUE(frameUntil([&] { return done; }));
}

// The developer tools' report lists the instances still alive.
TEST_F(EffectPool, TheEffectReportListsTheLiveInstances) {
    Effect* a = Effect::getEffect(1, 0, 0, true, true, false);
    Effect::getEffect(2, 0, 0, true, true, false);
    engine::Object::destroy(&a->object());
    frame();
    log.clear();
    // The developer tools' dump button reaches it through their hook.
    ASSERT_TRUE(foundation::DebugToScreen::hooks().showEffectObjects);
    foundation::DebugToScreen::hooks().showEffectObjects();
    EXPECT_EQ(log.count("Effect残留：   1", engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.count("Effect残留：   effectID = 2", engine::LogLevel::Error), 1u);
}

}  // namespace
