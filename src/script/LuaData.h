#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/ScriptValue.h"

namespace data {
struct TeamPositionInfo;
}

namespace script {

// A snapshot of a script table: its key/value pairs as they were when it was made, in the
// table's iteration order. Tables and functions inside stay references.
class LuaData {
public:
    explicit LuaData(const LuaTableRef& table);
    // The value of the key, or none.
    ScriptValue get(const ScriptValue& key) const;
    std::vector<std::pair<ScriptValue, ScriptValue>> dic;
};

// Snapshots of script tables by text key; the game data owns the process-wide one.
class GlobalLuaDatas {
public:
    // False (and nothing changes) when the key is already stored.
    bool AddData(const std::string& key, const LuaTableRef& table);
    std::shared_ptr<const LuaData> GetData(const std::string& key) const;
    void RemoveData(const std::string& key);
    void ClearData();

    std::map<std::string, std::shared_ptr<const LuaData>> dic;
};

// A record of an actor in the scene for the scripts.
struct SceneActorInfo {
    SceneActorInfo(int type_, int prof_, int sex_, int camp_, float pos_x_, float pos_z_)
        : type(type_), prof(prof_), sex(sex_), camp(camp_), pos_x(pos_x_), pos_z(pos_z_) {}
    int type;
    int prof;
    int sex;
    int camp;
    float pos_x;
    float pos_z;
};

struct SimpleVector3 {
    SimpleVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    float x;
    float y;
    float z;
};

// JSON text of one element, fields in declaration order without spaces; other record types
// add an overload of their own.
void appendJson(std::string& out, bool value);
void appendJson(std::string& out, const SceneActorInfo& value);
void appendJson(std::string& out, const SimpleVector3& value);
void appendJson(std::string& out, const data::TeamPositionInfo& value);
void appendJsonNumber(std::string& out, float value);

template <class T>
class JsonUtil {
public:
    // The JSON array of the list's elements ("[]" for none).
    static std::string ListToJson(const std::vector<T>& list) {
        std::string out = "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            appendJson(out, list[i]);
        }
        out += ']';
        return out;
    }
};

// A 64-bit integer with two 32-bit views for scripts, whose numbers cannot hold 64 bits.
// HighInt keeps the upper half's low 28 bits only, as the shared helper does.
class LuaLong {
public:
    LuaLong() = default;
    explicit LuaLong(int64_t value) { setValue(value); }
    void setValue(int64_t value);
    int64_t LongValue() const { return _value; }
    std::string ToString() const { return std::to_string(_value); }

    int32_t HighInt = 0;
    int32_t LowInt = 0;

private:
    int64_t _value = 0;
};

}  // namespace script
