// The scene's registry of damaging projectiles: the first effect registered under a key
// stays; an effect that ends, or is collected straight to the pool, leaves it; the scene's end
// empties it.
#include <gtest/gtest.h>

#include "SceneFixture.h"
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

}  // namespace
