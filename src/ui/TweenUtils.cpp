#include "ui/TweenUtils.h"

#include <cmath>
#include <memory>

#include "engine/Easing.h"
#include "engine/Object.h"
#include "script/CSHelper.h"

namespace ui {

namespace {

using script::CSHelper;
using script::LuaFunctionRef;

// A function the tween holds until it completes (or fails), released once.
struct Held {
    LuaFunctionRef function;
    void release() {
        if (!function) return;
        const LuaFunctionRef f = std::move(function);
        function = nullptr;
        CSHelper::Release(f);
    }
};

// How a value tween takes a failing update function: reported (where the call is caught, the
// script host's error log) and the tween goes on, or the failure ends the tween as an error
// that reaches the tween library does.
enum class OnError { GoOn, EndTween };

// Every step calls the held update function with the value. The tween's completion releases
// the function.
template <class V>
engine::TweenPtr valueTween(V start, V end, float duration, LuaFunctionRef onUpdate, bool linear,
                            OnError onError) {
    auto held = std::make_shared<Held>(Held{std::move(onUpdate)});
    auto weak = std::make_shared<std::weak_ptr<engine::Tween>>();
    engine::TweenPtr tween =
        engine::Tweens::to(start, end, duration, [held, weak, onError](V value) {
            if (!held->function) return;
            if (!CSHelper::CallFunction(held->function, {value}) && onError == OnError::EndTween) {
                held->release();
                if (auto t = weak->lock()) t->kill();
            }
        });
    *weak = tween;
    if (linear) tween->setEase(engine::Ease::Linear);
    tween->onComplete([held] { held->release(); });
    return tween;
}

}  // namespace

TweenUtils::TweenPtr TweenUtils::TweenFloat(float start, float end, float duration,
                                            LuaFunctionRef OnUpdate) {
    return valueTween<float>(start, end, duration, std::move(OnUpdate), true, OnError::GoOn);
}

TweenUtils::TweenPtr TweenUtils::TweenVector2(glm::vec2 start, glm::vec2 end, float duration,
                                              LuaFunctionRef OnUpdate) {
    return valueTween<glm::vec2>(start, end, duration, std::move(OnUpdate), false, OnError::GoOn);
}

TweenUtils::TweenPtr TweenUtils::TweenVector3(glm::vec3 start, glm::vec3 end, float duration,
                                              LuaFunctionRef OnUpdate) {
    return valueTween<glm::vec3>(start, end, duration, std::move(OnUpdate), false,
                                 OnError::EndTween);
}

TweenUtils::TweenPtr TweenUtils::TweenObjectVector3(glm::vec3 end, float duration,
                                                    engine::Object* object,
                                                    LuaFunctionRef OnFinish) {
    if (object == nullptr) return nullptr;
    engine::TweenPtr tween = engine::Tweens::moveTo(*object, end, duration);
    auto held = std::make_shared<Held>(Held{std::move(OnFinish)});
    tween->onComplete([held] {
        if (held->function) CSHelper::CallFunction(held->function, {});
        held->release();
    });
    return tween;
}

void TweenUtils::SetEase(const TweenPtr& tween, int ease) {
    if (tween) tween->setEase(engine::easeOrUnset(ease));
}

void TweenUtils::OnComplete(const TweenPtr& tween, LuaFunctionRef func) {
    OnComplete(tween, std::move(func), {});
}

void TweenUtils::OnComplete(const TweenPtr& tween, LuaFunctionRef func,
                            const script::ScriptValue& self) {
    if (!tween) return;
    auto held = std::make_shared<Held>(Held{std::move(func)});
    auto owner = std::make_shared<script::ScriptValue>(self);
    tween->onComplete([held, owner] {
        if (held->function) {
            if (std::holds_alternative<std::monostate>(*owner))
                CSHelper::CallFunction(held->function, {});
            else
                CSHelper::CallFunction(held->function, {*owner});
        }
        held->release();
        if (std::holds_alternative<script::LuaTableRef>(*owner)) CSHelper::Release(*owner);
        *owner = {};
    });
}

void TweenUtils::SetDelay(const TweenPtr& tween, float delay) {
    if (tween) tween->setDelay(delay);
}

void TweenUtils::SetLoops(const TweenPtr& tween, int loops) {
    if (tween) tween->setLoops(loops);
}

void TweenUtils::SetLoops(const TweenPtr& tween, int loops, bool yoyo) {
    if (tween) tween->setLoops(loops, yoyo ? engine::LoopType::Yoyo : engine::LoopType::Restart);
}

void TweenUtils::SetTarget(const TweenPtr& tween, const script::ScriptValue& target) {
    if (!tween) return;
    engine::TweenTarget tag;
    if (const auto* d = std::get_if<double>(&target))
        tag = static_cast<std::int64_t>(std::trunc(*d));
    else if (const auto* i = std::get_if<std::int64_t>(&target))
        tag = *i;
    else if (const auto* s = std::get_if<std::string>(&target))
        tag = *s;
    else if (const auto* o = std::get_if<script::ObjectRef>(&target))
        tag = *o;
    else if (const auto* n = std::get_if<script::NativeRef>(&target))
        tag = static_cast<const void*>(n->object.get());
    tween->setTarget(std::move(tag));
}

}  // namespace ui
