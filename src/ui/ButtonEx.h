#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}
namespace toolkit {
class Label;
class Sprite;
}  // namespace toolkit

namespace ui {

// The button behaviour of the game's views. Only its click cooldown is here so far (the
// extended event listener starts it after a click): the button is disabled, a fill sprite
// fills up and the label counts the seconds down behind the button's name. Its colour and
// size states come with the rest of the extended button.
class ButtonEx : public engine::Cloneable<ButtonEx> {
public:
    bool CanUse = true;
    engine::Ref<toolkit::Label> label;
    std::string _btnName;
    // Cooldown after a click in seconds (0: none), and what is left of it.
    float ButtonCD = 0.0f;
    float _ButtonCD = 0.0f;
    engine::Ref<toolkit::Sprite> _gameObjectUISP;

    // Starts the cooldown: the button is disabled while ButtonCD is not 0, else it is
    // enabled and the label shows the name.
    void SetButtonCD();
    void SetBtnName(const std::string& name);
    // The sprite turns white (enabled) or black, the collider follows and CanUse takes the
    // flag; nothing unless the object has a sprite, a box collider and a ButtonEx.
    static void SetBtnExEnble(engine::Object& object, bool enabled);
    void ResetWhiteColor(bool flag) { CanUse = flag; }

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    void showName();
};

}  // namespace ui
