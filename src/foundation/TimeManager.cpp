/*
 * Drives the frame clock: each update advances a server time stamp, runs the installed frame steps
 * and then the timers, and each late update counts down temporary time scale changes. The clock is
 * a behaviour made on first demand by Instance, while steps and hooks live in a registry per
 * runtime and can be set before it exists. Timers made on the main thread go straight into the
 * list; those from other threads wait in a pending list under a lock until the next timer pass.
 * Steps and timers may change their own collections while they run, as such changes are deferred.
 */
#include "foundation/TimeManager.h"

#include <malloc.h>

#include <array>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"

namespace foundation {
namespace {

// Sizes the step arrays, so TailProxy has to keep the highest value of FrameStep; a step beyond it
// makes the at() calls in setFrameStep throw.
constexpr std::size_t kStepCount = static_cast<std::size_t>(TimeManager::FrameStep::TailProxy) + 1;

// What the clock keeps per runtime beside its behaviour: the handle to it, the frame steps
// and the outside hooks, so that start-up can install them before the clock exists.
struct ClockRegistry {
    engine::Ref<TimeManager> instance;
    std::array<std::function<void(float)>, kStepCount> steps;
    // While the steps run, changes to them wait here, so the pass runs the steps as they
    // stood when it began.
    bool stepping = false;
    // The optional tells two cases apart: no value means nothing changed, while a value holding an
    // empty function means the step is to be removed.
    std::array<std::optional<std::function<void(float)>>, kStepCount> waiting;
    TimeManager::Hooks hooks;
};

ClockRegistry& registry() {
    return engine::Runtime::current().singleton<ClockRegistry>();
}

// The off-thread hand-off. Other threads cannot reach the runtime's registry, so the live
// clock is published here, under the lock that also guards its pending list.
std::mutex g_handOffMutex;
TimeManager* g_liveClock = nullptr;

void refuse(const Timer& timer) {
    engine::Log::error(
        "addTimer refused: a timer without end needs an interval above 0 (interval {})",
        timer.interval());
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the wait.
engine::Routine delayRoutine(float time, TimerCallBack callback, ObjectArray datas) {
    co_await engine::waitSeconds(time);
    if (callback) callback(datas);
}

}  // namespace

// An empty `work` removes the step. During a pass the last change made to a step wins.
void TimeManager::setFrameStep(FrameStep step, std::function<void(float)> work) {
    ClockRegistry& r = registry();
    const std::size_t i = static_cast<std::size_t>(step);
    if (r.stepping) {
        r.waiting.at(i) = std::move(work);
    } else {
        r.steps.at(i) = std::move(work);
    }
}

TimeManager::Hooks& TimeManager::hooks() {
    return registry().hooks;
}

TimeManager::TimeManager() {
    std::lock_guard lock(g_handOffMutex);
    g_liveClock = this;
}

TimeManager::~TimeManager() {
    std::lock_guard lock(g_handOffMutex);
    // Clears the pointer only if it is still this clock's, so that a newer clock stays published.
    if (g_liveClock == this) g_liveClock = nullptr;
}

// Makes the clock when there is no live one, so it needs a current runtime. Code that must not
// bring a clock into being uses existing() instead.
TimeManager* TimeManager::Instance() {
    ClockRegistry& r = registry();
    if (TimeManager* live = r.instance.get()) return live;
    TimeManager& made = Global::monoObject().addBehaviour<TimeManager>();
    r.instance = &made;
    return &made;
}

void TimeManager::initMgr() {
    Instance();
}

// Creates nothing, neither registry nor clock, and gives null even when there is no current
// runtime.
TimeManager* TimeManager::existing() {
    engine::Runtime* runtime = engine::Runtime::tryCurrent();
    if (runtime == nullptr) return nullptr;
    if (auto* r = runtime->find<ClockRegistry>()) return r->instance.get();
    return nullptr;
}

// Returns null when there is no clock or the timer would fire without end; it does not create a
// clock. Callable from any thread, though an off-thread timer joins the list only at the next
// stepTimers.
std::shared_ptr<Timer> TimeManager::addTimerFunc(float delay, float interval, int32_t repeatCount,
                                                 CallBack func, CallBack complete,
                                                 ObjectArray datas) {
    // Moves the arguments into the timer, so it may run only once per call; each path below does
    // so.
    auto make = [&] {
        auto timer = Timer::create(delay, interval, repeatCount, std::move(datas));
        if (func) timer->OnTimer.add(std::move(func));
        if (complete) timer->OnTimerComplete.add(std::move(complete));
        return timer;
    };
    if (!engine::isMainThread()) {
        // Held until the timer is queued, so the clock cannot be unpublished between the null test
        // and the push.
        std::lock_guard lock(g_handOffMutex);
        if (g_liveClock == nullptr) return nullptr;
        auto timer = make();
        if (timer->firesWithoutEnd()) {
            refuse(*timer);
            return nullptr;
        }
        g_liveClock->pending_.push_back(timer);
        return timer;
    }
    TimeManager* clock = existing();
    if (clock == nullptr) return nullptr;
    auto timer = make();
    // addTimer makes the same test, but it returns nothing; testing here lets the caller receive
    // null instead of a timer that was not registered.
    if (timer->firesWithoutEnd()) {
        refuse(*timer);
        return nullptr;
    }
    clock->addTimer(timer);
    return timer;
}

void TimeManager::delayCall(float time, CallBack callback, ObjectArray datas) {
    startRoutine(delayRoutine(time, std::move(callback), std::move(datas)));
}

engine::RoutineHandle TimeManager::startRoutine(engine::Routine routine) {
    // The qualified name is needed: the member of the same name in this class hides the base's,
    // and a plain call would come back here without end.
    return Instance()->engine::Behaviour::startRoutine(std::move(routine));
}

void TimeManager::stopRoutine(engine::RoutineHandle handle) {
    if (TimeManager* clock = existing()) clock->engine::Behaviour::stopRoutine(handle);
}

int64_t TimeManager::Now() {
    return engine::Runtime::current().time().unixMillis();
}

std::chrono::local_seconds TimeManager::GetServerTime() const {
    // localtime_r applies the offset the zone had at the stamp's own date.
    const std::time_t stamp = static_cast<std::time_t>(timeStamp_);
    std::tm local{};
    localtime_r(&stamp, &local);
    // Adds the zone offset to the stamp: with a zone one hour ahead, stamp 0 becomes 01:00 local
    // time.
    return std::chrono::local_seconds(std::chrono::seconds(timeStamp_ + local.tm_gmtoff));
}

std::string TimeManager::GetClientTimeStamp() const {
    const int64_t ms = Now();
    int64_t seconds = ms / 1000;
    int64_t rest = ms % 1000;
    // Division truncates toward zero, so a time before the epoch is moved to a remainder from 0 to
    // 999: -1500 ms becomes -2 s and 500 ms.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // Rounds to the nearest second, with exact halves going to the even one: 2500 ms gives 2, 3500
    // ms gives 4.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return std::to_string(seconds);
}

void TimeManager::setFrameRate(int32_t rate) {
    world().time().setTargetFrameRate(rate);
}

// Replaces any change still running, unless a locked one is held and this call does not lock.
// Without a delay the scale applies at once; a positive delay leaves it to onLateUpdate. With
// `time` 0 onLateUpdate neither restores the scale nor lifts the lock.
void TimeManager::setTimeScale(float value, float time, float delay, bool isLock) {
    if (_scaleLocker && !isLock) return;
    if (delay == 0.0f) world().time().setTimeScale(value);
    _scaleTimer = time;
    _delay = delay;
    _scaleValue = value;
    _scaleLocker = isLock;
}

void TimeManager::addTimer(std::shared_ptr<Timer> timer) {
    if (!timer || hasTimer(timer.get())) return;
    if (timer->firesWithoutEnd()) {
        refuse(*timer);
        return;
    }
    _timerList.push_back(std::move(timer));
}

void TimeManager::removeTimer(const Timer* timer) {
    // Null has to be turned away, as it would match a slot emptied during a pass.
    if (timer == nullptr) return;
    for (auto it = _timerList.begin(); it != _timerList.end(); ++it) {
        if (it->get() != timer) continue;
        // During a pass the slot is emptied, and the pass drops it when it meets it.
        if (passing_) {
            it->reset();
        } else {
            _timerList.erase(it);
        }
        return;
    }
}

// Looks at the registered timers only; one still pending from another thread is not found.
bool TimeManager::hasTimer(const Timer* timer) const {
    if (timer == nullptr) return false;
    for (const auto& t : _timerList) {
        if (t.get() == timer) return true;
    }
    return false;
}

void TimeManager::onStarted() {
    // The callback captures `this`, so onDestroyed has to remove the listener. An id of 0 stands
    // for none.
    lowMemoryListener_ = world().addLowMemoryListener([this] { OnLowMemory(); });
}

void TimeManager::onUpdate() {
    const float dt = world().time().unscaledDeltaTime();

    // The stamp counts whole seconds, so the fraction is carried over: 0.75 left and a frame of
    // 0.5 make 1.25, which adds 1 and keeps 0.25.
    const float gathered = dt + timeStampTemp_;
    const float whole = std::trunc(gathered);
    timeStamp_ += static_cast<int64_t>(whole);
    timeStampTemp_ = gathered - whole;

    // A step may install or remove steps: those changes take effect after the pass.
    struct Pass {
        ClockRegistry& r;
        const bool outer;
        // Only the outermost pass applies the waiting changes; a nested one would otherwise
        // replace steps the outer loop is still running.
        explicit Pass(ClockRegistry& reg) : r(reg), outer(!reg.stepping) { r.stepping = true; }
        ~Pass() {
            if (!outer) return;
            r.stepping = false;
            for (std::size_t i = 0; i < kStepCount; ++i) {
                if (!r.waiting[i]) continue;
                r.steps[i] = std::move(*r.waiting[i]);
                r.waiting[i].reset();
            }
        }
    } pass(registry());
    for (const auto& step : pass.r.steps) {
        if (step) step(dt);
    }

    stepTimers(dt);
}

void TimeManager::takePending() {
    std::vector<std::shared_ptr<Timer>> arrived;
    {
        std::lock_guard lock(g_handOffMutex);
        // Swapping keeps the lock short: the timers are checked and registered after it is
        // released.
        arrived.swap(pending_);
    }
    for (auto& timer : arrived) addTimer(std::move(timer));
}

void TimeManager::stepTimers(float deltaTime) {
    // Comes before the count is taken, so timers handed over by other threads are updated in this
    // same frame.
    takePending();
    struct PassScope {
        bool& flag;
        explicit PassScope(bool& f) : flag(f) { flag = true; }
        ~PassScope() { flag = false; }
    } scope(passing_);
    // Timers registered during the pass sit above `count` and wait for the next frame.
    const std::size_t count = _timerList.size();
    // Runs from the back, so erasing slot i shifts only slots already visited or added since.
    // Erasing a lower slot directly would be different: at slot 3, losing slot 1 would move the
    // current timer to slot 2 and update it twice, which is why removeTimer only empties it.
    for (std::size_t i = count; i-- > 0;) {
        // The copy keeps the timer alive if its own handler removes it, and stays valid if adding
        // a timer moves the vector's storage.
        std::shared_ptr<Timer> timer = _timerList[i];
        if (!timer) {
            _timerList.erase(_timerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        timer->Update(deltaTime);
    }
}

void TimeManager::onLateUpdate() {
    // Unscaled time, because a scale of 0 would otherwise stop the very countdown that ends it.
    const float dt = world().time().unscaledDeltaTime();
    if (_delay > 0.0f) {
        _delay -= dt;
        if (_delay <= 0.0f) {
            world().time().setTimeScale(_scaleValue);
            _delay = 0.0f;
        }
    }
    // Starts in the frame in which the delay ends and takes that whole frame: delay 0.25, time 1
    // and a frame of 0.5 leave 0.5.
    if (_scaleTimer > 0.0f && _delay <= 0.0f) {
        _scaleTimer -= dt;
        if (_scaleTimer <= 0.0f) {
            // Goes back to the configured scale, not to the one in force before setTimeScale.
            world().time().setTimeScale(configuredTimeScale());
            _scaleTimer = 0.0f;
            _scaleLocker = false;
        }
    }
}

void TimeManager::onDestroyed() {
    if (lowMemoryListener_ != 0) {
        world().removeLowMemoryListener(lowMemoryListener_);
        lowMemoryListener_ = 0;
    }
    // The same lock guards the off-thread branch of addTimerFunc, so once this clock is
    // unpublished no timer can slip into the list being cleared.
    std::lock_guard lock(g_handOffMutex);
    if (g_liveClock == this) g_liveClock = nullptr;
    pending_.clear();
}

void TimeManager::onApplicationFocus(bool focused) {
    setFrameRate(focused ? configuredFps() : 15);
}

void TimeManager::onApplicationPause(bool paused) {
    const Hooks& h = hooks();
    if (paused) {
        setFrameRate(5);
        if (h.setAutoSettingGL) h.setAutoSettingGL(false);
    } else {
        setFrameRate(configuredFps());
        if (h.setAutoSettingGL) h.setAutoSettingGL(true);
    }
}

void TimeManager::OnLowMemory() {
    engine::Log::info("OnLowMemory");
    // A copy, so a hook that installs other hooks does not destroy the function being run.
    const Hooks h = hooks();
    if (h.scriptGC) h.scriptGC();
    if (h.unloadUnusedAssets) h.unloadUnusedAssets();
    if (h.freeUnusedMemory) {
        h.freeUnusedMemory();
    } else {
        // Without a hook, asks the C library to give free heap memory back to the system.
        malloc_trim(0);
    }
    if (h.scriptGC) h.scriptGC();
}

float TimeManager::configuredTimeScale() const {
    const Hooks& h = hooks();
    // Scale 1 applies when no hook is installed, so the restore in onLateUpdate works without
    // configuration.
    return h.configuredTimeScale ? h.configuredTimeScale() : 1.0f;
}

int TimeManager::configuredFps() const {
    const Hooks& h = hooks();
    return h.configuredFps ? h.configuredFps() : 30;
}

}  // namespace foundation
