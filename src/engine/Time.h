#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Where real time comes from. The runtime reads it for the real time since start, the device
// clock and the pacing of the real-time loop; tests inject a ManualClock so that nothing
// depends on the machine's speed.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double now() = 0;
    // The device clock: milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t unixMillis() = 0;
    // Blocks until now() reaches `when` (returns at once when it already has).
    virtual void sleepUntil(double when) = 0;
};

// The machine's clocks.
class SystemClock : public Clock {
public:
    double now() override;
    std::int64_t unixMillis() override;
    void sleepUntil(double when) override;
};

// A clock that moves only when told to; sleeping advances it to the wake-up time at once.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0.0, std::int64_t unixMillisAtStart = 0)
        : now_(start), unixAtStart_(unixMillisAtStart), start_(start) {}
    double now() override { return now_; }
    std::int64_t unixMillis() override;
    void sleepUntil(double when) override {
        if (when > now_) now_ = when;
    }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }
    void setUnixMillis(std::int64_t ms);

private:
    double now_;
    std::int64_t unixAtStart_;
    double start_;
};

// Frame timing of one runtime. The frame loop advances it once a frame before the input
// phase; every reader sees the same values for the whole frame.
class Time {
public:
    // The frame rate the real-time loop paces to when none (0 or less) is set.
    static constexpr int kDefaultFrameRate = 30;

    explicit Time(Clock& clock);

    // Scaled frame time (unscaled frame time times the time scale), seconds. In a frame whose
    // length the real-time loop measured, at most maximumDeltaTime: after a long frame (a
    // hitch, a busy machine) the updates step by the maximum, so that movement and timers never
    // take a step so long that the next frame grows longer still. A frame stepped with a given
    // length keeps it.
    float deltaTime() const { return deltaTime_; }
    // Frame time as it passed, not affected by the time scale, seconds.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame's scaled time on. Negative or non-finite values are
    // refused with a warning; the scale stays as it was.
    void setTimeScale(float scale);

    // Scaled and unscaled time summed over the frames so far, seconds.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Real time since the runtime started, read from the clock at the moment of the call.
    double realtimeSinceStartup() const;
    // Frames begun so far; 1 during the first frame.
    std::int64_t frameCount() const { return frameCount_; }

    // The frame rate that the real-time loop paces to; 0 or less means kDefaultFrameRate.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int effectiveFrameRate() const {
        return targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate;
    }

    // The fixed step: the frame loop runs the fixed-step hooks (the physics step among them)
    // once for every fixedDeltaTime seconds of scaled time that has passed, before the update
    // phase. A frame counts at most maximumDeltaTime seconds towards them, so one long frame
    // cannot pile up steps. Values that are not finite and positive are refused with a
    // warning.
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds);
    // Fixed steps run so far.
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    // How many fixed steps the frame that has just begun runs (the frame loop calls it once
    // per frame, after beginFrame).
    int takeFixedSteps();

    // The device clock, milliseconds since 1970-01-01 00:00 UTC.
    std::int64_t unixMillis() const;

    Clock& clock() const { return clock_; }

    // Starts a frame of the given unscaled length; `measured` when the real-time loop took
    // it from the clock. The frame loop calls it.
    void beginFrame(double unscaledDelta, bool measured = false);

private:
    Clock& clock_;
    double startReal_;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 0;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    double fixedBacklog_ = 0.0;  // scaled seconds not yet taken by a fixed step
    std::int64_t fixedStepCount_ = 0;
};

}  // namespace engine
