#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Ref.h"

namespace fx {

class AudioChannel;

// The sound service's work as the rest of the client reaches it. The effects subsystem's
// set-up installs the real one (SoundFxService, through FxModule::install); tests install
// recorders. Only doPlaySound must be given; the rest do nothing by default.
class SoundFxImplement {
public:
    virtual ~SoundFxImplement() = default;
    // Plays path + clipName on a channel of the kind (at the source object's position for
    // positional effects); the channel, or none when the request is refused.
    virtual AudioChannel* doPlaySound(const std::string& clipName, bool isLoop, int channelType,
                                      engine::Object* sourceNode, const std::string& path) = 0;
    // The sound table's row: its clip from the sound-effect folder, looping when the row says.
    virtual void PlaySoundById(int32_t id, int channelType, engine::Object* sourceNode) {}
    // An NPC voice, unless another NPC voice's cool-down is still running.
    virtual void PlayNPCSoundById(int32_t id, engine::Object* node) {}
    // The once-a-frame step (the clock's SoundFx step).
    virtual void update() {}
    virtual void setMusicVol(float value) {}
    virtual void PauseBgMusic() {}
    virtual void UnpauseBgMusic() {}
    virtual void PauseSound() {}
    virtual void UnPauseSound() {}
};

// The sound effects and the music: one music channel, up to 16 positional effect channels
// and up to 5 interface channels, and the listener that follows the hero. A static facade:
// without an installed implementation (or without a runtime) nothing is played and the
// operations do nothing. Main thread only.
class SoundFxManager {
public:
    // Channel kinds.
    static constexpr int AUDIO_CHANNEL_MUSIC = 0;
    static constexpr int AUDIO_CHANNEL_FX = 1;
    static constexpr int UI_CHANNEL_FX = 2;
    // Most effect and interface channels made.
    static constexpr int MAX_CHANNEL_COUNT = 16;
    static constexpr int MAX_UI_COUNT = 5;

    static void Implement(std::shared_ptr<SoundFxImplement> implementation) {
        engine::InstalledSlot<SoundFxImplement>::set(std::move(implementation));
    }
    static std::shared_ptr<SoundFxImplement> Implement() {
        return engine::InstalledSlot<SoundFxImplement>::get();
    }

    static AudioChannel* doPlaySound(const std::string& clipName, bool isLoop, int channelType,
                                     engine::Object* sourceNode, const std::string& path) {
        if (auto impl = Implement())
            return impl->doPlaySound(clipName, isLoop, channelType, sourceNode, path);
        return nullptr;
    }
    // A skill, projectile or hit sound: an effect channel, no loop, no folder.
    static AudioChannel* doPlaySkillSoundIndeed(const std::string& name,
                                                engine::Object* sourceNode) {
        return doPlaySound(name, false, AUDIO_CHANNEL_FX, sourceNode, "");
    }
    static void PlaySoundById(int32_t id, int channelType, engine::Object* sourceNode) {
        if (auto impl = Implement()) impl->PlaySoundById(id, channelType, sourceNode);
    }
    static void PlayNPCSoundById(int32_t id, engine::Object* node) {
        if (auto impl = Implement()) impl->PlayNPCSoundById(id, node);
    }
    static void update() {
        if (auto impl = Implement()) impl->update();
    }
    // Sets the music channel's volume when there is a music channel.
    static void setMusicVol(float value) {
        if (auto impl = Implement()) impl->setMusicVol(value);
    }
    static void PauseBgMusic() {
        if (auto impl = Implement()) impl->PauseBgMusic();
    }
    static void UnpauseBgMusic() {
        if (auto impl = Implement()) impl->UnpauseBgMusic();
    }
    // Silences effect and interface sounds (sound_fx_vol 0), and gives them their setting back.
    static void PauseSound() {
        if (auto impl = Implement()) impl->PauseSound();
    }
    static void UnPauseSound() {
        if (auto impl = Implement()) impl->UnPauseSound();
    }

    // The object the listener follows (the hero's); none when it follows nothing.
    static engine::Object* followTarget() {
        return engine::Runtime::tryCurrent() ? engine::perRun<Follow>().target.get() : nullptr;
    }
    static void followTarget(engine::Object* target) { engine::perRun<Follow>().target = target; }

private:
    struct Follow {
        engine::Ref<engine::Object> target;
    };
};

}  // namespace fx
