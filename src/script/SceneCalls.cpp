#include "script/SceneCalls.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/ActorInterpreter.h"
#include "actor/QVActorFactory.h"
#include "combat/ICombatUIManager.h"
#include "combat/TitleInfo.h"
#include "control/AiBehaviours.h"
#include "data/tpl/CTplChaRes.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Log.h"
#include "fx/SoundFxManager.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"
#include "scene/SceneChangeLightToneActionEvent.h"
#include "scene/SceneObjectManager.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "scene/SceneSkipDramaActionEvent.h"
#include "script/CSHelper.h"
#include "script/lua/LuaBind.h"

namespace script {

namespace {

using scene::SceneObjectData;

void offer(foundation::QVActionEvent& event) {
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(event);
}

// The records of a JSON list; none when the text is no list. A record that is no object,
// or a field of the wrong kind, is an error of the calling script.
std::vector<SceneObjectData> recordsOf(const std::string& json) {
    std::vector<SceneObjectData> out;
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return out;
    try {
        for (const auto& e : list) {
            SceneObjectData r;
            r.type = e.value("type", 0);
            r.longId = e.value("longId", int64_t{1});
            r.objId = e.value("objId", int64_t{-1});
            r.id = e.value("id", 0);
            r.parm = e.value("parm", 0);
            r.parm2 = e.value("parm2", 0);
            auto vec = [&](const char* key, glm::vec3 fallback) {
                if (!e.contains(key)) return fallback;
                const auto& v = e.at(key);
                return glm::vec3(v.value("x", 0.0f), v.value("y", 0.0f), v.value("z", 0.0f));
            };
            r.pos = vec("pos", r.pos);
            r.scale = vec("scale", r.scale);
            r.ratate = vec("ratate", r.ratate);
            r.modelName = e.value("modelName", std::string());
            r.protect_time = e.value("protect_time", int64_t{0});
            r.name = e.value("name", std::string());
            r.source = e.value("source", std::string());
            r.isMine = e.value("isMine", false);
            out.push_back(std::move(r));
        }
    } catch (const nlohmann::json::exception& error) {
        throw lua::ArgError(std::string("scene object list: ") + error.what());
    }
    return out;
}

}  // namespace

void SceneCalls::AddCommonItem(const std::string& name, const std::string& modelName, float x,
                               float y, float z, int32_t id, const LuaFunctionRef& func,
                               const LuaTableRef& table) {
    SceneObjectData data;
    data.type = SceneObjectData::TYPE_COMMON_ITEM;
    data.id = id;
    data.name = name;
    data.modelName = modelName;
    data.pos = glm::vec3(x, y, z);
    if (func) {
        data.onTouchObject = [func, table](const SceneObjectData&) {
            CSHelper::CallFunction(func, {table ? ScriptValue(table) : ScriptValue{}});
        };
    }
    scene::SceneObjectManager::AddObject(data);
}

void SceneCalls::RemoveCommonItem(int32_t id) {
    RemoveSceneObject(SceneObjectData::TYPE_COMMON_ITEM, id);
}

void SceneCalls::RemoveSceneObject(int32_t kind, int32_t id) {
    scene::SceneObjectManager::RemoveObject(kind, id);
}

void SceneCalls::AddSceneObjectList(const std::string& json) {
    for (const SceneObjectData& r : recordsOf(json)) actor::ActorInterpreter::addSceneObject(r);
}

void SceneCalls::RemoveSceneObjectList(const std::string& json) {
    for (const SceneObjectData& r : recordsOf(json)) RemoveSceneObject(r.type, r.id);
}

int32_t SceneCalls::Convert2Int(const ScriptValue& value) {
    const auto* d = std::get_if<double>(&value);
    if (d == nullptr || !std::isfinite(*d) || std::fabs(*d) >= 2147483648.0) return 0;
    return static_cast<int32_t>(*d);
}

void SceneCalls::changeSceneLightTone(int32_t sceneId, int32_t index, bool asDefault) {
    auto& rows = data::CTplSceneData::mDictData;
    if (auto row = rows.find(sceneId); asDefault && row != rows.end() && row->second) {
        // The rows are shared read-only: the changed one replaces it.
        auto changed = std::make_shared<data::TplSceneData>(*row->second);
        changed->scene_light_id = index;
        row->second = std::move(changed);
    }
    const scene::AbstractScene* current = scene::LevelManager::existingScene();
    if (current == nullptr || current->sceneId != sceneId) return;
    scene::SceneChangeLightToneActionEvent event;
    event.index = index;
    event.time = 1.0f;
    offer(event);
}

void SceneCalls::CopyStartOpenDoor(int32_t wave) {
    scene::SceneObjectManager::CopyStartOpenDoor(wave);  // waves 1 up to it, in order
}

void SceneCalls::CloseDoor(int32_t wave) {
    scene::SceneObjectManager::CloseDoor(wave);
}

void SceneCalls::PlayDramaCutScene(const std::string& dramaId) {
    scene::ScenePlayDramaActionEvent event;
    event.DramaId = dramaId;
    offer(event);
}

void SceneCalls::PlayDramaCutSceneById(int32_t pointId) {
    scene::playDramaPoint(pointId);
}

void SceneCalls::SkipDramaCutScene() {
    scene::SceneSkipDramaActionEvent event;
    event.isSkipTalk = false;
    offer(event);
}

void SceneCalls::SkipDramaTalk() {
    scene::SceneSkipDramaActionEvent event;
    event.isSkipTalk = true;
    offer(event);
}

namespace {

std::string statueText(const LuaTableRef& table, const char* key) {
    const ScriptValue v = table->get(key);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (std::holds_alternative<std::monostate>(v)) return {};
    throw lua::ArgError(std::string("ShowSceneStatue: field ") + key + " is no text");
}

int32_t statueNumber(const LuaTableRef& table, const char* key) {
    return SceneCalls::Convert2Int(table->get(key));
}

// The record of the ranked player the table describes.
std::shared_ptr<actor::ActorVo> statueRecord(const LuaTableRef& table) {
    auto vo = std::make_shared<actor::ActorVo>();
    vo->name = statueText(table, "name");
    vo->cloth = statueNumber(table, "cloth");
    vo->equip = statueNumber(table, "equip");
    vo->god_cloth = statueNumber(table, "god_cloth");
    vo->god_equip = statueNumber(table, "god_equip");
    // The look id has no field of its own; the god weapon's number gives it.
    vo->looks_ID = vo->god_equip;
    vo->wingResID = statueNumber(table, "wing");
    vo->montResID = statueNumber(table, "zuoqi");
    vo->factionName = statueText(table, "faction_name");
    vo->fillNativeData(statueNumber(table, "prof"), 1, statueNumber(table, "sex"),
                       actor::ActorVo::TYPE_PLAYER);
    const ScriptValue titles = table->get("title_list");
    if (const auto* list = std::get_if<LuaTableRef>(&titles); list && *list && (*list)->alive()) {
        const std::size_t n = (*list)->length();
        for (std::size_t i = 1; i <= n; ++i)
            vo->titleList.push_back(SceneCalls::Convert2Int((*list)->get(static_cast<int64_t>(i))));
    }
    combat::TitleInfo best;
    best.index = 0;
    best.name = "上次最佳";
    best.type = combat::TitleInfo::TYPE_LAB;
    vo->addTitleList.push_back(best);
    return vo;
}

actor::Actor* raiseStatue(std::shared_ptr<actor::ActorVo> vo, float x, float y, float z, float rx,
                          float ry, float rz) {
    actor::Actor* statue =
        actor::QVActorFactory::instStatueRole(std::move(vo), x, y, z, rx, ry, rz);
    if (statue == nullptr) return nullptr;
    if (auto* current = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene()))
        current->addNpc(statue);
    return statue;
}

}  // namespace

