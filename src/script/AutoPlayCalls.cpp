#include "script/AutoPlayCalls.h"

#include <vector>

#include "data/GlobalData.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Log.h"
#include "script/CSHelper.h"
#include "script/LuaData.h"
#include "script/WorldCallSupport.h"
#include "script/lua/LuaBind.h"

namespace script {

namespace {

using data::GlobalData;
using foundation::StringUtils;

GlobalData& settings() {
    return GlobalData::Instance();
}

template <std::size_t N>
std::string listJson(const bool (&list)[N]) {
    return JsonUtil<bool>::ListToJson(std::vector<bool>(list, list + N));
}

template <std::size_t N>
void setAt(bool (&list)[N], int32_t position, bool value) {
    if (position >= 1 && position <= static_cast<int32_t>(N)) list[position - 1] = value;
}

}  // namespace

float AutoPlayCalls::GetUseHPItemPercent() {
    return settings().useHPItemPercent;
}
void AutoPlayCalls::SetUseHPItemPercent(float value) {
    settings().useHPItemPercent = value;
}
bool AutoPlayCalls::GetBuyHPItem() {
    return settings().isBuyHPItem;
}
void AutoPlayCalls::SetBuyHPItem(bool value) {
    settings().isBuyHPItem = value;
}
bool AutoPlayCalls::GetIsAutoRestore() {
    return settings().isRestore;
}
void AutoPlayCalls::SetIsAutoRestore(bool value) {
    settings().isRestore = value;
}
bool AutoPlayCalls::GetIsAutoBuyAndUseExp() {
    return settings().isBuyAndUseExp;
}
void AutoPlayCalls::SetIsAutoBuyAndUseExp(bool value) {
    settings().isBuyAndUseExp = value;
}
bool AutoPlayCalls::GetIsAutoBuyAndUsePower() {
    return settings().isBuyAndUsePower;
}
void AutoPlayCalls::SetIsAutoBuyAndUsePower(bool value) {
    settings().isBuyAndUsePower = value;
}
bool AutoPlayCalls::GetIsAutoBattleCollecting() {
    return settings().isBattleCollecting;
}
void AutoPlayCalls::SetIsAutoBattleCollecting(bool value) {
    settings().isBattleCollecting = value;
}
std::string AutoPlayCalls::GetIsAutoCollectType() {
    return listJson(settings().CollectTypeList);
}
void AutoPlayCalls::SetIsAutoCollectType(int32_t position, bool value) {
    setAt(settings().CollectTypeList, position, value);
}
std::string AutoPlayCalls::GetIsAutoEquipColorList() {
    return listJson(settings().CollectEquipColorList);
}
void AutoPlayCalls::SetIsAutoEquipColorList(int32_t position, bool value) {
    setAt(settings().CollectEquipColorList, position, value);
}
int32_t AutoPlayCalls::GetAutoRangeType() {
    return settings().AutoRangeType;
}
void AutoPlayCalls::SetAutoRangeType(int32_t type) {
    settings().AutoRangeType = type;
    if (control::AiManager* ai = world::aiOf(world::hero()))
        ai->Set_AI_SIGHT_RANGE(type == 1 ? 25.0f : 10000.0f);
}
bool AutoPlayCalls::GetDropEquipFalse() {
    return settings().isDropEquipFalse;
}
void AutoPlayCalls::SetDropEquipFalse(bool value) {
    settings().isDropEquipFalse = value;
}
void AutoPlayCalls::SetAutoPickup(bool value) {
    settings().isAutoLoot = value;
}
void AutoPlayCalls::SetFullBag(bool value) {
    settings().isFullBag = value;
}

bool AutoPlayCalls::isHang() {
    control::ManualCtrl* manual = world::manualOf(world::hero());
    return manual != nullptr && manual->isHang();
}

void AutoPlayCalls::setHang(bool value, const std::string& monsterRefId) {
    actor::Actor* h = world::hero();
    if (h == nullptr) {
        settings().playerVo.currentHangState = value;
        return;
    }
    if (control::ManualCtrl* manual = world::manualOf(h))
        manual->setHang(value, monsterRefId, monsterRefId.empty());
}

void AutoPlayCalls::StopHeroCurAction() {
    actor::Actor* h = world::hero();
    control::ActorCtrl* c = world::ctrlOf(h);
    if (c == nullptr) return;
    setHang(false, {});
    c->clearCurAction(3, false, "");
    c->stopMove(control::ActorCtrl::STOP_ANIM_TYPE_ANIM_VALUE, false, true);
    CSHelper::BrocastEvent2Lua("UpdateHeroHang", ScriptArgs{false});
    if (control::AiHero* ai = world::aiHeroOf(h)) ai->setMainType(0, {});
}

void AutoPlayCalls::SetAutoFind(const std::string& monsterRefId) {
    actor::Actor* h = world::hero();
    if (world::ctrlOf(h) == nullptr) return;
    const auto row = data::CTplMonster::mDictData.find(world::int32Or0(monsterRefId));
    if (row == data::CTplMonster::mDictData.end() || !row->second) return;
    if (control::AiHero* ai = world::aiHeroOf(h)) ai->setMainType(4, monsterRefId);
    if (row->second->type == 5)
        if (control::AiManager* ai = world::aiOf(h)) ai->setAutoFindCollect(monsterRefId);
}

void AutoPlayCalls::resetManual() {
    if (control::ManualCtrl* manual = world::manualOf(world::hero())) manual->resetManual(true);
}

void AutoPlayCalls::setHangPoint(const std::string& points) {
    control::ManualCtrl* manual = world::manualOf(world::hero());
    if (manual == nullptr) return;
    std::vector<glm::vec3> list;
    for (const std::string& part : StringUtils::splitToStr(points, StringUtils::SEP_pound)) {
        const auto pieces = StringUtils::splitToStr(part, StringUtils::SEP_comma);
        if (pieces.size() != 2) continue;
        list.emplace_back(static_cast<float>(world::int32Or0(pieces[0])), 0.0f,
                          static_cast<float>(world::int32Or0(pieces[1])));
    }
    manual->setHangPoint(&list);
}

void AutoPlayCalls::setCollect(bool, const std::string& refId) {
    const int32_t id = world::int32Or0(refId);
    if (id != 0) contactCollect(id);
}

void AutoPlayCalls::contactCollect(int32_t refId) {
    if (control::ManualCtrl* manual = world::manualOf(world::hero())) manual->contactCollect(refId);
}

bool AutoPlayCalls::isFollow() {
    control::ManualCtrl* manual = world::manualOf(world::hero());
    return manual != nullptr && manual->isFollow();
}

void AutoPlayCalls::setFollow(bool value) {
    if (control::ManualCtrl* manual = world::manualOf(world::hero())) manual->setFollow(value);
}

bool AutoPlayCalls::isSeekingPath() {
    control::ManualCtrl* manual = world::manualOf(world::hero());
    return manual != nullptr && manual->isSeekingPath();
}

int32_t AutoPlayCalls::getHeroAIState() {
    control::ManualCtrl* manual = world::manualOf(world::hero());
    return manual ? manual->getAIState() : -1;
}

void AutoPlayCalls::setMoState(bool value, int32_t npcRefId) {
    actor::AOIComponent* area = world::aoi();
    actor::Actor* npc = area ? area->findNpcByRefId(npcRefId) : nullptr;
    if (npc == nullptr) {
        engine::Log::error("NPC不存在");
        return;
    }
    if (control::ManualCtrl* manual = world::manualOf(world::hero()))
        manual->setMo(value, &npc->object());
}

void AutoPlayCalls::Bind(lua_State* L) {
    using A = AutoPlayCalls;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&A::GetUseHPItemPercent>("GetUseHPItemPercent"),
                        lua::fn<&A::SetUseHPItemPercent>("SetUseHPItemPercent"),
                        lua::fn<&A::GetUseMPItemPercent>("GetUseMPItemPercent"),
                        lua::fn<&A::SetUseMPItemPercent>("SetUseMPItemPercent"),
                        lua::fn<&A::GetBuyHPItem>("GetBuyHPItem"),
                        lua::fn<&A::SetBuyHPItem>("SetBuyHPItem"),
                        lua::fn<&A::GetIsAutoRestore>("GetIsAutoRestore"),
                        lua::fn<&A::SetIsAutoRestore>("SetIsAutoRestore"),
                        lua::fn<&A::GetIsAutoBuyAndUseExp>("GetIsAutoBuyAndUseExp"),
                        lua::fn<&A::SetIsAutoBuyAndUseExp>("SetIsAutoBuyAndUseExp"),
                        lua::fn<&A::GetIsAutoBuyAndUsePower>("GetIsAutoBuyAndUsePower"),
                        lua::fn<&A::SetIsAutoBuyAndUsePower>("SetIsAutoBuyAndUsePower"),
                        lua::fn<&A::GetIsAutoBattleCollecting>("GetIsAutoBattleCollecting"),
                        lua::fn<&A::SetIsAutoBattleCollecting>("SetIsAutoBattleCollecting"),
                        lua::fn<&A::GetIsAutoCollectType>("GetIsAutoCollectType"),
                        lua::fn<&A::SetIsAutoCollectType>("SetIsAutoCollectType"),
                        lua::fn<&A::GetIsAutoEquipColorList>("GetIsAutoEquipColorList"),
                        lua::fn<&A::SetIsAutoEquipColorList>("SetIsAutoEquipColorList"),
                        lua::fn<&A::GetAutoRangeType>("GetAutoRangeType"),
                        lua::fn<&A::SetAutoRangeType>("SetAutoRangeType"),
                        lua::fn<&A::GetDropEquipFalse>("GetDropEquipFalse"),
                        lua::fn<&A::SetDropEquipFalse>("SetDropEquipFalse"),
                        lua::fn<&A::SetAutoPickup>("SetAutoPickup"),
                        lua::fn<&A::SetFullBag>("SetFullBag"),
                        lua::fn<&A::isHang>("isHang"),
                        lua::fn<&A::setHang>("setHang"),
                        lua::fn<&A::StopHeroCurAction>("StopHeroCurAction"),
                        lua::fn<&A::SetAutoFind>("SetAutoFind"),
                        lua::fn<&A::resetManual>("resetManual"),
                        lua::fn<&A::setHangPoint>("setHangPoint"),
                        lua::fn<&A::setCollect>("setCollect"),
                        lua::fn<&A::contactCollect>("contactCollect"),
                        lua::fn<&A::isFollow>("isFollow"),
                        lua::fn<&A::setFollow>("setFollow"),
                        lua::fn<&A::isSeekingPath>("isSeekingPath"),
                        lua::fn<&A::getHeroAIState>("getHeroAIState"),
                        lua::fn<&A::setMoState>("setMoState")});
}

}  // namespace script
