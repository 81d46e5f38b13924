#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "script/lua/LuaState.h"

// Declarative registration of a native class's static surface with the script state: each
// native function is named once, and how its arguments are taken from the script and its
// result given back follows from its C++ signature.
//
//     lua::defineStatics(L, "QVNetworkBitConverter",
//                        {lua::fn<&QVNetworkBitConverter::ToInt16>("ToInt16"),
//                         lua::overloads<&getBytes32, &getBytes64>("GetBytes")},
//                        {lua::property<&CommonUtils::platformName>("platformName")});
//
// Arguments (a wrong one is an ArgError, raised into the script):
//   integers       a number (or a text that reads as one), truncated toward zero, in the
//                  type's range; a 64-bit signed integer reads a text as an exact decimal
//                  (the scripts' form of ids past 2^53)
//   float, double  a number, or a text that reads as one;  bool  a boolean (nil is false)
//   text           std::string, std::string_view: a string (a number is taken as its text);
//                  std::optional<std::string>: nil for none
//   bytes          std::span<const uint8_t>, std::vector<uint8_t>: a string of those bytes
//   std::u16string&  a table of 16-bit code units, written back after the call (in-out)
//   engine objects engine::Object*, engine::Transform*: an object handle, nil for none
//   ScriptArgs     a table taken as a list of values (nil: no values)
//   ScriptValue    any value; LuaFunctionRef, LuaTableRef  a function, a table (nil: none)
//   glm::vec2, vec3  a table {x = , y = , z = } (or {x, y, z}); a missing part is 0
//   T*             an object of the registered native class T (NativeRef), nil for none;
//                  one that is gone reads as null
// Results: nothing, a boolean, a number, a string (bytes as a string of them), nil for an
// absent optional, a list of values as a table, any ScriptValue, an engine object, a vector
// as a table {x, y, z}, an object of a registered native class.
//
// Objects of native classes (a view, a window frame, the view manager) are declared with
// their methods and fields, one declaration per class:
//
//     using V = lua::Of<BaseView>;
//     lua::defineObjects<BaseView>(L, "BaseView",
//         {V::method<&BaseView::AddOnClickEvent>("AddOnClickEvent")},
//         {V::field<&BaseView::pathStr>("pathStr"), V::readOnly<&BaseView::isOpened>("isOpened"),
//          V::property<&BaseView::BaseDepth>("BaseDepth")});
//
// Scripts call methods with ":" (view:AddOnClickEvent(go, f)) and read and write fields with
// "." (view.pathStr). A method called on an object that is gone raises an error; a field of
// one reads as nil.
namespace script::lua {

// ---- arguments ---------------------------------------------------------------------

namespace detail {
[[noreturn]] void argError(int index, std::string_view what);
bool isDecimalText(lua_State* L, int index);
int64_t decimalInteger(lua_State* L, int index);
engine::Object* objectArg(lua_State* L, int index);
std::u16string unitsArg(lua_State* L, int index);
void writeUnits(lua_State* L, int index, const std::u16string& units);
ScriptArgs listArg(lua_State* L, int index);
}  // namespace detail

template <class T>
struct Arg;

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct Arg<T> {
    using Value = T;
    static constexpr bool kTakesText = std::is_signed_v<T> && sizeof(T) == 8;
    // Both bounds are exact as doubles: -2^(n-1) (or 0) and 2^(n-1) (or 2^n).
    static constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
    static constexpr double kHigh =
        static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    static bool inRange(double d) {
        const double t = std::trunc(d);
        return t >= kLow && t < kHigh;
    }
    // A number in range (or, for 64-bit signed, a decimal text): the overload choice.
    static bool matches(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNUMBER) return inRange(lua_tonumber(L, i));
        return kTakesText && detail::isDecimalText(L, i);
    }
    static T get(lua_State* L, int i) {
        if constexpr (kTakesText) {
            if (lua_type(L, i) == LUA_TSTRING) return detail::decimalInteger(L, i);
        }
        const double d = checkNumber(L, i);
        if (!inRange(d)) detail::argError(i, "number out of range");
        return static_cast<T>(std::trunc(d));
    }
};

