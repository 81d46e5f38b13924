#pragma once

#include "engine/Behaviour.h"

namespace engine {

enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle system as its playback state. No particles are simulated: the system keeps its
// settings and a clock, and works out from them whether it is playing, emitting and alive.
//
// - play(): from stopped, starts at time 0; from paused, goes on. While playing, time advances
//   each frame by the frame time (unscaled with useUnscaledTime) times simulationSpeed. A
//   looping system wraps at its duration; another stops emitting there.
// - Particles live startLifetime seconds after the last emission, so a system is alive while
//   it emits and for startLifetime after it stopped (clear() ends that at once).
// - stop(): stops emitting (and with StopEmittingAndClear clears); the system is stopped once
//   nothing is alive. pause() keeps everything as it is.
// - simulate(t, ..., restart): with restart back to time 0, then t seconds on; leaves the
//   system paused.
// - With playOnAwake the system plays from 0 each time it becomes enabled on an active
//   object; becoming disabled stops and clears it.
//
// play, stop, pause, clear and simulate act on the systems of the descendants too when
// withChildren is set (the default).
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    ParticleSystem() = default;

    // --- settings (the main and emission modules) ---
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSpeedMultiplier = 1.0f;
    float startSize = 1.0f;
    float startSizeMultiplier = 1.0f;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;

    void play(bool withChildren = true);
    void stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    void simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return emitting_ && emissionEnabled && state_ == State::Playing; }
    // Emitting, or particles still alive.
    bool isAlive() const;
    // Playback time within the duration.
    float time() const { return time_; }
    void setTime(float t) { time_ = t < 0.0f ? 0.0f : t; }

    // Advances the clock by dt seconds of playback (the frame step calls it).
    void advance(float dt);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    // Stopping: no longer emitting, particles still alive.
    enum class State { Stopped, Playing, Stopping, Paused };
    template <class F>
    void each(bool withChildren, F&& f);

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    // Seconds of particle life left after emission ended; 0 once nothing is alive.
    float lingering_ = 0.0f;
};

}  // namespace engine
