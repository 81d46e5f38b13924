#pragma once

// What the movement tests share: a runtime on a stepped clock with the actor and control
// subsystems set up, a small level (flat ground, a slope, wall boxes and the navigation mesh
// built from them), real actors with their real controllers and character bodies, and
// recorders behind the camera and the skills.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorModule.h"
#include "actor/ActorVo.h"
#include "actor/ModelObject.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/ISkillManager.h"
#include "control/ActorCtrl.h"
#include "control/ControlModule.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Asset.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "fx/ICameraCtrl.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "peer/GameServer.h"
#include "scene/AbstractScene.h"
#include "scene/LevelManager.h"
#include "scene/SceneModule.h"
#include "ui/AbstractControlFactory.h"

namespace movementtest {

using Journal = std::vector<std::string>;

inline int layer(const char* name) {
    return engine::Layers::shared().nameToLayer(name);
}

inline std::string fmtVec(glm::vec3 v) {
    char buf[64];
    // Rounded first, so that a value just below 0 reads 0.00.
    const glm::vec3 r = glm::round(v * 100.0f) / 100.0f + glm::vec3(0.0f);
    std::snprintf(buf, sizeof buf, "(%.2f,%.2f,%.2f)", r.x, r.y, r.z);
    return buf;
}

struct RecordingCamera : fx::ICameraCtrl {
    Journal journal;
    void endSmoothLockTo() override { journal.push_back("endSmoothLockTo"); }
    void setSmoothLockTo(glm::vec3 pos) override {
        journal.push_back("setSmoothLockTo" + fmtVec(pos));
    }
    void addFov(float value, float damping) override {
        journal.push_back("addFov(" + std::to_string(static_cast<int>(value)) + "," +
                          std::to_string(static_cast<int>(damping)) + ")");
    }
    void restoreFov() override { journal.push_back("restoreFov"); }
};

struct FakeUi : ui::AbstractControlFactory {
    RecordingCamera camera;
    control::IControlPanel* GetControlPanel() override { return nullptr; }
    fx::ICameraCtrl* GetCameraCtrl() override { return &camera; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
    std::unique_ptr<combat::ICombatUIManager> CreateCombatUIManager() override { return nullptr; }
};

struct RecordingSkills : combat::ISkillManager {
    int interrupts = 0;
    void forceInterrupt() override { ++interrupts; }
};

// A 30 x 30 flat field at height 0, a slope east of it rising 2 over 10 (x 30 to 40), and a
// wall 2 high across the field at x = 15 from z = 0 to z = 20: the way from its west side to
// its east side goes round its north end.
class MovementTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 30.0f;

    MovementTest() {
        actor::ActorModule::install();
        scene::SceneModule::install();
        control::ControlModule::install();
        combat::ISkillManager::Implement([this]() -> std::unique_ptr<combat::ISkillManager> {
            auto skills = std::make_unique<RecordingSkills>();
            skillManagers.push_back(skills.get());
            return skills;
        });
        ui = std::make_shared<FakeUi>();
        ui::AbstractControlFactory::setInstance(ui);
        buildLevel();
    }

    void buildLevel() {
        ground("field", {{0, 0, 0}, {0, 0, 30}, {30, 0, 0}, {30, 0, 30}});
        ground("slope", {{30, 0, 0}, {30, 0, 30}, {40, 2, 0}, {40, 2, 30}});
        box("wall", {15, 1, 10}, {0.4f, 2, 20});
        ASSERT_TRUE(engine::Navigation::rebuild());
    }
    engine::GroundGeometry& ground(const char* name, std::vector<glm::vec3> quad) {
        engine::Object& o = engine::Object::create(name);
        o.setLayer(layer("Scene"));
        auto& g = o.addBehaviour<engine::GroundGeometry>();
        EXPECT_TRUE(g.setTriangles(std::move(quad), {0, 1, 2, 2, 1, 3}));
        return g;
    }
    engine::BoxCollider& box(const char* name, glm::vec3 centre, glm::vec3 size) {
        engine::Object& o = engine::Object::create(name);
        o.setLayer(layer("Wall"));
        o.transform().setPosition(centre);
        auto& b = o.addBehaviour<engine::BoxCollider>();
        b.size = size;
        return b;
    }