template <std::floating_point T>
struct Arg<T> {
    using Value = T;
    static bool matches(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T get(lua_State* L, int i) { return static_cast<T>(checkNumber(L, i)); }
};

template <>
struct Arg<bool> {
    using Value = bool;
    static bool matches(lua_State* L, int i) {
        return lua_isboolean(L, i) || lua_isnoneornil(L, i);
    }
    static bool get(lua_State* L, int i) { return optBoolean(L, i); }
};

template <>
struct Arg<std::string> {
    using Value = std::string;
    static bool matches(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string get(lua_State* L, int i) { return checkString(L, i); }
};
template <>
struct Arg<std::string_view> : Arg<std::string> {};

template <>
struct Arg<std::optional<std::string>> {
    using Value = std::optional<std::string>;
    static bool matches(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TSTRING;
    }
    static Value get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return checkString(L, i);
    }
};

template <>
struct Arg<std::span<const uint8_t>> {
    // Points into the script's string, which stays on the stack during the call.
    using Value = std::span<const uint8_t>;
    static bool matches(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static Value get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TSTRING) detail::argError(i, "string of bytes expected");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return {reinterpret_cast<const uint8_t*>(s), n};
    }
};
template <>
struct Arg<std::vector<uint8_t>> {
    using Value = std::vector<uint8_t>;
    static bool matches(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static Value get(lua_State* L, int i) {
        const auto bytes = Arg<std::span<const uint8_t>>::get(L, i);
        return {bytes.begin(), bytes.end()};
    }
};

template <>
struct Arg<std::u16string&> {
    using Value = std::u16string;
    static bool matches(lua_State* L, int i) { return lua_istable(L, i); }
    static Value get(lua_State* L, int i) { return detail::unitsArg(L, i); }
    static void after(lua_State* L, int i, const Value& units) { detail::writeUnits(L, i, units); }
};

template <>
struct Arg<engine::Object*> {
    using Value = engine::Object*;
    static bool matches(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TUSERDATA;
    }
    static Value get(lua_State* L, int i) { return detail::objectArg(L, i); }
};
template <>
struct Arg<const engine::Object*> : Arg<engine::Object*> {};
template <>
struct Arg<engine::Transform*> {
    using Value = engine::Transform*;
    static bool matches(lua_State* L, int i) { return Arg<engine::Object*>::matches(L, i); }
    static Value get(lua_State* L, int i) {
        engine::Object* object = detail::objectArg(L, i);
        return object ? &object->transform() : nullptr;
    }
};

template <>
struct Arg<ScriptArgs> {
    using Value = ScriptArgs;
    static bool matches(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_istable(L, i); }
    static Value get(lua_State* L, int i) { return detail::listArg(L, i); }
};

template <>
struct Arg<ScriptValue> {
    using Value = ScriptValue;
    static bool matches(lua_State*, int) { return true; }
    static Value get(lua_State* L, int i) { return read(L, i); }
};

template <>
struct Arg<LuaFunctionRef> {
    using Value = LuaFunctionRef;
    static bool matches(lua_State* L, int i) {
        return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TFUNCTION;
    }
    static Value get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        if (lua_type(L, i) != LUA_TFUNCTION) detail::argError(i, "function expected");
        return std::get<LuaFunctionRef>(read(L, i));
    }
};

template <>
struct Arg<LuaTableRef> {
    using Value = LuaTableRef;
    static bool matches(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_istable(L, i); }
    static Value get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        if (!lua_istable(L, i)) detail::argError(i, "table expected");
        return std::get<LuaTableRef>(read(L, i));
    }
};

namespace detail {
// The parts of a vector table: fields x, y, z or elements 1, 2, 3; a missing part is 0.
void vectorArg(lua_State* L, int index, float* parts, int count);
}  // namespace detail

template <>
struct Arg<glm::vec2> {
    using Value = glm::vec2;
    static bool matches(lua_State* L, int i) { return lua_istable(L, i); }
    static Value get(lua_State* L, int i) {
        glm::vec2 v(0.0f);
        detail::vectorArg(L, i, &v.x, 2);
        return v;
    }
};
template <>
struct Arg<glm::vec3> {
    using Value = glm::vec3;
    static bool matches(lua_State* L, int i) { return lua_istable(L, i); }
    static Value get(lua_State* L, int i) {
        glm::vec3 v(0.0f);
        detail::vectorArg(L, i, &v.x, 3);
        return v;
    }
};

// A class whose objects the scripts hold as NativeRef handles.
template <class T>
concept NativeClass = std::derived_from<T, engine::Tracked> && !std::same_as<T, engine::Object>;

