#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "toolkit/EventDelegate.h"
#include "toolkit/EventReceiver.h"

namespace toolkit {

// A check box or a tab: a value that a click turns over. Toggles of one group (group above
// 0) are radio buttons: turning one on turns the others off, and unless optionCanBeNone a
// click cannot turn the one that is on off. The active sprite (a UI rectangle on its own
// object) shows the value by its alpha. A change executes onChange with current() naming
// the toggle.
//
// Before its first frame a toggle only stores its value (startsActive); its first frame
// applies it and executes onChange.
class Toggle : public engine::Cloneable<Toggle>, public EventReceiver {
public:
    Toggle() = default;
    // A copy has the same settings and value; its validator belongs to whoever set it.
    Toggle(const Toggle& other)
        : engine::Cloneable<Toggle>(other),
          EventReceiver(other),
          group(other.group),
          startsActive(other.value()),
          optionCanBeNone(other.optionCanBeNone),
          instantTween(other.instantTween),
          activeSprite(other.activeSprite),
          onChange(other.onChange) {}

    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    // Applies the active sprite's alpha at once instead of fading it.
    bool instantTween = false;
    engine::Ref<engine::Object> activeSprite;
    EventDelegateList onChange;
    // May refuse a change (return false).
    std::function<bool(bool)> validator;

    bool value() const { return started() ? isActive_ : startsActive; }
    // Radio toggles refuse to turn themselves off unless optionCanBeNone.
    void setValue(bool value);
    // Sets the state, executing onChange when `notify` and it changes.
    void set(bool state, bool notify = true);

    // The toggle whose onChange is executing.
    static Toggle* current();
    // The toggle of a group that is on; nullptr when none.
    static Toggle* activeToggle(int group);

    void handleClick() override;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void remapClone(const engine::CloneMap& map) override {
        activeSprite = map.map(activeSprite);
        EventDelegate::remapClone(onChange, map);
    }

private:
    void showActiveSprite();

    bool isActive_ = false;
};

// Objects that follow a toggle on the same object: the activate list is active while the
// toggle is on, the deactivate list while it is off.
class ToggledObjects : public engine::Cloneable<ToggledObjects> {
public:
    std::vector<engine::Ref<engine::Object>> activate;
    std::vector<engine::Ref<engine::Object>> deactivate;

    bool state() const { return state_; }
    // Applies a state to both lists.
    void setState(bool state);
    // Follows the toggle that is executing its change (Toggle::current()).
    void toggle();

protected:
    void onCreated() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    bool state_ = false;
};

}  // namespace toolkit
