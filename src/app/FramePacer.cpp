#include "FramePacer.h"

#include <cmath>

#include "engine/Log.h"

FramePacer::FramePacer(engine::Runtime& runtime, engine::Clock& clock, double step)
    : runtime_(runtime), clock_(clock), step_(step) {}

void FramePacer::checkRate() {
    const int rate = runtime_.time().effectiveFrameRate();
    if (rate == toldRate_) return;
    toldRate_ = rate;
    // Within a hundredth the two are the same pace (a step of 0.0166667 s is 60 a second).
    if (std::abs(rate * step_ - 1.0) <= 0.01) return;
    engine::Log::warn(
        "gameclient: the frame rate in force is {} a second, but each frame is {:.4f} s of game "
        "time ({:.1f} a second): the frames are paced by their step",
        rate, step_, 1.0 / step_);
}

void FramePacer::frame() {
    if (deadline_ < 0) deadline_ = clock_.now();
    runtime_.world().step(step_);
    checkRate();
    deadline_ += step_;
    // Frames a little late are caught up, so that game time keeps the servers' time on a
    // busy machine; after a long stall (a scene load) the time is let go instead of rushed.
    const double now = clock_.now();
    if (deadline_ < now - kMostBehind) deadline_ = now - kMostBehind;
    clock_.sleepUntil(deadline_);
}
