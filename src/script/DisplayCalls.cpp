/*
 * Turns script calls into changes to what one actor shows. Most calls find an actor by instance
 * id, object id, role id or reference id, or take the hero, and pass its combat UI manager the
 * message, number, title list or flag. The lookup helpers give null for a missing actor, and uiOf
 * carries that null on, so a call for an actor that is gone ends quietly. Kill titles have a
 * second path through the actor record, for actors that are announced before they are built. The
 * effect and animator calls work on engine objects and pooled effects instead of the UI manager.
 */
#include "script/DisplayCalls.h"

#include <nlohmann/json.hpp>

#include "actor/ActorInterpreter.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/ICombatUIManager.h"
#include "combat/TitleInfo.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplEffect.h"
#include "data/tpl/CTplTitleData.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "fx/Effect.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "script/WorldCallSupport.h"
#include "script/lua/LuaBind.h"

namespace script {

namespace {

using actor::Actor;
using combat::TitleInfo;

// Null in gives null out, so callers can pass a lookup's result straight in and test only the
// manager.
combat::ICombatUIManager* uiOf(actor::AbstractActor* a) {
    return a ? a->CombatUIMgr : nullptr;
}
// Null also when the world has no area component. Callers choose includeDead: removing a kill
// title looks among the dead too, setting one does not.
Actor* byObjId(int32_t objId, bool includeDead) {
    actor::AOIComponent* area = world::aoi();
    return area ? area->getActorByObjId(objId, includeDead) : nullptr;
}
// Shared by the four fly calls. Number calls pass a value, a wait of 0.37 and no text; text calls
// pass value 0, no wait and a negative kind.
void flyOn(actor::AbstractActor* a, int64_t value, float wait, const std::string& text,
           int32_t kind, int32_t fontSize, float offset) {
    if (combat::ICombatUIManager* ui = uiOf(a))
        ui->addFly(value, wait, text, kind, fontSize, false, false, true, offset);
}
// Only index, template name and type are set; name, picture and prefix keep their defaults,
// because a title of TYPE_TEMPLATE is described by its template name.
TitleInfo killTitle(const std::string& templateName) {
    TitleInfo t;
    t.index = 1000;
    t.templateName = templateName;
    t.type = TitleInfo::TYPE_TEMPLATE;
    return t;
}
// Titles live in two places: the list the UI manager shows and addTitleList on the actor record,
// where SetPlayerKillTitle parks titles for an actor still to be built. Both are emptied, so a
// parked title does not outlive the clearing.
void clearTitles(Actor& a) {
    if (combat::ICombatUIManager* ui = uiOf(&a)) ui->setTitleList({}, false);
    if (a.actorVo) a.actorVo->addTitleList.clear();
}

}  // namespace

void DisplayCalls::ShowTargetUIInfo(const std::string& instId, bool show) {
    if (combat::ICombatUIManager* ui = uiOf(actor::AOIComponent::getActor(instId)))
        ui->ShowAllUIInfo(show);
}

void DisplayCalls::ShowTargetClickInfo(const std::string& instId, bool show) {
    Actor* a = actor::AOIComponent::getActor(instId);
    if (a == nullptr) return;
    // The hero's lock is its controller's, which the scene's target only mirrors: both go.
    control::ActorCtrl* hero = world::ctrlOf(world::hero());
    // Compared before ShowClickInfo runs, so the result does not depend on anything that call does
    // to the lock.
    const bool locked = hero != nullptr && hero->getLockTarget() == a;
    a->ShowClickInfo(show);
    if (locked) hero->setLockTarget(nullptr);
}

engine::Object* DisplayCalls::getSceneEffectById(int32_t effectId, float x, float y, float z,
                                                 engine::Object* oldEffect) {
    // This comes before the table lookup, so the old effect is given back even when the call then
    // returns null; the script must drop its reference to the old object either way. An object
    // that carries no Effect is left alone.
    if (oldEffect != nullptr)
        if (fx::Effect* old = oldEffect->getBehaviour<fx::Effect>()) fx::Effect::collectEffect(old);
    const auto row = data::CTplEffect::mDictData.find(effectId);
    if (row == data::CTplEffect::mDictData.end() || !row->second) return nullptr;
    // The row's cd serves as the life, both when the effect is requested and again in setLife
    // below.
    const auto life = static_cast<float>(row->second->cd);
    fx::Effect* effect = fx::Effect::getEffect(effectId, life, 0, true, true, false);
    if (effect == nullptr) return nullptr;
    engine::Transform& t = effect->object().transform();
    // A pooled effect may still carry the transform of its last use, so position, scale and
    // rotation are all set. The quaternion takes w first, so 1, 0, 0, 0 is no rotation.
    t.setLocalPosition(glm::vec3(x, y, z));
    t.setLocalScale(glm::vec3(1.0f));
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effect->setLife(life);
    return &effect->object();
}

void DisplayCalls::SetActorShowMsg(engine::Object* go, const std::string& text, float time,
                                   float delay) {
    // An empty text is dropped here, whereas showActorMsg passes it on.
    if (go == nullptr || text.empty()) return;
    if (combat::ICombatUIManager* ui = uiOf(actor::ActorHelper::getActorOf(*go)))
        ui->addTitleMsg(text, time, delay, glm::vec3(0.0f), false);
}

void DisplayCalls::showActorMsg(const std::string& instId, const std::string& text, float time,
                                float delay) {
    if (combat::ICombatUIManager* ui = uiOf(actor::AOIComponent::getActor(instId, true)))
        ui->addTitleMsg(text, time, delay, glm::vec3(0.0f), true);
}

void DisplayCalls::ShowTipsInMonsterHead(int32_t refId, const std::string& text, int32_t time,
                                         int32_t delay) {
    if (scene::LevelManager::existingScene() == nullptr) return;
    actor::AOIComponent* area = world::aoi();
    // The lookup yields a single actor, so when several monsters share the reference id only one
    // of them shows the message.
    Actor* monster = area ? area->findActorByRefId(actor::ActorVo::TYPE_MONSTER, refId) : nullptr;
    if (combat::ICombatUIManager* ui = uiOf(monster))
        ui->addTitleMsg(text, static_cast<float>(time), static_cast<float>(delay), glm::vec3(0.0f),
                        false);
}

void DisplayCalls::flyText(int64_t value, int32_t kind) {
    flyOn(world::hero(), value, 0.37f, {}, kind, 0, 0.0f);
}

// Looks the actor up in the game context's actor manager, not through AOIComponent as the other
// instance id calls do; without a context nothing happens.
void DisplayCalls::ActorFlyText(const std::string& instId, int64_t value, int32_t kind) {
    net::QVGameContext* context = net::QVGameContext::Instance();
    if (context == nullptr) return;
    flyOn(context->getActorManager().findActor(instId), value, 0.37f, {}, kind, 0, 0.0f);
}

// The text replaces the number: value and wait are 0, and kind -1 tells it from the -2 of
// flyTextLabel, the one fly call that passes a font size.
void DisplayCalls::flyTextCommon(const std::string& text, float offset) {
    flyOn(world::hero(), 0, 0.0f, text, -1, 0, offset);
}

void DisplayCalls::flyTextLabel(const std::string& text, float offset, int32_t fontSize) {
    flyOn(world::hero(), 0, 0.0f, text, -2, fontSize, offset);
}

void DisplayCalls::ChangeAvatarByShield(int32_t objId, bool godWeapon, bool godCloth,
                                        bool rebuild) {
    auto& player = data::GlobalData::Instance().playerVo;
    Actor* h = world::hero();
    Actor* a = objId == -1 ? h : byObjId(objId, false);
    // The hero can be meant by -1 or by its own object id. If the hero's id is 57, calls with -1
    // and with 57 both update the player record, while a call with 58 changes only that actor's
    // record.
    if (objId == -1 || a == h) {
        player.bShowGod_Equip = godWeapon;
        player.bShowGod_Colth = godCloth;
    }
    if (a == nullptr || !a->actorVo) return;
    a->actorVo->bShowGod_Equip = godWeapon;
    a->actorVo->bShowGod_Colth = godCloth;
    // The flags are already on the record when the model and weapon are rebuilt, so the rebuild
    // runs with the new values. Without rebuild they are only stored and the look is not refreshed
    // here.
    if (rebuild) {
        a->updateModelByCloth();
        a->updateWeaponByEquip();
    }
}

void DisplayCalls::SetActorLevelUpState(int32_t objId, bool state) {
    if (combat::ICombatUIManager* ui = uiOf(byObjId(objId, false))) ui->setLevelUpState(state);
}

void DisplayCalls::SetActorShowNamePad(int32_t objId, bool show, int32_t level) {
    // Unlike its neighbours, this call logs an error when the actor is missing.
    Actor* a = byObjId(objId, false);
    if (a == nullptr) {
        engine::Log::error("actor is null");
        return;
    }
    if (actor::QVActorProxy3DComponent* proxy = a->Proxy3DComponent()) proxy->showNamePad(show);
    // The name is set whatever show says, and an actor without a record gets an empty name between
    // the colour tags. Level 12 and the name Kim give "[ffffff]Lv.12[-] [3acb2f]Kim[-]".
    if (combat::ICombatUIManager* ui = uiOf(a))
        ui->setName("[ffffff]Lv." + std::to_string(level) + "[-] [3acb2f]" +
                    (a->actorVo ? a->actorVo->name : std::string()) + "[-]");
}

void DisplayCalls::SetPlayerTitle(const std::optional<std::string>& ids) {
    std::vector<TitleInfo> titles;
    if (ids) {
        for (int32_t id :
             foundation::StringUtils::splitToInt(*ids, foundation::StringUtils::SEP_line)) {
            auto row = data::CTplTitleData::mDictData.find(id);
            // Unknown ids are skipped, not treated as errors: "3|7" with no row for 7 gives a list
            // holding only title 3.
            if (row == data::CTplTitleData::mDictData.end() || !row->second) continue;
            TitleInfo t;
            t.name = row->second->name;
            t.picName = row->second->image_id;
            t.type = row->second->type;
            t.namePrefix = row->second->namePrefix;
            titles.push_back(std::move(t));
        }
    }
    // Handed over even when empty, since an empty list is how the titles are cleared.
    if (combat::ICombatUIManager* ui = uiOf(world::hero())) ui->setTitleList(titles, false);
}

void DisplayCalls::SetOtherPlayerTitle(int32_t roleId, const std::optional<std::string>& json) {
    std::vector<TitleInfo> titles;
    if (json) {
        // Parsing runs with exceptions off, so malformed text comes back as a discarded value and
        // reaches the script as an ArgError. Both ArgErrors are thrown before the actor is
        // touched, so its titles stay as they were.
        const nlohmann::json list = nlohmann::json::parse(*json, nullptr, false);
        if (list.is_discarded() || !list.is_array())
            throw lua::ArgError("SetOtherPlayerTitle: not a JSON list of titles");
        for (const auto& e : list) {
            if (!e.is_object()) throw lua::ArgError("SetOtherPlayerTitle: a title is no record");
            TitleInfo t;
            // A missing key takes the default given here: a record with only a name gets index 0,
            // type 0 and empty texts.
            t.index = e.value("index", 0);
            t.name = e.value("name", std::string());
            t.picName = e.value("picName", std::string());
            t.templateName = e.value("templateName", std::string());
            t.type = e.value("type", 0);
            t.namePrefix = e.value("namePrefix", std::string());
            titles.push_back(std::move(t));
        }
    }
    actor::AOIComponent* area = world::aoi();
    Actor* a = area ? area->getActorByRoleId(roleId, true) : nullptr;
    if (combat::ICombatUIManager* ui = uiOf(a)) ui->setTitleList(titles, false);
}

void DisplayCalls::SetPlayerKillTitle(int32_t objId,
                                      const std::optional<std::string>& templateName) {
    if (!templateName || templateName->empty()) {
        if (Actor* a = byObjId(objId, true)) clearTitles(*a);
        return;
    }
    if (Actor* a = byObjId(objId, false)) {
        if (combat::ICombatUIManager* ui = uiOf(a))
            ui->setTitleList({killTitle(*templateName)}, false);
        // A found actor ends the call even if it has no UI manager; the waiting record is used
        // only when the lookup finds nobody.
        return;
    }
    // Announced but not built yet: the title shows once the actor is built.
    if (auto vo = actor::ActorInterpreter::getCacheActorVo(objId))
        vo->addTitleList.push_back(killTitle(*templateName));
}

// Has no waiting record to fall back on: without a hero the title is dropped.
void DisplayCalls::SetHeroKillTitle(const std::optional<std::string>& templateName) {
    Actor* h = world::hero();
    if (h == nullptr) return;
    if (!templateName || templateName->empty()) {
        clearTitles(*h);
        return;
    }
    if (combat::ICombatUIManager* ui = uiOf(h)) ui->setTitleList({killTitle(*templateName)}, false);
}

void DisplayCalls::UpdateNpcState(int32_t npcId, int32_t state) {
    // The cast gives null both for no scene and for a scene that is no SceneBase, and uiOf then
    // ends the call.
    auto* current = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene());
    if (combat::ICombatUIManager* ui = uiOf(current ? current->findNPC(npcId) : nullptr))
        ui->setFlag(state);
}

