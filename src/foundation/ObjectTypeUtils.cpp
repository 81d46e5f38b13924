/*
 * Keeps five optional type tokens per runtime and matches an object's behaviours against a given
 * token. The accessors return references into the shared set, so the same call serves to store a
 * token and to read it, and a token is unset until something is stored.
 */
#include "foundation/ObjectTypeUtils.h"

#include <typeinfo>

#include "engine/Object.h"
#include "engine/Runtime.h"

namespace foundation {
namespace {

struct TypeTokens {
    ObjectTypeUtils::TypeToken interactGrassUtils;
    ObjectTypeUtils::TypeToken effectTimer;
    ObjectTypeUtils::TypeToken effectPost;
    ObjectTypeUtils::TypeToken effectLink;
    ObjectTypeUtils::TypeToken effectGenRipple;
};

TypeTokens& tokens() {
    return engine::Runtime::current().singleton<TypeTokens>();
}

}  // namespace

ObjectTypeUtils::TypeToken& ObjectTypeUtils::typeInteractGrassUtils() {
    return tokens().interactGrassUtils;
}
ObjectTypeUtils::TypeToken& ObjectTypeUtils::typeEffectTimer() {
    return tokens().effectTimer;
}
ObjectTypeUtils::TypeToken& ObjectTypeUtils::typeEffectPost() {
    return tokens().effectPost;
}
ObjectTypeUtils::TypeToken& ObjectTypeUtils::typeEffectLink() {
    return tokens().effectLink;
}
ObjectTypeUtils::TypeToken& ObjectTypeUtils::typeEffectGenRipple() {
    return tokens().effectGenRipple;
}

// Walks the behaviours in index order and skips null or no longer alive ones. The null test must
// precede typeid, which throws on a dereferenced null pointer. Comparing the dynamic type means a
// class derived from the wanted one does not match.
engine::Behaviour* ObjectTypeUtils::getComponent(const engine::Object& object,
                                                 const TypeToken& type) {
    if (!type) return nullptr;
    for (std::size_t i = 0; i < object.behaviourCount(); ++i) {
        engine::Behaviour* b = object.behaviour(i);
        if (b != nullptr && b->alive() && std::type_index(typeid(*b)) == *type) return b;
    }
    return nullptr;
}

}  // namespace foundation
