#pragma once

#include <optional>
#include <typeindex>

namespace engine {
class Behaviour;
class Object;
}  // namespace engine

namespace foundation {

// Type tokens of five component kinds, set once when the control factory starts, and the
// lookup of a component of such a kind on an engine object. One set per runtime.
class ObjectTypeUtils {
public:
    using TypeToken = std::optional<std::type_index>;

    static TypeToken& typeInteractGrassUtils();
    static TypeToken& typeEffectTimer();
    static TypeToken& typeEffectPost();
    static TypeToken& typeEffectLink();
    static TypeToken& typeEffectGenRipple();

    // The first behaviour of exactly that type on the object; none for an unset token.
    static engine::Behaviour* getComponent(const engine::Object& object, const TypeToken& type);
};

}  // namespace foundation
