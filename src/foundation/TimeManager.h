#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "foundation/ObjectArray.h"
#include "foundation/Timer.h"

namespace foundation {

// The frame clock and the program's own pump. A behaviour on the persistent engine object
// (Global::monoObject), one per runtime. Each frame it advances the server time stamp by the
// unscaled frame time, runs the frame steps of the subsystems that start-up registered
// (network client, actor interpreter, sound effects, tail proxies, in that order), then
// steps the registered timers from the last to the first. Its late step runs the time-scale
// control. It also hosts delayed calls and routines, follows focus and pause with the
// target frame rate, and reacts to the low-memory notice.
//
// Main thread only, except addTimerFunc, which any thread may call: off the main thread the
// new timer waits in a locked pending list and joins the timer list at the start of the next
// timer pass, in order of arrival.
class TimeManager : public engine::Behaviour {
public:
    using CallBack = TimerCallBack;

    // The subsystem steps of the per-frame pump, in the order they run.
    enum class FrameStep {
        Client,            // Client::Update on the network client
        ActorInterpreter,  // ActorInterpreter::update with the frame time
        SoundFx,           // SoundFxManager::update
        TailProxy,         // TailProxy::updateProxy with the frame time
    };
    // Installs (or, with an empty function, removes) the work of one step; it receives the
    // unscaled frame time. Start-up installs them; tests install recorders. Kept per runtime,
    // also before the clock exists.
    static void setFrameStep(FrameStep step, std::function<void(float)> work);

    // What the clock reads from and writes to outside it, installed by start-up. Unset
    // functions fall back to the defaults of the game settings and do nothing else.
    struct Hooks {
        std::function<float()> configuredTimeScale;  // GameSetting::time_scale (default 1)
        std::function<int()> configuredFps;          // GameSetting::fps (default 30)
        std::function<void(bool)> setAutoSettingGL;  // GameSetting::AutoSettingGL = value
        std::function<void()> scriptGC;              // CSHelper::scriptGC
        std::function<void()> unloadUnusedAssets;    // the engine's unused loaded assets
        std::function<void()> freeUnusedMemory;      // default: return free heap to the system
    };
    static Hooks& hooks();

    // The clock; made on the persistent object when there is none (or it was destroyed).
    static TimeManager* Instance();
    static void initMgr();
    // The clock if it exists now; never makes one.
    static TimeManager* existing();

    // A started timer with func on OnTimer and complete on OnTimerComplete; none before the
    // clock exists, and none (with an error line) for a timer without end and without a
    // positive interval, which would fire for ever in one step.
    static std::shared_ptr<Timer> addTimerFunc(float delay, float interval, int32_t repeatCount,
                                               CallBack func = {}, CallBack complete = {},
                                               ObjectArray datas = {});
    // Calls the callback with datas after `time` seconds of scaled game time; no handle.
    static void delayCall(float time, CallBack callback, ObjectArray datas = {});
    // Runs the routine on the clock's engine object, one step per frame.
    static engine::RoutineHandle startRoutine(engine::Routine routine);
    static void stopRoutine(engine::RoutineHandle handle);
    // The device clock in milliseconds since 1970-01-01 00:00 UTC.
    static int64_t Now();

    // The server time stamp; the carried fraction is kept.
    void SetTimeStamp(uint32_t time) { timeStamp_ = time; }
    int64_t GetTimeStamp() const { return timeStamp_; }
    int64_t GetServerTimeStamp() const { return timeStamp_; }
    float timeStampFraction() const { return timeStampTemp_; }
    // The server time as local date and time of the device's zone, with the zone offset in
    // force at that date.
    std::chrono::local_seconds GetServerTime() const;
    // True when `time` is at or after the server time stamp.
    bool CompareTime(uint32_t time) const { return time >= timeStamp_; }
    // The device clock's seconds, rounded to the nearest (a half to the even one), in decimal.
    std::string GetClientTimeStamp() const;

    void setFrameRate(int32_t rate);
    // A temporary time scale: value, lasting `time` unscaled seconds once `delay` unscaled
    // seconds have passed; a locked request keeps out unlocked ones while it lasts.
    void setTimeScale(float value, float time, float delay, bool isLock);

    // Appends the timer unless it is registered already.
    void addTimer(std::shared_ptr<Timer> timer);
    // Takes the timer out; nothing when it is not registered.
    void removeTimer(const Timer* timer);
    bool hasTimer(const Timer* timer) const;

    TimeManager();
    ~TimeManager() override;

protected:
    void onStarted() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroyed() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

private:
    void stepTimers(float deltaTime);
    void takePending();
    void OnLowMemory();
    float configuredTimeScale() const;
    int configuredFps() const;

    float _scaleTimer = 0.0f;
    bool _scaleLocker = false;
    float _delay = 0.0f;
    float _scaleValue = 0.0f;
    int64_t timeStamp_ = 0;
    float timeStampTemp_ = 0.0f;
    std::vector<std::shared_ptr<Timer>> _timerList;
    bool passing_ = false;
    std::uint64_t lowMemoryListener_ = 0;
    // Off-thread hand-off; guarded by the hand-off lock (see TimeManager.cpp).
    std::vector<std::shared_ptr<Timer>> pending_;
};

}  // namespace foundation
