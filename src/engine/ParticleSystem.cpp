/*
 * Runs the playback clock as a small state machine. play, stop, pause, clear and simulate change
 * the state through each, for one system or a whole subtree, and onUpdate feeds scaled frame time
 * to advance, which moves the clock, wraps loops and counts down the remaining particle life.
 * emitting_ and lingering_ survive a pause, so play can tell what to go back to.
 */
#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

template <class F>
void ParticleSystem::each(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : object().getBehavioursInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::play(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) return;
        // A system paused while its particles were fading resumes into Stopping, not Playing. One
        // that is Stopping without a pause starts again from 0.
        const bool resume = p.state_ == State::Paused && (p.emitting_ || p.lingering_ > 0.0f);
        if (!resume) {
            p.time_ = 0.0f;
            p.lingering_ = 0.0f;
            p.emitting_ = true;
        }
        p.state_ = State::Playing;
        if (!p.emitting_) p.state_ = State::Stopping;
    });
}

void ParticleSystem::stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    each(withChildren, [behavior](ParticleSystem& p) {
        if (p.state_ == State::Stopped) return;
        // Set only while still emitting, so a second stop doesn't restart the countdown.
        if (p.emitting_) p.lingering_ = p.startLifetime;
        p.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.lingering_ = 0.0f;
        p.state_ = p.lingering_ > 0.0f ? State::Stopping : State::Stopped;
    });
}

void ParticleSystem::pause(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing || p.state_ == State::Stopping) p.state_ = State::Paused;
    });
}

void ParticleSystem::clear(bool withChildren) {
    each(withChildren, [](ParticleSystem& p) {
        p.lingering_ = 0.0f;
        if (p.state_ == State::Stopping) p.state_ = State::Stopped;
    });
}

void ParticleSystem::simulate(float t, bool withChildren, bool restart) {
    each(withChildren, [t, restart](ParticleSystem& p) {
        if (restart || p.state_ == State::Stopped) {
            p.time_ = 0.0f;
            p.lingering_ = 0.0f;
            p.emitting_ = true;
        }
        // advance ignores paused and stopped systems, so the state must be set before the call.
        p.state_ = p.emitting_ ? State::Playing : State::Stopping;
        p.advance(t);
        if (p.state_ != State::Stopped) p.state_ = State::Paused;
    });
}

bool ParticleSystem::isAlive() const {
    if (state_ == State::Stopped) return false;
    return (emitting_ && emissionEnabled) || lingering_ > 0.0f;
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0.0f) return;
    if (state_ == State::Stopping) {
        lingering_ -= dt;
        if (lingering_ <= 0.0f) {
            lingering_ = 0.0f;
            state_ = State::Stopped;
        }
        return;
    }
    if (state_ != State::Playing) return;
    time_ += dt;
    if (time_ < duration) return;
    if (loop && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
        return;
    }
    // The last emission was at the end of the duration; what it made lives on after it.
    const float over = time_ - duration;
    // With duration 5, startLifetime 5 and a step that reaches 5.2, the overshoot of 0.2 is taken
    // off the particle life, leaving 4.8. A looping system would have wrapped to 0.2.
    time_ = duration;
    emitting_ = false;
    lingering_ = startLifetime - over;
    state_ = lingering_ > 0.0f ? State::Stopping : State::Stopped;
    if (state_ == State::Stopped) lingering_ = 0.0f;
}

void ParticleSystem::onEnabled() {
    if (!playOnAwake) return;
    // Reset first, because play returns early when already playing and would resume a paused
    // system.
    state_ = State::Stopped;
    lingering_ = 0.0f;
    play(false);
}

void ParticleSystem::onDisabled() {
    stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::onUpdate() {
    const Time& t = world().time();
    advance((useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime()) * simulationSpeed);
}

}  // namespace engine
