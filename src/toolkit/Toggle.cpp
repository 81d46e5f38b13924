/*
 * Runs toggles and their radio groups over one per-run state: the list of enabled toggles, which
 * group changes and activeToggle search, and the toggle now notifying. Clicks and setValue end in
 * set, which asks the validator, turns off the rest of the group, updates the sprite and then
 * executes onChange. ToggledObjects adds itself to those callbacks and reads the sender from
 * Toggle::current.
 */
#include "toolkit/Toggle.h"

#include <algorithm>

#include "engine/PerRun.h"
#include "toolkit/Tween.h"
#include "toolkit/UIRect.h"

namespace toolkit {

namespace {
struct ToggleState {
    std::vector<Toggle*> enabled;
    engine::Ref<engine::Behaviour> current;
};
ToggleState& toggles() {
    return engine::perRun<ToggleState>();
}
}  // namespace

Toggle* Toggle::current() {
    return static_cast<Toggle*>(toggles().current.get());
}

Toggle* Toggle::activeToggle(int group) {
    for (Toggle* t : toggles().enabled)
        if (t->group == group && t->value()) return t;
    return nullptr;
}

void Toggle::onEnabled() {
    auto& list = toggles().enabled;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Toggle::onDisabled() {
    auto& list = toggles().enabled;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Toggle::onStarted() {
    // Starting from the opposite value makes set see a change, so onChange runs even when
    // startsActive is false.
    isActive_ = !startsActive;
    const bool instant = instantTween;
    instantTween = true;
    set(startsActive);
    instantTween = instant;
}

void Toggle::setValue(bool value) {
    if (!started()) {
        set(value);
    } else if (group == 0 || value || optionCanBeNone) {
        set(value);
    }
}

void Toggle::handleClick() {
    if (enabled()) setValue(!value());
}

void Toggle::set(bool state, bool notify) {
    if (validator && !validator(state)) return;
    if (!started()) {
        isActive_ = state;
        startsActive = state;
        showActiveSprite();
        return;
    }
    if (isActive_ == state) return;
    if (group != 0 && state) {
        // A copy, because the onChange of another toggle may enable or disable toggles and so
        // alter the list. Calling set rather than setValue gets past the radio rule that would
        // refuse false.
        const std::vector<Toggle*> list = toggles().enabled;
        for (Toggle* other : list)
            if (other != this && other->group == group) other->set(false);
    }
    isActive_ = state;
    showActiveSprite();
    if (notify) {
        ToggleState& s = toggles();
        // Put back afterwards, so a callback that switches another toggle still finds its own
        // toggle in current.
        const engine::Ref<engine::Behaviour> before = s.current;
        s.current = this;
        EventDelegate::execute(onChange);
        s.current = before;
    }
}

void Toggle::showActiveSprite() {
    engine::Object* sprite = activeSprite.get();
    if (sprite == nullptr) return;
    const float alpha = value() ? 1.0f : 0.0f;
    if (instantTween || !started() || !object().activeInHierarchy()) {
        if (UIRect* rect = sprite->getBehaviour<UIRect>()) rect->setAlpha(alpha);
    } else {
        TweenAlpha::begin(*sprite, 0.15f, alpha);
    }
}

void ToggledObjects::onCreated() {
    if (Toggle* t = object().getBehaviour<Toggle>())
        EventDelegate::add(t->onChange, EventDelegate(this, &ToggledObjects::toggle));
}

void ToggledObjects::toggle() {
    // Outside a change current is null, and the lists stay as they are.
    if (const Toggle* t = Toggle::current(); t != nullptr && enabled()) setState(t->value());
}

void ToggledObjects::setState(bool state) {
    state_ = state;
    for (const auto& o : activate)
        if (o) o->setActive(state);
    for (const auto& o : deactivate)
        if (o) o->setActive(!state);
}

void ToggledObjects::remapClone(const engine::CloneMap& map) {
    for (auto& o : activate) o = map.map(o);
    for (auto& o : deactivate) o = map.map(o);
}

}  // namespace toolkit
