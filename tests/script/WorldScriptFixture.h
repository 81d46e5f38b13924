#pragma once

// The script host with a small world behind it, for the call suites of the scripts' world
// calls (tests/script/calls, each with a function `setup` run before every case):
// a flat 60 x 60 field 1 high on the scene layer with its navigation mesh, the current game scene
// with its area-of-interest component, the actor, scene and control subsystems, and the
// test-only script class TestWorld through which a suite sets the world up:
//   TestWorld.hero(x, z)                      the main hero there; its instance id
//   TestWorld.npc(id, x, z)                   an NPC of that template id in the scene
//   TestWorld.actor(kind, id, x, z[, refId])  another actor in the area of interest (of a
//                                             monster template when refId is given)
//   TestWorld.removeHero()                    the hero leaves (and is gone)
//   TestWorld.frames(n)                       n frames of 1/30 s
//   TestWorld.clearArea()                     every actor but the hero leaves
//   TestWorld.mountLimited(flag)              the scene bars mounts
//   TestWorld.lastSeek()                      the kind of the remembered seek and its values
//   TestWorld.recall()                        walks the remembered seek again
//   TestWorld.heroPos()                       where the hero stands
//   TestWorld.heroSight(), hangPoints(), heroAiMode(), playerHangState()
//                                             what the hero's automatic play holds
//   TestWorld.setMonsterType(refId, type)     the monster template's kind
//   TestWorld.inArea(instId)                  whether the area of interest holds the actor
//   TestWorld.monsterRes(refId)               the model of the monster template (-1: none)
//   TestWorld.object(name), behaviourObject(name)
//                                             a new engine object (with a script behaviour)
//   TestWorld.click(go), destroy(go)          a click on the object; its destruction
//   TestWorld.ui(instId)                      what the actor's overhead display was asked
//   TestWorld.cacheActor(id), cachedTitles(objId)
//                                             a player announced but not built; the titles
//                                             waiting on its record
//   TestWorld.playerPvpMode(), playerLongId(), heroProperty(id)
//                                             the player record and the hero's dictionary
//   TestWorld.sceneObject(kind, id), touch(kind, id)
//                                             a scene object held; touching it
//   TestWorld.armHero()                       the hero gets the skills 501 to 504 (below)
//   TestWorld.fired()                         the skill events fired since the last call,
//                                             each "name caster>target"
//   TestWorld.panel(), panelLists()           a battle panel; the skill lists it was given
//   TestWorld.handup(), coolDown(id, s)       the hero's automatic-combat skills; a skill's
//                                             cool-down
//   TestWorld.animState(instId), shown(instId), heroLocked()
//                                             what the actor was asked to play; whether it
//                                             is shown; whether the hero's actions are locked
//   TestWorld.partner(instId), pet(petId)     the actor becomes the hero's partner; a pet of
//                                             the hero in the area (its instance id)
//   TestWorld.player(), heroRecord()          the player record (role id, name, profession,
//                                             sex, level, hp, hp max, mp, mp max, team) and
//                                             the hero's (level, hp, hp max, mp, mp max,
//                                             team, target kind, mount resource, mount id)
//   TestWorld.buffs(), buffCache()            the hero's buffs and the buffs waiting for it,
//                                             each "id:seconds"
//   TestWorld.effects(instId), look(instId)   the effects on the actor ("id life detail");
//                                             the material look it was last asked for
//   TestWorld.inUse()                         the hero's button slots in use
//   TestWorld.record(instId)                  the area actor's record: kind, long id (text),
//                                             object id, role id, name, level, hp, hp max,
//                                             boss flag, cloth, weapon, wing, master (text),
//                                             speed, position x and z
//   TestWorld.statue(instId)                  the statue's object name, name, faction, cloth,
//                                             weapon, god cloth, god weapon, look, wing,
//                                             mount, profession, sex, level, titles (","),
//                                             added titles ("index name kind", ",")
//   TestWorld.sounds()                        the NPC voices asked for ("id object-name")
//   TestWorld.objectActive(kind, id)          whether the scene object's node is active (nil:
//                                             no such object)
//   TestWorld.pos(instId), otherEffects(flag) where the actor stands; the setting of other
//                                             actors' effect details
//   Fight states are the real state machine's; buff 7001 has a row, mount 8001 a model, and
//   character resource 9001 (sex 2) is a statue's default model.

#include <memory>
#include <string>
#include <vector>

