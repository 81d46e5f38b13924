#pragma once

// What the area-of-interest and interpreter tests share: the actor test runtime with the real
// interpreter and the real area-of-interest component on a current game scene (type 4, scene
// 1001, loaded), the clock that steps the interpreter, every property symbol of the catalogue,
// and recorders behind what the subsystems above the actors do (remote paths and turns of the
// controllers, skill uses, server hits, scene objects, traps).

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/AOIComponent.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorInterpreterCore.h"
#include "combat/SkillDamageManager.h"
#include "combat/TrapMono.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "foundation/PropertyCatalogue.h"
#include "foundation/QVPropertySymbol.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TimeManager.h"
#include "net/AoiWire.h"
#include "net/G2C_Scene_AOI.h"
#include "net/G2C_Scene_Switch.h"
#include "net/QVGameContext.h"
#include "scene/SceneBase.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneObjectManager.h"
#include "scene/Scene_HideAllActor_AE.h"

namespace aoitest {

using actortest::Journal;

inline std::string v3(glm::vec3 v) {
    return fmt::format("({:g},{:g},{:g})", v.x, v.y, v.z);
}

// Called after a remote path is recorded, when set (tests reset it).
inline std::function<void(const std::vector<glm::vec3>&)> onRemotePath;

// A remote controller that also records what the server's reports make it do.
struct RemoteCtrl : actortest::RecordingCtrl {
    using RecordingCtrl::RecordingCtrl;
    void setRemotePath(const std::vector<glm::vec3>& path, bool seekPath) override {
        std::string points;
        for (const glm::vec3& p : path) points += v3(p);
        journal.push_back("ctrl.setRemotePath(" + points + ")");
        if (onRemotePath) onRemotePath(path);
    }
    void setRemoteMoveVector(const std::vector<glm::vec3>& path, glm::vec3 dir,
                             float code) override {
        journal.push_back(fmt::format("ctrl.setRemoteMoveVector({},{:g})", v3(dir), code));
    }
    void setDesRotationHAngle(float angle, float, float) override {
        journal.push_back(fmt::format("ctrl.setDesRotationHAngle({:g})", angle));
    }
    void setDesRotationTarget(glm::vec3 target, float, float) override {
        journal.push_back("ctrl.setDesRotationTarget" + v3(target));
    }
    bool smoothMove(glm::vec3 pos, int type) override {
        journal.push_back("ctrl.smoothMove" + v3(pos));
        return true;
    }
    void updateMoveSpeed(float value, bool) override {
        journal.push_back(fmt::format("ctrl.updateMoveSpeed({:g})", value));
    }
    bool CheckSetSerPosition(float, float) override { return true; }
    void setSerPosition(float x, float y) override {
        journal.push_back(fmt::format("ctrl.setSerPosition({:g},{:g})", x, y));
    }
};

struct UsingSkills : actortest::FakeSkills {
    Journal* journal = nullptr;
    void useSkill(combat::ISkillVo* skill, const std::vector<combat::SkillInputData>& inputs,
                  bool) override {
        std::string line = "skills.useSkill(" + std::to_string(skill->skillId());
        for (const auto& input : inputs)
            line += "," + input.targetId + (input.target ? "+" : "-") + v3(input.skillPos);
        journal->push_back(line + ")");
    }
};

struct RecordingHits : combat::SkillDamageManagerImplement {
    Journal hits;
    std::optional<combat::SkillHitReaction> reaction;
    void interactScene(glm::vec3, int, float) override {}
    void applySkillDamageRemote(const combat::DamageData& dd, int64_t syncHp,
                                actor::AbstractActor* caster, actor::AbstractActor* target,
                                const combat::SkillActionData& act) override {
        auto key = [](actor::AbstractActor* a) {
            return a && a->actorVo ? a->actorVo->instId : std::string("none");
        };
        hits.push_back(
            fmt::format("{}>{} dmg={} sync={} miss={} crit={} type={} noAct={} "
                        "back={} fx={}",
                        key(caster), key(target), dd.damage, syncHp, dd.isMiss, dd.isCrit,
                        dd.attackType, dd.notAction, act.hitBackDirType, act.hitEffectId));
    }
    std::optional<combat::SkillHitReaction> hitReaction(int32_t, int32_t) override {
        return reaction;
    }
};

struct RecordingSceneObjects : scene::SceneObjectManagerImplement {
    Journal calls;
    std::vector<scene::SceneObjectData> added;
    std::vector<int64_t> live;
    void ClearPool() override {}
    scene::SceneObject* GetObject(int32_t, int64_t) override { return nullptr; }
    scene::SceneObject* AddObject(std::shared_ptr<scene::SceneObjectData> record) override {
        const scene::SceneObjectData& data = *record;
        calls.push_back("add " + std::to_string(data.longId));
        added.push_back(data);
        live.push_back(data.longId);
        return nullptr;
    }
    bool RemoveObject(int64_t id) override {
        calls.push_back("remove " + std::to_string(id));
        auto it = std::find(live.begin(), live.end(), id);
        if (it == live.end()) return false;
        live.erase(it);
        return true;
    }
};

struct RecordingTraps : combat::TrapMonoImplement {
    Journal calls;
    void clearAllTraps() override {}
    void addServerTrap(int32_t objId, int32_t buffId, const std::vector<glm::vec3>& c) override {
        calls.push_back(fmt::format("trap {} {} {}", objId, buffId, c.size()));
    }
};

// A player entry of profession 3, sex 1 (body 301) at (x, y).
inline aoiwire::Player player(int64_t id, float x, float y, const std::string& name = "p") {
    aoiwire::Player p;
    p.id = id;
    p.name = name;
    p.profession = 3;
    p.gender = 1;
    p.level = 20;
    p.hpCrt = 500;
    p.hp = 800;
    p.fx = x;
    p.fy = y;
    p.dir = 90;
    p.moveSpeed = 5000;
    return p;
}
inline aoiwire::Monster monster(int64_t id, int32_t refId, float x, float y) {
    aoiwire::Monster m;
    m.id = id;
    m.refId = std::to_string(refId);
    m.name = "wolf";
    m.fx = x;
    m.fy = y;
    m.dirX = 1;
    m.hpCrt = 100;
    m.hp = 100;
    m.level = 3;
    return m;
}
// A property list of the entries, as the server writes it.
inline aoiwire::PropList props(std::vector<aoiwire::Prop> entries) {
    aoiwire::PropList list;
    list.entries = std::move(entries);
    return list;
}

class AoiTest : public actortest::ActorTest {
protected:
    AoiTest() {
        foundation::QVPropertySymbolContext::Reset();
        for (const auto& entry : foundation::PropertyCatalogue::entries())
            foundation::QVPropertySymbolContext::AddPropertySymbol(
                entry.id, std::string(entry.name),
                std::string(foundation::QVPropertySymbol::typeName(entry.type)), "", "");
        interpreter_ = std::make_shared<actor::ActorInterpreterCore>();
        actor::ActorInterpreter::Implement(interpreter_);
        actor::QVAOIComponent::Implement([] { return std::make_shared<actor::AOIComponent>(); });
        control::IActorCtrl::Implement([this](int kind) -> std::unique_ptr<control::IActorCtrl> {
            ctrlKinds.push_back(kind);
            return std::make_unique<RemoteCtrl>(kind, journal);
        });
        combat::ISkillManager::Implement([this]() -> std::unique_ptr<combat::ISkillManager> {
            auto skills = std::make_unique<UsingSkills>();
            skills->journal = &journal;
            skillManagers.push_back(skills.get());
            return skills;
        });
        hits = std::make_shared<RecordingHits>();
        combat::SkillDamageManager::Implement(hits);
        sceneObjects = std::make_shared<RecordingSceneObjects>();
        scene::SceneObjectManager::Implement(sceneObjects);
        traps = std::make_shared<RecordingTraps>();
        combat::TrapMono::Implement(traps);
        auto row = std::make_shared<data::TplSceneData>();
        row->id = 1001;
        row->scene_type = 1;
        data::CTplSceneData::mDictData[1001] = row;
        // A game scene of its own, current, with the real component.
        engine::Object& host = runtime.world().createObject("GameScene");
        gameScene = &host.addBehaviour<scene::SceneBase>();
        gameScene->setSceneData(scene::SceneBase::SCENE_TYPE_TEST, 1001);
        gameScene->isLoaded = true;
        scene::LevelManager::Instance().curScene(*gameScene);
        scene::SceneDataManager::statics().sceneLoaded = true;
        foundation::TimeManager::initMgr();
        addMonsterRows();
    }
    ~AoiTest() override {
        onRemotePath = nullptr;
        data::CTplSceneData::mDictData.erase(1001);
        foundation::QVPropertySymbolContext::Reset();
    }

