#include "engine/Runtime.h"

#include <cassert>

#include "engine/MainThread.h"

namespace engine {

Runtime::Runtime() : Runtime(std::make_unique<SystemClock>()) {}

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (!clock_) throw std::logic_error("engine::Runtime: a clock is needed");
    Runtime* expected = nullptr;
    if (!current_.compare_exchange_strong(expected, this))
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
        entries_.back().slot->store(nullptr, std::memory_order_release);
        Holder h = std::move(entries_.back().holder);
        entries_.pop_back();
        h.reset();
    }
    time_.reset();
    current_.store(nullptr);
}

Runtime* Runtime::tryCurrent() {
    return current_.load(std::memory_order_acquire);
}

void Runtime::noRuntime() {
    throw std::logic_error("engine::Runtime: no runtime exists");
}

void Runtime::checkSlot(const std::atomic<void*>* slot, const void* found) const {
    // Another thread may read a slot while the main thread adds to the registry.
    if (!isMainThread()) return;
    const void* listed = nullptr;
    for (const Entry& e : entries_)
        if (e.slot == slot) listed = e.holder.get();
    assert(found == listed && "engine::Runtime: a singleton's slot disagrees with the registry");
    (void)found;
    (void)listed;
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