#include "CallSuite.h"
#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorModule.h"
#include "actor/ActorVo.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/BuffMgr.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/ICombatUIManager.h"
#include "combat/ISkillManager.h"
#include "combat/SkillExecuteFunc.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "combat/TitleInfo.h"
#include "control/AIHangBrain.h"
#include "control/ActorCtrl.h"
#include "control/AiBase.h"
#include "control/AiHero.h"
#include "control/AiManager.h"
#include "control/ControlModule.h"
#include "control/IControlPanel.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplBuff.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSkill.h"
#include "engine/CharacterController.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/NavMesh.h"
#include "foundation/Define.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/TimeManager.h"
#include "fx/Effect.h"
#include "fx/SoundFxManager.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneModule.h"
#include "scene/SceneObject.h"
#include "scene/SceneObjectManager.h"
#include "script/LuaBehaviour.h"
#include "script/lua/LuaBind.h"
#include "skill_builder/SkillFileWriter.h"
#include "toolkit/EventListener.h"
#include "ui/AbstractControlFactory.h"

namespace scripttest {

// An actor's overhead display that notes what it is asked to show.
struct RecordingCombatUI : combat::ICombatUIManager {
    RecordingCombatUI() { all.push_back(this); }
    ~RecordingCombatUI() override { std::erase(all, this); }
    // The displays alive now.
    static inline std::vector<RecordingCombatUI*> all;
    actor::AbstractActor* owner = nullptr;
    std::vector<std::string> journal;
    void note(std::string line) { journal.push_back(std::move(line)); }
    void init(actor::AbstractActor* actor, bool) override { owner = actor; }
    void refreshBloodBar() override {}
    void setUnionName(const std::string&) override {}
    void SetSpouseName(const std::string&) override {}
    void SetServerName(const std::string&) override {}
    void SetBattleTeamName(const std::string&) override {}
    void setName(const std::string& text) override { note("name " + text); }
    void updateNameColor() override {}
    void setTitle(const std::vector<int32_t>&, bool) override {}
    void setTitleLevel(int32_t) override {}
    void setBattleTitleLevel(int32_t level) override {
        note("battleTitleLevel " + std::to_string(level));
    }
    void setFlag(int32_t state) override { note("flag " + std::to_string(state)); }
    void setHpBarSprite(const std::string&) override {}
    void updateHpBarColor() override {}
    void ShowAllUIInfo(bool show) override {
        note(std::string("allInfo ") + (show ? "on" : "off"));
    }
    void addFly(int64_t value, float wait, const std::string& text, int32_t type, int32_t fontSize,
                bool critical, bool miss, bool self, float offsetY) override {
        char line[160];
        std::snprintf(line, sizeof line, "fly %lld %.2f '%s' %d %d %d %d %d %.1f",
                      static_cast<long long>(value), wait, text.c_str(), type, fontSize, critical,
                      miss, self, offsetY);
        note(line);
    }
    void setTitleList(const std::vector<combat::TitleInfo>& titles, bool) override {
        std::string line = "titles";
        for (const auto& t : titles)
            line += " [" + std::to_string(t.index) + " " + t.name + " " + t.picName + " " +
                    t.templateName + " " + std::to_string(t.type) + "]";
        note(line);
    }
    void addTitleMsg(const std::string& msg, float time, float delay, const glm::vec3&,
                     bool instant) override {
        char line[160];
        std::snprintf(line, sizeof line, "msg '%s' %.1f %.1f %s", msg.c_str(), time, delay,
                      instant ? "instant" : "queued");
        note(line);
    }
    void ShowTitle(bool show) override { note(std::string("titles ") + (show ? "on" : "off")); }
    void setLevelUpState(bool state) override {
        note(std::string("levelUp ") + (state ? "on" : "off"));
    }
};

// A battle panel that notes the skill lists it is given.
struct RecordingPanel : control::IControlPanel {
    void setEnablePan(bool, bool) override {}
    void setSkillList(const std::vector<int32_t>& ids) override { lists.push_back(ids); }
    std::vector<std::vector<int32_t>> lists;
};

// Every skill event fired, as "name caster>target" by instance ids.
struct SkillEventRecorder : combat::SkillExecuteFunc {
    SkillEventRecorder(int32_t t, std::vector<std::string>& l) : type(t), log(l) {}
    int32_t type;
    std::vector<std::string>& log;
    int32_t getType() const override { return type; }
    void execute(combat::SkillExecutor& executor, combat::SkillVo&,
                 const combat::BaseSkillEvent& event,
                 const std::vector<combat::SkillInputData>& inputs) override {
        auto id = [](const actor::AbstractActor* a) {
            return a && a->actorVo ? a->actorVo->instId : std::string("-");
        };
        log.push_back(event.name + " " + id(executor.actor) + ">" +
                      id(inputs.empty() ? nullptr : inputs.front().target.get()));
    }
};

// Notes the NPC voices asked for, each "id object-name".
struct RecordingSound : fx::SoundFxImplement {
    std::vector<std::string> played;
    fx::AudioChannel* doPlaySound(const std::string&, bool, int, engine::Object*,
                                  const std::string&) override {
        return nullptr;
    }
    void PlayNPCSoundById(int32_t id, engine::Object* node) override {
        played.push_back(std::to_string(id) + " " + (node ? node->name() : std::string("-")));
    }
};

struct NoUi : ui::AbstractControlFactory {
    std::shared_ptr<RecordingPanel> panel;
    control::IControlPanel* GetControlPanel() override { return panel.get(); }
    fx::ICameraCtrl* GetCameraCtrl() override { return nullptr; }
    scene::IWaterReflect* GetWaterReflect() override { return nullptr; }
    std::unique_ptr<combat::ICombatUIManager> CreateCombatUIManager() override {
        return std::make_unique<RecordingCombatUI>();
    }
};

class WorldScriptFixture : public CallSuite {
protected:
    // The sample scripts with the sample content (templates, textures), for the loads.
    WorldScriptFixture() : CallSuite("scriptworld", SCRIPT_UI_PACKAGES) {}

