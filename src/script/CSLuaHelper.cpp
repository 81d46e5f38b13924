#include "script/CSLuaHelper.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "script/LuaManager.h"

namespace script {

namespace {

// Calls a ready host with the values as arguments; converts only the first result, into
// *first when given. False when the host is not ready or the call answered none.
template <class... A>
bool callReady(std::string_view name, ScriptValue* first, A&&... values) {
    if (!LuaManager::Verify()) return false;
    const std::array<ScriptValue, sizeof...(A)> args{ScriptValue(std::forward<A>(values))...};
    return LuaManager::instance().Invoke(
        name, args, first ? std::span<ScriptValue>(first, 1) : std::span<ScriptValue>());
}

// A script number truncated toward zero; 0 for anything else or out of range.
int64_t integerOf(const ScriptValue& v) {
    double d = 0;
    if (const auto* n = std::get_if<double>(&v))
        d = *n;
    else if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<int64_t>(d);
}

int32_t int32Of(const ScriptValue& v) {
    const int64_t i = integerOf(v);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(i)));
}

// The first result of a ready host's call, none when it failed or gave none.
template <class... A>
ScriptValue firstOf(std::string_view name, A&&... values) {
    ScriptValue first;
    if (!callReady(name, &first, std::forward<A>(values)...)) return {};
    return first;
}

}  // namespace

std::optional<ScriptArgs> CSLuaHelper::CallMethod(const std::string& moduleName,
                                                  const std::string& funcName,
                                                  const ScriptArgs& args) {
    if (LuaManager::isDestroy()) return std::nullopt;
    // The dotted name, joined on the stack when it is short.
    char buffer[128];
    const std::size_t length = moduleName.size() + 1 + funcName.size();
    if (length > sizeof(buffer))
        return LuaManager::instance().CallFunction(moduleName + "." + funcName, args);
    std::memcpy(buffer, moduleName.data(), moduleName.size());
    buffer[moduleName.size()] = '.';
    std::memcpy(buffer + moduleName.size() + 1, funcName.data(), funcName.size());
    return LuaManager::instance().CallFunction(std::string_view(buffer, length), args);
}

void CSLuaHelper::scriptGC() {
    if (LuaManager::isDestroy()) return;
    LuaManager::instance().LuaGC();
}

void CSLuaHelper::NoticeMsg(const std::string& str) {
    callReady("NoticeCtrl.Msg", nullptr, str);
}

void CSLuaHelper::BrocastEvent2Lua(const std::string& eventType, const ScriptArgs* parms) {
    if (!LuaManager::Verify()) return;
    const std::size_t n = (parms ? parms->size() : 0) + 1;
    // The event name before its arguments, on the stack for the usual few.
    constexpr std::size_t kOnStack = 8;
    if (n > kOnStack) {
        ScriptArgs args;
        args.reserve(n);
        args.emplace_back(eventType);
        args.insert(args.end(), parms->begin(), parms->end());
        LuaManager::instance().Invoke("GameManager.ExternalEvent", args);
        return;
    }
    std::array<ScriptValue, kOnStack> args;
    args[0] = eventType;
    for (std::size_t i = 1; i < n; ++i) args[i] = (*parms)[i - 1];
    LuaManager::instance().Invoke("GameManager.ExternalEvent", std::span(args.data(), n));
}

std::string CSLuaHelper::GetFactionPositionName(int32_t pos) {
    const ScriptValue v = firstOf("LeagueCtrl.GetPosNameByID", int64_t{pos});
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
    return int32Of(firstOf("TaskController.GetMainTaskByNPC", int64_t{npcId}));
}

int32_t CSLuaHelper::GetGuardLevel(int64_t objId) {
    return int32Of(firstOf("CopyGuardController.GetGuardLevel", objId));
}

void CSLuaHelper::dramaShowBG(bool value) {
    callReady("AdvDramaController.DisplayBG", nullptr, value);
}

void CSLuaHelper::dramaShowTalk(const std::string& name, const std::string& talk) {
    callReady("AdvDramaController.RefreshContent", nullptr, name, talk);
}

void CSLuaHelper::dramaShowBossPose(bool value, int32_t id) {
    callReady("AdvDramaController.DisplayBossBG", nullptr, value, int64_t{id});
}

void CSLuaHelper::dramaShowBossDes(const std::string& name, const std::string& content) {
    callReady("AdvDramaController.RefreshBossDesContent", nullptr, name, content);
}

void CSLuaHelper::dramaShowBlackTran(bool forward, float time) {
    callReady("AdvDramaController.ShowBlack", nullptr, forward, static_cast<double>(time));
}

void CSLuaHelper::ShowMarryAnimFinishView() {
    callReady("AdvDramaController.ShowMarryPart", nullptr);
}

std::optional<ScriptArgs> CSLuaHelper::CallFunction(const LuaFunctionRef& function,
                                                    const ScriptArgs& args) {
    if (!function || !function->alive()) return std::nullopt;
    return function->Call(args);
}

ScriptValue CSLuaHelper::GetField(const LuaTableRef& table, const std::string& key) {
    if (!table || !table->alive()) return {};
    return table->get(key);
}

void CSLuaHelper::Release(const ScriptValue& reference) {
    if (const auto* f = std::get_if<LuaFunctionRef>(&reference)) {
        if (*f) (*f)->Dispose();
    } else if (const auto* t = std::get_if<LuaTableRef>(&reference)) {
        if (*t) (*t)->Dispose();
    }
}

}  // namespace script
