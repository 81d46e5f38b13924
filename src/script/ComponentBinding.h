#pragma once

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "script/lua/LuaBind.h"

namespace script::binding {

// The component of class T on the object; nil for none.
template <class T>
T* componentOf(engine::Object* object) {
    return object != nullptr ? object->getBehaviour<T>() : nullptr;
}

// Registers the component class T under `name`: its objects get the methods and fields, and
// the class table gets Get(object), the component of that class on the engine object.
template <class T>
void declareComponent(lua_State* L, const char* name, const std::vector<lua::Method>& methods,
                      const std::vector<lua::Field>& fields,
                      const std::vector<lua::Method>& statics = {},
                      const std::vector<lua::Property>& staticProperties = {}) {
    lua::defineObjects<T>(L, name, methods, fields);
    std::vector<lua::Method> all = {lua::fn<&componentOf<T>>("Get")};
    all.insert(all.end(), statics.begin(), statics.end());
    lua::defineStatics(L, name, all, staticProperties);
}

namespace detail {
// The class and value type of a data member, and the component class a Ref holds, as the
// component kinds read them.
template <class M>
using MemberOf = engine::kind::detail::MemberOf<M>;
template <class R>
using RefTarget = engine::kind::detail::RefTarget<R>;

template <auto M>
using ComponentOf = typename RefTarget<typename MemberOf<decltype(M)>::Value>::Type;

template <class T, auto M>
engine::Object* componentObject(T& t) {
    auto* c = (t.*M).get();
    return c != nullptr ? &c->object() : nullptr;
}
template <class T, auto M>
void setComponentObject(T& t, engine::Object* object) {
    t.*M = componentOf<ComponentOf<M>>(object);
}
template <class T, auto M>
int enumValue(T& t) {
    return static_cast<int>(t.*M);
}
template <class T, auto M>
void setEnumValue(T& t, int value) {
    t.*M = static_cast<typename MemberOf<decltype(M)>::Value>(value);
}
}  // namespace detail

// A member that holds a component of another object (engine::Ref<B>), as the scripts see it:
// the component's engine object; set from an object, whose component of class B it takes
// (none when it has none). The toolkit's components are not handed to the scripts themselves.
template <class T, auto M>
lua::Field componentField(const char* name) {
    return lua::Of<T>::template property<&detail::componentObject<T, M>,
                                         &detail::setComponentObject<T, M>>(name);
}
template <class T, auto M>
lua::Field componentReadOnly(const char* name) {
    return lua::Of<T>::template property<&detail::componentObject<T, M>>(name);
}

// An enumeration member, as the scripts see it: its number.
template <class T, auto M>
lua::Field enumField(const char* name) {
    return lua::Of<T>::template property<&detail::enumValue<T, M>, &detail::setEnumValue<T, M>>(
        name);
}

}  // namespace script::binding
