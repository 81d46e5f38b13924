#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Audio.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace fx {

class SoundFxService;

// One playing source of the sound service: an engine audio source on a node of its own.
// Music and interface channels hang flat under the listener; effect channels hang under
// "AudioChannels" and are fully positioned in the world (linear roll-off from 1 to 15).
// A clip is loaded when asked for and played when it arrives, unless the channel was
// stopped meanwhile. Owned by the service; main thread only.
class AudioChannel : public std::enable_shared_from_this<AudioChannel> {
public:
    static constexpr const char* SOUND_URL = "external_res/sounds/";

    // A new node `name` under `parent` carrying the source, set up for the kind.
    AudioChannel(const std::string& name, int kind, engine::Object& parent, float volume,
                 SoundFxService& service);
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Loads "external_res/sounds/" + clipName and plays it on arrival.
    void play(const std::string& clipName, bool isLoop);
    void playClip(const std::string& clipName, bool isLoop,
                  std::shared_ptr<const engine::AudioClip> clip);
    // Stops playing; while a clip loads, that clip is not played when it arrives.
    void stop();
    void setVolume(float v);
    // The node's world position.
    void setPos(float x, float y, float z);
    // Neither loading nor playing.
    bool isAvailable() const;
    void Pause();
    void UnPause();

    engine::AudioSource* audioSource() const { return _audioSource.get(); }
    bool isLoading() const { return _isLoading; }
    int kind() const { return kind_; }

private:
    void onClipArrived(std::uint64_t serial, const std::string& clipName, bool isLoop,
                       std::shared_ptr<const engine::AudioClip> clip);

    engine::Ref<engine::AudioSource> _audioSource;
    bool _isLoading = false;
    bool _loadStop = false;
    // Each play request gets the next number; only the newest request's clip is played,
    // and only its arrival ends the loading.
    std::uint64_t loadSerial_ = 0;
    int kind_;
    SoundFxService* service_;
};

}  // namespace fx
