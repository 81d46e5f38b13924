#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace script {

namespace lua {
class LuaFunction;
class LuaTable;
}  // namespace lua

// A byte buffer handed to the scripts; they see a string of exactly these bytes.
struct ScriptBytes {
    std::vector<uint8_t> bytes;
    friend bool operator==(const ScriptBytes&, const ScriptBytes&) = default;
};

using LuaFunctionRef = std::shared_ptr<lua::LuaFunction>;
using LuaTableRef = std::shared_ptr<lua::LuaTable>;
using ObjectRef = engine::Ref<engine::Object>;

// One value exchanged with the scripts: none, a boolean, an integer, a number, a text, a byte
// buffer, a script function or table held by reference, or an engine object. Numbers that
// come back from the scripts are always doubles.
using ScriptValue = std::variant<std::monostate, bool, int64_t, double, std::string, ScriptBytes,
                                 LuaFunctionRef, LuaTableRef, ObjectRef>;
using ScriptArgs = std::vector<ScriptValue>;

}  // namespace script
