#include "script/ActorCalls.h"

#include <cstdio>
#include <limits>

#include "actor/ActorInterpreter.h"
#include "actor/QVActorFactory.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplMonster.h"
#include "foundation/QVPropertySymbolContext.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"
#include "scene/SceneBase.h"
#include "scene/SceneObject.h"
#include "scene/SceneObjectManager.h"
#include "script/LuaData.h"
#include "script/WorldCallSupport.h"
#include "script/lua/LuaBind.h"

namespace script {

namespace {

using actor::Actor;
using actor::ActorVo;
using foundation::PropertyType;
using foundation::StringUtils;

const std::vector<Actor*>& noActors() {
    static const std::vector<Actor*> none;
    return none;
}
const std::vector<Actor*>& actorsOfKind(int32_t kind) {
    actor::AOIComponent* area = world::aoi();
    return area ? area->getActorsByType(kind) : noActors();
}

std::string decimalText(const foundation::QVPropertyDictionary& pd, int16_t id, PropertyType type) {
    switch (type) {
        case PropertyType::Int8:
            return std::to_string(pd.GetValue<uint8_t>(id));
        case PropertyType::Int16:
            return std::to_string(pd.GetValue<int16_t>(id));
        case PropertyType::Int32:
            return std::to_string(pd.GetValue<int32_t>(id));
        case PropertyType::Int64:
            return std::to_string(pd.GetValue<int64_t>(id));
        case PropertyType::Float32: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.7g", pd.GetValue<float>(id));
            return buffer;
        }
        case PropertyType::String:
            return pd.GetValue<foundation::PropertyText>(id).value_or(std::string());
    }
    return {};
}

[[noreturn]] void notNumber(const std::string& key, const std::string& value) {
    throw lua::ArgError("setActorProperty " + key + ": not a number: " + value);
}

// The text in the symbol's value type; strict for every number type but int32.
foundation::PropertyValue typedValue(PropertyType type, const std::string& key,
                                     const std::string& text) {
    int64_t wide = 0;
    switch (type) {
        case PropertyType::Int8:
            if (!StringUtils::parseInt64(text, wide) || wide < 0 || wide > 255)
                notNumber(key, text);
            return static_cast<uint8_t>(wide);
        case PropertyType::Int16:
            if (!StringUtils::parseInt64(text, wide) ||
                wide < std::numeric_limits<int16_t>::min() ||
                wide > std::numeric_limits<int16_t>::max())
                notNumber(key, text);
            return static_cast<int16_t>(wide);
        case PropertyType::Int32:
            return world::int32Or0(text);
        case PropertyType::Int64:
            if (!StringUtils::parseInt64(text, wide)) notNumber(key, text);
            return wide;
        case PropertyType::Float32: {
            float f = 0;
            if (!StringUtils::parseFloat(text, f)) notNumber(key, text);
            return f;
        }
        case PropertyType::String:
            return foundation::PropertyText(text);
    }
    return foundation::PropertyText(text);
}

double numberField(const LuaTableRef& table, const char* key, const char* call = "DynamicAddNPC") {
    const ScriptValue v = table->get(key);
    const auto* d = std::get_if<double>(&v);
    if (d == nullptr) throw lua::ArgError(std::string(call) + ": field " + key + " is no number");
    return *d;
}

// A text field; "" when it is none (a number is taken as its text).
std::string textField(const LuaTableRef& table, const char* key) {
    const ScriptValue v = table->get(key);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
    return {};
}

void leave(const std::string& actorId) {
    net::QVGameContext* context = net::QVGameContext::Instance();
    if (context == nullptr) return;
    scene::SceneActorLeaveSceneActionEvent event;
    event.ActorId = actorId;
    context->lookupActionEvent(event);
}

}  // namespace

engine::Object* ActorCalls::GetPlayerByName(const std::string& name) {
    for (Actor* a : actorsOfKind(ActorVo::TYPE_PLAYER))
        if (a && a->actorVo && a->actorVo->name == name) return &a->object();
    return nullptr;
}

