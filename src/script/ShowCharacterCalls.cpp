#include "script/ShowCharacterCalls.h"

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/QVActorFactory.h"
#include "engine/Object.h"
#include "fx/Effect.h"
#include "script/lua/LuaBind.h"
#include "script/lua/LuaState.h"

namespace script {

namespace {

actor::Actor* actorOn(engine::Object* object) {
    return object ? dynamic_cast<actor::Actor*>(actor::ActorHelper::getActorOf(*object)) : nullptr;
}

// Life 0 or the given one, layer 0, active, full detail, not counted.
fx::Effect* pooledEffect(int32_t effectId, float life) {
    return fx::Effect::getEffect(effectId, life, 0, true, true, false);
}

}  // namespace

engine::Object* ShowCharacterCalls::CreateShowCharacter(
    int32_t resourceId, int32_t weaponId, int32_t wingResourceId, int32_t mountId, int32_t effectId,
    int32_t footEffectId, int32_t lightModel, const std::string& shader,
    const LuaFunctionRef& loaded, int32_t lookId) {
    actor::Actor* character = actor::QVActorFactory::instShowCharacter(
        resourceId, weaponId, wingResourceId, mountId, effectId, footEffectId, lightModel, shader,
        [loaded](actor::Actor* ready) {
            if (ready != nullptr && loaded && loaded->alive())
                loaded->Call({ObjectRef(&ready->object())});
        },
        lookId, true);
    return character ? &character->object() : nullptr;
}

void ShowCharacterCalls::DisposeCharacter(engine::Object* object) {
    if (object == nullptr) return;
    if (actor::AbstractActor* carried = actor::ActorHelper::getActorOf(*object)) {
        carried->dispose(0);
        return;
    }
    engine::Object::destroy(object);
}

void ShowCharacterCalls::DisposeCharacter2(const ScriptValue& value) {
    if (const auto* object = std::get_if<ObjectRef>(&value)) DisposeCharacter(object->get());
}

void ShowCharacterCalls::TimeToBurnCharacter(engine::Object* object, float time) {
    if (actor::Actor* character = actorOn(object)) character->timeToBurn = time;
}

void ShowCharacterCalls::AnimShowCharacter(engine::Object* object, const std::string& state) {
    if (actor::Actor* character = actorOn(object)) character->playAnim(state);
}

engine::Object* ShowCharacterCalls::FXShowCharacter(engine::Object* object, int32_t effectId,
                                                    float life, float x, float y, float z) {
    if (object == nullptr) return nullptr;
    fx::Effect* effect = pooledEffect(effectId, life);
    if (effect == nullptr) return nullptr;
    effect->mountEffect(&object->transform(), true, true, {x, y, z});
    return &effect->object();
}

void ShowCharacterCalls::DisposeFXShowCharacter(engine::Object* object) {
    if (object == nullptr) return;
    if (auto* effect = object->getBehaviour<fx::Effect>()) effect->dispose(0);
}

void ShowCharacterCalls::CacheFX(int32_t effectId) {
    fx::Effect* effect = pooledEffect(effectId, 0.0f);
    if (effect == nullptr) return;
    // A pooled instance may have its resources already.
    if (effect->isResReady()) {
        effect->dispose(0);
        return;
    }
    engine::Ref<fx::Effect> ref(effect);
    effect->resComplete = [ref] {
        if (ref) ref->dispose(0);
    };
}

void ShowCharacterCalls::Bind(lua_State* L) {
    using S = ShowCharacterCalls;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&S::CreateShowCharacter>("CreateShowCharacter"),
                        lua::fn<&S::DisposeCharacter>("DisposeCharacter"),
                        lua::fn<&S::DisposeCharacter2>("DisposeCharacter2"),
                        lua::fn<&S::TimeToBurnCharacter>("TimeToBurnCharacter"),
                        lua::fn<&S::AnimShowCharacter>("AnimShowCharacter"),
                        lua::fn<&S::FXShowCharacter>("FXShowCharacter"),
                        lua::fn<&S::DisposeFXShowCharacter>("DisposeFXShowCharacter"),
                        lua::fn<&S::CacheFX>("CacheFX")});
}

}  // namespace script
