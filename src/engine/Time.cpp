#include "engine/Time.h"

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

double Time::realtimeSinceStartup() const {
    return clock_.now() - startReal_;
}

std::int64_t Time::unixMillis() const {
    return clock_.unixMillis();
}

void Time::beginFrame(double unscaledDelta) {
    if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    deltaTime_ = static_cast<float>(unscaledDelta * timeScale_);
    unscaledTime_ += unscaledDelta;
    time_ += unscaledDelta * timeScale_;
}

}  // namespace engine
