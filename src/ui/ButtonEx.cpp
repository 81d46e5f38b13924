#include "ui/ButtonEx.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "toolkit/Label.h"
#include "toolkit/Sprite.h"

namespace ui {

void ButtonEx::onStarted() {
    if (toolkit::Label* l = label.get()) _btnName = l->text();
}

void ButtonEx::SetBtnName(const std::string& name) {
    _btnName = name;
    showName();
}

void ButtonEx::showName() {
    if (toolkit::Label* l = label.get()) l->setText(_btnName);
}

void ButtonEx::SetBtnExEnble(engine::Object& object, bool enabled) {
    auto* sprite = object.getBehaviour<toolkit::Sprite>();
    auto* collider = object.getBehaviour<engine::BoxCollider>();
    auto* button = object.getBehaviour<ButtonEx>();
    if (sprite == nullptr || collider == nullptr || button == nullptr) return;
    sprite->setColor(enabled ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    collider->setEnabled(enabled);
    button->ResetWhiteColor(enabled);
}

void ButtonEx::SetButtonCD() {
    _ButtonCD = ButtonCD;
    if (_ButtonCD != 0.0f) {
        SetBtnExEnble(object(), false);
    } else {
        SetBtnExEnble(object(), true);
        showName();
    }
}

void ButtonEx::onUpdate() {
    if (_ButtonCD <= 0.0f) return;
    _ButtonCD -= engine::Runtime::current().time().deltaTime();
    if (toolkit::Sprite* fill = _gameObjectUISP.get(); fill != nullptr && ButtonCD != 0.0f)
        fill->setFillAmount(1.0f - _ButtonCD / ButtonCD);
    if (_ButtonCD <= 0.0f) {
        _ButtonCD = 0.0f;
        SetBtnExEnble(object(), true);
        if (toolkit::Sprite* fill = _gameObjectUISP.get()) fill->object().setActive(false);
        showName();
    } else if (toolkit::Label* l = label.get()) {
        l->setText(_btnName + "(" + std::to_string(static_cast<int>(std::floor(_ButtonCD))) + ")");
    }
}

}  // namespace ui
