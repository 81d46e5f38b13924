#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "script/ScriptValue.h"

namespace engine {
class CloneMap;
}
namespace toolkit {
class Label;
}

namespace ui {

// Counts seconds down on a label on the engine's fixed step: a plain number, hours, minutes
// and seconds, or a pattern with days, wrapped in another text (below a limit, a second one),
// and calls the scripts' function when the time is up. Hidden with onEnableCheck, it goes on
// where it would have been, counting the hidden time on the run's monotonic clock.
class UICountdown : public engine::Cloneable<UICountdown> {
public:
    static constexpr int StateNone = 0;
    static constexpr int StateStart = 1;
    static constexpr int StatePause = 2;
    static constexpr int StateFinish = 3;
    static constexpr float refreshTime = 1.0f;

    UICountdown() = default;
    UICountdown(const UICountdown& other);

    float time = 0.0f;
    int delay = 0;
    engine::Ref<toolkit::Label> targetLabel;
    bool startAuto = false;
    bool onEnableCheck = false;
    std::string formatText = "{0}";
    bool isDateFormat = false;
    float _timeTick = -1.0f;
    float _delayTick = 0.0f;
    float _refreshTick = 0.0f;
    std::string originalText;
    int state = StateNone;
    std::string additionsFormat;
    int timeLimit = 0;
    std::string additionsFormatLimit;
    // Milliseconds on the run's monotonic clock when the object was disabled (0: none).
    std::int64_t disableTime = 0;
    script::LuaFunctionRef timeoutHandler;

    void StartCountdown();
    void StopCountdown();
    void Pause();
    void Resume();
    void UpdateTime() { _timeTick = time; }
    void setTimeoutHandler(script::LuaFunctionRef function) {
        timeoutHandler = std::move(function);
    }
    bool Running() const { return state == StateStart; }

    // "mm:ss" below an hour, else "hh:mm:ss" (hours padded below ten hours).
    static std::string ToTimeFormatHHMMSS(int seconds);
    // The pattern with "hh", "mm", "ss" and "dd" (days) filled in; without one, the rest of the
    // day as ToTimeFormatHHMMSS.
    static std::string ToTimeFormat(int seconds, const std::string& pattern);

    // One fixed step of dt seconds.
    void fixedStep(float dt);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void remapClone(const engine::CloneMap& map) override;

private:
    void updateLabel();
    std::int64_t nowMillis() const;
    engine::HookId hook_{};
    bool hooked_ = false;
};

}  // namespace ui