    static constexpr int kSceneId = 3101;
    static constexpr float kGround = 1.0f;

    void SetUp() override {
        ScriptFixture::SetUp();
        log_ = std::make_unique<engine::LogCapture>();
        savedMonsters_ = data::CTplMonster::mDictData;
        savedMonsterOrder_ = data::CTplMonster::mRowOrder;
        actor::ActorModule::install();
        scene::SceneModule::install();
        control::ControlModule::install();
        combat::ISkillManager::Implement([] { return std::make_unique<combat::SkillManager>(); });
        combat::IFightStateMachine::Implement(
            [] { return std::make_shared<combat::FightStateMachineComponent>(); });
        actor::QVAOIComponent::Implement([] { return std::make_shared<actor::AOIComponent>(); });
        ui_ = std::make_shared<NoUi>();
        ui::AbstractControlFactory::setInstance(ui_);
        engine::Object& field = engine::Object::create("field");
        field.setLayer(engine::Layers::shared().nameToLayer("Scene"));
        ASSERT_TRUE(field.addBehaviour<engine::GroundGeometry>().setTriangles(
            {{0, kGround, 0}, {0, kGround, 60}, {60, kGround, 0}, {60, kGround, 60}},
            {0, 1, 2, 2, 1, 3}));
        ASSERT_TRUE(engine::Navigation::rebuild());
        sceneRow_ = std::make_shared<data::TplSceneData>();
        sceneRow_->id = kSceneId;
        sceneRow_->scene_type = 1;
        data::CTplSceneData::mDictData[kSceneId] = sceneRow_;
        engine::Object& host = engine::Object::create("GameScene");
        scene_ = &host.addBehaviour<scene::SceneBase>();
        scene_->setSceneData(scene::SceneBase::SCENE_TYPE_TEST, kSceneId);
        scene_->isLoaded = true;
        scene::LevelManager::Instance().curScene(*scene_);
        // Loaded: the interpreter builds what waits in its per-frame step.
        scene::SceneDataManager::statics().sceneLoaded = true;
        foundation::TimeManager::initMgr();
        loadSkills();
        auto buff = std::make_shared<data::TplBuff>();
        buff->id = kBuff;
        buff->buff_time = 9000;
        data::CTplBuff::mDictData[kBuff] = buff;
        monsterRow(kMount)->res = 8101;
        auto model = std::make_shared<data::TplChaRes>();
        model->id = kStatueModel;
        model->sex = 2;
        model->cha_mod = "statue_model";
        data::CTplChaRes::mDictData[kStatueModel] = model;
        sound_ = std::make_shared<RecordingSound>();
        fx::SoundFxManager::Implement(sound_);
        current_ = this;
    }

    // Skills 501 to 504, each one event named "act" + id: 501 aimed at a target with a
    // cool-down of 2 s, 502 and 503 free, 504 costing 30 mana; their slot indices make 504,
    // 502, 501, 503 the order of preference.
    void loadSkills() {
        using json = skillfile::SkillFileWriter::json;
        auto& resources = combat::SkillResourcesManager::getInstance();
        for (int32_t type = 0; type < combat::SkillEventType::COUNT; ++type)
            resources.addExecuteFunc(std::make_unique<SkillEventRecorder>(type, fired_));
        json skills = json::array();
        for (int id : kSkills)
            skills.push_back(json{
                {"id", id},
                {"events",
                 json::array({json{{"type", "Action"}, {"name", "act" + std::to_string(id)}}})}});
        ASSERT_TRUE(resources.loadBytes(skillfile::SkillFileWriter::build({{"skills", skills}})));
        const int32_t slotIdx[] = {3, 2, 4, 1};
        for (int i = 0; i < 4; ++i) {
            auto r = std::make_shared<data::TplSkill>();
            r->id = kSkills[i];
            r->config_id = kSkills[i];
            r->slot_num = i + 1;
            r->slot_idx = slotIdx[i];
            r->target_need = kSkills[i] == 501 ? 1 : 0;
            r->attack_range = 20000;
            r->cd = kSkills[i] == 501 ? 2000 : 0;
            r->mp = kSkills[i] == 504 ? 30 : 0;
            data::CTplSkill::mDictData[kSkills[i]] = r;
        }
    }
    static constexpr int kSkills[] = {501, 502, 503, 504};
    static constexpr int kBuff = 7001;
    static constexpr int kMount = 8001;
    static constexpr int kStatueModel = 9001;

