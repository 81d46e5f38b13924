#pragma once

#include <glm/vec4.hpp>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/EventReceiver.h"

namespace toolkit {

// A clickable widget whose tween target (a widget's object, its own object when none is
// set) changes colour with its state: the default colour when Normal, `hover`, `pressed` or
// `disabledColor` otherwise, by a colour tween of `duration` seconds (or at once).
//
// State rules: hovering gives Hover and leaving Normal; a press gives Pressed; a release
// over the button gives Hover when the mouse still hovers it or the controller is in use,
// otherwise Normal; a release elsewhere gives Normal; a drag entering the button shows it
// pressed when it was pressed itself (or with dragHighlight), leaving it Normal. A disabled
// button (its behaviour disabled or its collider off) stays Disabled and hears nothing.
// A click executes onClick with current() naming the button.
class Button : public engine::Cloneable<Button>, public EventReceiver {
public:
    enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    engine::Ref<engine::Object> tweenTarget;
    glm::vec4 hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1.0f};
    glm::vec4 pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1.0f};
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;
    bool dragHighlight = false;
    EventDelegateList onClick;

    State state() const { return state_; }
    // Goes to a state, tweening the colour (or setting it at once).
    void setState(State state, bool immediate);
    // The colour of the Normal state: the tween target's colour when first needed.
    glm::vec4 defaultColor();
    void setDefaultColor(const glm::vec4& color);
    void updateColor(bool immediate);

    // Enabled, and its collider (when it has one) enabled.
    bool isEnabled() const;
    // Switches the collider and goes to Normal or Disabled.
    void setEnabledState(bool enabled);

    // The button whose onClick is executing.
    static Button* current();

    void handleHover(bool isOver) override;
    void handlePress(bool isPressed) override;
    void handleDragOver(engine::Object* dragged) override;
    void handleDragOut(engine::Object* dragged) override;
    void handleClick() override;

protected:
    void onStarted() override { init(); }
    void onEnabled() override;
    void onDisabled() override;
    void remapClone(const engine::CloneMap& map) override {
        tweenTarget = map.map(tweenTarget);
        EventDelegate::remapClone(onClick, map);
    }

private:
    void init();
    glm::vec4 colorOf(State state) const;

    State state_ = State::Normal;
    glm::vec4 defaultColor_{1.0f};
    bool initDone_ = false;
};

}  // namespace toolkit