namespace detail {
[[noreturn]] void nativeTypeError(int index, const std::type_info& expected);
}  // namespace detail

template <NativeClass T>
struct Arg<T*> {
    using Value = T*;
    static bool matches(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return true;
        const NativeRef* r = toNative(L, i);
        return r != nullptr && r->type != nullptr && *r->type == typeid(T);
    }
    static Value get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        const NativeRef* r = toNative(L, i);
        if (r == nullptr || r->type == nullptr || *r->type != typeid(T))
            detail::nativeTypeError(i, typeid(T));
        return static_cast<T*>(r->object.get());
    }
};

template <>
struct Arg<engine::Ref<engine::Object>> {
    using Value = engine::Ref<engine::Object>;
    static bool matches(lua_State* L, int i) { return Arg<engine::Object*>::matches(L, i); }
    static Value get(lua_State* L, int i) { return detail::objectArg(L, i); }
};

// A parameter's conversion: by value and const references alike, non-const references as
// in-out arguments.
template <class P>
using ArgOf = Arg<std::conditional_t<std::is_lvalue_reference_v<P> &&
                                         !std::is_const_v<std::remove_reference_t<P>>,
                                     P, std::remove_cvref_t<P>>>;

// ---- results -----------------------------------------------------------------------

inline int pushResult(lua_State* L, bool v) {
    lua_pushboolean(L, v);
    return 1;
}
template <class T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) int pushResult(lua_State* L, T v) {
    lua_pushnumber(L, static_cast<lua_Number>(v));
    return 1;
}
inline int pushResult(lua_State* L, std::string_view v) {
    lua_pushlstring(L, v.data(), v.size());
    return 1;
}
inline int pushResult(lua_State* L, std::span<const uint8_t> v) {
    lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    return 1;
}
inline int pushResult(lua_State* L, const ScriptArgs& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (std::size_t k = 0; k < values.size(); ++k) {
        push(L, values[k]);
        lua_rawseti(L, -2, static_cast<int>(k + 1));
    }
    return 1;
}
template <class T>
int pushResult(lua_State* L, const std::optional<T>& v) {
    if (!v) {
        lua_pushnil(L);
        return 1;
    }
    return pushResult(L, *v);
}

inline int pushResult(lua_State* L, const std::string& v) {
    return pushResult(L, std::string_view(v));
}
inline int pushResult(lua_State* L, const ScriptValue& v) {
    push(L, v);
    return 1;
}
inline int pushResult(lua_State* L, const LuaFunctionRef& v) {
    return pushResult(L, ScriptValue(v));
}
inline int pushResult(lua_State* L, const LuaTableRef& v) {
    return pushResult(L, ScriptValue(v));
}
inline int pushResult(lua_State* L, engine::Object* o) {
    return pushResult(L, ScriptValue(ObjectRef(o)));
}
inline int pushResult(lua_State* L, const engine::Ref<engine::Object>& o) {
    return pushResult(L, ScriptValue(o));
}
inline int pushResult(lua_State* L, const glm::vec2& v) {
    return pushResult(L, ScriptValue(v));
}
inline int pushResult(lua_State* L, const glm::vec3& v) {
    return pushResult(L, ScriptValue(v));
}
template <NativeClass T>
int pushResult(lua_State* L, T* p) {
    return pushResult(L, ScriptValue(NativeRef::of(p)));
}

// Results of other types: a specialization of Push<T> with a static push(L, value) that
// leaves one value.
template <class T>
struct Push;
template <class T>
requires requires(lua_State* L, const T& v) {
    Push<T>::push(L, v);
}
int pushResult(lua_State* L, const T& v) {
    Push<T>::push(L, v);
    return 1;
}

// ---- functions ---------------------------------------------------------------------

template <class F>
struct FunctionTraits;
template <class R, class... P>
struct FunctionTraits<R (*)(P...)> {
    using Result = R;
    using Params = std::tuple<P...>;
};
template <class R, class... P>
struct FunctionTraits<R (*)(P...) noexcept> : FunctionTraits<R (*)(P...)> {};