    // Starts the scripts with the suite of calls/<file>.lua and the class TestWorld.
    void loadWorldSuite(const std::string& file) {
        loadSuite(file);
        bindTestWorld(script::LuaManager::instance().lua()->L());
    }
    // Runs the suite's setup, then the case; the failure's message, or empty.
    static std::string worldCase(const std::string& name) {
        const std::string setup = runCase("setup");
        return setup.empty() ? runCase(name) : "setup: " + setup;
    }
    void TearDown() override {
        current_ = nullptr;
        data::CTplSceneData::mDictData.erase(kSceneId);
        for (int id : kSkills) data::CTplSkill::mDictData.erase(id);
        data::CTplBuff::mDictData.erase(kBuff);
        data::CTplChaRes::mDictData.erase(kStatueModel);
        data::CTplMonster::mDictData = savedMonsters_;
        data::CTplMonster::mRowOrder = savedMonsterOrder_;
        ScriptFixture::TearDown();
        log_.reset();
    }
    const engine::LogCapture& log() const { return *log_; }

    static actor::AOIComponent& aoi() { return *actor::AOIComponent::current(); }

    static std::shared_ptr<actor::ActorVo> record(int32_t type, int64_t id) {
        auto vo = std::make_shared<actor::ActorVo>();
        vo->type = type;
        vo->speed = 5000;
        vo->long_id = id;
        vo->obj_id = static_cast<int32_t>(id);
        vo->role_id = static_cast<int32_t>(id);
        vo->instId = std::to_string(id);
        vo->hp = vo->hp_max = 100;
        vo->pd = std::make_shared<foundation::QVPropertyDictionary>();
        return vo;
    }
    static void place(actor::Actor& a, float x, float z) {
        const glm::vec3 at(x, kGround, z);
        a.transform().setPosition(at);
        if (auto* body = a.object().getBehaviour<engine::CharacterController>()) body->teleport(at);
    }
    std::shared_ptr<data::TplMonster> monsterRow(int id) {
        auto row = std::make_shared<data::TplMonster>();
        row->id = id;
        data::CTplMonster::mDictData[id] = row;
        return row;
    }

    // ---- TestWorld ----

