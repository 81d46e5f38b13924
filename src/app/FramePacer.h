#pragma once

#include "engine/Runtime.h"
#include "engine/Time.h"

// Frames of a fixed length of game time, paced in real time by that same length, so that the
// game's timers (the heartbeat, the move reports, the connect timer) run at the servers'
// speed whatever frame rate the game settings put in force. When the frame rate in force
// disagrees with the step, it says so once per rate: the step sets the pace.
class FramePacer {
public:
    // `clock` paces the frames (the machine's clock; it need not be the runtime's own).
    FramePacer(engine::Runtime& runtime, engine::Clock& clock, double step);

    // Runs one frame of `step` seconds and waits until its end in real time. Frames that
    // ran late are caught up by up to kMostBehind seconds; beyond that the pace starts again
    // from there rather than rushing.
    void frame();
    static constexpr double kMostBehind = 0.25;

    double step() const { return step_; }

private:
    void checkRate();

    engine::Runtime& runtime_;
    engine::Clock& clock_;
    double step_;
    double deadline_ = -1;
    int toldRate_ = 0;
};
