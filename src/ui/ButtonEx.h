#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "toolkit/EventReceiver.h"

namespace engine {
class CloneMap;
class Object;
}  // namespace engine
namespace toolkit {
class Label;
class Sprite;
class Widget;
}  // namespace toolkit

namespace ui {

// The button behaviour of the game's views. It tweens the colour of its tween target (a
// widget, a renderer's material or a light) between the normal, hover, pressed and disabled
// colours, scales the target while pressed, plays its click sound on release, and runs the
// click cooldown the extended event listener starts after a click: the button is disabled, a
// fill sprite fills up and the label counts the seconds down behind the button's name.
class ButtonEx : public engine::Cloneable<ButtonEx>, public toolkit::EventReceiver {
public:
    enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };
    // The scale while pressed: 1.1, 1.0 or 0.9 (any other value 1.0).
    enum class SizeTweenType { ZoomIn = 1, Original = 2, ZoomOut = 3 };

    ButtonEx() = default;
    ButtonEx(const ButtonEx&) = default;

    engine::Ref<engine::Object> tweenTarget;
    bool CanUse = true;
    bool isUseColorState = true;
    bool isUseSizeState = true;
    bool isDragOverPress = false;
    engine::Ref<toolkit::Label> label;
    std::string _btnName;
    SizeTweenType SizeStateType = SizeTweenType::ZoomIn;
    // The click sound (0: none), played on the interface's channel.
    int SoundId = 1;
    // Cooldown after a click in seconds (0: none), and what is left of it.
    float ButtonCD = 0.0f;
    float _ButtonCD = 0.0f;
    engine::Ref<toolkit::Sprite> _gameObjectUISP;
    glm::vec4 hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1.0f};
    glm::vec4 pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1.0f};
    glm::vec4 disabledColor{0.0f, 0.0f, 0.0f, 1.0f};
    float duration = 0.15f;
    glm::vec4 mStartingColor{1.0f};
    glm::vec4 mDefaultColor{1.0f};
    bool mInitDone = false;
    engine::Ref<toolkit::Widget> mWidget;
    State mState = State::Normal;

    // Starts the cooldown: the button is disabled while ButtonCD is not 0, else it is
    // enabled and the label shows the name.
    void SetButtonCD();
    void SetBtnName(const std::string& name);
    // The sprite turns white (enabled) or black, the collider follows and ResetWhiteColor
    // runs with the flag; nothing unless the object has a sprite, a box collider and a
    // ButtonEx.
    static void SetBtnExEnble(engine::Object& object, bool enabled);

    // The colour of the Normal state (initialising when needed). Setting it re-applies the
    // current state, so nothing shows while the button is Disabled.
    glm::vec4 defaultColor();
    void setDefaultColor(const glm::vec4& color);
    void ResetDefaultColor() { mDefaultColor = mStartingColor; }
    // CanUse takes the flag; the normal colour becomes white (true) or black.
    void ResetWhiteColor(bool flag);
    void CacheDefaultColor();

    State state() const { return mState; }
    void setState(State state) { SetState(state, false); }
    void SetState(State state, bool instant);
    void UpdateColor(bool instant);
    bool isEnabled() const { return enabled(); }
    void setIsEnabled(bool on) { setEnabled(on); }

    void handleHover(bool isOver) override;
    void handlePress(bool isPressed) override;
    void handleDragOver(engine::Object* dragged) override;
    void handleDragOut(engine::Object* dragged) override;

protected:
    void onStarted() override;
    void onUpdate() override;
    void onEnabled() override;
    void onDisabled() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    // Finds the starting colour on the tween target; without a widget, renderer or light
    // there the target is cleared and the button stays uninitialised.
    void init();
    void initIfNeeded() {
        if (!mInitDone) init();
    }
    void updateSize(bool instant);
    void showName();
};

}  // namespace ui