    static std::string hero(float x, float z) {
        auto vo = record(actor::ActorVo::TYPE_HERO, 1);
        vo->name = "Hero";
        vo->aiType = control::AiBase::AI_BHV_HERO;
        vo->pvpMode = foundation::Define::PVP_MODE_ALL;
        actor::Actor* h = actor::QVActorFactory::instPlayer(vo, true, false, nullptr, 0);
        place(*h, x, z);
        actor::QVActorManager::Instance().activeHero(h);
        return vo->instId;
    }
    static void removeHero() {
        actor::AbstractActor* h = actor::ActorHelper::getMainHero();
        if (h == nullptr) return;
        actor::QVActorManager::Instance().deactiveHero();
        h->world().destroy(&h->object());
        current_->frame();
    }
    static std::string npc(int32_t id, float x, float z) {
        current_->monsterRow(id);
        scene::SceneObjectData data;
        data.id = id;
        data.pos = {x, 0.0f, z};
        actor::Actor* n = actor::QVActorFactory::buildNpc(data);
        if (n == nullptr) return {};
        current_->scene_->addNpc(n);
        return n->actorVo->instId;
    }
    static std::string other(int32_t kind, int64_t id, float x, float z,
                             const script::ScriptValue& refId) {
        actor::Actor* a = kind == actor::ActorVo::TYPE_PLAYER
                              ? actor::QVActorFactory::instRemoteRole(record(kind, id), x, kGround,
                                                                      z, false, nullptr)
                              : actor::QVActorFactory::instMonster(record(kind, id), nullptr);
        if (a == nullptr) return {};
        a->actorVo->type = kind;
        a->actorVo->name = "actor" + std::to_string(id);
        if (const auto* ref = std::get_if<double>(&refId))
            a->actorVo->tplMonster = current_->monsterRow(static_cast<int>(*ref));
        place(*a, x, z);
        aoi().enterScene(a);
        return a->actorVo->instId;
    }
    // Every actor but the hero leaves the area of interest.
    static void clearArea() {
        actor::AOIComponent* area = actor::AOIComponent::current();
        if (area == nullptr) return;
        std::vector<std::string> ids;
        for (actor::Actor* a : area->getActors())
            if (a && a->actorVo && a != actor::ActorHelper::getMainHero())
                ids.push_back(a->actorVo->instId);
        for (const std::string& id : ids) area->leaveScene(id, true, true);
        current_->frame();
    }
    static void frames(int32_t n) {
        for (int i = 0; i < n; ++i) current_->frame();
    }
    static void mountLimited(bool limited) { current_->sceneRow_->mount_limit = limited ? 1 : 0; }
    static script::ScriptArgs lastSeek() {
        const data::GlobalData& g = data::GlobalData::Instance();
        script::ScriptArgs out{static_cast<double>(g._lastSeekType)};
        out.insert(out.end(), g._lastSeekdata.begin(), g._lastSeekdata.end());
        return out;
    }
    static void recall() { data::GlobalData::recallLastSeek(); }
    static control::AiHero* heroAi() {
        auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
        control::AiManager* ai = h ? control::AiManager::of(h) : nullptr;
        return ai ? dynamic_cast<control::AiHero*>(ai->getCurrentAi()) : nullptr;
    }
    static double heroSight() {
        auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
        control::AiManager* ai = h ? control::AiManager::of(h) : nullptr;
        return ai ? ai->defaultAiSight : -1.0;
    }
    static script::ScriptArgs hangPoints() {
        script::ScriptArgs out;
        control::AiHero* ai = heroAi();
        if (ai && ai->hangBrain())
            for (const glm::vec3& p : ai->hangBrain()->hangPointList()) out.emplace_back(p);
        return out;
    }
    // The automatic play's main type and whether it looks for monsters anywhere.
    static script::ScriptArgs heroAiMode() {
        control::AiHero* ai = heroAi();
        if (ai == nullptr) return {};
        return {static_cast<double>(ai->getMainType()), ai->IsAutoFindArea()};
    }
    static void setMonsterType(int32_t refId, int32_t type) {
        auto row = std::make_shared<data::TplMonster>(*data::CTplMonster::mDictData.at(refId));
        row->type = type;
        data::CTplMonster::mDictData[refId] = row;
        if (actor::AOIComponent* area = actor::AOIComponent::current())
            for (actor::Actor* a : area->getActors())
                if (a && a->actorVo && a->actorVo->tplMonster &&
                    a->actorVo->tplMonster->id == refId)
                    a->actorVo->tplMonster = row;
    }
    static bool inArea(const std::string& instId) {
        return actor::AOIComponent::getActor(instId) != nullptr;
    }
    static int32_t monsterRes(int32_t refId) {
        auto it = data::CTplMonster::mDictData.find(refId);
        return it == data::CTplMonster::mDictData.end() ? -1 : it->second->res;
    }
    static engine::Object* object(const std::string& name) { return &engine::Object::create(name); }
    static engine::Object* behaviourObject(const std::string& name) {
        engine::Object& o = engine::Object::create(name);
        o.addBehaviour<script::LuaBehaviour>();
        return &o;
    }
    static void click(engine::Object* go) {
        if (go) toolkit::EventListener::get(*go).onClick.fire(go);
    }
    static void destroy(engine::Object* go) {
        if (go) go->world().destroy(go);
    }
    // What the actor's overhead display was asked, one line each, since the last call.
    static script::ScriptArgs ui(const std::string& instId) {
        script::ScriptArgs out;
        for (RecordingCombatUI* r : RecordingCombatUI::all) {
            auto* a = dynamic_cast<actor::Actor*>(r->owner);
            if (a == nullptr || !a->actorVo || a->actorVo->instId != instId) continue;
            for (auto& line : r->journal) out.emplace_back(line);
            r->journal.clear();
        }
        return out;
    }
    // The titles waiting on the record of an actor announced but not built.
    static std::string cacheActor(int64_t id) {
        auto vo = record(actor::ActorVo::TYPE_PLAYER, id);
        actor::ActorInterpreter::cacheRemoteActor(vo);
        return vo->instId;
    }
    static double cachedTitles(int32_t objId) {
        auto vo = actor::ActorInterpreter::getCacheActorVo(objId);
        return vo ? static_cast<double>(vo->addTitleList.size()) : -1.0;
    }
    static double playerPvpMode() { return data::GlobalData::Instance().playerVo.pvpMode; }
    static std::string playerLongId() {
        return std::to_string(data::GlobalData::Instance().playerVo.long_id);
    }
    // An int32 property of the hero's dictionary as text ("" when it has none).
    static std::string heroProperty(int16_t id) {
        const auto& pd = data::GlobalData::getHeroPD();
        return pd.Contains(id) ? std::to_string(pd.GetValue<int32_t>(id)) : std::string();
    }
    // Whether the scene holds the scene object; a touch of it, as the hero's would be.
    static bool sceneObject(int32_t kind, int32_t id) {
        return scene::SceneObjectManager::GetObject(kind, id) != nullptr;
    }
    static script::ScriptValue objectActive(int32_t kind, int32_t id) {
        scene::SceneObject* o = scene::SceneObjectManager::GetObject(kind, id);
        if (o == nullptr) return {};
        return o->object().activeSelf();
    }
    static void touch(int32_t kind, int32_t id) {
        scene::SceneObject* o = scene::SceneObjectManager::GetObject(kind, id);
        if (o && o->data && o->data->onTouchObject) o->data->onTouchObject(*o->data);
    }
    static bool playerHangState() { return data::GlobalData::Instance().playerVo.currentHangState; }
    static glm::vec3 heroPos() {
        actor::AbstractActor* h = actor::ActorHelper::getMainHero();
        return h ? h->transform().position() : glm::vec3(-1.0f);
    }

