#include "combat/SkillEditor.h"

#include <map>
#include <sstream>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "combat/CombatMath.h"
#include "combat/ICombatUIManager.h"
#include "combat/SkillManager.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "data/CDataMgr.h"
#include "data/tpl/CTplChangelooksData.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/RenderSettings.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "foundation/DebugToScreen.h"
#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"
#include "ui/AbstractUIManager.h"

namespace combat {

namespace {

struct Live {
    engine::Ref<SkillEditor> editor;
};

control::IManualCtrl* manualOf(actor::Actor* hero) {
    return hero && hero->ActCtrl ? hero->ActCtrl->manual : nullptr;
}

void showDisplay(actor::Actor& a) {
    a.applyRootMotion(false);
    if (a.CombatUIMgr != nullptr) {
        a.CombatUIMgr->showBloodBar(true);
        a.CombatUIMgr->showNamePad(true);
    }
}

const std::map<std::string, engine::KeyCode>& keyNames() {
    static const std::map<std::string, engine::KeyCode> names{
        {"P", engine::KeyCode::P},      {"F", engine::KeyCode::F},
        {"X", engine::KeyCode::X},      {"C", engine::KeyCode::C},
        {"1", engine::KeyCode::Alpha1}, {"2", engine::KeyCode::Alpha2},
        {"3", engine::KeyCode::Alpha3}, {"4", engine::KeyCode::Alpha4}};
    return names;
}

}  // namespace

SkillEditor* SkillEditor::_instance() {
    return engine::perRun<Live>().editor.get();
}

void SkillEditor::onCreated() {
    if (const auto& initGameEnv = services().initGameEnv) initGameEnv();
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance()) views->UISelfAdaption();
    engine::perRun<Live>().editor = this;
    logHook_ = engine::Log::addMessageHook(&SkillEditor::OnLogCallBack);
}

void SkillEditor::onDestroyed() {
    if (logHook_ >= 0) engine::Log::removeMessageHook(logHook_);
    logHook_ = -1;
    Live& live = engine::perRun<Live>();
    if (live.editor.get() == this) live.editor = nullptr;
}

void SkillEditor::OnLogCallBack(const std::string& condition, const std::string& stackTrace,
                                engine::LogType type) {
    if (engine::Runtime::tryCurrent() == nullptr) return;
    foundation::DebugToScreen::Log(foundation::LogMsg(condition, stackTrace, type));
}

engine::Routine SkillEditor::initGame() {
    co_await EditorRunTime::initGame();
    while (!data::CDataMgr::HasInit()) co_await engine::nextFrame();
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance()) co_await views->PreLoad();
    if (demoKeys.empty()) co_return;
    if (actor::Actor* h = initHero(demoProfession)) {
        std::vector<int32_t> skills;  // (id, enabled) pairs
        std::istringstream ids(demoSkills);
        for (int32_t id = 0; ids >> id;) skills.insert(skills.end(), {id, 1});
        h->updateSkill(skills);
    }
    addMonster();
    co_await pressDemoKeys();
}

engine::Routine SkillEditor::pressDemoKeys() {
    std::istringstream keys(demoKeys);
    std::string name;
    while (keys >> name) {
        co_await engine::waitSeconds(demoKeyInterval);
        auto it = keyNames().find(name);
        if (it == keyNames().end()) {
            engine::Log::warn("SkillEditor: no key {}", name);
            continue;
        }
        engine::Log::info("SkillEditor: key {}", name);
        engine::Input::setKey(it->second, true);
        co_await engine::nextFrame();
        engine::Input::setKey(it->second, false);
    }
}

