#include "foundation/Timer.h"

#include "foundation/TimeManager.h"

namespace foundation {

std::shared_ptr<Timer> Timer::create(float delay, float interval, int32_t repeatCount,
                                     ObjectArray datas) {
    return std::make_shared<Timer>(Key{}, delay, interval, repeatCount, std::move(datas));
}

Timer::Timer(Key, float delay, float interval, int32_t repeatCount, ObjectArray datas)
    : currentElapsed_(interval),
      delay_(delay),
      interval_(interval),
      repeatCount_(repeatCount),
      datas_(std::move(datas)) {}

void Timer::Start() {
    TimeManager::Instance()->addTimer(shared_from_this());
}

void Timer::Stop() {
    if (TimeManager* clock = TimeManager::existing()) clock->removeTimer(this);
}

void Timer::Reset() {
    Stop();
    currentCount_ = 0;
    timeElapsed_ = 0.0f;
}

void Timer::Update(float deltaTime) {
    // A callback may drop the last outside reference and stop the timer: stay alive until
    // the step ends.
    const std::shared_ptr<Timer> self = weak_from_this().lock();

    timeElapsed_ += deltaTime;
    if (timeElapsed_ < delay_) return;
    currentElapsed_ += deltaTime;
    if (currentElapsed_ < interval_) return;
    do {
        ++currentCount_;
        currentElapsed_ -= interval_;
        OnTimer.fire(datas_);
        if (repeatCount_ > 0 && currentCount_ >= repeatCount_) {
            Stop();
            OnTimerComplete.fire(datas_);
            return;
        }
        // The clock refuses endless timers without a positive interval; one stepped by hand
        // fires once per step instead of looping for ever.
    } while (currentElapsed_ >= interval_ && !firesWithoutEnd());
}

}  // namespace foundation