namespace detail {

template <class P>
concept InOut = requires(lua_State* L, const typename ArgOf<P>::Value& v) {
    ArgOf<P>::after(L, 1, v);
};

// The arguments from `First` on, converted in order (a braced list keeps the order).
template <int First, class... P, std::size_t... I>
std::tuple<typename ArgOf<P>::Value...> readArgs([[maybe_unused]] lua_State* L,
                                                 std::index_sequence<I...>) {
    return {ArgOf<P>::get(L, First + static_cast<int>(I))...};
}

template <auto F, class... P, std::size_t... I>
int invoke(lua_State* L, std::tuple<P...>*, std::index_sequence<I...> order) {
    using R = typename FunctionTraits<decltype(F)>::Result;
    std::tuple<typename ArgOf<P>::Value...> values = readArgs<1, P...>(L, order);
    auto writeBack = [&] {
        (
            [&] {
                if constexpr (InOut<P>)
                    ArgOf<P>::after(L, static_cast<int>(I) + 1, std::get<I>(values));
            }(),
            ...);
    };
    if constexpr (std::is_void_v<R>) {
        F(std::get<I>(values)...);
        writeBack();
        return 0;
    } else {
        R result = F(std::get<I>(values)...);
        writeBack();
        return pushResult(L, result);
    }
}

template <auto F, class... P, std::size_t... I>
bool accepts(lua_State* L, std::tuple<P...>*, std::index_sequence<I...>) {
    // A form takes no more values than it has parameters.
    return lua_gettop(L) <= static_cast<int>(sizeof...(P)) &&
           (ArgOf<P>::matches(L, static_cast<int>(I) + 1) && ...);
}

template <auto F>
using ParamsOf = typename FunctionTraits<decltype(F)>::Params;

}  // namespace detail

// The script-callable form of the native function F.
template <auto F>
int call(lua_State* L) {
    using Params = detail::ParamsOf<F>;
    return detail::invoke<F>(L, static_cast<Params*>(nullptr),
                             std::make_index_sequence<std::tuple_size_v<Params>>());
}

// Whether the call's values can be F's arguments (the overload choice).
template <auto F>
bool accepts(lua_State* L) {
    using Params = detail::ParamsOf<F>;
    return detail::accepts<F>(L, static_cast<Params*>(nullptr),
                              std::make_index_sequence<std::tuple_size_v<Params>>());
}

template <auto F, auto... Rest>
int callFirstAccepting(lua_State* L) {
    if (accepts<F>(L)) return call<F>(L);
    if constexpr (sizeof...(Rest) > 0) {
        return callFirstAccepting<Rest...>(L);
    } else {
        throw ArgError("bad arguments (no form of the function takes them)");
    }
}

template <auto F>
Method fn(const char* name) {
    return {name, &guarded<&call<F>>};
}

// Several native forms under one script name: the first, in this order, whose parameters
// the call's values fit. A form takes no more values than it has parameters, and a missing
// boolean reads as false, so forms that differ in their count are listed shortest first. The
// forms are told apart by the values' types: a text that reads as a number fits a number only
// where it is the scripts' form of a 64-bit id.
template <auto... Fs>
Method overloads(const char* name) {
    return {name, &guarded<&callFirstAccepting<Fs...>>};
}

// ---- properties --------------------------------------------------------------------

// A class-wide value the scripts read as a field of the class table (and write, when it has
// a setter; writing one without a setter is an error).
struct Property {
    const char* name;
    lua_CFunction get;
    lua_CFunction set;  // null: read only
};

namespace detail {
template <auto Get>
int getProperty(lua_State* L) {
    return pushResult(L, Get());
}
// Called with the new value as its only argument.
template <auto Set>
int setProperty(lua_State* L) {
    call<Set>(L);
    return 0;
}
}  // namespace detail

template <auto Get, auto Set = nullptr>
Property property(const char* name) {
    if constexpr (std::is_null_pointer_v<decltype(Set)>) {
        return {name, &guarded<&detail::getProperty<Get>>, nullptr};
    } else {
        return {name, &guarded<&detail::getProperty<Get>>, &guarded<&detail::setProperty<Set>>};
    }
}

// Defines (or completes) the class table at the dotted global path with the static
// functions and the properties.
void defineStatics(lua_State* L, std::string_view globalPath, const std::vector<Method>& functions,
                   const std::vector<Property>& properties = {});

// ---- objects of native classes -----------------------------------------------------

