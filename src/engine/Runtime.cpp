#include "engine/Runtime.h"

#include <atomic>

#include "engine/MainThread.h"

namespace engine {
namespace {
std::atomic<Runtime*> g_current{nullptr};

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

Runtime::Runtime() : Runtime(std::make_unique<SystemClock>()) {}

Runtime::Runtime(std::unique_ptr<Clock> clock) : serial_(nextSerial()), clock_(std::move(clock)) {
    if (!clock_) throw std::logic_error("engine::Runtime: a clock is needed");
    Runtime* expected = nullptr;
    if (!g_current.compare_exchange_strong(expected, this))
        throw std::logic_error("engine::Runtime: another runtime exists already");
    setMainThread();
    time_ = std::make_unique<Time>(*clock_);
    world_ = std::make_unique<World>(*time_);
}

Runtime::~Runtime() {
    // The world goes first: its behaviours' last callbacks may still use the singletons.
    world_->destroyAll();
    world_.reset();
    while (!entries_.empty()) {
        Holder h = std::move(entries_.back().holder);
        entries_.pop_back();
        h.reset();
    }
    time_.reset();
    g_current.store(nullptr);
}

Runtime& Runtime::current() {
    Runtime* rt = g_current.load();
    if (rt == nullptr) throw std::logic_error("engine::Runtime: no runtime exists");
    return *rt;
}

Runtime* Runtime::tryCurrent() {
    return g_current.load();
}

void Runtime::step(double unscaledDelta) {
    world_->step(unscaledDelta);
}

void Runtime::run(int frames) {
    double frameStart = clock_->now();
    double previousStart = frameStart;
    double deadline = frameStart;
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        const double period = 1.0 / time_->effectiveFrameRate();
        const double dt = i == 0 ? period : frameStart - previousStart;
        world_->step(dt, true);
        deadline += period;
        const double now = clock_->now();
        // After a long frame, start counting again from now rather than rushing to catch up.
        if (deadline < now) deadline = now;
        clock_->sleepUntil(deadline);
        previousStart = frameStart;
        frameStart = clock_->now();
    }
}

}  // namespace engine