    std::shared_ptr<actor::ActorVo> record(int32_t type, int32_t speed, int64_t id) {
        auto vo = std::make_shared<actor::ActorVo>();
        vo->type = type;
        vo->speed = speed;
        vo->long_id = id;
        vo->obj_id = static_cast<int32_t>(id);
        vo->hp = vo->hp_max = 100;
        return vo;
    }
    // The hero at a point of the ground, running 5 units a second.
    actor::Actor& hero(glm::vec3 at, int32_t speed = 5000) {
        actor::Actor* a = actor::QVActorFactory::instPlayer(
            record(actor::ActorVo::TYPE_HERO, speed, 1), true, false, nullptr, 0);
        place(*a, at);
        actor::QVActorManager::Instance().activeHero(a);
        return *a;
    }
    actor::Actor& monster(glm::vec3 at, int32_t speed = 5000, int64_t id = 100) {
        actor::Actor* a = actor::QVActorFactory::instMonster(
            record(actor::ActorVo::TYPE_MONSTER, speed, id), nullptr);
        place(*a, at);
        return *a;
    }
    actor::Actor& remote(glm::vec3 at, int64_t id = 200) {
        actor::Actor* a = actor::QVActorFactory::instRemoteRole(
            record(actor::ActorVo::TYPE_PLAYER, 5000, id), at.x, at.y, at.z, false, nullptr);
        return *a;
    }
    // Gives the actor a body whose model is a bare object of that name, its load answered at
    // once and the model put under the actor.
    static actor::ModelObject& bareBody(actor::Actor& a, const std::string& name) {
        auto row = std::make_shared<data::TplChaRes>();
        row->id = 1;
        row->cha_mod = name;
        auto model = actor::ModelObject::getInstance(name, false);
        actor::ModelObject& body = *model;
        a.Proxy3DComponent()->setModel(actor::Actor::MODEL_BODY, model);
        body.loadResource(
            row, [&a](actor::ModelObject* mo) { mo->attachModel(&a.transform()); }, 0, "", false);
        body.onResourceLoaded(
            {std::make_shared<engine::ObjectTemplate>(name, engine::TemplateNode(name))}, {-1});
        return body;
    }
    static void place(actor::Actor& a, glm::vec3 at) {
        a.transform().setPosition(at);
        if (auto* body = a.object().getBehaviour<engine::CharacterController>()) body->teleport(at);
    }
    // Gives the actor's presentation an animator, as a loaded body would: it stands in
    // "Base Layer.stand" and goes to "attack0" on trigger 10, with the "speed" blend.
    static engine::Animator& animated(actor::Actor& a) {
        engine::Object& o = engine::Object::create("animated");
        o.setParent(&a.object(), false);
        auto& animator = o.addBehaviour<engine::Animator>();
        engine::AnimatorLayer layer;
        engine::AnimatorState stand, attack;
        stand.name = "stand";
        attack.name = "attack0";
        layer.states = {stand, attack};
        engine::AnimatorTransition toAttack;
        toAttack.to = "attack0";
        toAttack.conditions = {{engine::AnimatorConditionMode::Equals, "trigger", 10}};
        toAttack.duration = 0;
        layer.transitions = {toAttack};
        animator.setController(std::make_shared<engine::AnimatorController>(
            "moves",
            std::vector<engine::AnimatorParameter>{{"trigger", engine::AnimatorParameterType::Int},
                                                   {"speed", engine::AnimatorParameterType::Float}},
            std::vector<engine::AnimatorLayer>{layer}));
        a.Proxy3DComponent()->addAnimator(&o, &a);
        return animator;
    }
    static control::ActorCtrl& ctrl(actor::Actor& a) {
        auto* c = dynamic_cast<control::ActorCtrl*>(a.ActCtrl);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static glm::vec3 pos(actor::Actor& a) { return a.transform().position(); }
    static float flatDistance(glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    void frame(float dt = kDt) { runtime.step(dt); }
    // Steps frames until the condition holds (true) or the time is up (false).
    template <class F>
    bool framesUntil(F&& done, float seconds, float dt = kDt) {
        for (float t = 0; t < seconds; t += dt) {
            if (done()) return true;
            frame(dt);
        }
        return done();
    }
    // Connects the client to the local game server, frames going on, until both sides see
    // the connection (a failed test when they do not within 5 s).
    void connectTo(peer::GameServer& server) {
        net::startNetwork();
        net::GameServerNetController::connectToGameServer(
            {std::string("127.0.0.1"), uint32_t{server.port()}});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!net::Client::Instance().isConnected() &&
               std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(net::Client::Instance().isConnected());
        ASSERT_TRUE(server.waitConnected());
    }
    void online() {
        actor::ActorInterpreter::setMode(1);
        scene::LevelManager::Instance().curScene().isLoaded = true;
    }
    RecordingCamera& camera() { return ui->camera; }

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<FakeUi> ui;
    std::vector<RecordingSkills*> skillManagers;
    engine::LogCapture log;
};

}  // namespace movementtest