    actor::AOIComponent& aoi() { return *actor::AOIComponent::current(); }
    actor::ActorInterpreterCore& core() { return *interpreter_; }

    // The message as the network hands it over: decoded from its bytes and offered to the
    // hero, the scene and the context.
    void deliver(const aoiwire::Body& body) {
        net::G2C_Scene_AOI message;
        message.unpackFormBuffer(aoiwire::encode(body));
        net::QVGameContext::Instance()->lookupActionEvent(message);
    }
    void deliver(foundation::QVActionEvent& message) {
        net::QVGameContext::Instance()->lookupActionEvent(message);
    }
    // Real time passes (the clock's frames do not move it).
    void elapse(double seconds) {
        static_cast<engine::ManualClock&>(runtime.clock()).advance(seconds);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(1.0 / 30);
    }
    actor::Actor* live(int64_t id) { return actor::AOIComponent::getActor(std::to_string(id)); }

    Journal scriptCalls(const std::string& name) { return actortest::only(scripts->calls, name); }

    std::shared_ptr<RecordingHits> hits;
    std::shared_ptr<RecordingSceneObjects> sceneObjects;
    std::shared_ptr<RecordingTraps> traps;
    scene::SceneBase* gameScene = nullptr;

private:
    void addMonsterRows() {
        auto& wolf = monsterRows.add(20001);
        wolf.res = 301;
        wolf.level = 5;
        wolf.name = "wolf";
        wolf.move_speed = 3;
        auto& npc = monsterRows.add(900001);
        npc.res = 301;
        npc.name = "elder";
        npc.ai_type = -1;
        auto& pet = monsterRows.add(704001);
        pet.res = 301;
        pet.name = "cat";
        auto& pluck = monsterRows.add(30001);
        pluck.res = 301;
        pluck.name = "herb";
    }

    std::shared_ptr<actor::ActorInterpreterCore> interpreter_;
};

}  // namespace aoitest