std::string ActorCalls::GetSceneActorInfo() {
    std::vector<SceneActorInfo> list;
    actor::AOIComponent* area = world::aoi();
    if (area == nullptr) return JsonUtil<SceneActorInfo>::ListToJson(list);
    for (Actor* a : area->getActors()) {
        if (a == nullptr || !a->actorVo) continue;
        const ActorVo& vo = *a->actorVo;
        if (vo.type == ActorVo::TYPE_MONSTER && (!vo.tplMonster || vo.tplMonster->type != 2))
            continue;
        const glm::vec3 at = a->transform().position();
        list.emplace_back(vo.type, vo.prof, vo.sex, vo.clan, at.x, at.z);
    }
    return JsonUtil<SceneActorInfo>::ListToJson(list);
}

int64_t ActorCalls::getActorByRefId(int32_t kind, int32_t refId, int32_t) {
    actor::AOIComponent* area = world::aoi();
    Actor* a = area ? area->findActorByRefId(kind, refId) : nullptr;
    return a && a->actorVo ? a->actorVo->long_id : 0;
}

int64_t ActorCalls::getActorByType(int32_t kind) {
    for (Actor* a : actorsOfKind(kind))
        if (a && a->actorVo) return a->actorVo->long_id;
    return -1;
}

bool ActorCalls::hasActor(const std::string& instId) {
    net::QVGameContext* context = net::QVGameContext::Instance();
    return context && context->getActorManager().findActor(instId) != nullptr;
}

int64_t ActorCalls::findLootInRange(float range) {
    Actor* h = world::hero();
    if (h == nullptr) return -1;
    scene::SceneObject* loot =
        scene::SceneObjectManager::findLootInRange(h->transform().position(), range);
    return loot && loot->data ? loot->data->longId : -1;
}

std::string ActorCalls::GetAllPlayerDataInAOI() {
    std::string out;
    for (Actor* a : actorsOfKind(ActorVo::TYPE_PLAYER)) {
        if (a == nullptr || !a->actorVo) continue;
        if (!out.empty()) out += '|';
        out += a->actorVo->instId;
    }
    return out;
}

std::string ActorCalls::getTeamMemberPosition() {
    return JsonUtil<data::TeamPositionInfo>::ListToJson(data::GlobalData::getTeamPostion());
}

ScriptValue ActorCalls::getActorProperty(const ScriptValue& instId, const ScriptValue& key) {
    const auto* id = std::get_if<std::string>(&instId);
    const auto* name = std::get_if<std::string>(&key);
    if (id == nullptr || name == nullptr) return std::string();
    Actor* a = actor::AOIComponent::getActor(*id);
    if (a == nullptr || !a->actorVo) return std::string();
    auto symbol = foundation::QVPropertySymbolContext::GetPropertySymbol(*name);
    if (!symbol) return {};
    const auto type = symbol->Type();
    if (!type || !a->actorVo->pd) return std::string();
    try {
        return decimalText(*a->actorVo->pd, symbol->Id(), *type);
    } catch (const foundation::PropertyError&) {
        return std::string();  // a cell of another type
    }
}

void ActorCalls::setActorProperty(const std::string& instId, const std::string& key,
                                  const std::string& value) {
    if (scene::LevelManager::existingScene() == nullptr) return;
    Actor* a = actor::AOIComponent::getActor(instId);
    if (a == nullptr || !a->actorVo) return;
    auto symbol = foundation::QVPropertySymbolContext::GetPropertySymbol(key);
    if (!symbol || !symbol->Type()) return;
    const foundation::PropertyValue typed = typedValue(*symbol->Type(), key, value);
    if (a->actorVo->pd) a->actorVo->pd->Update(*symbol, typed);
}

void ActorCalls::updateSymbol(int16_t id, const std::string& key, const std::string& typeName,
                              const std::string& name, const std::string& description) {
    foundation::QVPropertySymbolContext::AddPropertySymbol(id, key, typeName, name, description);
}

