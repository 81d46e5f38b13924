#include "script/TweenCalls.h"

#include <glm/vec3.hpp>

#include "engine/Object.h"
#include "script/ScriptValue.h"
#include "script/WidgetCalls.h"
#include "script/lua/LuaBind.h"
#include "toolkit/Tween.h"
#include "ui/ToolkitDelegateUtils.h"

namespace script {

namespace {

using toolkit::TweenAlpha;
using toolkit::Tweener;
using toolkit::TweenPosition;
using toolkit::TweenRotation;
using toolkit::TweenScale;

template <class T>
T* tweenOf(engine::Object* object) {
    return object ? object->getBehaviour<T>() : nullptr;
}

void play(Tweener& tween) {
    tween.resetToBeginning();
    tween.playForward();
}

// A one-shot finish hook on the tween's object calling the function.
void addFinishHook(Tweener& tween, const LuaFunctionRef& function) {
    ui::ToolkitDelegateUtils::add(tween.object(), tween.onFinished, &WidgetCalls::EventCallBack,
                                  ScriptValue(function), true);
}

// ---- alpha ----

void setAlpha3(engine::Object* o, float from, float to) {
    if (auto* t = tweenOf<TweenAlpha>(o)) {
        t->from = from;
        t->to = to;
    }
}
void setAlpha4(engine::Object* o, float from, float to, float duration) {
    setAlpha3(o, from, to);
    if (auto* t = tweenOf<TweenAlpha>(o)) t->duration = duration;
}
void setAlpha5(engine::Object* o, float from, float to, float duration, bool enabled) {
    setAlpha4(o, from, to, duration);
    if (auto* t = tweenOf<TweenAlpha>(o)) t->setEnabled(enabled);
}
void playAlpha1(engine::Object* o) {
    if (auto* t = tweenOf<TweenAlpha>(o)) play(*t);
}
void playAlpha3(engine::Object* o, float from, float to) {
    setAlpha3(o, from, to);
    playAlpha1(o);
}
void playAlpha4(engine::Object* o, float from, float to, float duration) {
    setAlpha4(o, from, to, duration);
    playAlpha1(o);
}
void playAlpha5(engine::Object* o, float from, float to, float duration, bool enabled) {
    setAlpha5(o, from, to, duration, enabled);
    playAlpha1(o);
}

// ---- position and scale: the same forms with three-part values ----

template <class T>
struct Vector3Forms {
    static void set7(engine::Object* o, float fx, float fy, float fz, float tx, float ty,
                     float tz) {
        if (auto* t = tweenOf<T>(o)) {
            t->from = {fx, fy, fz};
            t->to = {tx, ty, tz};
        }
    }
    static void set8(engine::Object* o, float fx, float fy, float fz, float tx, float ty, float tz,
                     float duration) {
        set7(o, fx, fy, fz, tx, ty, tz);
        if (auto* t = tweenOf<T>(o)) t->duration = duration;
    }
    static void set9(engine::Object* o, float fx, float fy, float fz, float tx, float ty, float tz,
                     float duration, bool enabled) {
        set8(o, fx, fy, fz, tx, ty, tz, duration);
        if (auto* t = tweenOf<T>(o)) t->setEnabled(enabled);
    }
    static void play1(engine::Object* o) {
        if (auto* t = tweenOf<T>(o)) play(*t);
    }
    static void play7(engine::Object* o, float fx, float fy, float fz, float tx, float ty,
                      float tz) {
        set7(o, fx, fy, fz, tx, ty, tz);
        play1(o);
    }
    static void play8(engine::Object* o, float fx, float fy, float fz, float tx, float ty, float tz,
                      float duration) {
        set8(o, fx, fy, fz, tx, ty, tz, duration);
        play1(o);
    }
    static void play9(engine::Object* o, float fx, float fy, float fz, float tx, float ty, float tz,
                      float duration, bool enabled) {
        set9(o, fx, fy, fz, tx, ty, tz, duration, enabled);
        play1(o);
    }
    // Hooks the function to the finish (dropping the earlier hooks first when `replace`),
    // then sets the values and plays from the beginning.
    static void withHook(engine::Object* o, const LuaFunctionRef& function, bool replace,
                         glm::vec3 from, glm::vec3 to, float duration) {
        T* t = tweenOf<T>(o);
        if (t == nullptr) return;
        if (function) {
            if (replace) t->onFinished = {};
            addFinishHook(*t, function);
        }
        t->from = from;
        t->to = to;
        t->duration = duration;
        play(*t);
    }
};

using Position = Vector3Forms<TweenPosition>;
using Scale = Vector3Forms<TweenScale>;
using Rotation = Vector3Forms<TweenRotation>;

void setMethod(engine::Object* o, int32_t method) {
    if (auto* t = tweenOf<Tweener>(o)) t->setMethod(method);
}

void addTweenFinishCallback(engine::Object* o, const LuaFunctionRef& function) {
    if (auto* t = tweenOf<Tweener>(o)) addFinishHook(*t, function);
}

void beginSpringMove(float x, float y, float z, engine::Object* o, float duration) {
    if (o != nullptr) TweenPosition::begin(*o, duration, {x, y, z});
}

void stopSpringMove(engine::Object* o) {
    if (auto* t = tweenOf<TweenPosition>(o)) t->setEnabled(false);
}

// The position hook replaces the earlier finish hooks; the scale and rotation hooks add to
// them.
void positionEventDel(engine::Object* o, const LuaFunctionRef& function, float fx, float fy,
                      float fz, float tx, float ty, float tz, float duration) {
    Position::withHook(o, function, true, {fx, fy, fz}, {tx, ty, tz}, duration);
}
void scaleEventDel(engine::Object* o, const LuaFunctionRef& function, float fx, float fy, float fz,
                   float tx, float ty, float tz, float duration) {
    Scale::withHook(o, function, false, {fx, fy, fz}, {tx, ty, tz}, duration);
}
void rotationEventDel(engine::Object* o, const LuaFunctionRef& function, float fx, float fy,
                      float fz, float tx, float ty, float tz, float duration) {
    Rotation::withHook(o, function, false, {fx, fy, fz}, {tx, ty, tz}, duration);
}

}  // namespace

void TweenCalls::Bind(lua_State* L) {
    lua::defineStatics(
        L, "LuaHelper",
        {lua::overloads<&setAlpha3, &setAlpha4, &setAlpha5>("SetTweenAlphaInfos"),
         lua::overloads<&playAlpha1, &playAlpha3, &playAlpha4, &playAlpha5>("PlayTweenAlpha"),
         lua::overloads<&Position::set7, &Position::set8, &Position::set9>("SetTweenPositionInfos"),
         lua::overloads<&Position::play1, &Position::play7, &Position::play8, &Position::play9>(
             "PlayTweenPosition"),
         lua::overloads<&Scale::set7, &Scale::set8, &Scale::set9>("SetTweenScaleInfos"),
         lua::overloads<&Scale::play1, &Scale::play7, &Scale::play8, &Scale::play9>(
             "PlayTweenScale"),
         lua::fn<&Rotation::play1>("PlayTweenRotation"), lua::fn<&setMethod>("SetMethod"),
         lua::fn<&addTweenFinishCallback>("addTweenFinishCallback"),
         lua::fn<&beginSpringMove>("BeginSpringMove"), lua::fn<&stopSpringMove>("StopSpringMove"),
         lua::fn<&positionEventDel>("AddTweenPositionEventDel"),
         lua::fn<&scaleEventDel>("AddTweenScaleEventDel"),
         lua::fn<&rotationEventDel>("AddTweenRotationEventDel")});
}

}  // namespace script