void DisplayCalls::SetIntAnimatorStateByLayer(const std::string& tag, const std::string& name,
                                              int32_t value, float speed) {
    // Runtime::current() is used only once tryCurrent() has shown that there is a runtime.
    if (engine::Runtime::tryCurrent() == nullptr) return;
    for (engine::Object* o : engine::Runtime::current().world().findAllWithTag(tag))
        SetIntAnimatorState(o, name, value, speed);
}

void DisplayCalls::SetIntAnimatorState(engine::Object* go, const std::string& name, int32_t value,
                                       float speed) {
    engine::Animator* animator = go ? go->getBehaviour<engine::Animator>() : nullptr;
    if (animator == nullptr) return;
    // The speed belongs to the whole animator, not to this parameter, so it stays in force after
    // the call.
    animator->speed = speed;
    animator->SetInteger(name, value);
}

void DisplayCalls::hitBackActor(const std::string& instId, float distance, float duration,
                                float power) {
    Actor* a = actor::AOIComponent::getActor(instId, true);
    control::IActorCtrl* c = a ? a->ActCtrl : nullptr;
    if (c == nullptr) return;
    // The current move is stopped first so that it does not compete with the push. The direction
    // is the reverse of the actor's forward: one facing +z is pushed towards -z.
    c->stopMove(control::ActorCtrl::STOP_ANIM_TYPE_ANIM_VALUE, false, false);
    c->hitBack(-a->transform().forward(), distance, duration, power);
}

