#pragma once

// What the hit and damage tests share: a game scene with the real area of interest, a hero
// that fights anyone, monsters placed with small ground rectangles, and recorders behind the
// movement controller, the sound service and the camera that note the hit steps in the one
// journal with the frame time at which each came.

#include <fmt/format.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "actor/AOIComponent.h"
#include "combat/CombatTestSupport.h"
#include "combat/SkillDamageManager.h"
#include "data/tpl/CTplSceneData.h"
#include "foundation/Define.h"
#include "foundation/TimeManager.h"
#include "fx/SoundFxManager.h"
#include "scene/SceneBase.h"

namespace hittest {

using actortest::Journal;

inline std::string v3(glm::vec3 v) {
    return fmt::format("({:g},{:g},{:g})", v.x, v.y, v.z);
}

// The clock the recorders stamp their lines with.
struct Clock {
    double now = 0;
};

struct HitCtrl : combattest::FightCtrl {
    HitCtrl(int ctrlKind, Journal& j, const Clock& c) : FightCtrl(ctrlKind, j), clock(c) {}
    const Clock& clock;
    actor::Actor* lockTarget = nullptr;
    glm::vec3 heading{0, 0, 1};
    std::string at() const { return fmt::format("@{:.2f} ", clock.now); }
    void hitResponse(bool inter, int type, glm::vec3 dir, float) override {
        journal.push_back(at() + "ctrl.hitResponse(" + actortest::b(inter) + "," +
                          std::to_string(type) + "," + v3(dir) + ")");
    }
    void hitBack(glm::vec3 dir, float distance, float time, float pow) override {
        journal.push_back(
            at() + fmt::format("ctrl.hitBack({},{:g},{:g},{:g})", v3(dir), distance, time, pow));
    }
    void hitBackTo(glm::vec3 pos, float time, float pow) override {
        journal.push_back(at() + fmt::format("ctrl.hitBackTo({},{:g},{:g})", v3(pos), time, pow));
    }
    void skillDrift(glm::vec3 dir, float distance, float time, float pow, bool imm) override {
        journal.push_back(fmt::format("ctrl.skillDrift({},{:g},{:g},{:g},{})", v3(dir), distance,
                                      time, pow, actortest::b(imm)));
    }
    void setDesRotationTarget(glm::vec3 target, float lockSec, float turnSpeed) override {
        journal.push_back(
            fmt::format("ctrl.setDesRotationTarget({},{:g},{:g})", v3(target), lockSec, turnSpeed));
    }
    void setLockTarget(actor::Actor* target) override {
        lockTarget = target;
        journal.push_back(std::string("ctrl.setLockTarget(") +
                          (target && target->actorVo ? target->actorVo->instId : "none") + ")");
    }
    actor::Actor* getLockTarget() const override { return lockTarget; }
    glm::vec3 getTargetHRotateDir() const override { return heading; }
};

struct SoundRecorder : fx::SoundFxImplement {
    Journal& journal;
    const Clock& clock;
    SoundRecorder(Journal& j, const Clock& c) : journal(j), clock(c) {}
    fx::AudioChannel* doPlaySound(const std::string& clip, bool, int, engine::Object* node,
                                  const std::string&) override {
        journal.push_back(fmt::format("@{:.2f} sound({},{})", clock.now, clip,
                                      node ? node->name() : std::string("none")));
        return nullptr;
    }
};

class HitTest : public combattest::CombatTest {
protected:
    static constexpr int kSceneId = 3201;

    HitTest() {
        control::IActorCtrl::Implement([this](int kind) {
            auto ctrl = std::make_unique<HitCtrl>(kind, journal, clock);
            hitCtrls.push_back(ctrl.get());
            return ctrl;
        });
        actor::QVAOIComponent::Implement([] { return std::make_shared<actor::AOIComponent>(); });
        auto row = std::make_shared<data::TplSceneData>();
        row->id = kSceneId;
        row->scene_type = 1;
        data::CTplSceneData::mDictData[kSceneId] = row;
        engine::Object& host = runtime.world().createObject("GameScene");
        gameScene = &host.addBehaviour<scene::SceneBase>();
        gameScene->setSceneData(scene::SceneBase::SCENE_TYPE_TEST, kSceneId);
        gameScene->isLoaded = true;
        scene::LevelManager::Instance().curScene(*gameScene);
        sounds = std::make_shared<SoundRecorder>(journal, clock);
        fx::SoundFxManager::Implement(sounds);
        interpreter->mode = 0;
    }
    ~HitTest() override { data::CTplSceneData::mDictData.erase(kSceneId); }

    actor::AOIComponent& aoi() { return *actor::AOIComponent::current(); }

    // The hero at the origin facing +z, fighting anyone.
    actor::Actor& hero() {
        if (hero_ != nullptr) return *hero_;
        hero_ = makeHero(1);
        hero_->actorVo->instId = "1";
        hero_->actorVo->obj_id = 1;
        hero_->actorVo->pvpMode = foundation::Define::PVP_MODE_ALL;
        hero_->actorVo->targetType = -1;
        hero_->attCenter = glm::vec3(0.0f);
        hero_->attRect = {0, 0, 0.02f, 0.02f};
        aoi().enterScene(hero_);
        return *hero_;
    }
    // A monster at the point with a ground rectangle of that size around it.
    actor::Actor& monster(int32_t id, glm::vec3 at, float size = 0.02f) {
        actor::Actor* a = remote(actor::ActorVo::TYPE_MONSTER, id);
        a->actorVo->instId = std::to_string(id);
        a->actorVo->obj_id = id;
        a->gameObject()->setName("m" + std::to_string(id));
        a->transform().setPosition(at);
        a->attCenter = glm::vec3(0.0f);
        a->attRect = {0, 0, size, size};
        aoi().enterScene(a);
        return *a;
    }
    HitCtrl& ctrlOf(actor::Actor& a) { return static_cast<HitCtrl&>(*a.ActCtrl); }
    // Steps frames of dt for that long, the recorders' clock following.
    void runFor(double seconds, double dt = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            clock.now += dt;
            step(dt);
        }
    }
    // The journal lines that contain the text.
    Journal lines(const std::string& text) const {
        Journal out;
        for (const auto& l : journal)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

    Clock clock;
    scene::SceneBase* gameScene = nullptr;
    std::shared_ptr<SoundRecorder> sounds;
    std::vector<HitCtrl*> hitCtrls;
    actor::Actor* hero_ = nullptr;
};

}  // namespace hittest