void SceneCalls::ShowSceneStatue(const LuaTableRef& table, float x, float y, float z, float rx,
                                 float ry, float rz, int32_t defaultModelId) {
    if (table && table->alive()) {
        try {
            actor::Actor* statue = raiseStatue(statueRecord(table), x, y, z, rx, ry, rz);
            if (statue && statue->CombatUIMgr) statue->CombatUIMgr->ShowTitle(true);
        } catch (const std::exception& e) {
            engine::ScriptLog::error("ShowSceneStatue: {}", e.what());
            throw;
        }
        table->Dispose();
        return;
    }
    auto row = data::CTplChaRes::GetTpl(defaultModelId);
    if (!row)
        throw lua::ArgError("ShowSceneStatue: no character resource " +
                            std::to_string(defaultModelId));
    auto vo = std::make_shared<actor::ActorVo>();
    vo->name = "虚位以待";
    vo->tplRes = row;
    vo->sex = row->sex;
    raiseStatue(std::move(vo), x, y, z, rx, ry, rz);
}

void SceneCalls::PlayNPCSoundById(int32_t soundId, engine::Object* go) {
    fx::SoundFxManager::PlayNPCSoundById(soundId, go);
}

void SceneCalls::ShowNpcTalk(bool show, int32_t npcRefId) {
    if (show)
        control::AiNPC::startfocus(npcRefId);
    else
        control::AiNPC::endFocus();
}

void SceneCalls::TmpUnlockNpcTalk() {
    if (actor::ActorHelper::getMainHero() != nullptr) control::AiNPC::tmpUnlock();
}

void SceneCalls::Bind(lua_State* L) {
    using C = SceneCalls;
    lua::defineStatics(
        L, "LuaHelper",
        {lua::fn<&C::AddCommonItem>("AddCommonItem"),
         lua::fn<&C::RemoveCommonItem>("RemoveCommonItem"),
         lua::fn<&C::RemoveSceneObject>("RemoveSceneObject"),
         lua::fn<&C::AddSceneObjectList>("AddSceneObjectList"),
         lua::fn<&C::RemoveSceneObjectList>("RemoveSceneObjectList"),
         lua::fn<&C::Convert2Int>("Convert2Int"), lua::fn<&C::ShowSceneStatue>("ShowSceneStatue"),
         lua::fn<&C::PlayNPCSoundById>("PlayNPCSoundById"), lua::fn<&C::ShowNpcTalk>("ShowNpcTalk"),
         lua::fn<&C::TmpUnlockNpcTalk>("TmpUnlockNpcTalk"),
         lua::fn<&C::changeSceneLightTone>("changeSceneLightTone"),
         lua::fn<&C::CopyStartOpenDoor>("CopyStartOpenDoor"), lua::fn<&C::CloseDoor>("CloseDoor"),
         lua::fn<&C::PlayDramaCutScene>("PlayDramaCutScene"),
         lua::fn<&C::PlayDramaCutSceneById>("PlayDramaCutSceneById"),
         lua::fn<&C::SkipDramaCutScene>("SkipDramaCutScene"),
         lua::fn<&C::SkipDramaTalk>("SkipDramaTalk")});
}

}  // namespace script
