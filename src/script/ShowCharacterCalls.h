#pragma once

#include <cstdint>
#include <string>

#include "script/ScriptValue.h"

struct lua_State;

namespace engine {
class Object;
}

namespace script {

// LuaHelper's show characters (dressed models outside the world, for character screens and
// previews) and effects loaded ahead of use.
class ShowCharacterCalls {
public:
    // The character's engine object, or none when its resource row is missing; the function
    // hears the object once its model has loaded.
    static engine::Object* CreateShowCharacter(int32_t resourceId, int32_t weaponId,
                                               int32_t wingResourceId, int32_t mountId,
                                               int32_t effectId, int32_t footEffectId,
                                               int32_t lightModel, const std::string& shader,
                                               const LuaFunctionRef& loaded, int32_t lookId);
    // An object carrying an actor is released at once, any other destroyed.
    static void DisposeCharacter(engine::Object* object);
    static void DisposeCharacter2(const ScriptValue& value);
    static void TimeToBurnCharacter(engine::Object* object, float time);
    static void AnimShowCharacter(engine::Object* object, const std::string& state);
    static engine::Object* FXShowCharacter(engine::Object* object, int32_t effectId, float life,
                                           float x, float y, float z);
    static void DisposeFXShowCharacter(engine::Object* object);
    // Loads the effect's resources and puts the instance back into the pool.
    static void CacheFX(int32_t effectId);

    static void Bind(lua_State* L);
};

}  // namespace script
