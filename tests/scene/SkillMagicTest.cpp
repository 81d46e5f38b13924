// The scene's registry of damaging projectiles: the first effect registered under a key
// stays; an effect that ends, or is collected straight to the pool, leaves it; the scene's end
// empties it.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "combat/MagicMono.h"
#include "combat/MagicSkillProcesser.h"
#include "fx/Effect.h"
#include "fx/EffectBhv.h"
#include "scene/QVSceneObjectComponent.h"

namespace {

using scene::SceneBase;
using scenetest::SceneFixture;

// A hit processor whose key is its projectile number.
class KeyedProcessor : public combat::MagicSkillProcesser {
public:
    const std::string& skillObjId() const override { return key_; }
    void reset() override {}
    void setRemoteMode() override {}
    void setSkillData(combat::ISkillVo*, actor::AbstractActor*, int skillObj, int, float, float,
                      float, bool) override {
        key_ = "1203_50101_" + std::to_string(skillObj);
    }
    combat::SkillHit checkHit(glm::vec3, actor::AbstractActor*, int, glm::vec3, float) override {
        return {};
    }
    combat::SkillHit checkImpactHit(glm::vec3, glm::vec3, bool, int, float, float) override {
        return {};
    }

private:
    std::string key_;
};

class SkillMagic : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        combat::MagicSkillProcesser::Implement([] { return std::make_unique<KeyedProcessor>(); });
        scene = &engine::Object::create("s").addBehaviour<SceneBase>();
        levels().curScene(*scene);
        objects = scene->getSceneObjectComponent();
        ASSERT_NE(objects, nullptr);
    }
    // A projectile of skill object `n`, registered under its processor's key.
    fx::Effect* launched(int n) {
        fx::Effect* fx = fx::Effect::getEffect(1, 0, 0, true, true, false);
        fx->isMagic = true;
        fx->bhv->setSkillData(nullptr, nullptr, n, 0, 1, 1, 1, false, true);
        objects->addSkillMagic(fx, fx->bhv->processor()->skillObjId());
        return fx;
    }

    SceneBase* scene = nullptr;
    scene::QVSceneObjectComponent* objects = nullptr;
};

TEST_F(SkillMagic, AProjectileLeavesTheRegistryWhenItEndsOrIsCollected) {
    fx::Effect* ended = launched(7);
    fx::Effect* collected = launched(8);
    EXPECT_EQ(objects->getEffectByObjId("1203_50101_7"), ended);
    EXPECT_EQ(objects->getEffectByObjId("1203_50101_8"), collected);
    // The first one under a key stays.
    fx::Effect* late = fx::Effect::getEffect(1, 0, 0, true, true, false);
    objects->addSkillMagic(late, "1203_50101_7");
    EXPECT_EQ(objects->getEffectByObjId("1203_50101_7"), ended);

    ended->dispose(1);
    EXPECT_EQ(objects->getEffectByObjId("1203_50101_7"), nullptr);
    fx::Effect::collectEffect(collected);
    EXPECT_EQ(objects->getEffectByObjId("1203_50101_8"), nullptr);

    launched(9);
    objects->endScene();
    EXPECT_EQ(objects->getEffectByObjId("1203_50101_9"), nullptr);
}

// A placed magic object that notes its end.
class Placed : public combat::MagicMono {
public:
    int ends = 0;
    void dispose() override {
        ++ends;
        MagicMono::dispose();
    }
};

// Placed magic objects: one entry each, found by object id while their object stands; ending
// one by id takes it out; the scene's end empties the registry.
TEST_F(SkillMagic, PlacedMagicObjectsAreFoundAndEndedByObjectId) {
    auto place = [&](int32_t id) -> Placed& {
        Placed& m = engine::Object::create("magic").addBehaviour<Placed>();
        m.obj_id = id;
        objects->addSceneMagic(&m);
        return m;
    };
    Placed& a = place(5);
    Placed& b = place(6);
    Placed& twin = place(5);
    objects->addSceneMagic(&a);
    EXPECT_EQ(objects->sceneMagicCount(), 3u) << "one entry each";
    EXPECT_EQ(objects->getSceneMagicByObjId(5), &a) << "the first of an id";
    EXPECT_EQ(objects->getSceneMagicByObjId(7), nullptr);

    EXPECT_TRUE(objects->removeSceneMagicByObjId(5));
    EXPECT_EQ(a.ends, 1);
    EXPECT_EQ(objects->getSceneMagicByObjId(5), &twin);
    EXPECT_FALSE(objects->removeSceneMagicByObjId(7));

    engine::Object::destroyImmediate(&b.object());
    EXPECT_EQ(objects->getSceneMagicByObjId(6), nullptr) << "a destroyed object is not found";

    objects->endScene();
    EXPECT_EQ(objects->sceneMagicCount(), 0u);
    EXPECT_EQ(objects->getSceneMagicByObjId(5), nullptr);
}

}  // namespace