    static void armHero() {
        auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
        if (h == nullptr || h->skillMgr == nullptr) return;
        for (int id : kSkills) h->skillMgr->addSkill(data::CTplSkill::GetTpl(id), true);
    }
    static script::ScriptArgs fired() {
        script::ScriptArgs out(current_->fired_.begin(), current_->fired_.end());
        current_->fired_.clear();
        return out;
    }
    static void panel() { current_->ui_->panel = std::make_shared<RecordingPanel>(); }
    static script::ScriptArgs panelLists() {
        script::ScriptArgs out;
        if (current_->ui_->panel)
            for (const auto& list : current_->ui_->panel->lists) out.emplace_back(joinIds(list));
        return out;
    }
    static combat::SkillManager* heroSkills() {
        auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
        return h ? dynamic_cast<combat::SkillManager*>(h->skillMgr) : nullptr;
    }
    // Ids joined with the separator.
    static std::string joinIds(const std::vector<int32_t>& ids, const char* separator = ";") {
        std::string text;
        for (int32_t id : ids) text += (text.empty() ? "" : separator) + std::to_string(id);
        return text;
    }
    static std::string handup() {
        combat::SkillManager* skills = heroSkills();
        return skills ? joinIds(skills->handUpSkillList) : std::string();
    }
    static void coolDown(int32_t id, float seconds) {
        combat::SkillManager* skills = heroSkills();
        if (combat::SkillVo* skill = skills ? skills->getSkillBySkillId(id) : nullptr)
            skill->setCDTime(seconds);
    }
    static actor::Actor* anyActor(const std::string& instId) {
        if (auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
            h && h->actorVo && h->actorVo->instId == instId)
            return h;
        return actor::AOIComponent::getActor(instId);
    }
    static double animState(const std::string& instId) {
        actor::Actor* a = anyActor(instId);
        actor::QVActorProxy3DComponent* proxy = a ? a->Proxy3DComponent() : nullptr;
        return proxy ? proxy->animState() : -1;
    }
    static bool shown(const std::string& instId) {
        actor::Actor* a = anyActor(instId);
        return a != nullptr && !a->isShow();
    }
    static bool heroLocked() {
        auto* h = actor::ActorHelper::getMainHero();
        auto* c = h ? dynamic_cast<control::ActorCtrl*>(h->ActCtrl) : nullptr;
        return c != nullptr && c->lockAction;
    }
    static void partner(const std::string& instId) {
        auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
        if (h) h->addPartner(actor::AOIComponent::getActor(instId));
    }
    static std::string pet(int32_t petId) {
        auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
        if (h == nullptr) return {};
        h->actorVo->addAIPet(petId);
        auto vo = record(actor::ActorVo::TYPE_PET, 7000 + petId);
        actor::Actor* a = actor::QVActorFactory::instMonster(vo, nullptr);
        if (a == nullptr) return {};
        vo->instId = h->GetFollowerId(petId);
        place(*a, 12, 12);
        aoi().enterScene(a);
        return vo->instId;
    }

