/*
 * Sets up a test base where a hero can play four known skills and the events they fire are logged.
 * The constructor installs the manager factory, one recorder per event type, a skill file and
 * matching template rows; armedHero then gives the skills to an actor. The id ties these together:
 * file entry, row and skill share it, and the entry's one event is named after it. The destructor
 * takes the rows out again.
 */
#pragma once

// The movement tests' level with the real skill set behind every actor: skill rows, a skill
// file whose every event type fires a recorder, and a recorder of the scripts' notices.

#include <memory>
#include <string>
#include <vector>

#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "control/MovementFixture.h"
#include "data/tpl/CTplSkill.h"
#include "script/CSHelper.h"
#include "skill_builder/SkillFileWriter.h"

namespace skillroad {

using json = skillfile::SkillFileWriter::json;

struct Notices : script::CSHelperImplement {
    std::vector<std::string> notices;
    void NoticeMsg(const std::string& text) override { notices.push_back(text); }
    void BrocastEvent2Lua(const std::string&, const script::ScriptArgs*) override {}
};

// Every fired event: its node name and the actor that played it.
struct Fired {
    std::string name;
    actor::Actor* caster;
};

struct Recorder : combat::SkillExecuteFunc {
    Recorder(int32_t t, std::vector<Fired>& l) : type(t), log(l) {}
    int32_t type;
    // One list shared by the recorders, so entries of different event types keep the order in
    // which they were executed.
    std::vector<Fired>& log;
    int32_t getType() const override { return type; }
    void execute(combat::SkillExecutor& executor, combat::SkillVo&,
                 const combat::BaseSkillEvent& event,
                 const std::vector<combat::SkillInputData>& inputs) override {
        log.push_back({event.name, executor.actor});
        lastInputs = inputs;
    }
    // The inputs of this type's latest event; each execution overwrites them, unlike the log.
    std::vector<combat::SkillInputData> lastInputs;
};

class SkillRoad : public movementtest::MovementTest {
protected:
    // Skill ids: 501 needs a target (reach 2), 502 needs none, 503 charges (a warrior's
    // attack, reach 1.5), 504 costs mana.
    SkillRoad() {
        combat::ISkillManager::Implement([] { return std::make_unique<combat::SkillManager>(); });
        auto& resources = combat::SkillResourcesManager::getInstance();
        for (int32_t type = 0; type < combat::SkillEventType::COUNT; ++type) {
            auto recorder = std::make_unique<Recorder>(type, fired);
            // Noted before the move empties the pointer. The loop pushes from type 0 upwards, so
            // recorders[t] is the one for type t.
            recorders.push_back(recorder.get());
            resources.addExecuteFunc(std::move(recorder));
        }
        json skills = json::array();
        for (int id : {501, 502, 503, 504})
            skills.push_back(json{
                {"id", id},
                {"events",
                 json::array({json{{"type", "Action"}, {"name", "act" + std::to_string(id)}}})}});
        // A failed load is reported but the setup goes on, as the fatal ASSERT macros cannot be
        // used in a constructor.
        EXPECT_TRUE(resources.loadBytes(skillfile::SkillFileWriter::build({{"skills", skills}})));
        // Ranges are in thousandths: 2000 is the reach of 2 listed above, 1500 the 1.5.
        row(501, 1, 1, 2000);
        row(502, 2, 0, 0);
        row(503, 3, 1, 1500).attackinfo = 1;
        row(504, 4, 0, 0).mp = 30;
        notices = std::make_shared<Notices>();
        script::CSHelper::Implement(notices);
    }
    ~SkillRoad() override {
        // The dictionary is static, so rows left in it would still be there for the next test.
        for (int id : rows) data::CTplSkill::mDictData.erase(id);
    }
    // Adds a template or replaces the one with the same id. The dictionary shares ownership, so
    // further fields can be set through the returned reference.
    data::TplSkill& row(int32_t id, int32_t slot, int32_t targetNeed, int32_t range) {
        auto r = std::make_shared<data::TplSkill>();
        r->id = id;
        r->config_id = id;
        r->slot_num = slot;
        r->target_need = targetNeed;
        r->attack_range = range;
        data::CTplSkill::mDictData[id] = r;
        rows.push_back(id);
        return *r;
    }
    // The hero with the four skills.
    actor::Actor& armedHero(glm::vec3 at, int32_t profession = 2) {
        actor::Actor& h = hero(at);
        h.actorVo->prof = profession;
        for (int id : {501, 502, 503, 504}) skills(h).addSkill(data::CTplSkill::GetTpl(id), true);
        return h;
    }
    static combat::SkillManager& skills(actor::Actor& a) {
        return *dynamic_cast<combat::SkillManager*>(a.skillMgr);
    }
    static combat::SkillVo* skill(actor::Actor& a, int32_t id) {
        return skills(a).getSkillBySkillId(id);
    }
    // Names in firing order, whoever the caster: an event of 502 followed by one of 504 gives
    // act502, act504.
    std::vector<std::string> firedNames() const {
        std::vector<std::string> out;
        for (const auto& f : fired) out.push_back(f.name);
        return out;
    }

    std::vector<Fired> fired;
    std::vector<Recorder*> recorders;
    std::shared_ptr<Notices> notices;
    std::vector<int> rows;
};

}  // namespace skillroad
