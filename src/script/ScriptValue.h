#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/Ref.h"
#include "engine/SmallVector.h"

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

// An object of a native class registered with the scripts (a view, a window frame, the view
// manager...), held weakly: the scripts see nil once it is gone. Its type is the exact class
// it was handed out as; the class's registration gives it its methods and fields.
struct NativeRef {
    engine::Ref<engine::Tracked> object;
    const std::type_info* type = nullptr;

    template <class T>
    static NativeRef of(T* p) {
        if (p == nullptr) return {};
        return {engine::Ref<engine::Tracked>(static_cast<engine::Tracked*>(p)), &typeid(T)};
    }
    // The object as a T when it was handed out as exactly that class and is alive.
    template <class T>
    T* get() const {
        if (type == nullptr || *type != typeid(T)) return nullptr;
        return static_cast<T*>(object.get());
    }
    friend bool operator==(const NativeRef& a, const NativeRef& b) { return a.object == b.object; }
};

using LuaFunctionRef = std::shared_ptr<lua::LuaFunction>;
using LuaTableRef = std::shared_ptr<lua::LuaTable>;
using ObjectRef = engine::Ref<engine::Object>;

// One value exchanged with the scripts: none, a boolean, an integer, a number, a text, a byte
// buffer, a script function or table held by reference, an engine object, or an object of a
// registered native class, or a vector (the scripts get a table {x, y} or {x, y, z}). Numbers
// that come back from the scripts are always doubles; tables come back as tables.
using ScriptValue =
    std::variant<std::monostate, bool, int64_t, double, std::string, ScriptBytes, LuaFunctionRef,
                 LuaTableRef, ObjectRef, NativeRef, glm::vec2, glm::vec3>;
// A list of values: the arguments of a call and its results. Calls take and answer a few
// values, which it holds without a heap allocation.
using ScriptArgs = engine::SmallVector<ScriptValue, 4>;

}  // namespace script
