// What the controller shows and tells beyond the body's motion: footprints on water, grass
// and ground, the camera's path goals, the boost, the run start and stop animations, root
// motion, the drift effect and the hit sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MovementFixture.h"
#include "actor/ModelObject.h"
#include "actor/QVActorProxy3DComponent.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Collider.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/EffectGenRipple.h"
#include "fx/SoundFxManager.h"
#include "scene/InteractGrassUtils.h"

namespace {

using control::ActorCtrl;
using movementtest::MovementTest;

std::vector<int32_t> effectsOn(actor::Actor& a) {
    std::vector<int32_t> ids;
    for (fx::Effect* e : a.getMagicFX()) ids.push_back(e->effectID);
    return ids;
}

int count(const std::vector<int32_t>& ids, int32_t id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

struct RecordingSound : fx::SoundFxImplement {
    std::vector<std::string> played;
    fx::AudioChannel* doPlaySound(const std::string& clip, bool loop, int channel,
                                  engine::Object* source, const std::string& path) override {
        played.push_back(clip + " channel=" + std::to_string(channel) +
                         (source ? " at source" : ""));
        return nullptr;
    }
};

class ActorPresentation : public MovementTest {
protected:
    void SetUp() override { foundation::TimeManager::initMgr(); }
};

// Every 0.3 s while the hero moves, a ray from 5 above collects the interactive scenery under
// it: water gets a drop and a water step, grass a push at the highest graphics level, the
// ground a footstep.
TEST_F(ActorPresentation, FootprintsOnWaterGrassAndGround) {
    engine::Object& water = engine::Object::create("pond");
    water.setLayer(movementtest::layer("Water"));
    water.setTag("Water");
    water.transform().setPosition({5, 0.05f, 10});
    auto& pond = water.addBehaviour<engine::BoxCollider>();
    pond.size = {4, 0.1f, 4};
    pond.isTrigger = true;  // found by the ray, stood in
    auto& ripple = water.addBehaviour<fx::EffectGenRipple>();

    engine::Object& field = engine::Object::create("grass");
    field.setLayer(movementtest::layer("SceneInteract"));
    field.setTag("Grass");
    field.transform().setPosition({10, 0, 8});
    auto& box = field.addBehaviour<engine::BoxCollider>();
    box.size = {4, 0.1f, 4};
    box.center = {2, 0, 2};
    box.isTrigger = true;
    auto& grass = field.addBehaviour<scene::InteractGrassUtils>();
    grass.width = grass.height = 4;
    grass.grassNum = 40;
    grass.genGrass();

    actor::Actor& h = hero({5, 0, 10});
    ActorCtrl& c = ctrl(h);
    frame();
    EXPECT_TRUE(effectsOn(h).empty()) << "standing still";
    c.setMoveState(16, {0, 0, 0.001f}, false);  // moving, as good as in place
    frame();
    std::vector<int32_t> ids = effectsOn(h);
    EXPECT_EQ(count(ids, 10005), 1) << "a water step";
    EXPECT_EQ(count(ids, 900001), 1) << "and a step on the ground below";
    EXPECT_EQ(ripple.drops().size(), 1u);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(count(effectsOn(h), 10005), 1) << "not before 0.3 s";
    frame();
    frame();
    EXPECT_EQ(count(effectsOn(h), 10005), 2);

    place(h, {12, 0, 10});
    c.setMoveState(0, {}, false);
    c.setMoveState(16, {0, 0, 0.001f}, false);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(grass.movedBlocks().empty()) << "the blades around the hero bend";

    data::GameSetting::Instance().sceneInteract = false;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(effectsOn(h).empty()) << "scene interaction off: the old steps ran out, no new";
}

// With the scene's camera rotation on, the hero's camera turns toward each path point in turn
// and lets go when the hero stops; with the first camera mode it does not.
TEST_F(ActorPresentation, TheCameraLooksTowardTheHerosPathPoints) {
    auto row = std::make_shared<data::TplSceneData>();
    row->cam_rotation = 1;
    scene::LevelManager::Instance().curScene().sceneData = row;
    actor::Actor& h = hero({10, 0, 10});
    ActorCtrl& c = ctrl(h);
    c.goToPosition({20, 0, 10});
    const std::vector<glm::vec3> corners = c.path();
    ASSERT_TRUE(framesUntil([&] { return !c.isPathMove; }, 10));
    std::vector<std::string> looks;
    for (const std::string& line : camera().journal)
        if (line.rfind("setSmoothLockTo", 0) == 0) looks.push_back(line);
    ASSERT_EQ(looks.size(), corners.size() - 1) << "one per corner after the start";
    for (std::size_t i = 1; i < corners.size(); ++i)
        EXPECT_EQ(looks[i - 1],
                  "setSmoothLockTo" + movementtest::fmtVec({corners[i].x, 0, corners[i].z}));
    EXPECT_EQ(camera().journal.back(), "endSmoothLockTo");

    camera().journal.clear();
    data::GameSetting::Instance().CameraMode = 1;
    c.goToPosition({10, 0, 10});
    for (const std::string& line : camera().journal) EXPECT_NE(line.rfind("setSmooth", 0), 0u);
    // A monster's path never moves the camera.
    data::GameSetting::Instance().CameraMode = 3;
    camera().journal.clear();
    ctrl(monster({5, 0, 5})).goToPosition({6, 0, 6});
    EXPECT_TRUE(camera().journal.empty());
}

// A boost works only in the air: the hero's camera widens for 0.35 s, the actor is held by a
// "jump" recovery and slides forward over half a second, locked against other drifts.
TEST_F(ActorPresentation, ABoostSlidesForwardFromTheAir) {
    actor::Actor& h = hero({5, 0, 5});
    ActorCtrl& c = ctrl(h);
    c.setBoost(3);
    EXPECT_FALSE(c.isDrifting()) << "on the ground";
    c.setJump(1);
    c.setBoost(3);
    EXPECT_EQ(h.Proxy3DComponent()->animState(), 21);
    EXPECT_FLOAT_EQ(c.hitRecover(), 0.5f);
    EXPECT_EQ(c.getHitRecoverLocker().reason(), ActorCtrl::HR_JUMP);
    EXPECT_TRUE(c.isDrifting());
    EXPECT_TRUE(c.driftLocked());
    EXPECT_FLOAT_EQ(c.driftTime(), 0.5f);
    EXPECT_NEAR(c.driftDir().z, 1, 1e-5f) << "along its facing";
    EXPECT_EQ(camera().journal, (movementtest::Journal{"addFov(-7,15)"}));
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(camera().journal, (movementtest::Journal{"addFov(-7,15)", "restoreFov"}));
}

// With the detailed animations a run starts with its own state and the step effect, and a
// stop from full speed plays the stopping state.
TEST_F(ActorPresentation, DetailedRunStartAndStop) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    c.detailAnimation = true;
    c.setMoveState(16, {1, 0, 0}, false);
    EXPECT_EQ(m.Proxy3DComponent()->animState(), 60);
    EXPECT_EQ(count(effectsOn(m), 900001), 1);
    for (int i = 0; i < 3; ++i) frame();
    c.stopMove();
    EXPECT_EQ(m.Proxy3DComponent()->animState(), 61);
    c.setHitRecover(1, ActorCtrl::HR_STUN);
    c.setMoveState(16, {1, 0, 0}, false);
    EXPECT_EQ(count(effectsOn(m), 900001), 1) << "no start while recovering";
}

// Root motion: the body follows the model's offset, and the model goes back under the actor.
TEST_F(ActorPresentation, RootMotionMovesTheBody) {
    actor::Actor& m = monster({5, 0, 5});
    actor::ModelObject* body = &bareBody(m, "m1");
    ASSERT_NE(body->getModel(), nullptr);
    m.applyRootMotion(true);
    frame();
    const glm::vec3 start = pos(m);
    body->setModelPos({0.4f, 0, 0.3f});
    frame();
    EXPECT_NEAR(pos(m).x, start.x + 0.4f, 1e-3f);
    EXPECT_NEAR(pos(m).z, start.z + 0.3f, 1e-3f);
    EXPECT_EQ(body->getModel()->transform().localPosition(), glm::vec3(0));
}

// A charge shows its effect on the actor for its time and half a second more; a hit plays the
// actor's hit sound on the effect channel at the actor.
TEST_F(ActorPresentation, TheChargeEffectAndTheHitSound) {
    auto sound = std::make_shared<RecordingSound>();
    fx::SoundFxManager::Implement(sound);
    auto res = std::make_shared<data::TplChaRes>();
    res->id = 77;
    res->hit_sound = "ogre_hit";
    actor::Actor& m = monster({5, 0, 5});
    m.actorVo->tplRes = res;
    ActorCtrl& c = ctrl(m);
    c.skillDrift(glm::vec3(5, 0, 9), 0.3f, 1);
    const std::vector<fx::Effect*> effects = m.getMagicFX();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->effectID, 10000112);
    EXPECT_NEAR(effects[0]->life(), 0.8f, 1e-5f);
    c.hitResponse(false, 0, {1, 0, 0});
    EXPECT_EQ(sound->played, (std::vector<std::string>{"NPC_sound/ogre_hit channel=1 at source"}));
}

}  // namespace