    static script::ScriptArgs player() {
        const actor::PlayerVo& p = data::GlobalData::Instance().playerVo;
        return {static_cast<double>(p.role_id),          p.currentRoleName,
                static_cast<double>(p.currentRoleProf),  static_cast<double>(p.currentRoleSex),
                static_cast<double>(p.currentRoleLevel), static_cast<double>(p.currentRoleHp),
                static_cast<double>(p.currentRoleHpMax), static_cast<double>(p.currentRoleMp),
                static_cast<double>(p.currentRoleMpMax), static_cast<double>(p.teamID)};
    }
    static script::ScriptArgs heroRecord() {
        auto* h = actor::ActorHelper::getMainHero();
        if (h == nullptr || !h->actorVo) return {};
        const actor::ActorVo& vo = *h->actorVo;
        const auto& pd = h->PropertyDictionary();
        const foundation::PropertyText mount =
            pd ? foundation::PropertyAccessor::GetMountmodleid(*pd) : foundation::PropertyText();
        return {static_cast<double>(vo.level),      static_cast<double>(vo.hp),
                static_cast<double>(vo.hp_max),     static_cast<double>(vo.mp),
                static_cast<double>(vo.mp_max),     static_cast<double>(vo.teamID),
                static_cast<double>(vo.targetType), static_cast<double>(vo.montResID),
                mount.value_or(std::string())};
    }
    static script::ScriptArgs buffs() {
        script::ScriptArgs out;
        auto* h = dynamic_cast<actor::Actor*>(actor::ActorHelper::getMainHero());
        actor::QVActorBuffComponent* component = h ? h->buffComponent() : nullptr;
        combat::BuffMgr* mgr = component ? component->BuffMgr() : nullptr;
        if (mgr == nullptr) return out;
        for (const auto& bucket : mgr->buffList)
            for (const auto& b : bucket.buffs)
                if (b) out.emplace_back(fmt::format("{}:{}", b->id(), b->leftTime));
        return out;
    }
    static script::ScriptArgs buffCache() {
        script::ScriptArgs out;
        if (const auto& cache = data::GlobalData::Instance()._buffCache)
            for (const auto& b : *cache)
                if (b) out.emplace_back(fmt::format("{}:{}", b->id(), b->leftTime));
        return out;
    }
    static script::ScriptArgs effects(const std::string& instId) {
        script::ScriptArgs out;
        if (actor::Actor* a = anyActor(instId))
            for (fx::Effect* e : a->getMagicFX())
                if (e)
                    out.emplace_back(
                        fmt::format("{} {} {}", e->effectID, e->life(), e->showDetail));
        return out;
    }
    static std::string look(const std::string& instId) {
        actor::Actor* a = anyActor(instId);
        actor::QVActorProxy3DComponent* proxy = a ? a->Proxy3DComponent() : nullptr;
        return proxy ? proxy->lastLook() : std::string();
    }
    static script::ScriptArgs actorRecord(const std::string& instId) {
        actor::Actor* a = actor::AOIComponent::getActor(instId);
        if (a == nullptr || !a->actorVo) return {};
        const actor::ActorVo& vo = *a->actorVo;
        const glm::vec3 at = a->transform().position();
        return {static_cast<double>(vo.type),
                std::to_string(vo.long_id),
                static_cast<double>(vo.obj_id),
                static_cast<double>(vo.role_id),
                vo.name,
                static_cast<double>(vo.level),
                static_cast<double>(vo.hp),
                static_cast<double>(vo.hp_max),
                vo.isBoss,
                static_cast<double>(vo.cloth),
                static_cast<double>(vo.equip),
                static_cast<double>(vo.wingResID),
                std::to_string(vo.masterId),
                static_cast<double>(vo.speed),
                static_cast<double>(at.x),
                static_cast<double>(at.z)};
    }
    static script::ScriptArgs statue(const std::string& instId) {
        actor::Actor* a = actor::AOIComponent::getActor(instId);
        if (a == nullptr || !a->actorVo) return {};
        const actor::ActorVo& vo = *a->actorVo;
        std::string titles, added;
        titles = joinIds(vo.titleList, ",");
        for (const auto& t : vo.addTitleList)
            added += (added.empty() ? "" : ",") + fmt::format("{} {} {}", t.index, t.name, t.type);
        auto n = [](int32_t v) { return static_cast<double>(v); };
        return {
            a->object().name(), vo.name,         vo.factionName, n(vo.cloth),     n(vo.equip),
            n(vo.god_cloth),    n(vo.god_equip), n(vo.looks_ID), n(vo.wingResID), n(vo.montResID),
            n(vo.prof),         n(vo.sex),       n(vo.level),    titles,          added};
    }
    static script::ScriptArgs sounds() {
        script::ScriptArgs out(current_->sound_->played.begin(), current_->sound_->played.end());
        current_->sound_->played.clear();
        return out;
    }
    static glm::vec3 pos(const std::string& instId) {
        actor::Actor* a = anyActor(instId);
        return a ? a->transform().position() : glm::vec3(-1.0f);
    }
    static void otherEffects(bool detail) {
        data::GameSetting::Instance().otherEffectDetail = detail;
    }
    static std::string inUse() {
        combat::SkillManager* skills = heroSkills();
        return skills ? joinIds(skills->inUseSkill) : std::string();
    }

