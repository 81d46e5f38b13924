#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Tween.h"
#include "script/ScriptValue.h"

namespace engine {
class Object;
}

namespace ui {

// The scripts' face of the engine's tween library: tweens of a number or a vector that call
// a script function with each step's value, and a tween that moves an object, configured by
// their handle (ease by number, delay, loops, completion, target tag). The facade releases
// the script functions it holds once a tween completes. A script function that fails is
// reported where the call is caught (the script host's error log). The update function of a
// number or a two-component vector, and a completion function, fail without stopping their
// tween; a failing update of a three-component vector ends its tween, its function released
// then.
class TweenUtils {
public:
    using TweenPtr = engine::TweenPtr;

    // A number from start to end, linear; OnUpdate(value) at every step.
    static TweenPtr TweenFloat(float start, float end, float duration,
                               script::LuaFunctionRef OnUpdate);
    // Vectors from start to end under the default ease; OnUpdate(vector) at every step.
    static TweenPtr TweenVector2(glm::vec2 start, glm::vec2 end, float duration,
                                 script::LuaFunctionRef OnUpdate);
    static TweenPtr TweenVector3(glm::vec3 start, glm::vec3 end, float duration,
                                 script::LuaFunctionRef OnUpdate);
    // Moves the object's world position to end; OnFinish() at completion. None for a null
    // object.
    static TweenPtr TweenObjectVector3(glm::vec3 end, float duration, engine::Object* object,
                                       script::LuaFunctionRef OnFinish);

    // The curve by its number (0 the library default, 1..35; another number counts as 0).
    static void SetEase(const TweenPtr& tween, int ease);
    // The tween's one completion action becomes: call func() (func(self) with self), then
    // release func (and self when it is a script table).
    static void OnComplete(const TweenPtr& tween, script::LuaFunctionRef func);
    static void OnComplete(const TweenPtr& tween, script::LuaFunctionRef func,
                           const script::ScriptValue& self);
    static void SetDelay(const TweenPtr& tween, float delay);
    // Plays; -1 for endless; with yoyo every second play runs backwards.
    static void SetLoops(const TweenPtr& tween, int loops);
    static void SetLoops(const TweenPtr& tween, int loops, bool yoyo);
    // Tags the tween with a number, a text, an engine object or a native object (a script
    // table tags nothing).
    static void SetTarget(const TweenPtr& tween, const script::ScriptValue& target);
};

}  // namespace ui
