#include "engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Log.h"

namespace engine {

double SystemClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::unixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepUntil(double when) {
    double left = when - now();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

std::int64_t ManualClock::unixMillis() {
    return unixAtStart_ + static_cast<std::int64_t>(std::floor((now_ - start_) * 1000.0));
}

void ManualClock::setUnixMillis(std::int64_t ms) {
    unixAtStart_ = ms;
    start_ = now_;
}

Time::Time(Clock& clock) : clock_(clock), startReal_(clock.now()) {}

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::warn("time scale {} refused: it must be finite and not negative", scale);
        return;
    }
    timeScale_ = scale;
}

void Time::setFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::warn("fixed step {} refused: it must be finite and positive", seconds);
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::setMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::warn("maximum frame time {} refused: it must be finite and positive", seconds);
        return;
    }
    maximumDeltaTime_ = seconds;
}

int Time::takeFixedSteps() {
    fixedBacklog_ += std::min<double>(deltaTime_, maximumDeltaTime_);
    // A frame exactly one step long takes that step, whatever the rounding of the sums.
    const double step = fixedDeltaTime_;
    const double slack = step * 1e-4;
    int steps = 0;
    while (fixedBacklog_ + slack >= step) {
        fixedBacklog_ -= step;
        ++steps;
    }
    if (fixedBacklog_ < 0.0) fixedBacklog_ = 0.0;
    fixedStepCount_ += steps;
    return steps;
}

double Time::realtimeSinceStartup() const {
    return clock_.now() - startReal_;
}

std::int64_t Time::unixMillis() const {
    return clock_.unixMillis();
}

void Time::beginFrame(double unscaledDelta, bool measured) {
    if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    const double scaled = unscaledDelta * timeScale_;
    deltaTime_ =
        static_cast<float>(measured ? std::min(scaled, double{maximumDeltaTime_}) : scaled);
    unscaledTime_ += unscaledDelta;
    time_ += unscaledDelta * timeScale_;
}

}  // namespace engine