actor::Actor* SkillEditor::initHero(int32_t profession) {
    auto vo = std::make_shared<actor::ActorVo>();
    vo->fillNativeData(profession, 1, sex, actor::ActorVo::TYPE_HERO);
    vo->obj_id = 1;
    vo->type = actor::ActorVo::TYPE_HERO;
    vo->mp = vo->mp_max = 1000000;
    vo->name = "碧油鸡";
    vo->aiType = 3001;
    if (cloth != 0 && data::CTplChangelooksData::GetTpl(cloth)) vo->looks_ID = cloth;
    if (actor::Actor* previous = _hero.get()) previous->dispose(0);
    actor::Actor* made = actor::QVActorFactory::instPlayer(vo, true, true, {}, 0);
    if (made == nullptr) return nullptr;
    showDisplay(*made);
    actor::QVActorManager::Instance().activeHero(made);
    made->transform().setPosition(glm::vec3(0.0f));
    if (actor::AOIComponent* aoi = actor::AOIComponent::current()) aoi->enterScene(made);
    _hero = made;
    return made;
}

actor::Actor* SkillEditor::addMonster() {
    auto vo = std::make_shared<actor::ActorVo>();
    vo->fillNativeDataMonster(monsterRes);
    vo->obj_id = _monsterId++;
    if (vo->tplMonster) vo->name = vo->tplMonster->name;
    vo->type = actor::ActorVo::TYPE_MONSTER;
    actor::Actor* monster = actor::QVActorFactory::instMonster(vo, nullptr);
    if (monster == nullptr) return nullptr;
    if (actor::AOIComponent* aoi = actor::AOIComponent::current())
        aoi->enterScene(monster);
    else
        actor::ActorHelper::addActor(monster);
    showDisplay(*monster);
    actor::Actor* h = _hero.get();
    monster->transform().setPosition(h ? h->transform().position() : glm::vec3(0.0f));
    return monster;
}

void SkillEditor::playSkillQueue(std::vector<int32_t> ids, actor::Actor* caster,
                                 actor::AbstractActor* target) {
    if (SkillEditor* editor = _instance()) {
        editor->_list = ids;
        editor->_actor = caster;
        editor->_target = target;
    }
    SkillManager::playSkillQueue(std::move(ids), caster, target);
}

void SkillEditor::changeCamera(actor::AbstractActor* target) {
    fx::ICameraCtrl* cam = gameCamera();
    actor::AbstractActor* follow = target ? target : _hero.get();
    if (cam == nullptr || follow == nullptr) return;
    cam->restoreAngle();
    cam->horAngle(cam->cam_hor_angle());
    cam->distance(cam->cam_max_dis());
    cam->setTarget(&follow->transform(), false, false);
}

void SkillEditor::fixCamera(glm::vec3 position, float angle, float horAngle, float distance) {
    fx::ICameraCtrl* cam = gameCamera();
    if (cam == nullptr) return;
    cam->focusPos(true, false, position);
    cam->angle(angle);
    cam->horAngle(horAngle);
    cam->distance(distance);
}

void SkillEditor::loadScene(int32_t) {
    if (engine::Object* plane = engine::Object::find("Plane")) engine::Object::destroy(plane);
}

void SkillEditor::onUpdate() {
    checkKeys();
}

void SkillEditor::checkKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::P)) {
        engine::RenderSettings& settings = engine::RenderSettings::current();
        settings.fog = !settings.fog;
    }
    actor::Actor* h = _hero.get();
    control::IManualCtrl* manual = manualOf(h);
    if (manual == nullptr) return;
    if (Input::GetKey(KeyCode::F)) manual->attackDefault();
    if (Input::GetKeyDown(KeyCode::X)) manual->switchTarget();
    if (Input::GetKeyDown(KeyCode::C) && h->actorVo) {
        h->actorVo->looks_ID = changeId;
        h->changeModel(changeId, "", -1);
    }
    const std::pair<KeyCode, int32_t> slots[] = {
        {KeyCode::Alpha1, 0}, {KeyCode::Alpha2, 2}, {KeyCode::Alpha3, 3}, {KeyCode::Alpha4, 4}};
    for (const auto& [key, slot] : slots)
        if (Input::GetKeyDown(key)) manual->attackBySkill(slot, 0.25f);
}

}  // namespace combat
