#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioListener;

// How a spatial source's volume falls off between its minimum and maximum distance. Headless
// nothing is mixed: the mode and the distances are only kept.
enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// A source of sound on an object: its clip, how it plays, and where (its object's world
// position). Nothing is heard; what a test reads back is the state: a source plays from
// Play until its clip has run for its length (divided by the pitch) on the run's unscaled
// clock, for ever when it loops. Play, Stop, Pause and UnPause are recorded in Audio.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // For instantiate: the settings and clip; the copy is not playing.
    AudioSource(const AudioSource& other);

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    // Plays the clip whenever the source becomes enabled on an active object.
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0 flat, 1 fully positioned in the world
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Starts the clip from its beginning (a source without a clip records the call and stays
    // silent).
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip (within the loop for a looping clip).
    float time() const;
    void setTime(float seconds);
    glm::vec3 position() const;

protected:
    void onEnabled() override;

private:
    // Seconds of the clip played so far, without wrapping.
    double played() const;

    bool started_ = false;  // Play was called and Stop was not
    bool paused_ = false;
    double startedAt_ = 0.0;  // the clock when the current run began
    double offset_ = 0.0;     // clip seconds played before it
};

// The listener: the ears of the run. One is expected; each enabled listener counts, and a
// second one enabled at the same time is reported as a warning.
class AudioListener : public Cloneable<AudioListener> {
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;
    glm::vec3 position() const;

protected:
    void onEnabled() override;
};

// What the sound side of the run recorded. One per run.
class Audio {
public:
    struct Call {
        std::string what;    // "Play", "Stop", "Pause", "UnPause"
        std::string source;  // the source's object name
        std::string clip;    // the clip's name, empty without one
        double time;         // the run's unscaled clock at the call
        bool operator==(const Call&) const = default;
    };

    static Audio& current();

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    void record(Call call) { calls_.push_back(std::move(call)); }

    // The enabled listener (the last one enabled when there are several), or nullptr.
    AudioListener* listener() const;
    // Enabled listeners now.
    std::size_t listenerCount() const;

    // The run's unscaled clock, seconds (0 without a runtime).
    static double clock();

private:
    friend class AudioListener;
    std::vector<Call> calls_;
    std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace engine