void DisplayCalls::ActorAddEffect(const std::string& instId, int32_t effectId, float duration,
                                  float x, float y, float z) {
    Actor* a = actor::AOIComponent::getActor(instId, true);
    if (a == nullptr) return;
    // An actor with isMain set gets the detail whatever the settings say; for others the player's
    // otherEffectDetail setting decides.
    const bool detail = a->isMain || data::GameSetting::Instance().otherEffectDetail;
    if (fx::Effect* effect = fx::Effect::getEffect(effectId, duration, 0, true, detail, false))
        effect->mountEffect(a, true, true, glm::vec3(x, y, z));
}

void DisplayCalls::Bind(lua_State* L) {
    using D = DisplayCalls;
    // Scripts see the quoted names, so these must stay the same when a C++ method is renamed, and
    // a new method cannot be called from scripts until it is listed here.
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&D::ShowTargetUIInfo>("ShowTargetUIInfo"),
                        lua::fn<&D::SetActorShowMsg>("SetActorShowMsg"),
                        lua::fn<&D::showActorMsg>("showActorMsg"),
                        lua::fn<&D::hitBackActor>("hitBackActor"),
                        lua::fn<&D::ActorAddEffect>("ActorAddEffect"),
                        lua::fn<&D::ShowTipsInMonsterHead>("ShowTipsInMonsterHead"),
                        lua::fn<&D::flyText>("flyText"),
                        lua::fn<&D::ActorFlyText>("ActorFlyText"),
                        lua::fn<&D::flyTextCommon>("flyTextCommon"),
                        lua::fn<&D::flyTextLabel>("flyTextLabel"),
                        lua::fn<&D::ChangeAvatarByShield>("ChangeAvatarByShield"),
                        lua::fn<&D::SetActorLevelUpState>("SetActorLevelUpState"),
                        lua::fn<&D::SetActorShowNamePad>("SetActorShowNamePad"),
                        lua::fn<&D::SetPlayerTitle>("SetPlayerTitle"),
                        lua::fn<&D::SetOtherPlayerTitle>("SetOtherPlayerTitle"),
                        lua::fn<&D::SetPlayerKillTitle>("SetPlayerKillTitle"),
                        lua::fn<&D::SetHeroKillTitle>("SetHeroKillTitle"),
                        lua::fn<&D::UpdateNpcState>("UpdateNpcState"),
                        lua::fn<&D::ShowTargetClickInfo>("ShowTargetClickInfo"),
                        lua::fn<&D::getSceneEffectById>("getSceneEffectById"),
                        lua::fn<&D::SetIntAnimatorStateByLayer>("SetIntAnimatorStateByLayer"),
                        lua::fn<&D::SetIntAnimatorState>("SetIntAnimatorState")});
}

}  // namespace script
