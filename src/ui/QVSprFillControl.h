#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "script/ScriptValue.h"

namespace engine {
class CloneMap;
class Object;
}  // namespace engine
namespace toolkit {
class Label;
class Sprite;
}  // namespace toolkit

namespace ui {

// A filled sprite that eases from its value towards a target a fixed share of the remaining
// distance a frame (rising, or falling when inverted), with a "current/total" label easing
// alongside, and a script function called when the target is reached.
class QVSprFillControl : public engine::Cloneable<QVSprFillControl> {
public:
    QVSprFillControl() = default;
    QVSprFillControl(const QVSprFillControl& other);

    engine::Ref<toolkit::Sprite> m_sprite;
    engine::Ref<engine::Object> m_FlowObject;
    engine::Ref<toolkit::Label> m_valueLabel;
    float lerpVal = 0.02f;
    bool b_startLerp = false;
    script::LuaFunctionRef m_finishDelegate;
    float m_StartValue = 0.0f;
    bool b_isInvert = false;
    int m_EndValue = 0;
    float m_LabStartValue = 0.0f;
    int m_LabEndValue = 0;
    int m_totalVal = 0;
    int m_LabtotalVal = 0;

    void StartFill() { b_startLerp = true; }
    void StopFill() {
        m_StartValue = 0.0f;
        b_startLerp = false;
    }
    void SetCaculateInvertFill(bool flag) { b_isInvert = flag; }
    void SetFinishFunc(script::LuaFunctionRef function) { m_finishDelegate = std::move(function); }

    float StartValue() const { return m_StartValue; }
    void StartValue(float v) { m_StartValue = v; }
    int EndValue() const { return m_EndValue; }
    void EndValue(int v) { m_EndValue = v; }
    float LabStartValue() const { return m_LabStartValue; }
    void LabStartValue(float v) { m_LabStartValue = v; }
    int LabEndValue() const { return m_LabEndValue; }
    void LabEndValue(int v) { m_LabEndValue = v; }
    int TotalVal() const { return m_totalVal; }
    void TotalVal(int v) { m_totalVal = v; }
    int LabTotalVal() const { return m_LabtotalVal; }
    void LabTotalVal(int v) { m_LabtotalVal = v; }

protected:
    void onCreated() override;
    void onUpdate() override;
    void onDestroyed() override { m_finishDelegate = nullptr; }
    void remapClone(const engine::CloneMap& map) override;

private:
    void easeStep();
    void finish();
    void showLabel(int shown);
    void refreshFill();
};

// A bar of step cells, each a highlighted copy over a plain copy, filled whole up to a step
// and partly in the step after.
class UIStepProgressBar : public engine::Cloneable<UIStepProgressBar> {
public:
    int stepNumber = 0;
    engine::Ref<engine::Object> activeStateGo;
    engine::Ref<engine::Object> unActiveStateGo;

    // Whole steps of the fraction (0..1) of the bar.
    void SetValue(float fraction);
    // Steps with their fraction, 0..stepNumber.
    void SetStep(float steps);
    void ResetStepNumber(int count);

protected:
    void onStarted() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    void setBar(float s);
    engine::Object& addStep();
    void layout();
};

}  // namespace ui