template <class F>
struct MemberTraits;
template <class C, class R, class... P>
struct MemberTraits<R (C::*)(P...)> {
    using Result = R;
    using Params = std::tuple<P...>;
};
template <class C, class R, class... P>
struct MemberTraits<R (C::*)(P...) const> : MemberTraits<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct MemberTraits<R (C::*)(P...) noexcept> : MemberTraits<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct MemberTraits<R (C::*)(P...) const noexcept> : MemberTraits<R (C::*)(P...)> {};

// A free function taking the object first serves as a method too.
template <class T, class R, class... P>
struct MemberTraits<R (*)(T&, P...)> {
    using Result = R;
    using Params = std::tuple<P...>;
};

template <class F>
struct DataTraits;
template <class C, class V>
struct DataTraits<V C::*> {
    using Value = V;
};

// A field of the objects: a getter called with the object, a setter with the object and the
// new value (null: read only).
struct Field {
    const char* name;
    lua_CFunction get;
    lua_CFunction set;
};

namespace detail {

[[noreturn]] void goneError(const std::type_info& type);

// The object the method is called on (argument 1), alive and of class T.
template <class T>
T& self(lua_State* L) {
    const NativeRef* r = toNative(L, 1);
    if (r == nullptr || r->type == nullptr || *r->type != typeid(T)) nativeTypeError(1, typeid(T));
    T* p = static_cast<T*>(r->object.get());
    if (p == nullptr) goneError(typeid(T));
    return *p;
}
// The object a field is read from, or null when it is gone.
template <class T>
T* selfOrNull(lua_State* L) {
    const NativeRef* r = toNative(L, 1);
    if (r == nullptr || r->type == nullptr || *r->type != typeid(T)) return nullptr;
    return static_cast<T*>(r->object.get());
}

template <class T, auto M, class... P, std::size_t... I>
int invokeMethod(lua_State* L, std::tuple<P...>*, std::index_sequence<I...> order) {
    using R = typename MemberTraits<decltype(M)>::Result;
    T& object = self<T>(L);
    std::tuple<typename ArgOf<P>::Value...> values = readArgs<2, P...>(L, order);
    auto run = [&]() -> R {
        if constexpr (std::is_member_function_pointer_v<decltype(M)>)
            return (object.*M)(std::get<I>(values)...);
        else
            return M(object, std::get<I>(values)...);
    };
    if constexpr (std::is_void_v<R>) {
        run();
        return 0;
    } else {
        R result = run();
        return pushResult(L, result);
    }
}

template <class T, auto M>
int callMethod(lua_State* L) {
    using Params = typename MemberTraits<decltype(M)>::Params;
    return invokeMethod<T, M>(L, static_cast<Params*>(nullptr),
                              std::make_index_sequence<std::tuple_size_v<Params>>());
}

template <auto M, class... P, std::size_t... I>
bool acceptsMethod(lua_State* L, std::tuple<P...>*, std::index_sequence<I...>) {
    // Extra values beyond the parameters do not fit either.
    return lua_gettop(L) <= static_cast<int>(sizeof...(P)) + 1 &&
           (ArgOf<P>::matches(L, static_cast<int>(I) + 2) && ...);
}

template <class T, auto M, auto... Rest>
int callFirstMethod(lua_State* L) {
    using Params = typename MemberTraits<decltype(M)>::Params;
    if (acceptsMethod<M>(L, static_cast<Params*>(nullptr),
                         std::make_index_sequence<std::tuple_size_v<Params>>()))
        return callMethod<T, M>(L);
    if constexpr (sizeof...(Rest) > 0) {
        return callFirstMethod<T, Rest...>(L);
    } else {
        throw ArgError("bad arguments (no form of the method takes them)");
    }
}

template <class T, auto M>
int getField(lua_State* L) {
    T* object = selfOrNull<T>(L);
    if (object == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    return pushResult(L, object->*M);
}
template <class T, auto M>
int setField(lua_State* L) {
    using V = typename DataTraits<decltype(M)>::Value;
    T& object = self<T>(L);
    object.*M = Arg<V>::get(L, 3);
    return 0;
}
template <class T, auto Get>
int getProperty(lua_State* L) {
    T* object = selfOrNull<T>(L);
    if (object == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    if constexpr (std::is_member_function_pointer_v<decltype(Get)>)
        return pushResult(L, (object->*Get)());
    else
        return pushResult(L, Get(*object));
}
template <class T, auto Set>
int setProperty(lua_State* L) {
    using Params = typename MemberTraits<decltype(Set)>::Params;
    using V = std::tuple_element_t<0, Params>;
    T& object = self<T>(L);
    if constexpr (std::is_member_function_pointer_v<decltype(Set)>)
        (object.*Set)(ArgOf<V>::get(L, 3));
    else
        Set(object, ArgOf<V>::get(L, 3));
    return 0;
}

void defineObjects(lua_State* L, const std::type_info& type, const char* className,
                   const std::vector<Method>& methods, const std::vector<Field>& fields);

}  // namespace detail

// The declarations of one class's methods and fields.
template <class T>
struct Of {
    template <auto M>
    static Method method(const char* name) {
        return {name, &guarded<&detail::callMethod<T, M>>};
    }
    // Several member functions under one script name: the first whose parameters the call's
    // values fit (by type and count).
    template <auto... Ms>
    static Method overloads(const char* name) {
        return {name, &guarded<&detail::callFirstMethod<T, Ms...>>};
    }
    // A data member the scripts read and write.
    template <auto M>
    static Field field(const char* name) {
        return {name, &guarded<&detail::getField<T, M>>, &guarded<&detail::setField<T, M>>};
    }
    template <auto M>
    static Field readOnly(const char* name) {
        return {name, &guarded<&detail::getField<T, M>>, nullptr};
    }
    // A value read (and written, with a setter) through member functions.
    template <auto Get, auto Set = nullptr>
    static Field property(const char* name) {
        if constexpr (std::is_null_pointer_v<decltype(Set)>) {
            return {name, &guarded<&detail::getProperty<T, Get>>, nullptr};
        } else {
            return {name, &guarded<&detail::getProperty<T, Get>>,
                    &guarded<&detail::setProperty<T, Set>>};
        }
    }
};

// Registers class T under `className`: its objects, handed to the scripts as NativeRef, get
// these methods and fields. A field without a setter cannot be written, nor can a key that
// is neither a method nor a field.
template <NativeClass T>
void defineObjects(lua_State* L, const char* className, const std::vector<Method>& methods,
                   const std::vector<Field>& fields = {}) {
    detail::defineObjects(L, typeid(T), className, methods, fields);
}

// ---- records -----------------------------------------------------------------------

// Plain values handed to the scripts as a copy of their own (a table row, a set of figures):
// the scripts read their fields by name, and write those not declared read only. The copy
// is the script's; writing it changes nothing native.
//
//     using R = lua::RecordOf<GameInfo>;
//     lua::defineRecord<GameInfo>(L, "GameInfo", {R::field<&GameInfo::fps>("fps")});
//     lua::pushRecord(L, info);

namespace detail {
void defineRecord(lua_State* L, const char* className, const std::vector<Field>& fields,
                  lua_CFunction gc);
template <class T>
const char*& recordClass() {
    static const char* name = nullptr;
    return name;
}
template <class T>
T& record(lua_State* L) {
    T* p = toObject<T>(L, 1, recordClass<T>());
    if (p == nullptr) throw ArgError(std::string(recordClass<T>()) + " expected");
    return *p;
}
template <class T, auto M>
int getRecordField(lua_State* L) {
    return pushResult(L, record<T>(L).*M);
}
template <class T, auto M>
int setRecordField(lua_State* L) {
    using V = typename DataTraits<decltype(M)>::Value;
    record<T>(L).*M = Arg<V>::get(L, 3);
    return 0;
}
}  // namespace detail

template <class T>
struct RecordOf {
    template <auto M>
    static Field field(const char* name) {
        return {name, &guarded<&detail::getRecordField<T, M>>,
                &guarded<&detail::setRecordField<T, M>>};
    }
    template <auto M>
    static Field readOnly(const char* name) {
        return {name, &guarded<&detail::getRecordField<T, M>>, nullptr};
    }
};

template <class T>
void defineRecord(lua_State* L, const char* className, const std::vector<Field>& fields) {
    detail::recordClass<T>() = className;
    detail::defineRecord(L, className, fields, &destroyObject<T>);
}

// Pushes a copy of the value as a record of its defined class.
template <class T>
void pushRecord(lua_State* L, const T& value) {
    pushNew<T>(L, detail::recordClass<T>(), value);
}

}  // namespace script::lua
