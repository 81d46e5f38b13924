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
    const double now = clock_.now();
    if (deadline_ < now) deadline_ = now;
    clock_.sleepUntil(deadline_);
}
