/*
 * Simulates playback by arithmetic on the run's clock, without producing sound. A source keeps an
 * offset into its clip and the clock time it was last started, and its position and playing state
 * are worked out from these on demand. Play, Stop, Pause and UnPause each record the request in
 * the run's Audio before acting on it, even when it then changes nothing. Listeners register there
 * as they are enabled, and the latest active one is used.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"

namespace engine {

// --- AudioSource ---

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      rolloffMode(other.rolloffMode),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

void AudioSource::onEnabled() {
    if (playOnAwake && clip) Play();
}

// Rewinds to the beginning, even when paused or already playing. Without a clip the request is
// recorded but the source does not count as started.
void AudioSource::Play() {
    Audio::current().record({"Play", object().name(), clip ? clip->name() : "", Audio::clock()});
    started_ = static_cast<bool>(clip);
    paused_ = false;
    offset_ = 0.0;
    startedAt_ = Audio::clock();
}

void AudioSource::Stop() {
    Audio::current().record({"Stop", object().name(), clip ? clip->name() : "", Audio::clock()});
    started_ = false;
    paused_ = false;
    offset_ = 0.0;
}

void AudioSource::Pause() {
    Audio::current().record({"Pause", object().name(), clip ? clip->name() : "", Audio::clock()});
    if (!isPlaying()) return;
    // Must come before paused_ is set: once paused, played() returns the stored offset and the
    // time since the last start would be lost.
    offset_ = played();
    paused_ = true;
}

void AudioSource::UnPause() {
    Audio::current().record({"UnPause", object().name(), clip ? clip->name() : "", Audio::clock()});
    if (!paused_) return;
    paused_ = false;
    // Restarts the count from now, so the time spent paused is not added to the position.
    startedAt_ = Audio::clock();
}

// Unwrapped seconds of clip played. With offset 2, started at 10, clock 13 and pitch 1.5 it gives
// 2 + 3 * 1.5 = 6.5. A negative or non-finite pitch counts as 0, so the position stands still.
double AudioSource::played() const {
    if (!started_) return 0.0;
    if (paused_) return offset_;
    const double rate = std::isfinite(pitch) ? std::max(0.0f, pitch) : 0.0;
    return offset_ + (Audio::clock() - startedAt_) * rate;
}

// Nothing clears started_ when a clip runs out; a source that does not loop just stops reporting
// true once played() reaches the length.
bool AudioSource::isPlaying() const {
    if (!started_ || paused_ || !clip) return false;
    return loop || played() < clip->length();
}

float AudioSource::time() const {
    if (!clip || !started_) return 0.0f;
    const double length = clip->length();
    const double t = played();
    // Keeps fmod from dividing by zero for a clip without length.
    if (!(length > 0)) return 0.0f;
    if (loop) return static_cast<float>(std::fmod(t, length));
    return static_cast<float>(std::min(t, length));
}

void AudioSource::setTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    // The offset and start time move together, or the time already elapsed would be added to the
    // new position. A later Play() resets it to 0.
    offset_ = seconds;
    startedAt_ = Audio::clock();
}

glm::vec3 AudioSource::position() const {
    return transform().position();
}

// --- AudioListener ---

glm::vec3 AudioListener::position() const {
    return transform().position();
}

void AudioListener::onEnabled() {
    Audio& audio = Audio::current();
    // Drops dead and inactive entries and this listener's own earlier one, so enabling it again
    // moves it to the back without a duplicate.
    std::erase_if(audio.listeners_, [this](const Ref<AudioListener>& l) {
        return !l || l.get() == this || !l->isActiveAndEnabled();
    });
    audio.listeners_.emplace_back(this);
    if (audio.listeners_.size() > 1) {
        Log::warn("There are {} audio listeners enabled; the one on {} is used",
                  audio.listeners_.size(), object().name());
    }
}

// --- Audio ---

Audio& Audio::current() {
    return perRun<Audio>();
}

AudioListener* Audio::listener() const {
    // Searches from the back, so the most recently enabled listener wins; when it is disabled, the
    // one before it takes over.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (AudioListener* l = it->get(); l != nullptr && l->isActiveAndEnabled()) return l;
    return nullptr;
}

std::size_t Audio::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(),
                      [](const Ref<AudioListener>& l) { return l && l->isActiveAndEnabled(); }));
}

// Without a runtime the clock stays at 0, so positions do not advance.
double Audio::clock() {
    Runtime* rt = Runtime::tryCurrent();
    return rt != nullptr ? rt->time().unscaledTime() : 0.0;
}

}  // namespace engine
