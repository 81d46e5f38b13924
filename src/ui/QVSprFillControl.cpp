/*
 * Eases a filled sprite and its label towards a target, and drives a bar built from step cells.
 * For the sprite, onUpdate does the work: while b_startLerp is set it eases or finishes, then
 * writes the label and the fill, so values and total are set before StartFill. The bar's steps are
 * children of its object, built by addStep from two templates; SetValue and SetStep both end in
 * setBar, which finds each step's parts by child position.
 */
#include "ui/QVSprFillControl.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/Object.h"
#include "engine/World.h"
#include "script/CSHelper.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"
#include "toolkit/Table.h"

namespace ui {

// Only the references and the easing share are copied; values, totals, the running flag and the
// finish function start at their defaults.
QVSprFillControl::QVSprFillControl(const QVSprFillControl& other)
    : engine::Cloneable<QVSprFillControl>(other),
      m_sprite(other.m_sprite),
      m_FlowObject(other.m_FlowObject),
      m_valueLabel(other.m_valueLabel),
      lerpVal(other.lerpVal) {}

void QVSprFillControl::remapClone(const engine::CloneMap& map) {
    m_sprite = map.map(m_sprite);
    m_FlowObject = map.map(m_FlowObject);
    m_valueLabel = map.map(m_valueLabel);
}

void QVSprFillControl::onCreated() {
    if (!m_sprite) m_sprite = object().getBehaviour<toolkit::Sprite>();
}

void QVSprFillControl::onUpdate() {
    toolkit::Sprite* sprite = m_sprite.get();
    // A total of 0 stops here, before refreshFill divides by it.
    if (!b_startLerp || sprite == nullptr || sprite->type() != toolkit::Sprite::Type::Filled ||
        m_totalVal == 0)
        return;
    if (!b_isInvert) {
        // Rounding up ends the rise once the value is within one unit of the target, which easing
        // alone would only creep towards: with a target of 50, 49.2 rounds to 50 and finishes.
        if (std::ceil(m_StartValue) < static_cast<float>(m_EndValue)) {
            m_EndValue = std::min(m_EndValue, m_totalVal);
            easeStep();
        } else {
            finish();
        }
        showLabel(static_cast<int>(std::ceil(m_LabStartValue)));
    } else {
        // The mirror of the rise: rounding down ends the fall, so with a target of 20, 20.8 counts
        // as arrived.
        if (static_cast<float>(m_EndValue) < std::floor(m_StartValue)) {
            m_EndValue = std::max(m_EndValue, 0);
            easeStep();
        } else {
            finish();
        }
        showLabel(static_cast<int>(std::floor(m_LabStartValue)));
    }
    refreshFill();
}

void QVSprFillControl::easeStep() {
    // 0 means "not set" for the label's values: they are taken from the fill's before either
    // moves, so both start level.
    if (m_LabStartValue == 0.0f) m_LabStartValue = m_StartValue;
    if (m_LabEndValue == 0) m_LabEndValue = m_EndValue;
    m_LabStartValue = glm::mix(m_LabStartValue, static_cast<float>(m_LabEndValue), lerpVal);
    // With a share of 0.02, going from 0 to 50 gives 1, then 1.98: each step is shorter than the
    // last.
    m_StartValue = glm::mix(m_StartValue, static_cast<float>(m_EndValue), lerpVal);
}

void QVSprFillControl::finish() {
    // Cleared before the call, so the function can start another fill with StartFill and have it
    // last.
    b_startLerp = false;
    if (m_finishDelegate) script::CSHelper::CallFunction(m_finishDelegate, {});
}

void QVSprFillControl::showLabel(int shown) {
    toolkit::Label* label = m_valueLabel.get();
    if (label == nullptr || m_totalVal == 0) return;
    // The label's own total wins; when it is 0 it takes the fill's total and keeps it for later
    // frames.
    if (m_LabtotalVal == 0) m_LabtotalVal = m_totalVal;
    label->setText(std::to_string(shown) + "/" + std::to_string(m_LabtotalVal));
}

void QVSprFillControl::refreshFill() {
    // The ends are snapped, as easing does not land on them: with a total of 100, 99.3 becomes
    // 100, and 0.7 becomes 0 when the target is 0.
    if (m_StartValue < 1.0f && m_EndValue == 0) m_StartValue = 0.0f;
    if (m_StartValue > static_cast<float>(m_totalVal - 1))
        m_StartValue = static_cast<float>(m_totalVal);
    if (toolkit::Sprite* sprite = m_sprite.get())
        sprite->setFillAmount(m_StartValue / static_cast<float>(m_totalVal));
}

// ---- step bar ---------------------------------------------------------------------------

namespace {

// The highlighted copy is a step's first child; null when the step has no such child or no sprite
// under it, and callers then skip the fill.
toolkit::Sprite* fillOf(engine::Object& step) {
    engine::Object* active = step.child(0);
    return active != nullptr ? active->getBehaviourInChildren<toolkit::Sprite>() : nullptr;
}

}  // namespace

void UIStepProgressBar::remapClone(const engine::CloneMap& map) {
    activeStateGo = map.map(activeStateGo);
    unActiveStateGo = map.map(unActiveStateGo);
}

void UIStepProgressBar::onStarted() {
    if (engine::Object* a = activeStateGo.get()) a->setActive(false);
    if (engine::Object* u = unActiveStateGo.get()) u->setActive(false);
    // The templates may sit under the bar; the steps are the other children.
    std::size_t steps = 0;
    for (engine::Object* c : object().children())
        if (c != activeStateGo.get() && c != unActiveStateGo.get()) ++steps;
    // Steps already placed under the bar are kept as they are; only an empty bar is built from
    // stepNumber.
    if (steps == 0) {
        for (int i = 0; i < stepNumber; ++i) addStep();
        layout();
    }
}

engine::Object& UIStepProgressBar::addStep() {
    engine::Object& step = engine::Object::create("step", &object());
    // The highlighted copy goes in before the plain one: setBar and fillOf rely on it being child
    // 0 and the plain one child 1.
    if (engine::Object* a = activeStateGo.get()) {
        engine::Object& copy = engine::Object::instantiate(*a, &step);
        copy.setActive(false);
    }
    if (engine::Object* u = unActiveStateGo.get()) {
        engine::Object& copy = engine::Object::instantiate(*u, &step);
        copy.setActive(true);
    }
    return step;
}

void UIStepProgressBar::layout() {
    if (auto* table = object().getBehaviour<toolkit::Table>()) table->reposition();
}

void UIStepProgressBar::SetValue(float fraction) {
    // Rounded down to whole steps: 0.5 of 5 steps is 2.5 and shows 2. SetStep keeps the fraction.
    setBar(std::floor(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(stepNumber)));
}

void UIStepProgressBar::SetStep(float steps) {
    setBar(std::clamp(steps, 0.0f, static_cast<float>(stepNumber)));
}

// For s = 2.25 the steps 0 and 1 are filled whole, step 2 to 0.25, and later ones show just their
// plain copy. At s = stepNumber no step is left for a fraction.
void UIStepProgressBar::setBar(float s) {
    const float whole = std::floor(s);
    const int n = static_cast<int>(whole);
    int i = 0;
    for (engine::Object* step : object().children()) {
        // Templates under the bar must not take up an index.
        if (step == activeStateGo.get() || step == unActiveStateGo.get()) continue;
        engine::Object* active = step->child(0);
        engine::Object* plain = step->child(1);
        if (plain != nullptr) plain->setActive(true);
        if (active != nullptr) {
            active->setActive(i < n);
            if (i < n)
                if (toolkit::Sprite* fill = fillOf(*step)) fill->setFillAmount(1.0f);
        }
        if (i == n && s - whole > 0.00000001f && active != nullptr) {
            active->setActive(true);
            if (toolkit::Sprite* fill = fillOf(*step)) fill->setFillAmount(s - whole);
        }
        ++i;
    }
}

void UIStepProgressBar::ResetStepNumber(int count) {
    stepNumber = count;
    // Collected before addStep adds children, so the size below counts the steps that were already
    // there.
    std::vector<engine::Object*> steps;
    for (engine::Object* c : object().children())
        if (c != activeStateGo.get() && c != unActiveStateGo.get()) steps.push_back(c);
    // Surplus steps are hidden, not destroyed, and a later, larger count shows them again.
    for (engine::Object* s : steps) s->setActive(false);
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) < steps.size()) {
            steps[i]->setActive(true);
        } else {
            addStep();
        }
    }
    layout();
}

}  // namespace ui
