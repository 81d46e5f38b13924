/*
 * Drives one audio source whose clips arrive asynchronously. A play request takes a serial number
 * and starts a load; the arrival is matched against the newest serial before the clip goes to the
 * source. Stopping during a load only marks the request, and the arrival then clears both the
 * loading state and the mark.
 */
#include "fx/AudioChannel.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "fx/SoundFxManager.h"
#include "fx/SoundFxService.h"
#include "res/ResourceManager.h"

namespace fx {

AudioChannel::AudioChannel(const std::string& name, int kind, engine::Object& parent, float volume,
                           SoundFxService& service)
    : kind_(kind), service_(&service) {
    engine::Object& node = engine::Object::create(name, &parent);
    node.transform().setLocalPosition(glm::vec3(0.0f));
    engine::AudioSource& source = node.addBehaviour<engine::AudioSource>();
    source.playOnAwake = false;
    // Only effect channels are made spatial here; the other kinds keep the source's default
    // placement settings.
    if (kind == SoundFxManager::AUDIO_CHANNEL_FX) {
        source.spatialBlend = 1.0f;
        source.rolloffMode = engine::AudioRolloffMode::Linear;
        source.minDistance = 1.0f;
        source.maxDistance = 15.0f;
    }
    source.volume = volume;
    _audioSource = &source;
}

void AudioChannel::play(const std::string& clipName, bool isLoop) {
    // The state and serial are set before the request, so a callback would find them ready however
    // early it ran. A new request also cancels an earlier stop.
    _isLoading = true;
    _loadStop = false;
    const std::uint64_t serial = ++loadSerial_;
    // A pending load does not keep the channel alive. The channel must be held by a shared_ptr,
    // otherwise this pointer is empty and the clip is never played.
    std::weak_ptr<AudioChannel> self = weak_from_this();
    const std::string path = SOUND_URL + clipName;
    ResourceManager::LoadAsset<engine::AudioClip>(
        path,
        [self, serial, clipName, isLoop, path](std::shared_ptr<const engine::AudioClip> clip,
                                               std::any) {
            if (auto channel = self.lock()) channel->onClipArrived(serial, clipName, isLoop, clip);
            // Runs whether or not the clip was used, also when the channel is gone by then.
            ResourceManager::UnLoadAsset(path);
            return false;
        },
        {});
}

void AudioChannel::onClipArrived(std::uint64_t serial, const std::string& clipName, bool isLoop,
                                 std::shared_ptr<const engine::AudioClip> clip) {
    // A newer request owns the channel now: this clip is dropped.
    if (serial != loadSerial_) return;
    // After play A (serial 1) and play B (serial 2), the arrival of A returns above and the
    // channel still counts as loading until B comes.
    _isLoading = false;
    if (!_loadStop) playClip(clipName, isLoop, std::move(clip));
    _loadStop = false;
}

void AudioChannel::playClip(const std::string& clipName, bool isLoop,
                            std::shared_ptr<const engine::AudioClip> clip) {
    engine::AudioSource* source = _audioSource.get();
    if (source == nullptr) {
        engine::Log::error("Can't find sound channel!");
        return;
    }
    source->clip = clip;
    if (clip && clipName.find("NPC_sound") != std::string::npos)
        service_->noteNpcVoice(clipName, clip->length());
    source->loop = isLoop;
    source->playOnAwake = false;
    source->Play();
}

void AudioChannel::stop() {
    engine::AudioSource* source = _audioSource.get();
    if (source == nullptr) return;
    if (_isLoading) {
        _loadStop = true;
    } else {
        source->Stop();
    }
}

void AudioChannel::setVolume(float v) {
    if (engine::AudioSource* source = _audioSource.get()) source->volume = v;
}

void AudioChannel::setPos(float x, float y, float z) {
    if (engine::AudioSource* source = _audioSource.get())
        source->object().transform().setPosition(glm::vec3(x, y, z));
}

bool AudioChannel::isAvailable() const {
    if (_isLoading) return false;
    const engine::AudioSource* source = _audioSource.get();
    // A channel whose source is gone also counts as available; playing on it then ends in the
    // error line of playClip.
    return source == nullptr || !source->isPlaying();
}

void AudioChannel::Pause() {
    if (engine::AudioSource* source = _audioSource.get()) source->Pause();
}

void AudioChannel::UnPause() {
    if (engine::AudioSource* source = _audioSource.get()) source->UnPause();
}

}  // namespace fx