void ActorCalls::contactActor(const std::string& instId) {
    if (scene::LevelManager::existingScene() == nullptr) return;
    Actor* target = actor::AOIComponent::getActor(instId);
    control::ManualCtrl* manual = world::manualOf(world::hero());
    if (target && manual) manual->contactTarget(target, foundation::ObjectArray{target});
}

void ActorCalls::setAIDataWithObjId(int32_t objId, const std::string& text) {
    actor::AOIComponent* area = world::aoi();
    Actor* a = area ? area->getActorByObjId(objId, false) : nullptr;
    control::AiManager* ai = world::aiOf(a);
    if (control::AiBase* current = ai ? ai->getCurrentAi() : nullptr) current->setData(text);
}

void ActorCalls::setPlayerDamageRecord(const std::string& pairs, int32_t monsterObjId) {
    actor::ActorInterpreter::startRecordDamage(
        StringUtils::splitToInt(pairs, StringUtils::SEP_comma), monsterObjId);
}

void ActorCalls::endPlayerDamageRecord() {
    actor::ActorInterpreter::endRecordDamage();
}

void ActorCalls::DynamicAddNPC(const LuaTableRef& table) {
    if (!table || !table->alive()) return;
    scene::SceneObjectData record;
    const ScriptValue res = table->get("resName");
    const auto* resText = std::get_if<std::string>(&res);
    record.id = resText ? world::int32Or0(*resText) : 0;
    // Required numbers, read before anything is made.
    const double x = numberField(table, "pos_x");
    const double z = numberField(table, "pos_y");
    const double y = numberField(table, "eulerAngles");
    record.pos = glm::vec3(static_cast<float>(static_cast<int32_t>(x)), 0.0f,
                           static_cast<float>(static_cast<int32_t>(z)));
    record.ratate = glm::vec3(0.0f, static_cast<float>(static_cast<int32_t>(y)), 0.0f);
    actor::AbstractActor* made = actor::QVActorFactory::instNpc(record);
    auto* npc = dynamic_cast<Actor*>(made);
    if (npc == nullptr) return;
    const ScriptValue ai = table->get("ai");
    if (const auto* type = std::get_if<double>(&ai)) {
        if (npc->ActCtrl) npc->ActCtrl->setCharCtrl(0.27f, 1.4f);
        npc->aiActive = true;
        if (control::IAiManager* manager = npc->AiMgr()) manager->addAI(static_cast<int>(*type));
    }
    table->Dispose();
    if (auto* current = dynamic_cast<scene::SceneBase*>(scene::LevelManager::existingScene()))
        current->addNpc(npc);
}

void ActorCalls::DynamicAddActor(const LuaTableRef& table) {
    if (!table || !table->alive()) return;
    constexpr const char* kCall = "DynamicAddActor";
    const std::string armId = textField(table, "armId");
    const std::string id = textField(table, "id");
    const std::string name = textField(table, "name");
    // Every required number is read before anything is made.
    const double x = numberField(table, "x", kCall);
    const double y = numberField(table, "y", kCall);
    const auto kind = static_cast<int32_t>(numberField(table, "type", kCall));
    int64_t longId = 0;
    if (!StringUtils::parseInt64(id, longId))
        throw lua::ArgError(std::string(kCall) + ": id is no 64-bit integer: " + id);
    auto vo = std::make_shared<ActorVo>();
    if (kind == ActorVo::TYPE_MONSTER) {
        const std::string weaponId = textField(table, "weaponId");
        const std::string wingId = textField(table, "wingId");
        const auto level = static_cast<int32_t>(numberField(table, "level", kCall));
        const auto prof = static_cast<int32_t>(numberField(table, "profession", kCall));
        const auto sex = static_cast<int32_t>(numberField(table, "sex", kCall));
        const auto hp = static_cast<int64_t>(numberField(table, "hp", kCall));
        const auto hpMax = static_cast<int64_t>(numberField(table, "hpmax", kCall));
        vo->cloth = world::int32Or0(armId);
        vo->equip = world::int32Or0(weaponId);
        vo->wingResID = world::int32Or0(wingId);
        vo->god_cloth = vo->god_equip = vo->looks_ID = vo->montResID = 0;
        vo->red_name = false;
        vo->level = level;
        vo->fillNativeData(prof, level, sex, ActorVo::TYPE_PLAYER);
        vo->hp = hp;
        vo->hp_max = hpMax;
        vo->isBoss = true;
        vo->updateWeapon(std::to_string(vo->equip));
    } else if (kind == ActorVo::TYPE_COMPANION || kind == ActorVo::TYPE_FAIRY) {
        vo->fillNativeDataNonCombatPet(world::int32Or0(armId), id, kind);
        vo->masterId = data::GlobalData::Instance().playerVo.long_id;
    }
    vo->long_id = longId;
    vo->obj_id = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(longId)));
    vo->role_id = 0;
    vo->instId = id;
    vo->name = name;
    vo->type = kind;
    vo->cachePos = glm::vec3(static_cast<float>(static_cast<int32_t>(x)), 0.0f,
                             static_cast<float>(static_cast<int32_t>(y)));
    vo->speed = 5000;
    vo->pd = std::make_shared<foundation::QVPropertyDictionary>();
    actor::ActorInterpreter::cacheRemoteActor(std::move(vo));
    table->Dispose();
}

