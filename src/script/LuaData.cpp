#include "script/LuaData.h"

#include <fmt/format.h>

#include <cmath>

#include "data/GlobalData.h"
#include "script/lua/LuaState.h"

namespace script {

LuaData::LuaData(const LuaTableRef& table) {
    if (table) dic = table->pairs();
}

ScriptValue LuaData::get(const ScriptValue& key) const {
    for (const auto& [k, v] : dic)
        if (k == key) return v;
    return {};
}

bool GlobalLuaDatas::AddData(const std::string& key, const LuaTableRef& table) {
    if (dic.count(key) != 0) return false;
    dic.emplace(key, std::make_shared<const LuaData>(table));
    return true;
}

std::shared_ptr<const LuaData> GlobalLuaDatas::GetData(const std::string& key) const {
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : it->second;
}

void GlobalLuaDatas::RemoveData(const std::string& key) {
    dic.erase(key);
}

void GlobalLuaDatas::ClearData() {
    dic.clear();
}

void appendJsonNumber(std::string& out, float value) {
    // JSON has no literal for these; the serializer writes them as 0.
    if (!std::isfinite(value)) value = 0.0f;
    fmt::format_to(std::back_inserter(out), "{}", value);
}

void appendJson(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void appendJson(std::string& out, const data::TeamPositionInfo& v) {
    fmt::format_to(std::back_inserter(out), "{{\"sceneID\":{},\"roleID\":{},\"x\":{},\"y\":{}}}",
                   v.sceneID, v.roleID, v.x, v.y);
}

void appendJson(std::string& out, const SceneActorInfo& v) {
    fmt::format_to(std::back_inserter(out), "{{\"type\":{},\"prof\":{},\"sex\":{},\"camp\":{},",
                   v.type, v.prof, v.sex, v.camp);
    out += "\"pos_x\":";
    appendJsonNumber(out, v.pos_x);
    out += ",\"pos_z\":";
    appendJsonNumber(out, v.pos_z);
    out += '}';
}

void appendJson(std::string& out, const SimpleVector3& v) {
    out += "{\"x\":";
    appendJsonNumber(out, v.x);
    out += ",\"y\":";
    appendJsonNumber(out, v.y);
    out += ",\"z\":";
    appendJsonNumber(out, v.z);
    out += '}';
}

void LuaLong::setValue(int64_t value) {
    _value = value;
    const auto u = static_cast<uint64_t>(value);
    HighInt = static_cast<int32_t>((u >> 32) & 0x0fffffffu);
    LowInt = static_cast<int32_t>(static_cast<uint32_t>(u & 0xffffffffu));
}

}  // namespace script
