/*
 * Exercises effect instances before a resource has arrived: the cap on counted uses, path lookup,
 * mounting, expiry and clearing the pool. Each test starts its own engine runtime on a hand-driven
 * clock, so time moves only through explicit steps. The cap and the row table are static and
 * outlive a test, so a test sets the cap it relies on and the fixture removes the row that one of
 * them adds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actor/AbstractActor.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplEffect.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "fx/Effect.h"

namespace {

using fx::Effect;

// An actor that lists the effects mounted on it.
struct Holder : actor::AbstractActor {
    std::vector<Effect*> listed;
    void addMagicFX(Effect* e) override {
        listed.push_back(e);
        // Listing also records the holder in the effect, so each side knows of the mounting.
        e->mount = this;
    }
    void removeMagicFX(Effect* e) override { std::erase(listed, e); }
};

class EffectTest : public ::testing::Test {
protected:
    // The row table outlives the fixture. Erasing here also covers a test that ends early, and
    // does nothing where id 77 was not added.
    ~EffectTest() override { data::CTplEffect::mDictData.erase(77); }
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
};

TEST_F(EffectTest, CountedUsesRespectTheCap) {
    data::GameSetting::Instance().maxHitEffectNumber = 2;
    Effect* a = Effect::getEffect(1, 0, 0, true, true, true);
    Effect* b = Effect::getEffect(1, 0, 0, true, true, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Effect::getEffect(1, 0, 0, true, true, true), nullptr);
    EXPECT_EQ(Effect::showCount(), 2);
    EXPECT_NE(Effect::getEffect(1, 0, 0, true, true, false), nullptr) << "uncounted uses pass";
    a->dispose();
    EXPECT_EQ(Effect::showCount(), 1);
    // One use is still counted while the cap drops to 0, so the count stands above the cap; the
    // refusal must leave it at 1.
    data::GameSetting::Instance().maxHitEffectNumber = 0;
    EXPECT_EQ(Effect::getEffect(1, 0, 0, true, true, true), nullptr);
    EXPECT_EQ(Effect::showCount(), 1) << "a refused request changes nothing";
}

TEST_F(EffectTest, PathsComeFromTheRowOrTheDefaultFolder) {
    auto row = std::make_shared<data::TplEffect>();
    row->id = 77;
    row->path = "fx/custom";
    data::CTplEffect::mDictData[77] = row;
    EXPECT_EQ(Effect::resolvePath(77), "fx/custom");
    EXPECT_EQ(Effect::resolvePath(5), "external_res/effects/prefabs/5");
    Effect* e = Effect::getEffect(5, 0, 0, true, true, false);
    EXPECT_EQ(e->effectResPath, "external_res/effects/prefabs/5");
    EXPECT_EQ(e->object().name(), "effect_inst_5_1");
}

TEST_F(EffectTest, AnEndedUseLeavesItsActorsListAndWithoutResourceIsDestroyed) {
    Holder& owner = engine::Object::create("owner").addBehaviour<Holder>();
    Effect* e = Effect::getEffect(3, 0, 0, true, true, true);
    e->mountEffect(&owner, true, false, glm::vec3(0, 1, 0));
    EXPECT_EQ(owner.listed, std::vector<Effect*>{e});
    EXPECT_EQ(e->object().parent(), &owner.object());
    EXPECT_EQ(e->transform().localPosition(), glm::vec3(0, 1, 0));
    // The handle turns false once its target is destroyed, which the raw pointer could not tell.
    // No frame runs after the dispose, so the destruction has to be immediate.
    const engine::Ref<Effect> handle(e);
    e->dispose();
    EXPECT_TRUE(owner.listed.empty());
    EXPECT_FALSE(handle) << "without its resource it is destroyed, not pooled";
    EXPECT_EQ(Effect::showCount(), 0);
}

TEST_F(EffectTest, ALifeRunsOutWithTheScaledTime) {
    Effect* e = Effect::getEffect(4, 0.5f, 0, true, true, false);
    const engine::Ref<Effect> handle(e);
    // The first step leaves 0.2 s of the 0.5 s life, the second brings the total to 0.6 s.
    runtime.step(0.3);
    EXPECT_TRUE(handle);
    runtime.step(0.3);
    EXPECT_FALSE(handle);
}

TEST_F(EffectTest, UnboundMountsStandAtTheAnchorAndTheHolderGoesWithThePool) {
    engine::Object& anchor = engine::Object::create("anchor");
    anchor.transform().setPosition({1, 2, 3});
    Effect* e = Effect::getEffect(6, 0, 0, true, true, false);
    e->mountEffect(&anchor.transform(), false, false, glm::vec3(0, 1, 0));
    EXPECT_EQ(e->transform().position(), glm::vec3(1, 3, 3));
    EXPECT_EQ(e->object().parent(), nullptr);
    // The holder already exists although no instance has ended in this test.
    ASSERT_NE(engine::Object::find("effectPool"), nullptr);
    Effect::clearPool();
    EXPECT_EQ(engine::Object::find("effectPool"), nullptr);
}

}  // namespace