void ActorCalls::DynamicRemoveActor(const std::string& instId) {
    leave(instId);
}

void ActorCalls::DynamicRemoveNPC(int32_t npcId) {
    leave(std::to_string(npcId) + "_NPC");
}

void ActorCalls::AddMonsterConfig2Tpl(int32_t id, int32_t resId, const std::string& name) {
    auto& rows = data::CTplMonster::mDictData;
    if (rows.contains(id)) return;
    auto row = std::make_shared<data::TplMonster>();
    row->id = id;
    row->res = resId;
    row->name = name;
    rows.emplace(id, std::move(row));
    data::CTplMonster::mRowOrder.push_back(id);
}

namespace {

// The id comes back as the scripts' 64-bit number object.
int getActorByRefIdForScripts(lua_State* L) {
    const int64_t id = ActorCalls::getActorByRefId(
        lua::Arg<int32_t>::get(L, 1), lua::Arg<int32_t>::get(L, 2), lua::Arg<int32_t>::get(L, 3));
    lua::pushNew<LuaLong>(L, "LuaLong", id);
    return 1;
}

}  // namespace

void ActorCalls::Bind(lua_State* L) {
    using A = ActorCalls;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&A::GetPlayerByName>("GetPlayerByName"),
                        lua::fn<&A::GetSceneActorInfo>("GetSceneActorInfo"),
                        {"getActorByRefId", &lua::guarded<&getActorByRefIdForScripts>},
                        lua::fn<&A::getActorByType>("getActorByType"),
                        lua::fn<&A::hasActor>("hasActor"),
                        lua::fn<&A::findLootInRange>("findLootInRange"),
                        lua::fn<&A::GetAllPlayerDataInAOI>("GetAllPlayerDataInAOI"),
                        lua::fn<&A::getTeamMemberPosition>("getTeamMemberPosition"),
                        lua::fn<&A::getActorProperty>("getActorProperty"),
                        lua::fn<&A::setActorProperty>("setActorProperty"),
                        lua::fn<&A::updateSymbol>("updateSymbol"),
                        lua::fn<&A::contactActor>("contactActor"),
                        lua::fn<&A::setAIDataWithObjId>("setAIDataWithObjId"),
                        lua::fn<&A::setPlayerDamageRecord>("setPlayerDamageRecord"),
                        lua::fn<&A::endPlayerDamageRecord>("endPlayerDamageRecord"),
                        lua::fn<&A::DynamicAddNPC>("DynamicAddNPC"),
                        lua::fn<&A::DynamicAddActor>("DynamicAddActor"),
                        lua::fn<&A::DynamicRemoveActor>("DynamicRemoveActor"),
                        lua::fn<&A::DynamicRemoveNPC>("DynamicRemoveNPC"),
                        lua::fn<&A::AddMonsterConfig2Tpl>("AddMonsterConfig2Tpl")});
}

}  // namespace script
