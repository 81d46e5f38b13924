#include "ui/UICountdown.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "script/CSHelper.h"
#include "toolkit/Label.h"

namespace ui {

namespace {

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

std::string padded(int value, bool pad) {
    return (pad ? "0" : "") + std::to_string(value);
}

}  // namespace

UICountdown::UICountdown(const UICountdown& other)
    : engine::Cloneable<UICountdown>(other),
      time(other.time),
      delay(other.delay),
      targetLabel(other.targetLabel),
      startAuto(other.startAuto),
      onEnableCheck(other.onEnableCheck),
      formatText(other.formatText),
      isDateFormat(other.isDateFormat),
      additionsFormat(other.additionsFormat),
      timeLimit(other.timeLimit),
      additionsFormatLimit(other.additionsFormatLimit) {}

void UICountdown::remapClone(const engine::CloneMap& map) {
    targetLabel = map.map(targetLabel);
}

void UICountdown::onCreated() {
    if (!targetLabel) targetLabel = object().getBehaviour<toolkit::Label>();
    if (toolkit::Label* label = targetLabel.get()) originalText = label->text();
    hook_ = world().addHook(engine::FrameHook::FixedStep, [this] {
        if (enabled() && object().activeInHierarchy()) fixedStep(world().time().fixedDeltaTime());
    });
    hooked_ = true;
}

void UICountdown::onDestroyed() {
    if (hooked_) world().removeHook(hook_);
    hooked_ = false;
    timeoutHandler = nullptr;
}

std::int64_t UICountdown::nowMillis() const {
    return static_cast<std::int64_t>(std::floor(world().time().realtimeSinceStartup() * 1000.0));
}

void UICountdown::onEnabled() {
    if (onEnableCheck && _timeTick > 0.0f && disableTime != 0) {
        state = StateStart;
        const std::int64_t elapsed = nowMillis() - disableTime;
        _timeTick -= static_cast<float>(elapsed / 1000);
        updateLabel();
    } else if (startAuto && !Running()) {
        StartCountdown();
    }
}

void UICountdown::onDisabled() {
    StopCountdown();
    // Counted from 1 so that a countdown hidden at the run's first instant is remembered too.
    if (_timeTick > 0.0f) disableTime = std::max<std::int64_t>(1, nowMillis());
}

void UICountdown::StartCountdown() {
    if (Running()) return;
    _timeTick = time;
    _delayTick = 0.0f;
    disableTime = 0;
    updateLabel();
    state = StateStart;
}

void UICountdown::StopCountdown() {
    if (state != StateStart) return;
    if (toolkit::Label* label = targetLabel.get()) label->setText(originalText);
    state = StateNone;
}

void UICountdown::Pause() {
    if (state == StateStart) state = StatePause;
}

void UICountdown::Resume() {
    if (state == StatePause) state = StateStart;
}

void UICountdown::fixedStep(float dt) {
    if (state != StateStart) return;
    if (delay > 0 && _delayTick < static_cast<float>(delay)) {
        _delayTick += dt;
        return;
    }
    _refreshTick += dt;
    if (_timeTick <= 0.0f) {
        StopCountdown();
        if (timeoutHandler) script::CSHelper::CallFunction(timeoutHandler, {});
        return;
    }
    if (_refreshTick > refreshTime) {
        _timeTick -= _refreshTick;
        _refreshTick = 0.0f;
        updateLabel();
    }
}

void UICountdown::updateLabel() {
    toolkit::Label* label = targetLabel.get();
    if (label == nullptr) return;
    const int n = static_cast<int>(std::ceil(_timeTick));
    std::string text;
    if (!isDateFormat) {
        text = formatText;
        replaceAll(text, "{0}", std::to_string(n));
    } else if (formatText.empty()) {
        text = ToTimeFormatHHMMSS(n);
    } else {
        text = ToTimeFormat(n, formatText);
    }
    if (!additionsFormat.empty()) {
        std::string wrapper = timeLimit > 0 && _timeTick < static_cast<float>(timeLimit)
                                  ? additionsFormatLimit
                                  : additionsFormat;
        replaceAll(wrapper, "target", text);
        text = std::move(wrapper);
    }
    label->setText(text);
}

std::string UICountdown::ToTimeFormatHHMMSS(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const int rest = seconds % 60;
    const std::string mm = padded(minutes, minutes <= 9);
    const std::string ss = padded(rest, rest <= 9);
    if (hours < 1) return mm + ":" + ss;
    return padded(hours, seconds <= 35999) + ":" + mm + ":" + ss;
}

std::string UICountdown::ToTimeFormat(int seconds, const std::string& pattern) {
    const int days = seconds / 86400;
    const int rest = seconds % 86400;
    if (pattern.empty()) return ToTimeFormatHHMMSS(rest);
    const int hours = rest / 3600;
    const int minutes = rest % 3600 / 60;
    const int secs = rest % 60;
    std::string out = pattern;
    replaceAll(out, "hh", padded(hours, rest <= 35999));
    replaceAll(out, "mm", padded(minutes, minutes <= 9));
    replaceAll(out, "ss", padded(secs, secs <= 9));
    replaceAll(out, "dd", std::to_string(days));
    return out;
}

}  // namespace ui