    static void bindTestWorld(lua_State* L) {
        using W = WorldScriptFixture;
        script::lua::defineStatics(L, "TestWorld",
                                   {script::lua::fn<&W::hero>("hero"),
                                    script::lua::fn<&W::removeHero>("removeHero"),
                                    script::lua::fn<&W::npc>("npc"),
                                    script::lua::fn<&W::other>("actor"),
                                    script::lua::fn<&W::frames>("frames"),
                                    script::lua::fn<&W::clearArea>("clearArea"),
                                    script::lua::fn<&W::mountLimited>("mountLimited"),
                                    script::lua::fn<&W::lastSeek>("lastSeek"),
                                    script::lua::fn<&W::recall>("recall"),
                                    script::lua::fn<&W::heroPos>("heroPos"),
                                    script::lua::fn<&W::heroSight>("heroSight"),
                                    script::lua::fn<&W::hangPoints>("hangPoints"),
                                    script::lua::fn<&W::heroAiMode>("heroAiMode"),
                                    script::lua::fn<&W::playerHangState>("playerHangState"),
                                    script::lua::fn<&W::setMonsterType>("setMonsterType"),
                                    script::lua::fn<&W::inArea>("inArea"),
                                    script::lua::fn<&W::monsterRes>("monsterRes"),
                                    script::lua::fn<&W::object>("object"),
                                    script::lua::fn<&W::behaviourObject>("behaviourObject"),
                                    script::lua::fn<&W::click>("click"),
                                    script::lua::fn<&W::destroy>("destroy"),
                                    script::lua::fn<&W::ui>("ui"),
                                    script::lua::fn<&W::cacheActor>("cacheActor"),
                                    script::lua::fn<&W::cachedTitles>("cachedTitles"),
                                    script::lua::fn<&W::playerPvpMode>("playerPvpMode"),
                                    script::lua::fn<&W::playerLongId>("playerLongId"),
                                    script::lua::fn<&W::heroProperty>("heroProperty"),
                                    script::lua::fn<&W::sceneObject>("sceneObject"),
                                    script::lua::fn<&W::touch>("touch"),
                                    script::lua::fn<&W::objectActive>("objectActive"),
                                    script::lua::fn<&W::armHero>("armHero"),
                                    script::lua::fn<&W::fired>("fired"),
                                    script::lua::fn<&W::panel>("panel"),
                                    script::lua::fn<&W::panelLists>("panelLists"),
                                    script::lua::fn<&W::handup>("handup"),
                                    script::lua::fn<&W::coolDown>("coolDown"),
                                    script::lua::fn<&W::animState>("animState"),
                                    script::lua::fn<&W::shown>("shown"),
                                    script::lua::fn<&W::heroLocked>("heroLocked"),
                                    script::lua::fn<&W::partner>("partner"),
                                    script::lua::fn<&W::pet>("pet"),
                                    script::lua::fn<&W::player>("player"),
                                    script::lua::fn<&W::heroRecord>("heroRecord"),
                                    script::lua::fn<&W::buffs>("buffs"),
                                    script::lua::fn<&W::buffCache>("buffCache"),
                                    script::lua::fn<&W::effects>("effects"),
                                    script::lua::fn<&W::look>("look"),
                                    script::lua::fn<&W::inUse>("inUse"),
                                    script::lua::fn<&W::actorRecord>("record"),
                                    script::lua::fn<&W::statue>("statue"),
                                    script::lua::fn<&W::sounds>("sounds"),
                                    script::lua::fn<&W::pos>("pos"),
                                    script::lua::fn<&W::otherEffects>("otherEffects")});
    }

    scene::SceneBase* scene_ = nullptr;
    std::shared_ptr<data::TplSceneData> sceneRow_;
    // The monster table as it was: the tests and the scripts add rows.
    decltype(data::CTplMonster::mDictData) savedMonsters_;
    decltype(data::CTplMonster::mRowOrder) savedMonsterOrder_;
    std::unique_ptr<engine::LogCapture> log_;
    std::shared_ptr<NoUi> ui_;
    std::shared_ptr<RecordingSound> sound_;
    std::vector<std::string> fired_;
    static inline WorldScriptFixture* current_ = nullptr;
};

}  // namespace scripttest
