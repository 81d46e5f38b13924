#pragma once

// What the hero-control tests share: the movement tests' level with a current game scene
// and its area-of-interest component, the real skill set, the hero's real manual control and
// automatic play, and a recorder of the events the scripts hear.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "MovementFixture.h"
#include "actor/AOIComponent.h"
#include "actor/QVActorFactory.h"
#include "combat/SkillManager.h"
#include "control/AiHero.h"
#include "control/AiManager.h"
#include "control/ManualCtrl.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSceneData.h"
#include "foundation/Define.h"
#include "foundation/TimeManager.h"
#include "scene/SceneBase.h"
#include "script/CSHelper.h"

namespace herotest {

inline std::string shortForm(const script::ScriptValue& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    if (const auto* t = std::get_if<std::string>(&v)) return "'" + *t + "'";
    return "?";
}

// Every event sent to the scripts, with its arguments in a short form.
struct ScriptEvents : script::CSHelperImplement {
    std::vector<std::string> events;
    std::vector<std::string> calls;
    void BrocastEvent2Lua(const std::string& type, const script::ScriptArgs* args) override {
        std::string line = type;
        if (args)
            for (const auto& a : *args) line += " " + shortForm(a);
        events.push_back(line);
    }
    void NoticeMsg(const std::string& text) override { events.push_back("notice " + text); }
    std::optional<script::ScriptArgs> CallMethod(const std::string& module, const std::string& fn,
                                                 const script::ScriptArgs& args) override {
        std::string line = module + "." + fn;
        for (const auto& a : args) line += " " + shortForm(a);
        calls.push_back(line);
        return std::nullopt;
    }
};

class HeroControlTest : public movementtest::MovementTest {
protected:
    static constexpr int kSceneId = 3101;

    HeroControlTest() {
        combat::ISkillManager::Implement([] { return std::make_unique<combat::SkillManager>(); });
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
        foundation::TimeManager::initMgr();
        scripts = std::make_shared<ScriptEvents>();
        script::CSHelper::Implement(scripts);
    }
    ~HeroControlTest() override {
        data::CTplSceneData::mDictData.erase(kSceneId);
        for (int id : monsterRows) data::CTplMonster::mDictData.erase(id);
    }

    actor::AOIComponent& aoi() { return *actor::AOIComponent::current(); }

    // The hero with its automatic play bound, fighting anyone (player-versus-player mode
    // "all"), in the area of interest.
    actor::Actor& mainHero(glm::vec3 at) {
        auto vo = record(actor::ActorVo::TYPE_HERO, 5000, 1);
        vo->aiType = control::AiBase::AI_BHV_HERO;
        vo->pvpMode = foundation::Define::PVP_MODE_ALL;
        actor::Actor* h = actor::QVActorFactory::instPlayer(vo, true, false, nullptr, 0);
        place(*h, at);
        actor::QVActorManager::Instance().activeHero(h);
        return *h;
    }
    // Another actor of the kind in the area of interest; a monster template when refId is set.
    actor::Actor& other(int32_t type, glm::vec3 at, int64_t id, int32_t refId = 0) {
        actor::Actor& a =
            type == actor::ActorVo::TYPE_PLAYER ? remote(at, id) : monster(at, 5000, id);
        a.actorVo->type = type;
        a.actorVo->instId = std::to_string(id);
        if (refId != 0) {
            auto row = std::make_shared<data::TplMonster>();
            row->id = refId;
            data::CTplMonster::mDictData[refId] = row;
            monsterRows.push_back(refId);
            a.actorVo->tplMonster = row;
        }
        place(a, at);
        aoi().enterScene(&a);
        return a;
    }

    control::ManualCtrl& manual(actor::Actor& h) {
        auto* m = dynamic_cast<control::ManualCtrl*>(h.ActCtrl->manual);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    static control::AiManager& aiOf(actor::Actor& a) {
        auto* ai = control::AiManager::of(&a);
        EXPECT_NE(ai, nullptr);
        return *ai;
    }
    static control::AiHero& aiHero(actor::Actor& a) {
        auto* ai = dynamic_cast<control::AiHero*>(aiOf(a).getCurrentAi());
        EXPECT_NE(ai, nullptr);
        return *ai;
    }
    // The script events whose name starts with the prefix.
    std::vector<std::string> eventsLike(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : scripts->events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    scene::SceneBase* gameScene = nullptr;
    std::shared_ptr<ScriptEvents> scripts;
    std::vector<int> monsterRows;
};

}  // namespace herotest
