#pragma once

// What the skill tests share: the actors' test run with the real skill manager behind every
// actor, a movement controller that records what the skills ask of it, and a recording
// executor registered for every event type, so that a timeline's firings can be read back
// with the skill time at which each came.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ActorTestSupport.h"
#include "combat/SkillFileFixtures.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"

namespace skilltest {

// Records the hit recovery with the controller's locker rule, drifts cut short and the
// movement animation the skills set.
struct SkillCtrl : control::IActorCtrl {
    explicit SkillCtrl(actortest::Journal& j) : journal(j) {}
    actortest::Journal& journal;
    float recovery = 0;
    Locker locker;
    static std::string name(const Locker& l) {
        return l.isSkill() ? "skill" : l.empty() ? "none" : l.reason();
    }
    void setHitRecover(float time, const Locker& l, bool force, bool) override {
        journal.push_back(
            fmt::format("ctrl.setHitRecover({}, {}{})", time, name(l), force ? ", force" : ""));
        if (time >= recovery || force) {
            recovery = time;
            if (!l.empty()) locker = l;
        } else if (l == locker) {
            recovery = time;
        }
        if (recovery <= 0) locker = Locker();
    }
    const Locker& getHitRecoverLocker() const override { return locker; }
    void cancelDrift() override { journal.push_back("ctrl.cancelDrift"); }
    void setMoveAnimIndex(int index) override {
        journal.push_back(fmt::format("ctrl.setMoveAnimIndex({})", index));
    }
    void setMoveAnimation(int state, float time) override {
        journal.push_back(fmt::format("ctrl.setMoveAnimation({}, {})", state, time));
    }
    void stopMove(int type, bool, bool) override {
        journal.push_back(fmt::format("ctrl.stopMove({})", type));
    }
};

// One firing: the event's type and node name, and the skill time it came at.
struct Fired {
    int32_t type;
    std::string name;
    double at;
};

struct Recorder : combat::SkillExecuteFunc {
    Recorder(int32_t t, std::vector<Fired>& l, const double& c) : type(t), log(l), clock(c) {}
    int32_t type;
    std::vector<Fired>& log;
    const double& clock;
    int32_t getType() const override { return type; }
    void execute(combat::SkillExecutor&, combat::SkillVo&, const combat::BaseSkillEvent& event,
                 const std::vector<combat::SkillInputData>& inputs) override {
        log.push_back({event.type, event.name, clock});
        lastInputs = inputs;
    }
    std::vector<combat::SkillInputData> lastInputs;
};

// The interpreter as the skills reach it: a lag measure the test sets, and the uses sent.
struct LagInterpreter : actortest::RecordingInterpreter {
    float lagFix = 0;
    float serverLagFix() const override { return lagFix; }
    void sendSkillBhv2(const combat::ISkillVo& vo, actor::Actor*,
                       const combat::SkillInputData& input) override {
        calls.push_back("send " + std::to_string(vo.skillId()) + " use " +
                        std::to_string(input.skillObjId));
    }
};

class SkillTest : public actortest::ActorTest {
protected:
    SkillTest() {
        control::IActorCtrl::Implement([this](int kind) -> std::unique_ptr<control::IActorCtrl> {
            auto ctrl = std::make_unique<SkillCtrl>(journal);
            ctrls.push_back(ctrl.get());
            return ctrl;
        });
        combat::ISkillManager::Implement([] { return std::make_unique<combat::SkillManager>(); });
        auto& resources = combat::SkillResourcesManager::getInstance();
        for (int32_t type = 0; type < combat::SkillEventType::COUNT; ++type) {
            auto recorder = std::make_unique<Recorder>(type, fired, clock);
            recorders.push_back(recorder.get());
            resources.addExecuteFunc(std::move(recorder));
        }
        lag = std::make_shared<LagInterpreter>();
        interpreter = lag;
        actor::ActorInterpreter::Implement(lag);
        interpreter->mode = 0;
    }

    // The skill file of these skills becomes the skill table.
    void load(std::vector<json> skills) {
        ASSERT_TRUE(
            combat::SkillResourcesManager::getInstance().loadBytes(file(std::move(skills))));
    }
    combat::SkillManager& skillsOf(actor::Actor* a) {
        return *dynamic_cast<combat::SkillManager*>(a->skillMgr);
    }
    SkillCtrl& ctrlOf(actor::Actor* a) { return *dynamic_cast<SkillCtrl*>(a->ActCtrl); }
    // Steps the manager `seconds` long in frames of dt, the clock counting skill time.
    void run(combat::SkillManager& m, double seconds, double dt = 0.01) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            clock += dt;
            m.update(static_cast<float>(dt));
        }
    }
    std::vector<double> firedAt(const std::string& name) const {
        std::vector<double> at;
        for (const auto& f : fired)
            if (f.name == name) at.push_back(f.at);
        return at;
    }
    std::vector<std::string> firedNames() const {
        std::vector<std::string> names;
        for (const auto& f : fired) names.push_back(f.name);
        return names;
    }

    std::shared_ptr<LagInterpreter> lag;
    double clock = 0;
    std::vector<Fired> fired;
    std::vector<Recorder*> recorders;
    std::vector<SkillCtrl*> ctrls;
};

}  // namespace skilltest
