#pragma once

#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace engine {
class CloneMap;
class Object;
}  // namespace engine
namespace toolkit {
class TweenRotation;
}

namespace ui {

// A wheel of equal sectors that spins rollCount full turns and stops on the sector the
// scripts name, reporting each sector it passes and the end of the spin.
class LuckyDraw : public engine::Cloneable<LuckyDraw> {
public:
    LuckyDraw() = default;
    LuckyDraw(const LuckyDraw& other);

    int count = 1;
    int rollCount = 3;
    engine::Ref<toolkit::TweenRotation> tween;
    int outIndex = 0;
    bool drawing = false;
    float step = 0.0f;
    script::LuaFunctionRef IndexChangeCallBack;
    script::LuaFunctionRef FinishCallBack;

    void StartDraw(int index);
    void SetIndexChangeCallBack(script::LuaFunctionRef f) { IndexChangeCallBack = std::move(f); }
    void SetFinishCallBack(script::LuaFunctionRef f) { FinishCallBack = std::move(f); }
    void CleanCallBack() {
        IndexChangeCallBack = nullptr;
        FinishCallBack = nullptr;
    }
    void onSpinEnd();

protected:
    void onStarted() override;
    void onUpdate() override;
    void onDestroyed() override { CleanCallBack(); }
    void remapClone(const engine::CloneMap& map) override;
};

// A gained item's icon glides in sideways while fading in, rests, glides on while fading out,
// and then reports the end.
class ItemFlyAction : public engine::Cloneable<ItemFlyAction> {
public:
    engine::Ref<engine::Object> target;
    float inTime = 0.0f;
    float delayTime = 0.0f;
    float distance = 0.0f;
    engine::Ease inActionType = engine::Ease::Linear;
    engine::Ease outActionType = engine::Ease::Linear;
    script::LuaFunctionRef callBack;

    void Play();
    void setFinishCallBack(script::LuaFunctionRef f) { callBack = std::move(f); }

protected:
    void onCreated() override {
        if (!target) target = &object();
    }
    void onDestroyed() override { callBack = nullptr; }
    void remapClone(const engine::CloneMap& map) override;
};

}  // namespace ui
