#include "script/CSLuaHelper.h"

#include <cmath>

#include "script/LuaManager.h"

namespace script {

namespace {

// The call of a ready host, or none.
std::optional<ScriptArgs> callReady(const char* name, const ScriptArgs& args) {
    if (!LuaManager::Verify()) return std::nullopt;
    return LuaManager::instance().CallFunction(name, args);
}

// A script number truncated toward zero; 0 for anything else or out of range.
int64_t integerOf(const std::optional<ScriptArgs>& results) {
    if (!results || results->empty()) return 0;
    const ScriptValue& v = results->front();
    double d = 0;
    if (const auto* n = std::get_if<double>(&v))
        d = *n;
    else if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<int64_t>(d);
}

int32_t int32Of(const std::optional<ScriptArgs>& results) {
    const int64_t v = integerOf(results);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

std::optional<ScriptArgs> CSLuaHelper::CallMethod(const std::string& moduleName,
                                                  const std::string& funcName,
                                                  const ScriptArgs& args) {
    if (LuaManager::isDestroy()) return std::nullopt;
    return LuaManager::instance().CallFunction(moduleName + "." + funcName, args);
}

void CSLuaHelper::scriptGC() {
    if (LuaManager::isDestroy()) return;
    LuaManager::instance().LuaGC();
}

void CSLuaHelper::NoticeMsg(const std::string& str) {
    callReady("NoticeCtrl.Msg", {str});
}

void CSLuaHelper::BrocastEvent2Lua(const std::string& eventType, const ScriptArgs* parms) {
    if (!LuaManager::Verify()) return;
    ScriptArgs args;
    args.reserve((parms ? parms->size() : 0) + 1);
    args.emplace_back(eventType);
    if (parms) args.insert(args.end(), parms->begin(), parms->end());
    LuaManager::instance().CallFunction("GameManager.ExternalEvent", args);
}

std::string CSLuaHelper::GetFactionPositionName(int32_t pos) {
    auto results = callReady("LeagueCtrl.GetPosNameByID", {int64_t{pos}});
    if (!results || results->empty()) return {};
    const ScriptValue& v = results->front();
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) {
        if (std::trunc(*d) == *d && std::fabs(*d) < 1e15)
            return std::to_string(static_cast<int64_t>(*d));
        return std::to_string(*d);
    }
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    return {};
}

int32_t CSLuaHelper::GetNpcState(int32_t npcId) {
    return int32Of(callReady("TaskController.GetMainTaskByNPC", {int64_t{npcId}}));
}

int32_t CSLuaHelper::GetGuardLevel(int64_t objId) {
    return int32Of(callReady("CopyGuardController.GetGuardLevel", {objId}));
}

void CSLuaHelper::dramaShowBG(bool value) {
    callReady("AdvDramaController.DisplayBG", {value});
}

void CSLuaHelper::dramaShowTalk(const std::string& name, const std::string& talk) {
    callReady("AdvDramaController.RefreshContent", {name, talk});
}

void CSLuaHelper::dramaShowBossPose(bool value, int32_t id) {
    callReady("AdvDramaController.DisplayBossBG", {value, int64_t{id}});
}

void CSLuaHelper::dramaShowBossDes(const std::string& name, const std::string& content) {
    callReady("AdvDramaController.RefreshBossDesContent", {name, content});
}

void CSLuaHelper::dramaShowBlackTran(bool forward, float time) {
    callReady("AdvDramaController.ShowBlack", {forward, static_cast<double>(time)});
}

void CSLuaHelper::ShowMarryAnimFinishView() {
    callReady("AdvDramaController.ShowMarryPart", {});
}

}  // namespace script
