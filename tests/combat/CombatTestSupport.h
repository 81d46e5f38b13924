#pragma once

// What the combat tests share: the actor tests' runtime and recording neighbours, with the
// skills subsystem's own pieces installed (the real fight state machine, the scenes' buff
// component, the message registration) and a controller, a manual control and a skill set
// that also record what the fight states and the buffs ask of them.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "actor/ActorTestSupport.h"
#include "combat/CombatModule.h"
#include "combat/FightStateMachineComponent.h"
#include "fmt/format.h"

namespace combattest {

using actortest::b;
using actortest::Journal;
using actortest::only;

inline std::string num(float v) {
    return fmt::format("{:g}", v);
}

struct FightManual : actortest::RecordingManual {
    void setCollect(bool value, int actionId) override {
        journal->push_back("manual.setCollect(" + b(value) + "," + std::to_string(actionId) + ")");
    }
    void resetManual(bool resetHang) override {
        journal->push_back("manual.resetManual(" + b(resetHang) + ")");
    }
};

// A controller that records, and raises its move events when told.
struct FightCtrl : actortest::RecordingCtrl {
    using RecordingCtrl::RecordingCtrl;
    std::unique_ptr<FightManual> fightManual;
    glm::vec3 randomPoint{7, 0, 7};
    void initManual() override {
        fightManual = std::make_unique<FightManual>();
        fightManual->journal = &journal;
        manual = fightManual.get();
    }
    void setHitRecover(float time, const Locker& locker, bool force, bool resetWalk) override {
        journal.push_back("ctrl.setHitRecover(" + num(time) + "," + locker.reason() + "," +
                          b(force) + "," + b(resetWalk) + ")");
    }
    void stopMove(int type, bool imm, bool send) override {
        journal.push_back("ctrl.stopMove(" + std::to_string(type) + "," + b(imm) + "," + b(send) +
                          ")");
    }
    void clearAllAction(int priority, bool over, const std::string& type) override {
        journal.push_back("ctrl.clearAllAction(" + std::to_string(priority) + "," + b(over) + "," +
                          type + ")");
    }
    void lockMoveActionImm() override { journal.push_back("ctrl.lockMoveActionImm"); }
    void unlockMoveAction() override { journal.push_back("ctrl.unlockMoveAction"); }
    void updateMoveSpeed(float s, bool anim) override {
        journal.push_back("ctrl.updateMoveSpeed(" + num(s) + "," + b(anim) + ")");
    }
    void addWalkAction(glm::vec3 dest, float expire, float block) override {
        journal.push_back("ctrl.addWalkAction(" + num(dest.x) + "," + num(dest.z) + "," +
                          num(expire) + "," + num(block) + ")");
    }
    glm::vec3 randAround(glm::vec3, float) const override { return randomPoint; }
    void move() { MOVE.fire(this); }
    void stop() { STOP_MOVE.fire(this); }
};

struct FightSkills : actortest::FakeSkills {
    Journal* journal = nullptr;
    void forceInterrupt() override { journal->push_back("skills.forceInterrupt"); }
};

class CombatTest : public actortest::ActorTest {
protected:
    CombatTest() {
        combat::CombatModule::install();
        control::IActorCtrl::Implement([this](int kind) {
            auto ctrl = std::make_unique<FightCtrl>(kind, journal);
            ctrls.push_back(ctrl.get());
            return ctrl;
        });
        combat::ISkillManager::Implement([this]() -> std::unique_ptr<combat::ISkillManager> {
            auto skills = std::make_unique<FightSkills>();
            skills->journal = &journal;
            skillManagers.push_back(skills.get());
            return skills;
        });
        interpreter->mode = 1;
    }

    static combat::FightStateMachineComponent& fsm(actor::Actor* a) {
        return *a->getComponentT<combat::FightStateMachineComponent>(actor::Actor::TAG_FIGHT_STATE);
    }
    static FightCtrl& ctrl(actor::Actor* a) { return static_cast<FightCtrl&>(*a->ActCtrl); }

    // The current key of each layer, in layer order.
    static std::vector<int> layers(actor::Actor* a) {
        std::vector<int> keys;
        for (const char* id : {"posture", "movment", "mount", "action", "control"}) {
            auto* state = fsm(a).getCurrentState(id);
            keys.push_back(state ? state->StateKey() : 0);
        }
        return keys;
    }

    // The scripts' notices of that name, as "name:arg:arg".
    Journal notices(const std::string& name) const { return only(scripts->calls, name); }

    std::vector<FightCtrl*> ctrls;
};

}  // namespace combattest
