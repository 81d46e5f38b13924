#pragma once

#include <cstdint>
#include <memory>

#include "foundation/HandlerList.h"
#include "foundation/ObjectArray.h"

namespace foundation {

// The callback of timers and delayed calls: takes the timer's data list.
using TimerCallBack = Delegate<void(const ObjectArray&)>;

// Fires its OnTimer handlers after a delay and then every interval, a given number of times
// (0 or less: without end), then its OnTimerComplete handlers once. Stepped by the frame
// clock while registered with it. Timers are shared: the clock's list and the creator each
// hold a reference. Main thread only, except that a timer may be made on any thread and
// handed to the clock through TimeManager::addTimerFunc.
class Timer : public std::enable_shared_from_this<Timer> {
    struct Key {};

public:
    static std::shared_ptr<Timer> create(float delay, float interval, int32_t repeatCount,
                                         ObjectArray datas = {});
    Timer(Key, float delay, float interval, int32_t repeatCount, ObjectArray datas);

    HandlerList<void(const ObjectArray&)> OnTimer;
    HandlerList<void(const ObjectArray&)> OnTimerComplete;

    // Registers the timer with the clock (creating the clock if there is none).
    void Start();
    // Unregisters it; nothing when it is not registered.
    void Stop();
    // Stop, then zero the count and the stepped time; the gathered time is kept.
    void Reset();
    // One step of dt unscaled seconds.
    void Update(float deltaTime);

    // A timer that would fire without end inside one step: no end and no positive interval.
    bool firesWithoutEnd() const { return repeatCount_ <= 0 && interval_ <= 0.0f; }

    float timeElapsed() const { return timeElapsed_; }
    float currentElapsed() const { return currentElapsed_; }
    float delay() const { return delay_; }
    float interval() const { return interval_; }
    int32_t repeatCount() const { return repeatCount_; }
    int32_t currentCount() const { return currentCount_; }
    const ObjectArray& datas() const { return datas_; }

private:
    float timeElapsed_ = 0.0f;
    float currentElapsed_ = 0.0f;
    float delay_ = 0.0f;
    float interval_ = 0.0f;
    int32_t repeatCount_ = 0;
    int32_t currentCount_ = 0;
    ObjectArray datas_;
};

}  // namespace foundation
